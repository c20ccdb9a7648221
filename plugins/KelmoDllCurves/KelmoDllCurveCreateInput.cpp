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

// The local data of a spatial event's function, with the event's payload
// and function; null for another kind of event or data.
template <class Data>
Data *SpatialData(VrnMdlrGenericEventStruct *Event, const VrnMdlrSpatialMMouseEventStruct *&Payload,
                  VrnMdlrFuncInfoStruct *&FI)
{
    Payload = SpatialPayload(Event);
    FI = Event != nullptr ? Event->FuncInfo : nullptr;
    if (Payload == nullptr || FI == nullptr || FI->_LclData == nullptr)
        return nullptr;
    return dynamic_cast<Data *>(FI->_LclData);
}

// The end-condition control follows the hands' toggle: off at a run's first
// event (Flag set).
void DisableEndCondOnce(VrnMdlrFuncInfoStruct *FI, int *Flag)
{
    if (*Flag) {
        KelmoMdlrDllEnableInputParameter(FI, false, kEndCondParam, 0);
        *Flag = 0;
    }
}

// The pointing hand's point in Table: the first event of a run inserts it
// (at the front or the end; then Inserted), the next ones move it; any other
// code ends the run.
template <class OnInsert>
void TrackHandPoint(const VrnMdlrSpatialMMouseEventStruct &Payload, int Code,
                    KelmoMdlrDllListValsClass *Table, bool AtFront, int *SpatialRun,
                    OnInsert Inserted)
{
    if (Code != VRN_MDLR_HAND_POINTING) {
        *SpatialRun = 0;
        return;
    }
    const CagdCtlPtStruct point = SpatialPoint(Payload);
    if (!*SpatialRun || Table->GetLength() == 0) {
        Table->Insert(AtFront ? 0 : Table->GetLength(), &point);
        Inserted();
        *SpatialRun = 1;
    } else {
        Table->SetCtlPt(AtFront ? 0 : Table->GetLength() - 1, &point);
    }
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
    const VrnMdlrSpatialMMouseEventStruct *payload = nullptr;
    VrnMdlrFuncInfoStruct *fi = nullptr;
    auto *data = SpatialData<VrnMdlrCrvCreateBsplineLclClass>(Event, payload, fi);
    if (data == nullptr)
        return false;
    DisableEndCondOnce(fi, &data->DisableEndCond);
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
    // A new hand point takes the order back to 2.
    TrackHandPoint(*payload, code, data->CtlPts.Get(), true, &data->SpatialRun,
                   [&] { data->Order = 2; });
    if (!EndGesture(fi, code, &data->SpatialRun, &data->DisableEndCond, true))
        KelmoMdlrDllRequestIntermediateUpdate(fi, true);
    return false;
}

int VrnMdlrCrvInterpSpatialCB(VrnMdlrGenericEventStruct *Event)
{
    const VrnMdlrSpatialMMouseEventStruct *payload = nullptr;
    VrnMdlrFuncInfoStruct *fi = nullptr;
    auto *data = SpatialData<VrnMdlrCrvCreateInterpolLclClass>(Event, payload, fi);
    if (data == nullptr)
        return false;
    DisableEndCondOnce(fi, &data->DisablePeriodic);
    if (const int periodic = SpatialPeriodicToggle(*payload);
        periodic >= 0 && periodic != data->Periodic) {
        data->Periodic = periodic;
        ShowIntParam(fi, kEndCondParam, &data->Periodic);
    }
    const int code = payload->EventCode[0];
    KelmoMdlrDllListValsClass *table = data->Points.Get();
    // Up to four points the order grows with them.
    TrackHandPoint(*payload, code, table, false, &data->SpatialRun, [&] {
        const int n = table->GetLength();
        if (n <= 4)
            data->Order = n < 2 ? 2 : n;
    });
    if (!EndGesture(fi, code, &data->SpatialRun, &data->DisablePeriodic, false))
        KelmoMdlrDllRequestIntermediateUpdate(fi, true);
    return false;
}
