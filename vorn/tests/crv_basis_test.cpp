// The basis functions seen through evaluation: a curve whose control points
// are the unit vectors e_i evaluates to the vector of its basis functions.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "crv_test_support.h"

using vorn_test::Crv;

namespace {

// N_{i,k}(t) straight from the recursive definition (right-continuous, with
// the last interval closed), as an independent reference.
double CoxDeBoor(const std::vector<double> &KV, int i, int k, double t, double TMax)
{
    if (k == 1) {
        if (KV[i] <= t && t < KV[i + 1])
            return 1.0;
        return t == TMax && KV[i] < t && KV[i + 1] == t ? 1.0 : 0.0;
    }
    double value = 0.0;
    if (KV[i + k - 1] > KV[i])
        value += (t - KV[i]) / (KV[i + k - 1] - KV[i]) * CoxDeBoor(KV, i, k - 1, t, TMax);
    if (KV[i + k] > KV[i + 1])
        value += (KV[i + k] - t) / (KV[i + k] - KV[i + 1]) * CoxDeBoor(KV, i + 1, k - 1, t, TMax);
    return value;
}

// A curve of Length points of type E<Length> with point i = e_i.
Crv UnitVectorCrv(Crv C)
{
    for (int i = 0; i < C->Length; ++i)
        for (int c = 1; c <= C->Length; ++c)
            C->Points[c][i] = i + 1 == c ? 1.0 : 0.0;
    return C;
}

} // namespace

TEST(CrvBasis, BSplineBasisIsAPartitionOfUnityAndMatchesTheDefinition)
{
    // Interior knots with a double and a triple knot.
    const std::vector<double> kv = {0, 0, 0, 0, 0.1, 0.35, 0.35, 0.6, 0.6, 0.6, 0.9, 1, 1, 1, 1};
    const int order = 4, length = static_cast<int>(kv.size()) - order;
    Crv crv = UnitVectorCrv(Crv(BspCrvNew(length, order, CAGD_MAKE_PT_TYPE(0, length))));
    ASSERT_TRUE(crv);
    std::copy(kv.begin(), kv.end(), crv->KnotVector);
    for (int s = 0; s <= 500; ++s) {
        const double t = s / 500.0;
        const double *basis = CagdCrvEval(crv.get(), t);
        ASSERT_NE(basis, nullptr);
        double sum = 0.0;
        for (int i = 0; i < length; ++i) {
            EXPECT_GE(basis[i], -1e-15);
            EXPECT_NEAR(basis[i], CoxDeBoor(kv, i, order, t, 1.0), 1e-14) << t << " " << i;
            sum += basis[i];
        }
        EXPECT_NEAR(sum, 1.0, 1e-14) << t;
    }
}

TEST(CrvBasis, CubicBezierBasisIsBernstein)
{
    Crv bzr = UnitVectorCrv(Crv(BzrCrvNew(4, CAGD_PT_E4_TYPE)));
    ASSERT_TRUE(bzr);
    for (int s = 0; s <= 100; ++s) {
        const double t = s / 100.0, u = 1.0 - t;
        const double bernstein[4] = {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
        const double *basis = BzrCrvEvalAtParam(bzr.get(), t);
        ASSERT_NE(basis, nullptr);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(basis[i], bernstein[i], 1e-15) << t;
    }
}

TEST(CrvBasis, PeriodicCurveRepeatsItsFirstPoints)
{
    // A periodic curve equals the floating curve whose points run on around.
    for (int order = 2; order <= 5; ++order) {
        SCOPED_TRACE(order);
        Crv per = vorn_test::RandomBspCrv(order, 7, true, vorn_test::EndCond::Periodic, 11);
        Crv flt(BspCrvNew(7 + order - 1, order, CAGD_PT_P3_TYPE));
        ASSERT_TRUE(per && flt);
        std::copy(per->KnotVector, per->KnotVector + 7 + 2 * order - 1, flt->KnotVector);
        for (int i = 0; i < flt->Length; ++i)
            for (int c = 0; c <= 3; ++c)
                flt->Points[c][i] = per->Points[c][i % 7];
        EXPECT_LT(vorn_test::MaxDeviation(per.get(), flt.get()), 1e-15);
        // Closed: the ends meet, and so do the first derivatives from order 3 on.
        double a, b, pa[3], pb[3], ta[3], tb[3];
        vorn_test::Domain(per.get(), a, b);
        ASSERT_TRUE(vorn_test::EvalE3(per.get(), a, pa) && vorn_test::EvalE3(per.get(), b, pb));
        EXPECT_LT(vorn_test::Dist(pa, pb), 1e-14);
        if (order >= 3) {
            ASSERT_TRUE(CagdCrvTangentToData(per.get(), a, FALSE, ta));
            ASSERT_TRUE(CagdCrvTangentToData(per.get(), b, FALSE, tb));
            EXPECT_LT(vorn_test::Dist(ta, tb), 1e-12);
        }
    }
}

TEST(CrvBasis, EvaluationFormsAgree)
{
    Crv crv = vorn_test::RandomBspCrv(4, 9, true, vorn_test::EndCond::Open, 3);
    ASSERT_TRUE(crv);
    const double t = 0.37 * crv->KnotVector[9];
    double data[CAGD_MAX_PT_SIZE], e3[3];
    ASSERT_TRUE(CagdCrvEvalToData(crv.get(), t, data));
    const double *fromEval = CagdCrvEval(crv.get(), t);
    const double *fromBsp = BspCrvEvalAtParam(crv.get(), t);
    ASSERT_TRUE(fromEval && fromBsp);
    ASSERT_TRUE(CagdCrvEvalToE3(crv.get(), t, e3));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(data[c], fromBsp[c]);
    // Homogeneous (w, wx, wy, wz) against the Euclidean point.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(data[c + 1] / data[0], e3[c], 1e-15);
}
