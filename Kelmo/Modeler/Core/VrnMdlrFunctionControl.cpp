/*
 * Gives plug-in functions control over the calls and panels around them; the last function here
 * puts these services into the service table. Idle and animation callbacks sit in two process-wide
 * lists: a plug-in adds or removes entries, and the run functions call them from a copy of the
 * list under the plug-in guard. The update and redraw services change process-wide switches and
 * return the earlier state, while the panel services act on the panel behind the call record.
 * Further functions are started by id, through a post-action left in the record, or by pressing
 * buttons on the open panels.
 */
#include "VrnMdlrFunctionControl.h"

#include <algorithm>
#include <vector>

#include "KelmoDllExtensions.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrPluginGuard.h"
#include "VrnMdlrRegistry.h"
#include "VrnMdlrServices.h"

namespace
{

// Passed as Value, this number leaves a switch as it is, so a caller can read the state without
// changing it.
constexpr int kQueryOnly = 255;
// Either bit alone is enough to exclude a row: flags of 0x4001 give 0x4000 under this mask, which
// is not zero, so the panel is passed over.
constexpr uint32_t kNotTriggeredFlags = 0xc000;

struct IdleEntry {
    VrnMdlrIdleFuncType Callback;
    void *UserData;
};

// The list is a function-local static, built on first use, so it exists however early the first
// registration comes.
std::vector<IdleEntry> &IdleEntries()
{
    static std::vector<IdleEntry> entries;
    return entries;
}

std::vector<VrnMdlrAnimationUpdateFuncType> &AnimationSteps()
{
    static std::vector<VrnMdlrAnimationUpdateFuncType> steps;
    return steps;
}

} // namespace

void VrnMdlrRegisterIdleFunc(VrnMdlrFuncInfoStruct *, VrnMdlrIdleFuncType Callback, bool Remove,
                             void *UserData)
{
    std::vector<IdleEntry> &entries = IdleEntries();
    if (!Remove) {
        // Duplicates are kept: a callback registered twice runs twice per idle turn and needs two
        // removals.
        entries.push_back({Callback, UserData});
        return;
    }
    // Only the callback is compared, not the data. With the same callback entered for data 1 and
    // then data 2, a removal takes the entry for data 1, whatever UserData is passed.
    const auto found = std::find_if(entries.begin(), entries.end(), [Callback](const IdleEntry &Entry) {
        return Entry.Callback == Callback;
    });
    if (found != entries.end())
        entries.erase(found);
}

bool VrnMdlrRunIdleFunctions()
{
    // A copy: a callback may register or remove callbacks.
    const std::vector<IdleEntry> entries = IdleEntries();
    // Because the copy is walked, a callback added during this turn first runs in the next one,
    // and one removed during this turn still runs if its place in the copy comes later.
    for (const IdleEntry &entry : entries)
        if (entry.Callback != nullptr)
            VrnMdlrGuardPluginCall(std::string(), "idle function",
                                   [&] { entry.Callback(entry.UserData); });
    // Answers for the list as it was at the start, so it is true even when the callbacks have just
    // removed themselves.
    return !entries.empty();
}

bool VrnMdlrSetAnimationUpdateFunc(VrnMdlrFuncInfoStruct *, VrnMdlrAnimationUpdateFuncType Callback,
                                   bool Add)
{
    std::vector<VrnMdlrAnimationUpdateFuncType> &steps = AnimationSteps();
    if (Add) {
        steps.push_back(Callback);
        return true;
    }
    const auto found = std::find(steps.begin(), steps.end(), Callback);
    if (found == steps.end())
        return false;
    steps.erase(found);
    return true;
}

void VrnMdlrRunAnimationUpdateFuncs(const VrnMdlrAnimTimingStruct *Timing)
{
    const std::vector<VrnMdlrAnimationUpdateFuncType> steps = AnimationSteps();
    for (VrnMdlrAnimationUpdateFuncType step : steps)
        if (step != nullptr)
            VrnMdlrGuardPluginCall(std::string(), "animation step",
                                   [&] { step(Timing, nullptr); });
}

void VrnMdlrClearIdleAndAnimationFuncs()
{
    IdleEntries().clear();
    AnimationSteps().clear();
}

void VrnMdlrRequestIntermediateUpdate(VrnMdlrFuncInfoStruct *FI, bool ClearTemporaries)
{
    // A record called without a panel has nothing to update, so the request ends before the record
    // is touched.
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    if (panel == nullptr)
        return;
    KelmoMdlrDllSetInputParameters(FI);
    panel->Update(ClearTemporaries, VRN_MDLR_EVENT_INTERMEDIATE, 0);
}

int VrnMdlrEnableIntermediateUpdate(VrnMdlrFuncInfoStruct *, int Value)
{
    // Read before the write, so the caller can pass the result back later to restore the switch.
    const int previous = VrnMdlrIntermediateUpdates();
    if (Value != kQueryOnly)
        VrnMdlrSetIntermediateUpdates(Value);
    return previous;
}

int VrnMdlrEnableIntermediateRefresh(VrnMdlrFuncInfoStruct *, int Value)
{
    VrnDspSceneFrameHooks &frame = VrnDspGetFrameHooks();
    // The frame stores whether redraws are suspended, the opposite of what is asked and returned
    // here, hence the two negations: Value 0 suspends, 1 or 7 resumes, and the result is 1 when
    // redraws were on.
    const bool wereOn = !frame.RedrawSuspended();
    if (Value != kQueryOnly)
        frame.SetRedrawSuspended(Value == 0);
    return wereOn ? 1 : 0;
}

bool VrnMdlrEnablePanelUpdate(VrnMdlrFuncInfoStruct *FI, int Value)
{
    VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    return panel != nullptr && panel->SetUpdatesEnabled(Value != 0);
}

void VrnMdlrCallFunctionById(VrnMdlrFuncInfoStruct *FI, int FuncId, const char *ResultName,
                             bool NoButtons)
{
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FuncId);
    if (row == nullptr)
        return;
    // Nothing has to be entered, so the function runs at once on a fresh record, released on
    // return. FI, ResultName and NoButtons have no effect on this path.
    if (row->NumParams == 0) {
        VrnMdlrScopedFuncInfo record(FuncId, nullptr);
        VrnMdlrInvokeFunc(FuncId, record.Get(), false, true, 0);
        return;
    }
    // The icon joins the recently used ones only when a panel really opened; a refused second
    // panel changes nothing there.
    if (VrnMdlrCreateFuncPanel(FuncId, nullptr, ResultName, FI, true, NoButtons))
        VrnMdlrGetCallHost().AddRecentlyUsedIcon(FuncId);
}

void VrnMdlrTriggerModelingFunc(VrnMdlrFuncInfoStruct *FI, int Event)
{
    // Nothing runs here. The record holds one post-action, so a later request replaces an earlier
    // one.
    if (FI != nullptr)
        FI->PostAction = Event;
}

int VrnMdlrTriggerActiveModelingFunc(VrnMdlrFuncInfoStruct *, int Event)
{
    // A copy: running a panel's function may close it.
    const std::vector<VrnMdlrPanelInterface *> panels = VrnMdlrOpenPanels();
    int run = 0;
    for (VrnMdlrPanelInterface *panel : panels) {
        VrnMdlrFuncInfoStruct *record = panel->Record();
        const VrnMdlrFuncTableStruct *row = record != nullptr ? record->FuncTbl : nullptr;
        // Only a row can exclude a panel; a panel without a record or row is pressed and counted
        // too.
        if (row != nullptr && (row->Flags & kNotTriggeredFlags) != 0)
            continue;
        // The button's own run: a post-action set here as well would run the
        // function a second time with the same event.
        panel->PressEventButton(Event);
        run++;
    }
    return run;
}

bool VrnMdlrActivateAnimation(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj)
{
    VrnMdlrGetCallHost().PrepareAnimationPlay(Obj != nullptr ? VrnDspDbObjectOf(Obj) : nullptr);
    return true;
}

// The functions that run or clear the callbacks get no slot, since they are for the host and not
// for plug-ins.
void VrnMdlrFillFunctionControlSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, ActivateAnimation, &VrnMdlrActivateAnimation);
    VRN_MDLR_PUT_SERVICE(Slots, RegisterIdleFunc, &VrnMdlrRegisterIdleFunc);
    VRN_MDLR_PUT_SERVICE(Slots, SetAnimationUpdateFunc, &VrnMdlrSetAnimationUpdateFunc);
    VRN_MDLR_PUT_SERVICE(Slots, RequestIntermediateUpdate, &VrnMdlrRequestIntermediateUpdate);
    VRN_MDLR_PUT_SERVICE(Slots, EnableIntermediateUpdate, &VrnMdlrEnableIntermediateUpdate);
    VRN_MDLR_PUT_SERVICE(Slots, EnableIntermediateRefresh, &VrnMdlrEnableIntermediateRefresh);
    VRN_MDLR_PUT_SERVICE(Slots, EnablePanelUpdate, &VrnMdlrEnablePanelUpdate);
    VRN_MDLR_PUT_SERVICE(Slots, CallFunctionById, &VrnMdlrCallFunctionById);
    VRN_MDLR_PUT_SERVICE(Slots, TriggerModelingFunc, &VrnMdlrTriggerModelingFunc);
    VRN_MDLR_PUT_SERVICE(Slots, TriggerActiveModelingFunc, &VrnMdlrTriggerActiveModelingFunc);
}
