// The services through which plug-ins take over input while their panel is
// open: pushing and popping keyboard, mouse and generic-event handlers,
// registering generic-event processors, handing a generic event to the GUI
// thread, and stepping a parameter by a second hand's movement.
#ifndef VRN_MDLR_INPUT_SERVICES_H
#define VRN_MDLR_INPUT_SERVICES_H

#include "VrnMdlrServiceTypes.h"

// How a pushed generic event reaches the GUI thread. The frame installs its
// own; without one the record is deleted undispatched.
class VrnMdlrGenericEventHost
{
  public:
    virtual ~VrnMdlrGenericEventHost() = default;
    // Takes the record over and sees that it is dispatched on the GUI thread.
    virtual void Post(VrnMdlrGenericEventStruct *Event) { delete Event; }
};
VrnMdlrGenericEventHost &VrnMdlrGetGenericEventHost();
void VrnMdlrSetGenericEventHost(VrnMdlrGenericEventHost *Host);

// Puts the services of this file into their slots of Slots.
void VrnMdlrFillInputServices(VrnMdlrServiceFn *Slots);

class VrnMdlrInputServices
{
  public:
    static void PushKeyEventFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrKeyEventFuncType Callback,
                                 void *UserData);
    static void PopKeyEventFunc(VrnMdlrFuncInfoStruct *FI);
    static void PushMouseEventFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventFuncType Callback,
                                   int EventMask, int Kind, void *UserData);
    static void PopMouseEventFunc(VrnMdlrFuncInfoStruct *FI);
    static void PushGenericEventFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventFuncType Callback,
                                     bool Keep, VrnMdlrFuncInfoStruct *Owner, int CursorKind,
                                     double CursorSize);
    static void PopGenericEventFunc(VrnMdlrFuncInfoStruct *FI);
    static void RegisterGenericEventProcessorFunc(VrnMdlrFuncInfoStruct *FI,
                                                  VrnMdlrGenericEventProcessorType Processor,
                                                  int Kind);
    // Always true; the program owns the record from here on.
    static bool PushGenericEvent(VrnMdlrFuncInfoStruct *FI, VrnMdlrGenericEventStruct *Event);
    // Steps real parameter ParamIndex by 0.02 when the second hand's
    // coordinate (Payload[Index + 3]) moved more than 0.02 since the last
    // call, up when above *Reference, down otherwise (not below 0 with
    // NonNegative). The first call (*Started clear) only takes the reference.
    static double HandleMMouseSecondaryEventModifier(VrnMdlrFuncInfoStruct *FI,
                                                     const double *Payload, int Index,
                                                     bool *Started, double *Reference,
                                                     int ParamIndex, bool NonNegative);
    // The memory of the last secondary-axis value (0 at start).
    static void ResetSecondaryAxis();
};

#endif
