// The program's side of the plug-in API: the table of services handed to
// the API library, the services this folder serves, and the caller-labelled
// status message that the services share. Slots of services that are not
// served stay empty; the API library then reports "service not available".
#ifndef VRN_MDLR_SERVICES_H
#define VRN_MDLR_SERVICES_H

#include <string>

#include "VrnMdlrServiceTypes.h"

// The table handed to the API library; it lives until the process ends.
const VrnMdlrServiceFn *VrnMdlrServiceTable();
// Fills a slot (the other parts of the host do so at start-up, before the
// table is handed over). Out-of-range slots are ignored.
void VrnMdlrSetService(int Slot, VrnMdlrServiceFn Service);
// The number of slots that hold a service.
int VrnMdlrServedSlotCount();

// Puts a service into its slot; the service must have the slot's exact type.
template <typename Service>
void VrnMdlrPutService(VrnMdlrServiceFn *Slots, int Slot, Service Function)
{
    Slots[Slot] = VrnMdlrServiceSlotOf(Function);
}
#define VRN_MDLR_PUT_SERVICE(Slots, Name, Function)                                                \
    VrnMdlrPutService<VrnMdlrService::Name>(Slots, kVrnMdlrSlot##Name, Function)

// Each family of services fills its slots.
void VrnMdlrFillMessageSlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillResultSlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillParamSlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillThreadSlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillSceneObjectSlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillSceneQuerySlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillViewSlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillDialogSlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillFunctionControlSlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillCameraSlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillMenuWidgetSlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillPanelControlSlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillPanelStateSlots(VrnMdlrServiceFn *Slots);
void VrnMdlrFillTextureSlots(VrnMdlrServiceFn *Slots);

// The services: free-standing operations on the program's state, each with
// the caller's call record first.
class VrnMdlrClass
{
  public:
    static bool Register(VrnMdlrFuncInfoStruct *FI, VrnMdlrFuncTableStruct *FuncTable,
                         int NumFuncs, const char *GroupName, const char *const *GroupIcon,
                         int Version);
    // "[label]: text" with a registered caller, else the text, at the log
    // level; before the frame exists it goes to the no-frame log as an error.
    static void PrintLine(VrnMdlrFuncInfoStruct *FI, int Level, const char *Text);
    static void StatusPrintf(VrnMdlrFuncInfoStruct *FI, int Field, const char *Text);
    // The Interpreter Output: kind 4 a warning, 5 an error, else information.
    static void InterpPrintf(VrnMdlrFuncInfoStruct *FI, int Kind, const char *Text);
    static VrnMdlrFuncTableStruct *GetFuncTableByFuncId(VrnMdlrFuncInfoStruct *FI, int FuncId);
    static VrnMdlrFuncTableStruct *GetFuncTableByStrId(VrnMdlrFuncInfoStruct *FI,
                                                       const char *StrId);

    // The caller-labelled status message: "[label]: text" when the record's
    // function is registered (every byte below 32 or above 127 of it shown as
    // a blank), else the text unchanged; shown in status field Field and
    // logged as a status message. Returns the text shown.
    static std::string CallerLabelledStatus(const VrnMdlrFuncInfoStruct *FI, int Field,
                                            const char *Text);
    // The menu label of the record's registered function, or null.
    static const char *CallerLabel(const VrnMdlrFuncInfoStruct *FI);
};

#endif
