// Minimal distances (curve-curve, point-surface) against a reference
// computed here another way: dense sampling of the parameter domain, then
// a zooming grid around the best samples (clamped to the domain, so minima
// on boundaries and corners are reached too) until its spacing is far below
// the precision asked.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "mv_test_support.h"
#include "srf_test_support.h"

using vorn_test::Crv;
using vorn_test::MvPts;
using vorn_test::Srf;

namespace {

// Two kinds of distance query are checked against a brute-force search: the closest pair of two
// curves and the closest surface point to a given point. SpaceCurve and WavySurface build the
// shapes. Each test wraps the distance between evaluated points in a function of two parameters
// and hands that to ReferenceMinimum, which knows nothing of curves or surfaces. The solver's own
// parameters are evaluated back to points as well, so the location it reports has to reproduce the
// distance. Random shapes and queries come from fixed seeds, so a failure repeats on the next run.
double Dist(const double *A, const double *B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) + (A[2] - B[2]) * (A[2] - B[2]));
}

// The minimum of F over the box [Lo, Hi] (two parameters): a Samples^2 grid,
// then around each of the Keep best samples a 9 x 9 grid shrinking by 4 per
// round, clamped to the box.
double ReferenceMinimum(const std::function<double(double, double)> &F, const double *Lo, const double *Hi,
                        int Samples)
{
    struct Sample {
        double F, X, Y;
    };
    std::vector<Sample> all;
    for (int i = 0; i <= Samples; ++i)
        for (int j = 0; j <= Samples; ++j) {
            // Both loops include Samples itself, so the ends of the box are sampled. On [0, 1]
            // with 300 samples the spacing is 1/300 and F is called 301 * 301 = 90601 times.
            const double x = Lo[0] + (Hi[0] - Lo[0]) * i / Samples, y = Lo[1] + (Hi[1] - Lo[1]) * j / Samples;
            all.push_back({F(x, y), x, y});
        }
    std::sort(all.begin(), all.end(), [](const Sample &A, const Sample &B) { return A.F < B.F; });
    double best = all.front().F;
    // Several starts are refined because the lowest coarse sample may sit in the basin of a merely
    // local minimum. The min keeps the loop inside the list when a very small grid gives fewer
    // than 8 samples.
    for (size_t k = 0; k < std::min<size_t>(8, all.size()); ++k) {
        Sample s = all[k];
        double hx = (Hi[0] - Lo[0]) / Samples, hy = (Hi[1] - Lo[1]) / Samples;
        // Thirty divisions by 4 shrink the spacing by about 1e18, past what a double resolves near
        // 1, so the last rounds no longer matter to the result.
        for (int round = 0; round < 30; ++round) {
            // Starting from s means a round can only lower the value. The 81 probes stay centred
            // on s while next collects the best, so the centre does not drift in mid-round.
            Sample next = s;
            for (int i = -4; i <= 4; ++i)
                for (int j = -4; j <= 4; ++j) {
                    // The first round reaches one whole coarse cell to each side (4 * hx / 4).
                    // Later rounds reach one step of the round before, so the gap around the last
                    // best point stays covered. Probes outside the box land on its border.
                    const double x = std::clamp(s.X + i * hx / 4.0, Lo[0], Hi[0]);
                    const double y = std::clamp(s.Y + j * hy / 4.0, Lo[1], Hi[1]);
                    const double f = F(x, y);
                    if (f < next.F)
                        next = {f, x, y};
                }
            s = next;
            hx /= 4.0;
            hy /= 4.0;
        }
        best = std::min(best, s.F);
    }
    return best;
}

// A spatial B-spline wandering along x, moved by Offset.
Crv SpaceCurve(int Order, int Length, bool Rational, unsigned Seed, const double *Offset)
{
    std::mt19937 rng(Seed);
    std::uniform_real_distribution<double> coord(-1.0, 1.0), weight(0.5, 2.0);
    Crv c(BspCrvNew(Length, Order, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE));
    BspKnotUniformOpen(Length, Order, c->KnotVector);
    for (int i = 0; i < Length; ++i) {
        // Weights stay between 0.5 and 2, so the denominator of the rational curve never vanishes.
        const double w = Rational ? weight(rng) : 1.0;
        if (Rational)
            c->Points[0][i] = w;
        // Row 0 holds the weights and rows 1 to 3 hold coordinates already multiplied by them,
        // hence the factor w. Before the jitter, x runs from Offset[0] to Offset[0] + 4. Length
        // must exceed 1 for the division.
        c->Points[1][i] = w * (Offset[0] + 4.0 * i / (Length - 1.0) + 0.3 * coord(rng));
        c->Points[2][i] = w * (Offset[1] + coord(rng));
        c->Points[3][i] = w * (Offset[2] + coord(rng));
    }
    return c;
}

TEST(DistNearest, SeparatedSpaceCurvesMatchTheReference)
{
    struct Case {
        const char *Name;
        int Order;
        bool Rational;
        double Offset[3];
        double Scale; // of B's length along x
    } cases[] = {
        {"cubics side by side", 4, false, {0.2, 2.6, 0.5}, 1.0},
        {"rational quartics above each other", 5, true, {-0.5, 0.3, 2.8}, 1.0},
        {"a short quintic beyond the end", 6, false, {5.0, 0.5, 0.2}, 0.3},
        {"a rational cubic across the start", 4, true, {-3.0, -2.0, 2.0}, 0.4},
    };
    for (const Case &c : cases)
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << c.Name << ", seed " << seed);
            const double none[3] = {0.0, 0.0, 0.0};
            Crv a = SpaceCurve(c.Order, 10, c.Rational, seed, none);
            // The seed is shifted by 100 so that B does not draw the same random numbers as A.
            Crv b = SpaceCurve(c.Order, 7, c.Rational, 100 + seed, c.Offset);
            if (c.Scale != 1.0)
                for (int i = 0; i < b->Length; ++i) {
                    // The stored x is weighted, so it is divided by w, scaled about Offset[0] and
                    // weighted again. With offset 5 and scale 0.3, the unjittered range 5 to 9
                    // becomes 5 to 6.2.
                    const double w = c.Rational ? b->Points[0][i] : 1.0;
                    b->Points[1][i] = w * (c.Offset[0] + c.Scale * (b->Points[1][i] / w - c.Offset[0]));
                }
            // No distance is negative, so -1 cannot be mistaken for a result if d is left
            // unwritten.
            double d = -1.0;
            MvPts pts(MvarCrvCrvMinimalDist(a.get(), b.get(), &d, TRUE, 1e-3));
            ASSERT_TRUE(pts);
            double pa[3], pb[3];
            // Pt[0] is the parameter on the first curve passed and Pt[1] the one on the second.
            CagdCrvEvalToE3(a.get(), pts->Pt[0], pa);
            CagdCrvEvalToE3(b.get(), pts->Pt[1], pb);
            EXPECT_NEAR(Dist(pa, pb), d, 1e-12);
            // The reference searches this box only, so both curves must have the domain [0, 1].
            const double lo[2] = {0.0, 0.0}, hi[2] = {1.0, 1.0};
            const double ref = ReferenceMinimum(
                [&](double T, double S) {
                    double p[3], q[3];
                    CagdCrvEvalToE3(a.get(), T, p);
                    CagdCrvEvalToE3(b.get(), S, q);
                    return Dist(p, q);
                },
                lo, hi, 300);
            EXPECT_NEAR(d, ref, 1e-9);
        }
}

// An 8 x 8 B-spline over [0, 1]^2, wavy in z.
Srf WavySurface(int Order, bool Rational)
{
    Srf s(BspSrfNew(8, 8, Order, Order, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE));
    BspKnotUniformOpen(8, Order, s->UKnotVector);
    BspKnotUniformOpen(8, Order, s->VKnotVector);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            // The first index runs fastest: control point (i, j) is stored at j * 8 + i.
            const int k = j * 8 + i;
            // The sine keeps the weights between 0.6 and 1.4, positive but clearly uneven.
            const double w = Rational ? 1.0 + 0.4 * std::sin(1.3 * i + 0.7 * j) : 1.0;
            if (Rational)
                s->Points[0][k] = w;
            s->Points[1][k] = w * i / 7.0;
            s->Points[2][k] = w * j / 7.0;
            s->Points[3][k] = w * 0.2 * std::sin(6.0 * i / 7.0) * std::cos(5.0 * j / 7.0);
        }
    return s;
}

TEST(DistNearest, PointToSurfaceMatchesTheReferenceInsideOnEdgesAndCorners)
{
    const double centre[3] = {0.0, 0.0, 0.0};
    Srf sphere(CagdPrimSphereSrf(centre, 1.0, TRUE));
    Srf wavy = WavySurface(4, false), rational = WavySurface(4, true);
    Srf quintic = WavySurface(6, false), rationalQuintic = WavySurface(6, true);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> around(-0.6, 1.6), height(-0.5, 0.5), space(-2.0, 2.0);
    // S points into the surfaces declared above, which must outlive the queries.
    struct Query {
        const CagdSrfStruct *S;
        double P[3];
    };
    std::vector<Query> queries;
    for (int k = 0; k < 12; ++k) {
        // Over and beside the patches: many nearest points lie on an edge or
        // a corner.
        queries.push_back({wavy.get(), {around(rng), around(rng), height(rng)}});
        queries.push_back({rational.get(), {around(rng), around(rng), height(rng)}});
        queries.push_back({quintic.get(), {around(rng), around(rng), height(rng)}});
        queries.push_back({rationalQuintic.get(), {around(rng), around(rng), height(rng)}});
        queries.push_back({sphere.get(), {space(rng), space(rng), space(rng)}});
    }
    int onBoundary = 0;
    MvarDistSrfPointPrepStruct *prep = MvarDistSrfPointPrep(wavy.get());
    for (const Query &q : queries) {
        SCOPED_TRACE(testing::Message() << "point " << q.P[0] << " " << q.P[1] << " " << q.P[2]);
        double dom[4];
        CagdSrfDomain(q.S, &dom[0], &dom[1], &dom[2], &dom[3]);
        const double lo[2] = {dom[0], dom[2]}, hi[2] = {dom[1], dom[3]};
        const double ref = ReferenceMinimum(
            [&](double U, double V) {
                double p[3];
                CagdSrfEvalToE3(q.S, U, V, p);
                return Dist(p, q.P);
            },
            lo, hi, 200);
        double uv[2];
        // The preparation belongs to one surface, so only queries on that surface get it. The
        // others pass null, which runs both ways of calling in one loop.
        const MvarDistSrfPointPrepStruct *kept = q.S == wavy.get() ? prep : nullptr;
        // Success is reported by returning the caller's own uv array, so this compares pointers.
        ASSERT_EQ(MvarDistSrfPoint(q.S, kept, q.P, 0, TRUE, 1e-3, 1e-10, nullptr, uv, 0), uv);
        double at[3];
        CagdSrfEvalToE3(q.S, uv[0], uv[1], at);
        // Distances are compared rather than parameters, since different parameters can be equally
        // near.
        EXPECT_NEAR(Dist(at, q.P), ref, 1e-9);
        // The sphere is closed, so its domain limits are no real edge and are left out. The exact
        // comparison counts only parameters lying precisely on a limit, and a corner still adds 1.
        if (q.S != sphere.get())
            onBoundary += uv[0] == dom[0] || uv[0] == dom[1] || uv[1] == dom[2] || uv[1] == dom[3];
    }
    MvarDistSrfPointFree(prep);
    // The queries do reach the boundary cases.
    EXPECT_GE(onBoundary, 4);
}

} // namespace
