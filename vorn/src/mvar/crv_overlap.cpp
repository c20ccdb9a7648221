// Coincident stretches of two Bezier curves (crv_overlap.h).
#include "mvar/crv_overlap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorn::mvar::inter {

namespace {

// Correspondences closer than this (local parameters) are one.
constexpr double kSameParam = 1e-9;
// Samples checked along a candidate stretch: more than two algebraic curves
// of these degrees can share without being one (Bezout), at least this many.
constexpr int kMinSamples = 8;
// Cap on the cost of checking one stretch: two curves of order 9 would ask for 8 * 8 + 2 = 66
// samples and get 64.
constexpr int kMaxSamples = 64;

} // namespace

// Pts is one flat table with Ord values per row, row c for coordinate c and row 0 for the weights.
// With order 4, control value 1 of coordinate 2 sits at 2 * 4 + 1 = 9.
BezierArc::BezierArc(const CagdCrvStruct *Crv, int Count)
    : Ord(Crv->Order), Coords(Count), Rational(CAGD_IS_RATIONAL_PT(Crv->PType)),
      Pts(static_cast<size_t>((Count + 1) * Crv->Order)), Work(static_cast<size_t>(2 * Crv->Order))
{
    const int have = CAGD_NUM_OF_PT_COORD(Crv->PType);
    for (int i = 0; i < Ord; ++i) {
        Pts[static_cast<size_t>(i)] = Rational ? Crv->Points[0][i] : 1.0;
        for (int c = 1; c <= Count; ++c)
            Pts[static_cast<size_t>(c * Ord + i)] = c <= have ? Crv->Points[c][i] : 0.0;
    }
}

// De Casteljau on each homogeneous coordinate, stopped one level early: the two values left give
// both the point and the derivative. The scratch array belongs to the object, so one arc must not
// be evaluated from two threads at once.
void BezierArc::Eval(double t, double *P, double *D) const
{
    double w = 1.0, dw = 0.0;
    double *v = Work.data();
    for (int c = 0; c <= Coords; ++c) {
        if (c == 0 && !Rational)
            continue;
        std::copy(Pts.begin() + c * Ord, Pts.begin() + (c + 1) * Ord, v);
        for (int r = 1; r < Ord - 1; ++r)
            for (int i = 0; i < Ord - r; ++i)
                v[i] += t * (v[i + 1] - v[i]);
        // Order 3 with values 0, 1, 4 at t = 0.5: the loop leaves 0.5 and 2.5, so the value is 1.5
        // and the derivative 2 * (2.5 - 0.5) = 4.
        const double value = Ord > 1 ? v[0] + t * (v[1] - v[0]) : v[0];
        const double deriv = Ord > 1 ? (Ord - 1) * (v[1] - v[0]) : 0.0;
        // Row 0 comes first because every later coordinate is divided by its value.
        if (c == 0) {
            w = value;
            dw = deriv;
            continue;
        }
        P[c - 1] = value / w;
        // Quotient rule, with x / w already stored in P: (x / w)' = (x' - (x / w) w') / w.
        if (D != nullptr)
            D[c - 1] = (deriv - P[c - 1] * dw) / w;
    }
}

// A cheap rejection ahead of ProjectGlobal. True only means that the box does not rule P out; the
// distance still has to be measured.
bool BezierArc::NearBox(const double *P, double Tol) const
{
    for (int c = 1; c <= Coords; ++c) {
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (int i = 0; i < Ord; ++i) {
            const double v = Pts[static_cast<size_t>(c * Ord + i)] / (Rational ? Pts[static_cast<size_t>(i)] : 1.0);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (P[c - 1] < lo - Tol || P[c - 1] > hi + Tol)
            return false;
    }
    return true;
}

double BezierArc::Project(const double *P, double Start, double Lo, double Hi, double &T) const
{
    double q[CAGD_MAX_PT_COORD], d[CAGD_MAX_PT_COORD];
    double t = std::clamp(Start, Lo, Hi);
    // Quadratic for a point on the curve, which is all that is asked here:
    // a point off it needs no more than its distance to within a few digits.
    for (int it = 0; it < 16; ++it) {
        Eval(t, q, d);
        double rd = 0.0, dd = 0.0;
        for (int c = 0; c < Coords; ++c) {
            rd += (q[c] - P[c]) * d[c];
            dd += d[c] * d[c];
        }
        // A vanishing derivative gives no direction to step in, and the division below would fail.
        if (!(dd > 0.0))
            break;
        // For the line q = 2t, P = 1 and t = 0: rd = -2, dd = 4, so t moves to 0.5, the exact
        // answer. Clamping makes the result the nearest point within the interval, possibly one of
        // its ends.
        const double next = std::clamp(t - rd / dd, Lo, Hi);
        const double step = std::fabs(next - t);
        t = next;
        if (step <= 1e-16)
            break;
    }
    // t has moved since q was last computed, so the distance needs a fresh point.
    Eval(t, q, nullptr);
    double dist = 0.0;
    for (int c = 0; c < Coords; ++c)
        dist += (q[c] - P[c]) * (q[c] - P[c]);
    T = t;
    return std::sqrt(dist);
}

// Squared distances are enough to rank the samples. The two best are both refined, since the
// closest sample need not lead to the closest point.
double BezierArc::ProjectGlobal(const double *P, double Lo, double Hi, double &T) const
{
    const int samples = std::max(8, 2 * Ord);
    double q[CAGD_MAX_PT_COORD];
    double best = HUGE_VAL, second = HUGE_VAL, tBest = Lo, tSecond = Lo;
    for (int i = 0; i <= samples; ++i) {
        const double t = Lo + (Hi - Lo) * i / samples;
        Eval(t, q, nullptr);
        double dist = 0.0;
        for (int c = 0; c < Coords; ++c)
            dist += (q[c] - P[c]) * (q[c] - P[c]);
        if (dist < best) {
            second = best;
            tSecond = tBest;
            best = dist;
            tBest = t;
        }
        else if (dist < second) {
            second = dist;
            tSecond = t;
        }
    }
    double t1, t2;
    const double d1 = Project(P, tBest, Lo, Hi, t1);
    const double d2 = Project(P, tSecond, Lo, Hi, t2);
    T = d1 <= d2 ? t1 : t2;
    return std::min(d1, d2);
}

std::vector<Stretch> CoincidentStretches(const CagdCrvStruct *X, const CagdCrvStruct *Y, int Count,
                                         double Tol)
{
    std::vector<Stretch> out;
    // Length equal to Order means a single Bezier piece; the upper limit on Count keeps the points
    // within the fixed arrays.
    if (X == nullptr || Y == nullptr || X->Order < 2 || Y->Order < 2 || X->Length != X->Order ||
        Y->Length != Y->Order || Count < 1 || Count > CAGD_MAX_PT_COORD)
        return out;
    const BezierArc x(X, Count), y(Y, Count);
    // Correspondences (t, s): an end of one curve lying on the other.
    std::vector<std::pair<double, double>> ends;
    double p[CAGD_MAX_PT_COORD], t, s;
    for (double e : {0.0, 1.0}) {
        x.Eval(e, p, nullptr);
        if (y.NearBox(p, Tol) && y.ProjectGlobal(p, 0.0, 1.0, s) <= Tol)
            ends.emplace_back(e, s);
        y.Eval(e, p, nullptr);
        if (x.NearBox(p, Tol) && x.ProjectGlobal(p, 0.0, 1.0, t) <= Tol)
            ends.emplace_back(t, e);
    }
    // One shared end is a mere touch and bounds no interval.
    if (ends.size() < 2)
        return out;
    // Sorting by t makes consecutive entries the candidate intervals. Identical curves yield (0,
    // 0) and (1, 1) twice each, once from either curve's ends, and the duplicates are dropped.
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end(),
                           [](const auto &A, const auto &B) {
                               return std::fabs(A.first - B.first) <= kSameParam &&
                                      std::fabs(A.second - B.second) <= kSameParam;
                           }),
               ends.end());
    // Two cubics take 3 * 3 + 2 = 11 samples; two lines would take 3 and are raised to 8.
    const int samples =
        std::clamp((X->Order - 1) * (Y->Order - 1) + 2, kMinSamples, kMaxSamples);
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
        const auto [t0, s0] = ends[i];
        const auto [t1, s1] = ends[i + 1];
        if (t1 - t0 <= kSameParam || std::fabs(s1 - s0) <= kSameParam)
            continue;
        // Y between the two ends must follow X between them, in order.
        bool along = true;
        double last = t0;
        for (int k = 1; k <= samples && along; ++k) {
            // f stays strictly between 0 and 1, as the ends have already been matched.
            const double f = static_cast<double>(k) / (samples + 1);
            y.Eval(s0 + f * (s1 - s0), p, nullptr);
            double dist = x.Project(p, t0 + f * (t1 - t0), t0, t1, t);
            // The proportional start can be far off when the parametrisations differ, so a miss is
            // searched again over the whole interval before it counts.
            if (dist > Tol)
                dist = x.ProjectGlobal(p, t0, t1, t);
            // Positions on X must not run backwards, apart from rounding; this rejects a Y that
            // doubles back within the interval.
            along = dist <= Tol && t >= last - kSameParam;
            last = t;
        }
        if (along)
            out.push_back({t0, t1, s0, s1});
    }
    return out;
}

} // namespace vorn::mvar::inter
