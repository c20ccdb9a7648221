// A call of a modelling function: the call record is set up for a function
// id, the function is called with it, and the record is released. A
// function without parameters is called once with a fresh record (event 0);
// a panel keeps its record while it is open.
#ifndef VRN_MDLR_FUNC_CALL_H
#define VRN_MDLR_FUNC_CALL_H

#include <cstdint>
#include <functional>

#include "VrnMdlrDefs.h"

class VrnMdlrPanelInterface;

class VrnDspDbObjectClass;
class VrnDspWxHierarchyToolBarClass;

// Where a nested panel comes from: the panel whose object picker opened it,
// that picker's parameter index, and the picker, which receives the names of
// the nested panel's results.
struct VrnMdlrPanelNestStruct {
    VrnMdlrPanelInterface *ParentPanel = nullptr;
    int ParentParamIndex = -1;
    VrnDspWxHierarchyToolBarClass *ParentPicker = nullptr;
};

// What a call needs of the frame. The frame installs its own; the defaults
// do nothing (and have no handler stacks, panels or script windows).
class VrnMdlrCallHost
{
  public:
    virtual ~VrnMdlrCallHost() = default;
    // The busy cursor on the frame while a call runs (false: the arrow again).
    virtual void SetBusyCursor(bool Busy) { (void)Busy; }
    // Lets the toolkit process pending events unless it is already doing so.
    virtual void YieldIfNeeded() {}
    // Redraws every view.
    virtual void RefreshAll() {}
    // Writes the call as a script line into the active scene's script window
    // and runs it there (VrnMdlrTakeScriptCall builds the line).
    virtual void RecordMdlrFuncInScript(int FuncId, VrnMdlrFuncInfoStruct *FI, int MenuWidgetKind)
    {
        (void)FuncId, (void)FI, (void)MenuWidgetKind;
    }
    // Pops the top entry of the frame's keyboard, mouse or generic handler
    // stack when it holds Callback (a generic entry marked to stay is kept);
    // false when the stack is empty or its top holds another callback.
    virtual bool PopKeyboardHandler(void *Callback) { return (void)Callback, false; }
    virtual bool PopMouseHandler(void *Callback) { return (void)Callback, false; }
    virtual bool PopGenericHandler(void *Callback) { return (void)Callback, false; }
    // Opens a function panel for the record (the frame makes a record when
    // FI is null); false when no panel opened.
    virtual bool OpenFuncPanel(int FuncId, const VrnMdlrPanelNestStruct *Nest,
                               const char *ResultName, VrnMdlrFuncInfoStruct *FI,
                               bool KeepOtherPanels, bool NoButtons)
    {
        (void)FuncId, (void)Nest, (void)ResultName, (void)FI, (void)KeepOtherPanels,
            (void)NoButtons;
        return false;
    }
    // The function's icon joins the recently used icons.
    virtual void AddRecentlyUsedIcon(int FuncId) { (void)FuncId; }
    // The frame remembers the function as the last one run.
    virtual void SetLastFunction(int FuncId) { (void)FuncId; }
    // Prepares animation playback for Object (null: the whole scene) and
    // starts it.
    virtual void PrepareAnimationPlay(VrnDspDbObjectClass *Object) { (void)Object; }
};
VrnMdlrCallHost &VrnMdlrGetCallHost();
void VrnMdlrSetCallHost(VrnMdlrCallHost *Host);

// The process-wide intermediate-updates switch (1 at start): while it is 0,
// calls with event 2 are skipped and no redraw follows a call.
int VrnMdlrIntermediateUpdates();
void VrnMdlrSetIntermediateUpdates(int Value);

// Fills FI for the function FuncId: event 2 with a result name (a copy is
// kept), else event 0; both intermediate indices -1, UserInitiated 1,
// PointSize 1.0, everything else cleared. Returns FI. The record must be
// released with VrnMdlrFreeFuncInfo.
VrnMdlrFuncInfoStruct *VrnMdlrInitFuncInfo(VrnMdlrFuncInfoStruct *FI, int FuncId,
                                           const char *ResultName);
// Calls the function of FuncId with FI. A missing row or function is logged
// ("Cannot find the modeler function to call.\n", "Trying to call a NULL
// modeler function.\n") and nothing is called. With QuickOk set, OK and
// Apply first promote the function's temporary objects; when any was
// promoted, OK calls the function with event 8 (to clean up) and Apply does
// not call it. A completed OK or Apply that inserted an object (or a menu
// control's call) is recorded as a script line unless the row has the flag
// 0x10000. True when the status the function left is below
// VRN_MDLR_STATUS_FAILED.
bool VrnMdlrInvokeFunc(int FuncId, VrnMdlrFuncInfoStruct *FI, bool Redraw, bool BusyCursor,
                       int MenuWidgetKind);
// Releases what FI owns (results, names, local data), not FI itself. After
// OK or Cancel the handlers the record pushed are popped and intermediate
// updates are switched on again.
void VrnMdlrFreeFuncInfo(VrnMdlrFuncInfoStruct *FI);

// The option states of the record from the row's flags: 0 not offered, 1
// offered and off, 2 on (the default-on bits without a panel, the panel's
// check boxes with one); with a panel also its point size.
void VrnMdlrApplyFuncFlags(VrnMdlrFuncInfoStruct *FI, VrnMdlrPanelInterface *Panel,
                           uint32_t Flags);
// With a panel: false, with a warning per parameter, when a parameter that
// holds a value was not read by the function; true without a panel.
bool VrnMdlrCheckParamsFetched(VrnMdlrFuncInfoStruct *FI, const VrnMdlrFuncTableStruct *Row,
                               int NumParams);
// Opens the function's panel; a second plain panel of the same function is
// refused ("Panel of this modeling function ... already open"). Nest (may be
// null) opens it as the child of another panel's picker. True when a panel
// opened.
bool VrnMdlrCreateFuncPanel(int FuncId, const VrnMdlrPanelNestStruct *Nest,
                            const char *ResultName, VrnMdlrFuncInfoStruct *FI,
                            bool KeepOtherPanels, bool NoButtons);

// The one guard of every call into a plug-in's function (Row may be null):
// runs Call; an exception leaving it is reported naming the plug-in and the
// function ("Plug-in \"<file>\": function \"<label>\" failed with an
// exception (<reason>); the call was abandoned.\n", then "Unexpected fatal
// error occurred during a modeler function \"<tool tip>\"! Modeling
// function aborted.\n"), the arrow cursor comes back and the fault is
// counted; false then.
bool VrnMdlrCallGuarded(const VrnMdlrFuncTableStruct *Row, const std::function<void()> &Call);
// How many calls of plug-in functions ended in an exception so far.
int VrnMdlrFunctionFaults();

// A call record on the caller's stack, released when it goes out of scope.
class VrnMdlrScopedFuncInfo
{
  public:
    VrnMdlrScopedFuncInfo(int FuncId, const char *ResultName)
    {
        VrnMdlrInitFuncInfo(&Record, FuncId, ResultName);
    }
    ~VrnMdlrScopedFuncInfo() { VrnMdlrFreeFuncInfo(&Record); }
    VrnMdlrScopedFuncInfo(const VrnMdlrScopedFuncInfo &) = delete;
    VrnMdlrScopedFuncInfo &operator=(const VrnMdlrScopedFuncInfo &) = delete;
    VrnMdlrFuncInfoStruct *Get() { return &Record; }

  private:
    VrnMdlrFuncInfoStruct Record{};
};

// Calls the function once with event 1 so that it makes its local data,
// when the record has none yet, under the guard; the record's event is
// restored. False (reported, the record still without local data) when the
// plug-in threw.
bool VrnMdlrMakeLocalData(VrnMdlrFuncInfoStruct *FI);

#endif
