// Distance from a line to an axis-aligned box: zero when the line crosses the
// box (slab test), else the nearest of its twelve edges (a line that misses a
// convex box comes nearest to it on the box's boundary, and the nearest
// boundary points always include an edge point).
#include <algorithm>
#include <cmath>

#include "user.h"
#include "user/line_geometry.h"
#include "common/exception_guard.h"

namespace {

using namespace vorn::user;

bool LineCrossesBox(const double P[3], const double D[3], const double BBox[2][3])
{
    double tLow = -HUGE_VAL, tHigh = HUGE_VAL;
    for (int axis = 0; axis < 3; ++axis) {
        const double lo = BBox[0][axis], hi = BBox[1][axis];
        if (D[axis] == 0.0) {
            if (P[axis] < lo || P[axis] > hi)
                return false;
            continue;
        }
        double t1 = (lo - P[axis]) / D[axis], t2 = (hi - P[axis]) / D[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        tLow = std::max(tLow, t1);
        tHigh = std::min(tHigh, t2);
        if (tLow > tHigh)
            return false;
    }
    return true;
}

// A point's nearest box point may lie inside a face, so it is clamped instead.
double PointBoxDistance(const double P[3], const double BBox[2][3])
{
    double sum = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double d = P[axis] - std::clamp(P[axis], BBox[0][axis], BBox[1][axis]);
        sum += d * d;
    }
    return std::sqrt(sum);
}

} // namespace

extern "C" {

double UserMinDistLineBBox(const VornPointType LinePt, const VornVecType LineDir,
                           const double BBox[2][3])
try {
    if (LinePt == nullptr || LineDir == nullptr || BBox == nullptr) {
        VornFatalError("UserMinDistLineBBox: missing line or box\n");
        return VORN_INFINITY;
    }
    for (int axis = 0; axis < 3; ++axis)
        if (BBox[0][axis] > BBox[1][axis])
            return VORN_INFINITY; // an empty box has nothing to come near to
    if (LineCrossesBox(LinePt, LineDir, BBox))
        return 0.0;
    if (Dot(LineDir, LineDir) == 0.0)
        return PointBoxDistance(LinePt, BBox);

    double best = VORN_INFINITY;
    // Edge k runs along axis k; the other two coordinates take each min/max pair.
    for (int axis = 0; axis < 3; ++axis) {
        const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            double start[3], end[3];
            start[a1] = end[a1] = BBox[corner & 1][a1];
            start[a2] = end[a2] = BBox[(corner >> 1) & 1][a2];
            start[axis] = BBox[0][axis];
            end[axis] = BBox[1][axis];
            best = std::min(best, SegmentApproach(LinePt, LineDir, start, end).Dist);
        }
    }
    return best;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
