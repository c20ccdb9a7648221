// The curve-arrangement plug-in on the headless host: loops of crossing
// lines and circles checked against areas computed in closed form, corner
// rounding, surfaces inside loops, the export's list layout, and tiles from
// curve networks.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllCrvsArgmntLoopEnds.h"
#include "KelmoHarnessPanel.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "attr.h"
#include "cagd.h"
#include "cagd_srf_extra.h"

namespace
{

// Drives the plug-in through the headless host as its panel would and checks what comes out. Input
// curves are first added to the host, their names go into a coding string that opens the function,
// and then events naming the changed parameter make it extract loops, build surfaces and export on
// OK. Results are read from the list parameters, the temporary display and the host's named
// results, and areas are measured by sampling. The values here are slots of the parameter array,
// so they must match the order of the function's parameters.
enum Param { kExtract = 6, kLoops = 7, kBuild = 9, kSrfs = 10 };

std::vector<std::string> AllMessages(const KelmoPluginHarness &Host)
{
    return KelmoHarnessAllTexts(Host);
}

VPObjectStruct *Segment(double X0, double Y0, double X1, double Y1)
{
    // Both ends lie at z = 0, so arrangements built from these segments are planar.
    const VornPointType a = {X0, Y0, 0.0}, b = {X1, Y1, 0.0};
    return VPGenCRVObject(CagdMergePtPt2(a, b));
}

// Euclidean point of the curve at t.
std::array<double, 3> Eval(const CagdCrvStruct *Crv, double t)
{
    const double *p = CagdCrvEval(Crv, t);
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    // Coordinates the point type lacks stay 0, so a planar curve gets z = 0.
    std::array<double, 3> pt{0, 0, 0};
    // A rational point keeps its weight in p[0], so x is p[1] / p[0]; a polynomial one has x in
    // p[0].
    for (int k = 0; k < CAGD_NUM_OF_PT_COORD(Crv->PType) && k < 3; k++)
        pt[k] = rational ? p[k + 1] / p[0] : p[k]; // no weight slot when polynomial
    return pt;
}

// The area a closed curve chain bounds (shoelace over fine samples).
double LoopArea(const CagdCrvStruct *Crvs)
{
    double area = 0.0;
    // The pieces may be separate curves, but together they must close; a gap between two pieces
    // adds no term of its own. Separate closed curves add up only when they run the same way
    // round.
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        double a = 0.0, b = 0.0;
        CagdCrvDomain(c, &a, &b);
        const int n = 4000;
        auto prev = Eval(c, a);
        for (int i = 1; i <= n; i++) {
            auto cur = Eval(c, a + (b - a) * i / n);
            // Signed area of the triangle from the origin to the two samples: the step (1,0) to
            // (1,1) adds 0.5.
            area += 0.5 * (prev[0] * cur[1] - cur[0] * prev[1]);
            prev = cur;
        }
    }
    // The sign only tells the direction of travel, which the arrangement may choose either way.
    return std::fabs(area);
}

// The area of a planar surface (sum of the quads of a fine grid).
double SrfArea(const CagdSrfStruct *Srf)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const int n = 200;
    auto at = [&](int i, int j) {
        // Grid index 0 falls on the start of the domain and n on its end, so the border is sampled
        // exactly.
        const double *p = CagdSrfEval(Srf, u0 + (u1 - u0) * i / n, v0 + (v1 - v0) * j / n);
        const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
        return std::array<double, 2>{rational ? p[1] / p[0] : p[0], rational ? p[2] / p[0] : p[1]};
    };
    double area = 0.0;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            auto a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            // Half the cross product of the cell's diagonals. For a unit cell they are (1,1) and
            // (-1,1), giving 0.5 * 2 = 1. The absolute value is taken per cell, so a part folded
            // back adds area instead of cancelling.
            area += 0.5 * std::fabs((c[0] - a[0]) * (d[1] - b[1]) - (d[0] - b[0]) * (c[1] - a[1]));
        }
    return area;
}

class ArrangementTest : public ::testing::Test
{
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a loaded
    // plug-in.
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)) << ::testing::PrintToString(AllMessages(Host));
    }
    // Opens the arrangement on the named curves with the given corner type
    // and radius and runs its first call.
    void Open(const std::vector<std::string> &Names, int Corner = 0, double Radius = 0.025,
              int ExportLoops = 1, int ExportSrfs = 1, int SelectOnly = 0)
    {
        // The list field carries its count first: two names a and b give LO2,"a","b".
        std::string coding = "G\"Argm\";LO" + std::to_string(Names.size());
        for (const std::string &name : Names)
            coding += ",\"" + name + "\"";
        // The fields follow the parameter order, but the extract and build controls, slots 6 and
        // 9, have no field. After the radius in slot 5 the next field is therefore the loop list
        // in slot 7, then the selection flag in 8, the surface list in 10 and the two export flags
        // in 11 and 12.
        coding += ";B1;R0;s" + std::to_string(Corner) + ";R" + std::to_string(Radius) + ";LO0;B" +
                  std::to_string(SelectOnly) + ";LO0;B" + std::to_string(ExportLoops) + ";B" +
                  std::to_string(ExportSrfs) + ";";
        ASSERT_TRUE(Host.Open("VRN_MDLR_CURVES_ARRANGMENT", coding))
            << ::testing::PrintToString(AllMessages(Host));
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    }
    // A change of parameter Major (row Minor of a list), as the panel reports it.
    void Change(int Major, int Minor = -1, int Event = VRN_MDLR_EVENT_INTERMEDIATE)
    {
        // The widget fields are set before the call because the plug-in reads them while it
        // handles the event. Apply and OK pass -1 for both, as no single control changed.
        Host.Record()->IntermediateWidgetMajor = Major;
        Host.Record()->IntermediateWidgetMinor = Minor;
        Host.Call(Event);
    }
    KelmoMdlrDllListValsClass *List(int Index)
    {
        // The slot is an untyped pointer, so Index must be that of a list parameter, here kLoops
        // or kSrfs.
        return static_cast<KelmoMdlrDllListValsClass *>(Host.Record()->_LclData->ParamPtr[Index]);
    }
    std::vector<std::string> Lines(std::vector<VPObjectStruct *> Objs)
    {
        std::vector<std::string> names;
        // The coding refers to curves by the names the host hands back, kept here in the order of
        // Objs.
        for (VPObjectStruct *obj : Objs)
            names.push_back(Host.AddObject(obj));
        return names;
    }
    // Two horizontal and Vertical vertical lines through x = 0, 1, ...
    std::vector<std::string> Grid(int Vertical)
    {
        // Every line runs one unit past the outermost crossings, so no crossing falls on a line's
        // end. Grid(2) has lines from -1 to 2 around one unit square; in general Vertical lines
        // enclose Vertical - 1 squares.
        std::vector<VPObjectStruct *> objs = {Segment(-1, 0, Vertical, 0), Segment(-1, 1, Vertical, 1)};
        for (int i = 0; i < Vertical; i++)
            objs.push_back(Segment(i, -1, i, 2));
        return Lines(objs);
    }
    KelmoPluginHarness Host;
};

TEST_F(ArrangementTest, FourCrossingLinesGiveTheUnitSquareLoopAndExportItOnOk)
{
    Open(Grid(2));
    Change(kExtract);
    ASSERT_EQ(List(kLoops)->GetLength(), 1) << ::testing::PrintToString(AllMessages(Host));
    const std::string loop = List(kLoops)->GetString(0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(loop.rfind("Loop_", 0), 0u) << loop;
    // Only the loop shows (hanging pieces are not), as the highlighted one.
    const std::vector<VPObjectStruct *> shown = Host.TempDisplayObjects();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(CagdIsClosedCrv(shown[0]->U.Crvs));
    EXPECT_NEAR(LoopArea(shown[0]->U.Crvs), 1.0, 1e-6);

    // Apply only refreshes; OK exports the loops' sub-list (no surfaces built).
    Change(-1, -1, VRN_MDLR_EVENT_APPLY);
    EXPECT_EQ(Host.Result("Argm"), nullptr);
    Change(-1, -1, VRN_MDLR_EVENT_OK);
    const VPObjectStruct *result = Host.Result("Argm");
    ASSERT_NE(result, nullptr) << ::testing::PrintToString(AllMessages(Host));
    ASSERT_EQ(VPListObjectLength(result), 1);
    const VPObjectStruct *loops = VPListObjectGet(result, 0);
    // With no surface built the loops are the first sub-list, and the string expected on it is
    // "Srfs" although its items are curves. The items are numbered from 1.
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(loops, 565), "Srfs");
    ASSERT_EQ(VPListObjectLength(loops), 1);
    const VPObjectStruct *first = VPListObjectGet(loops, 0);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(first, 565), "Srf1");
    EXPECT_NEAR(LoopArea(first->U.Crvs), 1.0, 1e-6);
}

TEST_F(ArrangementTest, LoopNamesKeepCountingAcrossExtractions)
{
    Open(Grid(2));
    Change(kExtract);
    ASSERT_EQ(List(kLoops)->GetLength(), 1);
    const std::string first = List(kLoops)->GetString(0);
    Change(kExtract);
    ASSERT_EQ(List(kLoops)->GetLength(), 1);
    // Dropping the five characters of "Loop_" leaves the number. The second extraction replaces
    // the row, as the length stays 1, but must not start the numbering again.
    const int a = std::stoi(first.substr(5)), b = std::stoi(std::string(List(kLoops)->GetString(0)).substr(5));
    EXPECT_EQ(b, a + 1);
}

// Corners cut back by r and bridged: rounding takes (4 - pi) r^2 off the
// square, chamfering 2 r^2 (four right triangles of legs r); every corner,
// the loop's seam included, and the loop stays closed.
TEST_F(ArrangementTest, CornerTreatmentKeepsTheLoopClosedAndCutsEveryCorner)
{
    const double r = 0.1;
    struct Case {
        int Corner;
        // With r = 0.1 rounding leaves about 0.99142 and chamfering 0.98.
        double Area;
    } cases[] = {{1, 1.0 - (4.0 - M_PI) * r * r}, {2, 1.0 - 2.0 * r * r}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Corner);
        Open(Grid(2), c.Corner, r);
        Change(kExtract);
        ASSERT_EQ(List(kLoops)->GetLength(), 1) << ::testing::PrintToString(AllMessages(Host));
        const std::vector<VPObjectStruct *> shown = Host.TempDisplayObjects();
        ASSERT_EQ(shown.size(), 1u);
        const CagdCrvStruct *crv = shown[0]->U.Crvs;
        EXPECT_TRUE(CagdIsClosedCrv(crv));
        // One corner left untreated would change the area by at least 0.002, twenty times the
        // tolerance, so this also catches a seam corner that was passed over.
        EXPECT_NEAR(LoopArea(crv), c.Area, 1e-4);
        if (c.Corner == 1) {
            // Tangent where the loop starts and ends: the same direction.
            double a, b;
            CagdCrvDomain(crv, &a, &b);
            const double h = 1e-5 * (b - a);
            auto s0 = Eval(crv, a), s1 = Eval(crv, a + h), e0 = Eval(crv, b - h), e1 = Eval(crv, b);
            const double ts[2] = {s1[0] - s0[0], s1[1] - s0[1]}, te[2] = {e1[0] - e0[0], e1[1] - e0[1]};
            const double cross = ts[0] * te[1] - ts[1] * te[0];
            // Divided by both lengths, the cross product is the sine of the angle between the two
            // directions, so the length of the sampling step drops out.
            EXPECT_NEAR(cross / (std::hypot(ts[0], ts[1]) * std::hypot(te[0], te[1])), 0.0, 1e-3);
        }
        // The next case opens the function again, so this call has to end first.
        Host.Close();
    }
}

TEST_F(ArrangementTest, SeamMovesInsideTheFirstLegOfAClosedPolyline)
{
    // The unit square as one closed linear B-spline starting at a corner.
    CagdCrvStruct *sq = BspCrvNew(5, 2, CAGD_PT_E3_TYPE);
    // The first corner is repeated as the fifth point, which closes the polyline.
    const double xs[5] = {0, 1, 1, 0, 0}, ys[5] = {0, 0, 1, 1, 0};
    for (int i = 0; i < 5; i++) {
        sq->Points[1][i] = xs[i];
        sq->Points[2][i] = ys[i];
        sq->Points[3][i] = 0.0;
    }
    // Five points of order 2 need seven knots. The doubled end knots make the curve start and end
    // on its end points, and each side spans one unit of the domain 0..4.
    const double kv[7] = {0, 0, 1, 2, 3, 4, 4};
    for (int i = 0; i < 7; i++)
        sq->KnotVector[i] = kv[i];
    CagdCrvStruct *moved = KelmoCrvsArgmntMoveSeamToSmoothPoint(sq);
    ASSERT_NE(moved, nullptr);
    double a, b;
    CagdCrvDomain(moved, &a, &b);
    auto start = Eval(moved, a), end = Eval(moved, b);
    // The new seam is the middle of the first leg, from (0,0) to (1,0), where the direction does
    // not change.
    EXPECT_NEAR(start[0], 0.5, 1e-12);
    EXPECT_NEAR(start[1], 0.0, 1e-12);
    EXPECT_NEAR(end[0], 0.5, 1e-12);
    EXPECT_NEAR(LoopArea(moved), 1.0, 1e-9);
    const VornPointType p0 = {0, 0, 0}, p1 = {1, 0, 0};
    CagdCrvStruct *open = CagdMergePtPt2(p0, p1);
    // An open curve has no seam to move, which is answered with null.
    EXPECT_EQ(KelmoCrvsArgmntMoveSeamToSmoothPoint(open), nullptr);
    // The moved curve is a new one and the input stays the caller's, so all three are freed
    // separately.
    CagdCrvFree(open);
    CagdCrvFree(moved);
    CagdCrvFree(sq);
}

// Unit circles a unit apart: two give three faces, three around an
// equilateral triangle give seven; either way the faces add up to the union.
TEST_F(ArrangementTest, CrossingCirclesGiveFacesAddingUpToTheirUnion)
{
    // The overlap of two unit circles at distance 1: 2 acos(1/2) - sqrt(3)/2, about 1.2284.
    const double lens = 2.0 * std::acos(0.5) - 0.5 * std::sqrt(3.0);
    // Three: inclusion and exclusion, the triple overlap a Reuleaux triangle.
    const double reuleaux = 0.5 * (M_PI - std::sqrt(3.0));
    struct Case {
        int Circles;
        int Faces;
        double Union;
    };
    // The unions come to about 5.0548 and 6.4444. Two circles give the lens and two crescents;
    // three give one face for each non-empty choice of circles, 2^3 - 1 = 7.
    const Case cases[] = {{2, 3, 2.0 * M_PI - lens}, {3, 7, 3.0 * M_PI - 3.0 * lens + reuleaux}};
    // The centres are the corners of a triangle of side 1, so each circle passes through the other
    // centres.
    const double centres[3][3] = {{0, 0, 0}, {1, 0, 0}, {0.5, 0.5 * std::sqrt(3.0), 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Circles);
        std::vector<VPObjectStruct *> circles;
        for (int i = 0; i < c.Circles; i++)
            circles.push_back(VPGenCRVObject(BspCrvCreateCircle(centres[i], 1.0)));
        Open(Lines(circles));
        Change(kExtract);
        ASSERT_EQ(List(kLoops)->GetLength(), c.Faces) << ::testing::PrintToString(AllMessages(Host));
        Change(kBuild);
        double loops = 0.0, covered = 0.0;
        int srfs = 0;
        // After building, the display holds the loops and their surfaces together, so the object
        // type sorts them into the two sums.
        for (VPObjectStruct *obj : Host.TempDisplayObjects()) {
            if (obj->ObjType == VP_OBJ_CURVE) {
                loops += LoopArea(obj->U.Crvs);
            } else if (obj->ObjType == VP_OBJ_SURFACE) {
                srfs++;
                covered += SrfArea(obj->U.Srfs);
            }
        }
        EXPECT_NEAR(loops, c.Union, 1e-4);
        EXPECT_EQ(srfs, c.Faces);
        // Each face's surface covers it once: a folded one would count more.
        EXPECT_NEAR(covered, c.Union, 1e-3);
        Host.Close();
    }
}

TEST_F(ArrangementTest, SelectOnlyLoopsBuildsTheHighlightedLoopsSurface)
{
    // Three vertical lines enclose two unit squares; the last argument turns on building for the
    // selected loop only.
    Open(Grid(3), 0, 0.025, 1, 1, 1);
    Change(kExtract);
    ASSERT_EQ(List(kLoops)->GetLength(), 2) << ::testing::PrintToString(AllMessages(Host));
    const std::string second = List(kLoops)->GetString(1);
    Change(kLoops, 1); // the user picks the second row
    Change(kBuild);
    ASSERT_EQ(List(kSrfs)->GetLength(), 1);
    // A surface is named after its loop, which shows that the picked row was built and not the
    // first.
    EXPECT_EQ(std::string(List(kSrfs)->GetString(0)), "SRF_" + second);
    Change(-1, -1, VRN_MDLR_EVENT_OK);
    const VPObjectStruct *result = Host.Result("Argm");
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(VPListObjectLength(result), 2); // surfaces, then loops
    const VPObjectStruct *srfs = VPListObjectGet(result, 0), *loops = VPListObjectGet(result, 1);
    ASSERT_EQ(VPListObjectLength(srfs), 1);
    ASSERT_EQ(VPListObjectLength(loops), 2);
    const VPObjectStruct *srf = VPListObjectGet(srfs, 0);
    ASSERT_EQ(srf->ObjType, VP_OBJ_SURFACE);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(srf, 565), "Srf1");
    EXPECT_NEAR(SrfArea(srf->U.Srfs), 1.0, 1e-4);
    // Numbering restarts in each sub-list: the only surface is Srf1 although it belongs to the
    // second loop, Srf2.
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(VPListObjectGet(loops, 1), 565), "Srf2");
}

TEST_F(ArrangementTest, RemovedLoopRowIsNeitherShownNorExported)
{
    Open(Grid(3));
    Change(kExtract);
    ASSERT_EQ(List(kLoops)->GetLength(), 2);
    List(kLoops)->Delete(0);
    // Deleting the row on the list object raises no event, so the change is reported separately,
    // as the panel would, to refresh the display.
    Change(kLoops, 0);
    EXPECT_EQ(Host.TempDisplayObjects().size(), 1u);
    Change(-1, -1, VRN_MDLR_EVENT_OK);
    const VPObjectStruct *result = Host.Result("Argm");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(VPListObjectLength(VPListObjectGet(result, 0)), 1);
}

TEST_F(ArrangementTest, ExportLoopsOffOrNoLoopsExportsNothing)
{
    // Loop export is off and surface export on. The surface is built, yet OK is expected to export
    // nothing.
    Open(Grid(2), 0, 0.025, 0, 1);
    Change(kExtract);
    Change(kBuild);
    ASSERT_EQ(List(kSrfs)->GetLength(), 1);
    Change(-1, -1, VRN_MDLR_EVENT_OK);
    EXPECT_EQ(Host.Result("Argm"), nullptr);
    Host.Close();

    // Two parallel lines bound nothing.
    Open(Lines({Segment(0, 0, 1, 0), Segment(0, 1, 1, 1)}));
    Change(kExtract);
    EXPECT_EQ(List(kLoops)->GetLength(), 0);
    Change(-1, -1, VRN_MDLR_EVENT_OK);
    EXPECT_EQ(Host.Result("Argm"), nullptr);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Failed to construct closed loops."))
        << ::testing::PrintToString(AllMessages(Host));
}

TEST_F(ArrangementTest, EmptyInputDisablesExtractAndUnknownNamesAreSkipped)
{
    KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_CURVES_ARRANGMENT");
    ASSERT_NE(panel, nullptr);
    // Without input curves there is nothing to extract, and without loops nothing to build from.
    EXPECT_FALSE(panel->Enabled(kExtract));
    EXPECT_FALSE(panel->Enabled(kBuild));
    Host.Close();

    std::vector<std::string> names = Grid(2);
    // The unknown name goes second, so the real curves after it must still be read for the square
    // to close.
    names.insert(names.begin() + 1, "NoSuchCurve");
    Open(names);
    Change(kExtract);
    EXPECT_EQ(List(kLoops)->GetLength(), 1) << ::testing::PrintToString(AllMessages(Host));
}

// More input curves than the original table had room for (256).
TEST_F(ArrangementTest, ThreeHundredInputCurvesWork)
{
    const std::vector<std::string> names = Grid(298);
    ASSERT_EQ(names.size(), 300u);
    Open(names);
    Change(kExtract);
    // 298 vertical lines enclose 297 squares; a curve dropped from the input would lower the
    // count.
    EXPECT_EQ(List(kLoops)->GetLength(), 297) << ::testing::PrintToString(AllMessages(Host));
}

class Net2TileTest : public ArrangementTest
{
  protected:
    bool RunTile(const std::vector<std::string> &Names, int Output)
    {
        std::string coding = "G\"Tile\";LO" + std::to_string(Names.size());
        for (const std::string &name : Names)
            coding += ",\"" + name + "\"";
        // After the curve list come slots 2 to 5; the last one, Output, selects curve, surface or
        // trivariate as 0, 1 or 2.
        coding += ";R0.05;R1;R0.01;s" + std::to_string(Output) + ";";
        return Host.Run("VRN_MDLR_CURVES_NET_2_TILE", coding,
                        {VRN_MDLR_EVENT_INTERMEDIATE, VRN_MDLR_EVENT_OK});
    }
};

TEST_F(Net2TileTest, OneCurveIsNotEnough)
{
    // The return value is left unchecked; the absent result and the message are what the test is
    // about.
    RunTile(Lines({Segment(0, 0, 1, 0)}), 0);
    EXPECT_EQ(Host.Result("Tile"), nullptr);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Not enough objects to convert."))
        << ::testing::PrintToString(AllMessages(Host));
}

TEST_F(Net2TileTest, GridGivesACurveSurfaceOrTrivariateTile)
{
    // Indexed by the output choice, so the order must follow the choice list.
    const int kinds[3] = {VP_OBJ_CURVE, VP_OBJ_SURFACE, VP_OBJ_TRIVAR};
    const std::vector<std::string> grid = Grid(2);
    for (int output = 0; output < 3; output++) {
        SCOPED_TRACE(output);
        ASSERT_TRUE(RunTile(grid, output)) << ::testing::PrintToString(AllMessages(Host));
        const VPObjectStruct *tile = Host.Result("Tile");
        ASSERT_NE(tile, nullptr) << ::testing::PrintToString(AllMessages(Host));
        EXPECT_EQ(tile->ObjType, kinds[output]);
        if (output == 0) {
            // Each band's outline: a closed curve around a 3 x 0.1 strip.
            int bands = 0;
            for (const CagdCrvStruct *c = tile->U.Crvs; c != nullptr; c = c->Pnext, bands++)
                EXPECT_TRUE(CagdIsClosedCrv(c));
            EXPECT_EQ(bands, 4);
            // Each line is 3 long, from -1 to 2, and the strip is twice 0.05 wide, so four bands
            // give 1.2. The signed areas add up only if all four outlines run the same way round.
            EXPECT_NEAR(LoopArea(tile->U.Crvs), 4 * 3.0 * 0.1, 1e-6);
        }
        if (output == 1) {
            // Only the first surface of the chain is measured, hence one band's 0.3 and not the
            // sum of four.
            EXPECT_NEAR(SrfArea(tile->U.Srfs), 3.0 * 0.1, 1e-6);
        }
    }
}

TEST_F(Net2TileTest, TrivariateExtrudeEnablesTheAmount)
{
    const std::vector<std::string> grid = Grid(2);
    for (int output = 0; output < 3; output++) {
        SCOPED_TRACE(output);
        // The count is fixed at 4 because Grid(2) makes two horizontal and two vertical lines.
        std::string coding = "G\"Tile\";LO4";
        for (const std::string &name : grid)
            coding += ",\"" + name + "\"";
        coding += ";R0.05;R1;R0.01;s" + std::to_string(output) + ";";
        KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_CURVES_NET_2_TILE", coding);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
        // Slot 3 is the field R1, the second number after the curve list; it must be live for
        // output 2 alone.
        EXPECT_EQ(panel->Enabled(3), output == 2);
        Host.Close();
    }
}

} // namespace
