// Offsets with their loops trimmed: an ellipse of semi-axes 2 and 1 offset
// inward by 0.75 (more than its radius of curvature 0.5 at the ends of the
// long axis) loses its swallowtails and keeps the distance everywhere else.
#include <cmath>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "geom.h"
#include "mvar.h"
#include "symb.h"

using namespace vorn_test;

namespace
{

// The smallest distance from P to dense samples of Crv.
double DistanceToCurve(const CagdCrvStruct *Crv, const double P[3])
{
    double t0, t1, best = INFINITY;
    CagdCrvDomain(Crv, &t0, &t1);
    for (int k = 0; k <= 8000; ++k) {
        double q[3];
        CagdCrvEvalToE3(Crv, t0 + (t1 - t0) * k / 8000, q);
        best = std::min(best, Dist(P, q));
    }
    return best;
}

TEST(MvarCrvTrimGlblOffsetSelfInter2, EllipseInnerOffsetLosesItsSwallowtails)
{
    const double origin[3] = {0, 0, 0};
    Crv ellipse(BspCrvCreateCircle(origin, 1.0));
    VornHmgnMatType stretch;
    MatGenMatScale(2, 1, 1, stretch);
    CagdCrvMatTransform(ellipse.get(), stretch);
    const double d = 0.75, tol = 1e-4; // positive is inward for a counter-clockwise curve
    Crv raw(SymbCrvAdapOffset(ellipse.get(), d, tol, nullptr, FALSE));
    Crv trimmed(MvarCrvTrimGlblOffsetSelfInter2(ellipse.get(), d, 1, tol, 1e-10));
    ASSERT_TRUE(raw && trimmed);
    // The untrimmed offset comes close to the ellipse in its swallowtails.
    double rawWorst = INFINITY;
    for (int i = 0; i <= 400; ++i) {
        double p[3];
        CagdCrvEvalToE3(raw.get(), i / 400.0, p);
        rawWorst = std::min(rawWorst, DistanceToCurve(ellipse.get(), p));
    }
    EXPECT_LT(rawWorst, d - 0.1);
    // The trimmed one keeps the distance, and still passes through the
    // points 0.75 inside the ends of the short axis.
    double nearTop = INFINITY, nearBottom = INFINITY;
    const double top[3] = {0, 0.25, 0}, bottom[3] = {0, -0.25, 0};
    for (const CagdCrvStruct *piece = trimmed.get(); piece != nullptr; piece = piece->Pnext) {
        double t0, t1;
        CagdCrvDomain(piece, &t0, &t1);
        for (int i = 0; i <= 200; ++i) {
            double p[3];
            CagdCrvEvalToE3(piece, t0 + (t1 - t0) * i / 200, p);
            EXPECT_GT(DistanceToCurve(ellipse.get(), p), d - 3 * tol);
            nearTop = std::min(nearTop, Dist(p, top));
            nearBottom = std::min(nearBottom, Dist(p, bottom));
        }
    }
    EXPECT_LT(nearTop, 0.02);
    EXPECT_LT(nearBottom, 0.02);
    LibErrorRecorder errors;
    EXPECT_EQ(MvarCrvTrimGlblOffsetSelfInter2(nullptr, d, 1, tol, 1e-10), nullptr);
    EXPECT_EQ(MvarCrvTrimGlblOffsetSelfInter2(ellipse.get(), d, 1, 0.0, 1e-10), nullptr);
    EXPECT_EQ(errors.Errors.size(), 2u);
}

} // namespace
