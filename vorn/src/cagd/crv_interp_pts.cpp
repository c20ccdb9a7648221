// Fitting of linked Euclidean points (CagdPtStruct chains), over the
// control-point fit.
#include "cagd_interp_pts.h"
#include "common/exception_guard.h"

extern "C" {

// Copies the chain into a temporary list of E3 control points and fits that with BspCrvInterpPts2,
// end points interpolated. CrvSize 0 asks for one control point per data point. The caller's
// points are not changed.
CagdCrvStruct *BspCrvInterpPts(const CagdPtStruct *PtList, int Order, int CrvSize,
                               CagdParametrizationType ParamType, VornBType Periodic)
try {
    if (PtList == nullptr || Order < 2 || CrvSize < 0) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    CagdCtlPtStruct *head = nullptr, **tail = &head;
    for (const CagdPtStruct *pt = PtList; pt != nullptr; pt = pt->Pnext) {
        CagdCtlPtStruct *ctl = CagdCtlPtNew(CAGD_PT_E3_TYPE);
        for (int k = 0; k < 3; k++)
            ctl->Coords[k + 1] = pt->Pt[k];
        *tail = ctl;
        // Holding the address of the last link appends in order, with no special case for the
        // first point.
        tail = &ctl->Pnext;
    }
    CagdCrvStruct *crv = BspCrvInterpPts2(head, Order, CrvSize, ParamType, Periodic, TRUE);
    CagdCtlPtFreeList(head);
    return crv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
