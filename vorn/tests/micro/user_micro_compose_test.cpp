// Tiles composed through volumes and over surfaces: every composed piece
// evaluates to the map of the tile's point, checked against evaluating the
// map directly; walls, caps, knot-crossing cells and bad records.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "attr.h"
#include "symb_compose_tile.h"
#include "triv.h"
#include "user_micro_compose.h"
#include "vp.h"

namespace
{

using Pt = std::array<double, 3>;

// An evaluated rational point holds its weight first and coordinates multiplied by it, so {2, 4,
// 6, 8} gives (2, 3, 4). A non-rational one starts straight at x, unlike the control meshes here,
// where x is in Points[1].
Pt E3Of(const double *P, CagdPointType PType)
{
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const double w = rational ? P[0] : 1.0;
    const double *c = rational ? P + 1 : P;
    return {c[0] / w, c[1] / w, c[2] / w};
}

Pt TVAt(const TrivTVStruct *TV, const Pt &P)
{
    return E3Of(TrivTVEval(TV, P[0], P[1], P[2]), TV->PType);
}

void ExpectNear(const Pt &A, const Pt &B, double Tol, const char *What)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(A[c], B[c], Tol) << What << " coordinate " << c;
}

// A curved, non-affine volume, two B-spline pieces along u.
TrivTVStruct *CurvedVolume(double XScale = 1.0)
{
    // Four control points of order 3 along u leave one interior knot, at 1/2, which is where the
    // two pieces meet; v and w have none.
    TrivTVStruct *tv = TrivBspTVNew(4, 3, 2, 3, 3, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(4, 3, tv->UKnotVector);
    BspKnotUniformOpen(3, 3, tv->VKnotVector);
    BspKnotUniformOpen(2, 2, tv->WKnotVector);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i) {
                const int n = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][n] = XScale * (i + 0.2 * std::sin(j + 2.0 * k));
                tv->Points[2][n] = j + 0.3 * i * i;
                tv->Points[3][n] = k * (1.5 + 0.1 * i * j);
            }
    return tv;
}

// The trilinear trivariate of the box [0, X] x [0, 1] x [0, 1].
TrivTVStruct *Box(double X)
{
    // The map is (X * u, v, w), which lets the tests write expected points by hand.
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int n = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][n] = X * i, tv->Points[2][n] = j, tv->Points[3][n] = k;
            }
    return tv;
}

CagdCrvStruct *TileCurve()
{
    // The control points lie inside the unit cube, and so does the curve, since a Bezier curve
    // stays in the convex hull of its control points.
    CagdCrvStruct *crv = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    const double pts[4][3] = {{0.1, 0.2, 0.9}, {0.4, 0.9, 0.3}, {0.7, 0.1, 0.5}, {0.95, 0.6, 0.05}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c)
            crv->Points[c + 1][i] = pts[i][c];
    return crv;
}

CagdSrfStruct *TileSurface()
{
    CagdSrfStruct *srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The u index runs fastest in the mesh. Even spacing makes x and y linear in the
            // parameters, while z alternates between 0.2 and 0.5 to bend the surface.
            const int n = i + 3 * j;
            srf->Points[1][n] = 0.1 + 0.4 * i;
            srf->Points[2][n] = 0.05 + 0.45 * j;
            srf->Points[3][n] = 0.2 + 0.3 * ((i + j) % 2);
        }
    return srf;
}

// A cube of the unit cube's lower u half, touching u = 0, v = 0 and w = 0.
TrivTVStruct *TileTV()
{
    TrivTVStruct *tv = Box(0.5);
    for (int n = 0; n < 8; ++n)
        tv->Points[2][n] *= 0.5, tv->Points[3][n] *= 0.5;
    return tv;
}

VPObjectStruct *Triangle()
{
    VPVertexStruct *v = nullptr;
    const double pts[3][3] = {{0.2, 0.3, 0.4}, {0.8, 0.3, 0.6}, {0.5, 0.9, 0.1}};
    // Each new vertex goes in front of the list, so counting down leaves pts[0] at its head.
    for (int i = 2; i >= 0; --i) {
        v = VPAllocVertex2(v);
        for (int c = 0; c < 3; ++c)
            v->Coord[c] = pts[i][c];
    }
    return VPGenPOLYObject(VPAllocPolygon(0, v, nullptr));
}

VPObjectStruct *MixedTile()
{
    // One member of each geometry kind, so that one run takes the four branches of
    // ExpectComposedTile.
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VPListObjectAppend(list, VPGenCRVObject(TileCurve()));
    VPListObjectAppend(list, VPGenSRFObject(TileSurface()));
    VPListObjectAppend(list, VPGenTRIVARObject(TileTV()));
    VPListObjectAppend(list, Triangle());
    return list;
}

// A zeroed record of the regular tiling of Tile, Times per direction.
UserMicroStructParamStruct Record(VPObjectStruct *Tile, const std::array<double, 3> &Times)
{
    // The record takes over Tile: UserMicroStructParamFree releases it along with the step arrays,
    // which is why callers hand in a copy or a new object and why Steps comes from VornMalloc.
    // Steps[0] holds the number of cells along the direction.
    UserMicroStructParamStruct prm = {};
    prm.TilingType = 1;
    prm.Regular.Tile = UserMicroParseTileFromObj(Tile);
    prm.Regular.ComposeExactly = 1;
    for (int d = 0; d < 3; ++d) {
        prm.Regular.TilingSteps[d].NumOfSteps = 1;
        prm.Regular.TilingSteps[d].Steps = static_cast<double *>(VornMalloc(2 * sizeof(double)));
        prm.Regular.TilingSteps[d].Steps[0] = Times[d];
        prm.Regular.TilingSteps[d].Steps[1] = 0;
    }
    return prm;
}

int Count(const VPObjectStruct *List)
{
    int n = 0;
    while (VPListObjectGet(List, n) != nullptr)
        ++n;
    return n;
}

// The tile's member Index composed in Copy against Map(tile point) at a
// grid of parameters (curves, surfaces and trivariates keep the tile's
// parameters under composition; polygons keep their vertices' order).
template <typename MapFn>
void ExpectComposedTile(const VPObjectStruct *Tile, const VPObjectStruct *Copy, MapFn Map,
                        double Tol)
{
    for (int m = 0; const VPObjectStruct *src = VPListObjectGet(Tile, m); ++m) {
        const VPObjectStruct *dst = VPListObjectGet(Copy, m);
        // ASSERT leaves this helper and not the calling test, which goes on with its next copy.
        ASSERT_NE(dst, nullptr);
        ASSERT_EQ(dst->ObjType, src->ObjType);
        for (int a = 0; a <= 4; ++a)
            for (int b = 0; b <= 4; ++b)
                for (int c = 0; c <= 4; ++c) {
                    // Quarters from 0 to 1 cover the ends and the inside of the Bezier tile's
                    // domain: 5 points for a curve, 25 for a surface and 125 for a trivariate. The
                    // copy is read at the same values, so its domain must stay [0, 1].
                    const double s = a / 4.0, t = b / 4.0, r = c / 4.0;
                    Pt p{}, q{};
                    if (VP_IS_CRV_OBJ(src)) {
                        if (b > 0 || c > 0)
                            continue;
                        CagdCrvEvalToE3(src->U.Crvs, s, p.data());
                        CagdCrvEvalToE3(dst->U.Crvs, s, q.data());
                    } else if (VP_IS_SRF_OBJ(src)) {
                        if (c > 0)
                            continue;
                        CagdSrfEvalToE3(src->U.Srfs, s, t, p.data());
                        CagdSrfEvalToE3(dst->U.Srfs, s, t, q.data());
                    } else if (VP_IS_TRIVAR_OBJ(src)) {
                        p = TVAt(src->U.Trivars, {s, t, r});
                        q = TVAt(dst->U.Trivars, {s, t, r});
                    } else {
                        if (b > 0 || c > 0)
                            continue;
                        const VPVertexStruct *vs = src->U.Pl->PVertex, *vd = dst->U.Pl->PVertex;
                        for (; vs != nullptr && vd != nullptr; vs = vs->Pnext, vd = vd->Pnext)
                            ExpectNear({vd->Coord[0], vd->Coord[1], vd->Coord[2]},
                                       Map({vs->Coord[0], vs->Coord[1], vs->Coord[2]}), Tol,
                                       "vertex");
                        // For a polygon p and q were not filled, so the common check below must be
                        // skipped.
                        continue;
                    }
                    ExpectNear(q, Map(p), Tol, "composed point");
                }
    }
}

TEST(MicroStructComposition, EveryCopyEvaluatesToTheVolumeAtItsPlaceInItsCell)
{
    TrivTVStruct *tv = CurvedVolume();
    VPObjectStruct *vol = VPGenTRIVARObject(tv);
    VPObjectStruct *tile = MixedTile();
    struct Case {
        bool Global;
        std::array<double, 3> Times;
        // Intervals are in the volume's own u domain. With two steps, local placement cuts each
        // half in two and gives four quarters, while global placement cuts [0, 1] once and gives
        // two halves.
        std::vector<std::array<double, 2>> UCells;
        int WCells;
    };
    // Locally the cells repeat in each of the two Bezier pieces along u;
    // globally they split the whole domain (the knot at 1/2 is a cell edge).
    const Case cases[] = {
        {false, {2, 1, 2}, {{0, 0.25}, {0.25, 0.5}, {0.5, 0.75}, {0.75, 1}}, 2},
        {true, {2, 1, 2}, {{0, 0.5}, {0.5, 1}}, 2},
        {false, {1, 1, 1}, {{0, 0.5}, {0.5, 1}}, 1},
    };
    for (const Case &cs : cases) {
        // The record frees its tile after each case, so it gets a copy and the original stays for
        // the comparison.
        UserMicroStructParamStruct prm = Record(VPCopyObject(nullptr, tile, TRUE), cs.Times);
        prm.Regular.GlobalPlacement = cs.Global;
        VPObjectStruct *result = UserMicroStructComposition2(&prm, vol);
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(Count(result), static_cast<int>(cs.UCells.size()) * cs.WCells);
        int n = 0;
        // The copies come back with u running fastest and w slowest, so n must advance in this
        // loop order.
        for (int k = 0; k < cs.WCells; ++k)
            for (const auto &u : cs.UCells) {
                const double w0 = static_cast<double>(k) / cs.WCells, w1 = (k + 1.0) / cs.WCells;
                ExpectComposedTile(
                    tile, VPListObjectGet(result, n++),
                    [&](const Pt &p) {
                        // The tile's unit cube is scaled into the cell: in the u cell [0.25, 0.5]
                        // a tile point at 0.1 is evaluated at 0.25 + 0.25 * 0.1 = 0.275. With one
                        // cell along v, p[1] passes unchanged.
                        return TVAt(tv, {u[0] + (u[1] - u[0]) * p[0], p[1], w0 + (w1 - w0) * p[2]});
                    },
                    1e-9);
            }
        VPFreeObject(result);
        UserMicroStructParamFree(&prm, 0);
        // The free must also clear the pointers, so that the record keeps none to released memory.
        EXPECT_EQ(prm.Regular.Tile, nullptr);
        EXPECT_EQ(prm.Regular.TilingSteps[0].Steps, nullptr);
    }
    VPFreeObject(tile);
    VPFreeObject(vol);
}

TEST(MicroStructComposition, TheUnitCubeKeepsATileAndALongerBoxStretchesIt)
{
    VPObjectStruct *tile = MixedTile();
    // With a length of 1 the volume is the identity map and the copy must equal the tile; with 2,
    // x alone doubles.
    for (double x : {1.0, 2.0}) {
        VPObjectStruct *vol = VPGenTRIVARObject(Box(x));
        UserMicroStructParamStruct prm = Record(VPCopyObject(nullptr, tile, TRUE), {1, 1, 1});
        VPObjectStruct *result = UserMicroStructComposition2(&prm, vol);
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(Count(result), 1);
        ExpectComposedTile(
            tile, VPListObjectGet(result, 0),
            [&](const Pt &p) {
                return Pt{x * p[0], p[1], p[2]};
            },
            1e-9);
        VPFreeObject(result);
        UserMicroStructParamFree(&prm, 0);
        VPFreeObject(vol);
    }
    VPFreeObject(tile);
}

TEST(MicroStructComposition, WallsAndCapsFollowTheBoundaryBits)
{
    TrivTVStruct *box = Box(2.0);
    VPObjectStruct *vol = VPGenTRIVARObject(box);
    // Shell on U Max (bit 1), cap on U Min (bit 6): two cells along u, only
    // the first touches U Min, and the tile's cube touches its u = 0 face.
    UserMicroStructParamStruct prm = Record(VPGenTRIVARObject(TileTV()), {2, 1, 1});
    // The thickness is measured in the volume's parameters: 0.1 is the slab from u = 0.9 to 1,
    // which this box of length 2 turns into a wall from x = 1.8 to x = 2.
    prm.ShellCapBits = USER_MICRO_BIT_SHELL_UMAX | USER_MICRO_BIT_CAP_UMIN;
    prm.ShellThickness = 0.1;
    VPObjectStruct *result = UserMicroStructComposition2(&prm, vol);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(Count(result), 4); // two copies, one wall, one cap
    const VPObjectStruct *wall = VPListObjectGet(result, 2), *cap = VPListObjectGet(result, 3);
    ASSERT_TRUE(VP_IS_TRIVAR_OBJ(wall));
    ASSERT_TRUE(VP_IS_SRF_OBJ(cap));
    double lo[3], hi[3]; // the wall's own domain: the slab u in [0.9, 1] of the volume
    TrivTVDomain(wall->U.Trivars, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]);
    for (double s : {0.0, 0.5, 1.0})
        for (double t : {0.0, 1.0}) {
            const Pt p = TVAt(wall->U.Trivars, {lo[0] + (hi[0] - lo[0]) * s, t, t});
            EXPECT_NEAR(p[0], 2.0 * (0.9 + 0.1 * s), 1e-9);
            Pt q{};
            CagdSrfEvalToE3(cap->U.Srfs, s, t, q.data());
            EXPECT_NEAR(q[0], 0.0, 1e-9); // on the volume's U Min face
            // The cap is the u = 0 face of a tile that reaches 0.5 in v and w, and with one cell
            // along both it keeps that size.
            EXPECT_LE(q[1], 0.5 + 1e-9);
            EXPECT_LE(q[2], 0.5 + 1e-9);
        }
    VPFreeObject(result);
    UserMicroStructParamFree(&prm, 0);
    VPFreeObject(vol);
}

TEST(MicroStructComposition, LowOrderFitsStayCloseAndBadRecordsAreRefused)
{
    TrivTVStruct *tv = CurvedVolume();
    VPObjectStruct *vol = VPGenTRIVARObject(tv);
    UserMicroStructParamStruct prm = Record(VPGenSRFObject(TileSurface()), {1, 1, 1});
    // An exact composition could reach degree 2 * (2 + 2 + 1) = 10 in each direction, from a tile
    // of degree 2 in a volume of degrees 2, 2 and 1. The fit has to come back with order 3
    // instead, at the price of the looser tolerance below.
    prm.ApproxLowOrder = 3;
    VPObjectStruct *result = UserMicroStructComposition2(&prm, vol);
    ASSERT_NE(result, nullptr);
    const VPObjectStruct *first = VPListObjectGet(result, 0);
    ASSERT_TRUE(first != nullptr && VP_IS_SRF_OBJ(first));
    const CagdSrfStruct *fit = first->U.Srfs;
    EXPECT_EQ(fit->UOrder, 3);
    EXPECT_EQ(fit->VOrder, 3);
    CagdSrfStruct *tileSrf = TileSurface();
    for (double s : {0.0, 0.3, 1.0}) {
        Pt p{}, q{};
        CagdSrfEvalToE3(tileSrf, s, s, p.data());
        CagdSrfEvalToE3(fit, s, s, q.data());
        // The first copy fills the first piece, u in [0, 0.5], hence the factor 0.5.
        ExpectNear(q, TVAt(tv, {0.5 * p[0], p[1], p[2]}), 1e-2, "low-order fit");
    }
    CagdSrfFree(tileSrf);
    VPFreeObject(result);

    struct Bad {
        int Bits, Order, Type, Global;
        double Thickness, UTimes;
    };
    // In the last row, three global cells along u put the middle one at [1/3, 2/3], over the knot
    // at 1/2.
    const Bad bad[] = {
        {USER_MICRO_BIT_SHELL_VMIN | USER_MICRO_BIT_CAP_VMIN, 0, 1, 0, 0.1, 1}, // both on V Min
        {USER_MICRO_BIT_SHELL_WMAX, 0, 1, 0, 0.0, 1},                           // no thickness
        {0, 2, 1, 0, 0.1, 1},                                                   // order 2
        {0, 0, 2, 0, 0.1, 1},                                                   // not regular
        {0, 0, 1, 1, 0.1, 3}, // a cell across u = 1/2
    };
    for (const Bad &b : bad) {
        prm.ShellCapBits = b.Bits, prm.ApproxLowOrder = b.Order, prm.TilingType = b.Type;
        prm.Regular.GlobalPlacement = b.Global, prm.ShellThickness = b.Thickness;
        prm.Regular.TilingSteps[0].Steps[0] = b.UTimes;
        EXPECT_EQ(UserMicroStructComposition2(&prm, vol), nullptr) << b.Bits << " " << b.Order;
    }
    EXPECT_EQ(UserMicroStructComposition2(&prm, prm.Regular.Tile->Geom), nullptr); // not a volume
    UserMicroStructParamFree(&prm, 0);
    VPFreeObject(vol);
}

// A diagonal of the unit cube as a tile (Tag lifts its start off the
// corner so that the tiles can be told apart).
VPObjectStruct *Diagonal(double Tag)
{
    CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 2; ++i)
        for (int d = 1; d <= 3; ++d)
            c->Points[d][i] = i;
    // The line now runs from (Tag, 0, 0) to (1, 1, 1), so the x of its start names the tile and
    // its end still marks the cell's far corner.
    c->Points[1][0] = Tag;
    return VPGenCRVObject(c);
}

TEST(MicroStructComposition, BifurcationTreesDoubleTheirCellsRowByRow)
{
    // The box [0, 2] x [0, 1] x [0, 3] in three rows along w, splitting along
    // u then along v: one cell, two side by side in u, a 2 x 2 grid on top.
    TrivTVStruct *tv = Box(2);
    for (int n = 0; n < 8; ++n)
        tv->Points[3][n] *= 3;
    VPObjectStruct *vol = VPGenTRIVARObject(tv);
    // The corners are points in space, not parameters. Tag is the start shift of the tile expected
    // in the cell, and so tells which tile was chosen.
    struct Cell {
        double Lo[3], Hi[3];
        int Level;
        double Tag;
    };
    const struct {
        int Flag;
        // Factor from the height of one row to the next; 0 stands for equal rows. With 2 the
        // heights are 1, 2 and 4 of 7 parts, so the box of height 3 is cut at 3/7 and at 3/7 + 6/7
        // = 9/7.
        double Ratio;
        bool Regular, AlongU, AlongV, Both;
        std::vector<Cell> Cells;
    } cases[] = {
        // Alternating splits, equal rows.
        {1, 0, true, true, true, false,
         {{{0, 0, 0}, {2, 1, 1}, 0, 0.1}, {{0, 0, 1}, {1, 1, 2}, 1, 0.1}, {{1, 0, 1}, {2, 1, 2}, 1, 0.1},
          {{0, 0, 2}, {1, 0.5, 3}, 2, 0.2}, {{1, 0, 2}, {2, 0.5, 3}, 2, 0.2},
          {{0, 0.5, 2}, {1, 1, 3}, 2, 0.2}, {{1, 0.5, 2}, {2, 1, 3}, 2, 0.2}}},
        // Splits along u only (the first tile present), rows 1 : 2 : 4 high.
        {0, 2, true, true, true, false,
         {{{0, 0, 0}, {2, 1, 3.0 / 7}, 0, 0.3},
          {{0, 0, 3.0 / 7}, {1, 1, 9.0 / 7}, 1, 0.3}, {{1, 0, 3.0 / 7}, {2, 1, 9.0 / 7}, 1, 0.3},
          {{0, 0, 9.0 / 7}, {0.5, 1, 3}, 2, 0.2}, {{0.5, 0, 9.0 / 7}, {1, 1, 3}, 2, 0.2},
          {{1, 0, 9.0 / 7}, {1.5, 1, 3}, 2, 0.2}, {{1.5, 0, 9.0 / 7}, {2, 1, 3}, 2, 0.2}}},
    };
    for (const auto &c : cases) {
        UserMicroStructParamStruct prm = {};
        prm.TilingType = 5;
        UserMicroBifurcationParamStruct &b = prm.Bifurcation;
        // Tiles[0] goes to the top row, which splits no further, hence tag 0.2 at level 2. The
        // rows below take the tile of their split.
        b.Tiles[0] = Diagonal(0.2);
        // With Flag 0, tag 0.3 at levels 0 and 1 shows that Tiles[1] is used for both, although
        // Tiles[2] is present too.
        b.Tiles[1] = c.Flag ? Diagonal(0.1) : Diagonal(0.3);
        b.Tiles[2] = Diagonal(0.1);
        b.Count = 3, b.Flag = c.Flag, b.Value = c.Ratio;
        VPObjectStruct *tree = UserMicroStructComposition2(&prm, vol);
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(Count(tree), static_cast<int>(c.Cells.size()));
        for (size_t n = 0; n < c.Cells.size(); ++n) {
            const Cell &cell = c.Cells[n];
            // Cells are listed row by row from the bottom, and within a row u runs faster than v.
            const VPObjectStruct *copy = VPListObjectGet(tree, static_cast<int>(n));
            EXPECT_EQ(AttrGetIntAttrib(copy->Attr, "level"), cell.Level);
            // The diagonal from the cell's low corner (its start moved by
            // the tag along u) to its high corner.
            const CagdCrvStruct *crv = copy->U.Crvs;
            const Pt start = E3Of(CagdCrvEval(crv, 0), crv->PType);
            const Pt end = E3Of(CagdCrvEval(crv, 1), crv->PType);
            const double du = cell.Hi[0] - cell.Lo[0];
            // The tag scales with the cell: 0.1 in the bottom cell, 2 wide, starts the curve at x
            // = 0.2, while 0.2 in a cell 0.5 wide starts it 0.1 from the corner.
            ExpectNear(start, {cell.Lo[0] + cell.Tag * du, cell.Lo[1], cell.Lo[2]}, 1e-12, "start");
            ExpectNear(end, {cell.Hi[0], cell.Hi[1], cell.Hi[2]}, 1e-12, "end");
        }
        VPFreeObject(tree);
        UserMicroStructParamFree(&prm, 0);
    }

    // Four-way splits alone: 1 + 4 + 16 cells. Refused: no levels, an
    // alternation without its v tile, no bifurcation tile, a cell across an
    // interior knot.
    UserMicroStructParamStruct prm = {};
    prm.TilingType = 5;
    prm.Bifurcation.Tiles[0] = Diagonal(0);
    prm.Bifurcation.Tiles[3] = Diagonal(0);
    prm.Bifurcation.Count = 3;
    VPObjectStruct *four = UserMicroStructComposition2(&prm, vol);
    EXPECT_EQ(Count(four), 21);
    VPFreeObject(four);
    prm.Bifurcation.Count = 0;
    EXPECT_EQ(UserMicroStructComposition2(&prm, vol), nullptr);
    prm.Bifurcation.Count = 2, prm.Bifurcation.Flag = 1;
    EXPECT_EQ(UserMicroStructComposition2(&prm, vol), nullptr);
    VPFreeObject(prm.Bifurcation.Tiles[3]);
    // If the pointer stayed, UserMicroStructParamFree would free this tile a second time.
    prm.Bifurcation.Tiles[3] = nullptr;
    prm.Bifurcation.Flag = 0;
    EXPECT_EQ(UserMicroStructComposition2(&prm, vol), nullptr);
    prm.Bifurcation.Count = 1; // the regular tile alone needs none
    VPObjectStruct *one = UserMicroStructComposition2(&prm, vol);
    EXPECT_EQ(Count(one), 1);
    VPFreeObject(one);
    VPObjectStruct *curved = VPGenTRIVARObject(CurvedVolume());
    // The same record is accepted for the box; here its single cell spans the knot at u = 1/2.
    EXPECT_EQ(UserMicroStructComposition2(&prm, curved), nullptr);
    VPFreeObject(curved);
    UserMicroStructParamFree(&prm, 0);
    VPFreeObject(vol);
}

double TotalVolume(const VPObjectStruct *List)
{
    // Volumes are added piece by piece, so a region shared by two struts counts twice, and the
    // expected totals are plain sums too.
    double v = 0;
    for (int n = 0; const VPObjectStruct *m = VPListObjectGet(List, n); ++n)
        if (VP_IS_TRIVAR_OBJ(m))
            v += TrivTVVolume(m->U.Trivars, FALSE);
    return v;
}

TEST(MicroStructComposition, LatticesOfStrutsAndWallsFillTheirCells)
{
    // The unit cube in 2 x 2 x 2 cells of side 0.5.
    VPObjectStruct *vol = VPGenTRIVARObject(Box(1));
    auto lattice = [&](int Type, std::array<int, 3> PerDir, int Diagonals, double V0, double V1) {
        UserMicroStructParamStruct prm = {};
        prm.TilingType = Type;
        for (int d = 0; d < 3; ++d) {
            prm.Triples.Triples[0][d] = 2;
            prm.Triples.Triples[1][d] = PerDir[static_cast<size_t>(d)];
        }
        prm.Triples.Triples[2][0] = Diagonals;
        // V0 and V1 are fractions of a cell, and their meaning depends on Type: for 3 the
        // half-widths of the axis struts and of the centre-to-corner ones, for 4 the
        // half-thickness of a wall and the inset of a surface.
        prm.Triples.Values[0] = V0, prm.Triples.Values[1] = V1;
        prm.Triples.Flags[0] = 1;
        return UserMicroStructComposition2(&prm, vol);
    };
    // Struts along u through the cell centres, 0.1 x 0.1 across (half-width
    // 0.1 of a 0.5 cell) and 0.5 long, meeting end to end at the face
    // centres; with the centre-to-corner struts nine per cell.
    VPObjectStruct *struts = lattice(3, {1, 0, 0}, 0, 0.1, 0);
    ASSERT_NE(struts, nullptr);
    ASSERT_EQ(Count(struts), 8);
    EXPECT_NEAR(TotalVolume(struts), 8 * 0.1 * 0.1 * 0.5, 1e-12);
    const TrivTVStruct *first = VPListObjectGet(struts, 0)->U.Trivars;
    const TrivTVStruct *second = VPListObjectGet(struts, 1)->U.Trivars;
    // A strut's third parameter runs along its length, and 0.5, 0.5 in the other two is its axis.
    // The first cell is [0, 0.5] in each direction, so the axis lies at 0.25. The second strut
    // starts at x = 0.5, which shows that u cells run fastest.
    ExpectNear(TVAt(first, {0.5, 0.5, 0}), {0, 0.25, 0.25}, 1e-12, "strut start");
    ExpectNear(TVAt(first, {0.5, 0.5, 1}), {0.5, 0.25, 0.25}, 1e-12, "strut end");
    ExpectNear(TVAt(second, {0.5, 0.5, 0}), {0.5, 0.25, 0.25}, 1e-12, "next strut start");
    VPObjectStruct *bcc = lattice(3, {1, 0, 0}, 1, 0.1, 0.05);
    ASSERT_NE(bcc, nullptr);
    EXPECT_EQ(Count(bcc), 72);
    // A centre-to-corner strut: 0.05 x 0.05 across, sqrt(3) / 4 long.
    EXPECT_NEAR(TotalVolume(bcc), 8 * (0.005 + 8 * 0.05 * 0.05 * std::sqrt(3.0) / 4), 1e-12);

    // Walls across w at each cell's middle, 0.1 of the cell thick: a tenth
    // of the volume; of no thickness, surfaces inset 0.1 of a cell.
    VPObjectStruct *walls = lattice(4, {0, 0, 1}, 0, 0.05, 0);
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(Count(walls), 8);
    // Each wall is 0.5 x 0.5 x 0.05, or 0.0125 in volume, and eight of them make 0.1.
    EXPECT_NEAR(TotalVolume(walls), 0.1, 1e-12);
    VPObjectStruct *sheets = lattice(4, {0, 2, 0}, 0, 0, 0.1);
    ASSERT_NE(sheets, nullptr);
    ASSERT_EQ(Count(sheets), 16);
    const CagdSrfStruct *sheet = VPListObjectGet(sheets, 0)->U.Srfs;
    Pt corner{};
    CagdSrfEvalToE3(sheet, 0, 0, corner.data());
    // The inset is 0.1 * 0.5 = 0.05 in u and w. The first of the cell's two sheets lies a quarter
    // of the way across v, at 0.25 * 0.5 = 0.125.
    ExpectNear(corner, {0.05, 0.125, 0.05}, 1e-12, "sheet corner");

    // Refused: no strut half-width, nine struts a direction, nothing in
    // the cell, walls thicker than the cell.
    EXPECT_EQ(lattice(3, {1, 0, 0}, 0, 0, 0), nullptr);
    EXPECT_EQ(lattice(3, {9, 0, 0}, 0, 0.1, 0), nullptr);
    EXPECT_EQ(lattice(3, {0, 0, 0}, 0, 0.1, 0), nullptr);
    // A half-thickness of 0.5 makes the wall as thick as the cell, and this limit is already
    // refused.
    EXPECT_EQ(lattice(4, {1, 0, 0}, 0, 0.5, 0), nullptr);
    for (VPObjectStruct *o : {struts, bcc, walls, sheets, vol})
        VPFreeObject(o);
}

// A bicubic surface of two patches along u.
CagdSrfStruct *BaseSurface()
{
    // Five control points of order 4 along u leave one interior knot, where the patches meet; four
    // of order 4 along v leave none.
    CagdSrfStruct *srf = BspSrfNew(5, 4, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(5, 4, srf->UKnotVector);
    BspKnotUniformOpen(4, 4, srf->VKnotVector);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) {
            const int n = i + 5 * j;
            srf->Points[1][n] = i;
            srf->Points[2][n] = j + 0.2 * i;
            srf->Points[3][n] = 0.5 * std::sin(i + 0.7 * j);
        }
    return srf;
}

Pt Cross(const Pt &A, const Pt &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}

Pt SuxSv(const CagdSrfStruct *Srf, double u, double v)
{
    Pt su{}, sv{};
    // Holding v constant gives the derivative along u, so su comes from CAGD_CONST_V_DIR. FALSE
    // keeps the true lengths, which the scaling by c relies on, and the order su x sv fixes the
    // side that positive heights go to.
    CagdSrfTangentToData(Srf, u, v, CAGD_CONST_V_DIR, FALSE, su.data());
    CagdSrfTangentToData(Srf, u, v, CAGD_CONST_U_DIR, FALSE, sv.data());
    return Cross(su, sv);
}

TEST(ComposeTileInSrf, CopiesLieAtTheSurfacePlusTheirHeightAlongTheScaledNormal)
{
    CagdSrfStruct *srf = BaseSurface();
    // Mean of the squared normal length over a 5 x 5 grid that includes the borders. Its root, c,
    // is one divisor for the whole surface. Copies are compared to 1e-9, so it has to agree with
    // the constant the composition uses.
    double c2 = 0;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            const Pt n = SuxSv(srf, i / 4.0, j / 4.0);
            c2 += (n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 25;
        }
    const double c = std::sqrt(c2);
    VPObjectStruct *tile = VPGenLISTObject(nullptr);
    VPListObjectAppend(tile, VPGenCRVObject(TileCurve()));
    VPListObjectAppend(tile, VPGenSRFObject(TileSurface()));
    VPObjectStruct *result = SymbComposeTileObjectInSrf(tile, srf, 2, 1, 1);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(Count(result), 4); // two patches, two copies each
    for (int patch = 0; patch < 2; ++patch)
        for (int i = 0; i < 2; ++i)
            ExpectComposedTile(
                tile, VPListObjectGet(result, 2 * patch + i),
                [&](const Pt &p) {
                    // The patch is placed first, then the cell in it: patch 1, copy 1 and p[0] =
                    // 0.1 give u = 0.5 + 0.5 * 1.1 / 2 = 0.775.
                    const double u = 0.5 * patch + 0.5 * (i + p[0]) / 2, v = p[1];
                    Pt s{};
                    CagdSrfEvalToE3(srf, u, v, s.data());
                    const Pt n = SuxSv(srf, u, v);
                    return Pt{s[0] + p[2] * n[0] / c, s[1] + p[2] * n[1] / c,
                              s[2] + p[2] * n[2] / c};
                },
                1e-9);
    VPFreeObject(result);
    VPFreeObject(tile);
    CagdSrfFree(srf);
}

TEST(ComposeTileInSrf, AFlatTileOnAPlaneLiesAtItsBaseLevel)
{
    CagdSrfStruct *plane = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    // Corners are listed with u fastest. The derivatives (2, 0, 0) and (0, 3, 0) give the normal
    // (0, 0, 6) at each point; divided by its own length 6, it turns one unit of tile height into
    // one unit of z.
    const double corners[4][3] = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {2, 3, 0}};
    for (int n = 0; n < 4; ++n)
        for (int c = 0; c < 3; ++c)
            plane->Points[c + 1][n] = corners[n][c];
    CagdSrfStruct *flat = TileSurface();
    // The height -0.1 lies outside the unit cube, so the check below fails if heights are clamped
    // or shifted to start at the surface.
    for (int n = 0; n < 9; ++n)
        flat->Points[3][n] = -0.1;
    VPObjectStruct *tile = VPGenSRFObject(flat);
    VPObjectStruct *result = SymbComposeTileObjectInSrf(tile, plane, 3, 2, 1);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(Count(result), 6);
    for (int n = 0; n < 6; ++n)
        for (double s : {0.0, 0.4, 1.0}) {
            Pt q{};
            CagdSrfEvalToE3(VPListObjectGet(result, n)->U.Srfs, s, 1 - s, q.data());
            EXPECT_NEAR(q[2], -0.1, 1e-12);
        }
    VPFreeObject(result);
    VPFreeObject(tile);
    CagdSrfFree(plane);
}

} // namespace
