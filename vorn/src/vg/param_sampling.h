// Choosing the parameters at which a curve-like map t -> R^3 is sampled into a
// polyline: uniformly (a count spread over the knot spans, every knot kept) or
// to a chord tolerance (recursive bisection of each span until the chord
// deviates less than the tolerance from the map, with a depth limit).
#ifndef VORN_VG_PARAM_SAMPLING_H
#define VORN_VG_PARAM_SAMPLING_H

#include <cmath>
#include <vector>

namespace vorn::vg {

struct ParamPoint {
    double T;
    double P[3];
};

// Limits that keep a tiny tolerance or a huge count from exhausting memory.
constexpr int kMaxSamplesPerSpan = 1024;
constexpr int kMaxAdaptiveDepth = 16;

// Distance from Q to the segment A-B.
double DistPointSegment(const double Q[3], const double A[3], const double B[3]);

// Parameters dividing [Breaks.front(), Breaks.back()] into about Count
// segments, shared among the spans between consecutive Breaks in proportion
// to their length, at least one per span: every break is a parameter.
std::vector<double> UniformParams(const std::vector<double> &Breaks, int Count);

// Appends to Out the samples of Eval over each span of Breaks so that the
// polyline deviates from the map by less than Tol where tested (at the
// quarter points of every segment). MinPieces: segments each span starts with
// (so that a span whose ends and middle are collinear is still examined).
// The first break is included; Out may already hold samples before it.
template <typename EvalFn>
void AdaptiveSamples(EvalFn &&Eval, const std::vector<double> &Breaks, double Tol, int MinPieces,
                     std::vector<ParamPoint> &Out);

// ---- Implementation of the template.
namespace detail {

template <typename EvalFn>
void Bisect(EvalFn &Eval, const ParamPoint &A, const ParamPoint &B, double Tol, int Depth,
            std::vector<ParamPoint> &Out)
{
    ParamPoint mid, q1, q3;
    mid.T = 0.5 * (A.T + B.T);
    q1.T = 0.5 * (A.T + mid.T);
    q3.T = 0.5 * (mid.T + B.T);
    Eval(mid.T, mid.P);
    Eval(q1.T, q1.P);
    Eval(q3.T, q3.P);
    const bool flat = DistPointSegment(mid.P, A.P, B.P) < Tol &&
                      DistPointSegment(q1.P, A.P, B.P) < Tol &&
                      DistPointSegment(q3.P, A.P, B.P) < Tol;
    if (flat || Depth >= kMaxAdaptiveDepth || !(mid.T > A.T && mid.T < B.T)) {
        Out.push_back(B);
        return;
    }
    Bisect(Eval, A, mid, Tol, Depth + 1, Out);
    Bisect(Eval, mid, B, Tol, Depth + 1, Out);
}

} // namespace detail

template <typename EvalFn>
void AdaptiveSamples(EvalFn &&Eval, const std::vector<double> &Breaks, double Tol, int MinPieces,
                     std::vector<ParamPoint> &Out)
{
    if (Breaks.empty())
        return;
    if (MinPieces < 1)
        MinPieces = 1;
    ParamPoint prev;
    prev.T = Breaks.front();
    Eval(prev.T, prev.P);
    Out.push_back(prev);
    for (size_t s = 0; s + 1 < Breaks.size(); ++s) {
        const double t0 = Breaks[s], t1 = Breaks[s + 1];
        for (int p = 1; p <= MinPieces; ++p) {
            ParamPoint next;
            next.T = p == MinPieces ? t1 : t0 + (t1 - t0) * p / MinPieces;
            Eval(next.T, next.P);
            detail::Bisect(Eval, prev, next, Tol, 0, Out);
            prev = next;
        }
    }
}

} // namespace vorn::vg

#endif
