// The 3D puzzles on the headless harness: the profiles against their
// geometry, the maze rules as a table, slices of a unit cube whose pieces
// fill the cube but for the slab between the sheets, the refused curves,
// and the slotted tube's pieces.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "KelmoDllPuzzleMaze.h"
#include "KelmoDllPuzzleProfiles.h"
#include "KelmoDllPuzzles.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "attr.h"
#include "geom.h"
#include "prim.h"
#include "vp.h"

namespace
{

// ---- Profiles.

// Signed distance of Q from the line through A and B.
double LineDistance(const PzlPt2 &A, const PzlPt2 &B, const PzlPt2 &Q)
{
    const double dx = B.U - A.U, dy = B.V - A.V;
    return ((Q.U - A.U) * dy - (Q.V - A.V) * dx) / std::hypot(dx, dy);
}

// Area of the closed polygon (shoelace).
double Area(const std::vector<PzlPt2> &Pts)
{
    double twice = 0.0;
    for (size_t i = 0; i < Pts.size(); i++) {
        const PzlPt2 &a = Pts[i], &b = Pts[(i + 1) % Pts.size()];
        twice += a.U * b.V - b.U * a.V;
    }
    return std::abs(twice) / 2.0;
}

// The region between the two profiles over U in [0, 1] (both run straight
// and level beyond the object, so clipping moves their end points).
double SlabArea(std::vector<PzlPt2> P, std::vector<PzlPt2> Q)
{
    P.front().U = Q.front().U = 0.0;
    P.back().U = Q.back().U = 1.0;
    std::vector<PzlPt2> ring = P;
    ring.insert(ring.end(), Q.rbegin(), Q.rend());
    return Area(ring);
}

TEST(PuzzleProfiles, ALinearToothIsATrapezoidOfTheGivenSizeAndTheSecondProfileKeepsTheSpacing)
{
    // The unit square across the axis, one tooth 0.2 in, Dt 0.7: every
    // offset is then a tenth of a unit (h = 1).
    const std::vector<PzlPt2> p = PzlSlcLinearProfile(0, 1, 0, 1, 0.2, 0.7, 1.0, 1, 0.0, 1.0);
    const std::vector<PzlPt2> expected = {{-0.1, 0.5}, {0.4, 0.5}, {0.2, 0.9}, {0.9, 0.9}, {0.7, 0.5},
                                          {1.1, 0.5}};
    ASSERT_EQ(p.size(), expected.size());
    for (size_t i = 0; i < p.size(); i++) {
        EXPECT_NEAR(p[i].U, expected[i].U, 1e-12) << i;
        EXPECT_NEAR(p[i].V, expected[i].V, 1e-12) << i;
    }
    // Scale and the shift across act on the absolute coordinates.
    const std::vector<PzlPt2> moved = PzlSlcLinearProfile(0, 1, 0, 1, 0.2, 0.7, 1.0, 1, 0.25, 2.0);
    EXPECT_NEAR(moved[2].U, 0.4, 1e-12);
    EXPECT_NEAR(moved[2].V, 2.0 * (0.9 + 0.25), 1e-12);

    // Two teeth Dt + Distance apart.
    const std::vector<PzlPt2> two = PzlSlcLinearProfile(0, 3, 0, 1, 0.2, 0.7, 0.5, 2, 0.0, 1.0);
    ASSERT_EQ(two.size(), 10u);
    EXPECT_NEAR(two[6].U - two[2].U, 1.2, 1e-12);

    // Every edge of the second profile runs parallel to its partner a
    // spacing g away, on the side the teeth point to.
    const double g = 0.02;
    const std::vector<PzlPt2> q = PzlSlcGapProfile(p, g);
    ASSERT_EQ(q.size(), p.size());
    for (size_t i = 0; i + 1 < p.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(std::abs(LineDistance(p[i], p[i + 1], q[i])), g, 1e-12);
        EXPECT_NEAR(std::abs(LineDistance(p[i], p[i + 1], q[i + 1])), g, 1e-12);
    }
    // The slab between them: g times the profile's length inside the
    // square, less the four corners' overlaps and gaps (small in g^2):
    // within 1 % of g times the length.
    double length = 0.0;
    std::vector<PzlPt2> clipped = p;
    clipped.front().U = 0.0;
    clipped.back().U = 1.0;
    for (size_t i = 0; i + 1 < clipped.size(); i++)
        length += std::hypot(clipped[i + 1].U - clipped[i].U, clipped[i + 1].V - clipped[i].V);
    EXPECT_NEAR(SlabArea(p, q), g * length, 0.01 * g * length);
}

// ---- The maze.

TEST(PuzzleMaze, SolvabilityCellsAndColumnCounts)
{
    auto rows = [](std::initializer_list<const char *> R) { return std::vector<std::string>(R.begin(), R.end()); };
    std::vector<std::string> defaults(std::begin(kPzlTubeDefaultRoutes), std::end(kPzlTubeDefaultRoutes));
    const struct {
        const char *What;
        std::vector<std::string> Rows;
        unsigned NumRows, NumCols;
        bool Solvable;
        int Exit;
    } cases[] = {
        {"the default maze", defaults, 12, 12, true, 11},
        {"an empty grid", rows({"", "", "", ""}), 4, 8, false, -1},
        {"a straight drop", rows({"X", "X", "X", "X"}), 4, 8, true, 0},
        {"two exits", rows({"X;X", "X;X", "X;X", "X;X"}), 4, 8, false, -1},
        {"diagonal contact only", rows({"X", "X", ";X", ";X"}), 4, 8, false, 1},
        {"a corner turn", rows({"X", "X;X", ";X", ";X"}), 4, 8, true, 1},
        {"a way that climbs back up",
         rows({"X", "X;;X;X;X", "X;;X;;X", "X;X;X;;X", ";;;;X"}), 5, 8, true, 4},
        {"a part not joined to the top", rows({"X", "X;;X", "X;;X", ";;X"}), 4, 8, false, 2},
        {"blanks are teeth", rows({"X", " ", "X", "X"}), 4, 8, false, 0},
        {"any text is a slot", rows({"0", ".", "x y", "X"}), 4, 8, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const std::vector<unsigned char> cells = PzlGridCells(c.Rows, c.NumRows, c.NumCols);
        EXPECT_EQ(PzlMazeIsSolvable(cells, c.NumRows, c.NumCols), c.Solvable);
        EXPECT_EQ(PzlMazeExitColumn(cells, c.NumRows, c.NumCols), c.Exit);
    }
    // A cell past a row's last field is a tooth, not a copy of that field.
    EXPECT_EQ(PzlGridCell("X", 3), "");
    EXPECT_EQ(PzlGridCell(";;X", 2), "X");

    const unsigned counts[][2] = {{9, 8}, {10, 12}, {11, 12}, {12, 12}, {13, 12}, {14, 16}, {0, 8}, {5, 8}};
    for (const auto &c : counts)
        EXPECT_EQ(PzlRoundNumCols(c[0]), c[1]) << c[0];
    EXPECT_EQ(PzlGridTitles(3), L" ; ; ");
    EXPECT_EQ(PzlGridTitles(0), L"");
}

TEST(PuzzleMaze, AToothsCellFollowsItsAngleAndHeight)
{
    // 16 columns of 22.5 degrees, 12 layers of a tube 0.6 high.
    const struct {
        double Degrees, Height;
        unsigned Row, Col;
    } cases[] = {{10, 0.01, 11, 0}, {30, 0.01, 11, 1}, {350, 0.59, 0, 15}, {-10, 0.3, 5, 15}, {181, 0.26, 6, 8}};
    for (const auto &c : cases) {
        unsigned row = 99, col = 99;
        PzlTubeToothCell(c.Degrees * M_PI / 180.0, c.Height, 0.6, 12, 16, row, col);
        EXPECT_EQ(row, c.Row) << c.Degrees << " " << c.Height;
        EXPECT_EQ(col, c.Col) << c.Degrees << " " << c.Height;
    }
}

// ---- On the harness.

class Puzzles : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }

    std::string AddCube(double Side = 1.0, double Height = 1.0)
    {
        const VornVecType corner = {0.0, 0.0, 0.0};
        return Host.AddObject(PrimGenBOXObject(corner, Side, Side, Height));
    }
    bool Said(const std::string &Text) const { return KelmoHarnessSaid(Host, Text); }
    std::string All() const { return KelmoHarnessJoinedTexts(Host); }
    static std::vector<const VPObjectStruct *> Members(const VPObjectStruct *List)
    {
        std::vector<const VPObjectStruct *> out;
        for (int i = 0; List != nullptr && VP_IS_OLST_OBJ(List) && VPListObjectGet(List, i) != nullptr; i++)
            out.push_back(VPListObjectGet(List, i));
        return out;
    }

    KelmoPluginHarness Host;
};

TEST_F(Puzzles, ALinearSliceCutsTheCubeIntoTwoPiecesThatFillItButForTheSlab)
{
    const std::string cube = AddCube();
    ASSERT_TRUE(Host.Run("VRN_MDLR_PUZZLE_LINEAR_SLICE",
                         {{"Name", "Cut"}, {"Object", cube}, {"TMin", 0.2}, {"Dt", 0.7}, {"Spacing", 0.02}}))
        << All();
    const VPObjectStruct *list = Host.Result("Cut");
    ASSERT_NE(list, nullptr) << All();
    const auto pieces = Members(list);
    ASSERT_EQ(pieces.size(), 2u) << All();
    double sum = 0.0;
    for (const VPObjectStruct *piece : pieces) {
        ASSERT_TRUE(VP_IS_POLY_OBJ(piece));
        const double v = GMPolyObjectVolume(piece);
        EXPECT_GT(v, 0.1);
        sum += v;
    }
    // The slab between the sheets, from the profiles' own region, through
    // the cube's unit height.
    const std::vector<PzlPt2> p = PzlSlcLinearProfile(0, 1, 0, 1, 0.2, 0.7, 1.0, 1, 0.0, 1.0);
    const double slab = SlabArea(p, PzlSlcGapProfile(p, 0.02));
    EXPECT_NEAR(sum, 1.0 - slab, 0.01);
}

TEST_F(Puzzles, CurvedSlicesRefuseBadCurvesAndShowTwoSheetsForGoodOnes)
{
    const std::string cube = AddCube();
    auto line = [](double Z1) {
        CagdCrvStruct *crv = BzrCrvNew(3, CAGD_PT_E3_TYPE);
        const double pts[3][3] = {{-1, 0, 0}, {0, 0.2, 0}, {1, 0, Z1}};
        for (int i = 0; i < 3; i++)
            for (int k = 0; k < 3; k++)
                crv->Points[k + 1][i] = pts[i][k];
        return crv;
    };
    const std::string flat = Host.AddObject(VPGenCRVObject(line(0.0)));
    const std::string bent = Host.AddObject(VPGenCRVObject(line(0.5)));
    const VornVecType centre = {0.0, 0.0, 0.0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 1.0);
    const std::string closed = Host.AddObject(VPGenCRVObject(circle));

    ASSERT_TRUE(Host.Open("VRN_MDLR_PUZZLE_ROUNDED_SLICE", {{"Object", cube}, {"Curve", bent}}));
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_TRUE(Said("PzlSlc: Input curve must be an XY curve.")) << All();
    EXPECT_TRUE(Host.TempDisplayObjects().empty());
    Host.Close();

    // The circle is a closed curve: no chord to size the cut by. A periodic
    // one is refused for being periodic; either way nothing is shown.
    ASSERT_TRUE(Host.Open("VRN_MDLR_PUZZLE_ROUNDED_SLICE", {{"Object", cube}, {"Curve", closed}}));
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_TRUE(Said("PzlSlc: Invalid input curve.")) << All();
    EXPECT_TRUE(Host.TempDisplayObjects().empty());
    Host.Close();

    // A Bezier curve is taken: two sheets, and Cancel inserts nothing.
    const size_t scene = Host.SceneNames().size();
    ASSERT_TRUE(Host.Open("VRN_MDLR_PUZZLE_ROUNDED_SLICE", {{"Object", cube}, {"Curve", flat}}));
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(Host.TempDisplayObjects().size(), 2u) << All();
    for (const VPObjectStruct *sheet : Host.TempDisplayObjects())
        EXPECT_TRUE(VP_IS_SRF_OBJ(sheet));
    Host.Call(VRN_MDLR_EVENT_CANCEL);
    Host.Close();
    EXPECT_EQ(Host.SceneNames().size(), scene);

    // The custom knob's two ends at one point: refused.
    CagdCrvStruct *loop = BzrCrvNew(3, CAGD_PT_E3_TYPE);
    const double pts[3][3] = {{0, 0, 0}, {0.5, 1, 0}, {0, 0, 0}};
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 3; k++)
            loop->Points[k + 1][i] = pts[i][k];
    const std::string knob = Host.AddObject(VPGenCRVObject(loop));
    size_t refused = 0;
    for (const std::string &t : Host.StatusTexts())
        refused += t.find("PzlSlc: Invalid input curve.") != std::string::npos;
    ASSERT_TRUE(Host.Open("VRN_MDLR_PUZZLE_CUSTOM_SLICE",
                          {{"Object", cube}, {"Curve", flat}, {"2nd Curve", knob}}));
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    size_t now = 0;
    for (const std::string &t : Host.StatusTexts())
        now += t.find("PzlSlc: Invalid input curve.") != std::string::npos;
    EXPECT_EQ(now, refused + 1) << All();
    Host.Close();
}

TEST_F(Puzzles, ARoundedSliceAlongAStraightCurveCutsTheCubeInTwoBesideAThinSlab)
{
    const std::string cube = AddCube();
    CagdCrvStruct *line = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    const double ends[2][3] = {{0, 0, 0}, {1, 0, 0}};
    for (int i = 0; i < 2; i++)
        for (int k = 0; k < 3; k++)
            line->Points[k + 1][i] = ends[i][k];
    const std::string curve = Host.AddObject(VPGenCRVObject(line));
    ASSERT_TRUE(Host.Run("VRN_MDLR_PUZZLE_ROUNDED_SLICE",
                         {{"Name", "Knob"}, {"Object", cube}, {"Curve", curve}, {"TMin", 0.4}, {"Dt", 0.2},
                          {"Spacing", 0.02}}))
        << All();
    const std::vector<std::string> names = Host.SceneNames();
    const VPObjectStruct *list = Host.SceneObject(names.back());
    const auto pieces = Members(list);
    ASSERT_EQ(pieces.size(), 2u) << All();
    // The sheets run through the cube's middle with a knob in it: each piece
    // holds a good part of the cube, and together they leave out only the
    // slab along the curve (a spacing wide, no longer than a few cube sides).
    double sum = 0.0;
    for (const VPObjectStruct *piece : pieces) {
        const double v = GMPolyObjectVolume(piece);
        EXPECT_GT(v, 0.2);
        sum += v;
    }
    EXPECT_LT(sum, 1.0);
    EXPECT_GT(sum, 1.0 - 0.02 * 5.0);
}

TEST_F(Puzzles, TheSlottedTubeGivesTheLowerPieceWithItsTubeAndTheUpperWithItsPin)
{
    // A box 4 high is built at half size; the pin is a twelfth of the tube's
    // 0.5 height less a sixth, doubled back in model units.
    const std::string box = AddCube(2.0, 4.0);
    ASSERT_TRUE(Host.Open("VRN_MDLR_PUZZLE_SLOTTED_TUBE", {{"Name", "Maze"}, {"Object", box}}));
    // The user's display defaults, unlike the puzzle's.
    VrnDspOglObjectPropsClass *defaults = KelmoMdlrDllGetDefaultOGLProps(Host.Record());
    ASSERT_NE(defaults, nullptr);
    const double userIsos = 5.0, userFineness = 0.05;
    const bool userOptimal = false;
    ASSERT_TRUE(KelmoMdlrDllSetOGLProp(Host.Record(), defaults, "NumIsosU", VRN_MDLR_OGL_PROP_REAL, &userIsos));
    ASSERT_TRUE(KelmoMdlrDllSetOGLProp(Host.Record(), defaults, "PlgnFnns", VRN_MDLR_OGL_PROP_REAL, &userFineness));
    ASSERT_TRUE(KelmoMdlrDllSetOGLProp(Host.Record(), defaults, "PgnOAprx", VRN_MDLR_OGL_PROP_BOOL, &userOptimal));
    struct Shown {
        double Isos = -1, Fineness = -1;
        bool Optimal = false;
    };
    auto shownWith = [&](VrnDspOglObjectPropsClass *Props) {
        Shown s;
        EXPECT_TRUE(KelmoMdlrDllGetOGLProp(Host.Record(), Props, "NumIsosU", VRN_MDLR_OGL_PROP_REAL, &s.Isos));
        EXPECT_TRUE(KelmoMdlrDllGetOGLProp(Host.Record(), Props, "PlgnFnns", VRN_MDLR_OGL_PROP_REAL, &s.Fineness));
        EXPECT_TRUE(KelmoMdlrDllGetOGLProp(Host.Record(), Props, "PgnOAprx", VRN_MDLR_OGL_PROP_BOOL, &s.Optimal));
        return s;
    };
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    // The preview: the tube, the lower piece and the yellow pin only, shown
    // with the puzzle's display settings; the user's defaults are back.
    const auto temps = Host.TempDisplayObjects();
    ASSERT_EQ(temps.size(), 1u) << All();
    const auto preview = Members(temps[0]);
    ASSERT_EQ(preview.size(), 3u) << All();
    EXPECT_TRUE(VP_IS_SRF_OBJ(preview[0]));
    EXPECT_TRUE(VP_IS_POLY_OBJ(preview[1]));
    EXPECT_TRUE(VP_IS_TRIVAR_OBJ(preview[2]));
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(AttrIDGetObjectRGBColor(preview[2], &r, &g, &b));
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 255, 0}));
    GMBBBboxStruct shownLower;
    GMBBComputeBboxObject(preview[1], &shownLower, false);
    EXPECT_LE(shownLower.Max[2], 2.0 + 1e-6) << "the upper piece is not previewed";
    VrnDspOglObjectPropsClass *previewProps = KelmoMdlrDllGetObjectOGLProps(Host.Record(), temps[0]);
    ASSERT_NE(previewProps, nullptr);
    const Shown inPreview = shownWith(previewProps), after = shownWith(defaults);
    EXPECT_EQ(inPreview.Isos, 0.0);
    EXPECT_EQ(inPreview.Fineness, 0.001);
    EXPECT_TRUE(inPreview.Optimal);
    EXPECT_EQ(after.Isos, userIsos);
    EXPECT_EQ(after.Fineness, userFineness);
    EXPECT_EQ(after.Optimal, userOptimal);

    Host.Call(VRN_MDLR_EVENT_OK);
    Host.Close();
    // The newest scene object: the puzzle (its first member carries the
    // same name).
    const std::vector<std::string> names = Host.SceneNames();
    ASSERT_FALSE(names.empty());
    VPObjectStruct *result = Host.SceneObject(names.back());
    ASSERT_NE(result, nullptr) << All();
    if (VrnDspOglObjectPropsClass *inserted = KelmoMdlrDllGetObjectOGLProps(nullptr, result)) {
        EXPECT_EQ(shownWith(inserted).Fineness, 0.001);
        EXPECT_EQ(shownWith(defaults).Fineness, userFineness);
    } else {
        ADD_FAILURE() << "the inserted puzzle has no display settings";
    }
    const auto pieces = Members(result);
    ASSERT_EQ(pieces.size(), 2u);
    const auto lower = Members(pieces[0]), upper = Members(pieces[1]);
    ASSERT_EQ(lower.size(), 2u);
    ASSERT_EQ(upper.size(), 2u);
    EXPECT_TRUE(VP_IS_SRF_OBJ(lower[0]));
    EXPECT_TRUE(VP_IS_POLY_OBJ(lower[1]));
    EXPECT_TRUE(VP_IS_TRIVAR_OBJ(upper[0]));
    EXPECT_TRUE(VP_IS_POLY_OBJ(upper[1]));

    GMBBBboxStruct pin, low, up;
    GMBBComputeBboxObject(upper[0], &pin, false);
    GMBBComputeBboxObject(lower[1], &low, false);
    GMBBComputeBboxObject(upper[1], &up, false);
    EXPECT_NEAR(pin.Max[2] - pin.Min[2], 0.5 / 12 / 1.2 * 2.0, 1e-6);
    // The cut at the middle (the shift's 0 in the centred frame), the
    // pieces a spacing apart.
    EXPECT_NEAR(low.Min[2], 0.0, 1e-6);
    EXPECT_NEAR(low.Max[2], 2.0, 1e-6);
    EXPECT_GT(up.Min[2], 2.0);
    EXPECT_NEAR(up.Max[2], 4.0, 1e-6);
    // The pieces' volumes: the box less the slab, less the hole in the
    // upper piece (at least the cylinder of the tube's radius).
    const double vLow = GMPolyObjectVolume(lower[1]), vUp = GMPolyObjectVolume(upper[1]);
    EXPECT_NEAR(vLow, 2.0 * 2.0 * 2.0, 1e-3);
    // The hole: the tube's radius plus at most the spacing's largest value,
    // through the tube's height (model units: twice the normalised ones).
    const double above = 2.0 * 2.0 * (4.0 - up.Min[2]);
    EXPECT_LT(vUp, above - 0.99 * M_PI * 0.3 * 0.3 * 1.0);
    EXPECT_GT(vUp, above - M_PI * 0.33 * 0.33 * 1.0);
}

TEST_F(Puzzles, TheTubeStaysInsideTheObjectAndATubeTooThinForASpacingGetsNone)
{
    // A shift far outside the unit cube: the tube's axis is pulled in until
    // the tube touches the cube's side, never beyond it.
    const std::string cube = AddCube();
    ASSERT_TRUE(Host.Run("VRN_MDLR_PUZZLE_SLOTTED_TUBE",
                         {{"Name", "Far"}, {"Object", cube}, {"Shift Vector", std::array<double, 3>{-5.0, 5.0, 0.0}}}))
        << All();
    const std::vector<std::string> names = Host.SceneNames();
    const auto pieces = Members(Host.SceneObject(names.back()));
    ASSERT_EQ(pieces.size(), 2u) << All();
    const auto lower = Members(pieces[0]);
    ASSERT_FALSE(lower.empty());
    GMBBBboxStruct tube;
    GMBBComputeBboxObject(lower[0], &tube, false);
    EXPECT_NEAR(tube.Min[0], 0.0, 1e-6);
    EXPECT_NEAR(tube.Max[0], 0.3, 1e-6);
    EXPECT_NEAR(tube.Min[1], 0.7, 1e-6);
    EXPECT_NEAR(tube.Max[1], 1.0, 1e-6);
    EXPECT_FALSE(Said("spacing 0 is used")) << All();

    // Slots as deep as the tube: no width is left for a spacing.
    ASSERT_TRUE(Host.Run("VRN_MDLR_PUZZLE_SLOTTED_TUBE",
                         {{"Name", "Thin"}, {"Object", cube}, {"Slots Depth", 0.15}}))
        << All();
    EXPECT_TRUE(Said("spacing 0 is used")) << All();
}

TEST_F(Puzzles, TheRouteRowsAreGreenWhileTheMazeIsSolvableAndRedWhenItIsNot)
{
    KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_PUZZLE_SLOTTED_TUBE");
    ASSERT_NE(panel, nullptr);
    auto rowColours = [&] {
        std::vector<std::array<int, 3>> colours;
        for (int row = 0; row < 12; row++) {
            unsigned char rgb[3] = {0, 0, 0};
            colours.push_back(panel->ListRowColour(5, row, rgb) ? std::array<int, 3>{rgb[0], rgb[1], rgb[2]}
                                                                : std::array<int, 3>{-1, -1, -1});
        }
        return colours;
    };
    using Colours = std::vector<std::array<int, 3>>;
    const std::array<int, 3> green{0, 150, 0}, red{255, 0, 0};
    EXPECT_EQ(rowColours(), Colours(12, green));
    // No exit in the last row.
    auto *data = static_cast<VrnMdlrPuzzleSlottedTubeLclClass *>(panel->Record()->_LclData);
    ASSERT_NE(data, nullptr);
    data->Routes->SetString(11, "");
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_INTERMEDIATE));
    EXPECT_EQ(rowColours(), Colours(12, red));
    data->Routes->SetString(11, kPzlTubeDefaultRoutes[11]);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_INTERMEDIATE));
    EXPECT_EQ(rowColours(), Colours(12, green));
}

TEST_F(Puzzles, AnUnsolvableMazeBuildsNothingAndResetLeavesItAlone)
{
    const std::string cube = AddCube();
    ASSERT_TRUE(Host.Open("VRN_MDLR_PUZZLE_SLOTTED_TUBE", {{"Name", "Maze"}, {"Object", cube}}));
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    auto *data = static_cast<VrnMdlrPuzzleSlottedTubeLclClass *>(Host.Record()->_LclData);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Routes->GetLength(), 12);
    EXPECT_STREQ(data->Routes->GetString(2), kPzlTubeDefaultRoutes[2]);
    EXPECT_FALSE(Host.TempDisplayObjects().empty()) << All();

    // No exit in the last row: no geometry, and Reset keeps the cells.
    data->Routes->SetString(11, "");
    Host.Record()->IntermediateWidgetMajor = -1;
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_TRUE(Host.TempDisplayObjects().empty()) << All();
    Host.Record()->IntermediateWidgetMajor = 6;
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_STREQ(data->Routes->GetString(2), kPzlTubeDefaultRoutes[2]);

    // Solvable again: Reset empties every row.
    data->Routes->SetString(11, ";;;;;;;;;;;X");
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    ASSERT_EQ(data->Routes->GetLength(), 12);
    for (int i = 0; i < 12; i++)
        EXPECT_STREQ(data->Routes->GetString(i), "") << i;
    Host.Close();
}

} // namespace
