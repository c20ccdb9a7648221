// A trivariate between two meshes: planar meshes come back exactly as its
// w = 0 and w = 1 faces, the inside linear between them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "triv.h"
#include "triv_fit_mesh.h"
#include "vp.h"

namespace
{

// A grid of N x N quads over [0, 2] x [0, 1] at height Z(x, y).
VPPolygonStruct *Grid(int N, const std::function<double(double, double)> &Z)
{
    VPPolygonStruct *pl = nullptr;
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++) {
            VPVertexStruct *first = nullptr;
            const int corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 3; k >= 0; k--) {
                first = VPAllocVertex2(first);
                const double x = 2.0 * (i + corner[k][0]) / N, y = 1.0 * (j + corner[k][1]) / N;
                first->Coord[0] = x;
                first->Coord[1] = y;
                first->Coord[2] = Z(x, y);
            }
            pl = VPAllocPolygon(0, first, pl);
        }
    return pl;
}

// The Euclidean point of an E3 trivariate.
bool TrivTVEvalToE3(const TrivTVStruct *TV, double U, double V, double W, double *P)
{
    const double *r = TrivTVEval(TV, U, V, W);
    if (r == nullptr)
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    for (int k = 0; k < 3; k++)
        P[k] = rational ? r[k + 1] / r[0] : r[k];
    return true;
}

TEST(TrivFitMesh, PlanarMeshesBecomeTheFaces)
{
    auto low = [](double, double) { return 0.0; };
    auto high = [](double X, double Y) { return 1.0 + 0.5 * X + 0.25 * Y; };
    VPPolygonStruct *a = Grid(4, low), *b = Grid(4, high);
    for (int order : {2, 3}) {
        TrivTVStruct *tv = TrivFitTV2PolyMesh(a, b, order, order + 1);
        ASSERT_NE(tv, nullptr) << order;
        double corners[4][2];
        int n = 0;
        for (double u : {0.0, 1.0})
            for (double v : {0.0, 1.0}) {
                double p[3];
                ASSERT_TRUE(TrivTVEvalToE3(tv, u, v, 0.0, p));
                corners[n][0] = p[0];
                corners[n++][1] = p[1];
            }
        // The faces span the meshes' rectangle: every corner is one of its corners.
        for (const auto &c : corners) {
            EXPECT_NEAR(std::fabs(c[0] - 1.0), 1.0, 1e-9);
            EXPECT_NEAR(std::fabs(c[1] - 0.5), 0.5, 1e-9);
        }
        for (int s = 0; s <= 6; s++)
            for (int t = 0; t <= 6; t++) {
                const double u = s / 6.0, v = t / 6.0;
                double p0[3], p1[3], pm[3];
                ASSERT_TRUE(TrivTVEvalToE3(tv, u, v, 0.0, p0));
                ASSERT_TRUE(TrivTVEvalToE3(tv, u, v, 1.0, p1));
                ASSERT_TRUE(TrivTVEvalToE3(tv, u, v, 0.25, pm));
                EXPECT_NEAR(p0[2], low(p0[0], p0[1]), 1e-9);
                EXPECT_NEAR(p1[2], high(p1[0], p1[1]), 1e-9);
                // The same (x, y) on both faces: both meshes project alike.
                EXPECT_NEAR(p0[0], p1[0], 1e-9);
                EXPECT_NEAR(p0[1], p1[1], 1e-9);
                for (int k = 0; k < 3; k++)
                    EXPECT_NEAR(pm[k], 0.75 * p0[k] + 0.25 * p1[k], 1e-9);
            }
        TrivTVFree(tv);
    }
    // Bad sizes and a mesh spanning no plane.
    EXPECT_EQ(TrivFitTV2PolyMesh(a, b, 3, 2), nullptr);
    EXPECT_EQ(TrivFitTV2PolyMesh(a, b, 1, 2), nullptr);
    VPVertexStruct *line = VPAllocVertex2(VPAllocVertex2(VPAllocVertex2(nullptr)));
    int i = 0;
    for (VPVertexStruct *v = line; v != nullptr; v = v->Pnext, i++)
        v->Coord[0] = i;
    VPPolygonStruct *flat = VPAllocPolygon(0, line, nullptr);
    EXPECT_EQ(TrivFitTV2PolyMesh(flat, b, 2, 2), nullptr);
    VPFreePolygonList(flat);
    VPFreePolygonList(a);
    VPFreePolygonList(b);
}

} // namespace
