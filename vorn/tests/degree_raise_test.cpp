// Degree raising stays exact on knot vectors whose spans differ in length by
// many orders of magnitude (a short span next to long ones is where a blossom
// taken on the wrong piece extrapolates and loses all precision). The raised
// spline is compared with the original inside every span, the short ones
// included, relative to the size of the control points.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "triv.h"
#include "crv_test_support.h"
#include "srf_test_support.h"

namespace {

constexpr double kRelTol = 1e-12;

// Open knots over [0, 1] with the given interior knots (repeats allowed).
std::vector<double> OpenKnots(int Order, const std::vector<double> &Interior)
{
    std::vector<double> kv(static_cast<size_t>(Order), 0.0);
    kv.insert(kv.end(), Interior.begin(), Interior.end());
    kv.insert(kv.end(), static_cast<size_t>(Order), 1.0);
    return kv;
}

// Control points with coordinates of size up to Scale, away from the origin
// so that the scale is not only the spread.
void FillPoints(double *const *Points, int Num, bool Rational, double Scale, std::mt19937 &Rng)
{
    std::uniform_real_distribution<double> coord(-1.0, 1.0), weight(0.5, 2.0);
    for (int i = 0; i < Num; ++i) {
        const double w = Rational ? weight(Rng) : 1.0;
        if (Rational)
            Points[0][i] = w;
        for (int c = 1; c <= 3; ++c)
            Points[c][i] = w * Scale * (0.5 + 0.5 * coord(Rng));
    }
}

vorn_test::Crv MakeCurve(int Order, const std::vector<double> &Interior, bool Rational,
                         unsigned Seed)
{
    const std::vector<double> kv = OpenKnots(Order, Interior);
    const int len = static_cast<int>(kv.size()) - Order;
    vorn_test::Crv crv(BspCrvNew(len, Order, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE));
    std::copy(kv.begin(), kv.end(), crv->KnotVector);
    std::mt19937 rng(Seed);
    FillPoints(crv->Points, len, Rational, 100.0, rng);
    return crv;
}

// Parameters inside and at the ends of every non-empty span of KV.
std::vector<double> SpanSamples(const double *KV, int KVLen)
{
    std::vector<double> ts;
    for (int i = 0; i + 1 < KVLen; ++i) {
        const double a = KV[i], b = KV[i + 1];
        if (!(b > a))
            continue;
        for (double f : {0.0, 0.013, 0.25, 0.5, 0.77, 0.999, 1.0})
            ts.push_back(a + (b - a) * f);
    }
    return ts;
}

// Largest Euclidean control point coordinate.
double CoordScale(double *const *Points, CagdPointType PType, int Num)
{
    double s = 0.0;
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    for (int i = 0; i < Num; ++i)
        for (int c = 1; c <= 3; ++c)
            s = std::max(s, std::fabs(Points[c][i] / (rational ? Points[0][i] : 1.0)));
    return s;
}

double CrvRelDeviation(const CagdCrvStruct *Orig, const CagdCrvStruct *Raised)
{
    double worst = 0.0;
    for (double t : SpanSamples(Orig->KnotVector, Orig->Length + Orig->Order)) {
        double a[3], b[3];
        if (!vorn_test::EvalE3(Orig, t, a) || !vorn_test::EvalE3(Raised, t, b))
            return INFINITY;
        worst = std::max(worst, vorn_test::Dist(a, b));
    }
    return worst / CoordScale(Orig->Points, Orig->PType, Orig->Length);
}

// Interior knots of one hostile layout: a span of relative length Ratio at the
// start, in the middle, at the end, a chain of them, or next to a double knot.
std::vector<double> HostileInterior(int Layout, double Ratio)
{
    switch (Layout) {
    case 0:
        return {Ratio, 0.4, 0.7};
    case 1:
        return {0.3, 0.5, 0.5 + Ratio, 0.8};
    case 2:
        return {0.2, 0.6, 1.0 - Ratio};
    case 3:
        return {0.5, 0.5 + Ratio, 0.5 + 2 * Ratio, 0.5 + 3 * Ratio};
    default:
        return {0.25, 0.25, 0.25 + Ratio, 0.75};
    }
}

TEST(DegreeRaise, ReportedCurvesStayOnThemselves)
{
    // An order-4 curve with one span a millionth long, and order 6 with such a
    // span alone and amid others.
    struct Case {
        int Order;
        std::vector<double> Interior;
    };
    const Case cases[] = {{4, {1e-6}}, {6, {1e-6}}, {6, {0.5, 0.5 + 1e-6}}, {8, {1e-9}}};
    for (const Case &c : cases)
        for (bool rational : {false, true}) {
            SCOPED_TRACE(testing::Message() << "order " << c.Order << " rational " << rational);
            vorn_test::Crv crv = MakeCurve(c.Order, c.Interior, rational, 11);
            vorn_test::Crv once(CagdCrvDegreeRaise(crv.get()));
            ASSERT_TRUE(once);
            EXPECT_LT(CrvRelDeviation(crv.get(), once.get()), kRelTol);
        }
}

TEST(DegreeRaise, CurvesOfEveryOrderAndSpanRatio)
{
    unsigned seed = 1;
    for (int order = 2; order <= 8; ++order)
        for (double ratio : {1e-3, 1e-6, 1e-9})
            for (int layout = 0; layout < 5; ++layout)
                for (bool rational : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "order " << order << " ratio " << ratio
                                                    << " layout " << layout << " rational "
                                                    << rational);
                    vorn_test::Crv crv =
                        MakeCurve(order, HostileInterior(layout, ratio), rational, ++seed);
                    vorn_test::Crv once(CagdCrvDegreeRaise(crv.get()));
                    vorn_test::Crv thrice(CagdCrvDegreeRaiseN(crv.get(), order + 3));
                    ASSERT_TRUE(once && thrice);
                    EXPECT_LT(CrvRelDeviation(crv.get(), once.get()), kRelTol);
                    EXPECT_LT(CrvRelDeviation(crv.get(), thrice.get()), kRelTol);
                    // Each distinct knot gains exactly one multiplicity.
                    EXPECT_EQ(once->Length + once->Order, crv->Length + crv->Order +
                                                              static_cast<int>(std::unique(
                                                                  crv->KnotVector,
                                                                  crv->KnotVector + crv->Length +
                                                                      crv->Order) -
                                                                               crv->KnotVector));
                }
}

TEST(DegreeRaise, SurfacesAndTrivariatesWithShortSpans)
{
    const std::vector<double> uKnots = OpenKnots(4, {1e-7, 0.5, 0.5 + 1e-9});
    const std::vector<double> vKnots = OpenKnots(6, {0.3, 1.0 - 1e-8});
    const int uLen = static_cast<int>(uKnots.size()) - 4, vLen = static_cast<int>(vKnots.size()) - 6;
    std::mt19937 rng(5);
    vorn_test::Srf srf(BspSrfNew(uLen, vLen, 4, 6, CAGD_PT_P3_TYPE));
    std::copy(uKnots.begin(), uKnots.end(), srf->UKnotVector);
    std::copy(vKnots.begin(), vKnots.end(), srf->VKnotVector);
    FillPoints(srf->Points, uLen * vLen, true, 50.0, rng);
    vorn_test::Srf raised(CagdSrfDegreeRaiseN(srf.get(), 7, 8));
    ASSERT_TRUE(raised);
    const double scale = CoordScale(srf->Points, srf->PType, uLen * vLen);
    double worst = 0.0;
    for (double u : SpanSamples(uKnots.data(), static_cast<int>(uKnots.size())))
        for (double v : SpanSamples(vKnots.data(), static_cast<int>(vKnots.size()))) {
            double a[3], b[3];
            ASSERT_TRUE(CagdSrfEvalToE3(srf.get(), u, v, a) && CagdSrfEvalToE3(raised.get(), u, v, b));
            worst = std::max(worst, vorn_test::Dist(a, b));
        }
    EXPECT_LT(worst / scale, kRelTol);

    // A trivariate raised along w, whose knots hold the short span.
    const int orders[3] = {2, 3, 5}, lengths[3] = {3, 4, 7};
    vorn_test::TV tv = vorn_test::RandomBspTV(orders, lengths, false, vorn_test::EndCond::Open, 9);
    ASSERT_TRUE(tv);
    const std::vector<double> wKnots = OpenKnots(5, {0.4, 0.4 + 1e-9});
    std::copy(wKnots.begin(), wKnots.end(), tv->WKnotVector);
    vorn_test::TV tvRaised(TrivTVDegreeRaiseN(tv.get(), CAGD_CONST_W_DIR, 8));
    ASSERT_TRUE(tvRaised);
    double u0, u1, v0, v1, w0, w1;
    TrivTVDomain(tv.get(), &u0, &u1, &v0, &v1, &w0, &w1);
    const double tvScale = CoordScale(tv->Points, tv->PType, 3 * 4 * 7);
    worst = 0.0;
    for (double w : SpanSamples(wKnots.data(), static_cast<int>(wKnots.size())))
        for (double f : {0.0, 0.3, 1.0}) {
            const double u = u0 + (u1 - u0) * f, v = v1 - (v1 - v0) * f;
            // Polynomial points: x, y, z with no weight.
            const double *a = TrivTVEval(tv.get(), u, v, w);
            ASSERT_TRUE(a);
            const double pa[3] = {a[0], a[1], a[2]};
            const double *b = TrivTVEval(tvRaised.get(), u, v, w);
            ASSERT_TRUE(b);
            worst = std::max(worst, vorn_test::Dist(pa, b));
        }
    EXPECT_LT(worst / tvScale, kRelTol);
}

} // namespace
