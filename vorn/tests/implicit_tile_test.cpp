// The evaluator of implicit tiles: the field at the map's parameters and at
// points of space found by inverting a curved map.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "misc_test_support.h"
#include "user_implicit_tile.h"

namespace
{

struct TileFree {
    void operator()(UserImplicitTileStruct *T) const { UserImplicitTileFree(T); }
    void operator()(VPObjectStruct *O) const { VPFreeObject(O); }
};

// The map x = u + 0.2 u^2 (quadratic Bezier 0, 0.5, 1.2), y = v, z = w over
// the unit cube of parameters, steps Cells per direction, and the field
// Field over a cell.
VPObjectStruct *CurvedTile(VPObjectStruct *Field, int Cells)
{
    TrivTVStruct *tv = TrivBzrTVNew(3, 2, 2, CAGD_PT_E3_TYPE);
    const double xs[3] = {0.0, 0.5, 1.2};
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i) {
                const int p = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][p] = xs[i];
                tv->Points[2][p] = j;
                tv->Points[3][p] = k;
            }
    VPObjectStruct *steps = VPGenLISTObject(nullptr);
    VPListObjectInsert(steps, 0, VPGenNUMValObject(Cells));
    VPListObjectInsert(steps, 1, nullptr);
    VPObjectStruct *tile = VPGenLISTObject(nullptr);
    VPListObjectInsert(tile, 0, VPGenTRIVARObject(tv));
    VPListObjectInsert(tile, 1, Field);
    VPListObjectInsert(tile, 2, steps);
    VPListObjectInsert(tile, 3, nullptr);
    return tile;
}

} // namespace

TEST(ImplicitTile, PointsOfACurvedMapGoBackToTheirParameters)
{
    // One cell in u (steps name u only), so the cell's x is u itself; v and w
    // are one cell each too.
    std::unique_ptr<VPObjectStruct, TileFree> tile(
        CurvedTile(VPGenSTRObject("x + 10 * y + 100 * z"), 1));
    std::unique_ptr<UserImplicitTileStruct, TileFree> eval(UserImplicitTileNew(tile.get()));
    ASSERT_TRUE(eval);
    const struct {
        double U, V, W;
    } cases[] = {{0.3, 0.6, 0.8}, {0.0, 0.0, 0.0}, {0.95, 0.1, 0.5}, {1.0, 1.0, 1.0}};
    for (const auto &c : cases) {
        const double pt[3] = {c.U + 0.2 * c.U * c.U, c.V, c.W};
        double uvw[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, f = 0.0;
        ASSERT_TRUE(UserImplicitTileEvalAtPoint(eval.get(), pt, uvw, &f)) << c.U;
        EXPECT_NEAR(uvw[0], c.U, 1e-9);
        EXPECT_NEAR(uvw[1], c.V, 1e-9);
        EXPECT_NEAR(uvw[2], c.W, 1e-9);
        EXPECT_NEAR(f, c.U + 10 * c.V + 100 * c.W, 1e-8);
    }
    // Beyond x = 1.2 no parameters reach the point.
    const double outside[3] = {1.5, 0.5, 0.5};
    double uvw[3] = {0.5, 0.5, 0.5}, f = 0.0;
    EXPECT_FALSE(UserImplicitTileEvalAtPoint(eval.get(), outside, uvw, &f));
}

TEST(ImplicitTile, CellsRepeatTheFieldAlongTheParameters)
{
    // Four cells in u: u = 0.3 is 0.2 of the way through its cell, u = 0.55
    // also, and a cell face (u = 0.5) reads as the cell below's far face.
    std::unique_ptr<VPObjectStruct, TileFree> tile(CurvedTile(VPGenSTRObject("x"), 4));
    std::unique_ptr<UserImplicitTileStruct, TileFree> eval(UserImplicitTileNew(tile.get()));
    ASSERT_TRUE(eval);
    const struct {
        double U, Want;
    } cases[] = {{0.3, 0.2}, {0.55, 0.2}, {0.5, 1.0}, {0.0, 0.0}, {1.0, 1.0}};
    for (const auto &c : cases) {
        const double uvw[3] = {c.U, 0.5, 0.5};
        double f = -1.0;
        ASSERT_TRUE(UserImplicitTileEvalAtParam(eval.get(), uvw, &f));
        EXPECT_NEAR(f, c.Want, 1e-12) << c.U;
    }
    // Malformed tiles are refused: a map that is no trivariate, a field of
    // another kind, steps that are no list.
    vorn_test::CapturedMessages quiet;
    std::unique_ptr<VPObjectStruct, TileFree> bad(CurvedTile(VPGenNUMValObject(7), 4));
    EXPECT_EQ(UserImplicitTileNew(bad.get()), nullptr);
    EXPECT_EQ(UserImplicitTileNew(VPListObjectGet(tile.get(), 2)), nullptr);
    EXPECT_FALSE(quiet.Messages.empty());
}
