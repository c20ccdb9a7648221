// Surface area where the surface degenerates: a collapsed edge or a strip of
// coincident control points adds nothing, and must not stop the integral.
#include <gtest/gtest.h>

#include "cagd.h"
#include "freeform_test_support.h"
#include "srf_test_support.h"

using namespace vorn_test;

namespace
{

// A bilinear B-spline surface over [0, 2] x [0, 1] whose control columns are
// at x = Xs[0], Xs[1], Xs[2] and whose rows run from y = 0 to y = Top[i]
// (planar, z = 0): the area is that of the polygon the columns span.
CagdSrfStruct *Columns(const double Xs[3], const double Top[3])
{
    CagdSrfStruct *s = BspSrfNew(3, 2, 2, 2, CAGD_PT_E3_TYPE);
    const double uKnots[5] = {0, 0, 1, 2, 2}, vKnots[4] = {0, 0, 1, 1};
    std::copy(uKnots, uKnots + 5, s->UKnotVector);
    std::copy(vKnots, vKnots + 4, s->VKnotVector);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            const int k = j * 3 + i;
            s->Points[1][k] = Xs[i];
            s->Points[2][k] = j == 0 ? 0.0 : Top[i];
            s->Points[3][k] = 0.0;
        }
    return s;
}

TEST(CagdSrfArea, DegenerateStripsAndEdgesAddNothing)
{
    struct Case {
        const char *What;
        double Xs[3], Top[3], Area;
    } cases[] = {
        {"regular: the rectangle [0, 2] x [0, 1]", {0, 1, 2}, {1, 1, 1}, 2.0},
        {"the last two columns coincide: a unit square and a strip of no area",
         {0, 1, 1}, {1, 1, 1}, 1.0},
        {"the last column collapses to a point: a square and a triangle", {0, 1, 2}, {1, 1, 0},
         1.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        LibErrorRecorder errors;
        Srf s(Columns(c.Xs, c.Top));
        EXPECT_NEAR(CagdSrfArea(s.get(), 1e-8), c.Area, 1e-9);
        EXPECT_TRUE(errors.Errors.empty());
    }
}

} // namespace
