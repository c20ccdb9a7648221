// The box of a trivariate's control points, every coordinate of its points.
#include "triv_extra.h"

#include <algorithm>

extern "C" {

// Scans every control point, divided by its weight when the type is rational, and writes the
// extremes of coordinate c to Min[c - 1] and Max[c - 1]. Both arrays need room for the returned
// number of coordinates; 0 means an error was reported.
int TrivTVBBox(const TrivTVStruct *TV, double *Min, double *Max)
{
    if (TV == nullptr || Min == nullptr || Max == nullptr || TV->Points[1] == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return 0;
    }
    const int coords = CAGD_NUM_OF_PT_COORD(TV->PType);
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    const int n = TV->UVPlane * TV->WLength;
    for (int c = 1; c <= coords; ++c) {
        double lo = 0.0, hi = 0.0;
        for (int i = 0; i < n; ++i) {
            // A zero weight counts as 1, so the division cannot blow up.
            const double w = rational && TV->Points[0][i] != 0.0 ? TV->Points[0][i] : 1.0;
            const double v = TV->Points[c][i] / w;
            lo = i == 0 ? v : std::min(lo, v);
            hi = i == 0 ? v : std::max(hi, v);
        }
        Min[c - 1] = lo;
        Max[c - 1] = hi;
    }
    return coords;
}

} // extern "C"
