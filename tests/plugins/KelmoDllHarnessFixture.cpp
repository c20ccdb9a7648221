// A fixture plug-in for the harness's own tests: one group, "Harness
// Fixture", with a function that listens to keys (it consumes "a" only), one
// that registers an idle function and an animation step (each reports its
// call), one that asks for a number and a point on Ok and inserts the point
// scaled by the number, and a function with a range, a count and a button
// that it changes from its run (it reports the changed parameter).
#include <iterator>

#include "KelmoDllExtensions.h"
#include "VrnMdlrInputEvents.h"
#include "VrnMdlrLclData.h"
#include "misc.h"
#include "vp.h"

namespace
{

const char *const kIcon[] = {"2 2 1 1", ". c #00FF00", "..", ".."};

int ReportKey(VrnMdlrKeyEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    KelmoMdlrDllPrintf(FI, 0, "key %d char %d modifiers %d\n", Event->KeyCode, Event->UniChar,
                       Event->Modifiers);
    return Event->KeyCode == 'a' ? 1 : 0;
}

void ListenToKeys(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event != VRN_MDLR_EVENT_CREATE_LOCAL_DATA)
        KelmoMdlrDllPushKeyEventFunc(FI, ReportKey, FI);
}

VrnMdlrFuncInfoStruct *TickRecord = nullptr;

void ReportIdle(void *UserData)
{
    KelmoMdlrDllPrintf(TickRecord, 0, "idle with %s\n", static_cast<const char *>(UserData));
}

bool ReportStep(const VrnMdlrAnimTimingStruct *Timing, void *)
{
    if (Timing == nullptr)
        KelmoMdlrDllPrintf(TickRecord, 0, "step without timing\n");
    else
        KelmoMdlrDllPrintf(TickRecord, 0, "step at %g of %g..%g by %g\n", Timing->Current,
                           Timing->Start, Timing->End, Timing->Step);
    return true;
}

void RegisterTicks(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA)
        return;
    TickRecord = FI;
    static const char kData[] = "its data";
    KelmoMdlrDllRegisterIdleFunc(FI, ReportIdle, false, const_cast<char *>(kData));
    KelmoMdlrDllSetAnimationUpdateFunc(FI, ReportStep, true);
}

void AskAndPlace(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event != VRN_MDLR_EVENT_OK)
        return;
    double scale = 1.0, at[3] = {0.0, 0.0, 0.0};
    if (!KelmoMdlrDllGetAsyncInputReal(FI, "Scale", "Scale by", &scale) ||
        !KelmoMdlrDllGetAsyncInputPoint(FI, "Place", "Place at", at)) {
        KelmoMdlrDllPrintf(FI, 0, "cancelled\n");
        return;
    }
    const double x = at[0] * scale, y = at[1] * scale, z = at[2] * scale;
    VPObjectStruct *point = VPGenPTObject(&x, &y, &z);
    VPSetObjectName(point, "Placed");
    KelmoMdlrDllInsertModelingFuncObj(FI, point, false, false, 1, true, false);
}

class ControlsData : public VrnMdlrLclDataClass
{
  public:
    explicit ControlsData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[0] = &Value;
        ParamPtr[1] = &Count;
        ParamPtr[2] = nullptr; // the button
        ParamPtr[3] = &Shape;
    }
    double Value = 0.5;
    int Count = 0;
    VrnMdlrOptionsParamStruct Shape{"Cube;Ball;Cone", 0}; // a choice with item icons
};

void SteerControls(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new ControlsData(FI));
        return;
    }
    auto *data = static_cast<ControlsData *>(FI->_LclData);
    if (data == nullptr || KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    KelmoMdlrDllPrintf(FI, 0, "run %d event %d changed %d value %g count %d shape %d\n",
                       FI->RunCount, FI->Event, FI->IntermediateWidgetMajor, data->Value,
                       data->Count, data->Shape.Selected);
    if (FI->RunCount == 0) {
        // The first run shapes the panel.
        KelmoMdlrDllSetRealInputDomain(FI, 0.0, 2.0, 0, -1);
        KelmoMdlrDllChangeButtonText(FI, 2, "Twice");
    }
    if (FI->IntermediateWidgetMajor == 2) {
        // The button doubles the value and shows it.
        data->Value *= 2;
        KelmoMdlrDllSetInputParameter(FI, 0, &data->Value);
    }
    KelmoMdlrDllEnableInputParameter(FI, data->Value < 1.0, 1, -1);
}

VrnMdlrFuncTableStruct HarnessFunctions[] = {
    {0, nullptr, kIcon, "VRN_MDLR_HFIX_KEYS", "Fixture Keys", "Listens to keys",
     "Listens to keys.", ListenToKeys, nullptr, 0, 0, VRN_MDLR_NO_EXPR, 0, 2, {}, {}, {}},
    {0, nullptr, kIcon, "VRN_MDLR_HFIX_TICKS", "Fixture Ticks", "Idle and animation",
     "Registers an idle function and an animation step.", RegisterTicks, nullptr, 0, 0,
     VRN_MDLR_NO_EXPR, 0, 2, {}, {}, {}},
    {0, nullptr, kIcon, "VRN_MDLR_HFIX_ASK", "Fixture Ask", "Asks and places",
     "Asks for a scale and a point.", AskAndPlace, nullptr, 0, 0, VRN_MDLR_POINT_EXPR, 0, 2, {},
     {}, {}},
    {0, nullptr, kIcon, "VRN_MDLR_HFIX_CONTROLS", "Fixture Controls", "Steers its controls",
     "Changes its own controls.", SteerControls, nullptr,
     VRN_MDLR_FLAG_UPDATE | VRN_MDLR_FLAG_UPDATE_ON, 0, VRN_MDLR_NO_EXPR, 4, 2,
     {VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_BUTTON_EXPR,
      VRN_MDLR_HIERARCHY_SELECT_EXPR},
     {"Value", "Count", "Double", "Shape"},
     {"A value", "A count", "Doubles the value", "A shape"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(HarnessFunctions, static_cast<int>(std::size(HarnessFunctions)),
                         "Harness Fixture", kIcon, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
