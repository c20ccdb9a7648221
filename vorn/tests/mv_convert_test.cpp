// Multivariates to and from curves, surfaces and trivariates (exact moves),
// power to Bezier and Bezier to B-spline multivariates, and the Bezier
// triangle of a Gregory patch.
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "misc_test_support.h"
#include "mvar.h"
#include "triv.h"
#include "trng.h"

namespace {

// The stored arrays of PType (weights only when rational) are bit-equal.
void ExpectSameMesh(double *const A[CAGD_MAX_PT_SIZE], double *const B[CAGD_MAX_PT_SIZE],
                    CagdPointType PType, int NumPts)
{
    // Slot 0 holds the weights and the coordinates start at slot 1: a P2 mesh compares slots 0 to
    // 2, an E1 mesh slot 1 alone. Comparing bytes is stricter than ==, as it also tells 0.0 from
    // -0.0.
    for (int k = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; k <= CAGD_NUM_OF_PT_COORD(PType); ++k)
        EXPECT_EQ(std::memcmp(A[k], B[k], sizeof(double) * NumPts), 0) << "coordinate " << k;
}

// The null check comes first because memcmp needs valid arrays. Its ASSERT leaves this helper
// only, not the calling test.
void ExpectSameKnots(const double *A, const double *B, int Count)
{
    ASSERT_TRUE(A != nullptr && B != nullptr);
    EXPECT_EQ(std::memcmp(A, B, sizeof(double) * Count), 0);
}

void FillRandom(double *const Points[CAGD_MAX_PT_SIZE], CagdPointType PType, int NumPts,
                unsigned Seed)
{
    // A fixed seed repeats the same values on each run. Weights from 0.5 to 2 stay positive, so a
    // rational point does not divide by zero. NumPts must match the size of the allocated mesh.
    std::mt19937 rng(Seed);
    std::uniform_real_distribution<double> coord(-1.0, 1.0), weight(0.5, 2.0);
    for (int k = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; k <= CAGD_NUM_OF_PT_COORD(PType); ++k)
        for (int i = 0; i < NumPts; ++i)
            Points[k][i] = k == 0 ? weight(rng) : coord(rng);
}

// The curves cover B-splines with open, periodic and floating ends, then a Bezier and a power
// basis curve, so that the basis and the end conditions must both survive the round trip.
TEST(MvConvertRoundTrip, CurvesComeBackBitEqual)
{
    using vorn_test::EndCond;
    std::vector<vorn_test::Crv> curves;
    curves.push_back(vorn_test::RandomBspCrv(4, 7, true, EndCond::Open, 1));
    curves.push_back(vorn_test::RandomBspCrv(3, 5, false, EndCond::Periodic, 2));
    curves.push_back(vorn_test::RandomBspCrv(3, 6, false, EndCond::Float, 3));
    vorn_test::Crv bezier(BzrCrvNew(5, CAGD_PT_P2_TYPE));
    FillRandom(bezier->Points, bezier->PType, 5, 4);
    curves.push_back(std::move(bezier));
    vorn_test::Crv power(PwrCrvNew(3, CAGD_PT_E1_TYPE));
    FillRandom(power->Points, power->PType, 3, 5);
    curves.push_back(std::move(power));

    for (const vorn_test::Crv &crv : curves) {
        SCOPED_TRACE(testing::Message() << "curve kind " << crv->GType << " periodic "
                                        << crv->Periodic);
        // The value is set on the source before the first conversion and read from the final
        // curve, so it has to pass through both conversions.
        AttrIDSetIntAttrib(&crv->Attr, 141, 7);
        MvarMVStruct *mv = MvarCnvrtCrvToMV(crv.get());
        ASSERT_NE(mv, nullptr);
        EXPECT_EQ(mv->Dim, 1);
        EXPECT_EQ(mv->Lengths[0], crv->Length);
        EXPECT_EQ(mv->Orders[0], crv->Order);
        CagdCrvStruct *back = MvarCnvrtMVToCrv(mv);
        // Freed before the curve is looked at: the result must own its arrays, as one that still
        // pointed into the multivariate would be reading freed memory below.
        MvarMVFree(mv);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GType, crv->GType);
        EXPECT_EQ(back->PType, crv->PType);
        EXPECT_EQ(back->Length, crv->Length);
        EXPECT_EQ(back->Order, crv->Order);
        EXPECT_EQ(back->Periodic, crv->Periodic);
        ExpectSameMesh(back->Points, crv->Points, crv->PType, crv->Length);
        // Bezier and power basis curves have no knot vector to compare.
        if (CAGD_IS_BSPLINE_CRV(crv))
            ExpectSameKnots(back->KnotVector, crv->KnotVector, CAGD_CRV_KV_LEN(crv.get()));
        EXPECT_EQ(AttrIDGetIntAttrib(back->Attr, 141), 7);
        CagdCrvFree(back);
    }
}

TEST(MvConvertRoundTrip, SurfacesAndTrivariatesComeBackBitEqual)
{
    // 5 x 4 control points, hence the 20 below, with orders 3 and 2; only v is periodic, so
    // swapped directions would show.
    CagdSrfStruct *srf = BspPeriodicSrfNew(5, 4, 3, 2, FALSE, TRUE, CAGD_PT_P3_TYPE);
    FillRandom(srf->Points, srf->PType, 20, 6);
    srf->UKnotVector[3] = 0.1; // a non-uniform interior knot
    MvarMVStruct *mv = MvarCnvrtSrfToMV(srf);
    ASSERT_NE(mv, nullptr);
    EXPECT_EQ(mv->Dim, 2);
    // The step between neighbours in v is the length in u: point (i, j) lies at j * 5 + i, for
    // example (2, 3) at 17.
    EXPECT_EQ(mv->SubSpaces[1], 5) << "u runs fastest";
    EXPECT_TRUE(mv->Periodic[1]);
    CagdSrfStruct *backSrf = MvarCnvrtMVToSrf(mv, FALSE);
    ASSERT_NE(backSrf, nullptr);
    EXPECT_EQ(backSrf->UOrder, 3);
    EXPECT_EQ(backSrf->VOrder, 2);
    EXPECT_TRUE(backSrf->VPeriodic);
    ExpectSameMesh(backSrf->Points, srf->Points, srf->PType, 20);
    ExpectSameKnots(backSrf->UKnotVector, srf->UKnotVector, CAGD_SRF_UKV_LEN(srf));
    ExpectSameKnots(backSrf->VKnotVector, srf->VKnotVector, CAGD_SRF_VKV_LEN(srf));
    CagdSrfFree(backSrf);
    MvarMVFree(mv);
    CagdSrfFree(srf);

    // 3 x 4 x 5 gives the 60 points, and all lengths and orders differ between directions, so a
    // mix-up cannot go unnoticed.
    TrivTVStruct *tv = TrivBspTVNew(3, 4, 5, 2, 3, 4, CAGD_PT_E2_TYPE);
    FillRandom(tv->Points, tv->PType, 60, 7);
    mv = MvarCnvrtTVToMV(tv);
    ASSERT_NE(mv, nullptr);
    EXPECT_EQ(mv->Dim, 3);
    TrivTVStruct *backTV = MvarCnvrtMVToTV(mv);
    ASSERT_NE(backTV, nullptr);
    EXPECT_EQ(backTV->WOrder, 4);
    ExpectSameMesh(backTV->Points, tv->Points, tv->PType, 60);
    // Length 5 plus order 4 makes 9 knots in w.
    ExpectSameKnots(backTV->WKnotVector, tv->WKnotVector, 9);

    // mv still has three directions, so it fits neither a curve nor a surface. These two refusals
    // and the null curve give one message each, three in all.
    vorn_test::CapturedMessages messages;
    EXPECT_EQ(MvarCnvrtMVToCrv(mv), nullptr);
    EXPECT_EQ(MvarCnvrtMVToSrf(mv, FALSE), nullptr);
    EXPECT_EQ(MvarCnvrtCrvToMV(nullptr), nullptr);
    EXPECT_EQ(messages.Messages.size(), 3u);
    TrivTVFree(backTV);
    MvarMVFree(mv);
    TrivTVFree(tv);
}

TEST(MvConvertBasis, PowerCubicToBezierEvaluatesEqual)
{
    // p(t) = (1 - 2t + 3t^2 - 4t^3, 0.5 + t^3).
    const int lengths[1] = {4};
    // Point i is the coefficient of t^i, so a cubic needs four points.
    MvarMVStruct *power = MvarPwrMVNew(1, lengths, CAGD_PT_E2_TYPE);
    const double x[4] = {1, -2, 3, -4}, y[4] = {0.5, 0, 0, 1};
    std::memcpy(power->Points[1], x, sizeof(x));
    std::memcpy(power->Points[2], y, sizeof(y));
    // For x the Bezier points are 1, 1/3, 2/3 and -2; the last equals p(1) = 1 - 2 + 3 - 4.
    MvarMVStruct *bezier = MvarCnvrtPwr2BzrMV(power);
    ASSERT_NE(bezier, nullptr);
    EXPECT_EQ(bezier->GType, MVAR_BEZIER_TYPE);
    CagdCrvStruct *crv = MvarCnvrtMVToCrv(bezier);
    ASSERT_NE(crv, nullptr);
    // i / 99 reaches both 0 and 1, so the end points are tested too. The change of basis rounds,
    // hence a tolerance in place of bit equality.
    for (int i = 0; i < 100; ++i) {
        const double t = i / 99.0;
        double p[3];
        ASSERT_TRUE(CagdCrvEvalToE3(crv, t, p));
        EXPECT_NEAR(p[0], 1 - 2 * t + 3 * t * t - 4 * t * t * t, 1e-13) << "t = " << t;
        EXPECT_NEAR(p[1], 0.5 + t * t * t, 1e-13) << "t = " << t;
    }
    CagdCrvFree(crv);
    MvarMVFree(bezier);
    MvarMVFree(power);

    // A multivariate that is already Bezier is refused with null and one message, not passed
    // through.
    vorn_test::CapturedMessages messages;
    const int bzrLengths[1] = {3};
    MvarMVStruct *notPower = MvarBzrMVNew(1, bzrLengths, CAGD_PT_E1_TYPE);
    EXPECT_EQ(MvarCnvrtPwr2BzrMV(notPower), nullptr);
    EXPECT_EQ(messages.Messages.size(), 1u);
    MvarMVFree(notPower);
}

TEST(MvConvertBasis, PowerSurfaceToBezierAndBezierToBspline)
{
    // p(u, v) = sum c_ij u^i v^j, degrees 2 in u and 3 in v, one coordinate.
    const int lengths[2] = {3, 4};
    MvarMVStruct *power = MvarPwrMVNew(2, lengths, CAGD_PT_E1_TYPE);
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> coef(-2.0, 2.0);
    double c[4][3];
    // j is the power of v and i that of u, with u running fastest: the coefficient of u^2 v^3
    // lands at 3 * 3 + 2 = 11, the last of 12.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 3; ++i)
            power->Points[1][j * 3 + i] = c[j][i] = coef(rng);
    MvarMVStruct *bezier = MvarCnvrtPwr2BzrMV(power);
    ASSERT_NE(bezier, nullptr);
    MvarMVStruct *bspline = MvarCnvrtBzr2BspMV(bezier);
    ASSERT_NE(bspline, nullptr);
    EXPECT_EQ(bspline->GType, MVAR_BSPLINE_TYPE);
    // Order is degree plus one, so degree 3 in v gives 4.
    EXPECT_EQ(bspline->Orders[1], 4);
    CagdSrfStruct *bzrSrf = MvarCnvrtMVToSrf(bezier, FALSE);
    // With TRUE the B-spline comes back as a Bezier surface, which closes the chain from power
    // through Bezier and B-spline.
    CagdSrfStruct *bspSrf = MvarCnvrtMVToSrf(bspline, TRUE);
    ASSERT_TRUE(bzrSrf != nullptr && bspSrf != nullptr);
    EXPECT_EQ(bspSrf->GType, CAGD_SBEZIER_TYPE) << "one Bezier patch asked for";
    for (int a = 0; a <= 10; ++a)
        for (int b = 0; b <= 10; ++b) {
            const double u = a / 10.0, v = b / 10.0;
            // The sum is taken straight from the coefficients, independent of the conversions.
            // std::pow(0, 0) is 1, so the constant term also counts on the borders u = 0 and v =
            // 0.
            double expected = 0.0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 3; ++i)
                    expected += c[j][i] * std::pow(u, i) * std::pow(v, j);
            double p[3], q[3];
            ASSERT_TRUE(CagdSrfEvalToE3(bzrSrf, u, v, p));
            ASSERT_TRUE(CagdSrfEvalToE3(bspSrf, u, v, q));
            EXPECT_NEAR(p[0], expected, 1e-12) << u << ", " << v;
            EXPECT_NEAR(q[0], expected, 1e-12) << u << ", " << v;
        }
    CagdSrfFreeList(bspSrf);
    CagdSrfFree(bzrSrf);
    MvarMVFree(bspline);
    MvarMVFree(bezier);
    MvarMVFree(power);
}

TEST(MvConvertTriangle, GregoryKeepsTheBoundaryAndAveragesTheInterior)
{
    // For length 4 the Gregory triangle holds 13 points: ten as in a cubic Bezier triangle, 4 * 5
    // / 2, and three more at 10 to 12.
    TrngTriangSrfStruct *gregory = TrngTriSrfNew(TRNG_TRISRF_GREGORY_TYPE, CAGD_PT_P3_TYPE, 4);
    ASSERT_NE(gregory, nullptr);
    FillRandom(gregory->Points, gregory->PType, 13, 11);
    TrngTriangSrfStruct *bezier = TrngCnvrtGregory2BzrTriSrf(gregory);
    ASSERT_NE(bezier, nullptr);
    EXPECT_EQ(bezier->GType, TRNG_TRISRF_BEZIER_TYPE);
    EXPECT_EQ(bezier->Length, 4);
    EXPECT_EQ(TrngTriSrfMeshSize(bezier), 10);
    for (int k = 0; k <= 3; ++k)
        for (int i = 0; i < 10; ++i) {
            const double *g = gregory->Points[k];
            // The rows hold 4, 3, 2 and 1 points, which makes index 5, the middle of the second
            // row, the only interior one. It becomes the mean of points 10 to 12, and the
            // Gregory's own point 5 is not used. Slot 0, the weights, follows the same rule.
            const double expected = i == 5 ? (g[10] + g[11] + g[12]) / 3.0 : g[i];
            // Equality within a few units in the last place, since the mean may round differently
            // with another order of operations.
            EXPECT_DOUBLE_EQ(bezier->Points[k][i], expected) << "slot " << k << ", point " << i;
        }
    TrngTriSrfFree(bezier);

    vorn_test::CapturedMessages messages;
    TrngTriangSrfStruct *plain = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 4);
    EXPECT_EQ(TrngCnvrtGregory2BzrTriSrf(plain), nullptr);
    EXPECT_EQ(messages.Messages.size(), 1u);
    TrngTriSrfFree(plain);
    TrngTriSrfFree(gregory);
}

} // namespace
