// Uniform parameter spreads and the point-segment distance of the samplers.
#include "vg/param_sampling.h"

#include <algorithm>

namespace vorn::vg {

// Measures how far a point lies from a chord and spreads a sample count over knot spans. The
// bisection in the header calls the distance to decide whether a chord is flat enough.
double DistPointSegment(const double Q[3], const double A[3], const double B[3])
{
    double ab[3], aq[3];
    for (int c = 0; c < 3; ++c) {
        ab[c] = B[c] - A[c];
        aq[c] = Q[c] - A[c];
    }
    const double len2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
    // Position of Q's projection as a fraction of A-B; a zero-length segment gives 0, so the
    // result is the distance to A and nothing is divided by zero.
    double t = len2 > 0.0 ? (aq[0] * ab[0] + aq[1] * ab[1] + aq[2] * ab[2]) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    double d2 = 0.0;
    for (int c = 0; c < 3; ++c) {
        const double e = aq[c] - t * ab[c];
        d2 += e * e;
    }
    return std::sqrt(d2);
}

std::vector<double> UniformParams(const std::vector<double> &Breaks, int Count)
{
    std::vector<double> params;
    if (Breaks.empty())
        return params;
    const double total = Breaks.back() - Breaks.front();
    // At most Count samples plus one per span for the rounding, bounded by the cap.
    const size_t spans = Breaks.size() - 1;
    params.reserve(std::min(static_cast<size_t>(std::max(Count, 0)) + spans,
                            spans * kMaxSamplesPerSpan) +
                   1);
    params.push_back(Breaks.front());
    for (size_t s = 0; s + 1 < Breaks.size(); ++s) {
        const double t0 = Breaks[s], t1 = Breaks[s + 1];
        // Breaks 0, 1, 4 with Count 8 give shares 2 and 6, hence 9 parameters.
        const double share = total > 0.0 ? Count * (t1 - t0) / total : 1.0;
        const int pieces = std::clamp(static_cast<int>(std::lround(share)), 1, kMaxSamplesPerSpan);
        for (int p = 1; p < pieces; ++p)
            params.push_back(t0 + (t1 - t0) * p / pieces);
        // The break itself is stored, free of the rounding of the formula above.
        params.push_back(t1);
    }
    return params;
}

} // namespace vorn::vg
