// Sameness of triangular surfaces up to a tolerance: the same kind, point
// type, length and order, and knots and control points (weights included)
// that differ by less than Eps.
#include "common/close_values.h"
#include "trng.h"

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
        !vorn::CloseValues(TriSrf1->KnotVector, TriSrf2->KnotVector, TriSrf1->Length + TriSrf1->Order, Eps))
        return FALSE;
    int numPts = TrngTriSrfMeshSize(TriSrf1);
    return vorn::SameCtlPoints(TriSrf1->Points, TriSrf2->Points, TriSrf1->PType, numPts, Eps);
}

} // extern "C"
