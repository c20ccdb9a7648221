// Approximated primitive curves against the exact curves they stand for, and
// surfaces through curves against the curves.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "srf_test_support.h"

using namespace vorn_test;

namespace
{

// Largest gap between the distance from the centre and the radius over 2001 samples of [0, 1].
// Only x and y enter, so the circle must lie in a plane of constant z, and z itself is not
// checked.
double RadialError(const CagdCrvStruct *Crv, const double Centre[3], double Radius)
{
    double worst = 0.0;
    for (int i = 0; i <= 2000; ++i) {
        double p[3];
        EXPECT_TRUE(EvalE3(Crv, i / 2000.0, p));
        worst = std::max(worst, std::fabs(std::hypot(p[0] - Centre[0], p[1] - Centre[1]) - Radius));
    }
    return worst;
}

TEST(PolyCircles, WithinTheirToleranceAndClosed)
{
    const double centre[3] = {1, -2, 3};
    Crv p(BspCrvCreatePCircle(centre, 2.0));
    ASSERT_TRUE(p);
    // The bound grows with the radius: for radius 2 it is 5.6e-4.
    EXPECT_LE(RadialError(p.get(), centre, 2.0), 2.8e-4 * 2.0);
    for (int order : {3, 4, 5})
        for (int continuity : {0, order - 2})
            for (double tol : {1e-2, 1e-5}) {
                Crv c(BspCrvCreatePCircleTol(centre, 2.0, order, continuity, tol));
                ASSERT_TRUE(c) << order << continuity << tol;
                EXPECT_TRUE(c->Periodic);
                EXPECT_EQ(c->Order, order);
                // Unlike the bound above, this tolerance is an absolute distance and is not
                // multiplied by the radius.
                EXPECT_LE(RadialError(c.get(), centre, 2.0), tol) << order << continuity;
                double a[3], b[3];
                ASSERT_TRUE(EvalE3(c.get(), 0.0, a) && EvalE3(c.get(), 1.0, b));
                EXPECT_LT(Dist(a, b), 1e-12);
            }
    // Unsupported requests give null, not a curve that misses its tolerance: first an order of 2,
    // then a tolerance of 1e-14.
    EXPECT_EQ(BspCrvCreatePCircleTol(centre, 2.0, 2, 0, 1e-3), nullptr);
    EXPECT_EQ(BspCrvCreatePCircleTol(centre, 2.0, 4, 2, 1e-14), nullptr);
}

// Largest distance from the exact curve F at the fitted curve's parameters.
template <class Fn> double Deviation(const CagdCrvStruct *Crv, Fn F)
{
    // Both curves are taken at the same t, so a fit with the right shape but another speed along
    // it counts as an error too.
    double worst = 0.0;
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 1000.0;
        double p[3], q[3];
        EXPECT_TRUE(EvalE3(Crv, t, p));
        F(t, q);
        worst = std::max(worst, Dist(p, q));
    }
    return worst;
}

TEST(ApproxCurves, SpiralHelixAndSineConvergeToTheExactCurves)
{
    // Two loops of radius 3 rising 1.5 per loop. At t = 0.25 the angle is pi and the point is (-3,
    // 0, 0.75).
    auto helix = [](double t, double *q) {
        const double a = 2 * M_PI * 2 * t;
        q[0] = 3 * std::cos(a), q[1] = 3 * std::sin(a), q[2] = 1.5 * 2 * t;
    };
    // The radius grows by 0.5 per loop over two loops: at t = 0.5 one loop is done and r = 0.5.
    auto spiral = [](double t, double *q) {
        const double a = 2 * M_PI * 2 * t, r = 0.5 * 2 * t;
        q[0] = r * std::cos(a), q[1] = r * std::sin(a), q[2] = 0;
    };
    auto sine = [](double t, double *q) {
        const double x = 2 * M_PI * 3 * t;
        q[0] = x, q[1] = std::sin(x), q[2] = 0;
    };
    // Infinity lets the first round pass with any finite error, as it has nothing coarser to
    // compare with.
    double previous[3] = {INFINITY, INFINITY, INFINITY};
    for (int perLoop : {8, 16, 32}) {
        Crv h(BspCrvCreateApproxHelix(2, 1.5, 3, perLoop, 4));
        Crv s(BspCrvCreateApproxSpiral(2, 0.5, perLoop, 4));
        Crv w(BspCrvCreateApproxSine(3, perLoop, 4));
        ASSERT_TRUE(h && s && w);
        // The number of control points is loops times points per loop, so doubling perLoop halves
        // the spacing.
        EXPECT_EQ(h->Length, 2 * perLoop);
        const double errors[3] = {Deviation(h.get(), helix), Deviation(s.get(), spiral),
                                  Deviation(w.get(), sine)};
        for (int k = 0; k < 3; ++k) {
            // Cubic fits: each doubling of the points cuts the error about 16 times.
            EXPECT_LT(errors[k], previous[k] / 8) << k << " " << perLoop;
            previous[k] = errors[k];
        }
    }
    // After the loop, previous[0] holds the helix error at 32 points per loop, and the bound is
    // 1e-4 of its radius 3.
    EXPECT_LT(previous[0], 1e-4 * 3);
}

// Four curves of differing orders, lengths and end conditions, chained as the surface constructors
// expect. Building a surface from them needs a common form first.
std::vector<Crv> Rows()
{
    std::vector<Crv> rows;
    rows.push_back(RandomBspCrv(3, 4, false, EndCond::Open, 1u));
    rows.push_back(RandomBspCrv(4, 6, true, EndCond::Float, 2u));
    rows.push_back(RandomBspCrv(2, 3, false, EndCond::Open, 3u));
    rows.push_back(RandomBspCrv(3, 5, false, EndCond::Periodic, 4u));
    // The links only borrow: every curve still belongs to its vector element. Moving the vector
    // out keeps them valid, since the curves themselves stay where they are.
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        rows[i]->Pnext = rows[i + 1].get();
    return rows;
}

// Cuts the borrowed links so that each element holds a lone curve again when the vector is
// destroyed; the tests call it once the chain is no longer needed.
void Unlink(std::vector<Crv> &Rows)
{
    for (Crv &c : Rows)
        c->Pnext = nullptr;
}

// Row j of a surface at v against curve j, the curve's domain mapped onto u's.
double RowDeviation(const CagdSrfStruct *S, double v, const CagdCrvStruct *Crv)
{
    double u0, u1, v0, v1, t0, t1;
    CagdSrfDomain(S, &u0, &u1, &v0, &v1);
    CagdCrvDomain(Crv, &t0, &t1);
    double worst = 0.0;
    // The fraction i / 50 is mapped linearly into both domains, because a source curve need not
    // share the surface's u range.
    for (int i = 0; i <= 50; ++i) {
        double p[3], q[3];
        EXPECT_TRUE(SrfE3(S, u0 + (u1 - u0) * i / 50, v, p));
        EXPECT_TRUE(EvalE3(Crv, t0 + (t1 - t0) * i / 50, q));
        worst = std::max(worst, Dist(p, q));
    }
    return worst;
}

TEST(SrfFromCrvs, OpenEndsPassThroughTheFirstAndLastCurves)
{
    std::vector<Crv> rows = Rows();
    Srf s(CagdSrfFromCrvs(rows[0].get(), 3, CAGD_END_COND_OPEN, nullptr));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->VLength, 4);
    // Only the end rows are compared: with clamped ends the surface meets its first and last
    // control rows, while the inner ones merely attract it.
    EXPECT_LT(RowDeviation(s.get(), 0.0, rows[0].get()), 1e-12);
    EXPECT_LT(RowDeviation(s.get(), 1.0, rows[3].get()), 1e-12);
    Unlink(rows);
}

TEST(SrfInterpolateCrvs, RowsAreInterpolatedAtTheirParameters)
{
    std::vector<Crv> rows = Rows();
    for (CagdEndConditionType ec : {CAGD_END_COND_OPEN, CAGD_END_COND_FLOAT,
                                    CAGD_END_COND_PERIODIC})
        for (int order : {2, 3, 4}) {
            Srf s(CagdSrfInterpolateCrvs(rows[0].get(), order, ec, CAGD_CHORD_LEN_PARAM, nullptr));
            ASSERT_TRUE(s) << ec << order;
            const int n = 4;
            for (int j = 0; j < n; ++j) {
                double v;
                if (ec == CAGD_END_COND_OPEN) {
                    // Chord-length parameters run from 0 to 1: the end rows there.
                    if (j != 0 && j != n - 1)
                        continue;
                    v = j == 0 ? 0.0 : 1.0;
                } else if (ec == CAGD_END_COND_FLOAT) {
                    // With floating ends the four rows sit evenly at 0, 1/3, 2/3 and 1.
                    v = j / 3.0;
                } else {
                    // Periodic rows sit at the nodes (Greville abscissae) of the knots.
                    double sum = 0;
                    // The node of row j is the mean of the order - 1 knots after knot j; for order
                    // 3 that is (kv[j + 1] + kv[j + 2]) / 2.
                    for (int i = j + 1; i < j + order; ++i)
                        sum += s->VKnotVector[i];
                    v = order > 1 ? sum / (order - 1) : s->VKnotVector[j];
                    // A node before the start of the domain, knot order - 1, is moved up by one
                    // period, which is 1 here, so that the surface is evaluated inside its domain.
                    if (ec == CAGD_END_COND_PERIODIC && v < s->VKnotVector[order - 1])
                        v += 1.0;
                }
                EXPECT_LT(RowDeviation(s.get(), v, rows[static_cast<size_t>(j)].get()), 1e-10)
                    << ec << " order " << order << " row " << j;
            }
            Srf u(CagdSrfInterpolateCrvs(rows[0].get(), order, ec, CAGD_UNIFORM_PARAM, nullptr));
            ASSERT_TRUE(u);
            // Uniform parameters are known in advance as j / 3, so here the inner rows can be
            // checked as well.
            if (ec == CAGD_END_COND_OPEN) {
                for (int j = 0; j < n; ++j)
                    EXPECT_LT(RowDeviation(u.get(), j / 3.0, rows[static_cast<size_t>(j)].get()),
                              1e-10)
                        << order << " row " << j;
            }
        }
    Unlink(rows);
}

} // namespace
