// Nearly uniform points on the unit sphere: the Fibonacci lattice, whose
// points each stand for the same area.
#include <cmath>

#include "geom.h"

extern "C" {

double *GMSphConeGetPtsDensity(int *N)
{
    if (N == nullptr || *N < 1) {
        VornFatalErrorPrintf("GMSphConeGetPtsDensity: at least one point is needed\n");
        return nullptr;
    }
    const int n = *N;
    auto *points = static_cast<double *>(VornMalloc(sizeof(double) * 3 * static_cast<size_t>(n)));
    if (points == nullptr) // VornMalloc has reported it
        return nullptr;
    const double golden = M_PI * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < n; ++i) {
        const double z = 1.0 - (2.0 * i + 1.0) / n;
        const double r = std::sqrt(std::fmax(0.0, 1.0 - z * z));
        points[3 * i] = r * std::cos(golden * i);
        points[3 * i + 1] = r * std::sin(golden * i);
        points[3 * i + 2] = z;
    }
    return points;
}

} // extern "C"
