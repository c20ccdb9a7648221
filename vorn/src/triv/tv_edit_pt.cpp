// Reading and writing single control points of trivariates by index.
#include "common/ctl_pt_edit.h"
#include "triv.h"
#include "common/exception_guard.h"

extern "C" {

// Write selects the direction of the transfer between CtlPt and the mesh; the point type of TV is
// passed along for EditCtlPt to work with.
VornBType TrivEditSingleTVPt(TrivTVStruct *TV, CagdCtlPtStruct *CtlPt, int UIndex, int VIndex,
                             int WIndex, VornBType Write)
try {
    if (TV == nullptr || CtlPt == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return FALSE;
    }
    // Each index is checked on its own before the three are flattened into one, since a u index
    // past its row could otherwise land on another row's point. A ULength of 4 accepts 0 to 3.
    if (UIndex < 0 || UIndex >= TV->ULength || VIndex < 0 || VIndex >= TV->VLength ||
        WIndex < 0 || WIndex >= TV->WLength) {
        VornTrivFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return FALSE;
    }
    return vorn::EditCtlPt(TV->Points, TV->PType, TRIV_MESH_UVW(TV, UIndex, VIndex, WIndex), CtlPt,
                           Write != FALSE, VornTrivFatalError);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
