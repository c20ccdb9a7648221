// What plug-ins control of calls and the GUI loop (the services' slot
// signatures): idle callbacks and animation-step callbacks, intermediate
// updates and refreshes, their panel's updater, calling other functions by
// id, and OK, Apply or Cancel pressed after the current call. GUI thread
// only; the frame runs the idle callbacks on each idle turn.
#ifndef VRN_MDLR_FUNCTION_CONTROL_H
#define VRN_MDLR_FUNCTION_CONTROL_H

#include "VrnMdlrRecords.h"

// Appends an idle callback, or removes the first entry of it (the order of
// the rest kept).
void VrnMdlrRegisterIdleFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrIdleFuncType Callback, bool Remove,
                             void *UserData);
// Calls every idle callback with its data; false when there is none.
bool VrnMdlrRunIdleFunctions();
// Appends an animation-step callback (true), or removes its first entry
// (false when it was not there).
bool VrnMdlrSetAnimationUpdateFunc(VrnMdlrFuncInfoStruct *FI,
                                   VrnMdlrAnimationUpdateFuncType Callback, bool Add);
// Calls every animation-step callback with the animation time.
void VrnMdlrRunAnimationUpdateFuncs(const VrnMdlrAnimTimingStruct *Timing);
// Forgets every idle and animation-step callback (a host starting afresh:
// they point into plug-ins and records of the one before).
void VrnMdlrClearIdleAndAnimationFuncs();
// Starts animation playback for the scene object of Obj, or for the whole
// scene without an object or without a scene object; true.
bool VrnMdlrActivateAnimation(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);

void VrnMdlrRequestIntermediateUpdate(VrnMdlrFuncInfoStruct *FI, bool ClearTemporaries);
// The previous switch; 255 only asks.
int VrnMdlrEnableIntermediateUpdate(VrnMdlrFuncInfoStruct *FI, int Value);
// Whether redraws were on; 255 only asks, 0 suspends them, anything else
// resumes them.
int VrnMdlrEnableIntermediateRefresh(VrnMdlrFuncInfoStruct *FI, int Value);
bool VrnMdlrEnablePanelUpdate(VrnMdlrFuncInfoStruct *FI, int Value);
// A function without parameters runs once; one with parameters gets its
// panel. An unregistered id does nothing.
void VrnMdlrCallFunctionById(VrnMdlrFuncInfoStruct *FI, int FuncId, const char *ResultName,
                             bool NoButtons);
void VrnMdlrTriggerModelingFunc(VrnMdlrFuncInfoStruct *FI, int Event);
// Presses the button of Event (Ok, Apply, Cancel) on every open panel whose
// row lacks the flags 0xc000, so each function runs once with it; how many.
int VrnMdlrTriggerActiveModelingFunc(VrnMdlrFuncInfoStruct *FI, int Event);

#endif
