// Knot-vector toolkit: uniform vectors, validity checks and repairs,
// multiplicities, set operations, affine maps and Greville abscissae.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "cagd_knot_kind.h"
#include "freeform_test_support.h"

namespace {

// Takes ownership of KV: the values are copied out and the array is freed, so it must come from
// the library's allocator and hold at least Len knots. This lets an expectation compare a returned
// array without leaking it.
std::vector<double> Take(double *KV, int Len)
{
    std::vector<double> v(KV, KV + Len);
    VornFree(KV);
    return v;
}

} // namespace

TEST(KnotUniform, OpenFloatPeriodicAndDiscontinuousVectors)
{
    // 5 points of order 3 need 8 knots. Three at each end leave 5 - 3 = 2 interior ones, which cut
    // [0, 1] into thirds.
    EXPECT_EQ(Take(BspKnotUniformOpen(5, 3, nullptr), 8),
              (std::vector<double>{0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1}));
    // Floating: uniform, domain [KV[Order-1], KV[Len]] = [0, 1].
    EXPECT_EQ(Take(BspKnotUniformFloat(4, 3, nullptr), 7),
              (std::vector<double>{-1, -0.5, 0, 0.5, 1, 1.5, 2}));
    // Periodic of 4 points, order 3: called with 4 + 3 - 1 points, 4 + 2*3 - 1 knots.
    std::vector<double> periodic = Take(BspKnotUniformPeriodic(6, 3, nullptr), 9);
    // The domain runs from index Order - 1 = 2 to index 6, four steps of 0.25, one for each
    // distinct point of the periodic curve.
    EXPECT_DOUBLE_EQ(periodic[2], 0.0);
    EXPECT_DOUBLE_EQ(periodic[6], 1.0);
    EXPECT_DOUBLE_EQ(periodic[1] - periodic[0], 0.25);
    // The interior knot appears as often as the order, so the curve may break there. The 4 points
    // form two separate pieces of 2.
    EXPECT_EQ(Take(BspKnotDiscontUniformOpen(4, 2, nullptr), 6),
              (std::vector<double>{0, 0, 0.5, 0.5, 1, 1}));
    // Filling a caller's array returns that array.
    double kv[6];
    // kv is on the stack, so it does not go through Take, which would free it.
    EXPECT_EQ(BspKnotUniformOpen(3, 3, kv), kv);
    EXPECT_TRUE(BspKnotHasOpenEC(kv, 3, 3));
}

TEST(KnotUniform, ClassifiesTheEndConditionOfAKnotVector)
{
    const int len = 6, order = 4;
    std::vector<double> open(len + order), floating(len + order), periodic(len + order);
    BspKnotUniformOpen(len, order, open.data());
    BspKnotUniformFloat(len, order, floating.data());
    BspKnotUniformPeriodic(len, order, periodic.data());
    EXPECT_EQ(BspIsKnotUniform(len, order, open.data()), CAGD_END_COND_OPEN);
    EXPECT_EQ(BspIsKnotUniform(len, order, floating.data()), CAGD_END_COND_FLOAT);
    // The same numbers as floating: a periodic curve says so by its own flag.
    EXPECT_EQ(BspIsKnotUniform(len, order, periodic.data()), CAGD_END_COND_FLOAT);

    // Scaled and shifted vectors keep their kind.
    std::vector<double> shifted = open;
    // This maps [0, 1] to [3, 5]. The interior steps stay equal to each other, which is what the
    // classification depends on.
    for (double &t : shifted)
        t = 3.0 + 2.0 * t;
    EXPECT_EQ(BspIsKnotUniform(len, order, shifted.data()), CAGD_END_COND_OPEN);

    // Uneven interior, an open vector with a doubled interior knot, a
    // repeated end on one side only, a decreasing step, null, too short.
    std::vector<double> uneven = open;
    // Index order is the first interior knot. It moves from 1/3 to about 0.433 while the end knots
    // stay as they were.
    uneven[order] += 0.1;
    std::vector<double> oneSided = floating;
    // The assignments run from right to left, so the first four knots all take the value of the
    // fourth. That end is now open while the other is still uniform, and the vector matches
    // neither kind.
    oneSided[0] = oneSided[1] = oneSided[2] = oneSided[3];
    EXPECT_EQ(BspIsKnotUniform(len, order, uneven.data()), CAGD_END_COND_GENERAL);
    EXPECT_EQ(BspIsKnotUniform(len, order, oneSided.data()), CAGD_END_COND_GENERAL);
    const double flat[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(BspIsKnotUniform(len, order, flat), CAGD_END_COND_GENERAL);
    EXPECT_EQ(BspIsKnotUniform(len, order, nullptr), CAGD_END_COND_GENERAL);
    EXPECT_EQ(BspIsKnotUniform(order - 1, order, open.data()), CAGD_END_COND_GENERAL);
}

TEST(KnotVerify, ValidInvalidAndCorrectedVectors)
{
    // Expected is 1 for a valid vector, -1 for one that was corrected in place and 0 for an
    // invalid one. After is the vector expected afterwards and is left empty for invalid rows.
    struct Row {
        std::vector<double> KV;
        int Order, Len;
        int Expected;
        std::vector<double> After;
    };
    const double nan = NAN;
    const std::vector<Row> rows = {
        {{0, 0, 0.5, 1, 1}, 2, 3, 1, {0, 0, 0.5, 1, 1}},
        {{0, 0, 0.5, 0.5 + 1e-12, 1, 1}, 2, 4, -1, {0, 0, 0.5, 0.5, 1, 1}},
        {{0, 0, 0.5, 0.5 - 1e-12, 1, 1}, 2, 4, -1, {0, 0, 0.5, 0.5, 1, 1}},
        {{0, 0, 0.6, 0.4, 1, 1}, 2, 4, 0, {}},        // a real decrease
        {{0, 0, 0.5, 0.5, 0.5, 1, 1}, 2, 5, 0, {}},   // multiplicity above the order
        {{0, 0, 1, 1}, 2, 1, 0, {}},                  // fewer points than the order
        {{1, 1, 1, 1}, 2, 2, 0, {}},                  // empty domain
        {{0, 0, nan, 1, 1}, 2, 3, 0, {}},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The check may rewrite the vector, and the table is const, so it works on a copy.
        std::vector<double> kv = rows[i].KV;
        EXPECT_EQ(BspKnotVerifyKVValidity(kv.data(), rows[i].Order, rows[i].Len, 1e-9),
                  rows[i].Expected);
        if (rows[i].Expected != 0) {
            // The comparison is exact: a knot within the tolerance of its predecessor takes the
            // predecessor's value, whether it was 1e-12 above or below it.
            EXPECT_EQ(kv, rows[i].After);
        }
    }
}

TEST(KnotQueries, MultiplicityDomainAndEndConditions)
{
    const double kv[] = {0, 0, 0, 0.25, 0.5, 0.5, 1, 1, 1};
    EXPECT_EQ(BspKnotFindMult(kv, 3, 6, 0.5), 2);
    // Knots are matched within a tolerance, so a parameter off by rounding still finds both copies
    // of 0.5.
    EXPECT_EQ(BspKnotFindMult(kv, 3, 6, 0.5 + 1e-13), 2);
    EXPECT_EQ(BspKnotFindMult(kv, 3, 6, 0.3), 0);
    EXPECT_TRUE(BspKnotHasOpenEC(kv, 6, 3));
    EXPECT_TRUE(BspKnotParamInDomain(kv, 6, 3, FALSE, 1.0 + 1e-12));
    EXPECT_FALSE(BspKnotParamInDomain(kv, 6, 3, FALSE, 1.001));
    const double flt[] = {-2, -1, 0, 1, 2, 3};
    EXPECT_FALSE(BspKnotHasOpenEC(flt, 3, 3));
    // With 3 points of order 3 the domain is only [KV[2], KV[3]] = [0, 1]. The value -0.5 lies
    // between the first and last knots but outside the domain.
    EXPECT_FALSE(BspKnotParamInDomain(flt, 3, 3, FALSE, -0.5));
    // Periodic: 2 points of order 3 run over KV[2] .. KV[2 + 3 - 1].
    const double per[] = {-2, -1, 0, 1, 2, 3, 4};
    // KV[4] = 2 is the end of the periodic domain, and the end itself counts as inside.
    EXPECT_TRUE(BspKnotParamInDomain(per, 2, 3, TRUE, 2.0));
}

TEST(KnotSets, MergeKeepsTheLargerMultiplicityAndSubtractRemovesCommonKnots)
{
    // For each value the merge keeps the larger count: 0 twice from a, 0.5 three times and 1 twice
    // from b, and 0.2 and 0.3 once each, 9 in all.
    const double a[] = {0, 0, 0.3, 0.5, 0.5, 1};
    const double b[] = {0, 0.2, 0.5, 0.5, 0.5, 1, 1};
    int len = 0;
    EXPECT_EQ(Take(BspKnotsMerge(a, 6, b, 7, &len), 9),
              (std::vector<double>{0, 0, 0.2, 0.3, 0.5, 0.5, 0.5, 1, 1}));
    EXPECT_EQ(len, 9);
    // Subtraction works copy by copy: 0.5 keeps 3 - 2 = 1 and 1 keeps 2 - 1 = 1, while 0, which a
    // holds more often, disappears.
    EXPECT_EQ(Take(BspKnotSubtrTwo(b, 7, a, 6, &len), 3), (std::vector<double>{0.2, 0.5, 1}));
    EXPECT_EQ(len, 3);
    // The result is empty, so only the length is checked, and the pointer goes straight to
    // VornFree.
    double *none = BspKnotSubtrTwo(a, 6, a, 6, &len);
    EXPECT_EQ(len, 0);
    VornFree(none);
}

TEST(KnotMaps, AffineMapsGrevilleNodesAndEqualSpacing)
{
    double kv[] = {0, 0, 0, 1, 2, 2, 2};
    // The first and last knots go to -1 and 3, a scale of 2, so the middle knot 1 maps to 2 * 1 -
    // 1 = 1.
    BspKnotAffineTrans(kv, 7, -1.0, 3.0);
    EXPECT_EQ(std::vector<double>(kv, kv + 7), (std::vector<double>{-1, -1, -1, 1, 3, 3, 3}));
    // Domain [KV[1], KV[4]] = [0, 3] of a floating order-2 vector onto [10, 16].
    double flt[] = {-1, 0, 1, 2, 3, 4};
    // Here the domain ends and not the outer knots hit the targets. The scale is 6 / 3 = 2, which
    // carries the outer knots -1 and 4 to 8 and 18.
    BspKnotAffineTransOrder(flt, 2, 6, 10.0, 16.0);
    EXPECT_EQ(std::vector<double>(flt, flt + 6), (std::vector<double>{8, 10, 12, 14, 16, 18}));

    // Greville abscissae of the open cubic vector: means of 3 knots, in the domain.
    const double cubic[] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
    // 9 knots of order 4 belong to 5 points. The second node is (0 + 0 + 1) / 3 and the middle one
    // (0 + 1 + 2) / 3 = 1.
    EXPECT_EQ(Take(BspKnotNodes(cubic, 9, 4), 5),
              (std::vector<double>{0, 1.0 / 3, 1, 5.0 / 3, 2}));
    // The ends are left out: three values split [0, 2] into four steps of 0.5.
    EXPECT_EQ(Take(BspKnotPrepEquallySpaced(3, 0.0, 2.0), 3), (std::vector<double>{0.5, 1, 1.5}));
}

TEST(KnotErrors, BadArgumentsAreReported)
{
    vorn_test::LibErrorRecorder recorder;
    // Each call breaks one rule: fewer points than the order, an order above the maximum despite
    // enough points, 5 points that do not divide into pieces of 2, and an interval of zero length.
    EXPECT_EQ(BspKnotUniformOpen(2, 3, nullptr), nullptr);
    EXPECT_EQ(BspKnotUniformOpen(70, 65, nullptr), nullptr);
    EXPECT_EQ(BspKnotDiscontUniformOpen(5, 2, nullptr), nullptr);
    EXPECT_EQ(BspKnotPrepEquallySpaced(3, 1.0, 1.0), nullptr);
    const std::vector<vorn_test::LibError> expected = {
        {VORN_LIB_CAGD, CAGD_ERR_WRONG_ORDER},
        {VORN_LIB_CAGD, CAGD_ERR_WRONG_ORDER},
        {VORN_LIB_CAGD, CAGD_ERR_NUM_KNOT_MISMATCH},
        {VORN_LIB_CAGD, CAGD_ERR_WRONG_DOMAIN},
    };
    // The whole list is compared, so each call has to report exactly one error, in the order of
    // the calls.
    EXPECT_EQ(recorder.Errors, expected);
}
