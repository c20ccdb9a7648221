// Interpolation and least-squares fitting of curves, surfaces and
// trivariates: data reproduced at independently computed parameters,
// polynomial data reproduced exactly by least squares.
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "symb.h"
#include "triv.h"

using namespace vorn_test;

namespace
{

// Frees a whole control point list, so a CtlPts must hold the head; tests pass get() to the
// fitting calls and keep ownership.
struct CtlPtListDeleter {
    void operator()(CagdCtlPtStruct *P) const { CagdCtlPtFreeList(P); }
};
using CtlPts = std::unique_ptr<CagdCtlPtStruct, CtlPtListDeleter>;

CtlPts MakePts(const std::vector<std::array<double, 3>> &Pts)
{
    CagdCtlPtStruct *head = nullptr;
    // Walking backwards and prepending leaves the list in the order of Pts without tracking a
    // tail. An empty input gives a null list.
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        CagdCtlPtStruct *p = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        // Coordinates start at slot 1, since slot 0 is the weight, which an E3 point does not use.
        for (int c = 0; c < 3; ++c)
            p->Coords[c + 1] = (*it)[static_cast<size_t>(c)];
        p->Pnext = head;
        head = p;
    }
    return CtlPts(head);
}

// Parameters of a polygon by one of the classic rules, written out here.
std::vector<double> PolygonParams(const std::vector<std::array<double, 3>> &Pts, int Method)
{
    std::vector<double> t = {0.0};
    for (size_t i = 1; i < Pts.size(); ++i) {
        const double d = Dist(Pts[i].data(), Pts[i - 1].data());
        // Each parameter adds the step to the previous one: the distance, its square root, or 1.
        // For FivePts the second parameter ends up near 0.225 by chord length, 0.238 centripetally
        // and 0.25 uniformly, so a mixed-up method would miss the points.
        t.push_back(t.back() + (Method == CAGD_CHORD_LEN_PARAM     ? d
                                : Method == CAGD_CENTRIPETAL_PARAM ? std::sqrt(d)
                                                                   : 1.0));
    }
    // Dividing by reference works only because the last element is reached last: until then
    // t.back() is still the full length, and then it becomes 1. The total must not be zero, so at
    // least two points are needed, and distinct ones for the distance-based rules.
    for (double &x : t)
        x /= t.back();
    return t;
}

const std::vector<std::array<double, 3>> FivePts = {
    {0, 0, 0}, {1, 2, 0.5}, {3, 2.5, -1}, {4, 0.5, 0}, {6, 1, 2}};

TEST(BspCrvInterpPts2, FivePointsAreInterpolatedUnderEveryParametrisation)
{
    CtlPts pts = MakePts(FivePts);
    for (int method : {CAGD_UNIFORM_PARAM, CAGD_CENTRIPETAL_PARAM, CAGD_CHORD_LEN_PARAM}) {
        for (int order : {2, 3, 4}) {
            // The size argument 0 asks for plain interpolation, giving as many control points as
            // data points, which is why Length must be 5 for each order.
            Crv crv(BspCrvInterpPts2(pts.get(), order, 0,
                                     static_cast<CagdParametrizationType>(method), FALSE, FALSE));
            ASSERT_TRUE(crv);
            EXPECT_EQ(crv->Length, 5);
            EXPECT_EQ(crv->Order, order);
            const std::vector<double> t = PolygonParams(FivePts, method);
            for (size_t i = 0; i < FivePts.size(); ++i) {
                double p[3];
                // The curve is evaluated at parameters computed by the test and not read back from
                // the library, so an error in the library's own parametrisation cannot hide
                // itself.
                ASSERT_TRUE(EvalE3(crv.get(), t[i], p));
                EXPECT_LT(Dist(p, FivePts[i].data()), 1e-10)
                    << method << " order " << order << " i " << i;
            }
        }
    }
    // The recorder has to exist before the failing call. Six control points cannot be determined
    // from five data points, so the call must return null and report exactly one error.
    LibErrorRecorder errors;
    EXPECT_EQ(BspCrvInterpPts2(pts.get(), 3, 6, CAGD_UNIFORM_PARAM, FALSE, FALSE), nullptr);
    EXPECT_EQ(errors.Errors.size(), 1u);
}

TEST(BspCrvInterpPts2, LeastSquaresReproducesPolynomialDataAndHonoursTags)
{
    // Samples of a parabola at uniform parameters: any quadratic spline holds it.
    std::vector<std::array<double, 3>> data;
    for (int i = 0; i <= 20; ++i) {
        const double t = i / 20.0;
        data.push_back({t, 3 * t * t - t, 1 - 2 * t * t});
    }
    CtlPts pts = MakePts(data);
    // Order 3 with 6 control points against 21 samples is overdetermined, yet the residual is zero
    // because the data lies in the spline space; the tolerance therefore only covers rounding.
    Crv fit(BspCrvInterpPts2(pts.get(), 3, 6, CAGD_UNIFORM_PARAM, FALSE, FALSE));
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->Length, 6);
    for (size_t i = 0; i < data.size(); ++i) {
        double p[3];
        EvalE3(fit.get(), i / 20.0, p);
        EXPECT_LT(Dist(p, data[i].data()), 1e-12);
    }
    // Noisy data: a tagged point is hit exactly, its untagged twin is not.
    std::mt19937 rng(4);
    // The generator has a fixed seed, so the noise, and with it the outcome of the checks below,
    // repeats on each run. Only y is disturbed.
    std::uniform_real_distribution<double> noise(-0.05, 0.05);
    for (auto &p : data)
        p[1] += noise(rng);
    CtlPts noisy = MakePts(data);
    CagdCtlPtStruct *tenth = static_cast<CagdCtlPtStruct *>(CagdListNth(noisy.get(), 10));
    // The tag is set on the list before fitting. Entry 10 of the 21 points has the uniform
    // parameter 10/20 = 0.5, where the curve is checked.
    AttrIDSetIntAttrib(&tenth->Attr, VORN_ATTR_ID_INTERP_POINT_TAG, 1);
    Crv tagged(BspCrvInterpPts2(noisy.get(), 3, 6, CAGD_UNIFORM_PARAM, FALSE, FALSE));
    ASSERT_TRUE(tagged);
    double p[3];
    EvalE3(tagged.get(), 0.5, p);
    EXPECT_LT(Dist(p, data[10].data()), 1e-12);
    EvalE3(tagged.get(), 0.55, p);
    // The neighbour at 11/20 = 0.55 carries no tag and must be missed by a visible amount;
    // otherwise the first check could pass merely because the fit went through everything.
    EXPECT_GT(Dist(p, data[11].data()), 1e-6);
}

TEST(BspCrvInterpPts2, PeriodicCurveThroughPointsOfACircle)
{
    std::vector<std::array<double, 3>> data;
    for (int i = 0; i < 6; ++i)
        data.push_back({std::cos(i * M_PI / 3), std::sin(i * M_PI / 3), 0.0});
    CtlPts pts = MakePts(data);
    Crv crv(BspCrvInterpPts2(pts.get(), 4, 0, CAGD_UNIFORM_PARAM, TRUE, FALSE));
    ASSERT_TRUE(crv);
    EXPECT_TRUE(crv->Periodic);
    // The first point is not repeated in the data, so six points make six spans and point i sits
    // at i/6, not at i/5 as on an open curve.
    for (int i = 0; i < 6; ++i) {
        double p[3];
        EvalE3(crv.get(), i / 6.0, p);
        EXPECT_LT(Dist(p, data[static_cast<size_t>(i)].data()), 1e-10);
    }
    // Both ends of the unit period must give the same point, which shows that the curve closes.
    double a[3], b[3];
    EvalE3(crv.get(), 0.0, a);
    EvalE3(crv.get(), 1.0, b);
    EXPECT_LT(Dist(a, b), 1e-12);
}

TEST(BspCrvInterpolate, GivenParametersAndKnots)
{
    CtlPts pts = MakePts(FivePts);
    const double params[5] = {0.0, 0.2, 0.5, 0.7, 1.0};
    // Five control points of order 3 need 8 knots. Each parameter must also lie within the support
    // of its own basis function, or the system has no unique solution: 0.7, for example, lies
    // between knots 3 and 6, that is 0.4 and 1.
    const double kv[8] = {0, 0, 0, 0.4, 0.6, 1, 1, 1};
    Crv crv(BspCrvInterpolate(pts.get(), params, kv, 5, 3, FALSE));
    ASSERT_TRUE(crv);
    for (int i = 0; i < 5; ++i) {
        double p[3];
        EvalE3(crv.get(), params[i], p);
        EXPECT_LT(Dist(p, FivePts[static_cast<size_t>(i)].data()), 1e-10);
    }
    BspKnotAffineTrans2(const_cast<double *>(params), 5, 2.0, 4.0);
    EXPECT_DOUBLE_EQ(params[2], 3.0);
}

TEST(BspCrvFitLstSqr, ApproximatesACircleAndReportsTheError)
{
    Crv circle(BspCrvCreateUnitCircle());
    // Starts negative so that the later check for at least 0 also proves the error was written.
    double err = -1.0;
    Crv fit(BspCrvFitLstSqr(circle.get(), 4, 12, FALSE, CAGD_CHORD_LEN_PARAM, TRUE, TRUE, &err));
    ASSERT_TRUE(fit);
    EXPECT_GE(err, 0.0);
    EXPECT_LT(err, 1e-3);
    for (int i = 0; i <= 50; ++i) {
        double p[3];
        EvalE3(fit.get(), i / 50.0, p);
        // Measures the distance from the origin instead of comparing points, so the result does
        // not depend on how the fit is parametrised along the circle.
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-3);
    }
    // This call does not ask for the error, and the odd starting value must come through
    // unchanged.
    double untouched = 7.0;
    Crv again(
        BspCrvFitLstSqr(circle.get(), 4, 12, TRUE, CAGD_UNIFORM_PARAM, FALSE, FALSE, &untouched));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Periodic);
    EXPECT_EQ(untouched, 7.0);
}

TEST(CagdCrvQuadDirectInterp, QuadraticThroughTheControlPoints)
{
    // An order 2 curve is its own control polygon, so its control points are the points to be
    // interpolated.
    Crv poly(BspCrvNew(5, 2, CAGD_PT_E3_TYPE));
    for (int i = 0; i < 5; ++i)
        for (int c = 0; c < 3; ++c)
            poly->Points[c + 1][i] = FivePts[static_cast<size_t>(i)][static_cast<size_t>(c)];
    Crv quad(CagdCrvQuadDirectInterp(poly.get(), 1.0));
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->Order, 3);
    // An open uniform knot vector of order 3 has Length - 2 spans, so h is the width of one span.
    const double h = 1.0 / (quad->Length - 2);
    for (int i = 0; i < 5; ++i) {
        // Inner points fall on every second knot, while the first and last sections are one span
        // long. With 8 control points h is 1/6 and the parameters are 0, 1/6, 3/6, 5/6 and 1.
        const double t = i == 0 ? 0.0 : i == 4 ? 1.0 : (2 * i - 1) * h;
        double p[3];
        EvalE3(quad.get(), t, p);
        EXPECT_LT(Dist(p, FivePts[static_cast<size_t>(i)].data()), 1e-12) << i;
    }
}

TEST(CagdPtsFit, LineAndPlaneOfExactAndNoisyPoints)
{
    CagdPtStruct *line = nullptr, *plane = nullptr;
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 10; ++i) {
        CagdPtStruct *p = CagdPtNew();
        // These points advance by (2, -1, 3), a vector of length sqrt(14), which gives the
        // direction expected below.
        p->Pt[0] = 1 + 2 * i;
        p->Pt[1] = -i;
        p->Pt[2] = 3 * i;
        p->Pnext = line;
        line = p;
        CagdPtStruct *q = CagdPtNew();
        q->Pt[0] = u(rng);
        q->Pt[1] = u(rng);
        q->Pt[2] = 0.5 * q->Pt[0] - q->Pt[1] + 2;
        q->Pnext = plane;
        plane = q;
    }
    double dir[3], pos[3], pl[4];
    EXPECT_NEAR(CagdLineFitToPts(line, dir, pos), 0.0, 1e-12);
    const double n = std::sqrt(14.0);
    // The dot product with the expected unit direction reaches 1 in absolute value only if dir is
    // parallel to it and of unit length. fabs is there because a fitted line may point either way.
    EXPECT_NEAR(std::fabs(dir[0] * 2 / n - dir[1] / n + dir[2] * 3 / n), 1.0, 1e-12);
    // The returned deviation must vanish as the second set satisfies z = 0.5 x - y + 2. The
    // divisor 1.5 below is the length of (0.5, -1, -1).
    EXPECT_NEAR(CagdPlaneFitToPts(plane, pl, nullptr), 0.0, 1e-12);
    // Normal parallel to (0.5, -1, -1).
    EXPECT_NEAR(std::fabs(pl[0] * 0.5 - pl[1] - pl[2]) / 1.5, 1.0, 1e-12);
    CagdPtFreeList(line);
    CagdPtFreeList(plane);
}

TEST(BspSrfInterpPts, GridInterpolatedAndPolynomialGridFitted)
{
    // z = x^2 - x y over a 5 x 6 grid at uniform spacing.
    const int nu = 6, nv = 5;
    std::vector<CagdPtStruct *> rows;
    for (int j = 0; j < nv; ++j) {
        CagdPtStruct *row = nullptr;
        // Counts down because points are prepended, so each finished row runs upwards in x.
        for (int i = nu - 1; i >= 0; --i) {
            CagdPtStruct *p = CagdPtNew();
            const double x = static_cast<double>(i) / (nu - 1),
                         y = static_cast<double>(j) / (nv - 1);
            p->Pt[0] = x;
            p->Pt[1] = y;
            p->Pt[2] = x * x - x * y;
            p->Pnext = row;
            row = p;
        }
        rows.push_back(row);
    }
    // No row count is passed to the fitting calls; the null entry marks the end of the array and
    // must be added before rows.data() is taken.
    rows.push_back(nullptr);
    Srf interp(BspSrfInterpPts(rows.data(), 4, 4, 0, 0, CAGD_UNIFORM_PARAM));
    // 4 x 3 control points are fewer than the 30 samples, so this is a true least-squares fit. It
    // still matches exactly, because the data is at most quadratic in either direction.
    Srf fit(BspSrfInterpPts(rows.data(), 3, 3, 4, 3, CAGD_UNIFORM_PARAM));
    ASSERT_TRUE(interp && fit);
    for (const CagdSrfStruct *s : {interp.get(), fit.get()})
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                const double x = static_cast<double>(i) / (nu - 1),
                             y = static_cast<double>(j) / (nv - 1);
                double p[3];
                ASSERT_TRUE(CagdSrfEvalToE3(s, x, y, p));
                EXPECT_NEAR(p[2], x * x - x * y, 1e-10);
                EXPECT_NEAR(p[0], x, 1e-10);
            }
    for (CagdPtStruct *r : rows)
        CagdPtFreeList(r);

    Srf sphere(CagdPrimSphereSrf(std::array<double, 3>{0, 0, 0}.data(), 1.0, TRUE));
    double err = -1;
    Srf approx(BspSrfFitLstSqr(sphere.get(), 4, 4, 8, 8, CAGD_UNIFORM_PARAM, &err));
    ASSERT_TRUE(approx);
    // err began at -1, so a positive value shows it was written, and the upper limit bounds the
    // deviation on the unit sphere.
    EXPECT_GT(err, 0.0);
    EXPECT_LT(err, 0.05);
}

TEST(BspSrfInterpScatPts, ScatteredQuadraticDataAndFixedBoundary)
{
    std::mt19937 rng(8);
    std::uniform_real_distribution<double> u01(0.0, 1.0);
    CagdCtlPtStruct *pts = nullptr;
    const auto f = [](double u, double v) { return 1 + u * v - 2 * v * v; };
    for (int i = 0; i < 200; ++i) {
        CagdCtlPtStruct *p = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        // The first two coordinates are the surface parameters and the third is the value to fit,
        // which is why the resulting surface has the scalar type E1.
        p->Coords[1] = u01(rng);
        p->Coords[2] = u01(rng);
        p->Coords[3] = f(p->Coords[1], p->Coords[2]);
        p->Pnext = pts;
        pts = p;
    }
    // Takes ownership of the list, while the raw pts stays in use below; hold must outlive both
    // fits.
    CtlPts hold(pts);
    // Four control points of order 3 use only the first 7 entries, 0 0 0 0.5 1 1 1, which is also
    // the part copied into the boundary curves.
    const double kv[8] = {0, 0, 0, 0.5, 1, 1, 1, 1};
    Srf s(BspSrfInterpScatPts(pts, 3, 3, 4, 4, kv, kv));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->PType, CAGD_PT_E1_TYPE);
    for (double u : {0.1, 0.45, 0.9})
        for (double v : {0.05, 0.6}) {
            double val[CAGD_MAX_PT_SIZE];
            ASSERT_TRUE(CagdSrfEvalToData(s.get(), u, v, val));
            EXPECT_NEAR(val[0], f(u, v), 1e-10);
        }
    // Scalar boundary curves of the same function: kept exactly.
    Crv bnd[4];
    for (int k = 0; k < 4; ++k) {
        bnd[k].reset(BspCrvNew(4, 3, CAGD_PT_E1_TYPE));
        std::copy(kv, kv + 7, bnd[k]->KnotVector);
        bnd[k]->KnotVector[3] = 0.5;
    }
    // Control points on these knots: v and v^2 have (0, 0.25, 0.75, 1) and
    // (0, 0, 0.5, 1) (Greville points and the blossom t_{i+1} t_{i+2}).
    const double lin[4] = {0.0, 0.25, 0.75, 1.0}, sq[4] = {0.0, 0.0, 0.5, 1.0};
    // The four curves have to agree at the corners: at u = 0, v = 1 the first ends at 1 - 2 = -1
    // and the last starts at 0 - 1 = -1.
    for (int i = 0; i < 4; ++i) {
        bnd[0]->Points[1][i] = 1 - 2 * sq[i];          // u = 0: 1 - 2 v^2
        bnd[1]->Points[1][i] = 1 + lin[i] - 2 * sq[i]; // u = 1: 1 + v - 2 v^2
        bnd[2]->Points[1][i] = 1.0;                    // v = 0: 1
        bnd[3]->Points[1][i] = lin[i] - 1.0;           // v = 1: u - 1
    }
    Srf bounded(
        BspSrfInterpScatPtsC0Bndry(pts, bnd[0].get(), bnd[1].get(), bnd[2].get(), bnd[3].get()));
    ASSERT_TRUE(bounded);
    for (double t : {0.0, 0.3, 0.8, 1.0}) {
        double val[CAGD_MAX_PT_SIZE], ref[CAGD_MAX_PT_SIZE];
        CagdSrfEvalToData(bounded.get(), 0.0, t, val);
        CagdCrvEvalToData(bnd[0].get(), t, ref);
        EXPECT_NEAR(val[0], ref[0], 1e-12);
        EXPECT_NEAR(val[0], f(0.0, t), 1e-12);
        // An interior point shows that the scattered data still shapes the surface between the
        // fixed edges: f(0.4, 0.7) = 1 + 0.28 - 0.98 = 0.3.
        CagdSrfEvalToData(bounded.get(), 0.4, 0.7, val);
        EXPECT_NEAR(val[0], f(0.4, 0.7), 1e-9);
    }
}

TEST(SymbCrvLstSqrAprxPlln, SmallestCurveWithinTheTolerance)
{
    std::vector<std::array<double, 3>> data;
    for (int i = 0; i <= 100; ++i)
        data.push_back({i / 100.0, std::sin(6 * i / 100.0), 0.0});
    data.push_back(data.back()); // a duplicate is dropped
    CtlPts pts = MakePts(data);
    // The tolerance is 1e-4 and the order 4. Dropping the repeated point matters for the checks
    // below: 101 points have uniform parameters i/100, whereas 102 would shift them to i/101.
    Crv crv(SymbCrvLstSqrAprxPlln(pts.get(), 1e-4, 4, 1e-10, TRUE, CAGD_UNIFORM_PARAM, TRUE));
    ASSERT_TRUE(crv);
    EXPECT_LT(crv->Length, 30);
    // The fit leaves its error on the curve as an attribute, and the loop below confirms the bound
    // independently at each sample, with 1e-12 of slack for rounding.
    const double err = AttrIDGetRealAttrib(crv->Attr, VORN_ATTR_ID_FIT_ERROR);
    EXPECT_LE(err, 1e-4);
    for (int i = 0; i <= 100; ++i) {
        double p[3];
        EvalE3(crv.get(), i / 100.0, p);
        EXPECT_LE(Dist(p, data[static_cast<size_t>(i)].data()), 1e-4 + 1e-12);
    }
    // With one control point fewer, at least one sample must lie outside the tolerance; worst
    // keeps the largest distance found.
    Crv smaller(BspCrvInterpPts2(pts.get(), 4, crv->Length - 1, CAGD_UNIFORM_PARAM, FALSE, TRUE));
    double worst = 0;
    for (int i = 0; i <= 100; ++i) {
        double p[3];
        EvalE3(smaller.get(), i / 100.0, p);
        worst = std::max(worst, Dist(p, data[static_cast<size_t>(i)].data()));
    }
    EXPECT_GT(worst, 1e-4);
}

} // namespace
