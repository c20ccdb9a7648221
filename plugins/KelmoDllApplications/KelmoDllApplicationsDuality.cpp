// "Freeform Duality": the dual of a curve or surface (its tangent lines or
// planes as points).
#include "KelmoDllApplications.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"
#include "symb.h"

VrnMdlrFreeformDualityLclClass::VrnMdlrFreeformDualityLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    Bind(1, &Shape);
}

void VrnMdlrFFDuality(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrFreeformDualityLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const auto *shape = static_cast<const VPObjectStruct *>(data->Shape.Obj);
    if (shape == nullptr)
        return;
    VPObjectStruct *dual = nullptr;
    if (VP_IS_CRV_OBJ(shape)) {
        if (CagdCrvStruct *crv = SymbCrvDual(shape->U.Crvs))
            dual = VPGenCrvObject(data->GetName(), crv, nullptr);
    }
    else if (VP_IS_SRF_OBJ(shape)) {
        if (CagdSrfStruct *srf = SymbSrfDual(shape->U.Srfs))
            dual = VPGenSrfObject(data->GetName(), srf, nullptr);
    }
    else {
        KelmoMdlrDllStatusPrintf(FI, 0, "Expecting a curve or a surface only.");
        return;
    }
    // The kernel may find no dual (a degenerate shape): nothing is inserted.
    if (dual == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to compute dual of given geometry.");
        return;
    }
    VrnMdlrResultOptions options;
    options.ClearTemporaries = false;
    VrnMdlrInsertResult(FI, dual, data->GetName(), options);
}
