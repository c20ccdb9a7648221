// Sameness of triangular surfaces up to a tolerance: the same kind, point
// type, length and order, and knots and control points (weights included)
// that differ by less than Eps.
#include <cmath>

#include "trng.h"

namespace {

bool Close(const double *A, const double *B, int Count, double Eps)
{
    if (A == nullptr || B == nullptr)
        return A == B;
    for (int i = 0; i < Count; ++i)
        if (!(std::fabs(A[i] - B[i]) < Eps))
            return false;
    return true;
}

} // namespace

extern "C" {

VornBType TrngTriSrfsSame(const TrngTriangSrfStruct *TriSrf1, const TrngTriangSrfStruct *TriSrf2,
                          double Eps)
{
    if (TriSrf1 == nullptr || TriSrf2 == nullptr)
        return TriSrf1 == TriSrf2;
    if (TriSrf1->GType != TriSrf2->GType || TriSrf1->PType != TriSrf2->PType ||
        TriSrf1->Length != TriSrf2->Length || TriSrf1->Order != TriSrf2->Order)
        return FALSE;
    if (TriSrf1->GType == TRNG_TRISRF_BSPLINE_TYPE &&
        !Close(TriSrf1->KnotVector, TriSrf2->KnotVector, TriSrf1->Length + TriSrf1->Order, Eps))
        return FALSE;
    int numPts = TrngTriSrfMeshSize(TriSrf1);
    int first = CAGD_IS_RATIONAL_PT(TriSrf1->PType) ? 0 : 1;
    for (int c = first; c <= CAGD_NUM_OF_PT_COORD(TriSrf1->PType); ++c)
        if (TriSrf1->Points[c] == nullptr || TriSrf2->Points[c] == nullptr ||
            !Close(TriSrf1->Points[c], TriSrf2->Points[c], numPts, Eps))
            return FALSE;
    return TRUE;
}

} // extern "C"
