// Reading and writing single control points of multivariates by their mesh
// indices, and the indices of a linear index.
#include "common/ctl_pt_edit.h"
#include "mvar.h"
#include "common/exception_guard.h"

extern "C" {

// Converts between a linear mesh position and indices per direction, direction 0 running fastest,
// and uses the latter to read or write one control point in place.
VornBType MvarMeshIndicesFromIndex(int Index, const MvarMVStruct *MV, int *Indices)
{
    if (MV == nullptr || Indices == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return FALSE;
    }
    if (Index < 0 || Index >= MVAR_CTL_MESH_LENGTH(MV)) {
        VornMvarFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return FALSE;
    }
    // For lengths 3 x 4, index 7 gives 7 % 3 = 1 and then 7 / 3 = 2, so the indices are (1, 2).
    for (int d = 0; d < MV->Dim; ++d) {
        Indices[d] = Index % MV->Lengths[d];
        Index /= MV->Lengths[d];
    }
    return TRUE;
}

VornBType MvarEditSingleMVPt(MvarMVStruct *MV, CagdCtlPtStruct *CtlPt, const int *Indices,
                             VornBType Write)
try {
    if (MV == nullptr || CtlPt == nullptr || Indices == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return FALSE;
    }
    int index = 0;
    for (int d = 0; d < MV->Dim; ++d) {
        if (Indices[d] < 0 || Indices[d] >= MV->Lengths[d]) {
            VornMvarFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
            return FALSE;
        }
        // Each index is range-checked before it is added: an index too large in one direction
        // could otherwise still land on a valid but different point.
        index += Indices[d] * MV->SubSpaces[d];
    }
    return vorn::EditCtlPt(MV->Points, MV->PType, index, CtlPt, Write != FALSE, VornMvarFatalError);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
