/*
 * Screens a construction's settings before they are used, and supplies the parameter at which a
 * knot-insertion step splits a direction.
 */
#include "kernel_settings.h"

#include <algorithm>

#include "misc.h"

namespace vorn::kernel
{

bool CheckSettings(const char *Name, double DistRatio, int Limit, int Method, double SubEps)
{
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(DistRatio >= 0.0 && DistRatio <= 1.0)) {
        VornFatalErrorPrintf("%s: the distance ratio must lie in [0, 1]\n", Name);
        return false;
    }
    if (Limit < 0) {
        VornFatalErrorPrintf("%s: the refinement limit must not be negative\n", Name);
        return false;
    }
    if (Method < -1 || Method > 1) {
        VornFatalErrorPrintf("%s: the method must be 0 (degree raising) or 1 (knot insertion)\n",
                             Name);
        return false;
    }
    if (!(SubEps > 0.0 && SubEps <= 1.0)) {
        VornFatalErrorPrintf("%s: the subdivision epsilon must lie in (0, 1]\n", Name);
        return false;
    }
    return true;
}

} // namespace vorn::kernel

namespace vorn::kernel
{

double WidestIntervalMiddle(const double *KV, int Len, double Lo, double Hi)
{
    double best = 0.0, mid = 0.5 * (Lo + Hi);
    if (KV == nullptr)
        return mid;
    for (int i = 0; i + 1 < Len; ++i) {
        const double a = std::max(KV[i], Lo), b = std::min(KV[i + 1], Hi);
        // Repeated knots have zero width and cannot win, and the first of equally wide intervals
        // does. Knots 0, 0, 0.25, 1, 1 in [0, 1] give 0.625.
        if (b - a > best) {
            best = b - a;
            mid = 0.5 * (a + b);
        }
    }
    return mid;
}

} // namespace vorn::kernel
