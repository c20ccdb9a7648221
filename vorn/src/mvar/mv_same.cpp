// Sameness of multivariates up to a tolerance: the same kind, point type,
// dimension, orders, lengths and periodicity, and knots and control points
// (weights included) that differ by less than Eps.
#include "common/close_values.h"
#include "mvar.h"

namespace {

bool SameShape(const MvarMVStruct *A, const MvarMVStruct *B)
{
    if (A->GType != B->GType || A->PType != B->PType || A->Dim != B->Dim)
        return false;
    for (int d = 0; d < A->Dim; ++d)
        if (A->Lengths[d] != B->Lengths[d] || A->Orders[d] != B->Orders[d] ||
            (A->Periodic[d] != 0) != (B->Periodic[d] != 0))
            return false;
    return true;
}

} // namespace

extern "C" {

VornBType MvarMVsSame(const MvarMVStruct *MV1, const MvarMVStruct *MV2, double Eps)
{
    if (MV1 == nullptr || MV2 == nullptr)
        return MV1 == MV2;
    if (!SameShape(MV1, MV2))
        return FALSE;
    if (MV1->GType == MVAR_BSPLINE_TYPE)
        for (int d = 0; d < MV1->Dim; ++d)
            if (!vorn::CloseValues(MV1->KnotVectors[d], MV2->KnotVectors[d], MVAR_MVAR_KV_LEN(MV1, d), Eps))
                return FALSE;
    int numPts = MVAR_CTL_MESH_LENGTH(MV1);
    return vorn::SameCtlPoints(MV1->Points, MV2->Points, MV1->PType, numPts, Eps);
}

} // extern "C"
