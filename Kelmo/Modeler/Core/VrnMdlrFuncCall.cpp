#include "VrnMdlrFuncCall.h"

#include "KelmoDllExtensions.h"
#include "VrnDspLog.h"
#include "VrnMdlrRegistry.h"
#include "vp.h"

namespace
{

VrnMdlrCallHost *InstalledHost = nullptr;
int IntermediateUpdates = 1;

} // namespace

VrnMdlrCallHost &VrnMdlrGetCallHost()
{
    static VrnMdlrCallHost defaults;
    return InstalledHost != nullptr ? *InstalledHost : defaults;
}

void VrnMdlrSetCallHost(VrnMdlrCallHost *Host)
{
    InstalledHost = Host;
}

int VrnMdlrIntermediateUpdates()
{
    return IntermediateUpdates;
}

void VrnMdlrSetIntermediateUpdates(int Value)
{
    IntermediateUpdates = Value;
}

VrnMdlrFuncInfoStruct *VrnMdlrInitFuncInfo(VrnMdlrFuncInfoStruct *FI, int FuncId,
                                           const char *ResultName)
{
    FI->FuncId = FuncId;
    FI->Event = ResultName != nullptr ? VRN_MDLR_EVENT_INTERMEDIATE : VRN_MDLR_EVENT_INITIAL;
    FI->FuncTbl = KelmoMdlrDllGetFuncTableByFuncId(FI, FuncId);
    FI->IntermediateWidgetMinor = -1;
    FI->IntermediateWidgetMajor = -1;
    FI->ChangedValue = FI->RunCount = FI->Status = FI->ChangedData = 0;
    FI->ResultOption = 0;
    FI->NegateState = FI->UpdateState = FI->HideParamsState = FI->WXYZState = 0;
    FI->HasPointSize = 0;
    FI->UserInitiated = 1;
    FI->QuickOk = 0;
    FI->PointSize = 1.0;
    FI->TempColorMode = 0;
    FI->Panel = nullptr;
    FI->ResultName = ResultName != nullptr ? VornStrdup(ResultName) : nullptr;
    FI->Spare = 0;
    FI->MenuValue = nullptr;
    FI->PostAction = 0;
    FI->InsertedName = nullptr;
    FI->Results.DeleteAll(false);
    FI->UndoEnabled = 0;
    FI->MouseFunc = FI->KeyFunc = FI->GenericFunc = nullptr;
    FI->KeepGenericFunc = 0;
    FI->_LclData = nullptr;
    return FI;
}

bool VrnMdlrInvokeFunc(int FuncId, VrnMdlrFuncInfoStruct *FI, bool Redraw, bool BusyCursor,
                       int MenuWidgetKind)
{
    (void)MenuWidgetKind; // decides when the call becomes a script line
    VrnMdlrCallHost &host = VrnMdlrGetCallHost();
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FuncId);
    if (row == nullptr) {
        KelmoLogErrPrintf("Cannot find the modeler function to call.\n");
    } else if (row->ModelingFunc == nullptr) {
        KelmoLogErrPrintf("Trying to call a NULL modeler function.\n");
    } else if (FI->Event != VRN_MDLR_EVENT_INTERMEDIATE || IntermediateUpdates != 0) {
        if (BusyCursor)
            host.SetBusyCursor(true);
        row->ModelingFunc(FI);
        if (FI->Event != VRN_MDLR_EVENT_OK && FI->Event != VRN_MDLR_EVENT_CANCEL)
            host.YieldIfNeeded();
        if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE)
            KelmoMdlrDllSetInputParameters(FI);
        if (BusyCursor)
            host.SetBusyCursor(false);
    }
    if (Redraw && IntermediateUpdates != 0 && FI->Event != VRN_MDLR_EVENT_QUIET &&
        FI->Event != VRN_MDLR_EVENT_OK && FI->Event != VRN_MDLR_EVENT_CANCEL)
        host.RefreshAll();
    return FI->Status < VRN_MDLR_STATUS_FAILED;
}

void VrnMdlrFreeFuncInfo(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_CANCEL)
        IntermediateUpdates = 1;
    for (uint32_t i = 0; i < FI->Results.GetNumItems(); i++)
        VPFreeObject(FI->Results[i]);
    FI->Results.DeleteAll(false);
    VornFree(FI->ResultName);
    FI->ResultName = nullptr;
    VornFree(FI->InsertedName);
    FI->InsertedName = nullptr;
    delete FI->_LclData;
    FI->_LclData = nullptr;
}
