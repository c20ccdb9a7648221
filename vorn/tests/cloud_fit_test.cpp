// Iterative fitting of B-spline curves to point clouds, and analytic patches
// fitted to (u, v) -> point samples.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "attr.h"
#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "geom.h"

using namespace vorn_test;

namespace
{

// Points on the circle of radius R in the XY plane, with a little noise,
// over the angles [0, Span).
std::vector<double> CirclePts(int N, double R, double Span, double Noise)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-Noise, Noise);
    std::vector<double> pts;
    for (int i = 0; i < N; ++i) {
        const double a = Span * i / N;
        pts.insert(pts.end(), {R * std::cos(a) + jitter(rng), R * std::sin(a) + jitter(rng), 0.0});
    }
    return pts;
}

// The largest distance of the points to the curve, by dense sampling and a
// local refinement, independent of the fitter's own foot points.
double CloudDistance(const CagdCrvStruct *C, const std::vector<double> &Pts)
{
    double t0, t1;
    Domain(C, t0, t1);
    double worst = 0.0;
    for (size_t k = 0; k < Pts.size(); k += 3) {
        double best = INFINITY, bestT = t0;
        for (int i = 0; i <= 2000; ++i) {
            const double t = t0 + (t1 - t0) * i / 2000.0;
            double p[3];
            EvalE3(C, t, p);
            const double d = Dist(p, &Pts[k]);
            if (d < best)
                best = d, bestT = t;
        }
        for (double h = (t1 - t0) / 2000.0; h > 1e-12; h *= 0.5)
            for (double t : {bestT - h, bestT + h}) {
                double p[3];
                if (t < t0 || t > t1)
                    continue;
                EvalE3(C, t, p);
                if (Dist(p, &Pts[k]) < best)
                    best = Dist(p, &Pts[k]), bestT = t;
            }
        worst = std::max(worst, best);
    }
    return worst;
}

TEST(CagdBsplineCrvFitting, OpenAndClosedArcsAreFittedAndReportTheirTrueError)
{
    struct Case {
        double Span;
        VornBType Periodic;
        int Method;
    };
    for (const Case &c : {Case{M_PI, FALSE, 0}, Case{M_PI, FALSE, 1}, Case{2 * M_PI, TRUE, 1}}) {
        const std::vector<double> pts = CirclePts(80, 2.0, c.Span, 0.0);
        Crv crv(CagdBsplineCrvFitting(pts.data(), 80, 10, 4, c.Periodic, c.Method, 30, 1e-5, 1e-9, 0.0));
        ASSERT_TRUE(crv) << c.Span;
        EXPECT_EQ(crv->Periodic, c.Periodic);
        const double err = CloudDistance(crv.get(), pts);
        EXPECT_LT(err, 2e-3) << c.Span << " method " << c.Method;
        // The stored error is the distance reached (at the fitter's feet, so
        // never below the true one by more than rounding).
        const double stored = AttrIDGetRealAttrib(crv->Attr, VORN_ATTR_ID_FIT_ERROR);
        EXPECT_GE(stored, err - 1e-9);
        EXPECT_LT(stored, 2.0 * err + 1e-6);
    }
}

TEST(CagdBsplineCrvFitting, IterationsImproveAPoorStartCurve)
{
    const std::vector<double> pts = CirclePts(60, 1.0, M_PI, 1e-4);
    // A straight start: its points along the chord of the half circle.
    Crv init(BspCrvNew(8, 4, CAGD_PT_E3_TYPE));
    ASSERT_TRUE(init);
    BspKnotUniformOpen(8, 4, init->KnotVector);
    for (int i = 0; i < 8; ++i) {
        init->Points[1][i] = 1.0 - 2.0 * i / 7.0;
        init->Points[2][i] = 0.0;
        init->Points[3][i] = 0.0;
    }
    const double before = CloudDistance(init.get(), pts);
    Crv fit(CagdBsplineCrvFittingWithInitCrv(pts.data(), 60, init.get(), 1, 50, 1e-4, 1e-10, 0.0));
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->Length, 8);
    EXPECT_LT(CloudDistance(fit.get(), pts), 0.05 * before);
}

TEST(CagdBsplineCrvFitting, BadInputIsReported)
{
    const std::vector<double> pts = CirclePts(5, 1.0, M_PI, 0.0);
    LibErrorRecorder errors;
    EXPECT_EQ(CagdBsplineCrvFitting(pts.data(), 1, 2, 2, FALSE, 0, 5, 1e-3, 1e-6, 0.0), nullptr);
    EXPECT_EQ(CagdBsplineCrvFitting(pts.data(), 5, 6, 3, FALSE, 0, 5, 1e-3, 1e-6, 0.0), nullptr);
    EXPECT_EQ(CagdBsplineCrvFittingWithInitCrv(pts.data(), 5, nullptr, 0, 5, 1e-3, 1e-6, 0.0), nullptr);
    EXPECT_EQ(errors.Errors.size(), 3u);
}

TEST(GMSrfAnalyticFit, ExactDataIsRecoveredAndNormalisationMapsTheParameters)
{
    // Samples of known patches over [2, 4] x [-1, 1].
    const double corners[4][3] = {{0, 0, 0}, {2, 0, 1}, {0, 3, -1}, {2, 3, 4}};
    const double quad[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 0, 0}, {0, 0, 3}, {0, -1, 1}};
    std::vector<double> uvRaw, uvUnit, bil, qd;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            const double u = i / 4.0, v = j / 4.0, b[4] = {(1 - u) * (1 - v), u * (1 - v), (1 - u) * v, u * v};
            const double q[6] = {1, u, v, u * u, u * v, v * v};
            uvRaw.insert(uvRaw.end(), {2 + 2 * u, -1 + 2 * v, 0});
            uvUnit.insert(uvUnit.end(), {u, v, 0});
            for (int c = 0; c < 3; ++c) {
                double sb = 0, sq = 0;
                for (int k = 0; k < 4; ++k)
                    sb += b[k] * corners[k][c];
                for (int k = 0; k < 6; ++k)
                    sq += q[k] * quad[k][c];
                bil.push_back(sb);
                qd.push_back(sq);
            }
        }
    double gotB[4][3], gotQ[6][3];
    ASSERT_TRUE(GMSrfBilinearFit(uvRaw.data(), bil.data(), TRUE, 25, gotB));
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(gotB[k][c], corners[k][c], 1e-12);
    ASSERT_TRUE(GMSrfQuadricFit(uvUnit.data(), qd.data(), FALSE, 25, gotQ));
    for (int k = 0; k < 6; ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(gotQ[k][c], quad[k][c], 1e-12);

    LibErrorRecorder errors;
    EXPECT_FALSE(GMSrfQuadricFit(uvUnit.data(), qd.data(), FALSE, 5, gotQ)); // too few samples
    // All samples on one line of the domain: the patch is undetermined.
    std::vector<double> line(uvUnit);
    for (size_t k = 1; k < line.size(); k += 3)
        line[k] = 0.5;
    EXPECT_FALSE(GMSrfBilinearFit(line.data(), bil.data(), FALSE, 25, gotB));
    EXPECT_EQ(errors.Errors.size(), 2u);
}

} // namespace
