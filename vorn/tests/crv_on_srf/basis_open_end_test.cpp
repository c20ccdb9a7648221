// The B-spline basis at one parameter, the knot searches and the open
// (clamped) form of a curve, against the closed forms of Bernstein and
// uniform B-spline bases.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "cagd_bsp_basis.h"
#include "crv_test_support.h"
#include "freeform_test_support.h"

using vorn_test::Crv;

namespace
{

double Binomial3(int I)
{
    return I == 0 || I == 3 ? 1.0 : 3.0;
}

// The uniform cubic B-spline's four pieces over one unit span, s in [0, 1].
double UniformCubic(int Piece, double S)
{
    // Piece 0 belongs to the function that dies out at s = 1 and piece 3 to the one that starts at
    // s = 0, the order in which the basis array is compared. At s = 0 the values are 1/6, 4/6,
    // 1/6, 0, and they sum to 1 for every s.
    switch (Piece) {
    case 0: return (1 - S) * (1 - S) * (1 - S) / 6;
    case 1: return (3 * S * S * S - 6 * S * S + 4) / 6;
    case 2: return (-3 * S * S * S + 3 * S * S + 3 * S + 1) / 6;
    default: return S * S * S / 6;
    }
}

// The three pieces of the uniform quadratic, in the same order from the function that ends to the
// one that begins. At s = 0.5 they give 1/8, 3/4, 1/8.
double UniformQuadratic(int Piece, double S)
{
    switch (Piece) {
    case 0: return (1 - S) * (1 - S) / 2;
    case 1: return (-2 * S * S + 2 * S + 1) / 2;
    default: return S * S / 2;
    }
}

// A parameter T with the expected index of the first function alive there and the expected local
// position S in its span. On integer knots S = T - (First + order - 1): T = 4.3 with order 4 and
// First 1 gives 0.3. A clamped T takes the S of the domain end it is moved to.
struct SpanCase {
    double T;
    int First;
    double S;
};

} // namespace

TEST(CoxDeBoorBasis, MatchesTheBernsteinAndUniformBasesAndClampsIntoTheDomain)
{
    // Bezier knots: the Bernstein polynomials of degree 3.
    const double bezierKV[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    // Both ends are included: at t = 1 the last span has to count as closed, or every function
    // would vanish there. The expected value relies on std::pow(0, 0) being 1, which makes the end
    // function 1 and the others 0.
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        // Starting from -1, an index that the call leaves unset cannot pass for the expected 0.
        int first = -1;
        const double *b = BspCrvCoxDeBoorBasis(bezierKV, 4, 4, FALSE, t, &first);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(first, 0) << t;
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(b[i], Binomial3(i) * std::pow(t, i) * std::pow(1 - t, 3 - i), 1e-14)
                << "t " << t << " i " << i;
    }

    // Integer knots 0..10, order 4, 7 points: domain [3, 7]; in span [k, k+1]
    // the functions k-3 .. k are the uniform cubic's pieces.
    std::vector<double> floatKV(11);
    for (int i = 0; i < 11; i++)
        floatKV[i] = i;
    // 4.3 lies in [4, 5], so the first function is 4 - 3 = 1. The right end 7.0 is evaluated at s
    // = 1 of the last span [6, 7], not at s = 0 of [7, 8], which is outside the domain.
    for (const SpanCase c : {SpanCase{4.3, 1, 0.3}, SpanCase{3.0, 0, 0.0}, SpanCase{6.75, 3, 0.75},
                             SpanCase{-5.0, 0, 0.0} /* clamped to 3 */, SpanCase{7.0, 3, 1.0}}) {
        int first = -1;
        const double *b = BspCrvCoxDeBoorBasis(floatKV.data(), 4, 7, FALSE, c.T, &first);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(first, c.First) << c.T;
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(b[i], UniformCubic(i, c.S), 1e-14) << "t " << c.T << " i " << i;
    }

    // Periodic, 5 points of order 3 over 10 integer knots: the basis runs
    // over 7 functions, the domain is [2, 7], and the last span's first
    // function passes the number of points.
    std::vector<double> periodicKV(10);
    for (int i = 0; i < 10; i++)
        periodicKV[i] = i;
    // 6.5 lies in [6, 7], so the first index is 6 - 2 = 4 and the functions are 4, 5 and 6. The
    // last two are beyond the five points 0 to 4: the index counts functions of the unwrapped
    // basis.
    for (const SpanCase c : {SpanCase{5.25, 3, 0.25}, SpanCase{6.5, 4, 0.5}, SpanCase{2.0, 0, 0.0}}) {
        int first = -1;
        const double *b = BspCrvCoxDeBoorBasis(periodicKV.data(), 3, 5, TRUE, c.T, &first);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(first, c.First) << c.T;
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(b[i], UniformQuadratic(i, c.S), 1e-14) << "t " << c.T << " i " << i;
    }
}

TEST(CoxDeBoorBasis, RefusesABadOrderOrTooFewPointsWithItsCode)
{
    const double kv[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    struct Case {
        const double *KV;
        int Order, Len, Code;
    };
    // The rows depart from the valid call of order 4 with 4 points: an order below and one above
    // the allowed range, fewer points than the order, and no knots at all, which shares the code
    // of a length mismatch.
    for (const Case c : {Case{kv, 0, 4, CAGD_ERR_WRONG_ORDER},
                         Case{kv, CAGD_MAX_ORDER + 1, 70, CAGD_ERR_WRONG_ORDER},
                         Case{kv, 4, 3, CAGD_ERR_PT_OR_LEN_MISMATCH},
                         Case{nullptr, 4, 4, CAGD_ERR_PT_OR_LEN_MISMATCH}}) {
        // Built anew for each row, so the list compared below holds that row's errors alone;
        // comparing the whole list also catches a second report.
        vorn_test::LibErrorRecorder errors;
        int first = 7;
        EXPECT_EQ(BspCrvCoxDeBoorBasis(c.KV, c.Order, c.Len, FALSE, 0.5, &first), nullptr)
            << c.Order << " " << c.Len;
        EXPECT_EQ(errors.Errors, (std::vector<vorn_test::LibError>{{VORN_LIB_CAGD, c.Code}}))
            << c.Order << " " << c.Len;
    }
}

TEST(KnotSearch, FindsTheLastKnotAtMostAndTheFirstAboveWithinTheTolerance)
{
    // Index by value: 0 at 0 to 2, 1 at 3, 2 at 4 and 5, 3 at 6 to 8. The repeated knots show
    // which copy each search picks.
    const double kv[9] = {0, 0, 0, 1, 2, 2, 3, 3, 3};
    struct Case {
        double T, Tol;
        int LastLE, FirstG;
    };
    // In every row FirstG is LastLE + 1. For T = 2 the last knot at most T is the second copy at
    // 5, and the first above is 6. Below all knots the answers are -1 and 0, and at or past the
    // last knot 8 and 9, so a caller must check the result before using it as an index.
    for (const Case c : {Case{2.0, 0, 5, 6}, Case{1.5, 0, 3, 4}, Case{0.0, 0, 2, 3},
                         Case{-1.0, 0, -1, 0}, Case{3.0, 0, 8, 9}, Case{7.0, 0, 8, 9},
                         // Just below a double knot: within the tolerance it counts as on it.
                         Case{2.0 - 1e-9, 1e-6, 5, 6}, Case{2.0 - 1e-9, 0, 3, 4}}) {
        EXPECT_EQ(BspKnotLastIndexLE(kv, 9, c.T, c.Tol), c.LastLE) << c.T << " " << c.Tol;
        EXPECT_EQ(BspKnotFirstIndexG(kv, 9, c.T, c.Tol), c.FirstG) << c.T << " " << c.Tol;
    }
}

TEST(OpenEnd, TellsClampedCurvesFromFloatingPeriodicAndBezierOnes)
{
    Crv open = vorn_test::RandomBspCrv(4, 6, false, vorn_test::EndCond::Open, 11);
    Crv floating = vorn_test::RandomBspCrv(4, 6, false, vorn_test::EndCond::Float, 12);
    Crv periodic = vorn_test::RandomBspCrv(3, 5, false, vorn_test::EndCond::Periodic, 13);
    Crv bezier(BzrCrvNew(4, CAGD_PT_E3_TYPE));
    Crv halfOpen = vorn_test::RandomBspCrv(4, 6, false, vorn_test::EndCond::Open, 14);
    // Raising the last knot keeps the knots in ascending order and leaves the start alone, so the
    // false expected below shows that both ends have to be clamped.
    halfOpen->KnotVector[CAGD_CRV_KV_LEN(halfOpen.get()) - 1] += 0.5; // the last knot no longer repeats
    EXPECT_TRUE(BspCrvOpenEnd(open.get()));
    EXPECT_FALSE(BspCrvOpenEnd(floating.get()));
    EXPECT_FALSE(BspCrvOpenEnd(periodic.get()));
    // A Bezier curve also passes through its end points, yet the answer is about B-spline knots
    // and is false.
    EXPECT_FALSE(BspCrvOpenEnd(bezier.get()));
    EXPECT_FALSE(BspCrvOpenEnd(halfOpen.get()));
    EXPECT_FALSE(BspCrvOpenEnd(nullptr));
}

TEST(OpenEnd, AFloatingOrPeriodicCurveConvertsToTheSameCurveWithClampedEnds)
{
    // A uniform floating cubic starts at (P0 + 4 P1 + P2) / 6.
    Crv floating(BspCrvNew(7, 4, CAGD_PT_E3_TYPE));
    for (int i = 0; i < 11; i++)
        floating->KnotVector[i] = i;
    for (int i = 0; i < 7; i++) {
        floating->Points[1][i] = std::cos(1.3 * i);
        floating->Points[2][i] = std::sin(0.7 * i) + 0.1 * i;
        floating->Points[3][i] = 0.05 * i * i;
    }
    Crv periodic = vorn_test::RandomBspCrv(3, 5, true, vorn_test::EndCond::Periodic, 21);
    // The loop borrows plain pointers; the two Crv objects above keep ownership, and the
    // conversion leaves the sources usable for the checks that follow.
    for (const CagdCrvStruct *source : {floating.get(), periodic.get()}) {
        Crv open(CagdCnvrtBsp2OpenCrv(source));
        ASSERT_TRUE(open);
        EXPECT_TRUE(BspCrvOpenEnd(open.get()));
        double s0, s1, o0, o1;
        CagdCrvDomain(source, &s0, &s1);
        CagdCrvDomain(open.get(), &o0, &o1);
        // The domains have to agree before the loop below makes sense, since it evaluates both
        // curves at the same t; a conversion that rescaled the parameter would fail here first.
        EXPECT_NEAR(o0, s0, 1e-12);
        EXPECT_NEAR(o1, s1, 1e-12);
        for (int k = 0; k <= 40; k++) {
            const double t = s0 + (s1 - s0) * k / 40;
            double a[3], b[3];
            CagdCrvEvalToE3(source, t, a);
            CagdCrvEvalToE3(open.get(), t, b);
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(a[c], b[c], 1e-12) << "t " << t;
        }
    }
    Crv open(CagdCnvrtBsp2OpenCrv(floating.get()));
    ASSERT_TRUE(open);
    // A clamped curve starts at its first control point, so that point can be compared with the
    // floating curve's value at t = 3. For z the first points are 0, 0.05 and 0.2, giving (0 + 4 *
    // 0.05 + 0.2) / 6 = 0.0667.
    for (int c = 1; c <= 3; c++)
        EXPECT_NEAR(open->Points[c][0],
                    (floating->Points[c][0] + 4 * floating->Points[c][1] + floating->Points[c][2]) / 6,
                    1e-12);
    // The open form of a closed loop ends where it starts.
    Crv loop(CagdCnvrtBsp2OpenCrv(periodic.get()));
    ASSERT_TRUE(loop);
    double first[3], last[3], t0, t1;
    CagdCrvDomain(loop.get(), &t0, &t1);
    CagdCrvEvalToE3(loop.get(), t0, first);
    CagdCrvEvalToE3(loop.get(), t1, last);
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(first[c], last[c], 1e-12);
}

TEST(OpenEnd, ConversionCopiesBezierAndOpenCurvesAndRefusesNull)
{
    Crv open = vorn_test::RandomBspCrv(4, 6, false, vorn_test::EndCond::Open, 31);
    Crv copy(CagdCnvrtBsp2OpenCrv(open.get()));
    ASSERT_TRUE(copy);
    // Each Crv owns its curve, so returning the argument itself would have two owners free the
    // same object.
    EXPECT_NE(copy.get(), open.get());
    // Exact equality is right here: a copy involves no arithmetic, unlike a conversion that
    // inserts knots.
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(copy->Points[2][i], open->Points[2][i]);
    // The points are never filled in, because just the type of the result is looked at: a Bezier
    // curve stays Bezier instead of becoming a B-spline.
    Crv bezier(BzrCrvNew(3, CAGD_PT_E2_TYPE));
    Crv bezierCopy(CagdCnvrtBsp2OpenCrv(bezier.get()));
    ASSERT_TRUE(bezierCopy);
    EXPECT_EQ(bezierCopy->GType, CAGD_CBEZIER_TYPE);
    vorn_test::LibErrorRecorder errors;
    EXPECT_EQ(CagdCnvrtBsp2OpenCrv(nullptr), nullptr);
    EXPECT_EQ(errors.Errors,
              (std::vector<vorn_test::LibError>{{VORN_LIB_CAGD, CAGD_ERR_UNDEF_CRV}}));
}
