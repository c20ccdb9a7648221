// Input of the control-point constructors: Ctrl+Shift dragging of control
// points in the view (Bezier, B-spline) and points from spatial multi-mouse
// events (B-spline, interpolation).
#include <cstring>

#include "KelmoDllCurves.h"
#include "VrnMdlrSpatialMMouseEvent.h"

namespace
{

// Compared with the event's Type, whereas the codes below are compared with the payload's
// EventCode; the two values of 3 are unrelated.
constexpr int kSpatialKind = 3;
constexpr int kCodeAddPoint = 3;
constexpr int kCodeApply = 4;
constexpr int kCodeCancel = 5;
constexpr int kCodeOk = 6;
constexpr int kEndCondParam = 3;

// LocalData must have the four drag fields and CtlPts. A record without local data, or with data
// of another class, gives 0 and changes nothing.
template <typename LocalData>
int DragHandler(VrnMdlrMouseEventStruct *Event)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    if (fi == nullptr || fi->_LclData == nullptr)
        return false;
    auto *data = dynamic_cast<LocalData *>(fi->_LclData);
    if (data == nullptr)
        return false;
    // Pointers into the local data, so that a drag begun in one mouse event is continued by the
    // next.
    const VrnMdlrCrvDragState state{&data->Dragging, &data->PickedIndex, &data->SavedGeomMask,
                                    &data->SavedKindMask};
    return VrnMdlrCrvDragCtlPts(fi, Event, data->CtlPts.Get(), state);
}

// The spatial event's payload, or null for another kind.
const VrnMdlrSpatialMMouseEventStruct *SpatialPayload(const VrnMdlrGenericEventStruct *Event)
{
    if (Event == nullptr || Event->Type != kSpatialKind)
        return nullptr;
    // The cast is valid only for the spatial kind, so the type test above has to come first.
    return reinterpret_cast<const VrnMdlrSpatialMMouseEventStruct *>(Event->Data);
}

CagdCtlPtStruct SpatialPoint(const VrnMdlrSpatialMMouseEventStruct &Payload)
{
    CagdCtlPtStruct point{};
    point.PtType = CAGD_PT_E3_TYPE;
    // Slot 0 is the weight's place and x, y, z follow it: position (2, 5, 7) becomes 1, 2, 5, 7.
    point.Coords[0] = 1.0;
    for (int j = 0; j < 3; j++)
        point.Coords[j + 1] = Payload.Pos[0][j];
    return point;
}

// The gestures that end a run; true when the code was one of them.
bool EndGesture(VrnMdlrFuncInfoStruct *FI, int Code, int *SpatialRun, int *DisableFlag,
                bool UpdateOnApply)
{
    switch (Code) {
    case kCodeApply:
        *SpatialRun = 0;
        // Unlike Cancel and OK, Apply leaves DisableFlag alone, and it asks for an update only if
        // the caller wants one.
        KelmoMdlrDllTriggerModelingFunc(FI, VRN_MDLR_EVENT_APPLY);
        if (UpdateOnApply)
            KelmoMdlrDllRequestIntermediateUpdate(FI, true);
        return true;
    case kCodeCancel:
    case kCodeOk:
        *SpatialRun = 0;
        KelmoMdlrDllTriggerModelingFunc(FI, Code == kCodeCancel ? VRN_MDLR_EVENT_CANCEL
                                                                : VRN_MDLR_EVENT_OK);
        // The flag set after this makes the caller's next spatial event disable the end-condition
        // parameter again.
        KelmoMdlrDllRequestIntermediateUpdate(FI, true);
        *DisableFlag = 1;
        return true;
    default: return false;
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
    // Done once: the flag is reset here and stays down until Cancel or OK raises it.
    if (data->DisableEndCond) {
        KelmoMdlrDllEnableInputParameter(fi, false, kEndCondParam, 0);
        data->DisableEndCond = 0;
    }
    const int code = payload->EventCode[0];
    KelmoMdlrDllListValsClass *table = data->CtlPts.Get();
    if (code == kCodeAddPoint) {
        const CagdCtlPtStruct point = SpatialPoint(*payload);
        // A run of add-point events makes one point: the first inserts it and the rest move it.
        // Any other code ends the run, so codes 3, 3, 9, 3 leave two new points, the newest at row
        // 0. The length test covers a table emptied during a run, where there is no row to move.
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
    // A true result means the gesture has already made its own requests, so the general update
    // below is skipped.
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
    const int code = payload->EventCode[0];
    KelmoMdlrDllListValsClass *table = data->Points.Get();
    if (code == kCodeAddPoint) {
        const CagdCtlPtStruct point = SpatialPoint(*payload);
        if (!data->SpatialRun || table->GetLength() == 0) {
            // Points are appended here, while the B-spline callback inserts at the front, so the
            // row that follows the pointer is the last one.
            table->Insert(table->GetLength(), &point);
            const int n = table->GetLength();
            // The order grows with the points up to 4: counts 1, 2, 3 and 4 give orders 2, 2, 3
            // and 4, and from the fifth point on it is left as it is.
            if (n <= 4)
                data->Order = n < 2 ? 2 : n;
            data->SpatialRun = 1;
        } else {
            table->SetCtlPt(table->GetLength() - 1, &point);
        }
    } else {
        data->SpatialRun = 0;
    }
    // With false, Apply triggers the function without a further update request; Cancel and OK
    // still make theirs.
    if (EndGesture(fi, code, &data->SpatialRun, &data->DisablePeriodic, false))
        return false;
    KelmoMdlrDllRequestIntermediateUpdate(fi, true);
    return false;
}
