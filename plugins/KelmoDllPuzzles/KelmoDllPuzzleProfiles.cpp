// The profiles of the puzzle slices.
#include "KelmoDllPuzzleProfiles.h"

#include <cmath>

// Computes the outlines that cut an object into slices, as plain points in a plane. The straight
// profile lists an end point, four points for each tooth and another end point; the gap profile
// walks that same layout by index, so the order and count of points must stay in step between the
// two.
const double kPzlSlcRoundKnobPts[7][3] = {{0, 0, 0},   {-1, 1, 0}, {0, 2, 0}, {0.5, 2, 0},
                                          {1, 2, 0},   {2, 1, 0},  {1, 0, 0}};

std::vector<PzlPt2> PzlSlcLinearProfile(double Min1, double Max1, double Min2, double Max2,
                                        double TMin, double Dt, double Distance, unsigned N,
                                        double TransV, double Scale)
{
    // Every tooth offset is a multiple of Dt / 0.7.
    const double h = 0.7 / Dt;
    const double c = (Max2 + Min2) / 2.0 + TransV;
    std::vector<PzlPt2> p;
    p.reserve(4 * static_cast<size_t>(N) + 2);
    p.push_back({Min1 - 0.1, c});
    for (unsigned k = 0; k < N; k++) {
        // For Dt = 0.7 the tooth's base runs from s + 0.2 to s + 0.5 and its top from s to s +
        // 0.7, so the top overhangs the base and locks.
        const double s = Min1 + TMin + k * (Dt + Distance);
        p.push_back({s + 0.2 / h, c});
        p.push_back({s, c + 0.4 / h});
        p.push_back({s + 0.7 / h, c + 0.4 / h});
        p.push_back({s + 0.5 / h, c});
    }
    p.push_back({Max1 + 0.1, c});
    for (PzlPt2 &pt : p) {
        pt.U *= Scale;
        pt.V *= Scale;
    }
    return p;
}

std::vector<PzlPt2> PzlSlcGapProfile(const std::vector<PzlPt2> &P, double Gap)
{
    std::vector<PzlPt2> q(P.size());
    if (P.size() < 2)
        return q;
    // The flanks lean half a unit sideways for each unit of height. Moving one out by Gap shifts
    // it Gap sqrt 5 / 2 along the axis, and raising the base by Gap adds Gap / 2, together r / 2:
    // about 0.162 for a Gap of 0.1.
    const double b = P[0].V, r = Gap * (1.0 + std::sqrt(5.0));
    q[0] = {P[0].U, b + Gap};
    const size_t n = (P.size() - 2) / 4;
    for (size_t k = 0; k < n; k++) {
        const double x1 = P[4 * k + 1].U, y1 = P[4 * k + 1].V, y2 = P[4 * k + 2].V;
        const double x4 = P[4 * k + 4].U, y4 = P[4 * k + 4].V;
        q[4 * k + 1] = {x1 + ((y1 - b) - r) / 2.0, b + Gap};
        q[4 * k + 2] = {x1 + ((y1 - y2) - r) / 2.0, y2 + Gap};
        q[4 * k + 3] = {x4 + ((y2 - y4) + r) / 2.0, y2 + Gap};
        q[4 * k + 4] = {x4 + ((b - y4) + r) / 2.0, b + Gap};
    }
    q[P.size() - 1] = {P.back().U, b + Gap};
    return q;
}
