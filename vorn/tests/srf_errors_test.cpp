// Degenerate input to the surface and trivariate mathematics: every row is
// reported through the library handler with its code and message, and the
// call fails cleanly (null or FALSE).
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "cagd.h"
#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "triv.h"

using namespace vorn_test;

namespace
{

// Ordered comparisons with NaN are false, so a check written as "bad if a > b" would let it pass.
// The rows using it require that it is reported.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One table row: a call that has to fail, with the library, the code and the text it must be
// reported under.
struct ErrorRow {
    const char *What;
    VornLibType Lib;
    int Code;
    const char *Message;
    // Builds the bad input and makes the call; true when the call failed.
    std::function<bool()> Call;
};

// Orders 3 x 3 over 5 x 4 control points, rational so that there are weights to damage. Each call
// builds a new surface, so a row can spoil its own without affecting the next.
Srf GoodSrf()
{
    return RandomBspSrf(3, 3, 5, 4, true, EndCond::Open, 77);
}

// Orders 2, 3, 2 over lengths 3, 4, 3 in u, v, w, without weights. The trivariate rows choose
// their bad orders and indices against these numbers.
TV GoodTV()
{
    const int orders[3] = {2, 3, 2}, lengths[3] = {3, 4, 3};
    return RandomBspTV(orders, lengths, false, EndCond::Open, 78);
}

// The good surface with one change.
Srf Broken(const std::function<void(CagdSrfStruct *)> &Change)
{
    // The change is written straight into the finished structure, so it does not pass through any
    // constructor and the called function has to detect it.
    Srf srf = GoodSrf();
    Change(srf.get());
    return srf;
}

// Takes ownership of the result, so that a call which wrongly succeeds fails the test without
// leaking. The curve and trivariate overloads do the same with their own holders.
bool Fails(CagdSrfStruct *Result)
{
    Srf held(Result);
    return !held;
}

bool Fails(CagdCrvStruct *Result)
{
    Crv held(Result);
    return !held;
}

bool Fails(TrivTVStruct *Result)
{
    TV held(Result);
    return !held;
}

// Cast from a plain number to get a direction that the calls must refuse. The w direction serves a
// similar purpose in other rows: it is real, but a surface has no w.
const CagdSrfDirType kBadDir = static_cast<CagdSrfDirType>(1300);

std::vector<ErrorRow> Rows()
{
    const VornLibType cagd = VORN_LIB_CAGD;
    const char *dirMsg = "Undefined parametric direction";
    return {
        {"null surface", cagd, CAGD_ERR_UNDEF_SRF, "Undefined surface type",
         [] {
             double buf[CAGD_MAX_PT_SIZE];
             return !CagdSrfEvalToData(nullptr, 0, 0, buf);
         }},
        {"order above length", cagd, CAGD_ERR_WRONG_ORDER, "Wrong order",
         [] {
             // Gives order 5 over four control points in v; a B-spline needs at least as many
             // points as its order.
             Srf s = Broken([](CagdSrfStruct *S) { S->VOrder = S->VLength + 1; });
             double buf[CAGD_MAX_PT_SIZE];
             return !CagdSrfEvalToData(s.get(), 0.5, 0.5, buf);
         }},
        {"order beyond the maximum", cagd, CAGD_ERR_WRONG_ORDER, "Wrong order",
         [] {
             // The u knot vector still has only 5 + 3 = 8 entries, so the order has to be refused
             // before anything walks ULength + UOrder knots.
             Srf s = Broken([](CagdSrfStruct *S) { S->UOrder = CAGD_MAX_ORDER + 1; });
             return Fails(CagdSrfDerive(s.get(), CAGD_CONST_U_DIR));
         }},
        {"non-monotone knots", cagd, CAGD_ERR_KNOT_NOT_ORDERED, "Knot vector is not ordered",
         [] {
             // With order 3 and five points, knots 3 and 4 are the two interior ones. The damage
             // is in u while the call works on v, so both knot vectors have to be checked.
             Srf s =
                 Broken([](CagdSrfStruct *S) { std::swap(S->UKnotVector[3], S->UKnotVector[4]); });
             const double t = 0.5;
             return Fails(CagdSrfRefineAtParams(s.get(), CAGD_CONST_V_DIR, FALSE, &t, 1));
         }},
        {"non-monotone knots under evaluation", cagd, CAGD_ERR_KNOT_NOT_ORDERED,
         "Knot vector is not ordered",
         [] {
             Srf s =
                 Broken([](CagdSrfStruct *S) { std::swap(S->UKnotVector[3], S->UKnotVector[4]); });
             // Lies between the two exchanged knots, where the disorder affects the span search.
             // The v value is knot 2, the start of the domain for order 3.
             const double u = 0.5 * (s->UKnotVector[3] + s->UKnotVector[4]);
             double buf[CAGD_MAX_PT_SIZE];
             return !CagdSrfEvalToData(s.get(), u, s->VKnotVector[2], buf);
         }},
        {"NaN knot", cagd, CAGD_ERR_KNOT_NOT_ORDERED, "Knot vector is not ordered",
         [] {
             // Knot 3 is the single interior knot of v. Again the damage is in the direction that
             // the call does not name.
             Srf s = Broken([](CagdSrfStruct *S) { S->VKnotVector[3] = kNaN; });
             return Fails(CagdSrfSubdivAtParam(s.get(), 0.5, CAGD_CONST_U_DIR));
         }},
        {"zero weight", cagd, CAGD_ERR_W_ZERO, "Zero weight",
         [] {
             // Points[0] holds the weights, and index 6 is column 1 of row 1, with five points to
             // a row.
             Srf s = Broken([](CagdSrfStruct *S) { S->Points[0][6] = 0.0; });
             return Fails(CagdSrfRegionFromSrf(s.get(), 0.1, 0.2, CAGD_CONST_U_DIR));
         }},
        {"NaN coordinate", cagd, CAGD_ERR_OUT_OF_RANGE, "Value out of range",
         [] {
             Srf s = Broken([](CagdSrfStruct *S) { S->Points[2][3] = kNaN; });
             return Fails(CagdSrfDegreeRaise(s.get(), CAGD_CONST_V_DIR));
         }},
        {"NaN coordinate under evaluation", cagd, CAGD_ERR_OUT_OF_RANGE, "Value out of range",
         [] {
             // With open ends the corner point alone decides the value at (0, 0), so the NaN is
             // certain to enter this evaluation.
             Srf s = Broken([](CagdSrfStruct *S) { S->Points[2][0] = kNaN; });
             double p[3];
             return !CagdSrfEvalToE3(s.get(), 0.0, 0.0, p);
         }},
        {"NaN parameter", cagd, CAGD_ERR_U_NOT_IN_SRF,
         "Parameter u is outside the surface's domain",
         [] {
             Srf s = GoodSrf();
             // The evaluation returns a pointer to coordinates that the caller does not free, so
             // it is compared with null and not handed to Fails.
             return CagdSrfEval(s.get(), kNaN, 0.0) == nullptr;
         }},
        {"u beyond the tolerance", cagd, CAGD_ERR_U_NOT_IN_SRF,
         "Parameter u is outside the surface's domain",
         [] {
             Srf s = GoodSrf();
             double u0, u1, v0, v1;
             CagdSrfDomain(s.get(), &u0, &u1, &v0, &v1);
             // The overshoot of 1e-6 is meant to exceed the end tolerance; a far smaller one, such
             // as 1e-11, is clamped to the end.
             return Fails(CagdCrvFromSrf(s.get(), u1 + 1e-6, CAGD_CONST_U_DIR));
         }},
        {"v beyond the tolerance", cagd, CAGD_ERR_V_NOT_IN_SRF,
         "Parameter v is outside the surface's domain",
         [] {
             Srf s = GoodSrf();
             double n[3];
             return !CagdSrfNormalToData(s.get(), 0.0, -1e-6, TRUE, n);
         }},
        {"subdivision at the domain end", cagd, CAGD_ERR_V_NOT_IN_SRF,
         "Parameter v is outside the surface's domain",
         [] {
             Srf s = GoodSrf();
             double u0, u1, v0, v1;
             CagdSrfDomain(s.get(), &u0, &u1, &v0, &v1);
             // The end of the domain is a valid place to evaluate but not to split, because the
             // second part would have no extent.
             return Fails(CagdSrfSubdivAtParam(s.get(), v1, CAGD_CONST_V_DIR));
         }},
        {"empty region", cagd, CAGD_ERR_WRONG_DOMAIN, "Wrong domain",
         [] {
             Srf s = GoodSrf();
             // Both limits are equal, so the region has zero width even though 0.5 itself is
             // inside the domain.
             return Fails(CagdSrfRegionFromSrf(s.get(), 0.5, 0.5, CAGD_CONST_V_DIR));
         }},
        {"refine with a bad direction", cagd, CAGD_ERR_DIR_NOT_CONST_UV, dirMsg,
         [] {
             Srf s = GoodSrf();
             const double t = 0.5;
             return Fails(CagdSrfRefineAtParams(s.get(), kBadDir, FALSE, &t, 1));
         }},
        {"subdivide with the w direction", cagd, CAGD_ERR_DIR_NOT_CONST_UV, dirMsg,
         [] {
             Srf s = GoodSrf();
             return Fails(CagdSrfSubdivAtParam(s.get(), 0.5, CAGD_CONST_W_DIR));
         }},
        {"derive with a bad direction", cagd, CAGD_ERR_DIR_NOT_CONST_UV, dirMsg,
         [] {
             Srf s = GoodSrf();
             return Fails(CagdSrfDerive(s.get(), kBadDir));
         }},
        {"iso-curve with a bad direction", cagd, CAGD_ERR_DIR_NOT_CONST_UV, dirMsg,
         [] {
             Srf s = GoodSrf();
             return Fails(CagdCrvFromSrf(s.get(), 0.5, kBadDir));
         }},
        {"tangent with a bad direction", cagd, CAGD_ERR_DIR_NOT_CONST_UV, dirMsg,
         [] {
             Srf s = GoodSrf();
             double t[3];
             return !CagdSrfTangentToData(s.get(), 0.5, 0.5, CAGD_CONST_W_DIR, TRUE, t);
         }},
        {"mesh line outside the mesh", cagd, CAGD_ERR_INDEX_NOT_IN_MESH,
         "Index outside the control mesh",
         [] {
             Srf s = GoodSrf();
             // Column indices run from 0 to 4 with five points in u, so 5 is the first one
             // outside.
             return Fails(CagdCrvFromMesh(s.get(), 5, CAGD_CONST_U_DIR));
         }},
        {"replacing knots of the wrong count", cagd, CAGD_ERR_NUM_KNOT_MISMATCH,
         "Number of knots does not match",
         [] {
             Srf s = GoodSrf();
             const double knots[3] = {0, 0.5, 1};
             // TRUE asks for the whole knot vector to be replaced, which needs all eight u knots;
             // three are given.
             return Fails(CagdSrfRefineAtParams(s.get(), CAGD_CONST_U_DIR, TRUE, knots, 3));
         }},
        {"degree raising to a lower order", cagd, CAGD_ERR_WRONG_ORDER, "Wrong order",
         [] {
             Srf s = GoodSrf();
             // The u target of 2 is below the present order 3, and raising cannot lower a degree.
             // The v target alone would be acceptable.
             return Fails(CagdSrfDegreeRaiseN(s.get(), 2, 3));
         }},
        {"Bezier conversion of a B-spline", cagd, CAGD_ERR_BZR_SRF_EXPECT,
         "Bezier surface expected",
         [] {
             Srf s = GoodSrf();
             return Fails(CagdCnvrtBzr2BspSrf(s.get()));
         }},
        {"normal of a surface collapsed to a point", cagd, CAGD_ERR_CANNOT_COMPUTE_NRML,
         "Cannot compute the normal",
         [] {
             Srf s(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE));
             double n[3];
             return !CagdSrfNormalToData(s.get(), 0.5, 0.5, TRUE, n);
         }},
        {"ruled surface of order 1 across", cagd, CAGD_ERR_WRONG_ORDER, "Wrong order",
         [] {
             Crv a = RandomBspCrv(3, 4, false, EndCond::Open, 1);
             return Fails(CagdRuledSrf(a.get(), a.get(), 1, 2));
         }},
        {"extrusion without a vector", cagd, CAGD_ERR_OUT_OF_RANGE, "Value out of range",
         [] {
             Crv a = RandomBspCrv(3, 4, false, EndCond::Open, 2);
             return Fails(CagdExtrudeSrf(a.get(), nullptr));
         }},
        {"revolution about a zero axis", cagd, CAGD_ERR_OUT_OF_RANGE, "Value out of range",
         [] {
             Crv a = RandomBspCrv(3, 4, false, EndCond::Open, 3);
             const double axis[3] = {0, 0, 0};
             // A zero vector has no direction and cannot be normalised into an axis.
             return Fails(CagdSurfaceRevAxis(a.get(), axis));
         }},
        {"trivariate with a bad direction", VORN_LIB_TRIV, CAGD_ERR_DIR_NOT_CONST_UV, dirMsg,
         [] {
             TV tv = GoodTV();
             // The trivariate library reports under its own identifier but shares the numeric
             // codes, so the library has to be compared as well as the code.
             return Fails(TrivTVSubdivAtParam(tv.get(), 0.5, kBadDir));
         }},
        {"trivariate w beyond the domain", VORN_LIB_TRIV, CAGD_ERR_WRONG_DOMAIN, "Wrong domain",
         [] {
             TV tv = GoodTV();
             double buf[CAGD_MAX_PT_SIZE];
             return !TrivTVEvalToData(tv.get(), 0.0, 0.0, 1e3, buf);
         }},
        {"trivariate order above length", VORN_LIB_TRIV, CAGD_ERR_WRONG_ORDER, "Wrong order",
         [] {
             TV tv = GoodTV();
             // Four exceeds the three layers in w. The call extracts at a constant u, so the order
             // is checked in a direction other than the one named.
             tv->WOrder = 4;
             return Fails(TrivSrfFromTV(tv.get(), 0.5, CAGD_CONST_U_DIR, FALSE));
         }},
        {"trivariate layer outside the mesh", VORN_LIB_TRIV, CAGD_ERR_INDEX_NOT_IN_MESH,
         "Index outside the control mesh",
         [] {
             TV tv = GoodTV();
             return Fails(TrivSrfFromMesh(tv.get(), -1, CAGD_CONST_W_DIR));
         }},
    };
}

TEST(SrfErrors, DegenerateInputIsReportedAndFailsCleanly)
{
    // The setter returns the previous handler, so setting null and then restoring is how the
    // current one is read.
    VornLibFatalErrorFuncType before = VornCagdSetFatalErrorFunc(nullptr);
    VornCagdSetFatalErrorFunc(before);
    for (const ErrorRow &row : Rows()) {
        SCOPED_TRACE(row.What);
        // A new recorder for every row means that the first error seen belongs to this row.
        LibErrorRecorder recorder;
        EXPECT_TRUE(row.Call());
        // Must be an ASSERT: the lines below call front(), which is undefined on an empty list.
        ASSERT_FALSE(recorder.Errors.empty());
        EXPECT_EQ(recorder.Errors.front(), (LibError{row.Lib, row.Code}));
        const char *text = row.Lib == VORN_LIB_TRIV
                               ? VornTrivDescribeError(recorder.Errors.front().Code)
                               : VornCagdDescribeError(recorder.Errors.front().Code);
        EXPECT_EQ(std::string(text), row.Message);
    }
    // The recorder put the handler back.
    EXPECT_EQ(VornCagdSetFatalErrorFunc(before), before);
}

} // namespace
