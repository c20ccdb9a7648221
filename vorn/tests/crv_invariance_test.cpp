// Operations that must leave the curve itself unchanged (knot insertion,
// subdivision and merging, regions, degree raising, conversions, end-condition
// changes, reversal), for orders 2..6, polynomial and rational, open, floating
// and periodic curves with random control points, compared by evaluation at
// 1000 parameters.
#include <random>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "crv_test_support.h"

using vorn_test::Crv;
using vorn_test::EndCond;
using vorn_test::MaxDeviation;

namespace {

// An absolute bound on the distance between corresponding points, used wherever the operation is
// exact up to rounding.
constexpr double kTol = 1e-12;

// Each combination of order, rationality and end condition gets a new random curve of Order + 5
// points. A and B hold the ends of its domain, and the tests place their parameters through At()
// as fractions of it.
class CrvInvariance : public ::testing::TestWithParam<std::tuple<int, bool, EndCond>>
{
  protected:
    void SetUp() override
    {
        const auto [order, rational, end] = GetParam();
        Order = order;
        // The seed depends on the order alone, so a failing case can be reproduced from its name.
        Curve = vorn_test::RandomBspCrv(order, order + 5, rational, end, 1000u + order);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use Curve
        // without checking it again.
        ASSERT_TRUE(Curve);
        vorn_test::Domain(Curve.get(), A, B);
    }
    double At(double Fraction) const { return A + (B - A) * Fraction; }

    int Order = 0;
    Crv Curve;
    double A = 0.0, B = 0.0;
};

TEST_P(CrvInvariance, KnotInsertionAndRefinement)
{
    // The fixed seed keeps the list of knots the same from run to run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> param(A, B);
    // Random knots, one of them three times, one on an existing knot, and the
    // domain ends (which open curves already hold at full multiplicity).
    std::vector<double> knots;
    for (int i = 0; i < 12; ++i)
        knots.push_back(param(rng));
    knots.push_back(knots[0]);
    knots.push_back(knots[0]);
    // The domain starts at index Order - 1, so this is the second knot after its start and lies in
    // the interior for all three end conditions.
    knots.push_back(Curve->KnotVector[Order + 1]);
    knots.push_back(A);
    knots.push_back(B);
    // The knots go in unsorted and with repeats. FALSE adds them to the existing vector, where
    // TRUE would replace it.
    Crv refined(CagdCrvRefineAtParams(Curve.get(), FALSE, knots.data(), (int)knots.size()));
    ASSERT_TRUE(refined);
    EXPECT_FALSE(refined->Periodic);
    EXPECT_LT(MaxDeviation(Curve.get(), refined.get()), kTol);

    Crv single(BspCrvKnotInsert(Curve.get(), At(0.3)));
    ASSERT_TRUE(single);
    EXPECT_LT(MaxDeviation(Curve.get(), single.get()), kTol);

    // Multiplicity stops at the order: the curve may break there but not change.
    Crv same(BspCrvKnotInsertNSame(Curve.get(), At(0.6), Order + 2));
    ASSERT_TRUE(same);
    // Order + 2 copies were requested: for order 4 that is six, of which four are kept.
    EXPECT_EQ(BspKnotFindMult(same->KnotVector, Order, same->Length, At(0.6)), Order);
    EXPECT_LT(MaxDeviation(Curve.get(), same.get()), kTol);
}

TEST_P(CrvInvariance, SubdivisionAndMergeBack)
{
    const double t = At(0.43);
    Crv halves(CagdCrvSubdivAtParam(Curve.get(), t));
    ASSERT_TRUE(halves && halves->Pnext);
    // Both are borrowed pointers into the list that halves owns, so halves has to outlive the
    // merging below.
    const CagdCrvStruct *left = halves.get(), *right = halves->Pnext;
    double l0, l1, r0, r1;
    vorn_test::Domain(left, l0, l1);
    vorn_test::Domain(right, r0, r1);
    // Each half keeps the parameters of its stretch of the original, which is why the comparisons
    // below need no parameter map.
    EXPECT_DOUBLE_EQ(l0, A);
    EXPECT_DOUBLE_EQ(l1, t);
    EXPECT_DOUBLE_EQ(r0, t);
    EXPECT_DOUBLE_EQ(r1, B);
    EXPECT_LT(MaxDeviation(left, Curve.get()), kTol);
    EXPECT_LT(MaxDeviation(right, Curve.get()), kTol);

    // The halves meet at the same point, so the merged curve has to match the original for either
    // value of the flag.
    for (VornBType discont : {FALSE, TRUE}) {
        SCOPED_TRACE(discont);
        Crv merged(CagdMergeCrvCrv(left, right, discont, FALSE));
        ASSERT_TRUE(merged);
        EXPECT_LT(MaxDeviation(Curve.get(), merged.get()), kTol);
    }
}

TEST_P(CrvInvariance, RegionKeepsItsParameters)
{
    // The limits are given in descending order on purpose. The region still runs from t2 up to t1
    // in the curve's own direction and is not reversed.
    const double t1 = At(0.71), t2 = At(0.18);
    Crv region(CagdCrvRegionFromCrv(Curve.get(), t1, t2));
    ASSERT_TRUE(region);
    double r0, r1;
    vorn_test::Domain(region.get(), r0, r1);
    EXPECT_DOUBLE_EQ(r0, t2);
    EXPECT_DOUBLE_EQ(r1, t1);
    EXPECT_LT(MaxDeviation(region.get(), Curve.get()), kTol);
    // The whole domain is the open form of the curve.
    Crv whole(CagdCrvRegionFromCrv(Curve.get(), A, B));
    ASSERT_TRUE(whole);
    EXPECT_TRUE(BspKnotHasOpenEC(whole->KnotVector, whole->Length, whole->Order));
    EXPECT_LT(MaxDeviation(Curve.get(), whole.get()), kTol);
}

TEST_P(CrvInvariance, DegreeRaising)
{
    Crv once(CagdCrvDegreeRaise(Curve.get()));
    ASSERT_TRUE(once);
    EXPECT_EQ(once->Order, Order + 1);
    EXPECT_LT(MaxDeviation(Curve.get(), once.get()), kTol);
    // The argument is the order to reach, not the number of raises: for order 4 it is 6.
    Crv twice(CagdCrvDegreeRaiseN(Curve.get(), Order + 2));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->Order, Order + 2);
    EXPECT_LT(MaxDeviation(Curve.get(), twice.get()), kTol);
    // Each distinct knot gains one multiplicity per degree, no more: an open
    // curve gains one point per polynomial piece.
    if (std::get<2>(GetParam()) == EndCond::Open) {
        Crv pieces(CagdCnvrtBsp2BzrCrv(Curve.get()));
        // An open curve of order 4 has 9 points and, with 5 distinct interior knots, 6 pieces.
        // Raising gives 9 + 6 = 15 points, matching 20 knots of order 5: the old 13 plus one for
        // each of the 7 distinct values.
        EXPECT_EQ(once->Length, Curve->Length + CagdListLength(pieces.get()));
    }
}

TEST_P(CrvInvariance, BezierPiecesAndBack)
{
    Crv pieces(CagdCnvrtBsp2BzrCrv(Curve.get()));
    ASSERT_TRUE(pieces);
    // These are the distinct knots of the domain, starting at index Order - 1. Repeated knots
    // bound an empty span and produce no Bezier piece, so they are dropped.
    std::vector<double> breaks;
    for (int i = Order - 1; i <= vorn_test::EvalLengthOf(Curve.get()); ++i)
        if (breaks.empty() || Curve->KnotVector[i] > breaks.back())
            breaks.push_back(Curve->KnotVector[i]);
    // This has to be fatal because the loop below reads breaks[i + 1] for each piece.
    ASSERT_EQ(CagdListLength(pieces.get()), (int)breaks.size() - 1);
    int i = 0;
    for (const CagdCrvStruct *piece = pieces.get(); piece; piece = piece->Pnext, ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(CAGD_IS_BEZIER_CRV(piece));
        const double b0 = breaks[i], b1 = breaks[i + 1];
        // A Bezier piece runs over [0, 1], so u is mapped to the knot span it came from: u = 0.5
        // is compared with the middle of [b0, b1].
        EXPECT_LT(MaxDeviation(piece, Curve.get(), [=](double u) { return b0 + u * (b1 - b0); }),
                  kTol);
        // The B-spline form keeps the piece's [0, 1] domain, so the two are compared at equal
        // parameters.
        Crv bsp(CagdCnvrtBzr2BspCrv(piece));
        ASSERT_TRUE(bsp);
        EXPECT_LT(MaxDeviation(piece, bsp.get()), kTol);
    }
}

TEST_P(CrvInvariance, EndConditionConversions)
{
    // The conversions form a chain, periodic to floating to open. A curve that is not periodic
    // enters it as a plain copy, so the second step is tested for all kinds.
    Crv flt(Curve->Periodic ? CagdCnvrtPeriodic2FloatCrv(Curve.get()) : CagdCrvCopy(Curve.get()));
    ASSERT_TRUE(flt);
    EXPECT_FALSE(flt->Periodic);
    EXPECT_LT(MaxDeviation(Curve.get(), flt.get()), kTol);
    Crv open(CagdCnvrtFloat2OpenCrv(flt.get()));
    ASSERT_TRUE(open);
    EXPECT_TRUE(BspKnotHasOpenEC(open->KnotVector, open->Length, open->Order));
    EXPECT_LT(MaxDeviation(Curve.get(), open.get()), kTol);
}

TEST_P(CrvInvariance, ReversalRunsBackwardsOverTheSameDomain)
{
    Crv rev(CagdCrvReverse(Curve.get()));
    ASSERT_TRUE(rev);
    EXPECT_EQ(rev->Periodic, Curve->Periodic);
    double r0, r1;
    vorn_test::Domain(rev.get(), r0, r1);
    // The comparison is exact: reversal has to keep the domain ends bit for bit, not just to
    // within rounding.
    EXPECT_EQ(r0, A);
    EXPECT_EQ(r1, B);
    // Local copies let the lambda capture two numbers instead of the fixture pointer. The map a +
    // b - t sends the start of one curve to the end of the other.
    const double a = A, b = B;
    EXPECT_LT(MaxDeviation(Curve.get(), rev.get(), [=](double t) { return a + b - t; }), kTol);
    Crv back(CagdCrvReverse(rev.get()));
    ASSERT_TRUE(back);
    EXPECT_LT(MaxDeviation(Curve.get(), back.get()), kTol);
}

// GoogleTest requires names that are unique and made of letters, digits and underscores, so the
// tuple is spelled out, beginning for example with Order3Rational.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, bool, EndCond>> &Info)
{
    const auto [order, rational, end] = Info.param;
    return "Order" + std::to_string(order) + (rational ? "Rational" : "Polynomial") +
           vorn_test::EndCondName(end);
}

// Range excludes its upper limit, so the orders are 2 to 6. With two kinds of points and three end
// conditions this makes 5 * 2 * 3 = 30 cases per test.
INSTANTIATE_TEST_SUITE_P(AllKinds, CrvInvariance,
                         ::testing::Combine(::testing::Range(2, 7), ::testing::Bool(),
                                            ::testing::Values(EndCond::Open, EndCond::Float,
                                                              EndCond::Periodic)),
                         CaseName);

TEST(CrvInvarianceBezier, SubdivisionRegionRaisingAndPowerForm)
{
    for (bool rational : {false, true}) {
        SCOPED_TRACE(rational);
        // Five points of order 5 leave no room for interior knots, so the conversion below gives a
        // single Bezier piece.
        Crv bsp = vorn_test::RandomBspCrv(5, 5, rational, EndCond::Open, 5);
        ASSERT_TRUE(bsp);
        Crv bzr(CagdCnvrtBsp2BzrCrv(bsp.get()));
        ASSERT_TRUE(bzr && bzr->Pnext == nullptr);
        // Index 5 is the Length of this open curve and so the end of its domain. Multiplying by it
        // stretches the Bezier's [0, 1] onto that domain.
        const double scale = bsp->KnotVector[5];
        EXPECT_LT(MaxDeviation(bzr.get(), bsp.get(), [=](double u) { return u * scale; }), kTol);

        // Unlike B-spline halves, Bezier halves are each parametrized over [0, 1] again. The left
        // one covers 0.3 * u of the original and the right one 0.3 + 0.7 * u.
        Crv halves(BzrCrvSubdivAtParam(bzr.get(), 0.3));
        ASSERT_TRUE(halves && halves->Pnext);
        EXPECT_LT(MaxDeviation(halves.get(), bzr.get(), [](double u) { return 0.3 * u; }), kTol);
        EXPECT_LT(MaxDeviation(halves->Pnext, bzr.get(), [](double u) { return 0.3 + 0.7 * u; }),
                  kTol);
        // The region is again a Bezier curve over [0, 1], so u maps to 0.2 + (0.65 - 0.2) * u.
        Crv region(CagdCrvRegionFromCrv(bzr.get(), 0.2, 0.65));
        ASSERT_TRUE(region && CAGD_IS_BEZIER_CRV(region.get()));
        EXPECT_LT(MaxDeviation(region.get(), bzr.get(), [](double u) { return 0.2 + 0.45 * u; }),
                  kTol);
        Crv raised(CagdCrvDegreeRaiseN(bzr.get(), 9));
        ASSERT_TRUE(raised);
        EXPECT_EQ(raised->Order, 9);
        EXPECT_LT(MaxDeviation(bzr.get(), raised.get()), kTol);

        // The power form is checked directly, then after conversion back, then reversed, where u
        // corresponds to 1 - u of the Bezier curve.
        Crv power(CagdCnvrtBzr2PwrCrv(bzr.get()));
        ASSERT_TRUE(power && CAGD_IS_POWER_CRV(power.get()));
        EXPECT_LT(MaxDeviation(bzr.get(), power.get()), kTol);
        Crv back(CagdCnvrtPwr2BzrCrv(power.get()));
        ASSERT_TRUE(back);
        EXPECT_LT(MaxDeviation(bzr.get(), back.get()), kTol);
        Crv revPower(CagdCrvReverse(power.get()));
        ASSERT_TRUE(revPower);
        EXPECT_LT(MaxDeviation(bzr.get(), revPower.get(), [](double u) { return 1.0 - u; }), kTol);
    }
}

TEST(CrvInvarianceMerge, ListOfPiecesOfDifferentOrdersAndTypes)
{
    // A polynomial quadratic, a rational cubic and a line, end to end.
    Crv first = vorn_test::RandomBspCrv(3, 4, false, EndCond::Open, 21);
    Crv second = vorn_test::RandomBspCrv(4, 6, true, EndCond::Float, 22);
    Crv third(BzrCrvNew(2, CAGD_PT_E2_TYPE));
    ASSERT_TRUE(first && second && third);
    third->Points[1][0] = 0.5;
    third->Points[2][0] = -0.5;
    third->Points[1][1] = 1.5;
    third->Points[2][1] = 0.25;
    // release() gives each curve up to the list headed by first. A Crv that kept its pointer would
    // free a curve that is still linked.
    first->Pnext = second.release();
    first->Pnext->Pnext = third.release();
    Crv merged(CagdMergeCrvList(first.get(), TRUE));
    ASSERT_TRUE(merged);
    // The result needs a form that can hold every member: rational because of the second, three
    // coordinates although the line has two, and order 4 as the largest of 3, 4 and 2.
    EXPECT_EQ(merged->PType, CAGD_PT_P3_TYPE);
    EXPECT_EQ(merged->Order, 4);
    // Each member reappears over a consecutive stretch of the merged domain.
    double start = 0.0;
    for (const CagdCrvStruct *member = first.get(); member; member = member->Pnext) {
        double a, b;
        vorn_test::Domain(member, a, b);
        // start is the total length of the domains already passed, so a member over [a, b] is
        // expected at [start, start + b - a] and is shifted there by this offset.
        const double offset = start - a;
        // The joints are gaps: the merged curve takes the next member's start there.
        EXPECT_LT(MaxDeviation(member, merged.get(), [=](double t) { return t + offset; }, 1000,
                               a, b - 1e-9 * (b - a)),
                  1e-8);
        start += b - a;
    }
    double m0, m1;
    vorn_test::Domain(merged.get(), m0, m1);
    // The merged domain is as long as the members' domains together, with nothing added at the
    // gaps.
    EXPECT_NEAR(m1, start, 1e-12);
}

} // namespace
