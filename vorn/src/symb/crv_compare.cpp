// Comparing two curves: where does the first run within a tolerance of the
// second, and is that all of both?
#include "symb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/knot_vectors.h"
#include "symb/crv_diff.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

// Samples the first curve evenly, projects each sample onto the second, and takes the longest run
// of consecutive samples within Eps as the overlap. The ends of that run are refined by bisection
// and then projected to find the matching parameters on the second curve. The result is 0 for no
// overlap, 1 when it covers both curves and 2 when it is partial. Only distances from the first
// curve to the second are measured, so swapping the curves can change the answer.
constexpr int kSamples = 257;

double Dist(const double a[3], const double b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// The closest point of a curve to a point: the best of a set of samples,
// then Newton on (C(t) - P) . C'(t) = 0 within the domain.
class Projector
{
  public:
    // Must succeed before Project, which reads the stored samples and derivatives. Samples are
    // appended, so an object is meant to be initialized once. Both domain ends are among them.
    bool Init(const CagdCrvStruct *Crv)
    {
        if (!Diff.Init(Crv))
            return false;
        Diff.Domain(T0, T1);
        for (int i = 0; i < kSamples; ++i) {
            const double t = T0 + (T1 - T0) * i / (kSamples - 1);
            std::array<double, 3> p{};
            CagdCrvEvalToE3(Crv, t, p.data());
            Params.push_back(t);
            Pts.push_back(p);
        }
        return true;
    }
    // Parameter of the closest point; *Distance receives the distance.
    double Project(const double P[3], double *Distance) const
    {
        size_t best = 0;
        double bestDist = INFINITY;
        for (size_t i = 0; i < Pts.size(); ++i) {
            const double d = Dist(Pts[i].data(), P);
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        // Newton only finds a nearby root, so the nearest sample decides which branch of the curve
        // is searched.
        double t = Params[best];
        for (int it = 0; it < 30; ++it) {
            double c[3], d1[3], d2[3];
            if (!Diff.Eval(t, c, d1, d2))
                break;
            // f is half the derivative of the squared distance and df is the derivative of f.
            double f = 0.0, df = 0.0;
            for (int k = 0; k < 3; ++k) {
                f += (c[k] - P[k]) * d1[k];
                df += d1[k] * d1[k] + (c[k] - P[k]) * d2[k];
            }
            // Without a positive df the squared distance is not convex here and a step could head
            // for a maximum, so the current t is kept.
            if (!(df > 0.0))
                break;
            // When the closest point is a domain end, clamping repeats that end and the zero step
            // stops the loop.
            const double next = std::clamp(t - f / df, T0, T1);
            if (std::fabs(next - t) <= 1e-15 * (T1 - T0)) {
                t = next;
                break;
            }
            t = next;
        }
        double c[3];
        CagdCrvEvalToE3(Diff.Curve(), t, c);
        const double d = Dist(c, P);
        // Newton can end farther away than where it began; the best sample is then returned
        // instead.
        if (d > bestDist) {
            t = Params[best];
            *Distance = bestDist;
        } else {
            *Distance = d;
        }
        return t;
    }
    // The domain, filled in by Init and read directly by SymbCrvsCompare.
    double T0 = 0.0, T1 = 1.0;

  private:
    CrvDiff Diff;
    std::vector<double> Params;
    std::vector<std::array<double, 3>> Pts;
};

bool Inside(const CagdCrvStruct *Crv, const Projector &Other, double t, double Eps)
{
    double p[3], d = INFINITY;
    CagdCrvEvalToE3(Crv, t, p);
    Other.Project(p, &d);
    return d <= Eps;
}

// The parameter between Out (outside) and In (inside) where the first curve
// leaves the tolerance band of the second.
double Boundary(const CagdCrvStruct *Crv, const Projector &Other, double Out, double In, double Eps)
{
    // Out may lie on either side of In, so the same loop serves both ends of a run. For a limit at
    // 0.3 with Out = 0 and In = 1, 0.5 is inside and becomes In, then 0.25 is outside and becomes
    // Out. Returning In gives a parameter that passed the test itself.
    for (int it = 0; it < 50; ++it) {
        const double mid = 0.5 * (Out + In);
        if (Inside(Crv, Other, mid, Eps))
            In = mid;
        else
            Out = mid;
    }
    return In;
}

} // namespace

extern "C" {

int SymbCrvsCompare(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps,
                    double *StartOvrlpPrm1, double *EndOvrlpPrm1, double *StartOvrlpPrm2,
                    double *EndOvrlpPrm2)
try {
    Projector on2, on1;
    if (!on2.Init(Crv2) || !on1.Init(Crv1))
        return 0;
    const double t0 = on1.T0, t1 = on1.T1;
    std::vector<bool> inside(kSamples);
    for (int i = 0; i < kSamples; ++i)
        inside[static_cast<size_t>(i)] =
            Inside(Crv1, on2, t0 + (t1 - t0) * i / (kSamples - 1), Eps);
    // The longest run of samples within the band.
    int bestFirst = -1, bestLast = -1;
    for (int i = 0; i < kSamples;) {
        if (!inside[static_cast<size_t>(i)]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < kSamples && inside[static_cast<size_t>(j + 1)])
            ++j;
        // Both indices start at -1, so a run must span at least two samples to be recorded: a lone
        // sample has length 0, which is not greater. Of equally long runs the first is kept.
        if (j - i > bestLast - bestFirst)
            bestFirst = i, bestLast = j;
        i = j + 1;
    }
    if (bestFirst < 0 || bestLast == bestFirst)
        return 0;
    const auto param = [&](int i) { return t0 + (t1 - t0) * i / (kSamples - 1); };
    // A run touching the first sample has no outside neighbour to bisect against, so the domain
    // end is used as it is; the far end is handled alike.
    const double s =
        bestFirst == 0 ? t0 : Boundary(Crv1, on2, param(bestFirst - 1), param(bestFirst), Eps);
    const double e = bestLast == kSamples - 1
                         ? t1
                         : Boundary(Crv1, on2, param(bestLast + 1), param(bestLast), Eps);
    double ps[3], pe[3], d;
    CagdCrvEvalToE3(Crv1, s, ps);
    CagdCrvEvalToE3(Crv1, e, pe);
    const double s2 = on2.Project(ps, &d), e2 = on2.Project(pe, &d);
    if (StartOvrlpPrm1 != nullptr)
        *StartOvrlpPrm1 = s;
    if (EndOvrlpPrm1 != nullptr)
        *EndOvrlpPrm1 = e;
    if (StartOvrlpPrm2 != nullptr)
        *StartOvrlpPrm2 = s2;
    if (EndOvrlpPrm2 != nullptr)
        *EndOvrlpPrm2 = e2;
    const double tol1 = 1e-6 * (t1 - t0), tol2 = 1e-6 * (on2.T1 - on2.T0);
    const bool whole1 = s <= t0 + tol1 && e >= t1 - tol1;
    // Curves running in opposite directions project the start to T1 and the end to T0, so either
    // pairing counts as the whole second curve.
    const bool whole2 = (std::fabs(s2 - on2.T0) <= tol2 && std::fabs(e2 - on2.T1) <= tol2) ||
                        (std::fabs(s2 - on2.T1) <= tol2 && std::fabs(e2 - on2.T0) <= tol2);
    return whole1 && whole2 ? 1 : 2;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
