// A call of a modelling function: the call record is set up for a function
// id, the function is called with it, and the record is released. A
// function without parameters is called once with a fresh record (event 0);
// a panel keeps its record while it is open.
#ifndef VRN_MDLR_FUNC_CALL_H
#define VRN_MDLR_FUNC_CALL_H

#include "VrnMdlrDefs.h"

// What a call needs of the frame. The frame installs its own; the defaults
// do nothing.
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
// modeler function.\n") and nothing is called. True when the status the
// function left is below VRN_MDLR_STATUS_FAILED.
bool VrnMdlrInvokeFunc(int FuncId, VrnMdlrFuncInfoStruct *FI, bool Redraw, bool BusyCursor,
                       int MenuWidgetKind);
// Releases what FI owns (results, names, local data), not FI itself. After
// OK or Cancel intermediate updates are switched on again.
void VrnMdlrFreeFuncInfo(VrnMdlrFuncInfoStruct *FI);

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

#endif
