// The applied-geometry functions on the headless host, each against an
// answer known from its geometry: packings of the equilateral triangle,
// belt lengths around two pulleys, the 2-cycle of the logistic map, the
// antipodal pairs of two circles, duals of duals, hulls that turn one way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <strings.h>
#include <string>
#include <vector>

#include "KelmoDllApplicationsBeltPick.h"
#include "KelmoHarnessTexts.h"
#include "KelmoHarnessCodes.h"
#include "KelmoHarnessScratch.h"
#include "KelmoPluginHarness.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "trim.h"
#include "vp.h"

namespace
{

using Pt = std::array<double, 3>;

// The sameness tests' tolerance that only equal values pass.
constexpr double kExactly = std::numeric_limits<double>::denorm_min();

// One-letter references to the harness's encoders, bound without a copy. A positional argument
// string can then be written as one sum, such as G("Anti") + O(a) + O(b), in the order in which
// the function takes its arguments.
constexpr auto &V = KelmoHarnessCodePoint;
constexpr auto &R = KelmoHarnessCodeNumber;
constexpr auto &G = KelmoHarnessCodeText;
constexpr auto &O = KelmoHarnessCodeObject;

// A table of (X, Y, R) rows.
std::string Rows(const std::vector<Pt> &Rows)
{
    // Two pulleys {-3, 0, 1} and {3, 0, 1} become "LV2,-3 0 1,3 0 1;": the count first, a comma
    // before each row, blanks within it and one closing semicolon. An empty table gives "LV0;".
    std::string item = "LV" + std::to_string(Rows.size());
    for (const Pt &r : Rows) {
        char row[128];
        // Seventeen significant digits bring a double back bit for bit. A number takes 24
        // characters at most in this form, so three of them with their separators need 76 bytes
        // with the terminator and fit the buffer.
        std::snprintf(row, sizeof(row), ",%.17g %.17g %.17g", r[0], r[1], r[2]);
        item += row;
    }
    return item + ";";
}

// The point of Crv at T in E3 coordinates, whatever point type the curve stores, so that the tests
// compare rational, planar and spatial curves alike.
Pt At(const CagdCrvStruct *Crv, double T)
{
    Pt p{};
    CagdCrvEvalToE3(Crv, T, p.data());
    return p;
}

// The direction of Crv at T as the difference of two nearby points. It is not normalised: its
// length depends on the step, so a caller that wants an angle has to divide by that length.
Pt Tangent(const CagdCrvStruct *Crv, double T)
{
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    const double h = 1e-6 * (t1 - t0);
    // The step is a millionth of the domain. At either end of the domain the outer point is held
    // at the end, which turns the central difference into a one-sided one instead of evaluating
    // outside the curve.
    const double a = std::max(t0, T - h), b = std::min(t1, T + h);
    const Pt p = At(Crv, a), q = At(Crv, b);
    return {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
}

// The length as the sum of N chords between points at equal parameter steps. The sum approaches
// the true length from below: a unit circle cut into 20000 equal chords falls short by about pi^3
// / (3 N^2), some 2.6e-8, far below the 1e-3 the belt tests allow.
double Length(const CagdCrvStruct *Crv, int N = 200000)
{
    double t0, t1, sum = 0.0;
    CagdCrvDomain(Crv, &t0, &t1);
    Pt prev = At(Crv, t0);
    for (int i = 1; i <= N; i++) {
        const Pt p = At(Crv, t0 + (t1 - t0) * i / N);
        sum += std::hypot(p[0] - prev[0], p[1] - prev[1], p[2] - prev[2]);
        prev = p;
    }
    return sum;
}

// A circle in the plane z = 0. The caller owns the new curve: it either passes it on to an object
// or frees it itself.
CagdCrvStruct *Circle(double X, double Y, double Radius)
{
    const double centre[3] = {X, Y, 0.0};
    return BspCrvCreateCircle(centre, Radius);
}

// A polynomial (cubic) circle, symmetric about its horizontal diameter.
CagdCrvStruct *PolyCircle(double X, double Y, double Radius)
{
    // Points[1] and Points[2] hold x and y. Scaling and shifting the control points moves the
    // whole curve in the same way because it is polynomial; in a rational curve the stored values
    // carry the weights, and the shift would have to be multiplied by them too.
    CagdCrvStruct *crv = BspCrvCreateUnitPCircle();
    for (int i = 0; i < crv->Length; i++) {
        crv->Points[1][i] = X + Radius * crv->Points[1][i];
        crv->Points[2][i] = Y + Radius * crv->Points[2][i];
    }
    return crv;
}

// A polynomial Bezier curve through (as control points) Pts.
CagdCrvStruct *Bezier(const std::vector<Pt> &Pts)
{
    // The number of points is the order, so three points give a parabola. A Bezier curve passes
    // through the first and the last point and is only drawn towards those between: {0, 0}, {0.5,
    // 1.6}, {1, 0} peaks at y = 0.8.
    CagdCrvStruct *crv = BzrCrvNew(static_cast<int>(Pts.size()), CAGD_PT_E3_TYPE);
    for (size_t i = 0; i < Pts.size(); i++)
        for (int c = 0; c < 3; c++)
            crv->Points[c + 1][i] = Pts[i][c];
    return crv;
}

// A closed cubic B-spline through the control polygon Pts (its first three
// points repeated so that it closes smoothly).
CagdCrvStruct *ClosedCubic(const std::vector<Pt> &Pts)
{
    // Seven polygon points make ten control points, the indices 7, 8 and 9 wrapping round to 0, 1
    // and 2. Only x and y are taken; a z in Pts is ignored.
    const int n = static_cast<int>(Pts.size()) + 3;
    CagdCrvStruct *crv = BspCrvNew(n, 4, CAGD_PT_E2_TYPE);
    for (int i = 0; i < n; i++) {
        crv->Points[1][i] = Pts[i % Pts.size()][0];
        crv->Points[2][i] = Pts[i % Pts.size()][1];
    }
    // Uniform knots without repeated ends are what closes the curve. Its start is shaped by the
    // first three control points and its end by the last three, which are the same points, so
    // position, tangent and curvature meet there. End knots repeated to the full order would leave
    // the curve open.
    BspKnotUniformFloat(n, 4, crv->KnotVector);
    return crv;
}

// A kidney-bean outline: convex but for the dent on top.
CagdCrvStruct *Bean()
{
    // The polygon runs clockwise: left, over the top, right, back along the bottom. The point (0,
    // 0.5) between two at height 2 makes the dent. The hull test expects a counterclockwise answer
    // all the same.
    return ClosedCubic({{-3, 0, 0}, {-2, 2, 0}, {0, 0.5, 0}, {2, 2, 0}, {3, 0, 0}, {2, -2, 0}, {-2, -2, 0}});
}

// The quarter of the cylinder x^2 + y^2 = 1 between z = 0 and z = 1: the
// exact (rational) arc in u, the height in v.
CagdSrfStruct *QuarterCylinder()
{
    // Row 0 of Points holds the weights, and rows 1 to 3 hold the coordinates already multiplied
    // by them. With the middle weight sqrt(0.5) the arc is exact: at u = 0.5 both x and y come to
    // 0.60355 / 0.85355 = 0.7071, a point of the unit circle.
    CagdSrfStruct *srf = BzrSrfNew(3, 2, CAGD_PT_P3_TYPE);
    const double xs[3] = {1, 1, 0}, ys[3] = {0, 1, 1}, ws[3] = {1, std::sqrt(0.5), 1};
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 3; i++) {
            // Control points are stored with u running fastest, so a step in v skips a whole row
            // of three.
            const int k = i + j * 3;
            srf->Points[0][k] = ws[i];
            srf->Points[1][k] = ws[i] * xs[i];
            srf->Points[2][k] = ws[i] * ys[i];
            srf->Points[3][k] = ws[i] * j;
        }
    return srf;
}

// The bilinear patch with corners C[0] (u, v = 0), C[1] (1, 0), C[2] (0, 1),
// C[3] (1, 1).
CagdSrfStruct *Bilinear(const std::array<Pt, 4> &C)
{
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    // The corners can be copied straight through because their order is the storage order, k = u +
    // 2v.
    for (int k = 0; k < 4; k++)
        for (int c = 0; c < 3; c++)
            srf->Points[c + 1][k] = C[k][c];
    return srf;
}

// The surface's counterpart of At: the point at (U, V) in E3 coordinates, with the weights divided
// out.
Pt SrfAt(const CagdSrfStruct *Srf, double U, double V)
{
    Pt p{};
    CagdSrfEvalToE3(Srf, U, V, p.data());
    return p;
}

// The area a planar piece covers in XY, from its boundary (shoelace).
double FlatArea(const CagdSrfStruct *Srf)
{
    // The ring follows the four sides of the domain in one sense. Every loop leaves out its last
    // corner, which the next one starts with, so the 800 points hold no corner twice. The result
    // is an area only while the boundary does not cross itself.
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    std::vector<Pt> ring;
    const int n = 200;
    for (int k = 0; k < n; k++)
        ring.push_back(SrfAt(Srf, u0 + (u1 - u0) * k / n, v0));
    for (int k = 0; k < n; k++)
        ring.push_back(SrfAt(Srf, u1, v0 + (v1 - v0) * k / n));
    for (int k = n; k > 0; k--)
        ring.push_back(SrfAt(Srf, u0 + (u1 - u0) * k / n, v1));
    for (int k = n; k > 0; k--)
        ring.push_back(SrfAt(Srf, u0, v0 + (v1 - v0) * k / n));
    double twice = 0;
    for (size_t i = 0; i < ring.size(); i++) {
        const Pt &a = ring[i], &b = ring[(i + 1) % ring.size()];
        // Twice the signed area of the triangle from the origin to this edge. Parts outside the
        // outline cancel over the full ring, for which the index wraps from the last point to the
        // first.
        twice += a[0] * b[1] - b[0] * a[1];
    }
    // The sign only tells which way the outline turns, and a piece may be laid out mirrored, so it
    // is dropped.
    return std::fabs(twice) / 2;
}

// The host with the plugin loaded, made anew by each test that needs one, so that scene objects,
// messages and open panels do not carry over from test to test. All() is streamed into failed
// assertions to show what the plugin said.
struct AppsHost {
    // The default initialisers run before this body, so Loaded ends up with the outcome of the
    // load and not with false.
    AppsHost() { Loaded = Host.Load(KELMO_PLUGIN_FILE); }

    bool Said(const std::string &Text) const { return KelmoHarnessSaid(Host, Text); }
    std::string All() const { return KelmoHarnessJoinedTexts(Host); }

    KelmoPluginHarness Host;
    bool Loaded = false;
};

// The objects of a list in their order, as pointers borrowed from the list. A null pointer or an
// object that is no list gives an empty vector, so a missing result can be passed in directly; the
// caller's check of the size then fails. A missing result and an empty list look the same here.
std::vector<const VPObjectStruct *> Members(const VPObjectStruct *List)
{
    std::vector<const VPObjectStruct *> out;
    for (int i = 0; List != nullptr && VP_IS_OLST_OBJ(List) && VPListObjectGet(List, i) != nullptr; i++)
        out.push_back(VPListObjectGet(List, i));
    return out;
}

// The name a function attached to a list member as an attribute, which is not the object's own
// ObjName. Without the attribute it is "", so that a string comparison fails with a readable
// message instead of reading through null.
const char *MemberName(const VPObjectStruct *Obj)
{
    const char *name = AttrIDGetObjectStrAttrib(Obj, 565);
    return name != nullptr ? name : "";
}

// ---- Registration and the shared handler conventions.

struct RowCase {
    const char *StrId;
    std::string Coding; // enough for the function to compute
};

// Every function is run with arguments it can compute from and then cancelled, after which the
// scene must hold just the objects the test put there. Then those that need an object are opened
// without one and must say nothing.
TEST(ApplicationsGroup, CancelAfterARunInsertsNothingAndAFirstOpeningWithoutObjectsIsQuiet)
{
    AppsHost h;
    ASSERT_TRUE(h.Loaded) << h.All();
    // AddObject answers with the name the object has in the scene. The coded arguments refer to
    // objects by that name, not by pointer.
    const std::string crv = h.Host.AddObject(VPGenCRVObject(Circle(-3, 0, 1)));
    const std::string crv2 = h.Host.AddObject(VPGenCRVObject(Circle(3, 0, 1)));
    const std::string bean = h.Host.AddObject(VPGenCRVObject(Bean()));
    const std::string cyl = h.Host.AddObject(VPGenSRFObject(QuarterCylinder()));
    // Each coding begins with the name for the result and goes only as far as the function needs;
    // arguments after that are left uncoded. The lists of objects are spelled out, "LO2," followed
    // by two quoted names.
    const RowCase rows[] = {
        {"VRN_MDLR_ISOCRV_SRF_COVERAGE", G("C0") + O(cyl)},
        {"VRN_MDLR_STEWART_PLATFORM", G("C9")},
        {"VRN_MDLR_PIECEWISE_RULEDSRF", G("C10") + O(cyl)},
        {"VRN_MDLR_LAYOUT_PRISA", G("C11") + O(cyl)},
        {"VRN_MDLR_3DSTATUE_IMAGES", G("C12")},
        {"VRN_MDLR_3DPIXELS_IMAGES", G("C13")},
        {"VRN_MDLR_DITHER_BY_CRVS", G("C14")},
        {"VRN_MDLR_RAY_TRAPS", G("C1") + "LO2,\"" + crv + "\",\"" + crv2 + "\";"},
        {"VRN_MDLR_CTRL_CYCLIC_PATH", G("C2") + O(bean) + "I2;"},
        {"VRN_MDLR_PACK_3CIRC_IN_TRI", G("C3")},
        {"VRN_MDLR_PACK_6CIRC_IN_TRI", G("C4")},
        {"VRN_MDLR_CRV_CNVX_HULL", G("C5") + "B1;" + O(bean)},
        {"VRN_MDLR_BELT_CURVE", G("C6") + Rows({{-3, 0, 1}, {3, 0, 1}})},
        {"VRN_MDLR_ANTIPODAL_PTS", G("C7") + O(crv) + O(crv2)},
        {"VRN_MDLR_FF_DUALITY", G("C8") + O(bean)},
    };
    for (const RowCase &r : rows) {
        // Asked first, since a misspelt or unregistered id would insert nothing either and would
        // pass the count below without having tested anything.
        ASSERT_NE(h.Host.Row(r.StrId), nullptr) << r.StrId;
        h.Host.Run(r.StrId, r.Coding, {VRN_MDLR_EVENT_CANCEL});
    }
    // The four are the two circles, the bean and the cylinder. A result that outlived its Cancel
    // would appear as a fifth name, and printing the names shows which function left it.
    EXPECT_TRUE(h.Host.SceneNames().size() == 4) << testing::PrintToString(h.Host.SceneNames());

    // Objects missing: the functions that need one end quietly.
    const size_t before = h.Host.StatusTexts().size();
    // Eleven of the fifteen: the Stewart platform, the two packings and the belt are absent
    // because they have work to do without any scene object.
    for (const char *id : {"VRN_MDLR_CTRL_CYCLIC_PATH", "VRN_MDLR_CRV_CNVX_HULL", "VRN_MDLR_ANTIPODAL_PTS",
                           "VRN_MDLR_FF_DUALITY", "VRN_MDLR_RAY_TRAPS", "VRN_MDLR_ISOCRV_SRF_COVERAGE",
                           "VRN_MDLR_PIECEWISE_RULEDSRF", "VRN_MDLR_LAYOUT_PRISA", "VRN_MDLR_3DSTATUE_IMAGES",
                           "VRN_MDLR_3DPIXELS_IMAGES", "VRN_MDLR_DITHER_BY_CRVS"})
        h.Host.Run(id, "", {VRN_MDLR_EVENT_INITIAL});
    // The texts of the runs above are still in the list, so the check compares counts: no new text
    // may have been added by these openings.
    EXPECT_EQ(h.Host.StatusTexts().size(), before) << h.All();
    EXPECT_EQ(h.Host.SceneNames().size(), 4u);
}

// ---- Circle packing.

TEST(Packing, TheEquilateralTrianglesInteriorSolutionHasRadiiOfMalfatti)
{
    AppsHost h;
    const double s3 = std::sqrt(3.0);
    // An equilateral triangle of side 1. By symmetry the three circles are equal, each in a corner
    // with its centre r * sqrt(3) along the side. Two of them touching on one side give 2r *
    // sqrt(3) + 2r = 1, hence r = (sqrt(3) - 1) / 4 = 0.1830.
    const Pt a{0, 0, 0}, b{1, 0, 0}, c{0.5, s3 / 2, 0};
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_PACK_3CIRC_IN_TRI", G("Mal") + V(a) + V(b) + V(c) + "B1;")) << h.All();
    const VPObjectStruct *res = h.Host.Result("Mal");
    ASSERT_NE(res, nullptr) << h.All();
    // The result is a list of solutions, and each solution is itself a list of three circles.
    const auto sols = Members(res);
    ASSERT_FALSE(sols.empty());
    // Distances to the three sides (lines through the corners).
    const Pt corners[3] = {a, b, c};
    // Distance of a point from the line through corner K and the next one: the cross product of
    // the side with the vector to the point, divided by the side's length. The modulo closes the
    // triangle from corner 2 back to corner 0.
    auto sideDist = [&](int K, double X, double Y) {
        const Pt &p = corners[K], &q = corners[(K + 1) % 3];
        const double dx = q[0] - p[0], dy = q[1] - p[1];
        return std::fabs(dx * (Y - p[1]) - dy * (X - p[0])) / std::hypot(dx, dy);
    };
    for (const VPObjectStruct *sol : sols) {
        const auto circles = Members(sol);
        ASSERT_EQ(circles.size(), 3u);
        for (const VPObjectStruct *circle : circles) {
            // Radius and centre are read from the numbers attached to the circle; the drawn curve
            // is compared with them further down.
            const double r = AttrIDGetObjectRealAttrib(circle, 231);
            const double x = AttrIDGetObjectRealAttrib(circle, 232), y = AttrIDGetObjectRealAttrib(circle, 233);
            EXPECT_NEAR(r, (s3 - 1) / 4, 1e-6);
            int touching = 0;
            for (int k = 0; k < 3; k++)
                touching += std::fabs(sideDist(k, x, y) - r) < 1e-6;
            // Each circle sits in a corner and touches the two sides that meet there. Three would
            // mean the inscribed circle, fewer a circle that floats free.
            EXPECT_EQ(touching, 2) << x << " " << y;
            // The drawn circle is the one the attributes describe.
            const Pt p = At(circle->U.Crvs, 0.3);
            // Much tighter than the 1e-6 above, because curve and attributes come from the same
            // numbers; the solver's own error does not enter.
            EXPECT_NEAR(std::hypot(p[0] - x, p[1] - y), r, 1e-9);
            int red, green, blue;
            ASSERT_TRUE(AttrIDGetObjectRGBColor(circle, &red, &green, &blue));
            EXPECT_EQ(red, 0);
            EXPECT_EQ(green, 255);
            EXPECT_EQ(blue, 100);
        }
    }
}

// Refusal has to cover corners that are close and not only equal ones: the last two here lie about
// 6.4e-6 apart, from offsets of 5e-6 and 4e-6.
TEST(Packing, NearEqualCornersAreRefusedAndSixCirclesComeWithTheTriangle)
{
    AppsHost h;
    for (const char *id : {"VRN_MDLR_PACK_3CIRC_IN_TRI", "VRN_MDLR_PACK_6CIRC_IN_TRI"}) {
        h.Host.Run(id, G("Bad") + V({0, 0, 0}) + V({1, 0, 0}) + V({1 + 5e-6, 4e-6, 0}));
        EXPECT_TRUE(h.Said("Invalid degenerate triangle ignored")) << id;
    }
    EXPECT_EQ(h.Host.Result("Bad"), nullptr);

    // Only the name is coded, no corners, so this also shows that the function has a usable
    // triangle of its own.
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_PACK_6CIRC_IN_TRI", G("Six"))) << h.All();
    const VPObjectStruct *res = h.Host.Result("Six");
    ASSERT_NE(res, nullptr) << h.All();
    const auto members = Members(res);
    // At least one solution and, as the last member, the triangle. The loop below stops one short
    // of the end for that reason.
    ASSERT_GE(members.size(), 2u);
    EXPECT_STREQ(MemberName(members.back()), "Tri");
    for (size_t i = 0; i + 1 < members.size(); i++)
        EXPECT_EQ(Members(members[i]).size(), 6u);
}

// ---- Belt.

const CagdCrvStruct *BeltCurve(const VPObjectStruct *Belt)
{
    // The first curve whose ObjName contains "Belt" is taken; failing that, the first member if it
    // is a curve. A missing belt gives null, which the callers assert on. The emptiness test
    // stands first in the final condition because members[0] must not be touched on an empty list.
    const auto members = Members(Belt);
    for (const VPObjectStruct *m : members)
        if (m->ObjName != nullptr && std::string(m->ObjName).find("Belt") != std::string::npos && VP_IS_CRV_OBJ(m))
            return m->U.Crvs;
    return members.empty() || !VP_IS_CRV_OBJ(members[0]) ? nullptr : members[0]->U.Crvs;
}

TEST(Belt, LengthsAroundTwoPulleysTurnedAlikeAndOpposite)
{
    AppsHost h;
    const struct {
        const char *Name;
        double R1, R2, Length;
    } cases[] = {
        {"Open", 1, 1, 12 + 2 * M_PI},
        {"OpenCcw", -1, -1, 12 + 2 * M_PI},
        {"Crossed", 1, -1, 2 * std::sqrt(32.0) + 2 * (M_PI + 2 * std::asin(1.0 / 3.0))},
    };
    for (const auto &c : cases) {
        // The last argument is the thickness. With 0 the belt is a single line whose length can be
        // compared directly.
        ASSERT_TRUE(h.Host.Run("VRN_MDLR_BELT_CURVE", G(c.Name) + Rows({{-3, 0, c.R1}, {3, 0, c.R2}}) + R(0)))
            << h.All();
        const VPObjectStruct *belt = h.Host.Result(c.Name);
        ASSERT_NE(belt, nullptr) << c.Name << h.All();
        const CagdCrvStruct *crv = BeltCurve(belt);
        ASSERT_NE(crv, nullptr);
        EXPECT_NEAR(Length(crv), c.Length, 1e-3) << c.Name;
        // Every point of it lies on a pulley or on a common tangent: at
        // distance 1 from a centre, or between the circles.
        for (int i = 0; i <= 100; i++) {
            double t0, t1;
            CagdCrvDomain(crv, &t0, &t1);
            const Pt p = At(crv, t0 + (t1 - t0) * i / 100);
            const double d1 = std::hypot(p[0] + 3, p[1]), d2 = std::hypot(p[0] - 3, p[1]);
            // On a pulley the distance from its centre is the radius 1; elsewhere the belt has to
            // be on a straight run, for which x between the two centres is accepted. The small
            // allowances take up rounding where arc and line join.
            EXPECT_TRUE(std::fabs(d1 - 1) < 1e-6 || std::fabs(d2 - 1) < 1e-6 || std::fabs(p[0]) < 3 + 1e-9)
                << c.Name << " " << p[0] << " " << p[1];
        }
    }
    EXPECT_TRUE(h.Said("The belt self intersects.")) << "the crossed belt";
}

TEST(Belt, ThicknessGivesTheBeltsOfTheOffsetRadiiAndAZeroRadiusIsAPin)
{
    AppsHost h;
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_BELT_CURVE", G("Band") + Rows({{-3, 0, 1}, {3, 0, 1}}) + R(0.2))) << h.All();
    const auto band = Members(h.Host.Result("Band"));
    // The middle line comes first and the two borders after it. The indices 1 and 2 below rely on
    // this count.
    ASSERT_EQ(band.size(), 3u) << h.All();
    // The borders run around pulleys of radii 1.1 and 0.9.
    std::vector<double> borders = {Length(band[1]->U.Crvs, 20000), Length(band[2]->U.Crvs, 20000)};
    // Sorted so that the check does not depend on which border the function lists first.
    std::sort(borders.begin(), borders.end());
    EXPECT_NEAR(borders[0], 12 + 2 * M_PI * 0.9, 1e-3);
    EXPECT_NEAR(borders[1], 12 + 2 * M_PI * 1.1, 1e-3);

    // A pulley of radius 0: the belt runs from the point along both tangents
    // of the other pulley and around its far side.
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_BELT_CURVE", G("Pin") + Rows({{-3, 0, 0}, {3, 0, 1}}) + R(0))) << h.All();
    const CagdCrvStruct *pin = BeltCurve(h.Host.Result("Pin"));
    ASSERT_NE(pin, nullptr) << h.All();
    // Each tangent from the point is sqrt(36 - 1) = 5.916 long. The radii to the two tangent
    // points stand acos(1/6) = 1.403 to either side of the centre line, so the belt covers the
    // remaining 2 pi - 2.807 = 3.476 of the unit circle: 15.309 in all.
    EXPECT_NEAR(Length(pin), 2 * std::sqrt(35.0) + 2 * M_PI - 2 * std::acos(1.0 / 6.0), 1e-3);
}

// Calls the picking function directly with a table and an event made by hand, so no host or panel
// is needed.
TEST(Belt, TheNearestCircleIsTheEarlierRowOfTwoAtEqualDistance)
{
    KelmoMdlrDllListValsClass rows(VRN_MDLR_PT_VEC_TABLE_EXPR, 3);
    const double r0[3] = {-1, 0, 1}, r1[3] = {1, 0, 1}, r2[3] = {0, 5, 1};
    rows.SetPtVec(0, r0);
    rows.SetPtVec(1, r1);
    rows.SetPtVec(2, r2);
    // An object of polygon kind with no polygon in it is enough, since the answer depends on the
    // kind of the picked object and on the event's coordinates.
    VPObjectStruct *picked = VPGenPOLYObject(nullptr);
    // Zeroed first, which puts the pointer at x = y = 0, at distance 1 from the centres of rows 0
    // and 1 alike. The tie has to go to the lower index.
    VrnMdlrMouseEventStruct event{};
    event.PObj = picked;
    event.Coord[2] = 1;
    EXPECT_EQ(BeltCurveNearestCircle(&event, &rows), 0);
    event.Coord[0] = 0.9;
    EXPECT_EQ(BeltCurveNearestCircle(&event, &rows), 1);
    // At (0.9, 4) the centre (0, 5) is 1.35 away and (1, 0) is 4.00 away, so the choice changes to
    // row 2.
    event.Coord[1] = 4;
    EXPECT_EQ(BeltCurveNearestCircle(&event, &rows), 2);
    VPObjectStruct *curve = VPGenCRVObject(Circle(0, 0, 1));
    event.PObj = curve;
    EXPECT_EQ(BeltCurveNearestCircle(&event, &rows), -1) << "only a preview circle's polygon form counts";
    // A table without rows has no nearest circle. The answer must be -1 and not 0, which would
    // name a row that does not exist.
    KelmoMdlrDllListValsClass empty(VRN_MDLR_PT_VEC_TABLE_EXPR, 0);
    event.PObj = picked;
    EXPECT_EQ(BeltCurveNearestCircle(&event, &empty), -1);
    // These two objects were not handed to a host, so the test frees them itself.
    VPFreeObject(picked);
    VPFreeObject(curve);
}

// A dragged circle goes where the pointer's ray meets the circle's own
// plane z = R, where it is drawn: in a tilted perspective view the point the
// pointer shows at z = R projects back under the pointer, while the ray's
// point at z = 0 (where the program's event puts it) lies elsewhere.
TEST(Belt, ADraggedCentreIsUnderThePointerInTheCirclesPlane)
{
    // The view is built from two turns and a perspective term, so that a wrong order of factors or
    // a forgotten division by w shows up in the recovered point.
    VornHmgnMatType turnX, turnZ, view;
    MatGenMatRotX1(-1.1, turnX);
    MatGenMatRotZ1(0.5, turnZ);
    MatMultTwo4by4(view, turnZ, turnX);
    view[2][3] = 0.15; // w grows with depth: a perspective
    VrnMdlrMouseEventStruct event{};
    std::memcpy(event.ViewMat, view, sizeof(view));
    const double centre[3] = {0.7, -0.4, 0.3};
    double shown[3];
    // Projects a known centre to get the pointer's position. The function under test has to undo
    // this projection given only the height of the plane, which for this circle is its radius 0.3.
    MatMultPtby4by4(shown, centre, view);
    event.WinX = shown[0];
    event.WinY = shown[1];
    double under[2] = {0, 0}, onGround[2] = {0, 0};
    ASSERT_TRUE(BeltCurvePointUnder(event, 0.3, under));
    EXPECT_NEAR(under[0], 0.7, 1e-9);
    EXPECT_NEAR(under[1], -0.4, 1e-9);
    // The same pointer position asked for at height 0 must land clearly elsewhere. Without this
    // check a function that ignored its height argument could pass in a view where the two points
    // fall together.
    ASSERT_TRUE(BeltCurvePointUnder(event, 0.0, onGround));
    EXPECT_GT(std::hypot(onGround[0] - 0.7, onGround[1] + 0.4), 0.1);
    // A view straight along the plane has no point under the pointer.
    VornHmgnMatType side;
    // A quarter turn about x shows the planes of constant z edge on. The pointer's ray then runs
    // parallel to the circle's plane and does not meet it, which has to be reported as false and
    // not as a huge coordinate.
    MatGenMatRotX1(M_PI / 2, side);
    std::memcpy(event.ViewMat, side, sizeof(side));
    event.WinX = event.WinY = 0.2;
    EXPECT_FALSE(BeltCurvePointUnder(event, 0.3, under));
}

// The pick filters belong to the program and not to the panel, so a belt panel that changes them
// must put them back however it is closed. A new host for each way of closing keeps one outcome
// from hiding the other.
TEST(Belt, PickFiltersAreAsBeforeAfterOkAndCancel)
{
    for (const int closing : {VRN_MDLR_EVENT_OK, VRN_MDLR_EVENT_CANCEL}) {
        AppsHost h;
        ASSERT_TRUE(h.Host.Open("VRN_MDLR_BELT_CURVE", G("Drag") + Rows({{-3, 0, 1}, {3, 0, 1}}))) << h.All();
        VrnMdlrFuncInfoStruct *fi = h.Host.Record();
        ASSERT_NE(fi, nullptr);
        // The filters as they are before the function has run, kept as the values to return to.
        // The same call with the same constant reads them all through the test, so like is
        // compared with like.
        const int geom = KelmoMdlrDllPickGeomObjTypeMask(fi, 0x20000000);
        const int kelmo = KelmoMdlrDllPickKelmoObjTypeMask(fi, 0x40000000);
        // Opening adds one kind to the pickable objects and leaves the others as they were, hence
        // the comparison with the old mask and one more bit.
        ASSERT_TRUE(h.Host.Call(VRN_MDLR_EVENT_INITIAL));
        EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(fi, 0x40000000), kelmo | 0x800) << "previews pickable";
        // A Ctrl+Shift move over the view narrows the filters to the previews.
        h.Host.Mouse(64, 0.5, 0.5, 6);
        EXPECT_EQ(KelmoMdlrDllPickGeomObjTypeMask(fi, 0x20000000), 1);
        // Closing happens while the filters are still narrowed by the move above, the state in
        // which a missing restore would show.
        ASSERT_TRUE(h.Host.Call(closing));
        EXPECT_EQ(KelmoMdlrDllPickGeomObjTypeMask(fi, 0x20000000), geom) << closing;
        EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(fi, 0x40000000), kelmo) << closing;
        h.Host.Close();
    }
}

TEST(Belt, TheTablesThirdColumnIsTitledR)
{
    AppsHost h;
    KelmoHarnessPanel *panel = h.Host.OpenPanel("VRN_MDLR_BELT_CURVE");
    ASSERT_NE(panel, nullptr) << h.All();
    // Columns count from 0, so index 2 is the third one. The flag tells a request for a row title
    // from one for a column title; the same index asked for as a row must stay blank.
    EXPECT_EQ(panel->ListTitle(1, false, 2), "R");
    EXPECT_EQ(panel->ListTitle(1, true, 2), "") << "no row is titled";
    h.Host.Close();
}

// ---- Ray traps and cyclic paths.

TEST(RayTraps, TwoFacingCirclesTrapARayOnTheirCentreLine)
{
    // The centres lie on y = 0, so the x axis meets both circles at right angles and a ray along
    // it is thrown back into itself. Every vertex of such a path has y = 0.
    AppsHost h;
    const std::string a = h.Host.AddObject(VPGenCRVObject(PolyCircle(-3, 0, 1)));
    const std::string b = h.Host.AddObject(VPGenCRVObject(PolyCircle(3, 0, 1)));
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_RAY_TRAPS", G("Trap") + "LO2,\"" + a + "\",\"" + b + "\";")) << h.All();
    const VPObjectStruct *res = h.Host.Result("Trap");
    ASSERT_NE(res, nullptr) << h.All();
    const auto paths = Members(res);
    ASSERT_FALSE(paths.empty());
    for (const VPObjectStruct *path : paths) {
        ASSERT_TRUE(VP_IS_POLY_OBJ(path));
        int count = 0;
        for (const VPVertexStruct *v = path->U.Pl->PVertex; v != nullptr; v = v->Pnext, count++)
            EXPECT_NEAR(v->Coord[1], 0.0, 1e-6);
        // The bounce on one circle, the bounce on the other, and the first point again to close
        // the path.
        EXPECT_EQ(count, 3) << "two bounces, closed";
    }

    // One curve, or none: nothing, and no complaint.
    const size_t said = h.Host.StatusTexts().size();
    h.Host.Run("VRN_MDLR_RAY_TRAPS", G("One") + "LO1,\"" + a + "\";");
    h.Host.Run("VRN_MDLR_RAY_TRAPS", G("Empty") + "LO0;");
    EXPECT_EQ(h.Host.Result("One"), nullptr);
    EXPECT_EQ(h.Host.Result("Empty"), nullptr);
    EXPECT_EQ(h.Host.StatusTexts().size(), said);
    // A row naming no object stops with its (0-based) index.
    h.Host.Run("VRN_MDLR_RAY_TRAPS", G("Lost") + "LO2,\"NoSuchCurve\",\"" + b + "\";");
    EXPECT_TRUE(h.Said("Failed to fetch the 0'th curve.")) << h.All();
}

TEST(CyclicPaths, TheTwoCycleOfTheLogisticMapAtThreePointTwo)
{
    AppsHost h;
    const KelmoHarnessScratchDir scratch("cyclic-paths");
    ASSERT_FALSE(scratch.Root.empty());
    // As a Bezier curve these points give x = t and y = 2 t (1 - t) * 1.6 = 3.2 t (1 - t), the map
    // itself as a graph. Evenly spaced x values are what makes x equal to t.
    const std::string map = h.Host.AddObject(VPGenCRVObject(Bezier({{0, 0, 0}, {0.5, 1.6, 0}, {1, 0, 0}})));
    // The last argument picks the solution. 0 asks for all, which are then numbered, "Sol1"; 1
    // asks for the first, named plain "Sol"; 7 lies beyond the only one there is and falls back to
    // it with a message.
    for (const int k : {0, 1, 7}) {
        const std::string name = "Cyc" + std::to_string(k);
        ASSERT_TRUE(h.Host.Run("VRN_MDLR_CTRL_CYCLIC_PATH", G(name) + O(map) + "I2;R0.001;R1e-10;I" +
                                                                std::to_string(k) + ";"))
            << h.All();
        const VPObjectStruct *res = h.Host.Result(name);
        ASSERT_NE(res, nullptr) << h.All();
        const auto webs = Members(res);
        ASSERT_EQ(webs.size(), 1u) << k;
        EXPECT_STREQ(MemberName(webs[0]), k == 0 ? "Sol1" : "Sol");
        const CagdCrvStruct *web = webs[0]->U.Crvs;
        ASSERT_EQ(web->Length, 4);
        // Control points 0 and 2 are the cobweb's points on the curve, so their x values are the
        // cycle. Either may come first, hence the sort.
        std::vector<double> xs = {web->Points[1][0], web->Points[1][2]};
        std::sort(xs.begin(), xs.end());
        EXPECT_NEAR(xs[0], (4.2 - std::sqrt(0.84)) / 6.4, 1e-8);
        EXPECT_NEAR(xs[1], (4.2 + std::sqrt(0.84)) / 6.4, 1e-8);
        // The cobweb's corners on the diagonal.
        EXPECT_EQ(web->Points[1][1], web->Points[2][1]);
        EXPECT_EQ(web->Points[2][1], web->Points[2][0]);
        // A closed polygon: periodic, its 4 + 2 * 2 - 1 knots uniform.
        ASSERT_TRUE(web->Periodic);
        // The curve is linear, order 2, so this is 4 + 4 - 1 = 7.
        const int knots = web->Length + 2 * web->Order - 1;
        for (int i = 2; i < knots; i++)
            EXPECT_NEAR(web->KnotVector[i] - web->KnotVector[i - 1], web->KnotVector[1] - web->KnotVector[0],
                        1e-12)
                << "knot " << i;
        // Needed beside the loop: knots that were all equal would have equal spacing too, zero,
        // and would pass it.
        EXPECT_GT(web->KnotVector[1], web->KnotVector[0]);
        // Saved as a data file of either form, the result reads back the same.
        for (const char *file : {"cycle.vtd", "cycle.vbd"}) {
            // The solution number in front keeps the files of the three rounds apart, so a failed
            // write cannot be masked by a file from an earlier round.
            const std::string path = scratch.Path(std::to_string(k) + file);
            ASSERT_TRUE(VPPutObjectToFile3(path.c_str(), res, 0)) << path;
            VPObjectStruct *read = h.Host.ReadFile(path);
            ASSERT_NE(read, nullptr) << path << ": " << (VPHasError() != nullptr ? VPHasError() : "");
            const auto again = Members(read);
            ASSERT_EQ(again.size(), 1u);
            EXPECT_TRUE(VP_IS_CRV_OBJ(again[0]) && CagdCrvsSame(again[0]->U.Crvs, web, kExactly)) << path;
            // The object read back belongs to the test, unlike the result, which is left to the
            // host.
            VPFreeObject(read);
        }
    }
    EXPECT_TRUE(h.Said("showing the last")) << "solution 7 of one";
}

// ---- Antipodal points.

TEST(Antipodal, TwoUnitCirclesFourApartGiveFourPairsOnTheCentreLine)
{
    // The circles cut the centre line at -3 and -1, and at 1 and 3. At each of these points the
    // normal runs along the line, so every combination of one point from each circle is an
    // antipodal pair: 2 * 2 = 4.
    AppsHost h;
    const std::string a = h.Host.AddObject(VPGenCRVObject(Circle(-2, 0, 1)));
    const std::string b = h.Host.AddObject(VPGenCRVObject(Circle(2, 0, 1)));
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_ANTIPODAL_PTS", G("Anti") + O(a) + O(b))) << h.All();
    const auto pairs = Members(h.Host.Result("Anti"));
    ASSERT_EQ(pairs.size(), 4u) << h.All();
    std::vector<std::pair<double, double>> ends;
    for (const VPObjectStruct *p : pairs) {
        ASSERT_TRUE(VP_IS_CRV_OBJ(p));
        const CagdCrvStruct *seg = p->U.Crvs;
        // Each pair is a segment over the parameters 0 to 1. Its start is expected on the first
        // input and its end on the second, as the expected pairs show.
        const Pt s = At(seg, 0), e = At(seg, 1);
        EXPECT_NEAR(s[1], 0, 1e-8);
        EXPECT_NEAR(e[1], 0, 1e-8);
        ends.push_back({s[0], e[0]});
    }
    // The order in which the solver finds the pairs is not part of the answer, so both sides are
    // compared in sorted order.
    std::sort(ends.begin(), ends.end());
    const std::vector<std::pair<double, double>> expected = {{-3, 1}, {-3, 3}, {-1, 1}, {-1, 3}};
    for (size_t i = 0; i < 4; i++) {
        EXPECT_NEAR(ends[i].first, expected[i].first, 1e-8);
        EXPECT_NEAR(ends[i].second, expected[i].second, 1e-8);
    }
}

TEST(Antipodal, ParameterOrderFollowsTheInputOrderAndNearPairsArePoints)
{
    AppsHost h;
    // A parabola over the plane z = 0: its lowest point (0, 0, 1) at t = 0.5
    // faces the plane's point (0, 0) at (u, v) = (0.25, 0.5).
    const std::string arc = h.Host.AddObject(VPGenCRVObject(Bezier({{-1, 0, 2}, {0, 0, 0}, {1, 0, 2}})));
    // A flat bilinear patch over x from -1 to 3 and y from -2 to 2. The origin is a quarter of the
    // way along x and half way along y. The unequal values make a swap of u and v visible.
    CagdSrfStruct *plane = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double xs[2] = {-1, 3}, ys[2] = {-2, 2};
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            plane->Points[1][j * 2 + i] = xs[i];
            plane->Points[2][j * 2 + i] = ys[j];
            plane->Points[3][j * 2 + i] = 0;
        }
    const std::string srf = h.Host.AddObject(VPGenSRFObject(plane));
    // With both flags off the result holds parameter values instead of geometry. The two runs
    // differ only in the order of the inputs.
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_ANTIPODAL_PTS", G("CS") + O(arc) + O(srf) + "B0;B0;"));
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_ANTIPODAL_PTS", G("SC") + O(srf) + O(arc) + "B0;B0;"));
    const auto cs = Members(h.Host.Result("CS")), sc = Members(h.Host.Result("SC"));
    ASSERT_EQ(cs.size(), 1u) << h.All();
    ASSERT_EQ(sc.size(), 1u) << h.All();
    // Slot 0 of a control point is the place of the weight, so the coordinates start one further
    // on. Curve first gives (t, u, v) = (0.5, 0.25, 0.5); surface first gives (u, v, t) = (0.25,
    // 0.5, 0.5).
    const double *a = cs[0]->U.CtlPt.Coords + 1, *b = sc[0]->U.CtlPt.Coords + 1;
    EXPECT_NEAR(a[0], 0.5, 1e-6);
    EXPECT_NEAR(a[1], 0.25, 1e-6);
    EXPECT_NEAR(a[2], 0.5, 1e-6);
    EXPECT_NEAR(b[0], 0.25, 1e-6);
    EXPECT_NEAR(b[1], 0.5, 1e-6);
    EXPECT_NEAR(b[2], 0.5, 1e-6);

    // Lowered until it touches the plane: the pair is one point.
    const std::string touching =
        h.Host.AddObject(VPGenCRVObject(Bezier({{-1, 0, 1}, {0, 0, -1}, {1, 0, 1}})));
    // The flags are left out here, so the result is geometry. With the parabola's lowest point at
    // z = 0.25 - 0.5 + 0.25 = 0 the segment would have no length, and a point object has to stand
    // in its place.
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_ANTIPODAL_PTS", G("Touch") + O(touching) + O(srf)));
    const auto touch = Members(h.Host.Result("Touch"));
    ASSERT_FALSE(touch.empty()) << h.All();
    for (const VPObjectStruct *t : touch)
        EXPECT_TRUE(VP_IS_POINT_OBJ(t));
}

TEST(Antipodal, TangentialContactsAreWhereCurvesTouchAndNeedTwoCurves)
{
    AppsHost h;
    // Touching at the origin; the third circle crosses the first at right
    // angles.
    const std::string a = h.Host.AddObject(VPGenCRVObject(Circle(-1, 0, 1)));
    // The centres of a and b are 2 apart, the sum of the radii, so they touch at the origin.
    // Circle c also passes through the origin, but its centre is sqrt(2) from that of a, and since
    // 2 = 1 + 1 the two cross there at a right angle.
    const std::string b = h.Host.AddObject(VPGenCRVObject(Circle(1, 0, 1)));
    const std::string c = h.Host.AddObject(VPGenCRVObject(Circle(0, 1, 1)));
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_ANTIPODAL_PTS", G("Touch") + O(a) + O(b) + "B1;")) << h.All();
    const auto touch = Members(h.Host.Result("Touch"));
    ASSERT_EQ(touch.size(), 1u) << h.All();
    ASSERT_TRUE(VP_IS_POINT_OBJ(touch[0]));
    EXPECT_NEAR(touch[0]->U.Pt[0], 0.0, 1e-4);
    EXPECT_NEAR(touch[0]->U.Pt[1], 0.0, 1e-4);
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_ANTIPODAL_PTS", G("Cross") + O(a) + O(c) + "B1;")) << h.All();
    // Meeting is not enough for a contact: the curves share the origin here, but their tangents
    // differ. The run itself still succeeds.
    EXPECT_TRUE(Members(h.Host.Result("Cross")).empty());

    CagdSrfStruct *plane = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    // The unit square in z = 0, again with u fastest: k % 2 is x, and the integer division k / 2
    // is y.
    for (int k = 0; k < 4; k++) {
        plane->Points[1][k] = k % 2;
        plane->Points[2][k] = k / 2;
        plane->Points[3][k] = 0;
    }
    const std::string srf = h.Host.AddObject(VPGenSRFObject(plane));
    h.Host.Run("VRN_MDLR_ANTIPODAL_PTS", G("Refused") + O(a) + O(srf) + "B1;");
    EXPECT_TRUE(h.Said("Only two curves are supported as input for tangential contact.")) << h.All();
    EXPECT_EQ(h.Host.Result("Refused"), nullptr);
}

// ---- Convex hull and bi-tangents.

TEST(Hull, TheHullOfABeanTurnsOneWayAndHoldsTheCurve)
{
    AppsHost h;
    // The test keeps this curve to measure against and gives the scene a copy, so each side frees
    // its own.
    CagdCrvStruct *bean = Bean();
    const std::string name = h.Host.AddObject(VPGenCRVObject(CagdCrvCopy(bean)));
    // The flag before the curve chooses the mode: B1 gives the hull, B0 the bi-tangent lines of
    // the next test.
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_CRV_CNVX_HULL", G("Hull") + "B1;" + O(name))) << h.All();
    const VPObjectStruct *res = h.Host.Result("Hull");
    ASSERT_NE(res, nullptr) << h.All();
    const CagdCrvStruct *hull = res->U.Crvs;
    ASSERT_GE(hull->Length, 4);
    const int n = hull->Length - 1; // closed: the last point is the first
    for (int i = 0; i < n; i++) {
        const int j = (i + 1) % n, k = (i + 2) % n;
        const double ex = hull->Points[1][j] - hull->Points[1][i], ey = hull->Points[2][j] - hull->Points[2][i];
        const double fx = hull->Points[1][k] - hull->Points[1][j], fy = hull->Points[2][k] - hull->Points[2][j];
        // The cross product of two successive edges is positive for a left turn. Positive at every
        // corner means a convex outline run counterclockwise, and a corner repeated or lying on a
        // straight line would give 0 and fail.
        EXPECT_GT(ex * fy - ey * fx, 0.0) << i;
    }
    double t0, t1;
    CagdCrvDomain(bean, &t0, &t1);
    for (int s = 0; s < 500; s++) {
        const Pt p = At(bean, t0 + (t1 - t0) * s / 500);
        for (int i = 0; i < n; i++) {
            const double ex = hull->Points[1][i + 1] - hull->Points[1][i], ey = hull->Points[2][i + 1] - hull->Points[2][i];
            // The cross product is the point's distance to the left of the edge times the edge's
            // length, so scaling the allowance by that length makes it a plain distance of 1e-3.
            // Some allowance is needed since the hull is a polygon whose chords cut slightly
            // inside the curve.
            EXPECT_GE(ex * (p[1] - hull->Points[2][i]) - ey * (p[0] - hull->Points[1][i]), -1e-3 * std::hypot(ex, ey));
        }
    }
    CagdCrvFree(bean);
}

TEST(Hull, EachBiTangentTouchesTheCurveAtBothParameters)
{
    AppsHost h;
    CagdCrvStruct *bean = Bean();
    const std::string name = h.Host.AddObject(VPGenCRVObject(CagdCrvCopy(bean)));
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_CRV_CNVX_HULL", G("Tans") + "B0;" + O(name) + R(0.001))) << h.All();
    const auto lines = Members(h.Host.Result("Tans"));
    ASSERT_FALSE(lines.empty()) << h.All();
    // Set by the one line that must be among the results: it rests on both humps and spans the
    // dent between them.
    bool bridge = false;
    for (const VPObjectStruct *line : lines) {
        EXPECT_STREQ(MemberName(line), "Tan");
        // The two curve parameters at which the line touches are stored with it. The checks below
        // evaluate the test's own bean there, so they hold only if the scene's copy has kept the
        // parametrisation.
        const double t1 = AttrIDGetObjectRealAttrib(line, 519), t2 = AttrIDGetObjectRealAttrib(line, 520);
        const Pt a = At(bean, t1), b = At(bean, t2);
        const Pt s = At(line->U.Crvs, 0), e = At(line->U.Crvs, 1);
        EXPECT_NEAR(std::hypot(s[0] - a[0], s[1] - a[1]), 0, 1e-9);
        EXPECT_NEAR(std::hypot(e[0] - b[0], e[1] - b[1]), 0, 1e-9);
        const double lx = b[0] - a[0], ly = b[1] - a[1], l = std::hypot(lx, ly);
        for (const double t : {t1, t2}) {
            const Pt d = Tangent(bean, t);
            // The cross product divided by both lengths is the sine of the angle between the
            // curve's tangent and the line. The division matters because Tangent returns a very
            // short vector, which would make any raw product look like zero.
            EXPECT_NEAR((d[0] * ly - d[1] * lx) / (l * std::hypot(d[0], d[1])), 0, 1e-6) << t;
        }
        // Both ends above y = 1 and on opposite sides of x = 0, which only a line across the two
        // humps satisfies.
        bridge |= a[1] > 1 && b[1] > 1 && a[0] * b[0] < 0;
    }
    EXPECT_TRUE(bridge) << "the line across the dent";
    CagdCrvFree(bean);
}

// The same argument has a lower bound for the hull and an upper bound for the bi-tangents. The
// limits 10 and 0.01 themselves are accepted in silence, and a value outside is replaced, not
// refused: the result is there in every case.
TEST(Hull, FinenessOutsideItsModesRangeIsCorrectedWithTheMessage)
{
    const struct {
        bool Hull;
        double Fineness;
        const char *Message; // null: none
    } cases[] = {
        {true, 5, "Expected fineness >10; fineness set to 10."},
        {true, 10, nullptr},
        {false, 50, "Expected fineness < 0.01; fineness set to 0.01."},
        {false, 0.01, nullptr},
    };
    for (const auto &c : cases) {
        // A new host for every case, so that the message of an earlier one cannot satisfy or spoil
        // the search in a later one.
        AppsHost h;
        const std::string name = h.Host.AddObject(VPGenCRVObject(Bean()));
        h.Host.Run("VRN_MDLR_CRV_CNVX_HULL", G("F") + (c.Hull ? "B1;" : "B0;") + O(name) + R(c.Fineness));
        EXPECT_NE(h.Host.Result("F"), nullptr) << c.Fineness << h.All();
        if (c.Message != nullptr)
            EXPECT_TRUE(h.Said(c.Message)) << c.Fineness << h.All();
        else
            EXPECT_FALSE(h.Said("Expected fineness")) << c.Fineness << h.All();
    }
}

// ---- Duality.

TEST(Duality, TheDualOfTheDualOfAConvexCurveIsTheCurve)
{
    AppsHost h;
    // An ellipse (rational) and a convex polynomial arc around the origin.
    CagdCrvStruct *ellipse = Circle(0.3, -0.2, 2);
    // Scaling y by a constant is right even though the stored values carry weights, since the
    // factor passes through the division by the weight. The ellipse has half axes 2 and 1.2 about
    // (0.3, -0.12), with the origin inside.
    for (int i = 0; i < ellipse->Length; i++)
        ellipse->Points[2][i] *= 0.6;
    // The arc is y = 1 - x^2 / 2. Its tangent at x meets the y axis at 1 + x^2 / 2, so no tangent
    // passes through the origin, where the dual point would run off to infinity. At the top, P =
    // (0, 1) with tangent y = 1 has the dual point (0, 1).
    CagdCrvStruct *shapes[2] = {ellipse, Bezier({{-2, -1, 0}, {0, 3, 0}, {2, -1, 0}})};
    for (int s = 0; s < 2; s++) {
        const std::string primal = h.Host.AddObject(VPGenCRVObject(CagdCrvCopy(shapes[s])));
        const std::string d1 = "D" + std::to_string(s), d2 = "DD" + std::to_string(s);
        ASSERT_TRUE(h.Host.Run("VRN_MDLR_FF_DUALITY", G(d1) + O(primal))) << h.All();
        const VPObjectStruct *dual = h.Host.Result(d1);
        ASSERT_NE(dual, nullptr) << h.All();
        // The dual goes back into the scene as an object of its own, because the second run takes
        // its input by scene name. It is a copy, so the host's result stays available for the D .
        // P check below.
        const std::string dualName = h.Host.AddObject(VPCopyObject(nullptr, dual, false));
        ASSERT_TRUE(h.Host.Run("VRN_MDLR_FF_DUALITY", G(d2) + O(dualName))) << h.All();
        const VPObjectStruct *back = h.Host.Result(d2);
        ASSERT_NE(back, nullptr);
        double t0, t1;
        CagdCrvDomain(shapes[s], &t0, &t1);
        for (int i = 0; i <= 50; i++) {
            // The shift by 0.37 keeps the samples off both ends of the domain: the fractions run
            // from 0.007 to 0.988.
            const double t = t0 + (t1 - t0) * (i + 0.37) / 51;
            // Compared at the same parameter, which is stricter than comparing shapes: the dual
            // must also keep the parametrisation, through both steps.
            const Pt p = At(shapes[s], t), q = At(back->U.Crvs, t);
            EXPECT_NEAR(p[0], q[0], 1e-6) << s << " " << t;
            EXPECT_NEAR(p[1], q[1], 1e-6) << s << " " << t;
            // Each dual point D of the tangent at P satisfies D . P = 1.
            const Pt d = At(dual->U.Crvs, t);
            EXPECT_NEAR(d[0] * p[0] + d[1] * p[1], 1.0, 1e-9);
        }
        CagdCrvFree(shapes[s]);
    }
}

TEST(Duality, ASurfacesDualPointsLieOnItsTangentPlanesPolars)
{
    AppsHost h;
    // z = 1 + x^2 + y^2 over [-1, 1]^2 as a biquadratic Bezier patch.
    CagdSrfStruct *bowl = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            // With x = 2u - 1, x^2 has the Bezier coefficients 1, -1, 1, and likewise for y. That
            // is where the +1 and -1 in the height below come from.
            const double x = i - 1.0, y = j - 1.0;
            bowl->Points[1][j * 3 + i] = x;
            bowl->Points[2][j * 3 + i] = y;
            bowl->Points[3][j * 3 + i] = 1 + (i == 1 ? -1 : 1) + (j == 1 ? -1 : 1);
        }
    const std::string name = h.Host.AddObject(VPGenSRFObject(CagdSrfCopy(bowl)));
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_FF_DUALITY", G("SD") + O(name))) << h.All();
    const VPObjectStruct *dual = h.Host.Result("SD");
    ASSERT_NE(dual, nullptr) << h.All();
    // Inside the unit circle of (x, y), where no tangent plane passes
    // through the origin.
    for (const double u : {0.3, 0.5, 0.8})
        for (const double v : {0.2, 0.6}) {
            // The tangent plane at (x, y) meets the z axis at 1 - (x^2 + y^2). The outermost
            // sample, u = 0.8 and v = 0.2, has x = 0.6 and y = -0.6 and leaves 0.28, well away
            // from zero.
            Pt p{}, d{}, pu{}, pv{};
            CagdSrfEvalToE3(bowl, u, v, p.data());
            CagdSrfEvalToE3(dual->U.Srfs, u, v, d.data());
            CagdSrfEvalToE3(bowl, u + 1e-6, v, pu.data());
            CagdSrfEvalToE3(bowl, u, v + 1e-6, pv.data());
            // D . X = 1 on the tangent plane: at P and along both tangents.
            auto dot = [&](const Pt &X) { return d[0] * X[0] + d[1] * X[1] + d[2] * X[2]; };
            EXPECT_NEAR(dot(p), 1.0, 1e-9);
            // The neighbour is one small step along u. A dual point not perpendicular to the
            // tangent would show here at about 1e-6, while the surface's own bending adds only
            // about 1e-11, so 1e-9 separates the two.
            EXPECT_NEAR(dot(pu) - dot(p), 0.0, 1e-9);
            EXPECT_NEAR(dot(pv) - dot(p), 0.0, 1e-9);
        }
    CagdSrfFree(bowl);
}

TEST(Duality, AShapeWithoutADualInsertsNothing)
{
    AppsHost h;
    // A curve with scalar values only has no tangent line in the plane and so no dual. The
    // function must say so and leave no half-made object behind.
    CagdCrvStruct *scalar = BzrCrvNew(3, CAGD_PT_E1_TYPE);
    for (int i = 0; i < 3; i++)
        scalar->Points[1][i] = i;
    const std::string name = h.Host.AddObject(VPGenCRVObject(scalar));
    h.Host.Run("VRN_MDLR_FF_DUALITY", G("NoDual") + O(name));
    EXPECT_TRUE(h.Said("Failed to compute dual of given geometry.")) << h.All();
    EXPECT_EQ(h.Host.Result("NoDual"), nullptr);
}

// ---- Surface layout, ruled approximation and iso-curve coverage.

TEST(Surfaces, APrisaLayoutKeepsTheAreaAndHoldsOneSurfacePerMember)
{
    // Unrolling a cylinder changes no area, and the quarter of radius 1 and height 1 has pi / 2 =
    // 1.571. The allowance of 0.1 covers the approximation by strips. Both directions must come
    // out the same.
    AppsHost h;
    const std::string cyl = h.Host.AddObject(VPGenSRFObject(QuarterCylinder()));
    for (const int dir : {1301, 1302}) {
        ASSERT_TRUE(h.Host.Run("VRN_MDLR_LAYOUT_PRISA", {{"Name", "Flat"}, {"Surface", cyl}, {"Direction", dir}}))
            << h.All();
        const auto strips = Members(h.Host.Result("Flat"));
        ASSERT_FALSE(strips.empty()) << h.All();
        double area = 0;
        for (const VPObjectStruct *s : strips) {
            ASSERT_TRUE(VP_IS_SRF_OBJ(s));
            // A member must hold one surface, not the head of a chain; FlatArea would count only
            // the first surface of a chain.
            EXPECT_EQ(s->U.Srfs->Pnext, nullptr);
            area += FlatArea(s->U.Srfs);
            EXPECT_NEAR(SrfAt(s->U.Srfs, 0.5, 0.5)[2], 0, 1e-12) << "laid in the plane";
        }
        EXPECT_NEAR(area, M_PI / 2, 0.1) << dir;
    }

    // A polygon object is refused.
    VPVertexStruct *v = VPAllocVertex2(VPAllocVertex2(VPAllocVertex2(nullptr)));
    // Gives the three chained vertices the coordinates of a small triangle. Any polygon would do,
    // since the object is refused for its kind.
    v->Pnext->Coord[0] = 1;
    v->Pnext->Pnext->Coord[1] = 1;
    const std::string tri = h.Host.AddObject(VPGenPOLYObject(VPAllocPolygon(0, v, nullptr)));
    for (const char *id : {"VRN_MDLR_LAYOUT_PRISA", "VRN_MDLR_PIECEWISE_RULEDSRF"}) {
        h.Host.Run(id, {{"Name", "Poly"}, {"Surface", tri}});
        EXPECT_EQ(h.Host.Result("Poly"), nullptr) << id;
    }
    EXPECT_TRUE(h.Said("Expected a surface or a trimmed surface.")) << h.All();
}

TEST(Surfaces, TheRuledApproximationOfABilinearPatchIsThePatch)
{
    AppsHost h;
    // The fourth corner is not the sum of the second and third, (2, 1, 0), so the patch is truly
    // twisted. It is still made of straight lines in both directions, which is why one ruled strip
    // has to reproduce it with no error.
    CagdSrfStruct *patch = Bilinear({Pt{0, 0, 0}, Pt{2, 0, 1}, Pt{0, 1, -1}, Pt{3, 2, 2}});
    const std::string name = h.Host.AddObject(VPGenSRFObject(CagdSrfCopy(patch)));
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_PIECEWISE_RULEDSRF", {{"Name", "Ruled"}, {"Surface", name}})) << h.All();
    const auto strips = Members(h.Host.Result("Ruled"));
    ASSERT_EQ(strips.size(), 1u) << h.All();
    for (int i = 0; i <= 6; i++)
        for (int j = 0; j <= 6; j++) {
            // Compared at equal parameters, so the strip must keep the patch's parametrisation as
            // well as its shape.
            const Pt a = SrfAt(patch, i / 6.0, j / 6.0), b = SrfAt(strips[0]->U.Srfs, i / 6.0, j / 6.0);
            EXPECT_NEAR(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), 0, 1e-9);
        }
    CagdSrfFree(patch);
}

TEST(Surfaces, ATrimmedSurfaceGivesTrimmedPieces)
{
    AppsHost h;
    // The unit square trimmed to the disc of radius 0.3 about its middle.
    CagdSrfStruct *square = Bilinear({Pt{0, 0, 0}, Pt{1, 0, 0}, Pt{0, 1, 1}, Pt{1, 1, 1}});
    // The circle lies in the surface's parameter plane, not in space. The square's parameters run
    // from 0 to 1, so the disc stays clear of the border.
    const double centre[3] = {0.5, 0.5, 0};
    CagdCrvStruct *disc = BspCrvCreateCircle(centre, 0.3);
    // Trimming curves live in the plane, so z is dropped while the weights stay. The conversion
    // makes a new curve, and the circle it came from is freed straight after.
    CagdCrvStruct *uv = CagdCoerceCrvTo(disc, CAGD_PT_P2_TYPE, FALSE);
    CagdCrvFree(disc);
    const std::string name = h.Host.AddObject(VPGenTRIMSRFObject(TrimSrfNew2(square, uv, TRUE)));
    for (const char *id : {"VRN_MDLR_LAYOUT_PRISA", "VRN_MDLR_PIECEWISE_RULEDSRF"}) {
        ASSERT_TRUE(h.Host.Run(id, {{"Name", "Pieces"}, {"Surface", name}, {"Tolerance", 0.001}})) << h.All();
        const auto pieces = Members(h.Host.Result("Pieces"));
        EXPECT_GE(pieces.size(), 1u) << id << h.All();
        for (const VPObjectStruct *p : pieces) {
            ASSERT_TRUE(VP_IS_TRIMSRF_OBJ(p)) << id;
            EXPECT_EQ(p->U.TrimSrfs->Pnext, nullptr);
            // Without trimming curves a piece would stand for its full rectangle, and the disc
            // would have been lost on the way.
            EXPECT_NE(p->U.TrimSrfs->TrimCrvList, nullptr);
        }
    }
}

TEST(Surfaces, AdjacentCoverageCurvesAreWithinTheTolerance)
{
    AppsHost h;
    const std::string cyl = h.Host.AddObject(VPGenSRFObject(QuarterCylinder()));
    const double tol = 0.05;
    // Both ways of measuring must give the same bound on this surface, for the reason given below.
    for (const bool skew : {false, true}) {
        ASSERT_TRUE(h.Host.Run("VRN_MDLR_ISOCRV_SRF_COVERAGE",
                               {{"Name", "Cover"}, {"Surface", cyl}, {"Tol.", tol}, {"Full Isos|C3", true},
                                {"Skew Iso- distance", skew}}))
            << h.All();
        const VPObjectStruct *res = h.Host.Result("Cover");
        ASSERT_NE(res, nullptr) << h.All();
        ASSERT_TRUE(VP_IS_CRV_OBJ(res));
        std::vector<const CagdCrvStruct *> isos;
        // The coverage is one object with a chain of curves, unlike the lists of objects
        // elsewhere, so it is walked by Pnext. Neighbours in the chain are taken to be neighbours
        // on the surface.
        for (const CagdCrvStruct *c = res->U.Crvs; c != nullptr; c = c->Pnext)
            isos.push_back(c);
        // Two boundary curves, one between them and one more in each half make 5, the least that
        // two forced levels can give.
        ASSERT_GE(isos.size(), 5u) << "two levels forced";
        // The curves u = const are the cylinder's rulings: their distance is
        // the same at every height, and (the rulings being orthogonal to the
        // arcs) skew and plain distances agree.
        for (size_t i = 0; i + 1 < isos.size(); i++)
            for (int k = 0; k <= 20; k++) {
                const Pt a = At(isos[i], k / 20.0), b = At(isos[i + 1], k / 20.0);
                EXPECT_LE(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), tol + 1e-12);
            }
    }
}

// ---- Stewart platform.

double Dist(const Pt &A, const Pt &B)
{
    return std::hypot(A[0] - B[0], A[1] - B[1], A[2] - B[2]);
}

TEST(Stewart, TheDefaultPlatformsChosenPositionHasEveryLengthAndItsTopAbove)
{
    AppsHost h;
    // Only a name is given, so every length is the function's own default: the rods and the top's
    // sides are 1.5, as the checks below show.
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_STEWART_PLATFORM", {{"Name", "Stew"}})) << h.All();
    EXPECT_TRUE(h.Said("solutions were found.")) << h.All();
    // Its symmetric position (the top centred, 1.17 above) is properly
    // oriented, so one is drawn.
    const VPObjectStruct *res = h.Host.Result("Stew");
    ASSERT_NE(res, nullptr) << h.All();
    const auto members = Members(res);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_STREQ(MemberName(members[0]), "Plgns");
    EXPECT_STREQ(MemberName(members[1]), "Pllns");
    // The rods: P1, T3, P3, T2, P2, T1, P1.
    const auto rods = KelmoHarnessVertices(members[1]);
    // Six rods drawn as one closed polyline: even places are bottom points, odd places top points,
    // and the last repeats the first.
    ASSERT_EQ(rods.size(), 7u);
    const double s = std::sqrt(3.0) / 2;
    // A triangle of circumradius 1 and side sqrt(3). In the symmetric position a top vertex is
    // sqrt(0.75) from the axis, so its rod covers 0.884 squared horizontally and rises sqrt(2.25 -
    // 0.884) = 1.169.
    const Pt bottom[3] = {{0, 1, 0}, {-s, -0.5, 0}, {s, -0.5, 0}};
    EXPECT_NEAR(Dist(rods[0], bottom[0]), 0, 1e-9);
    EXPECT_NEAR(Dist(rods[2], bottom[2]), 0, 1e-9);
    EXPECT_NEAR(Dist(rods[4], bottom[1]), 0, 1e-9);
    for (int k = 0; k < 6; k++)
        EXPECT_NEAR(Dist(rods[k], rods[k + 1]), 1.5, 1e-6) << k;
    const Pt top[3] = {rods[5], rods[3], rods[1]};
    for (int e = 0; e < 3; e++) {
        EXPECT_NEAR(Dist(top[e], top[(e + 1) % 3]), 1.5, 1e-6) << e;
        // A mirror image below the base would meet every length just as well; only the sign of z
        // tells them apart.
        EXPECT_GT(top[e][2], 0.0);
    }
    // The polygons: the bottom and the top triangle.
    const auto corners = KelmoHarnessVertices(members[0]);
    ASSERT_EQ(corners.size(), 6u);
    for (const auto &c : corners) {
        double nearest = 1e9;
        for (const Pt &p : {bottom[0], bottom[1], bottom[2], top[0], top[1], top[2]})
            nearest = std::min(nearest, Dist(c, p));
        EXPECT_LT(nearest, 1e-9);
    }
}

TEST(Stewart, TheSolutionNumbersDomainFollowsTheSolve)
{
    AppsHost h;
    KelmoHarnessPanel *panel = h.Host.OpenPanel("VRN_MDLR_STEWART_PLATFORM");
    ASSERT_NE(panel, nullptr);
    int n = 0;
    // The number of solutions is known only from the status text, where it follows ": ". The last
    // such text counts, since the loop overwrites earlier ones.
    for (const std::string &t : h.Host.StatusTexts())
        if (t.find("solutions were found.") != std::string::npos)
            n = std::atoi(t.substr(t.find(": ") + 2).c_str());
    ASSERT_GT(n, 0) << h.All();
    double lo, hi;
    ASSERT_TRUE(panel->Range(8, -1, lo, hi));
    // The solutions are numbered from 0 to n - 1, with -1 allowed as one more value below them.
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, n - 1);
    EXPECT_TRUE(panel->Enabled(8));
    // Every solution in turn meets the lengths (the one shown is a preview).
    for (int k = 0; k < n; k++) {
        // Setting the number redraws the preview, so the temporary objects have to be fetched
        // again for every k.
        ASSERT_TRUE(panel->SetInteger(8, k)) << k;
        const auto temps = h.Host.TempDisplayObjects();
        ASSERT_FALSE(temps.empty()) << k << h.All();
        bool rods = false;
        for (const VPObjectStruct *t : temps) {
            const auto v = KelmoHarnessVertices(t);
            // Seven vertices mark the rods' polyline among the temporary objects; the flag makes
            // sure that one was found and its lengths were really checked.
            if (VP_IS_POLY_OBJ(t) && v.size() == 7) {
                rods = true;
                for (int r = 0; r < 6; r++)
                    EXPECT_NEAR(Dist(v[r], v[r + 1]), 1.5, 1e-6) << k;
            }
        }
        EXPECT_TRUE(rods) << k;
    }

    // The two rods of the first top vertex too short to meet over the
    // bottom's side of sqrt(3): none, and the number greyed out.
    ASSERT_TRUE(panel->SetCoordinate(6, 0, 0.5));
    // The second rod of the pair. Now 0.5 + 0.5 = 1 is less than the 1.732 between their feet, so
    // they cannot meet whatever the other lengths are.
    ASSERT_TRUE(panel->SetCoordinate(6, 1, 0.5));
    EXPECT_TRUE(h.Said("No solution found.")) << h.All();
    ASSERT_TRUE(panel->Range(8, -1, lo, hi));
    EXPECT_EQ(lo, -1);
    // With no solution the upper bound is 0 and not n - 1 = -1, which would leave an empty
    // interval; the field is disabled instead.
    EXPECT_EQ(hi, 0);
    EXPECT_FALSE(panel->Enabled(8));
    h.Host.Close();
}

// ---- Statues from images.

// A binary PPM of N x N grey pixels Grey(x, y) (y = 0 the bottom row) in a
// folder of the test's own.
std::string WriteImage(const std::string &Name, int N, int (*Grey)(int, int))
{
    // The files stay in a shared folder, so every caller uses a name of its own. Creating a folder
    // that is already there is no error.
    const std::string dir = testing::TempDir() + "apps_images";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + Name;
    FILE *f = std::fopen(path.c_str(), "wb");
    std::fprintf(f, "P6\n%d %d\n255\n", N, N);
    // The format stores the top row first, so y counts down in order that Grey can take y = 0 as
    // the bottom row.
    for (int y = N - 1; y >= 0; y--)
        for (int x = 0; x < N; x++) {
            const unsigned char g = static_cast<unsigned char>(Grey(x, y));
            const unsigned char rgb[3] = {g, g, g};
            std::fwrite(rgb, 1, 3, f);
        }
    std::fclose(f);
    return path;
}

// A scene name is the given one, made unique by a "_@" number.
bool SameText(const char *A, const std::string &B)
{
    if (A == nullptr)
        return false;
    std::string given = A;
    // "Obj3dImg_1_@3" is compared as "Obj3dImg_1". The comparison ignores case, and a missing name
    // matches nothing.
    const size_t tag = given.find("_@");
    if (tag != std::string::npos)
        given.resize(tag);
    return strcasecmp(given.c_str(), B.c_str()) == 0;
}

TEST(Statues, TwoImagesGiveCrossesNamedByTheirPlaceAndCross3DNeedsTheThird)
{
    AppsHost h;
    const std::string a = WriteImage("a.ppm", 16, [](int X, int) { return X < 8 ? 255 : 40; });
    const std::string b = WriteImage("b.ppm", 16, [](int, int Y) { return Y * 16; });
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_3DSTATUE_IMAGES", {{"1st Images", a}, {"2nd Image", b}, {"Resolution", 4}}))
        << h.All();
    const VPObjectStruct *statue = h.Host.Result("Obj3dImg");
    ASSERT_NE(statue, nullptr) << h.All();
    const auto cells = Members(statue);
    ASSERT_EQ(cells.size(), 16u);
    for (size_t k = 0; k < cells.size(); k++) {
        // Cells are numbered from 1 through the whole list and their plates from 1 within the
        // cell, as in "Obj3dImg_5_2". The leading part is the default name, since none was given.
        const std::string name = "Obj3dImg_" + std::to_string(k + 1);
        EXPECT_TRUE(SameText(cells[k]->ObjName, name)) << cells[k]->ObjName;
        const auto plates = Members(cells[k]);
        ASSERT_EQ(plates.size(), 2u);
        EXPECT_TRUE(SameText(plates[0]->ObjName, name + "_1"));
        EXPECT_TRUE(SameText(plates[1]->ObjName, name + "_2"));
    }

    // "Cross 3D" without a third image: nothing, quietly; with one, cells of
    // three plates.
    const size_t said = h.Host.StatusTexts().size();
    // The shape with three plates, asked for with two images only. An incomplete input counts as
    // not ready yet and is passed over in silence, unlike the unreadable file further down.
    h.Host.Run("VRN_MDLR_3DSTATUE_IMAGES", {{"Name", "Three"}, {"1st Images", a}, {"2nd Image", b}, {"Blobs Shape", 3}});
    EXPECT_EQ(h.Host.Result("Three"), nullptr);
    EXPECT_EQ(h.Host.StatusTexts().size(), said);
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_3DSTATUE_IMAGES", {{"Name", "Three"}, {"1st Images", a}, {"2nd Image", b},
                                                        {"3rd Image", a}, {"Blobs Shape", 3}, {"Resolution", 4}}));
    const auto three = Members(h.Host.Result("Three"));
    ASSERT_EQ(three.size(), 16u) << h.All();
    EXPECT_EQ(Members(three[0]).size(), 3u);

    h.Host.Run("VRN_MDLR_3DSTATUE_IMAGES", {{"Name", "Bad"}, {"1st Images", a}, {"2nd Image", "/no/such.ppm"}});
    EXPECT_TRUE(h.Said("Failed to process input (invalid images?).")) << h.All();
    EXPECT_EQ(h.Host.Result("Bad"), nullptr);
}

TEST(Statues, APixelStatueIsScaledToALargestExtentOfOne)
{
    AppsHost h;
    const std::string a = WriteImage("pa.ppm", 16, [](int X, int Y) { return (X + Y) % 3 == 0 ? 255 : 0; });
    // One lit pixel in each row, moved along by 5, so all 16 rows have one. The first image also
    // lights some pixels in every row, hence rows 0 and 15 both hold points and the height is the
    // full extent.
    const std::string b = WriteImage("pb.ppm", 16, [](int X, int Y) { return X == (Y + 5) % 16 ? 255 : 0; });
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_3DPIXELS_IMAGES", {{"1st Images", a}, {"2nd Image", b}})) << h.All();
    const VPObjectStruct *pts = h.Host.Result("Pxl3dImg");
    ASSERT_NE(pts, nullptr) << h.All();
    double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
    for (const auto &v : KelmoHarnessVertices(pts))
        for (int c = 0; c < 3; c++) {
            lo[c] = std::min(lo[c], v[c]);
            hi[c] = std::max(hi[c], v[c]);
        }
    EXPECT_NEAR(std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]}), 1.0, 1e-12);
    // The pixels lie 15 apart at most (centres of a 16-pixel row), so one
    // pixel is 1/15 of the result.
    EXPECT_NEAR(hi[2] - lo[2], 1.0, 1e-12) << "rows 0 to 15 hold pixels of both";

    // The two images must agree in size: 8 pixels against 16 is refused with the same message as
    // an unreadable file.
    const std::string small = WriteImage("small.ppm", 8, [](int, int) { return 255; });
    h.Host.Run("VRN_MDLR_3DPIXELS_IMAGES", {{"Name", "Mixed"}, {"1st Images", a}, {"2nd Image", small}});
    EXPECT_EQ(h.Host.Result("Mixed"), nullptr);
    EXPECT_TRUE(h.Said("Failed to process input (invalid images?).")) << h.All();
}

// ---- Dithering images by curves.

std::string ShippedAuxiliary()
{
    return std::string(KELMO_PLUGIN_TEST_DATA) + "/../../../KelmoData/Auxiliary";
}

TEST(DitherByCurves, AMissingDatabaseIsReportedAtEveryCall)
{
    AppsHost h;
    const std::string a = WriteImage("da.ppm", 8, [](int, int) { return 0; });
    // Set before the first run, since the function looks for its database there. The string is a
    // literal, so the stored pointer stays valid.
    KelmoMdlrDllGetKelmoSystemProps(nullptr)->AuxiliaryDir = "/nonexistent-folder";
    for (int call = 0; call < 2; call++)
        h.Host.Run("VRN_MDLR_DITHER_BY_CRVS", {{"Name", "Lost"}, {"1st Images", a}, {"2nd Image", a}});
    int said = 0;
    for (const std::string &t : h.Host.Messages(2))
        said += t.find("Failed to load dither by curves data base for two images") != std::string::npos;
    // One message for each call: a failed load must not be remembered in a way that makes the
    // second call silent.
    EXPECT_EQ(said, 2) << h.All();
    EXPECT_EQ(h.Host.Result("Lost"), nullptr);
}

TEST(DitherByCurves, EqualImagesGiveStrokesScaledToHeightOneAndUnequalOnesNothing)
{
    AppsHost h;
    static const std::string aux = ShippedAuxiliary(); // the host keeps the pointer
    KelmoMdlrDllGetKelmoSystemProps(nullptr)->AuxiliaryDir = aux.c_str();
    // Black first image, white second: 14 strokes across every cell.
    const std::string black = WriteImage("black.ppm", 8, [](int, int) { return 0; });
    const std::string white = WriteImage("white.ppm", 8, [](int, int) { return 255; });
    // With merging on, the strokes of the 8 cells in a row are joined into one polyline that spans
    // the whole width. Unmerged there would be one for each cell.
    ASSERT_TRUE(h.Host.Run("VRN_MDLR_DITHER_BY_CRVS", {{"Name", "Hatch"}, {"1st Images", black},
                                                       {"2nd Image", white}, {"Merge Curves", true}}))
        << h.All();
    const VPObjectStruct *res = h.Host.Result("Hatch");
    ASSERT_NE(res, nullptr) << h.All();
    int strokes = 0;
    for (const VPPolygonStruct *p = res->U.Pl; p != nullptr; p = p->Pnext, strokes++) {
        const VPVertexStruct *v = p->PVertex, *last = v;
        while (last->Pnext != nullptr)
            last = last->Pnext;
        // A row of 8 cells of height 1/8 each: x from 0 to 1.
        EXPECT_NEAR(v->Coord[0], 0.0, 1e-12);
        // Together with the check before it this fixes the direction too: the first vertex is on
        // the left edge and the last on the right.
        EXPECT_NEAR(last->Coord[0], 1.0, 1e-12);
        EXPECT_NEAR(v->Coord[1], last->Coord[1], 1e-12);
        // Stroke i of a cell at (i + 0.5) / 14 of its height.
        const double inCell = v->Coord[1] * 8 - std::floor(v->Coord[1] * 8);
        // Stroke 3 lies at 3.5 / 14 = 0.25 of its cell, and 0.25 * 14 - 0.5 = 3 leaves no
        // fraction. The added 1e-9 keeps a value that rounding put just below a whole number from
        // giving a fraction close to 1.
        EXPECT_NEAR(std::fmod(inCell * 14 - 0.5 + 1e-9, 1.0), 0, 1e-6);
    }
    // 14 strokes in each of the 8 rows of cells, 112 in all. A count of 896 would mean that the
    // cells were not joined.
    EXPECT_EQ(strokes, 14 * 8);

    // A 4-pixel image against an 8-pixel one. The images are paired pixel by pixel, so a
    // difference in size stops the function before it draws anything.
    const std::string small = WriteImage("small4.ppm", 4, [](int, int) { return 0; });
    h.Host.Run("VRN_MDLR_DITHER_BY_CRVS", {{"Name", "Odd"}, {"1st Images", black}, {"2nd Image", small}});
    EXPECT_TRUE(h.Said("Images of different sizes detected")) << h.All();
    EXPECT_EQ(h.Host.Result("Odd"), nullptr);
    h.Host.Run("VRN_MDLR_DITHER_BY_CRVS", {{"Name", "Unread"}, {"1st Images", black}, {"2nd Image", "/no/such.ppm"}});
    EXPECT_TRUE(h.Said("Failed to read image file \"/no/such.ppm\"")) << h.All();
    EXPECT_EQ(h.Host.Result("Unread"), nullptr);
}

} // namespace
