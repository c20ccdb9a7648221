// The tolerant comparisons that the sameness tests of every freeform kind
// share: arrays of reals and control meshes (weights included when rational).
#ifndef VORN_COMMON_CLOSE_VALUES_H
#define VORN_COMMON_CLOSE_VALUES_H

#include <cmath>

#include "cagd.h"

namespace vorn {

// Count values pairwise within Eps; two missing arrays are the same.
inline bool CloseValues(const double *A, const double *B, int Count, double Eps)
{
    if (A == nullptr || B == nullptr)
        return A == B;
    for (int i = 0; i < Count; ++i)
        if (!(std::fabs(A[i] - B[i]) < Eps))
            return false;
    return true;
}

// The coordinate arrays of PType (the weights too when rational) of Count
// control points; a missing coordinate array is never the same.
inline bool SameCtlPoints(double *const *A, double *const *B, CagdPointType PType, int Count,
                          double Eps)
{
    const int first = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
    for (int c = first; c <= CAGD_NUM_OF_PT_COORD(PType); ++c)
        if (A[c] == nullptr || B[c] == nullptr || !CloseValues(A[c], B[c], Count, Eps))
            return false;
    return true;
}

} // namespace vorn

#endif
