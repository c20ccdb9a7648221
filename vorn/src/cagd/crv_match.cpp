// Matching two curves: a dynamic program pairs samples of the two under a
// norm, a local search settles each pair, and a monotone least-squares spline
// through the pairs reparametrises the second curve, composed exactly.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "cagd_match.h"
#include "symb_compose_pieces.h"
#include "common/exception_guard.h"

namespace
{

// Frees a curve on every way out of a scope, so early returns need no cleanup of their own.
struct CmCrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
using CmCrvPtr = std::unique_ptr<CagdCrvStruct, CmCrvDeleter>;
struct CmCtlPtListDeleter {
    void operator()(CagdCtlPtStruct *Pts) const { CagdCtlPtFreeList(Pts); }
};

// Number of start positions tried around a closed second curve.
constexpr int kCmStarts = 16;
// A golden-section step keeps about 0.618 of the bracket, so 40 of them shrink it to some 4e-9 of
// its width.
constexpr int kCmGoldenSteps = 40;

double CmDot(const double *a, const double *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void CmUnit(const double *v, double *u)
{
    const double l = std::sqrt(CmDot(v, v));
    for (int i = 0; i < 3; i++)
        u[i] = l > 0.0 ? v[i] / l : 0.0;
}

struct CmSample {
    double P[3], T[3];
};

// The second curve read through a logical parameter: s runs from Start by
// Sign over one domain length, wrapping around a closed curve.
struct CmSecond {
    const CagdCrvStruct *Crv;
    double Lo, Hi;
    bool Wrap;
    // Accepts a logical parameter outside the domain. On a wrapping curve it is brought back by
    // whole periods, otherwise it is held at the nearer end.
    CmSample At(double s) const
    {
        if (Wrap) {
            const double period = Hi - Lo;
            // fmod keeps the sign of its first argument, so values below Lo need one more period.
            // Over [0, 1], s = -0.25 stays -0.25 here and becomes 0.75 below.
            s = Lo + std::fmod(s - Lo, period);
            if (s < Lo)
                s += period;
        }
        s = std::clamp(s, Lo, Hi);
        CmSample out{};
        CagdCrvEvalToE3(Crv, s, out.P);
        CagdCrvTangentToData(Crv, s, FALSE, out.T);
        return out;
    }
};

// An empty S with infinite Cost means that no pairing was found, and CmMatchCurves tests for just
// that.
struct CmMatch {
    std::vector<double> S; // logical parameter of Crv2 paired with each t
    double Cost = HUGE_VAL;
};

// Fills the cost table row by row, walks the stored predecessors back from the last pair, then
// refines the inner pairs off the grid. Cost remains the sum on the grid, without the refinement,
// so different starts are compared on equal terms. The tables take n * n entries, and n must be at
// least 2.
CmMatch CmRun(const std::vector<CmSample> &First, const CmSecond &Second, double Start,
              double Span, int MaxSlope, CagdMatchNormFuncType Norm)
{
    const int n = static_cast<int>(First.size());
    std::vector<double> sj(n);
    std::vector<CmSample> second(n);
    for (int j = 0; j < n; j++) {
        // A negative Span makes these parameters descend while j still ascends, so a reversed
        // match needs no other change in the table.
        sj[j] = Start + Span * j / (n - 1);
        second[j] = Second.At(sj[j]);
    }
    // A MaxSlope below 1 lifts the limit on how many samples of the second curve one step may
    // advance.
    const int slope = MaxSlope < 1 ? n : MaxSlope;
    // cost[i][j]: the least sum for a pairing of samples 0..i of the first
    // curve whose sample i pairs with sample j of the second.
    std::vector<double> cost(static_cast<size_t>(n) * n, HUGE_VAL);
    std::vector<int> from(static_cast<size_t>(n) * n, -1);
    auto at = [n](int i, int j) { return static_cast<size_t>(i) * n + j; };
    // Row 0 has this single finite entry, which forces the first samples of both curves to pair
    // with each other.
    cost[at(0, 0)] = Norm(First[0].P, First[0].T, second[0].P, second[0].T);
    for (int i = 1; i < n; i++)
        for (int j = 0; j < n; j++) {
            double best = HUGE_VAL;
            int arg = -1;
            // Ending at j keeps the pairing from going backwards, and k = j lets the second curve
            // wait. With slope 2, j = 5 looks at k = 3, 4 and 5. On a tie the smallest k is kept.
            for (int k = std::max(0, j - slope); k <= j; k++)
                if (cost[at(i - 1, k)] < best) {
                    best = cost[at(i - 1, k)];
                    arg = k;
                }
            // No finite predecessor lies within the slope limit, so the entry stays infinite. With
            // slope 2, sample 1 can reach only j = 0 to 2.
            if (arg < 0)
                continue;
            cost[at(i, j)] = best + Norm(First[i].P, First[i].T, second[j].P, second[j].T);
            from[at(i, j)] = arg;
        }
    CmMatch m;
    // The negated test also catches a NaN total, so a norm that yields one gives an empty match.
    if (!(cost[at(n - 1, n - 1)] < HUGE_VAL))
        return m;
    m.Cost = cost[at(n - 1, n - 1)];
    std::vector<int> path(n);
    path[n - 1] = n - 1;
    for (int i = n - 1; i > 0; i--)
        path[i - 1] = from[at(i, path[i])];
    m.S.resize(n);
    for (int i = 0; i < n; i++)
        m.S[i] = sj[path[i]];
    // Each inner pair settled between its neighbours' samples (golden
    // section): the grid's spacing is no longer the match's accuracy.
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    const double step = Span / (n - 1);
    // The first and last pairs are skipped, so they stay exactly on Start and Start + Span.
    for (int i = 1; i + 1 < n; i++) {
        // The bracket reaches one grid step to either side and is put in ascending order for
        // reversed spans. Brackets of neighbouring pairs can overlap, so the settled values may be
        // slightly out of order; CmFit makes its coefficients monotone.
        double a = sj[std::max(0, path[i] - 1)], b = sj[std::min(n - 1, path[i] + 1)];
        if (a > b)
            std::swap(a, b);
        auto f = [&](double s) {
            const CmSample q = Second.At(s);
            return Norm(First[i].P, First[i].T, q.P, q.T);
        };
        double x1 = b - g * (b - a), x2 = a + g * (b - a), f1 = f(x1), f2 = f(x2);
        for (int it = 0; it < kCmGoldenSteps && b - a > 1e-14 * std::fabs(step); it++) {
            // The half with the larger value is dropped. The golden ratio makes the surviving
            // inner point fall where the new bracket needs one, so a step costs one new evaluation
            // instead of two.
            if (f1 < f2) {
                b = x2;
                x2 = x1;
                f2 = f1;
                x1 = b - g * (b - a);
                f1 = f(x1);
            } else {
                a = x1;
                x1 = x2;
                f1 = f2;
                x2 = a + g * (b - a);
                f2 = f(x2);
            }
        }
        const double settled = 0.5 * (a + b);
        // The norm may have several minima within the bracket, and then the search can end at a
        // poor one. The grid value is kept unless the settled one is at least as good.
        if (f(settled) <= f(m.S[i]))
            m.S[i] = settled;
    }
    return m;
}

// The monotone scalar spline through the pairs (t_i, s_i), least squares,
// its end coefficients pinned to the ends of s.
CagdCrvStruct *CmFit(const std::vector<double> &T, const std::vector<double> &S, int Order,
                     int Length)
{
    const int n = static_cast<int>(T.size());
    CagdCtlPtStruct *head = nullptr, *tail = nullptr;
    // Owns the list from its first point on, so a failed allocation or fit frees the points
    // already linked.
    std::unique_ptr<CagdCtlPtStruct, CmCtlPtListDeleter> guard;
    for (int i = 0; i < n; i++) {
        CagdCtlPtStruct *p = CagdCtlPtNew(CAGD_PT_E1_TYPE);
        if (p == nullptr)
            return nullptr;
        p->Coords[1] = S[i];
        if (head == nullptr) {
            head = tail = p;
            guard.reset(head);
        } else {
            tail->Pnext = p;
            tail = p;
        }
    }
    std::vector<double> kv(Length + Order);
    BspKnotUniformOpen(Length, Order, kv.data());
    // Stretches the knots over the range of T, so that the data parameters lie within the spline's
    // domain.
    BspKnotAffineTrans(kv.data(), Length + Order, T.front(), T.back());
    CagdCrvStruct *crv = BspCrvInterpolate(head, T.data(), kv.data(), Length, Order, FALSE);
    if (crv == nullptr)
        return nullptr;
    double *c = crv->Points[1];
    const bool up = S.back() >= S.front();
    const double lo = std::min(S.front(), S.back()), hi = std::max(S.front(), S.back());
    c[0] = S.front();
    c[Length - 1] = S.back();
    // Clamping and a running maximum turn 0, 0.3, 0.2, 1 into 0, 0.3, 0.3, 1, and a B-spline with
    // non-decreasing coefficients is itself non-decreasing. The last coefficient already sits on
    // its bound, so it keeps its pinned value. Descending pairs use the minimum instead.
    for (int i = 1; i < Length; i++) {
        c[i] = std::clamp(c[i], lo, hi);
        c[i] = up ? std::max(c[i], c[i - 1]) : std::min(c[i], c[i - 1]);
    }
    return crv;
}

// Samples Crv1, runs the match from one or several starts on Crv2, fits the cheapest pairing and
// composes Crv2 with it. The result follows the parameters of Crv1. A null Norm falls back to the
// squared distance.
CagdCrvStruct *CmMatchCurves(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                             int ReduceFactor, int SampleSet, int ReparamOrder, bool Rotate,
                             bool Reverse, bool ReturnReparam, int MaxSlope,
                             CagdMatchNormFuncType Norm)
{
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (SampleSet < 3 || ReparamOrder < 2) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    if (Norm == nullptr)
        Norm = CagdMatchDistNorm;
    double a, b, c, d;
    if (!CagdCrvDomain(Crv1, &a, &b) || !CagdCrvDomain(Crv2, &c, &d))
        return nullptr;
    const int n = SampleSet;
    std::vector<double> t(n);
    std::vector<CmSample> first(n);
    for (int i = 0; i < n; i++) {
        t[i] = a + (b - a) * i / (n - 1);
        CagdCrvEvalToE3(Crv1, t[i], first[i].P);
        CagdCrvTangentToData(Crv1, t[i], FALSE, first[i].T);
    }
    double e0[3], e1[3];
    CagdCrvEvalToE3(Crv2, c, e0);
    CagdCrvEvalToE3(Crv2, d, e1);
    double size = 0.0;
    for (const CmSample &s : first)
        size = std::max(size, std::sqrt(CmDot(s.P, s.P)));
    const double gap = std::sqrt((e1[0] - e0[0]) * (e1[0] - e0[0]) +
                                 (e1[1] - e0[1]) * (e1[1] - e0[1]) +
                                 (e1[2] - e0[2]) * (e1[2] - e0[2]));
    // The tolerance grows with the farthest sample of the first curve from the origin, but does
    // not drop below 1e-6 for small models.
    const bool closed = gap <= 1e-6 * std::max(1.0, size);
    // Wrapping needs both the request and a closed second curve. An open one is matched from its
    // own end even when Rotate is set.
    const CmSecond second{Crv2, c, d, Rotate && closed};
    const double span = (Reverse ? -1.0 : 1.0) * (d - c);
    CmMatch best;
    const int starts = second.Wrap ? kCmStarts : 1;
    for (int k = 0; k < starts; k++) {
        // Starts are spread evenly over one domain length. Over [0, 1], k = 4 of 16 starts at
        // 0.25, or when reversed at 1.25, which wraps to the same point.
        const double start = (Reverse ? d : c) + (d - c) * k / starts;
        CmMatch m = CmRun(first, second, start, span, MaxSlope, Norm);
        if (m.Cost < best.Cost)
            best = std::move(m);
    }
    if (best.S.empty()) {
        VornCagdFatalError(CAGD_ERR_REPARAM_NOT_MONOTONE);
        return nullptr;
    }
    // 50 samples with ReduceFactor 5 give 10 coefficients. With factor 20 the quotient 2 is raised
    // to ReparamOrder, as a spline needs at least that many.
    const int length = std::clamp(n / std::max(1, ReduceFactor), ReparamOrder, n);
    CmCrvPtr reparam(CmFit(t, best.S, ReparamOrder, length));
    // Passes the reparametrisation itself to the caller, or null when the fit failed.
    if (!reparam || ReturnReparam)
        return reparam.release();
    // A closed curve wraps the parameters past its end; an open one never
    // gets any (the reparametrisation stays between the pinned ends).
    return SymbComposePeriodicCrvCrv(Crv2, reparam.get(), 1e-6 * std::max(1.0, size));
}

} // namespace

double CagdMatchDistNorm(const double P1[3], const double T1[3], const double P2[3],
                         const double T2[3])
{
    (void) T1;
    (void) T2;
    const double d[3] = {P2[0] - P1[0], P2[1] - P1[1], P2[2] - P1[2]};
    return CmDot(d, d);
}

// The squared volume spanned by the connecting line and the two unit tangents. It is zero when the
// three are coplanar, the condition for a developable ruling. Parallel tangents give zero at any
// distance.
double CagdMatchRuledNorm(const double P1[3], const double T1[3], const double P2[3],
                          const double T2[3])
{
    double t1[3], t2[3];
    CmUnit(T1, t1);
    CmUnit(T2, t2);
    const double x[3] = {t1[1] * t2[2] - t1[2] * t2[1], t1[2] * t2[0] - t1[0] * t2[2],
                         t1[0] * t2[1] - t1[1] * t2[0]};
    const double d[3] = {P2[0] - P1[0], P2[1] - P1[1], P2[2] - P1[2]};
    const double v = CmDot(d, x);
    return v * v;
}

// One minus the cosine of the angle between the tangents: 0 for equal directions, 1 for
// perpendicular and 2 for opposite ones. The maximum removes tiny negative values from rounding. A
// zero tangent costs 1.
double CagdMatchMorphNorm(const double P1[3], const double T1[3], const double P2[3],
                          const double T2[3])
{
    (void) P1;
    (void) P2;
    double t1[3], t2[3];
    CmUnit(T1, t1);
    CmUnit(T2, t2);
    return std::max(0.0, 1.0 - CmDot(t1, t2));
}

// Zero when the connecting line is perpendicular to the sum of the unit tangents. Opposite
// tangents cancel in that sum and cost nothing wherever the points lie.
double CagdMatchBisectorNorm(const double P1[3], const double T1[3], const double P2[3],
                             const double T2[3])
{
    double t1[3], t2[3];
    CmUnit(T1, t1);
    CmUnit(T2, t2);
    const double s[3] = {t1[0] + t2[0], t1[1] + t2[1], t1[2] + t2[2]};
    const double d[3] = {P2[0] - P1[0], P2[1] - P1[1], P2[2] - P1[2]};
    const double v = CmDot(d, s);
    return v * v;
}

// Adds the squared cosines between the connecting line and each tangent, from 0 when it is
// perpendicular to both up to 2 when it runs along both. Coincident points have no direction and
// cost 0.
double CagdMatchRuled2Norm(const double P1[3], const double T1[3], const double P2[3],
                           const double T2[3])
{
    double t1[3], t2[3], u[3];
    CmUnit(T1, t1);
    CmUnit(T2, t2);
    const double d[3] = {P2[0] - P1[0], P2[1] - P1[1], P2[2] - P1[2]};
    CmUnit(d, u);
    const double a = CmDot(u, t1), b = CmDot(u, t2);
    return a * a + b * b;
}

CagdCrvStruct *CagdMatchingTwoCurves(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                     int ReduceFactor, int SampleSet, int ReparamOrder,
                                     VornBType Rotate, VornBType Reverse, VornBType ReturnReparam,
                                     int MaxSlope, CagdMatchNormFuncType Norm)
try {
    return CmMatchCurves(Crv1, Crv2, ReduceFactor, SampleSet, ReparamOrder, Rotate != FALSE,
                         Reverse != FALSE, ReturnReparam != FALSE, MaxSlope, Norm);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
