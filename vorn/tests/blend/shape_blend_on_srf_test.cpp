// A Hermite blend on the surface z = (x - 1/2)^2 + (y - 1/2)^2 / 2 between
// two of its curves: it lies on the surface, meets both curves and leaves
// the first with the cross tangent asked for.
#include <cmath>

#include <gtest/gtest.h>

#include "symb_blend.h"

namespace {

CagdSrfStruct *BowlSrf()
{
    const double a[3] = {0.25, -0.25, 0.25}, x[3] = {0, 0.5, 1};
    CagdSrfStruct *s = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            s->Points[1][i + 3 * j] = x[i];
            s->Points[2][i + 3 * j] = x[j];
            s->Points[3][i + 3 * j] = a[i] + 0.5 * a[j];
        }
    return s;
}

double BowlZ(double X, double Y) { return (X - 0.5) * (X - 0.5) + 0.5 * (Y - 0.5) * (Y - 0.5); }

CagdCrvStruct *Segment(double X0, double Y0, double X1, double Y1)
{
    CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    c->Points[1][0] = X0;
    c->Points[2][0] = Y0;
    c->Points[1][1] = X1;
    c->Points[2][1] = Y1;
    return c;
}

TEST(ShapeBlendOnSrf, LiesOnTheSurfaceMeetsBothCurvesWithTheCrossTangent)
{
    CagdSrfStruct *bowl = BowlSrf();
    // c2 above c1 in the parameter plane, given in either order: the cross
    // tangent always points from the first curve to the second.
    struct {
        double y1, y2, scale1;
    } cases[] = {{0.2, 0.8, 1.0}, {0.8, 0.2, 1.0}, {0.2, 0.8, 2.0}};
    for (const auto &c : cases) {
        CagdCrvStruct *c1 = Segment(0.1, c.y1, 0.9, c.y1), *c2 = Segment(0.1, c.y2, 0.9, c.y2);
        CagdSrfStruct *b = SymbShapeBlendOnSrf(bowl, c1, c2, 0.5, c.scale1, nullptr, 1.0, nullptr);
        ASSERT_NE(b, nullptr);
        for (int i = 0; i <= 10; ++i) {
            const double u = i / 10.0, x = 0.1 + 0.8 * u;
            const double *p = CagdSrfEval(b, u, 0.0);
            EXPECT_NEAR(p[0], x, 1e-9);
            EXPECT_NEAR(p[1], c.y1, 1e-9);
            p = CagdSrfEval(b, u, 1.0);
            EXPECT_NEAR(p[0], x, 1e-9);
            EXPECT_NEAR(p[1], c.y2, 1e-9);
            for (int j = 0; j <= 10; ++j) {
                p = CagdSrfEval(b, u, j / 10.0);
                EXPECT_NEAR(p[2], BowlZ(p[0], p[1]), 1e-9);
            }
            // d/dv at v = 0: Width * scale1 * |c1'| = 0.4 scale1 toward c2.
            const double h = 1e-6;
            const double y0 = CagdSrfEval(b, u, 0.0)[1], yh = CagdSrfEval(b, u, h)[1];
            EXPECT_NEAR((yh - y0) / h, 0.4 * c.scale1 * (c.y2 > c.y1 ? 1 : -1), 1e-4);
        }
        CagdSrfFree(b);
        CagdCrvFree(c1);
        CagdCrvFree(c2);
    }
    CagdCrvStruct *c1 = Segment(0.1, 0.2, 0.9, 0.2);
    CagdCrvStruct *space = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    EXPECT_EQ(SymbShapeBlendOnSrf(bowl, c1, space, 0.5, 1, nullptr, 1, nullptr), nullptr);
    EXPECT_EQ(SymbShapeBlendOnSrf(nullptr, c1, c1, 0.5, 1, nullptr, 1, nullptr), nullptr);
    CagdCrvFree(space);
    CagdCrvFree(c1);
    CagdSrfFree(bowl);
}

} // namespace
