// Plane sections of micro-structures cell by cell, tiles made per cell by a
// callback, the expression trees their faces use, and tiles composed through
// a trivariate or over a surface raised to one.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "expr2tree.h"
#include "triv.h"
#include "triv_compose_tile.h"
#include "user_micro_compose.h"
#include "user_micro_slicer.h"
#include "vp.h"

namespace
{

using Pt = std::array<double, 3>;

// The trilinear trivariate of the box [0, X] x [0, Y] x [0, Z].
TrivTVStruct *Box(double X, double Y, double Z)
{
    // Two control points per direction make the map trilinear, so its eight control points are
    // exactly the corners of the box and lie on the solid.
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                // The mesh index comes from the library's macro, so the corner (i, j, k) lands in
                // the slot the evaluator reads for it. Parameters (u, v, w) then map to (X u, Y v,
                // Z w): in Box(2, 3, 1) the middle (0.5, 0.5, 0.5) is the point (1, 1.5, 0.5).
                const int n = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][n] = X * i, tv->Points[2][n] = Y * j, tv->Points[3][n] = Z * k;
            }
    return tv;
}

// A tile: the cube [Lo, Hi]^3 of the unit cube.
VPObjectStruct *CubeTile(double Lo, double Hi)
{
    // The cube is made at the origin with the edge Hi - Lo and then moved by Lo along all three
    // axes: CubeTile(0.2, 0.8) has the edge 0.6 and spans 0.2 to 0.8.
    TrivTVStruct *tv = Box(Hi - Lo, Hi - Lo, Hi - Lo);
    for (int n = 0; n < 8; ++n)
        for (int c = 1; c <= 3; ++c)
            tv->Points[c][n] += Lo;
    return VPGenTRIVARObject(tv);
}

// Fills the parameter record that the slicer and the composition both take. The volume is
// converted for the record, so the caller still frees its own trivariate after
// UserMicroStructParamFree.
UserMicroStructParamStruct Record(VPObjectStruct *Tile, double Times, const TrivTVStruct *Volume)
{
    // Value initialisation clears the fields not set below, among them the tile callback, so a
    // record uses its parsed tile unless a test installs a callback.
    UserMicroStructParamStruct prm = {};
    prm.TilingType = 1;
    prm.DeformMV = MvarCnvrtTVToMV(Volume);
    prm.Regular.Tile = UserMicroParseTileFromObj(Tile);
    prm.Regular.ComposeExactly = 1;
    // One step entry per direction with the same repeat count: Times = 2 cuts the volume into 2 x
    // 2 x 2 cells. The entries come from the library's allocator because they are handed over with
    // the record and not freed by the tests.
    for (int d = 0; d < 3; ++d) {
        prm.Regular.TilingSteps[d].NumOfSteps = 1;
        prm.Regular.TilingSteps[d].Steps = static_cast<double *>(VornMalloc(sizeof(double)));
        prm.Regular.TilingSteps[d].Steps[0] = Times;
    }
    return prm;
}

// Signed area of a closed polyline in the xy plane (shoelace), and whether
// every vertex is at height Z.
double Area(const VPPolygonStruct *Pl, double Z, bool &InPlane, bool &Closed)
{
    std::vector<Pt> pts;
    for (const VPVertexStruct *v = Pl->PVertex; v != nullptr; v = v->Pnext)
        pts.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
    // Starts true and can only fall, so a polyline without vertices counts as in plane; the size
    // test below still makes it not closed.
    InPlane = true;
    for (const Pt &p : pts)
        InPlane = InPlane && std::fabs(p[2] - Z) < 1e-12;
    // A triangle that repeats its first vertex has four points, hence more than 3. The size test
    // also comes first so that front() and back() are not called on an empty vector.
    Closed = pts.size() > 3 && std::hypot(pts.front()[0] - pts.back()[0],
                                          pts.front()[1] - pts.back()[1]) < 1e-12;
    double a = 0;
    // No term joins the last vertex to the first, so the sum is a true area only when the first
    // vertex is repeated at the end. The unit square (0,0) (1,0) (1,1) (0,1) (0,0) gives 0 + 1 + 1
    // + 0 = 2, halved to 1. Writing i + 1 < size() avoids an unsigned wrap for an empty polyline.
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        a += pts[i][0] * pts[i + 1][1] - pts[i + 1][0] * pts[i][1];
    return a / 2;
}

// Both flags start true so that a height with no outline passes the plane and closedness checks,
// and only the loop count and area tell it apart.
struct Section {
    int Loops = 0;
    double Area = 0;
    bool InPlane = true, Closed = true;
};

// Adds up absolute areas, so loops of opposite orientation do not cancel. A hole would therefore
// be added and not subtracted, which suits the solid cubes cut here.
Section Cut(UserMicroSlicerStruct *Slicer, double Z)
{
    Section s;
    VPPolygonStruct *pls = UserMicroSlicerGetOutline(Slicer, Z);
    for (const VPPolygonStruct *pl = pls; pl != nullptr; pl = pl->Pnext) {
        bool in = false, closed = false;
        s.Area += std::fabs(Area(pl, Z, in, closed));
        s.Loops++;
        // Accumulated with "and", since one bad loop must spoil the whole section even if later
        // loops are good.
        s.InPlane = s.InPlane && in;
        s.Closed = s.Closed && closed;
    }
    VPFreePolygonList(pls);
    return s;
}

TEST(MicroStructSlicer, SectionsOfCubeTilesAreTheirSquaresLevelByLevel)
{
    // The box [0, 2]^3 in 2 x 2 x 2 cells of side 1, a cube of side 0.6 in
    // each (0.2 to 0.8 of the cell); from layer 1 on cubes of side 0.8.
    TrivTVStruct *box = Box(2, 2, 2);
    // Two repeats over a side of 2 give cells of side 1, so lengths in the tile are lengths in the
    // model.
    UserMicroStructParamStruct prm = Record(CubeTile(0.2, 0.8), 2, box);
    UserMicroSlicerStruct *slicer = UserMicroSlicerInit(&prm, 2);
    ASSERT_NE(slicer, nullptr);
    UserMicroStructParamStruct upper = Record(CubeTile(0.1, 0.9), 2, box);
    // The second record replaces the tile from level 1 upwards; level 0 keeps the first one.
    ASSERT_TRUE(UserMicroSlicerSetLevel(slicer, &upper, 1));
    UserMicroSlicerSetTolerances(slicer, 1e-3, 1e-7, 1e-7, 0);
    struct Case {
        double Z;
        int Loops;
        double Area;
    };
    // The lower cubes fill z from 0.2 to 0.8 and the upper ones from 1.1 to 1.9. So 0.1 lies under
    // the first layer, 0.79 just below its top, 1.0 in the gap between the layers and 2.5 above
    // the box. Four cubes per layer give 4 * 0.6^2 and 4 * 0.8^2.
    const Case cases[] = {
        {0.1, 0, 0}, {0.5, 4, 4 * 0.36}, {0.79, 4, 4 * 0.36}, {1.0, 0, 0}, {1.5, 4, 4 * 0.64},
        {2.5, 0, 0},
    };
    for (const Case &c : cases) {
        const Section s = Cut(slicer, c.Z);
        EXPECT_EQ(s.Loops, c.Loops) << c.Z;
        EXPECT_NEAR(s.Area, c.Area, 1e-12) << c.Z;
        EXPECT_TRUE(s.InPlane) << c.Z;
        EXPECT_TRUE(s.Closed) << c.Z;
    }
    EXPECT_FALSE(UserMicroSlicerSetLevel(slicer, &upper, 2)); // beyond the levels
    // The slicer was given the addresses of both records, so it is released before them.
    UserMicroSlicerFree(slicer);
    UserMicroStructParamFree(&prm, 0);
    UserMicroStructParamFree(&upper, 0);
    TrivTVFree(box);
}

TEST(MicroStructSlicer, ASheredVolumeShiftsTheSections)
{
    // x + z: the section at height z is the flat one moved by z along x,
    // with its area kept; the merge of vertices closes every loop.
    TrivTVStruct *tv = Box(1, 1, 1);
    // Shearing the control points shears the whole solid, because the map is linear in them: the
    // corner (1, 1, 1) moves to (2, 1, 1) and the corners at z = 0 stay.
    for (int n = 0; n < 8; ++n)
        tv->Points[1][n] += tv->Points[3][n];
    UserMicroStructParamStruct prm = Record(CubeTile(0.25, 0.75), 1, tv);
    UserMicroSlicerStruct *slicer = UserMicroSlicerInit(&prm, 1);
    ASSERT_NE(slicer, nullptr);
    VPPolygonStruct *pls = UserMicroSlicerGetOutline(slicer, 0.5);
    ASSERT_NE(pls, nullptr);
    EXPECT_EQ(pls->Pnext, nullptr);
    double xmin = 1e9;
    for (const VPVertexStruct *v = pls->PVertex; v != nullptr; v = v->Pnext)
        xmin = std::min(xmin, v->Coord[0]);
    // The unsheared square begins at x = 0.25 and the height 0.5 adds 0.5, hence 0.75. The area
    // remains 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(xmin, 0.75, 1e-12);
    bool in = false, closed = false;
    EXPECT_NEAR(std::fabs(Area(pls, 0.5, in, closed)), 0.25, 1e-12);
    EXPECT_TRUE(closed);
    VPFreePolygonList(pls);
    UserMicroSlicerFree(slicer);
    UserMicroStructParamFree(&prm, 0);
    TrivTVFree(tv);
}

TEST(MicroStructSlicer, RefusesWhatCannotBeSliced)
{
    TrivTVStruct *box = Box(1, 1, 1);
    UserMicroStructParamStruct prm = Record(CubeTile(0.2, 0.8), 1, box);
    // The record itself is valid here, so the refusal comes from the level count of 0; the next
    // one comes from the tiling type, with a valid count of 1.
    EXPECT_EQ(UserMicroSlicerInit(&prm, 0), nullptr);
    prm.TilingType = 3;
    EXPECT_EQ(UserMicroSlicerInit(&prm, 1), nullptr);
    // The type is put back so that the record is freed under the same type it was built with.
    prm.TilingType = 1;
    UserMicroStructParamFree(&prm, 0);
    TrivTVFree(box);
}

// Log of the cells the callback was asked for, in call order: entries 0 to 2 are the low corner, 3
// to 5 the high one.
struct Calls {
    std::vector<std::array<double, 6>> Cells;
};

// Logs the cell through CBData and returns a new tile for it. Cell bounds are in the volume's
// parameters: a cell starting at 0 gets the cube 0.3 to 0.7, one starting at 0.5 the cube 0.2 to
// 0.8.
VPObjectStruct *GrowingCube(const UserMicroTileCBCellStruct *Cell)
{
    auto *calls = static_cast<Calls *>(Cell->CBData);
    calls->Cells.push_back({Cell->CellMin[0], Cell->CellMin[1], Cell->CellMin[2], Cell->CellMax[0],
                            Cell->CellMax[1], Cell->CellMax[2]});
    // Wider in the cells further along x.
    return CubeTile(0.3 - 0.2 * Cell->CellMin[0], 0.7 + 0.2 * Cell->CellMin[0]);
}

TEST(MicroStructComposition, ACallbackMakesEveryCellsTile)
{
    TrivTVStruct *box = Box(2, 2, 2);
    UserMicroStructParamStruct prm = Record(CubeTile(0, 1), 2, box);
    // The parsed tile is released and its pointer cleared, which leaves the callback as the one
    // source of tiles and keeps the final free from meeting the old pointer.
    UserMicroTileFreeList(prm.Regular.Tile);
    prm.Regular.Tile = nullptr;
    Calls calls;
    prm.Regular.TileCB = GrowingCube;
    prm.Regular.TileCBData = &calls;
    VPObjectStruct *result = UserMicroStructComposition(&prm);
    ASSERT_NE(result, nullptr);
    // Must stop the test on failure, since the loops below index eight log entries.
    ASSERT_EQ(calls.Cells.size(), 8u);
    // Cells in u-fastest order; the cube of cell (i, j, k) spans
    // [i + lo, i + hi] along x in the box of side 2.
    int n = 0;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i, ++n) {
                const auto &c = calls.Cells[static_cast<size_t>(n)];
                EXPECT_DOUBLE_EQ(c[0], i / 2.0);
                EXPECT_DOUBLE_EQ(c[3], (i + 1) / 2.0);
                EXPECT_DOUBLE_EQ(c[2], k / 2.0);
                // The result list is expected in the same order as the calls, so n serves both.
                const VPObjectStruct *copy = VPListObjectGet(result, n);
                ASSERT_NE(copy, nullptr);
                // Parameter (0, 0, 0) is the low corner of the placed cube. For i = 1 the callback
                // used lo = 0.2, so x is 1.2; for i = 0 it is 0.3.
                const double *p = TrivTVEval(copy->U.Trivars, 0, 0, 0);
                const double lo = 0.3 - 0.2 * (i / 2.0);
                EXPECT_NEAR(p[0], i + lo, 1e-12);
                EXPECT_NEAR(p[2], k + lo, 1e-12);
            }
    VPFreeObject(result);
    UserMicroStructParamFree(&prm, 0);
    TrivTVFree(box);
}

TEST(ExprTrees, EvaluateInTheContextsLetters)
{
    VornE2TContextStruct *ctx = VornE2TExpr2TreeInit();
    ASSERT_NE(ctx, nullptr);
    VornE2TExprNodeStruct *t = VornE2TExpr2Tree(ctx, "0.1 + U * w - sqrt(x) ^ 2 / 4");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(VornE2TParseError(ctx), VORN_E2T_NO_ERROR);
    // Parameters are numbered by letter from a = 0, so 20 is u, 22 is w and 23 is x; the upper
    // case U reads the same slot as u. With 3, 0.5 and 2 the product is 1.5 and sqrt(2)^2 / 4 is
    // 0.5.
    ASSERT_TRUE(VornE2TSetParamValue(ctx, 3, 20));
    ASSERT_TRUE(VornE2TSetParamValue(ctx, 0.5, 22));
    ASSERT_TRUE(VornE2TSetParamValue(ctx, 2, 23));
    EXPECT_NEAR(VornE2TEvalTree(t), 0.1 + 1.5 - 0.5, 1e-15);
    // A tree reads the values at evaluation, not at parsing.
    VornE2TSetParamValue(ctx, 1, 20);
    EXPECT_NEAR(VornE2TEvalTree(t), 0.1 + 0.5 - 0.5, 1e-15);
    // Valid indices are 0 to 25; the two calls try the first value past each end.
    EXPECT_FALSE(VornE2TSetParamValue(ctx, 1, 26));
    EXPECT_FALSE(VornE2TSetParamValue(ctx, 1, -1));
    for (const char *bad : {"u +", "(u", "uv", "2 $ 3", ""}) {
        EXPECT_EQ(VornE2TExpr2Tree(ctx, bad), nullptr) << bad;
        EXPECT_EQ(VornE2TParseError(ctx), VORN_E2T_SYNTAX_ERROR) << bad;
    }
    // A null text is reported with its own code, distinct from a syntax error.
    EXPECT_EQ(VornE2TExpr2Tree(ctx, nullptr), nullptr);
    EXPECT_EQ(VornE2TParseError(ctx), VORN_E2T_NULL_INPUT);
    // The tree reads its values from the context, so it goes first.
    VornE2TFreeTree(t);
    VornE2TExpr2TreeFree(ctx);
}

TEST(TileComposition, AnAffineVolumeGivesTheAffineImageOfTheTile)
{
    // A sheared, scaled box: p -> A p + b.
    TrivTVStruct *tv = Box(2, 3, 1);
    // The second line uses the x already changed by the first, so the corner (2, 3, 1) becomes x =
    // 2 + 1.5 + 1 = 4.5 and z = 1 + 1.125 = 2.125. The map stays affine either way.
    for (int n = 0; n < 8; ++n) {
        tv->Points[1][n] += 0.5 * tv->Points[2][n] + 1;
        tv->Points[3][n] += 0.25 * tv->Points[1][n];
    }
    VPObjectStruct *tile = CubeTile(0.2, 0.7);
    VPObjectStruct *result = TrivComposeTileObjectInTV(tile, tv, 2, 1, 1, 0, 0);
    ASSERT_NE(result, nullptr);
    // Two copies along u and one along v and w: item 1 must exist and item 2 must not.
    ASSERT_NE(VPListObjectGet(result, 1), nullptr);
    EXPECT_EQ(VPListObjectGet(result, 2), nullptr);
    for (int copy = 0; copy < 2; ++copy) {
        const TrivTVStruct *c = VPListObjectGet(result, copy)->U.Trivars;
        for (double s : {0.0, 0.3, 1.0})
            for (double t : {0.0, 0.6, 1.0})
                for (double r : {0.0, 0.5, 1.0}) {
                    const double *q = TrivTVEval(c, s, t, r);
                    // Copied out at once, because TrivTVEval is called again below before the
                    // comparison.
                    const Pt got = {q[0], q[1], q[2]};
                    // The tile point, placed in the copy's half along u.
                    const double u = (copy + 0.2 + 0.5 * s) / 2, v = 0.2 + 0.5 * t, w = 0.2 + 0.5 * r;
                    // The expected point is the volume itself evaluated at the tile point's place.
                    // For the second copy at s = 1, u is (1 + 0.2 + 0.5) / 2 = 0.85.
                    const double *e = TrivTVEval(tv, u, v, w);
                    for (int k = 0; k < 3; ++k)
                        EXPECT_NEAR(got[static_cast<size_t>(k)], e[k], 1e-12);
                }
    }
    VPFreeObject(result);
    VPFreeObject(tile);
    TrivTVFree(tv);
}

TEST(TileComposition, ASurfaceRaisedIsConstantAcrossItsNewDirection)
{
    CagdSrfStruct *srf = BzrSrfNew(3, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            const int n = i + 3 * j;
            // The quadratic heights 0, 0.2 and 0.8 along i bend the surface, so mixing up its two
            // directions would show in the values.
            srf->Points[1][n] = i, srf->Points[2][n] = j + 0.1 * i, srf->Points[3][n] = i * i * 0.2;
        }
    const CagdSrfDirType dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    for (int a = 0; a < 3; ++a) {
        TrivTVStruct *tv = TrivCnvrtSrfToTV(srf, dirs[a]);
        ASSERT_NE(tv, nullptr);
        for (double s : {0.0, 0.4, 1.0})
            for (double t : {0.0, 0.7, 1.0})
                for (double r : {0.0, 1.0}) {
                    double uvw[3];
                    // The surface's u and v take the two remaining axes in rising order: (1, 2)
                    // for a = 0, (0, 2) for a = 1 and (0, 1) for a = 2. The parameter r runs along
                    // the new axis and has no part in the expected point.
                    const int du = a == 0 ? 1 : 0, dv = a == 2 ? 1 : 2;
                    uvw[du] = s, uvw[dv] = t, uvw[a] = r;
                    Pt got;
                    const double *q = TrivTVEval(tv, uvw[0], uvw[1], uvw[2]);
                    got = {q[0], q[1], q[2]};
                    double e[3];
                    CagdSrfEvalToE3(srf, s, t, e);
                    for (int k = 0; k < 3; ++k)
                        EXPECT_NEAR(got[static_cast<size_t>(k)], e[k], 1e-12) << a;
                }
        TrivTVFree(tv);
    }
    // A value that is none of the three directions is refused with null.
    EXPECT_EQ(TrivCnvrtSrfToTV(srf, static_cast<CagdSrfDirType>(1300)), nullptr);
    CagdSrfFree(srf);
}

} // namespace
