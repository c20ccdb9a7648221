/*
 * Carries calls from the program to a plug-in's modelling function and looks after the call record
 * around them. A record is initialised, may get local data by a special call of the function, is
 * invoked any number of times and is finally freed. The record's event steers each step: whether
 * the function runs, whether a script line is recorded, whether the scene is redrawn and which
 * handlers are popped at the end. Calls into plug-in code pass through one guard that turns a
 * fault into a false result and a count. The host and the intermediate-update switch are shared by
 * all records.
 */
#include "VrnMdlrFuncCall.h"

#include <cstring>
#include <string>

#include "KelmoDllExtensions.h"
#include "VrnDspLog.h"
#include "VrnMdlrInputStacks.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrRegistry.h"
#include "VrnMdlrResults.h"
#include "VrnMdlrSceneObjects.h"
#include "VrnMdlrServices.h"
#include "vp.h"
#include "VrnMdlrPluginGuard.h"

namespace
{

// Not owned; null means that the default host answers.
VrnMdlrCallHost *InstalledHost = nullptr;
// Zero holds back intermediate calls and the redraw after a call, for all functions.
int IntermediateUpdates = 1;
int FunctionFaults = 0;

// The option state of a pair of flag bits: offered when either is set; on
// when the panel's check box is (or, without a panel, the default-on bit).
int32_t OptionState(uint32_t Flags, uint32_t Offered, uint32_t DefaultOn,
                    const VrnMdlrPanelInterface *Panel, VrnMdlrPanelOption Option)
{
    // Gives 0 for not offered, 1 for off and 2 for on. The default-on bit alone also offers the
    // option: without a panel it gives 2, while a panel whose box is cleared gives 1.
    if ((Flags & (Offered | DefaultOn)) == 0)
        return 0;
    const bool on = Panel != nullptr ? Panel->OptionOn(Option) : (Flags & DefaultOn) != 0;
    return on ? 2 : 1;
}

bool RecordsScriptLine(const VrnMdlrFuncTableStruct &Row, const VrnMdlrFuncInfoStruct *FI,
                       int MenuWidgetKind)
{
    // A menu widget's call is recorded unless it only queries a value. Other calls need an
    // inserted name and an OK or Apply, and functions with the commit flag are left out.
    if (MenuWidgetKind != 0 && FI->MenuValue != nullptr)
        return !FI->MenuValue->Query;
    return (Row.Flags & VRN_MDLR_FLAG_COMMIT) == 0 && FI->InsertedName != nullptr &&
           (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY);
}

void CallFunctionUnguarded(const VrnMdlrFuncTableStruct &Row, VrnMdlrFuncInfoStruct *FI)
{
    const bool confirming = FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY;
    // When the temporary objects could be promoted to the result, the function need not compute it
    // again. After OK it gets a cancel event instead, to end its work; after Apply it is not
    // called at all.
    if (FI->QuickOk != 0 && confirming && VrnMdlrPromoteTempObjects(FI)) {
        if (FI->Event == VRN_MDLR_EVENT_OK) {
            FI->Event = VRN_MDLR_EVENT_CANCEL;
            Row.ModelingFunc(FI);
            // The event goes back to OK because the script recording and VrnMdlrFreeFuncInfo test
            // it later.
            FI->Event = VRN_MDLR_EVENT_OK;
        }
        return;
    }
    Row.ModelingFunc(FI);
}

// Every caller reaches the plug-in here, under the one guard
// (VrnMdlrCallGuarded): the record's status stays the function's, so a
// later call may succeed.
bool CallFunction(const VrnMdlrFuncTableStruct &Row, VrnMdlrFuncInfoStruct *FI)
{
    return VrnMdlrCallGuarded(&Row, [&] { CallFunctionUnguarded(Row, FI); });
}

void PopHandler(bool (VrnMdlrCallHost::*Pop)(void *), void *Callback, const char *Stack)
{
    // Null means that the function set no such handler, so there is nothing to pop.
    if (Callback == nullptr)
        return;
    if (!(VrnMdlrGetCallHost().*Pop)(Callback))
        KelmoLogErrPrintf("Inconsistent %s stack operation ignored.\n", Stack);
}

} // namespace

VrnMdlrCallHost &VrnMdlrGetCallHost()
{
    static VrnMdlrCallHost defaults;
    return InstalledHost != nullptr ? *InstalledHost : defaults;
}

void VrnMdlrSetCallHost(VrnMdlrCallHost *Host)
{
    // The caller keeps ownership, so the host must stay alive until another one, or null, is set.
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

// Overwrites every pointer without freeing it, so it is meant for a new record or one that
// VrnMdlrFreeFuncInfo has emptied.
VrnMdlrFuncInfoStruct *VrnMdlrInitFuncInfo(VrnMdlrFuncInfoStruct *FI, int FuncId,
                                           const char *ResultName)
{
    FI->FuncId = FuncId;
    // A result name means that an existing object is being edited, so the record starts as
    // intermediate instead of initial.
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
    // The record keeps its own copy, which VrnMdlrFreeFuncInfo frees.
    FI->ResultName = ResultName != nullptr ? VornStrdup(ResultName) : nullptr;
    FI->Spare = 0;
    FI->MenuValue = nullptr;
    FI->PostAction = 0;
    FI->InsertedName = nullptr;
    FI->UndoList.DeleteAll(false);
    FI->UndoEnabled = 0;
    FI->MouseFunc = FI->KeyFunc = FI->GenericFunc = nullptr;
    FI->KeepGenericFunc = 0;
    FI->_LclData = nullptr;
    return FI;
}

bool VrnMdlrInvokeFunc(int FuncId, VrnMdlrFuncInfoStruct *FI, bool Redraw, bool BusyCursor,
                       int MenuWidgetKind)
{
    VrnMdlrCallHost &host = VrnMdlrGetCallHost();
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FuncId);
    // Stays true when an intermediate call is held back, so the result then depends on the
    // record's status alone.
    bool called = true;
    if (row == nullptr) {
        KelmoLogErrPrintf("Cannot find the modeler function to call.\n");
    } else if (row->ModelingFunc == nullptr) {
        KelmoLogErrPrintf("Trying to call a NULL modeler function.\n");
    } else if (FI->Event != VRN_MDLR_EVENT_INTERMEDIATE || IntermediateUpdates != 0) {
        if (BusyCursor)
            host.SetBusyCursor(true);
        called = CallFunction(*row, FI);
        if (FI->Event != VRN_MDLR_EVENT_OK && FI->Event != VRN_MDLR_EVENT_CANCEL)
            host.YieldIfNeeded();
        // Tested after the call, so an event that the function itself changed counts with its new
        // value.
        if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE)
            KelmoMdlrDllSetInputParameters(FI);
        // The inserted name is dropped once recorded, so a later call on this record does not
        // write the same line again.
        if (RecordsScriptLine(*row, FI, MenuWidgetKind)) {
            host.RecordMdlrFuncInScript(FuncId, FI, MenuWidgetKind);
            VornFree(FI->InsertedName);
            FI->InsertedName = nullptr;
        }
        if (BusyCursor)
            host.SetBusyCursor(false);
    }
    // No refresh follows a quiet, OK or Cancel event, even when Redraw is set.
    if (Redraw && IntermediateUpdates != 0 && FI->Event != VRN_MDLR_EVENT_QUIET &&
        FI->Event != VRN_MDLR_EVENT_OK && FI->Event != VRN_MDLR_EVENT_CANCEL)
        host.RefreshAll();
    // Success needs both an unbroken call and a status below the failure mark, since a function
    // can report failure without a fault.
    return called && FI->Status < VRN_MDLR_STATUS_FAILED;
}

void VrnMdlrFreeFuncInfo(VrnMdlrFuncInfoStruct *FI)
{
    // Plug-ins push their handlers and leave them to the host: they go with
    // the record, which they point at.
    if (VrnMdlrInputStacksClass *stacks = VrnMdlrGetInputStacks())
        stacks->RemoveHandlersOf(FI);
    // Only a finished call pops its handlers. The generic one stays on the stack if the function
    // asked to keep it, but the record forgets all three.
    if (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_CANCEL) {
        PopHandler(&VrnMdlrCallHost::PopKeyboardHandler, FI->KeyFunc, "keyboard");
        PopHandler(&VrnMdlrCallHost::PopMouseHandler, FI->MouseFunc, "mouse");
        if (FI->KeepGenericFunc == 0)
            PopHandler(&VrnMdlrCallHost::PopGenericHandler, FI->GenericFunc, "generic");
        FI->KeyFunc = FI->MouseFunc = FI->GenericFunc = nullptr;
        // A function may have switched intermediate updates off; its end switches them on for the
        // next one.
        IntermediateUpdates = 1;
    }
    VrnMdlrForgetTransformUpdates(FI);
    // The record owns the objects in its undo list, and emptying the list does not free them.
    for (uint32_t i = 0; i < FI->UndoList.GetNumItems(); i++)
        VPFreeObject(FI->UndoList[i]);
    FI->UndoList.DeleteAll(false);
    VornFree(FI->ResultName);
    FI->ResultName = nullptr;
    VornFree(FI->InsertedName);
    FI->InsertedName = nullptr;
    delete FI->_LclData;
    FI->_LclData = nullptr;
}

void VrnMdlrApplyFuncFlags(VrnMdlrFuncInfoStruct *FI, VrnMdlrPanelInterface *Panel, uint32_t Flags)
{
    FI->UpdateState = OptionState(Flags, VRN_MDLR_FLAG_UPDATE, VRN_MDLR_FLAG_UPDATE_ON, Panel,
                                  VrnMdlrPanelOption::Update);
    FI->HideParamsState = OptionState(Flags, VRN_MDLR_FLAG_HIDE_PARAMS,
                                      VRN_MDLR_FLAG_HIDE_PARAMS_ON, Panel,
                                      VrnMdlrPanelOption::HideParams);
    FI->NegateState = OptionState(Flags, VRN_MDLR_FLAG_NEGATE, VRN_MDLR_FLAG_NEGATE_ON, Panel,
                                  VrnMdlrPanelOption::Negate);
    FI->WXYZState = OptionState(Flags, VRN_MDLR_FLAG_WXYZ, VRN_MDLR_FLAG_WXYZ_ON, Panel,
                                VrnMdlrPanelOption::WXYZ);
    FI->HasPointSize = (Flags & VRN_MDLR_FLAG_POINT_SIZE) != 0 ? 1 : 0;
    // Without a panel the point size stays as it was, which is 1.0 after VrnMdlrInitFuncInfo.
    if (Panel != nullptr && FI->HasPointSize != 0)
        FI->PointSize = Panel->PointSize();
}

bool VrnMdlrCheckParamsFetched(VrnMdlrFuncInfoStruct *FI, const VrnMdlrFuncTableStruct *Row,
                               int NumParams)
{
    // Only a call from a panel is checked; any other passes.
    if (VrnMdlrPanelOf(FI) == nullptr || Row == nullptr)
        return true;
    bool allRead = true;
    for (int i = 0; i < NumParams; i++) {
        const VrnMdlrExprType word = Row->ParamObjType[i];
        // Read here means that the parameter has a holder in the local data and a type in the
        // table.
        const bool read = FI->_LclData != nullptr && FI->_LclData->ParamPtr[i] != nullptr &&
                          word != VRN_MDLR_NO_EXPR;
        const VrnMdlrParamKind kind = VrnMdlrClassifyParam(word);
        if (read || VrnMdlrKindHasNoValue(kind) || kind == VrnMdlrParamKind::AnimPlayer)
            continue;
        // Numbers are shown from 1, so index 0 appears as parameter 1. The loop goes on, to report
        // each missing parameter.
        KelmoLogWarnPrintf("Warning: Parameter number %d was not fetched and used by function "
                           "\"%s\"\n",
                           i + 1, Row->ToolTip != nullptr ? Row->ToolTip : "");
        allRead = false;
    }
    return allRead;
}

bool VrnMdlrCreateFuncPanel(int FuncId, const VrnMdlrPanelNestStruct *Nest,
                            const char *ResultName, VrnMdlrFuncInfoStruct *FI,
                            bool KeepOtherPanels, bool NoButtons)
{
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FuncId);
    if (row == nullptr)
        return false;
    // Only panels that make new objects are limited to one per function. A record with a result
    // name edits an object and skips the test, and open edit panels do not block a new one either.
    if (FI == nullptr || FI->ResultName == nullptr) {
        for (VrnMdlrPanelInterface *panel : VrnMdlrOpenPanels()) {
            const VrnMdlrFuncInfoStruct *open = panel->Record();
            if (open == nullptr || open->ResultName != nullptr || open->FuncTbl == nullptr ||
                open->FuncTbl->StrId == nullptr || row->StrId == nullptr ||
                std::strcmp(open->FuncTbl->StrId, row->StrId) != 0)
                continue;
            KelmoLogWarnPrintf("Panel of this modeling function \"%s\" already open. Request "
                               "ignored.\n",
                               row->StrId);
            return false;
        }
    }
    VrnMdlrClass::CallerLabelledStatus(nullptr, 0, row->ToolTip);
    // On true the panel has taken over FI; on false it is still the caller's, and
    // VrnMdlrEditObjectByCreator relies on this.
    return VrnMdlrGetCallHost().OpenFuncPanel(FuncId, Nest, ResultName, FI,
                                              KeepOtherPanels, NoButtons);
}

bool VrnMdlrCallGuarded(const VrnMdlrFuncTableStruct *Row, const std::function<void()> &Call)
{
    const std::string what = std::string("function \"") +
                             (Row != nullptr && Row->MenuLabel != nullptr ? Row->MenuLabel : "") +
                             "\"";
    // Guards may nest, as when an edit wraps VrnMdlrInvokeFunc. The inner one turns the fault into
    // a false result, so the outer call ends normally and the fault is counted once.
    if (VrnMdlrGuardPluginCall(Row != nullptr ? VrnMdlrPluginOfRow(Row) : std::string(),
                               what.c_str(), Call))
        return true;
    // Counted like any other fault of a modelling function: a test run
    // that met one ends with a failure.
    FunctionFaults++;
    KelmoLogErrPrintf("Unexpected fatal error occurred during a modeler function \"%s\"! "
                      "Modeling function aborted.\n",
                      Row != nullptr && Row->ToolTip != nullptr ? Row->ToolTip : "");
    return false;
}

int VrnMdlrFunctionFaults()
{
    return FunctionFaults;
}

bool VrnMdlrMakeLocalData(VrnMdlrFuncInfoStruct *FI)
{
    // True here means only that nothing had to be made: without a function the local data is still
    // null, so callers that need it must test it.
    if (FI->_LclData != nullptr || FI->FuncTbl == nullptr || FI->FuncTbl->ModelingFunc == nullptr)
        return true;
    const int event = FI->Event;
    // The function makes its own local data when called with this event, so the real event is set
    // aside for the call.
    FI->Event = VRN_MDLR_EVENT_CREATE_LOCAL_DATA;
    // A constructor that throws is the plug-in's fault like any other: the
    // record stays without local data and the caller goes on without it.
    const bool made = VrnMdlrCallGuarded(FI->FuncTbl, [FI] { FI->FuncTbl->ModelingFunc(FI); });
    // Restored after a fault too, so the caller finds its own event again.
    FI->Event = event;
    return made;
}
