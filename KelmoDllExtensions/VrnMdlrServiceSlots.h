// The order of the program's service table, which the plug-in API library
// receives once at start-up and through which every KelmoMdlrDll function
// reaches the program (generated from VrnMdlrServiceList.h). An empty slot
// (null) is a service the program does not serve: the library reports
// "<function>: service not available" and returns the function's failure
// value.
#ifndef VRN_MDLR_SERVICE_SLOTS_H
#define VRN_MDLR_SERVICE_SLOTS_H

#include "VrnMdlrServiceList.h"

#define VRN_MDLR_SLOT_ROW(Name, ...) kVrnMdlrSlot##Name,
enum VrnMdlrServiceSlot : int {
    VRN_MDLR_SERVICE_LIST(VRN_MDLR_SLOT_ROW, VRN_MDLR_SLOT_ROW) kVrnMdlrServiceCount
};
#undef VRN_MDLR_SLOT_ROW

// Slots already handed out never move.
static_assert(kVrnMdlrSlotRegister == 0 && kVrnMdlrSlotPrintLine == 1);
static_assert(kVrnMdlrSlotGetKelmoSystemProps == 46 && kVrnMdlrSlotInsertModelingFuncObj == 67);
static_assert(kVrnMdlrSlotPushGenericEvent == 95 && kVrnMdlrSlotGetCameraProps == 112);
static_assert(kVrnMdlrSlotTriggerActiveModelingFunc == 153 && kVrnMdlrSlotGetOGLProp == 154);

// A slot holds a service of its own signature (VrnMdlrServiceTypes.h) stored
// as this generic function pointer; both sides cast it back to that type.
using VrnMdlrServiceFn = void (*)();

// The service names by slot; a plug-in calls service N as "KelmoMdlrDll"
// followed by its name, PrintLine being served as KelmoMdlrDllPrintf.
#define VRN_MDLR_NAME_ROW(Name, ...) #Name,
inline constexpr const char *kVrnMdlrServiceNames[kVrnMdlrServiceCount] = {
    VRN_MDLR_SERVICE_LIST(VRN_MDLR_NAME_ROW, VRN_MDLR_NAME_ROW)};
#undef VRN_MDLR_NAME_ROW

#endif
