// A fixture plug-in for the shell's tests: one group, "Shell Fixture", with a
// function without parameters (it reports each call with its event and
// counts it), one with a name, a size and a corner that inserts a point
// (the corner scaled by the size) on Ok and Apply, a check-box menu
// control, two functions that throw: one without parameters, and one
// with a parameter whose Ok throws, a function that pushes a mouse handler
// (it reports the events it gets) and one that pushes a generic-event
// handler and sends it an event from a worker thread.
#include <iterator>
#include <stdexcept>
#include <thread>

#include "KelmoDllExtensions.h"
#include "VrnMdlrInputEvents.h"
#include "VrnMdlrLclData.h"
#include "attr.h"
#include "vp.h"

namespace
{

// Counts over the life of the loaded plug-in, across all records of the function, and is never
// reset; tests that compare the number depend on the calls made before.
int CallCount = 0;

const char *const kIcon[] = {"2 2 1 1", ". c #FF0000", "..", ".."};

void CountCalls(VrnMdlrFuncInfoStruct *FI)
{
    // Raised before printing, so the first call reports 1. No event is filtered out: a call to
    // create local data would count as well.
    CallCount++;
    KelmoMdlrDllPrintf(FI, 0, "called with event %d (call %d)\n", FI->Event, CallCount);
}

class BoxData : public VrnMdlrLclDataClass
{
  public:
    explicit BoxData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        // Slots 1 and 2 follow the row's Size and Corner. Corner is an array, so it decays to the
        // address of its first double.
        ParamPtr[1] = &Size;
        ParamPtr[2] = Corner;
    }
    double Size = 1.0;
    double Corner[3] = {0.0, 0.0, 0.0};
};

void MakeBox(VrnMdlrFuncInfoStruct *FI)
{
    // Printed ahead of every early return, so that creation and cancelling show in the output too.
    KelmoMdlrDllPrintf(FI, 0, "box with event %d\n", FI->Event);
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new BoxData(FI));
        return;
    }
    if (FI->_LclData == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    auto *data = static_cast<BoxData *>(FI->_LclData);
    // The bound of 3 equals the parameter count in the Box row; a larger one would read slots this
    // class never sets.
    for (int i = 0; i < 3; i++)
        KelmoMdlrDllGetInputParameter(FI, i, data->ParamPtr[i], 0);
    if (FI->Event != VRN_MDLR_EVENT_OK && FI->Event != VRN_MDLR_EVENT_APPLY)
        return;
    // Corner (1, 2, 3) with Size 2 places the point at (2, 4, 6). With the default corner the
    // point stays at the origin for any size.
    const double at[3] = {data->Corner[0] * data->Size, data->Corner[1] * data->Size,
                          data->Corner[2] * data->Size};
    VPObjectStruct *point = VPGenPTObject(&at[0], &at[1], &at[2]);
    VPSetObjectName(point, data->GetName());
    KelmoMdlrDllInsertModelingFuncObj(FI, point, false, false, 1, true, false);
    // What the program stored with the new object, for tests of whole runs.
    const char *coding = AttrIDGetObjectStrAttrib(point, VORN_ATTR_ID_PARAMS);
    // The attribute is read after the insertion, since it is the host that stores it. A missing
    // one is printed as "(none)", because a null must not reach %s.
    KelmoMdlrDllPrintf(FI, 0, "inserted %s coded %s\n", data->GetName(),
                       coding != nullptr ? coding : "(none)");
}

void ToggleOption(VrnMdlrFuncInfoStruct *FI)
{
    // Keeps no state of its own; the event number is all it tells.
    KelmoMdlrDllPrintf(FI, 0, "option with event %d\n", FI->Event);
}

// Throws on any event, unlike FaultOnOk, which lets its local data be made first.
void Fault(VrnMdlrFuncInfoStruct *)
{
    throw std::runtime_error("fixture fault");
}

class FaultData : public VrnMdlrLclDataClass
{
  public:
    explicit FaultData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        // This row has no Name, so its only parameter, Value, takes slot 0.
        ParamPtr[0] = &Value;
    }
    double Value = 1.0;
};

void FaultOnOk(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new FaultData(FI));
        return;
    }
    if (FI->_LclData != nullptr)
        KelmoMdlrDllGetInputParameter(FI, 0, FI->_LclData->ParamPtr[0], 0);
    // Reading the parameter works on the other events, and Apply passes without a throw; only Ok
    // fails.
    if (FI->Event == VRN_MDLR_EVENT_OK)
        throw std::runtime_error("fixture fault on ok");
}

int ReportMouse(VrnMdlrMouseEventStruct *Event)
{
    // The record is the last argument ListenToMouse gives when it pushes this handler; the two
    // must agree on the type, as the cast does not check it.
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    KelmoMdlrDllPrintf(FI, 0, "mouse %d at %g %g %g\n", Event->Type, Event->Coord[0],
                       Event->Coord[1], Event->Coord[2]);
    return 1;
}

void ListenToMouse(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event != VRN_MDLR_EVENT_CREATE_LOCAL_DATA)
        KelmoMdlrDllPushMouseEventFunc(FI, ReportMouse, 1, 15, FI);
}

constexpr int kWorkerEventKind = 7;

int ReportGeneric(VrnMdlrGenericEventStruct *Event)
{
    // The flag was set by the sender. The text therefore tells which thread sent the event, not
    // which one runs this handler.
    const bool onOtherThread = Event->Data[0] != 0;
    KelmoMdlrDllPrintf(Event->FuncInfo, 0, "generic %d from %s\n", Event->Type,
                       onOtherThread ? "another thread" : "the caller's thread");
    return 1;
}

void SendFromWorker(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA)
        return;
    // Pushed before the worker starts, so the handler is in place when the event arrives.
    KelmoMdlrDllPushGenericEventFunc(FI, ReportGeneric, false, FI, 0, 1.0);
    const std::thread::id caller = std::this_thread::get_id();
    std::thread worker([FI, caller] {
        // Compared inside the worker, against the caller's id captured by value.
        const unsigned char other = std::this_thread::get_id() != caller ? 1 : 0;
        KelmoMdlrDllPushGenericEvent(FI, new VrnMdlrGenericEventStruct(kWorkerEventKind, &other, 1));
    });
    // A thread still joinable when destroyed ends the program, so the join is needed. It blocks
    // the caller, so the push in the worker must not wait for this thread to handle the event.
    worker.join();
}

// In the rows with parameters, the count, types and names must match the ParamPtr slots of the
// local data.
VrnMdlrFuncTableStruct FixtureFunctions[] = {
    {0, nullptr, kIcon, "VRN_MDLR_FIXTURE_COUNT", "Fixture Count", "Counts its calls",
     "Counts its calls.", CountCalls, nullptr, 0, 0, VRN_MDLR_NO_EXPR, 0, 2, {}, {}, {}},
    {0, "Box", kIcon, "VRN_MDLR_FIXTURE_BOX", "Fixture Box", "Makes a box", "Makes a box.", MakeBox,
     nullptr, VRN_MDLR_FLAG_UPDATE | VRN_MDLR_FLAG_UPDATE_ON, 0, VRN_MDLR_POINT_EXPR, 3, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_POINT_EXPR},
     {"Name", "Size", "Corner"},
     {"Function Name", "Edge length", "Corner point"}},
    {0, nullptr, nullptr, "VRN_MDLR_FIXTURE_OPTION", "Fixture Option", "An option",
     "An option.", ToggleOption, nullptr, VRN_MDLR_MENU_CHECKBOX, 0, VRN_MDLR_NO_EXPR, 0, 2, {},
     {}, {}},
    {0, nullptr, kIcon, "VRN_MDLR_FIXTURE_FAULT", "Fixture Fault", "Throws", "Throws.", Fault,
     nullptr, 0, 0, VRN_MDLR_NO_EXPR, 0, 2, {}, {}, {}},
    {0, nullptr, kIcon, "VRN_MDLR_FIXTURE_FAULT_OK", "Fixture Fault Ok", "Throws on Ok",
     "Throws on Ok.", FaultOnOk, nullptr, VRN_MDLR_FLAG_UPDATE | VRN_MDLR_FLAG_UPDATE_ON, 0,
     VRN_MDLR_NO_EXPR, 1, 2, {VRN_MDLR_NUMERIC_EXPR}, {"Value"}, {"Any number"}},
    {0, nullptr, kIcon, "VRN_MDLR_FIXTURE_MOUSE", "Fixture Mouse", "Listens to the mouse",
     "Listens to the mouse.", ListenToMouse, nullptr, 0, 0, VRN_MDLR_NO_EXPR, 0, 2, {}, {}, {}},
    {0, nullptr, kIcon, "VRN_MDLR_FIXTURE_WORKER", "Fixture Worker", "Sends from a worker",
     "Sends an event from a worker thread.", SendFromWorker, nullptr, 0, 0, VRN_MDLR_NO_EXPR, 0,
     2, {}, {}, {}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(FixtureFunctions, static_cast<int>(std::size(FixtureFunctions)),
                         "Shell Fixture", kIcon, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
