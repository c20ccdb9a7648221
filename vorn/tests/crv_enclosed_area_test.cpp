// The area a planar curve encloses, against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "cagd.h"
#include "symb.h"

namespace
{

struct CrvFree {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
using Crv = std::unique_ptr<CagdCrvStruct, CrvFree>;

TEST(CrvEnclosedArea, CirclesRationalAndPolynomialApproximation)
{
    const double centre[3] = {1.0, -2.0, 0.0};
    Crv circle(BspCrvCreateCircle(centre, 2.0));
    ASSERT_TRUE(circle);
    // Counter-clockwise: positive, independent of where the circle lies.
    EXPECT_NEAR(SymbCrvEnclosedAreaEval(circle.get()), 4.0 * std::numbers::pi, 1e-11);

    Crv reversed(CagdCrvReverse(circle.get()));
    ASSERT_TRUE(reversed);
    EXPECT_NEAR(SymbCrvEnclosedAreaEval(reversed.get()), -4.0 * std::numbers::pi, 1e-11);

    // The polynomial approximation of the unit circle encloses nearly pi.
    Crv approximation(BspCrvCreateUnitPCircle());
    ASSERT_TRUE(approximation);
    EXPECT_NEAR(SymbCrvEnclosedAreaEval(approximation.get()), std::numbers::pi, 2e-3); // radius off by at most 2.8e-4
}

TEST(CrvEnclosedArea, OpenCurveIsClosedByItsChord)
{
    // The quadratic Bezier (0,0) (1,2) (2,0) and its chord bound 2/3 of the
    // triangle's area 2; traversed clockwise, so the area is negative.
    Crv bezier(BzrCrvNew(3, CAGD_PT_E2_TYPE));
    ASSERT_TRUE(bezier);
    const double x[3] = {0, 1, 2}, y[3] = {0, 2, 0};
    for (int i = 0; i < 3; ++i)
        bezier->Points[1][i] = x[i], bezier->Points[2][i] = y[i];
    EXPECT_NEAR(SymbCrvEnclosedAreaEval(bezier.get()), -4.0 / 3.0, 1e-12);
}

} // namespace
