// Degenerate input is reported through the CAGD handler with the documented
// code and message, and the call fails cleanly.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "crv_test_support.h"
#include "freeform_test_support.h"

using vorn_test::Crv;

namespace {

// Order 4 with 6 points gives 10 knots: four at each end and two interior ones at indices 4 and 5.
// Each call builds a new curve, so a case can damage its own without affecting the others.
Crv Cubic()
{
    return vorn_test::RandomBspCrv(4, 6, false, vorn_test::EndCond::Open, 4);
}

// One row of the table: a call that has to fail, the code it has to report and the text for that
// code. Fails turns the different failure values of the calls into one bool.
struct ErrorCase {
    const char *Name;
    std::function<bool()> Fails; // true when the call returned null / FALSE / negative
    int Code;
    const char *Message;
};

} // namespace

TEST(CrvErrors, DegenerateInputIsReportedAndFailsCleanly)
{
    const std::vector<ErrorCase> cases = {
        {"null curve", [] { return CagdCrvEval(nullptr, 0.5) == nullptr; }, CAGD_ERR_UNDEF_CRV,
         "Undefined curve type"},
        {"parameter past the end",
         [] { return CagdCrvEval(Cubic().get(), 1e3) == nullptr; }, CAGD_ERR_T_NOT_IN_CRV,
         "Parameter t is outside the curve's domain"},
        {"NaN parameter", [] { return CagdCrvEval(Cubic().get(), NAN) == nullptr; },
         CAGD_ERR_T_NOT_IN_CRV, "Parameter t is outside the curve's domain"},
        {"order above length",
         [] {
             Crv c = Cubic();
             // Order 7 exceeds the 6 points. The true order is put back before c goes out of
             // scope, so the curve is freed in the state it was created in.
             c->Order = 7;
             const bool failed = CagdCrvEval(c.get(), 0.1) == nullptr;
             c->Order = 4;
             return failed;
         },
         CAGD_ERR_WRONG_ORDER, "Wrong order"},
        {"order above the maximum",
         [] {
             Crv c(BzrCrvNew(65, CAGD_PT_E1_TYPE));
             // Testing c first makes the case fail if the constructor refuses order 65, so the
             // error has to come from the evaluation.
             return c && CagdCrvEval(c.get(), 0.5) == nullptr;
         },
         CAGD_ERR_WRONG_ORDER, "Wrong order"},
        {"decreasing knots",
         [] {
             Crv c = Cubic();
             std::swap(c->KnotVector[4], c->KnotVector[5]);
             // The swap alone would leave a valid vector if the two knots were equal. Lowering the
             // second by 1 makes the decrease certain.
             c->KnotVector[5] -= 1.0;
             // No knots are passed for insertion, so the only thing to object to is the curve's
             // own knot vector.
             return CagdCrvRefineAtParams(c.get(), FALSE, nullptr, 0) == nullptr;
         },
         CAGD_ERR_KNOT_NOT_ORDERED, "Knot vector is not ordered"},
        {"decreasing knots met by evaluation",
         [] {
             Crv c = Cubic();
             c->KnotVector[4] = c->KnotVector[5] + 1.0;
             // Knot 5 keeps its value, so the parameter is still inside the domain and the range
             // error cannot come first.
             return CagdCrvEval(c.get(), c->KnotVector[5]) == nullptr;
         },
         CAGD_ERR_KNOT_NOT_ORDERED, "Knot vector is not ordered"},
        {"zero-size domain",
         [] {
             Crv c = Cubic();
             // All 6 + 4 = 10 knots become 1, which shrinks the domain to a point. The evaluation
             // then asks for exactly that point.
             for (int i = 0; i < 10; ++i)
                 c->KnotVector[i] = 1.0;
             return CagdCrvEval(c.get(), 1.0) == nullptr;
         },
         CAGD_ERR_WRONG_DOMAIN, "Wrong domain"},
        {"weight zero where evaluated",
         [] {
             Crv c(BzrCrvNew(3, CAGD_PT_P2_TYPE));
             c->Points[0][0] = 1.0;
             // No single weight is zero, but the weight function vanishes at 0.5: 0.25 * 1 + 0.5 *
             // (-1) + 0.25 * 1 = 0.
             c->Points[0][1] = -1.0;
             c->Points[0][2] = 1.0;
             return CagdCrvEval(c.get(), 0.5) == nullptr;
         },
         CAGD_ERR_W_ZERO, "Zero weight"},
        {"subdivision at the domain end",
         [] { return CagdCrvSubdivAtParam(Cubic().get(), 0.0) == nullptr; },
         CAGD_ERR_T_NOT_IN_CRV, "Parameter t is outside the curve's domain"},
        {"empty region",
         [] { return CagdCrvRegionFromCrv(Cubic().get(), 0.5, 0.5) == nullptr; },
         CAGD_ERR_WRONG_DOMAIN, "Wrong domain"},
        {"degree lowered", [] { return CagdCrvDegreeRaiseN(Cubic().get(), 3) == nullptr; },
         CAGD_ERR_WRONG_ORDER, "Wrong order"},
        {"replacement knots of the wrong count",
         [] {
             // Four knots are offered to replace the ten that 6 points of order 4 need.
             const double kv[] = {0, 0, 1, 1};
             return CagdCrvRefineAtParams(Cubic().get(), TRUE, kv, 4) == nullptr;
         },
         CAGD_ERR_NUM_KNOT_MISMATCH, "Number of knots does not match"},
        {"Bezier domain moved",
         [] {
             Crv c(BzrCrvNew(3, CAGD_PT_E2_TYPE));
             return !CagdCrvSetDomain(c.get(), 0.0, 2.0);
         },
         CAGD_ERR_BSP_CRV_EXPECT, "B-spline curve expected"},
        {"integral of a rational curve",
         [] {
             Crv c(BspCrvCreateUnitCircle());
             return CagdCrvIntegrate(c.get()) == nullptr;
         },
         CAGD_ERR_POLYNOMIAL_EXPECTED, "Polynomial freeform expected"},
        {"rational derivative beyond the maximum order",
         [] {
             // Order 40 is within the limit, but the quotient rule squares the denominator: degree
             // 39 becomes 78, so the derivative would need order 79.
             Crv c(BzrCrvNew(40, CAGD_PT_P1_TYPE));
             return CagdCrvDerive(c.get()) == nullptr;
         },
         CAGD_ERR_WRONG_ORDER, "Wrong order"},
        {"product with a non-scalar",
         [] { return CagdCrvMult(Cubic().get(), Cubic().get()) == nullptr; },
         CAGD_ERR_SCALAR_EXPECTED, "Scalar freeform expected"},
        {"arc of 180 degrees",
         [] {
             // Start and end are opposite each other, so the three points are collinear and do not
             // determine the plane of the arc.
             const double s[3] = {1, 0, 0}, c[3] = {0, 0, 0}, e[3] = {-1, 0, 0};
             return BzrCrvCreateArc(s, c, e) == nullptr;
         },
         CAGD_ERR_180_ARC, "Arc of 180 degrees or more"},
        {"normal of a straight line",
         [] {
             // Two control points make a straight segment. It has no curvature, so no direction
             // stands out as its normal.
             Crv c(BzrCrvNew(2, CAGD_PT_E3_TYPE));
             c->Points[1][1] = 1.0;
             c->Points[3][1] = 1.0;
             double n[3];
             return !CagdCrvNormalToData(c.get(), 0.5, TRUE, n);
         },
         CAGD_ERR_CANNOT_COMPUTE_NRML, "Cannot compute the normal"},
        {"arc length with no tolerance",
         [] { return CagdCrvArcLength(Cubic().get(), 0.0) < 0.0; }, CAGD_ERR_OUT_OF_RANGE,
         "Value out of range"},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A recorder per iteration keeps one case's errors out of the next, and it has to exist
        // before Fails() runs.
        vorn_test::LibErrorRecorder recorder;
        EXPECT_TRUE(c.Fails());
        // This has to be fatal, since front() on an empty vector is undefined.
        ASSERT_FALSE(recorder.Errors.empty());
        // Only the first error is compared, so a call may report further ones as the failure
        // passes up through its callers.
        EXPECT_EQ(recorder.Errors.front(), (vorn_test::LibError{VORN_LIB_CAGD, c.Code}));
        EXPECT_STREQ(VornCagdDescribeError(c.Code), c.Message);
    }
}

TEST(CrvErrors, WithoutALibraryHandlerTheMessageReachesTheFatalHandler)
{
    // A lambda converts to a plain function pointer only if it captures nothing. A static can be
    // used without a capture, and clearing it keeps a repeated run in the same process from seeing
    // old texts.
    static std::vector<std::string> texts;
    texts.clear();
    VornPrintFuncType old = VornSetFatalErrorFunc([](const char *Msg) { texts.emplace_back(Msg); });
    Crv c = Cubic();
    EXPECT_EQ(CagdCrvEval(c.get(), -5.0), nullptr);
    // The previous handler goes back before the ASSERT below, whose early return would otherwise
    // leave this test's handler installed.
    VornSetFatalErrorFunc(old);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "CAGD_LIB fatal error: Parameter t is outside the curve's domain\n");
}
