// Input of the control-point constructors: Ctrl+Shift dragging of control
// points in the view (Bezier, B-spline) and points from spatial multi-mouse
// events (B-spline, interpolation).
#include <cstring>

#include "KelmoDllCurves.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrSpatialMMouseEvent.h"

namespace
{

constexpr int kEndCondParam = 3;
// The picked point in the first hand's selection entry.
constexpr size_t kPickedEntryPoint = 24;

template <typename LocalData> int DragHandler(VrnMdlrMouseEventStruct *Event)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    if (fi == nullptr || fi->_LclData == nullptr)
        return false;
    auto *data = dynamic_cast<LocalData *>(fi->_LclData);
    if (data == nullptr)
        return false;
    const VrnMdlrCrvDragState state{&data->Dragging, &data->PickedIndex, &data->PickFilters};
    return VrnMdlrCrvDragCtlPts(fi, Event, data->CtlPts.Get(), state);
}

// The spatial event's payload, or null for another kind.
const VrnMdlrSpatialMMouseEventStruct *SpatialPayload(const VrnMdlrGenericEventStruct *Event)
{
    if (Event == nullptr || Event->Type != VRN_MDLR_GENERIC_SPATIAL)
        return nullptr;
    return reinterpret_cast<const VrnMdlrSpatialMMouseEventStruct *>(Event->Data);
}

// The first hand's point: the picked point on the object under it when the
// spatial interface's pick toggle (byte 2) is on and an object is picked,
// else its grid-snapped position when the grid toggle (byte 1) is on, else
// its world position. Without the interface's state every toggle is off.
CagdCtlPtStruct SpatialPoint(const VrnMdlrSpatialMMouseEventStruct &Payload)
{
    const uint8_t *toggles = VrnMdlrSpatialUIStateOf(Payload);
    double pos[3];
    if (toggles != nullptr && toggles[2] != 0 && VrnMdlrSpatialPicked(Payload, 0) != nullptr)
        std::memcpy(pos, Payload.WriterFields2 + kPickedEntryPoint, sizeof(pos));
    else if (toggles != nullptr && toggles[1] != 0)
        VrnMdlrSpatialSnapped(Payload, 0, pos);
    else
        VrnMdlrSpatialWorld(Payload, 0, pos);
    CagdCtlPtStruct point{};
    point.PtType = CAGD_PT_E3_TYPE;
    point.Coords[0] = 1.0;
    for (int j = 0; j < 3; j++)
        point.Coords[j + 1] = pos[j];
    return point;
}

// The periodicity toggle (byte 0) of the spatial interface, or -1 when the
// interface has not announced its state (the panel's choice then stays).
int SpatialPeriodicToggle(const VrnMdlrSpatialMMouseEventStruct &Payload)
{
    const uint8_t *toggles = VrnMdlrSpatialUIStateOf(Payload);
    return toggles == nullptr ? -1 : toggles[0] != 0;
}

// Value (an int parameter) written to the panel without a re-run.
void ShowIntParam(VrnMdlrFuncInfoStruct *FI, int Index, int *Value)
{
    const int refresh = KelmoMdlrDllEnableIntermediateRefresh(FI, 0);
    KelmoMdlrDllSetInputParameter(FI, Index, Value);
    KelmoMdlrDllEnableIntermediateRefresh(FI, refresh);
}

// The gestures that end a run; true when the code was one of them.
bool EndGesture(VrnMdlrFuncInfoStruct *FI, int Code, int *SpatialRun, int *DisableFlag,
                bool UpdateOnApply)
{
    switch (Code) {
    case VRN_MDLR_HAND_APPLY:
        *SpatialRun = 0;
        KelmoMdlrDllTriggerModelingFunc(FI, VRN_MDLR_EVENT_APPLY);
        if (UpdateOnApply)
            KelmoMdlrDllRequestIntermediateUpdate(FI, true);
        return true;
    case VRN_MDLR_HAND_CANCEL:
    case VRN_MDLR_HAND_OK:
        *SpatialRun = 0;
        KelmoMdlrDllTriggerModelingFunc(FI, Code == VRN_MDLR_HAND_CANCEL ? VRN_MDLR_EVENT_CANCEL
                                                                         : VRN_MDLR_EVENT_OK);
        KelmoMdlrDllRequestIntermediateUpdate(FI, true);
        *DisableFlag = 1;
        return true;
    default:
        return false;
    }
}

} // namespace

int VrnMdlrCrvBezierMouseCB(VrnMdlrMouseEventStruct *Event)
{
    return DragHandler<VrnMdlrCrvCreateBezierLclClass>(Event);
}

int VrnMdlrCrvBsplineMouseCB(VrnMdlrMouseEventStruct *Event)
{
    return DragHandler<VrnMdlrCrvCreateBsplineLclClass>(Event);
}

int VrnMdlrCrvBsplineSpatialCB(VrnMdlrGenericEventStruct *Event)
{
    const VrnMdlrSpatialMMouseEventStruct *payload = SpatialPayload(Event);
    VrnMdlrFuncInfoStruct *fi = Event != nullptr ? Event->FuncInfo : nullptr;
    if (payload == nullptr || fi == nullptr || fi->_LclData == nullptr)
        return false;
    auto *data = dynamic_cast<VrnMdlrCrvCreateBsplineLclClass *>(fi->_LclData);
    if (data == nullptr)
        return false;
    if (data->DisableEndCond) {
        KelmoMdlrDllEnableInputParameter(fi, false, kEndCondParam, 0);
        data->DisableEndCond = 0;
    }
    const int periodic = SpatialPeriodicToggle(*payload);
    const int endCond = periodic == 1 ? CAGD_END_COND_PERIODIC
                        : periodic == 0 && data->EndConditions == CAGD_END_COND_PERIODIC
                            ? 0 // general: float knots
                            : data->EndConditions;
    if (endCond != data->EndConditions) {
        data->EndConditions = endCond;
        ShowIntParam(fi, kEndCondParam, &data->EndConditions);
    }
    const int code = payload->EventCode[0];
    KelmoMdlrDllListValsClass *table = data->CtlPts.Get();
    if (code == VRN_MDLR_HAND_POINTING) {
        const CagdCtlPtStruct point = SpatialPoint(*payload);
        if (!data->SpatialRun || table->GetLength() == 0) {
            data->Order = 2;
            table->Insert(0, &point);
            data->SpatialRun = 1;
        } else {
            table->SetCtlPt(0, &point);
        }
    } else {
        data->SpatialRun = 0;
    }
    if (EndGesture(fi, code, &data->SpatialRun, &data->DisableEndCond, true))
        return false;
    KelmoMdlrDllRequestIntermediateUpdate(fi, true);
    return false;
}

int VrnMdlrCrvInterpSpatialCB(VrnMdlrGenericEventStruct *Event)
{
    const VrnMdlrSpatialMMouseEventStruct *payload = SpatialPayload(Event);
    VrnMdlrFuncInfoStruct *fi = Event != nullptr ? Event->FuncInfo : nullptr;
    if (payload == nullptr || fi == nullptr || fi->_LclData == nullptr)
        return false;
    auto *data = dynamic_cast<VrnMdlrCrvCreateInterpolLclClass *>(fi->_LclData);
    if (data == nullptr)
        return false;
    if (data->DisablePeriodic) {
        KelmoMdlrDllEnableInputParameter(fi, false, kEndCondParam, 0);
        data->DisablePeriodic = 0;
    }
    if (const int periodic = SpatialPeriodicToggle(*payload);
        periodic >= 0 && periodic != data->Periodic) {
        data->Periodic = periodic;
        ShowIntParam(fi, kEndCondParam, &data->Periodic);
    }
    const int code = payload->EventCode[0];
    KelmoMdlrDllListValsClass *table = data->Points.Get();
    if (code == VRN_MDLR_HAND_POINTING) {
        const CagdCtlPtStruct point = SpatialPoint(*payload);
        if (!data->SpatialRun || table->GetLength() == 0) {
            table->Insert(table->GetLength(), &point);
            const int n = table->GetLength();
            if (n <= 4)
                data->Order = n < 2 ? 2 : n;
            data->SpatialRun = 1;
        } else {
            table->SetCtlPt(table->GetLength() - 1, &point);
        }
    } else {
        data->SpatialRun = 0;
    }
    if (EndGesture(fi, code, &data->SpatialRun, &data->DisablePeriodic, false))
        return false;
    KelmoMdlrDllRequestIntermediateUpdate(fi, true);
    return false;
}
