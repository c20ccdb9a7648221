// Reading and writing single control points of curves and surfaces by index.
#include "cagd.h"
#include "common/ctl_pt_edit.h"
#include "common/exception_guard.h"

extern "C" {

VornBType CagdEditSingleCrvPt(CagdCrvStruct *Crv, CagdCtlPtStruct *CtlPt, int Index,
                              VornBType Write)
try {
    if (Crv == nullptr || CtlPt == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return FALSE;
    }
    // Checked before any access, because Index goes straight into the coordinate arrays.
    if (Index < 0 || Index >= Crv->Length) {
        VornCagdFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return FALSE;
    }
    return vorn::EditCtlPt(Crv->Points, Crv->PType, Index, CtlPt, Write != FALSE,
                           VornCagdFatalError);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType CagdEditSingleSrfPt(CagdSrfStruct *Srf, CagdCtlPtStruct *CtlPt, int UIndex, int VIndex,
                              VornBType Write)
try {
    if (Srf == nullptr || CtlPt == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    // Each index is tested on its own, since a bad pair can still give an offset inside the mesh:
    // with ULength 5, the pair (5, 0) would land on point (0, 1).
    if (UIndex < 0 || UIndex >= Srf->ULength || VIndex < 0 || VIndex >= Srf->VLength) {
        VornCagdFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return FALSE;
    }
    // Points lie row by row with U running fastest. For ULength 5, UIndex 2 and VIndex 3 the
    // offset is 3 * 5 + 2 = 17.
    return vorn::EditCtlPt(Srf->Points, Srf->PType, VIndex * Srf->ULength + UIndex, CtlPt,
                           Write != FALSE, VornCagdFatalError);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
