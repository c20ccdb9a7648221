// A surface's knot lines: iso-curves at exactly its distinct interior knots,
// a repeated knot once, none for a Bezier patch; the polylines through points
// of those curves.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "srf_knot_lines.h"

namespace {

// Control x and y at the Greville abscissae, so that x = u and y = v: the
// line u = k is the plane x = k, the line v = k the plane y = k.
CagdSrfStruct *Greville(const std::vector<double> &UKv, const std::vector<double> &VKv, int Order)
{
    const int nu = static_cast<int>(UKv.size()) - Order, nv = static_cast<int>(VKv.size()) - Order;
    CagdSrfStruct *s = BspSrfNew(nu, nv, Order, Order, CAGD_PT_E3_TYPE);
    std::copy(UKv.begin(), UKv.end(), s->UKnotVector);
    std::copy(VKv.begin(), VKv.end(), s->VKnotVector);
    auto greville = [Order](const std::vector<double> &Kv, int I) {
        double g = 0;
        for (int k = 1; k < Order; ++k)
            g += Kv[I + k];
        return g / (Order - 1);
    };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            s->Points[1][j * nu + i] = greville(UKv, i);
            s->Points[2][j * nu + i] = greville(VKv, j);
            s->Points[3][j * nu + i] = std::sin(1.0 + i * 0.7 + j * 1.3);
        }
    return s;
}

TEST(SrfKnotLines, IsoCurvesAtTheDistinctInteriorKnots)
{
    // u: interior knots 0.3 (double) and 0.7; v: 0.5.
    CagdSrfStruct *s = Greville({0, 0, 0, 0, 0.3, 0.3, 0.7, 1, 1, 1, 1}, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 4);
    CagdCrvStruct *u = nullptr, *v = nullptr;
    ASSERT_TRUE(CagdSrf2KnotCurves(s, &u, &v));
    const struct {
        CagdCrvStruct *Crvs;
        int Coord;
        std::vector<double> Knots;
    } dirs[] = {{u, 0, {0.3, 0.7}}, {v, 1, {0.5}}};
    for (const auto &d : dirs) {
        size_t n = 0;
        for (const CagdCrvStruct *c = d.Crvs; c != nullptr; c = c->Pnext, ++n) {
            ASSERT_LT(n, d.Knots.size());
            for (int i = 0; i <= 10; ++i) {
                double p[3];
                CagdCrvEvalToE3(c, i / 10.0, p);
                EXPECT_NEAR(p[d.Coord], d.Knots[n], 1e-12);
                // The curve is the surface's line: the same point.
                double q[3];
                if (d.Coord == 0)
                    CagdSrfEvalToE3(s, d.Knots[n], i / 10.0, q);
                else
                    CagdSrfEvalToE3(s, i / 10.0, d.Knots[n], q);
                EXPECT_NEAR(std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]), 0.0, 1e-12);
            }
        }
        EXPECT_EQ(n, d.Knots.size());
    }

    VPPolygonStruct *lines = CagdSrf2KnotLines(s, 1e-3);
    const double knots[3] = {0.3, 0.7, 0.5};
    int k = 0;
    for (const VPPolygonStruct *pl = lines; pl != nullptr; pl = pl->Pnext, ++k) {
        ASSERT_LT(k, 3);
        int count = 0;
        for (const VPVertexStruct *vx = pl->PVertex; vx != nullptr && count < 100000; vx = vx->Pnext, ++count)
            EXPECT_NEAR(vx->Coord[k < 2 ? 0 : 1], knots[k], 1e-12);
        EXPECT_GT(count, 2);
    }
    EXPECT_EQ(k, 3);
    VPFreePolygonList(lines);
    CagdCrvFreeList(u);
    CagdCrvFreeList(v);
    CagdSrfFree(s);
}

TEST(SrfKnotLines, ABezierPatchHasNoneAndNoSurfaceIsRefused)
{
    CagdSrfStruct *b = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    CagdCrvStruct *u = reinterpret_cast<CagdCrvStruct *>(1), *v = u;
    EXPECT_TRUE(CagdSrf2KnotCurves(b, &u, &v));
    EXPECT_EQ(u, nullptr);
    EXPECT_EQ(v, nullptr);
    EXPECT_EQ(CagdSrf2KnotLines(b, 1e-3), nullptr);
    EXPECT_FALSE(CagdSrf2KnotCurves(nullptr, &u, &v));
    CagdSrfFree(b);
}

} // namespace
