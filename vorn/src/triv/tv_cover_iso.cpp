// Strokes over an iso-surface of a scalar trivariate: seeds at the zero
// crossings of a grid, spread by farthest-point choice, then walked along a
// direction in the tangent plane, each step pulled back onto the surface by
// Newton steps along the gradient.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/exception_guard.h"
#include "triv_cover_iso.h"

namespace {

using V3 = std::array<double, 3>;

constexpr double kDefaultTol = 1e-6;
constexpr int kNewtonSteps = 40;

// Holds the scalar function minus Iso, so the wanted surface is its zero set. Lo and Hi must hold
// the domain corners before Inside, Gradient or Pull is used. TV is borrowed.
struct Field {
    const TrivTVStruct *TV;
    double Iso;
    V3 Lo, Hi;

    // A rational trivariate evaluates to weight first and weighted value second, hence the
    // division; otherwise the value itself comes first. A failed evaluation becomes NAN, which
    // Pull rejects through its isfinite test.
    double operator()(const V3 &X) const
    {
        const double *p = TrivTVEval(TV, X[0], X[1], X[2]);
        if (p == nullptr)
            return NAN;
        return (CAGD_IS_RATIONAL_PT(TV->PType) ? p[1] / p[0] : p[0]) - Iso;
    }
    bool Inside(const V3 &X) const
    {
        for (int k = 0; k < 3; ++k)
            if (X[k] < Lo[k] || X[k] > Hi[k])
                return false;
        return true;
    }
    // Central differences, one-sided at the domain's faces.
    V3 Gradient(const V3 &X) const
    {
        V3 g{};
        for (int k = 0; k < 3; ++k) {
            // The offset scales with each axis. On an axis from 0 to 2, h is 2e-6; at X = 0 the
            // low sample stays at 0 and the high one is at 2e-6, so the divisor is the true gap
            // 2e-6 and not 4e-6.
            const double h = 1e-6 * (Hi[k] - Lo[k]);
            V3 a = X, b = X;
            a[k] = std::max(Lo[k], X[k] - h);
            b[k] = std::min(Hi[k], X[k] + h);
            g[k] = ((*this)(b) - (*this)(a)) / (b[k] - a[k]);
        }
        return g;
    }
    // Newton steps along the gradient until the first-order distance to the
    // surface is below Tol; false when it does not settle or leaves.
    bool Pull(V3 &X, double Tol) const
    {
        // X is changed in place, also when the result is false, so a caller must drop the point
        // after a failure.
        for (int i = 0; i < kNewtonSteps; ++i) {
            const double f = (*this)(X);
            const V3 g = Gradient(X);
            const double g2 = g[0] * g[0] + g[1] * g[1] + g[2] * g[2];
            // Written as a negated comparison so that a NaN gradient fails here along with a zero
            // one, before either is divided by.
            if (!(g2 > 0.0) || !std::isfinite(f))
                return false;
            // The function value over the gradient length estimates the distance to the surface.
            // The loop stops at a tenth of Tol, tighter than the caller's own bound.
            if (std::fabs(f) / std::sqrt(g2) <= 0.1 * Tol)
                return true;
            // With f = 0.2 and g = (2, 0, 0), g2 is 4, the estimated distance is 0.1, and X[0]
            // drops by 0.2 * 2 / 4 = 0.1.
            for (int k = 0; k < 3; ++k)
                X[k] -= f * g[k] / g2;
            if (!Inside(X))
                return false;
        }
        return false;
    }
};

double Dot(const V3 &A, const V3 &B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

// A must have a nonzero length, since the division is not guarded here.
V3 Unit(V3 A)
{
    const double l = std::sqrt(Dot(A, A));
    for (double &c : A)
        c /= l;
    return A;
}

// Dir projected on the plane of normal N, or any direction in it.
V3 Tangent(const V3 &Dir, const V3 &N)
{
    // N must be a unit vector, or subtracting d * N would not remove the whole normal part.
    const double d = Dot(Dir, N);
    V3 t = {Dir[0] - d * N[0], Dir[1] - d * N[1], Dir[2] - d * N[2]};
    // The test is on the squared length, so a projection no longer than 1e-9 counts as Dir being
    // parallel to N and takes the fallback below.
    if (Dot(t, t) > 1e-18)
        return Unit(t);
    // The axis where N is smallest cannot be parallel to N, so the cross product does not vanish.
    // For N = (0, 0, 1) the first axis wins the tie and the result is (0, 1, 0).
    int k = 0;
    for (int c = 1; c < 3; ++c)
        if (std::fabs(N[c]) < std::fabs(N[k]))
            k = c;
    V3 axis{};
    axis[k] = 1.0;
    return Unit({N[1] * axis[2] - N[2] * axis[1], N[2] * axis[0] - N[0] * axis[2],
                 N[0] * axis[1] - N[1] * axis[0]});
}

// Samples F once at each of the (G + 1)^3 grid nodes, then looks along the grid edges for sign
// changes, so the bisection is the only part that evaluates F again.
std::vector<V3> Crossings(const Field &F, int G)
{
    std::vector<double> vals((G + 1) * (G + 1) * (G + 1));
    auto at = [&](int i, int j, int k) {
        return V3{F.Lo[0] + (F.Hi[0] - F.Lo[0]) * i / G, F.Lo[1] + (F.Hi[1] - F.Lo[1]) * j / G,
                  F.Lo[2] + (F.Hi[2] - F.Lo[2]) * k / G};
    };
    // The first index runs fastest, and the same formula serves both filling and reading the
    // table.
    auto idx = [G](int i, int j, int k) { return (k * (G + 1) + j) * (G + 1) + i; };
    for (int k = 0; k <= G; ++k)
        for (int j = 0; j <= G; ++j)
            for (int i = 0; i <= G; ++i)
                vals[idx(i, j, k)] = F(at(i, j, k));
    std::vector<V3> out;
    // Steps go only in the positive directions, so each edge is visited once, from its lower node.
    const int step[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int k = 0; k <= G; ++k)
        for (int j = 0; j <= G; ++j)
            for (int i = 0; i <= G; ++i)
                for (const auto &s : step) {
                    const int i2 = i + s[0], j2 = j + s[1], k2 = k + s[2];
                    if (i2 > G || j2 > G || k2 > G)
                        continue;
                    double fa = vals[idx(i, j, k)], fb = vals[idx(i2, j2, k2)];
                    if (!(fa * fb < 0.0 || (fa == 0.0 && fb != 0.0)))
                        continue;
                    V3 a = at(i, j, k), b = at(i2, j2, k2);
                    // For ends of opposite sign, a keeps the sign of fa while b keeps the other
                    // side, and fifty halvings shrink the edge by a factor of 2^50. With -1 and 3
                    // at the ends of a linear edge, the first midpoint has value 1, so b moves
                    // there.
                    for (int n = 0; n < 50; ++n) {
                        const V3 m = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
                        const double fm = F(m);
                        if ((fm < 0.0) == (fa < 0.0)) {
                            a = m;
                            fa = fm;
                        } else {
                            b = m;
                        }
                    }
                    out.push_back(a);
                }
    return out;
}

// Count of the candidates, each next one the farthest from those taken.
std::vector<V3> Spread(const std::vector<V3> &Cands, int Count)
{
    std::vector<V3> taken;
    // Holds each candidate's squared distance to its closest taken point; the huge start value
    // lets the first taken point set them all.
    std::vector<double> near(Cands.size(), 1e300);
    std::size_t next = 0;
    // The second condition covers fewer candidates than Count, and an empty list, for which
    // Cands[next] is not read.
    while (static_cast<int>(taken.size()) < Count && taken.size() < Cands.size()) {
        taken.push_back(Cands[next]);
        std::size_t best = 0;
        for (std::size_t c = 0; c < Cands.size(); ++c) {
            const V3 d = {Cands[c][0] - Cands[next][0], Cands[c][1] - Cands[next][1],
                          Cands[c][2] - Cands[next][2]};
            // Comparing with the newest taken point is enough, as the earlier ones are already in
            // the minimum. For points 0, 1, 4, 5 on a line and Count 3, it takes 0, then 5, then
            // 1, which beats 4 by coming first in a tie.
            near[c] = std::min(near[c], Dot(d, d));
            if (near[c] > near[best])
                best = c;
        }
        if (!(near[best] > 0.0))
            break; // only copies left
        next = best;
    }
    return taken;
}

// Builds an order 2 B-spline, so the curve runs straight from point to point. Pts needs at least
// two entries, which the caller checks. Coordinates go to Points[1] to Points[3].
CagdCrvStruct *Polyline(const std::vector<V3> &Pts)
{
    const int n = static_cast<int>(Pts.size());
    CagdCrvStruct *crv = BspCrvNew(n, 2, CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    BspKnotUniformOpen(n, 2, crv->KnotVector);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            crv->Points[k + 1][i] = Pts[i][k];
    return crv;
}

} // namespace

// Returns a chain of curves linked by Pnext, possibly fewer than NumStrokes, because seeds can run
// out and strokes that cannot be walked are dropped. Lengths holds the first and last stroke
// length. Null means bad arguments, no crossing, or no stroke at all.
extern "C" CagdCrvStruct *TrivCoverIsoSurfaceUsingStrokes(const TrivTVStruct *TV, int NumStrokes,
                                                          int StrokePts, const double *Lengths,
                                                          double IsoVal, double Tol,
                                                          const double *Dir)
{
    return vorn::GuardedEntry("TrivCoverIsoSurfaceUsingStrokes", [&]() -> CagdCrvStruct * {
        if (TV == nullptr || CAGD_NUM_OF_PT_COORD(TV->PType) != 1 || NumStrokes < 1 ||
            StrokePts < 2 || Lengths == nullptr || Dir == nullptr || Lengths[0] < 0.0 ||
            Lengths[1] < 0.0) {
            VornFatalError("TrivCoverIsoSurfaceUsingStrokes: a scalar trivariate, at least one "
                           "stroke of at least two points and lengths >= 0 expected\n");
            return nullptr;
        }
        // The negated test sends a NaN tolerance to the default as well.
        if (!(Tol > 0.0))
            Tol = kDefaultTol;
        Field f{TV, IsoVal, {}, {}};
        if (!TrivTVDomain(TV, &f.Lo[0], &f.Hi[0], &f.Lo[1], &f.Hi[1], &f.Lo[2], &f.Hi[2]))
            return nullptr;
        // The grid grows with the cube root of the stroke count. For 100 strokes, the cube root of
        // 800 is about 9.3, rounded up to 10, plus 1 gives 11; a single stroke gives 3, so the
        // minimum of 8 applies.
        const int grid =
            std::max(8, static_cast<int>(std::ceil(std::cbrt(8.0 * NumStrokes))) + 1);
        const std::vector<V3> seeds = Spread(Crossings(f, grid), NumStrokes);
        if (seeds.empty()) {
            VornFatalError("TrivCoverIsoSurfaceUsingStrokes: the iso-surface does not cross the "
                           "trivariate's domain\n");
            return nullptr;
        }
        const V3 dir = {Dir[0], Dir[1], Dir[2]};
        CagdCrvStruct *strokes = nullptr, *last = nullptr;
        for (std::size_t s = 0; s < seeds.size(); ++s) {
            // Lengths are interpolated over the seed order, and a skipped seed does not shift the
            // rest. With five seeds, lengths 1 and 3 and five points per stroke, the third seed
            // has frac 0.5, length 2 and step 0.5.
            const double frac = seeds.size() > 1 ? double(s) / double(seeds.size() - 1) : 0.0;
            const double step =
                (Lengths[0] + frac * (Lengths[1] - Lengths[0])) / (StrokePts - 1);
            std::vector<V3> pts{seeds[s]};
            // A seed is only near the surface after bisection, so it is pulled to tolerance before
            // the walk starts.
            if (!f.Pull(pts[0], Tol))
                continue;
            V3 prev{};
            // A zero step ends the walk at once, leaving the lone seed, which the size check below
            // discards.
            for (int i = 1; i < StrokePts && step > 0.0; ++i) {
                // This reference is invalid once pts grows, so it is taken again on each pass and
                // y is complete before the push.
                const V3 &x = pts.back();
                V3 t = Tangent(dir, Unit(f.Gradient(x)));
                if (i > 1 && Dot(t, prev) < 0.0) // keep walking the same way
                    t = {-t[0], -t[1], -t[2]};
                V3 y = {x[0] + step * t[0], x[1] + step * t[1], x[2] + step * t[2]};
                // Inside comes first because Pull evaluates the field at y right away. Stopping
                // here keeps the points already walked as a shorter stroke.
                if (!f.Inside(y) || !f.Pull(y, Tol))
                    break;
                prev = t;
                pts.push_back(y);
            }
            if (pts.size() < 2)
                continue;
            CagdCrvStruct *crv = Polyline(pts);
            // A curve that could not be built is skipped, and the chain continues from the last
            // good one.
            if (crv == nullptr)
                continue;
            (last != nullptr ? last->Pnext : strokes) = crv;
            last = crv;
        }
        if (strokes == nullptr)
            VornFatalError("TrivCoverIsoSurfaceUsingStrokes: no stroke could be walked\n");
        return strokes;
    });
}
