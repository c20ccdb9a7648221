// The trivariate constructors on the headless host: shapes against closed
// forms, the kernel calls each case picks, the panels' controls and the
// messages; volume files of every encoding.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "KelmoDllTrivarsTestSupport.h"
#include "KelmoHarnessPanel.h"
#include "mvar.h"

namespace
{

// Each test, and in the table-driven tests each row, makes its own Scene, so the objects, results
// and messages it looks at come from one host. The load is checked with EXPECT, because an ASSERT
// returns from its function and cannot stand in a constructor. A failed load is therefore recorded
// and the test body still runs.
struct Scene {
    Scene() { EXPECT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }
    std::string Add(const char *Name, VPObjectStruct *Obj)
    {
        // The name the host gives back is the one to write into a coding string, so callers keep
        // the return value and do not rely on Name. The object belongs to the host from here on:
        // no test frees it after adding it.
        return Host.AddObject(WithName(Obj, Name));
    }
    KelmoPluginHarness Host;
};

// The six faces of the unit cube, parametrised as the Boolean sum expects:
// v = 0, u = 1, v = 1, u = 0 over (u or v, w), then top and bottom over (u, v).
std::vector<CagdSrfStruct *> CubeFaces()
{
    // Opposite sides run the same way: the first and third both go along x, the second and fourth
    // both along y, and all four rise in z with their second parameter. A side listed with its
    // corners in another order would no longer meet its neighbours at equal parameters. The caller
    // owns the six new surfaces.
    return {Bilinear({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}),
            Bilinear({1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}),
            Bilinear({0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}),
            Bilinear({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}),
            PlaneAt(1), PlaneAt(0)};
}

// One row of the table test. Message and Check are independent: the mixed list expects a message
// as well as a result. A null Message only means that no message is looked for, not that the
// status line must stay empty.
struct CreateCase {
    const char *What;
    const char *StrId;
    std::string Coding;           // "$X" stands for the scene name of object X
    const char *Message;          // expected on the status line, or null
    std::function<void(const VPObjectStruct *)> Check; // null: no result expected
};

TEST(TrivarConstructorsTest, ConstructorsBuildTheirVolumesAndSayWhyTheyRefuse)
{
    // A coding string lists the parameters in panel order, each ended by a semicolon and counted
    // from 0. In the ruled row G is parameter 0 and names the result, the two O entries are
    // parameters 1 and 2, and the check box B is parameter 3. Trailing parameters may be left out,
    // as the rows ending in B0 do for the kernel-based controls.
    std::vector<CreateCase> cases = {
        {"ruled between z = 0 and z = 1 is their linear blend", "VRN_MDLR_TRIVAR_RULED",
         "G\"R\";O\"$Z0\";O\"$Z1\";B0;", nullptr,
         [](const VPObjectStruct *O) {
             // The planes map (u, v) to (u, v, 0) and (u, v, 1), so their linear blend maps each
             // parameter triple to itself: (0.3, 0.7, 0.25) must give the point (0.3, 0.7, 0.25).
             // The uneven w values would expose a blend that runs from the second surface to the
             // first, which the value 0.5 would not.
             const TrivTVStruct *tv = TVOf(O);
             ASSERT_NE(tv, nullptr);
             for (double u : {0.0, 0.3, 1.0})
                 for (double v : {0.1, 0.7})
                     for (double w : {0.0, 0.25, 0.8, 1.0})
                         EXPECT_LT(Dist(At(tv, u, v, w), {u, v, w}), 1e-12);
         }},
        {"Boolean sum of the six cube faces has volume 1", "VRN_MDLR_TRIVAR_BOOL_SUM",
         "G\"R\";O\"$F0\";O\"$F1\";O\"$F2\";O\"$F3\";O\"$F4\";O\"$F5\";B0;", nullptr,
         [](const VPObjectStruct *O) {
             ASSERT_NE(TVOf(O), nullptr);
             // The volume of the unit cube is 1 however the parameters are spread inside it,
             // provided the map does not fold. The check thus does not depend on how the interior
             // is filled in from the faces.
             EXPECT_NEAR(TrivTVVolume(TVOf(O), TRUE), 1.0, 1e-9);
         }},
        {"kernel-based Boolean sum of the cube faces has volume 1", "VRN_MDLR_TRIVAR_BOOL_SUM",
         "G\"R\";O\"$F0\";O\"$F1\";O\"$F2\";O\"$F3\";O\"$F4\";O\"$F5\";B1;B0;I5;R1;R0.01;B0;",
         nullptr,
         [](const VPObjectStruct *O) {
             // The expected volume is the same as in the row above; only the path differs. B1
             // chooses the kernel-based construction, and the five values after it fill the
             // parameters which the B0 row omits.
             ASSERT_NE(TVOf(O), nullptr);
             EXPECT_NEAR(TrivTVVolume(TVOf(O), TRUE), 1.0, 1e-9);
         }},
        {"blend factor 0 gives the first trivariate", "VRN_MDLR_2TVMORPHING_TRIVAR",
         "G\"R\";O\"$BOX\";O\"$BIG\";R0;", nullptr,
         [](const VPObjectStruct *O) {
             // BOX at (t, 0.5, t) is that same point, while BIG gives (2t, 1, 2t) there. The two
             // differ at every sample, even at t = 0, where y is 0.5 against 1, so a blend factor
             // applied the wrong way round fails here and in the next row.
             for (double t : {0.0, 0.4, 1.0})
                 EXPECT_LT(Dist(At(TVOf(O), t, 0.5, t), {t, 0.5, t}), 1e-12);
         }},
        {"blend factor 1 gives the second", "VRN_MDLR_2TVMORPHING_TRIVAR",
         "G\"R\";O\"$BOX\";O\"$BIG\";R1;", nullptr,
         [](const VPObjectStruct *O) {
             for (double t : {0.0, 0.4, 1.0})
                 EXPECT_LT(Dist(At(TVOf(O), t, 0.5, t), {2 * t, 1.0, 2 * t}), 1e-12);
         }},
        {"extruded list stops at a curve, keeping the first results",
         "VRN_MDLR_TRIVAR_EXTRUDE", "G\"R\";O\"$MIXED\";V0 0 2;",
         "Expected surfaces only in the list object.",
         [](const VPObjectStruct *O) {
             // MIXED holds a surface, a curve and another surface. A length of 1 shows that the
             // work ends at the curve; if the curve were merely skipped, the length would be 2.
             // The sweep vector is (0, 0, 2), so the middle of the kept plane reaches z = 2 at w =
             // 1.
             ASSERT_EQ(O->ObjType, VP_OBJ_LIST_OBJ);
             ASSERT_EQ(VPListObjectLength(O), 1);
             const TrivTVStruct *tv = TVOf(VPListObjectGet(O, 0));
             EXPECT_LT(Dist(At(tv, 0.5, 0.5, 1), {0.5, 0.5, 2}), 1e-12);
         }},
        {"a surface object of two surfaces gives two unnamed trivariates",
         "VRN_MDLR_TRIVAR_EXTRUDE", "G\"R\";O\"$PAIR\";V0 0 1;", nullptr,
         [](const VPObjectStruct *O) {
             // PAIR is a single object whose two surfaces are chained through Pnext, yet the
             // result is a list object with one member per surface. The second plane starts at x =
             // 2, so the corner (0, 0, 1) of member i lies at (2i, 0, 1), which also fixes the
             // order of the members.
             ASSERT_EQ(O->ObjType, VP_OBJ_LIST_OBJ);
             ASSERT_EQ(VPListObjectLength(O), 2);
             for (int i = 0; i < 2; i++) {
                 const VPObjectStruct *m = VPListObjectGet(O, i);
                 EXPECT_LT(Dist(At(TVOf(m), 0, 0, 1), {2.0 * i, 0, 1}), 1e-12);
             }
         }},
        {"a curve is neither a surface nor a list", "VRN_MDLR_TRIVAR_EXTRUDE",
         "G\"R\";O\"$LINE\";V0 0 1;", "Expected a surface or a list of surfaces.", nullptr},
        {"a rational surface needs the rational revolution", "VRN_MDLR_TRIVAR_OF_REV",
         "G\"R\";O\"$RATIONAL\";B0;R0;R360;",
         "Requested a polynomial approximation trivariate of revolution for a rational input "
         "surface.  Aborted.",
         nullptr},
        {"two surfaces cannot make order 3", "VRN_MDLR_TRIVAR_FROM_SRFS",
         "G\"R\";B0;LO2,\"$Z0\",\"$Z1\";I3;E1;P1503;R0;",
         "Need at least 3 surfaces to build Trivar.", nullptr},
        {"both algebraic boxes build the sum", "VRN_MDLR_TV_ALG_CRVSRF",
         "G\"R\";O\"$LINE\";O\"$Z0\";B1;B1;",
         "More than one surface type requested.  Used first one.",
         [](const VPObjectStruct *O) {
             // Line (2t, 0, 0) + plane (u, v, 0).
             for (double t : {0.0, 0.5, 1.0})
                 EXPECT_LT(Dist(At(TVOf(O), t, 0.25, 0.75), {2 * t + 0.25, 0.75, 0}), 1e-12);
         }},
        {"swung volume of a profile", "VRN_MDLR_TV_ALG_CRVSRF",
         "G\"R\";O\"$LINE\";O\"$Z1\";B0;B1;", nullptr,
         [](const VPObjectStruct *O) {
             // (x_c x_s, x_c y_s, y_c + z_s) with x_c = 2t, y_c = 0, z_s = 1.
             for (double t : {0.0, 0.5, 1.0})
                 EXPECT_LT(Dist(At(TVOf(O), t, 0.25, 0.75), {2 * t * 0.25, 2 * t * 0.75, 1}),
                           1e-12);
         }},
        {"no algebraic box", "VRN_MDLR_TV_ALG_CRVSRF", "G\"R\";O\"$LINE\";O\"$Z0\";B0;B0;",
         "Incorrect input - no surface specification requested.", nullptr},
    };
    // The scene is rebuilt for every row, so a message or a result "R" left by one row cannot
    // satisfy the next one. All inputs are added each time, whichever of them the row uses.
    for (const CreateCase &c : cases) {
        SCOPED_TRACE(c.What);
        Scene s;
        // Maps the short names used after "$" in the table to the names the host actually gave the
        // objects.
        std::map<std::string, std::string> names;
        names["Z0"] = s.Add("Z0", VPGenSRFObject(PlaneAt(0)));
        names["Z1"] = s.Add("Z1", VPGenSRFObject(PlaneAt(1)));
        const auto faces = CubeFaces();
        // The faces themselves go into the scene objects here, so they must not be freed
        // afterwards. The Boolean sum test below adds copies instead, because it goes on using its
        // faces.
        for (size_t i = 0; i < faces.size(); i++)
            names["F" + std::to_string(i)] =
                s.Add(("F" + std::to_string(i)).c_str(), VPGenSRFObject(faces[i]));
        names["BOX"] = s.Add("BOX", VPGenTRIVARObject(UnitBox()));
        // This box has 4 x 4 x 4 control points, hence the 64 in the loop. Points[1] to Points[3]
        // hold x, y and z; Points[0] is the place of the weight and is not touched in a polynomial
        // volume. Scaling the control points scales the whole shape, since a B-spline volume is an
        // affine combination of them.
        TrivTVStruct *big = UnitBox(3, 4); // (2u, 1, 2w): the box scaled and flattened
        for (int i = 0; i < 64; i++) {
            big->Points[1][i] *= 2;
            big->Points[2][i] = 1;
            big->Points[3][i] *= 2;
        }
        names["BIG"] = s.Add("BIG", VPGenTRIVARObject(big));
        // A function and not a single curve, because LINE and MIXED each take over a curve of
        // their own; sharing one would give it two owners.
        const auto line = [] {
            CagdCrvStruct *crv = BzrCrvNew(2, CAGD_PT_E3_TYPE);
            crv->Points[1][1] = 2; // (0, 0, 0) to (2, 0, 0)
            return crv;
        };
        names["LINE"] = s.Add("LINE", VPGenCRVObject(line()));
        CagdSrfStruct *pair = PlaneAt(0);
        pair->Pnext = PlaneAt(0, 2);
        names["PAIR"] = s.Add("PAIR", VPGenSRFObject(pair));
        // The first surface becomes member 0 and the others are inserted by index. The null at
        // index 3 ends the list, so it has three members.
        VPObjectStruct *mixed = VPGenLISTObject(VPGenSRFObject(PlaneAt(0)));
        VPListObjectInsert(mixed, 1, VPGenCRVObject(line()));
        VPListObjectInsert(mixed, 2, VPGenSRFObject(PlaneAt(1)));
        VPListObjectInsert(mixed, 3, nullptr);
        names["MIXED"] = s.Add("MIXED", mixed);
        CagdSrfStruct *plain = PlaneAt(0, 1);
        // The coercion returns a new surface, so the polynomial one is freed here. The shape is
        // still a plane; only its point type is rational, and that alone is enough to make the
        // polynomial revolution refuse it.
        CagdSrfStruct *rational = CagdCoerceSrfTo(plain, CAGD_PT_P3_TYPE, FALSE);
        CagdSrfFree(plain);
        names["RATIONAL"] = s.Add("RATIONAL", VPGenSRFObject(rational));

        std::string coding = c.Coding;
        // Each pass replaces one "$X", up to the closing quote, with the real scene name: in
        // O"$Z0"; the key is Z0. names.at throws for a key that was never added, so a typing error
        // in the table cannot run as an odd object name. The search restarts at the front and ends
        // only if the scene names contain no "$" themselves.
        for (size_t at; (at = coding.find('$')) != std::string::npos;) {
            size_t end = coding.find('"', at);
            coding.replace(at, end - at, names.at(coding.substr(at + 1, end - at - 1)));
        }
        s.Host.Run(c.StrId, coding);
        if (c.Message != nullptr) {
            EXPECT_TRUE(Said(s.Host, c.Message)) << AllMessages(s.Host);
        }
        const VPObjectStruct *result = s.Host.Result("R");
        // A row without a Check must leave no result at all; a message alone is not enough to
        // pass.
        if (!c.Check) {
            EXPECT_EQ(result, nullptr);
            continue;
        }
        // This ASSERT returns from the whole test, so the rows after a missing result are not run.
        // An ASSERT inside a Check returns from that lambda only, and the loop then goes on.
        ASSERT_NE(result, nullptr) << AllMessages(s.Host);
        c.Check(result);
    }
}

// Each Boolean sum case calls the kernel function of its sides: the result
// is the one that function gives on its own.
TEST(TrivarConstructorsTest, BooleanSumPicksTheKernelCallBySidesGiven)
{
    // One scene serves all three cases. The results are named S2, S3 and S4, so a case that builds
    // nothing cannot pick up the result of the one before it.
    Scene s;
    const auto faces = CubeFaces();
    std::vector<std::string> names;
    for (size_t i = 0; i < faces.size(); i++)
        names.push_back(s.Add(("F" + std::to_string(i)).c_str(), VPGenSRFObject(CagdSrfCopy(faces[i]))));
    // The expected volumes come straight from the kernel, built on the faces the test has kept,
    // while the plugin works on the copies in the scene. With four sides the two null arguments
    // stand for the top and bottom that are not given. The test owns each expected volume and
    // frees it after the comparison.
    const struct {
        int Sides;
        TrivTVStruct *Expected;
    } cases[] = {
        {2, MvarTrivarOneSidedBoolSum2Srfs(faces[0], faces[1])},
        {3, MvarTrivarOneSidedBoolSum3Srfs(faces[0], faces[1], faces[2])},
        {4, MvarTrivarBoolSum3(faces[0], faces[1], faces[2], faces[3], nullptr, nullptr)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Sides);
        ASSERT_NE(c.Expected, nullptr);
        // All six object slots are always written, and those without a side get "NONE". For three
        // sides the string is G"S3"; then F0, F1 and F2 by their scene names, three times O"NONE";
        // and B0;. Leaving the slots out would shift the check box to another parameter.
        std::string coding = "G\"S" + std::to_string(c.Sides) + "\";";
        for (int i = 0; i < 6; i++)
            coding += "O\"" + (i < c.Sides ? names[static_cast<size_t>(i)] : std::string("NONE")) + "\";";
        coding += "B0;";
        s.Host.Run("VRN_MDLR_TRIVAR_BOOL_SUM", coding);
        const TrivTVStruct *got = TVOf(s.Host.Result("S" + std::to_string(c.Sides)));
        ASSERT_NE(got, nullptr) << AllMessages(s.Host);
        // Comparing the two volumes as data is stricter than sampling points: a different
        // construction that happens to fill the same region would not pass.
        EXPECT_TRUE(TrivTVsSame(got, c.Expected, 1e-12));
        TrivTVFree(c.Expected);
    }
    for (CagdSrfStruct *f : faces)
        CagdSrfFree(f);
}

TEST(TrivarConstructorsTest, KernelBasedControlsFollowTheirCheckBox)
{
    // Opens the ruled volume's panel with the box off and then ticks it on the same open panel, so
    // the controls have to follow the change and not just the opening values.
    Scene s;
    const std::string z0 = s.Add("Z0", VPGenSRFObject(PlaneAt(0)));
    const std::string z1 = s.Add("Z1", VPGenSRFObject(PlaneAt(1)));
    KelmoHarnessPanel *panel =
        s.Host.OpenPanel("VRN_MDLR_TRIVAR_RULED", "G\"R\";O\"" + z0 + "\";O\"" + z1 + "\";B0;");
    // Parameter 3 is the check box, after the result name and the two surfaces; parameters 4 to 8
    // are the controls that depend on it.
    ASSERT_NE(panel, nullptr);
    for (int p = 4; p <= 8; p++)
        EXPECT_FALSE(panel->Enabled(p)) << p;
    ASSERT_TRUE(panel->SetInteger(3, 1));
    for (int p = 4; p <= 8; p++)
        EXPECT_TRUE(panel->Enabled(p)) << p;
    double lo, hi;
    // Parameter 6 is a number limited to 0..1, both ends included in the range the panel reports.
    ASSERT_TRUE(panel->Range(6, -1, lo, hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1);
}

TEST(TrivarConstructorsTest, RevolutionSwapsItsAnglesInThePanel)
{
    Scene s;
    // The profile is the square x in [1, 2], z in [0, 1] in the plane y = 0. It stays clear of the
    // z axis, so every swept point has a well-defined angle.
    const std::string srf = s.Add("S", VPGenSRFObject(Bilinear({1, 0, 0}, {2, 0, 0}, {1, 0, 1}, {2, 0, 1})));
    KelmoHarnessPanel *panel =
        s.Host.OpenPanel("VRN_MDLR_TRIVAR_OF_REV", "G\"R\";O\"" + srf + "\";B1;R270;R90;");
    ASSERT_NE(panel, nullptr);
    // The panel was opened with 270 as start and 90 as end. Apply must write the ordered pair back
    // into parameters 3 and 4 as well as use it for the volume, so both are checked below.
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    EXPECT_EQ(panel->Number(3), 90);
    EXPECT_EQ(panel->Number(4), 270);
    const TrivTVStruct *tv = TVOf(s.Host.Result("R"));
    ASSERT_NE(tv, nullptr) << AllMessages(s.Host);
    // Every sampled point lies at an angle within [90, 270] degrees.
    double b[6];
    TrivTVDomain(tv, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    // The extremes start beyond the opposite ends, so the first sample replaces both.
    double minAngle = 360, maxAngle = -360;
    for (int i = 0; i <= 20; i++) {
        // u and v stay in the middle of the profile, at radius 1.5, while w takes 21 values from
        // one end of its domain to the other. i = 0 and i = 20 hit the ends exactly, which is why
        // the extremes can be compared with 90 and 270 so tightly.
        const TVPt p = At(tv, (b[0] + b[1]) / 2, (b[2] + b[3]) / 2, b[4] + (b[5] - b[4]) * i / 20);
        // atan2 answers in -180..180, so the end of the sweep at 270 degrees arrives as -90 and is
        // lifted by 360. The swept range does not cross 0, so minimum and maximum are meaningful;
        // a sweep the other way round would bring in angles near 0 and fail.
        double a = std::atan2(p[1], p[0]) * 180 / M_PI;
        if (a < 0)
            a += 360;
        minAngle = std::min(minAngle, a);
        maxAngle = std::max(maxAngle, a);
    }
    EXPECT_NEAR(minAngle, 90, 1e-6);
    EXPECT_NEAR(maxAngle, 270, 1e-6);
}

// A script line hands its surface (a script variable, never a scene
// object) to the constructor: the ring revolved from the square x in [1, 2],
// z in [0, 1] between 0 and 180 degrees.
TEST(TrivarConstructorsTest, ScriptLineRevolvesItsOwnSurface)
{
    Scene s;
    VPObjectStruct *made = s.Host.RunScript(
        "S = sbezier(list(list(ctlpt(E3, 1, 0, 0), ctlpt(E3, 2, 0, 0)),\n"
        "                 list(ctlpt(E3, 1, 0, 1), ctlpt(E3, 2, 0, 1))));\n"
        "R = Kelmo_TVOfRev(S, 1, 0, 180);\n",
        "R");
    // RunScript hands back the object of the variable named in its last argument. The test owns it
    // and frees it once the samples are taken.
    ASSERT_NE(made, nullptr) << ::testing::PrintToString(AllMessages(s.Host));
    const TrivTVStruct *tv = TVOf(made);
    ASSERT_NE(tv, nullptr);
    double b[6];
    TrivTVDomain(tv, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    // The square's corners at the sweep's start, middle and end: each keeps
    // its distance from the axis and its height, at the swept angle.
    for (const double t : {0.0, 0.5, 1.0}) {
        // Which corner belongs to which end of u and v is left open, so radius and height are
        // collected in a set. All four pairs must turn up, which a volume collapsed onto one edge
        // could not achieve.
        std::set<std::pair<long, long>> corners;
        for (const double u : {b[0], b[1]})
            for (const double v : {b[2], b[3]}) {
                const TVPt p = At(tv, u, v, b[4] + (b[5] - b[4]) * t);
                // The turn is about z, so radius and height do not change: the corner (2, 0, 1) is
                // at (0, 2, 1) for t = 0.5 and at (-2, 0, 1) for t = 1, each time with the pair
                // (2, 1).
                const double radius = std::hypot(p[0], p[1]);
                corners.insert({std::lround(radius), std::lround(p[2])});
                // The rounding for the set would hide an error of up to a half, so the distance to
                // the rounded value is tested separately here and for the height.
                EXPECT_NEAR(radius, std::round(radius), 1e-9);
                EXPECT_NEAR(p[2], std::round(p[2]), 1e-9);
                // The angle is pi t because the sweep covers 180 degrees. A rational arc does not
                // turn at constant speed over its parameter, so this simple rule is only relied on
                // at the start, the middle and the end.
                EXPECT_NEAR(p[0], radius * std::cos(M_PI * t), 1e-9) << t;
                EXPECT_NEAR(p[1], radius * std::sin(M_PI * t), 1e-9) << t;
            }
        EXPECT_EQ(corners, (std::set<std::pair<long, long>>{{1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    }
    VPFreeObject(made);

    // A list of surfaces gives a list of trivariates, one each.
    VPObjectStruct *both = s.Host.RunScript(
        "T = sbezier(list(list(ctlpt(E3, 3, 0, 0), ctlpt(E3, 4, 0, 0)),\n"
        "                 list(ctlpt(E3, 3, 0, 2), ctlpt(E3, 4, 0, 2))));\n"
        "L = Kelmo_TVOfRev(list(S, T), 1, 0, 360);\n",
        "L");
    // The second script uses S from the first one, so this also needs script variables to last
    // from one RunScript call to the next on the same host.
    ASSERT_NE(both, nullptr) << ::testing::PrintToString(AllMessages(s.Host));
    ASSERT_EQ(both->ObjType, VP_OBJ_LIST_OBJ);
    ASSERT_EQ(VPListObjectLength(both), 2);
    for (int k = 0; k < 2; k++)
        EXPECT_NE(TVOf(VPListObjectGet(both, k)), nullptr) << k;
    VPFreeObject(both);
}

TEST(TrivarConstructorsTest, FromSurfacesSelectionAndRefineAtSelection)
{
    Scene s;
    std::vector<std::string> names;
    // Three parallel planes at z = 0, 1 and 2, so the height of any point or inserted surface
    // tells where in the stack it lies.
    for (int i = 0; i < 3; i++)
        names.push_back(s.Add(("L" + std::to_string(i)).c_str(), VPGenSRFObject(PlaneAt(i))));
    // The table parameter is coded as LO, the number of rows and then the quoted names. The same
    // string opens all three panels below, so each starts again with three rows.
    const std::string table = "LO3,\"" + names[0] + "\",\"" + names[1] + "\",\"" + names[2] + "\";";
    // General end conditions are computed as Open, and the panel shows it.
    KelmoHarnessPanel *panel =
        s.Host.OpenPanel("VRN_MDLR_TRIVAR_FROM_SRFS", "G\"R\";B1;" + table + "I2;E0;P1501;R0;");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    // Parameter 4 is the end condition. It was opened as E0, so finding Open there after Apply
    // shows that the panel itself was corrected.
    EXPECT_EQ(panel->Integer(4), CAGD_END_COND_OPEN);
    const TrivTVStruct *tv = TVOf(s.Host.Result("R"));
    ASSERT_NE(tv, nullptr) << AllMessages(s.Host);
    EXPECT_LT(Dist(At(tv, 0.5, 0.5, 0.5), {0.5, 0.5, 1}), 1e-12); // through the middle plane
    s.Host.Close();

    ASSERT_TRUE(s.Host.Open("VRN_MDLR_TRIVAR_FROM_SRFS", "G\"R\";B1;" + table + "I2;E1;P1501;R0;"));
    // From here the test works on the open panel's record directly. ParamPtr is indexed by
    // parameter number: 2 is the table of surfaces and 6 the selected parameter. Each cast has to
    // match what that parameter really holds.
    VrnMdlrFuncInfoStruct *record = s.Host.Record();
    auto *data = record->_LclData;
    auto *list = static_cast<KelmoMdlrDllListValsClass *>(data->ParamPtr[2]);
    // A click on the third row: its surface's parameter.
    record->IntermediateWidgetMajor = 2;
    record->IntermediateWidgetMinor = 2;
    ASSERT_TRUE(s.Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    // The three surfaces sit at 0, 0.5 and 1 along w, so the third row gives 1.
    EXPECT_EQ(*static_cast<double *>(data->ParamPtr[6]), 1.0);
    // Refine at 0.75: a new surface between the second and the third.
    *static_cast<double *>(data->ParamPtr[6]) = 0.75;
    // Major names the parameter that was clicked, here the refine button at 7; it has no rows, so
    // Minor is -1. Both must be set before the event is sent, or the earlier click on the table
    // would be repeated.
    record->IntermediateWidgetMajor = 7;
    record->IntermediateWidgetMinor = -1;
    ASSERT_TRUE(s.Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    ASSERT_EQ(list->GetLength(), 4) << AllMessages(s.Host);
    // The new row takes index 2 and pushes the former third surface to index 3.
    const std::string added = list->GetString(2);
    // The scene may give the name back in capitals, so both spellings of the prefix are accepted.
    EXPECT_EQ(added.rfind("TFSSLCT", 0) == 0 || added.rfind("TFSSlct", 0) == 0, true) << added;
    const VPObjectStruct *obj = s.Host.SceneObject(added);
    ASSERT_NE(obj, nullptr);
    // 0.75 lies halfway between the second surface at 0.5 and the third at 1, so the height is
    // halfway between 1 and 2.
    EXPECT_NEAR(SrfAt(obj->U.Srfs, 0.5, 0.5)[2], 1.5, 1e-12);
    s.Host.Close();

    // Closed (periodic) in W, the domain runs past the last surface's value:
    // a selection beyond every surface goes last (at the front the volume
    // would fold back over itself).
    ASSERT_TRUE(s.Host.Open("VRN_MDLR_TRIVAR_FROM_SRFS", "G\"C\";B0;" + table + "I2;E3;P1501;R0;"));
    // The record, its data and the table are fetched again, since they belong to the panel just
    // opened and not to the closed one.
    record = s.Host.Record();
    data = record->_LclData;
    list = static_cast<KelmoMdlrDllListValsClass *>(data->ParamPtr[2]);
    record->IntermediateWidgetMajor = 2;
    record->IntermediateWidgetMinor = 2;
    ASSERT_TRUE(s.Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    const double last = *static_cast<double *>(data->ParamPtr[6]);
    // Takes back the click on the table before Apply, so that the record no longer points at a
    // widget.
    record->IntermediateWidgetMajor = -1;
    ASSERT_TRUE(s.Host.Call(VRN_MDLR_EVENT_APPLY));
    const TrivTVStruct *closed = TVOf(s.Host.Result("C"));
    ASSERT_NE(closed, nullptr) << AllMessages(s.Host);
    double b[6];
    TrivTVDomain(closed, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    // The next step needs a gap between the last surface and the end of the domain. Without it the
    // midpoint would not lie beyond the last surface and the case would test nothing.
    ASSERT_LT(last, b[5]);
    *static_cast<double *>(data->ParamPtr[6]) = (last + b[5]) / 2;
    record->IntermediateWidgetMajor = 7;
    record->IntermediateWidgetMinor = -1;
    ASSERT_TRUE(s.Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    ASSERT_EQ(list->GetLength(), 4) << AllMessages(s.Host);
    // The third plane keeps index 2 and the new surface follows at 3, so the order of the existing
    // rows is unchanged.
    EXPECT_STREQ(list->GetString(2), names[2].c_str());
    EXPECT_EQ(std::string(list->GetString(3)).find("TFS"), 0u) << list->GetString(3);
}

// ---- Volume files.

std::string WriteVolume(const std::string &Path, int Encoding, int Count, int Short = 0)
{
    // Encoding 1 is text with one number per line, 2 and 3 are 16-bit and 32-bit integers, 4 is
    // single bytes, and 5 and 6 are floats and doubles. The binary forms are written low byte
    // first, and x runs fastest, then y, then z.
    FILE *f = std::fopen(Path.c_str(), Encoding == 1 ? "w" : "wb");
    int written = 0;
    for (int z = 0; z < 3; z++)
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 3; x++) {
                // The counter also advances for samples that are left out, so Short cuts from the
                // end: with Count 27 and Short 1 only the node (2, 2, 2) is not written.
                if (written++ >= Count - Short)
                    continue;
                // The values are whole numbers from 0 to 12, so each encoding, even the single
                // byte, holds them exactly. The weights 1, 2 and 3 differ per axis, so a reader
                // that swaps two axes gives wrong values.
                const double v = x + 2 * y + 3 * z;
                unsigned char b[8];
                switch (Encoding) {
                case 1: std::fprintf(f, "%g\n", v); break;
                case 2: {
                    const int16_t i = static_cast<int16_t>(v);
                    // Taking the bytes out by shifting fixes their order in the file whatever the
                    // machine's own byte order: 12 is written as 0c 00.
                    b[0] = static_cast<unsigned char>(i & 0xff);
                    b[1] = static_cast<unsigned char>((i >> 8) & 0xff);
                    std::fwrite(b, 1, 2, f);
                    break;
                }
                case 3: {
                    const uint32_t i = static_cast<uint32_t>(static_cast<int32_t>(v));
                    for (int k = 0; k < 4; k++)
                        b[k] = static_cast<unsigned char>((i >> (8 * k)) & 0xff);
                    std::fwrite(b, 1, 4, f);
                    break;
                }
                case 4: b[0] = static_cast<unsigned char>(v); std::fwrite(b, 1, 1, f); break;
                case 5: {
                    const float fl = static_cast<float>(v);
                    uint32_t u;
                    // Copies the bit pattern of the float into an integer so that it can be split
                    // by shifting; a cast would convert the value instead.
                    std::memcpy(&u, &fl, 4);
                    for (int k = 0; k < 4; k++)
                        b[k] = static_cast<unsigned char>((u >> (8 * k)) & 0xff);
                    std::fwrite(b, 1, 4, f);
                    break;
                }
                default: {
                    uint64_t u;
                    std::memcpy(&u, &v, 8);
                    for (int k = 0; k < 8; k++)
                        b[k] = static_cast<unsigned char>((u >> (8 * k)) & 0xff);
                    std::fwrite(b, 1, 8, f);
                }
                }
            }
    std::fclose(f);
    return Path;
}

std::string TempDir()
{
    // The process id keeps test programs running side by side out of each other's files. Both
    // volume tests use this same directory, and each removes it as a whole when it ends.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kelmo_tv_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

TEST(TrivarVolumeTest, EveryEncodingReproducesItsSamplesAtTheNodes)
{
    const std::string dir = TempDir();
    for (int encoding = 1; encoding <= 6; encoding++) {
        SCOPED_TRACE(encoding);
        Scene s;
        const std::string path = WriteVolume(dir + "/v" + std::to_string(encoding) + ".vol",
                                             encoding, 27);
        // After the file come the encoding, the three sizes and the three orders. Three samples at
        // order 2 make the volume piecewise linear in each direction.
        s.Host.Run("VRN_MDLR_LOAD_VOLUME_TRIVAR", "G\"V\";f\"" + path + "\";I" +
                                                      std::to_string(encoding) +
                                                      ";I3;I3;I3;I2;I2;I2;");
        const TrivTVStruct *tv = TVOf(s.Host.Result("V"));
        ASSERT_NE(tv, nullptr) << AllMessages(s.Host);
        const double tol = encoding == 5 ? 1e-6 : 1e-12;
        for (int z = 0; z < 3; z++)
            for (int y = 0; y < 3; y++)
                for (int x = 0; x < 3; x++)
                    EXPECT_NEAR(At(tv, x / 2.0, y / 2.0, z / 2.0)[0], x + 2 * y + 3 * z, tol);
    }
    std::filesystem::remove_all(dir);
}

TEST(TrivarVolumeTest, OrdersSizesAndBrokenFilesAreRefused)
{
    const std::string dir = TempDir();
    const std::string good = WriteVolume(dir + "/good.vol", 6, 27);
    const std::string shortFile = WriteVolume(dir + "/short.vol", 6, 27, 1);
    const std::string shortText = WriteVolume(dir + "/short.txt", 1, 27, 1);
    {
        FILE *f = std::fopen((dir + "/bad.txt").c_str(), "w");
        // The case asks for 2 x 2 x 2 samples and the text has eight entries, so the count is
        // right and only the fourth entry can be the reason for the refusal.
        std::fputs("1 2 3 x4 5 6 7 8", f);
        std::fclose(f);
    }
    // Order 3 on three samples is the limit that must still load; order 4 is one too many. With
    // the size 2147483647 given twice and 3, the sample count is about 1.4e19, more than a signed
    // 64-bit integer holds, so a wrapped product must not pass for a small file.
    const struct {
        const char *What;
        std::string Coding;
        const char *Message;
        bool Result;
    } cases[] = {
        {"order 4 on 3 samples", "f\"" + good + "\";I6;I3;I3;I3;I2;I4;I2;",
         "Volume dimension (size) cannot be smaller than order.", false},
        {"order 3 on 3 samples", "f\"" + good + "\";I6;I3;I3;I3;I3;I3;I3;", nullptr, true},
        {"a binary file one sample short", "f\"" + shortFile + "\";I6;I3;I3;I3;I2;I2;I2;",
         "Failed to load volume", false},
        {"a text file one sample short", "f\"" + shortText + "\";I1;I3;I3;I3;I2;I2;I2;",
         "Failed to load volume", false},
        {"a malformed number", "f\"" + dir + "/bad.txt\";I1;I2;I2;I2;I1;I1;I1;",
         "Failed to load volume", false},
        {"a size of 2147483647", "f\"" + good + "\";I6;I2147483647;I2147483647;I3;I2;I2;I2;",
         "Failed to load volume", false},
        {"an unknown encoding", "f\"" + good + "\";I9;I3;I3;I3;I2;I2;I2;",
         "Failed to load volume", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        Scene s;
        s.Host.Run("VRN_MDLR_LOAD_VOLUME_TRIVAR", "G\"V\";" + c.Coding);
        if (c.Message != nullptr) {
            EXPECT_TRUE(Said(s.Host, c.Message)) << AllMessages(s.Host);
        }
        const TrivTVStruct *tv = TVOf(s.Host.Result("V"));
        // Comparing with the row's Result covers both directions: a refused file must leave no
        // volume, and the one valid row must produce it.
        EXPECT_EQ(tv != nullptr, c.Result) << AllMessages(s.Host);
        if (tv != nullptr) {
            EXPECT_EQ(tv->UOrder, 3);
            // The samples are linear in x, y and z, so the quadratic volume still passes through
            // the value of the middle node (1, 1, 1), which is 6.
            EXPECT_NEAR(At(tv, 0.5, 0.5, 0.5)[0], 1 + 2 + 3, 1e-12);
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
