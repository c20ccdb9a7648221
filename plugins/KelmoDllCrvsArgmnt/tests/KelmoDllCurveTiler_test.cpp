// The planar curve tiler: its rules alone (attribute parsing, the closing
// permutation, edits followed by the neighbours, the closed boundary, the
// editing codings), then on the headless host with the shipped tile files.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllCurveTilerRules.h"
#include "KelmoHarnessPanel.h"
#include "KelmoPluginHarness.h"
#include "TilesWithinSquare.h"
#include "attr.h"
#include "geom.h"

namespace
{

using namespace KelmoCrvTiler;

// A cubic B-spline along the segment A -> B.
CagdCrvStruct *Line(double Ax, double Ay, double Bx, double By)
{
    CagdCrvStruct *crv = BspCrvNew(4, 4, CAGD_PT_E3_TYPE);
    // Open end knots make the curve start and end exactly on its first and last control points, so
    // moving point 0 or 3 in a test moves that end of the curve.
    BspKnotUniformOpen(4, 4, crv->KnotVector);
    for (int i = 0; i < 4; i++) {
        // Control points at thirds of the segment keep the speed even: from 0 to 1 they are 0,
        // 1/3, 2/3 and 1.
        crv->Points[1][i] = Ax + i * (Bx - Ax) / 3.0;
        crv->Points[2][i] = Ay + i * (By - Ay) / 3.0;
        crv->Points[3][i] = 0.0;
    }
    return crv;
}

CagdCrvStruct *ChainOf(std::vector<CagdCrvStruct *> Crvs)
{
    // Writing i + 1 < size() avoids an unsigned wrap-around, but the vector must still hold a
    // curve, as front() needs one. The chain is then freed as one list.
    for (size_t i = 0; i + 1 < Crvs.size(); i++)
        Crvs[i]->Pnext = Crvs[i + 1];
    return Crvs.front();
}

Pt3 At(const CagdCrvStruct *Crv, bool End)
{
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    Pt3 p;
    // Evaluating to E3 gives three plain coordinates whatever the curve's point type, with the
    // weight divided out.
    CagdCrvEvalToE3(Crv, End ? t1 : t0, p.data());
    return p;
}

void ExpectNear(const Pt3 &A, const Pt3 &B)
{
    // EXPECT rather than ASSERT, so that one run reports every coordinate that is off.
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(A[k], B[k], 1e-9) << "coordinate " << k;
}

TEST(CurveTilerRules, VectorAttributesNameTwoCurveEnds)
{
    struct Case {
        const char *Text;
        bool Ok;
        // The expected numbers default to -1, so the refused rows need only the text and false.
        int CrvA = -1, PtA = -1, CrvB = -1, PtB = -1;
    } cases[] = {
        {"C0P1_C3P2", true, 0, 1, 3, 2},
        {"C12P2_C1P1", true, 12, 2, 1, 1},
        {"0P1_C3P2", false},   // no first C
        {"C0_C3P2", false},    // the first P is the second curve's: no underscore after it
        {"C0P1C3P2", false},   // no underscore
        {"C0P1_C3", false},    // no second P
        {"CxP1_C3P2", false},  // no number after C
        {"C0P1_C3Py", false},  // no number after the second P
        {"", false},
        {nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text != nullptr ? c.Text : "(null)");
        // Starting at 7 shows that the parser itself writes -1 on refusal; a value left untouched
        // would still read 7.
        int a = 7, b = 7, pa = 7, pb = 7;
        EXPECT_EQ(VrnMdlrCrvTilerParseVecAttr(c.Text, &a, &b, &pa, &pb), c.Ok);
        if (c.Ok) {
            EXPECT_EQ(a, c.CrvA);
            EXPECT_EQ(pa, c.PtA);
            EXPECT_EQ(b, c.CrvB);
            EXPECT_EQ(pb, c.PtB);
        } else {
            EXPECT_EQ(a, -1);
            EXPECT_EQ(b, -1);
            EXPECT_EQ(pa, -1);
            EXPECT_EQ(pb, -1);
        }
    }
}

TEST(CurveTilerRules, OnlyAPermutationOfTheCurvesOrdersTheClosingCopies)
{
    // The order used for null and for every refused text: the closing copies then follow the
    // curves' own order.
    const std::vector<int> identity{0, 1, 2, 3};
    struct Case {
        const char *Text;
        std::vector<int> Want;
        bool Refused;
    } cases[] = {
        {"3021", {3, 0, 2, 1}, false},
        {nullptr, identity, false},
        {"3321", identity, true},  // 3 twice
        {"302", identity, true},   // a digit short
        {"30214", identity, true}, // a digit too many
        {"3024", identity, true},  // 4 is no curve
        {"30a1", identity, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text != nullptr ? c.Text : "(null)");
        std::string message;
        // Each character is one curve index, so "3021" asks for curve 3 first, then 0, 2 and 1.
        // The 4 is the number of curves, which the text's length must match.
        EXPECT_EQ(ClosingPermutation(c.Text, 4, &message), c.Want);
        // Null means that no order was given and stays silent; a text that is no permutation must
        // leave a message.
        EXPECT_EQ(!message.empty(), c.Refused) << message;
    }
}

class FollowEditTest : public ::testing::Test
{
  protected:
    // Four collinear curves of length 1 along X, from the origin.
    void SetUp() override
    {
        Chain = ChainOf({Line(0, 0, 1, 0), Line(1, 0, 2, 0), Line(2, 0, 3, 0), Line(3, 0, 4, 0)});
        // The ends are recorded before any edit, because following an edit compares the curves
        // with this record.
        Ends = VrnMdlrCrvTilerStoreEndPts(Chain);
    }
    void TearDown() override { CagdCrvFreeList(Chain); }
    CagdCrvStruct *Crv(int I)
    {
        CagdCrvStruct *c = Chain;
        while (I-- > 0)
            c = c->Pnext;
        return c;
    }
    void MovePoint(int Crv_, int Point, double Dx, double Dy)
    {
        // Points[1] and Points[2] hold x and y. The curve is changed in place, as an edit would,
        // without touching the recorded ends.
        Crv(Crv_)->Points[1][Point] += Dx;
        Crv(Crv_)->Points[2][Point] += Dy;
    }
    CagdCrvStruct *Chain = nullptr;
    TileEnds Ends;
    std::set<int> Edited;
};

TEST_F(FollowEditTest, AMovedStartDragsThePrecedingCurves)
{
    MovePoint(2, 0, 0.5, 0.25);
    // The start of curve 2 went from (2,0) to (2.5,0.25), so curves 0 and 1 shift as a whole by
    // (0.5,0.25) and the joint between 1 and 2 stays closed.
    EXPECT_TRUE(VrnMdlrCrvTilerFollowEdit(Chain, 2, &Ends, &Edited));
    EXPECT_EQ(Edited, (std::set<int>{0, 1, 2}));
    ExpectNear(At(Crv(0), false), {0.5, 0.25, 0});
    ExpectNear(At(Crv(1), true), {2.5, 0.25, 0});
    ExpectNear(At(Crv(3), false), {3, 0, 0}); // the following curve stays
    // The record is brought up to date for the edited curve and for those that followed. This is
    // why the same call right after finds no difference and returns false.
    ExpectNear(Ends.Start[2], {2.5, 0.25, 0});
    ExpectNear(Ends.End[1], {2.5, 0.25, 0});
    // Nothing moved since: nothing follows.
    EXPECT_FALSE(VrnMdlrCrvTilerFollowEdit(Chain, 2, &Ends, &Edited));
}

TEST_F(FollowEditTest, AMovedEndDragsTheFollowingCurves)
{
    // Point 3 is the last control point, so the end moves from (3,0) to (3,-1) and only curve 3
    // comes after it.
    MovePoint(2, 3, 0.0, -1.0);
    EXPECT_TRUE(VrnMdlrCrvTilerFollowEdit(Chain, 2, &Ends, &Edited));
    EXPECT_EQ(Edited, (std::set<int>{2, 3}));
    ExpectNear(At(Crv(3), false), {3, -1, 0});
    ExpectNear(At(Crv(3), true), {4, -1, 0});
    ExpectNear(At(Crv(1), true), {2, 0, 0});
    ExpectNear(Ends.End[2], {3, -1, 0});
}

TEST_F(FollowEditTest, AnUntouchedCurveMovesNothingButCountsAsEdited)
{
    // The result says whether neighbours moved, while the set records the curve that was edited,
    // so it grows even when the answer is false.
    EXPECT_FALSE(VrnMdlrCrvTilerFollowEdit(Chain, 1, &Ends, &Edited));
    EXPECT_EQ(Edited, (std::set<int>{1}));
    // Index 9 lies beyond the four curves and must be refused with false.
    EXPECT_FALSE(VrnMdlrCrvTilerFollowEdit(Chain, 9, &Ends, &Edited));
}

// The signed area of a closed chain of straight cubic curves.
double ChainArea(const CagdCrvStruct *Closed)
{
    // Only the end points count, so this holds for straight pieces alone. A boundary running
    // counter-clockwise gives a positive area.
    double area = 0.0;
    for (const CagdCrvStruct *c = Closed; c != nullptr; c = c->Pnext) {
        const Pt3 a = At(c, false), b = At(c, true);
        area += 0.5 * (a[0] * b[1] - b[0] * a[1]);
    }
    return area;
}

TEST(CurveTilerRules, TheReversedCopiesCloseTheBoundaryInPermutationOrder)
{
    // Four different steps, so that each closing copy shows which it is.
    CagdCrvStruct *half =
        ChainOf({Line(0, 0, 1, 0), Line(1, 0, 1.5, 0.5), Line(1.5, 0.5, 1.5, 1.5), Line(1.5, 1.5, 1, 2)});
    // The steps of the four curves are (1,0), (0.5,0.5), (0,1) and (-0.5,0.5), so no two closing
    // copies can be mistaken for each other.
    const TileEnds ends = VrnMdlrCrvTilerStoreEndPts(half);
    const std::vector<int> perm{3, 0, 2, 1};
    CagdCrvStruct *closed = CloseTile(half, perm, ends, false);
    ASSERT_NE(closed, nullptr);
    std::vector<const CagdCrvStruct *> crvs;
    for (const CagdCrvStruct *c = closed; c != nullptr; c = c->Pnext)
        crvs.push_back(c);
    ASSERT_EQ(crvs.size(), 8u);
    for (size_t i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        // The index wraps at 8, so the last curve's end is compared with the first one's start.
        ExpectNear(At(crvs[i], true), At(crvs[(i + 1) % 8], false)); // connected and closed
        if (i >= 4) {
            // Copy 4 is curve perm[0] = 3 reversed: its step runs from (1,2) towards (1.5,1.5),
            // that is (0.5,-0.5), the recorded start minus the recorded end.
            const int k = perm[i - 4];
            for (int c = 0; c < 2; c++)
                EXPECT_NEAR(At(crvs[i], true)[c] - At(crvs[i], false)[c],
                            ends.Start[k][c] - ends.End[k][c], 1e-9);
        }
    }
    // The closed chain holds its own copies, so it is freed here while the half boundary is still
    // freed at the end of the test.
    CagdCrvFreeList(closed);

    // The identity closes two sides of the unit square into the square.
    CagdCrvStruct *square = ChainOf({Line(0, 0, 1, 0), Line(1, 0, 1, 1)});
    // The two sides run (0,0), (1,0), (1,1). Reversed copies in the order 0, 1 add the steps
    // (-1,0) and (0,-1), back through (0,1) to the origin, so the signed area is +1.
    const TileEnds sq = VrnMdlrCrvTilerStoreEndPts(square);
    CagdCrvStruct *chained = CloseTile(square, {0, 1}, sq, false);
    ASSERT_NE(chained, nullptr);
    EXPECT_NEAR(ChainArea(chained), 1.0, 1e-9);
    CagdCrvFreeList(chained);
    // The last argument asks for one joined curve instead of a chain of four, hence no next curve
    // and equal ends.
    CagdCrvStruct *merged = CloseTile(square, {0, 1}, sq, true);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Pnext, nullptr);
    ExpectNear(At(merged, false), At(merged, true));
    ExpectNear(At(merged, false), {0, 0, 0});
    CagdCrvFree(merged);
    EXPECT_EQ(CloseTile(square, {0}, sq, false), nullptr); // a permutation of the wrong length
    CagdCrvFreeList(square);
    CagdCrvFreeList(half);
}

TEST(CurveTilerRules, CodingsNameTheEditingFunctionWithTheCurvesParameters)
{
    // Three points of order 3 with open ends have the knots 0,0,0,1,1,1, which the second coding
    // lists as LN6.
    CagdCrvStruct *crv = BspCrvNew(3, 3, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(3, 3, crv->KnotVector);
    const double xs[3] = {0, 1, 3}, ys[3] = {0, 2.5, 1};
    for (int i = 0; i < 3; i++) {
        crv->Points[1][i] = xs[i];
        crv->Points[2][i] = ys[i];
        crv->Points[3][i] = 0.0;
    }
    // The codings are compared as whole strings, so field order, separators and number format are
    // all fixed: 2.5 and 0 are written without padding zeros.
    EXPECT_EQ(VrnMdlrCrvTilerBspCrvCoding("Tile_A", crv),
              "FVRN_MDLR_CRV_BSPLINE;G\"Tile_A\";LP3,E3 0 0 0,E3 1 2.5 0,E3 3 1 0;I3;E1;"
              "X2,0,1,1,1, 1;");
    EXPECT_EQ(VrnMdlrCrvTilerEditCrvCoding("Tile_A", crv),
              "FVRN_MDLR_CRV_EDIT_CRV;G\"Tile_A\";O\"\";I3;E1;B0;LN6,0,0,0,1,1,1;"
              "LP3,E3 0 0 0,E3 1 2.5 0,E3 3 1 0;;X2,1,1,1,1, 1;");
    EXPECT_EQ(VrnMdlrCrvTilerMRCrvEditCoding("Tile_A", crv),
              "FVRN_MDLR_MR_CRV_EDIT;G\"Tile_A\";O\"\";B0;B0;I3;E1;I50;X2,1,0,0,1, 1;");
    // Float end conditions and a third of a unit in sixteen digits.
    crv->KnotVector[0] = -1.0 / 3.0;
    // One third has no short decimal form, so it shows how many digits the coding keeps.
    crv->Points[1][1] = 1.0 / 3.0;
    const std::string bsp = VrnMdlrCrvTilerBspCrvCoding("Tile_A", crv);
    EXPECT_NE(bsp.find("E3 0.3333333333333333 2.5 0"), std::string::npos) << bsp;
    // The first knot no longer equals the other two at the start, so the end condition is not open
    // and E1 turns into E0.
    EXPECT_NE(bsp.find(";I3;E0;"), std::string::npos) << bsp;
    CagdCrvFree(crv);
}

TEST(CurveTilerRules, TileNamesComeFromTheirFiles)
{
    // A name is given only for a file in the tiling folder; the same kind of file elsewhere gives
    // an empty one.
    EXPECT_EQ(TileNameOfPath("/d/KelmoData/Auxiliary/CurveTiler/Tiling/Tile_3_6_3_6.vtd",
                             "/CurveTiler/Tiling"),
              "Tile_3_6_3_6");
    EXPECT_EQ(TileNameOfPath("/d/Other/Square.vtd", "/CurveTiler/Tiling"), "");
    // A saved tile may lie in any folder. Both kinds of slash end the folder part, and only the
    // last extension is cut, so My.Tile.vtd keeps its inner dot.
    EXPECT_EQ(SavedTileName("/tmp/any/MyTile.vtd"), "MyTile");
    EXPECT_EQ(SavedTileName("C:\\tiles\\MyTile.vtd"), "MyTile");
    EXPECT_EQ(SavedTileName("My.Tile.vtd"), "My.Tile");
    EXPECT_EQ(SavedTileName("MyTile"), "MyTile");
}

// ---- On the headless host, with the shipped tiles.

const std::string kAuxiliary = std::string(KELMO_PLUGIN_TEST_DATA) + "/../../../KelmoData/Auxiliary";
// Slots of the tiler's parameter array, used to read and write its live values.
enum Param { kTiles = 1, kTileName = 4, kNumDups = 7, kBBoxMin = 8, kBBoxMax = 9, kInclusion = 10 };

// The call is kept open as a panel keeps it and its values are changed in
// place, as the panel's controls do.
class CurveTilerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        // Set before a test opens the panel, because the tile list is read from under this folder.
        KelmoMdlrDllGetKelmoSystemProps(nullptr)->AuxiliaryDir = kAuxiliary.c_str();
    }
    void Open(const std::string &Coding = "")
    {
        ASSERT_TRUE(Host.Open("VRN_MDLR_CURVE_TILER", Coding));
        // The first call fills the tile list, so Items and Choose give useful answers only after
        // it.
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    }
    void **Params() { return Host.Record()->_LclData->ParamPtr; }
    VrnMdlrOptionsParamStruct *Tiles()
    {
        return static_cast<VrnMdlrOptionsParamStruct *>(Params()[kTiles]);
    }
    std::vector<std::string> Items()
    {
        // An option string that was never set is null and gives no items.
        const std::string options = Tiles()->Options != nullptr ? Tiles()->Options : "";
        std::vector<std::string> out;
        size_t from = 0;
        // Each item ends with its own semicolon: "A;B;" gives A and B, and text after the last
        // semicolon would not be returned.
        for (size_t at; (at = options.find(';', from)) != std::string::npos; from = at + 1)
            out.push_back(options.substr(from, at - from));
        return out;
    }
    int IndexOf(const std::string &Name)
    {
        const std::vector<std::string> items = Items();
        const auto found = std::find(items.begin(), items.end(), Name);
        return found != items.end() ? static_cast<int>(found - items.begin()) : -1;
    }
    // Another tile chosen, as the choice control reports it.
    void Choose(const std::string &Name)
    {
        const int index = IndexOf(Name);
        ASSERT_GE(index, 0) << Name;
        Tiles()->SetIndex(index);
        // The slot number tells the plug-in which control changed. It goes back to -1 afterwards,
        // so that a later Apply or OK is not taken for another tile choice.
        Host.Record()->IntermediateWidgetMajor = kTiles;
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
        Host.Record()->IntermediateWidgetMajor = -1;
    }
    // A fresh panel applied with Tile chosen: its result under the default name.
    void ApplyTile(const std::string &Tile, const VPObjectStruct *&Result)
    {
        // The result comes back through a reference because ASSERT macros work only in functions
        // returning void; callers wrap the call so that a failure stops them too.
        Open();
        Choose(Tile);
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_APPLY));
        Result = Host.Result("PlnrCTiles");
        ASSERT_NE(Result, nullptr);
    }
    KelmoPluginHarness Host;
};

TEST_F(CurveTilerTest, ThePanelListsTheShippedTilesAndPacksTheDefaultInsideTheBox)
{
    Open();
    const std::vector<std::string> items = Items();
    for (const char *name : {"Square", "Hexagon", "Tile_3_6_3_6", "Brick", "ZigzagHexagon"})
        EXPECT_NE(std::find(items.begin(), items.end(), name), items.end()) << name;
    EXPECT_EQ(Tiles()->GetSelected(), IndexOf("Tile_3_6_3_6"));
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    const VPObjectStruct *result = Host.Result("PlnrCTiles");
    ASSERT_NE(result, nullptr);
    // Together with the area check further down this allows 11 to 25 copies: the tile's area is
    // about 3.897, and 100 / 3.897 is 25.7.
    ASSERT_GT(VPListObjectLength(result), 10);
    ExpectWithinSquare(result, 5.0);
    // The trihexagonal tile is a hexagon and two triangles: area 9 sqrt(3) / 4
    // for unit edges, so whole copies inside the box cover at most 100.
    EXPECT_LE(VPListObjectLength(result) * 9.0 * std::sqrt(3.0) / 4.0, 100.0);
    Host.Close();
}

TEST_F(CurveTilerTest, SquaresFillTheBoxAndDuplicationsFillTheBlock)
{
    const VPObjectStruct *result = nullptr;
    ASSERT_NO_FATAL_FAILURE(ApplyTile("Square", result));
    EXPECT_EQ(VPListObjectLength(result), 100); // unit squares over [-5, 5]^2
    Host.Close();

    // Only the result's name is given, so the other parameters keep their defaults.
    Open("G\"Block\";");
    Choose("Square");
    // These point at the live box corners; setting both to zero switches from filling the box to
    // duplicating the tile.
    auto *lo = static_cast<double *>(Params()[kBBoxMin]);
    auto *hi = static_cast<double *>(Params()[kBBoxMax]);
    for (int c = 0; c < 3; c++)
        lo[c] = hi[c] = 0.0;
    *static_cast<int *>(Params()[kNumDups]) = 3;
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    const VPObjectStruct *block = Host.Result("Block");
    ASSERT_NE(block, nullptr);
    // Three duplications to each side of the tile make 2 * 3 + 1 = 7 in each direction.
    EXPECT_EQ(VPListObjectLength(block), 7 * 7);
    Host.Close();
}

TEST_F(CurveTilerTest, TheZigzagTileClosesByItsPermutationAndTilesWithoutOverlap)
{
    const VPObjectStruct *result = nullptr;
    ASSERT_NO_FATAL_FAILURE(ApplyTile("ZigzagHexagon", result));
    ASSERT_GT(VPListObjectLength(result), 0);
    // Each copy's boundary closes, and its area is the hexagon's (3 sqrt(3)
    // / 2): the dent of the bottom side is the bump of the top side only when
    // the zigzag's two curves come back in the order 1, 0.
    const VPObjectStruct *copy = VPListObjectGet(result, 0);
    ASSERT_EQ(copy->ObjType, VP_OBJ_CURVE);
    const CagdCrvStruct *crv = copy->U.Crvs;
    double area = 0.0;
    const int samples = 4000;
    double t0, t1;
    CagdCrvDomain(crv, &t0, &t1);
    Pt3 prev, first;
    CagdCrvEvalToE3(crv, t0, first.data());
    prev = first;
    for (int i = 1; i <= samples; i++) {
        Pt3 p;
        CagdCrvEvalToE3(crv, t0 + (t1 - t0) * i / samples, p.data());
        area += 0.5 * (prev[0] * p[1] - p[0] * prev[1]);
        prev = p;
    }
    // The last sample is taken at t1, so prev now holds the curve's end and this checks that the
    // boundary closes.
    ExpectNear(prev, first);
    // 3 sqrt(3) / 2 is about 2.598. The absolute value lets the boundary run either way round.
    EXPECT_NEAR(std::fabs(area), 3.0 * std::sqrt(3.0) / 2.0, 1e-6);
    Host.Close();
}

TEST_F(CurveTilerTest, ASavedTileReadsBackUnderItsFileName)
{
    // The process id keeps runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("curve_tiler_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "MyTile.vtd").string();
    Open();
    // Giving the tile name parameter a file makes OK write the tile there as well.
    static_cast<VrnMdlrFileParamStruct *>(Params()[kTileName])->SetFileName(file.c_str());
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    Host.Close();
    const char *files[] = {file.c_str()};
    VPObjectStruct *saved = VPGetDataFiles(files, 1, 1, 1);
    ASSERT_NE(saved, nullptr);
    EXPECT_STREQ(saved->ObjName, "MyTile");
    ASSERT_EQ(VPListObjectLength(saved), 4); // the trihexagonal tile's half boundary
    // The curves are named after the file with the letters A to D, not after the tile they came
    // from.
    for (int j = 0; j < 4; j++)
        EXPECT_EQ(std::string(VPListObjectGet(saved, j)->ObjName),
                  std::string("MyTile_") + static_cast<char>('A' + j));
    // The text joins point 1 of curve 0 with point 2 of curve 3, in the form the vector parser
    // reads.
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(saved, 666), "C0P1_C3P2");
    // The host's bookkeeping stays out of the file.
    EXPECT_EQ(AttrIDFindAttribute(saved->Attr, 552), nullptr);
    EXPECT_EQ(AttrIDFindAttribute(VPListObjectGet(saved, 0)->Attr, 552), nullptr);
    VPFreeObject(saved);
    std::filesystem::remove_all(folder);
}

// The signed area inside a closed curve, by fine sampling.
double CurveArea(const CagdCrvStruct *Crv)
{
    // Unlike ChainArea this follows the curve itself and not just its ends, so it also measures a
    // boundary merged into one curve.
    double t0, t1, area = 0.0;
    CagdCrvDomain(Crv, &t0, &t1);
    Pt3 prev = At(Crv, false);
    for (int i = 1; i <= 4000; i++) {
        Pt3 p;
        CagdCrvEvalToE3(Crv, t0 + (t1 - t0) * i / 4000.0, p.data());
        area += 0.5 * (prev[0] * p[1] - p[0] * prev[1]);
        prev = p;
    }
    return area;
}

TEST_F(CurveTilerTest, EditingAResultAgainRestoresItsEditedCurves)
{
    // A result whose first two tile curves had been edited: the origin, where
    // they meet, moved down by 1.5.
    const double h = std::sqrt(3.0) / 2.0;
    VPObjectStruct *old = VPGenListObject("OldTiles", nullptr, nullptr);
    // The old result holds a single curve, so a length above 1 later proves that it was replaced.
    VPListObjectAppend(old, VPGenCRVObject(Line(0, 0, 1, 0)));
    // Each edited curve travels with the result as an attribute numbered by its place in the tile,
    // and its object name gives the tile and the curve's letter.
    AttrSetObjectObjAttrib(old, "Edit_0",
                           VPGenCrvObject("Tile_3_6_3_6_A", Line(-0.5, h, 0, -1.5), nullptr), false);
    AttrSetObjectObjAttrib(old, "Edit_1",
                           VPGenCrvObject("Tile_3_6_3_6_B", Line(0, -1.5, 0.5, -h), nullptr), false);
    const std::string name = Host.AddObject(old);
    // Open() is not used here because the result's name has to be in the record before the first
    // call, when the edits are read back.
    ASSERT_TRUE(Host.Open("VRN_MDLR_CURVE_TILER", ""));
    Host.Record()->ResultName = VornStrdup(name.c_str());
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_APPLY));
    // The edited result is replaced under its own name.
    const VPObjectStruct *result = Host.Result(name);
    ASSERT_NE(result, nullptr);
    ASSERT_GT(VPListObjectLength(result), 1) << "still the old object";
    // The new result must carry the edits in turn, or a second round of editing would start from
    // the shipped tile.
    const VPObjectStruct *kept = AttrGetObjAttrib(result->Attr, "Edit_1");
    ASSERT_NE(kept, nullptr);
    ExpectNear(At(kept->U.Crvs, false), {0, -1.5, 0});
    // The packed tile is the edited shape, not the shipped one (9 sqrt(3) / 4).
    const VPObjectStruct *copy = VPListObjectGet(result, 0);
    ASSERT_EQ(copy->ObjType, VP_OBJ_CURVE);
    // The inner absolute value removes the direction of travel; the outer one accepts an area
    // either larger or smaller than the shipped 3.897.
    EXPECT_GT(std::fabs(std::fabs(CurveArea(copy->U.Crvs)) - 9.0 * std::sqrt(3.0) / 4.0), 0.1)
        << "the edited curves were not restored";
    Host.Close();
}

TEST_F(CurveTilerTest, NoTileFilesOrABadBoxBuildNothingAndSayWhy)
{
    // Looks for Part inside any of the texts, so other messages before or after it do not matter.
    auto said = [&](const std::vector<std::string> &Texts, const std::string &Part) {
        return std::any_of(Texts.begin(), Texts.end(),
                           [&](const std::string &T) { return T.find(Part) != std::string::npos; });
    };
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("curve_tiler_none_" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    const std::string folder = empty.string();
    KelmoMdlrDllGetKelmoSystemProps(nullptr)->AuxiliaryDir = folder.c_str();
    Open();
    // The call itself succeeds; the failure shows only in the absent result and the message.
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    EXPECT_EQ(Host.Result("PlnrCTiles"), nullptr);
    EXPECT_TRUE(said(Host.Messages(2), "Curve Tiler files were not found. Check directory: \"" +
                                           folder + "/CurveTiler/Tiling\""));
    Host.Close();
    std::filesystem::remove_all(empty);

    KelmoMdlrDllGetKelmoSystemProps(nullptr)->AuxiliaryDir = kAuxiliary.c_str();
    Open();
    // The lower corner's x is -5, so an upper x of -6 turns the box inside out.
    static_cast<double *>(Params()[kBBoxMax])[0] = -6.0; // left of the lower corner
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    EXPECT_EQ(Host.Result("PlnrCTiles"), nullptr);
    // A bad box is reported as a status text, while the absent tile files are reported as a
    // message.
    EXPECT_TRUE(said(Host.StatusTexts(), "BBox is not valid."));
    Host.Close();
}

TEST_F(CurveTilerTest, TheWidenedPickFilterLastsAsLongAsThePanel)
{
    // In these calls kQuery is passed to read the current mask without replacing it.
    const int kQuery = 0x40000000, mine = 0x3;
    KelmoMdlrDllPickKelmoObjTypeMask(nullptr, mine);
    for (int event : {VRN_MDLR_EVENT_OK, VRN_MDLR_EVENT_CANCEL}) {
        SCOPED_TRACE(event);
        Open();
        // While the panel is open the mask is 0x3 | 0x800 = 0x803: the bit is added and the user's
        // own bits stay. Both OK and Cancel must bring back 0x3.
        EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(nullptr, kQuery), mine | 0x800);
        ASSERT_TRUE(Host.Call(event));
        EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(nullptr, kQuery), mine);
        Host.Close();
    }
    // A panel that found no tiles changed nothing and puts nothing back.
    KelmoMdlrDllGetKelmoSystemProps(nullptr)->AuxiliaryDir = "/nonexistent-folder";
    Open();
    // The mask is changed after opening, so putting back one remembered at opening would show as
    // something other than 0x5.
    KelmoMdlrDllPickKelmoObjTypeMask(nullptr, 0x5);
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_CANCEL));
    EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(nullptr, kQuery), 0x5);
    Host.Close();
}

} // namespace
