// The generic-event callbacks of the constructors: objects dropped on a
// function (kind 6) are only recorded; the next spatial event (kind 3)
// consumes them, and hands drag the extrusion vector and the taper or the
// section scale, or apply, cancel or confirm.
#include "KelmoDllSurfaceConstructors.h"

#include <cmath>
#include <cstring>

#include "VrnMdlrDropEvent.h"
#include "VrnMdlrHandGestures.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrSpatialMMouseEvent.h"
#include "geom_fit_data.h"
#include "vp.h"

namespace
{

constexpr int kSceneGeometry = 2;

VrnMdlrSpatialMMouseEventStruct Payload(const VrnMdlrGenericEventStruct *Event)
{
    VrnMdlrSpatialMMouseEventStruct payload;
    std::memcpy(&payload, Event->Data, sizeof(payload));
    return payload;
}

// A payload without the spatial interface's state reads as every toggle off.
bool Toggle(const VrnMdlrSpatialMMouseEventStruct &Payload, int Which)
{
    const uint8_t *state = VrnMdlrSpatialUIStateOf(Payload);
    return state != nullptr && state[Which] != 0;
}

template <class Data> Data *DataOf(VrnMdlrFuncInfoStruct *FI)
{
    return FI != nullptr ? dynamic_cast<Data *>(FI->LclData()) : nullptr;
}

// The holder takes the object's curve and name (cleared for no curve).
void SetCurveHolder(VrnMdlrObjParamStruct &Holder, const VPObjectStruct *Obj)
{
    const bool curve = Obj != nullptr && VP_IS_CRV_OBJ(Obj);
    Holder.SetName(curve ? Obj->ObjName : nullptr);
    Holder.Obj = curve ? Obj->U.Crvs : nullptr;
}

// Gestures of the first hand: 5 cancels, 6 confirms.
void Gestures(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &Payload)
{
    if (const int event = VrnMdlrClosingGestureEvent(Payload.EventCode[0])) {
        KelmoMdlrDllTriggerModelingFunc(FI, event);
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    }
}

// The second hand changes parameter 4 (taper or section scale), not below 0.
void SecondHand(VrnMdlrFuncInfoStruct *FI, const VrnMdlrGenericEventStruct *Event,
                const VrnMdlrSpatialMMouseEventStruct &Payload, bool &Active, double &Reference)
{
    if (Payload.EventCode[1] != VRN_MDLR_HAND_POINTING) {
        Active = false;
        return;
    }
    KelmoMdlrDllHandleMMouseSecondaryEventModifier(
        FI, reinterpret_cast<const double *>(Event->Data), 1, &Active, &Reference, 4, true);
}

// The least-squares plane through the curve's control points.
void FitPlane(const CagdCrvStruct *Crv, double Plane[4])
{
    const int n = Crv->Length, dims = CAGD_NUM_OF_PT_COORD(Crv->PType);
    std::vector<double> coords(static_cast<size_t>(3 * n), 0.0);
    std::vector<double *> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) {
        for (int c = 0; c < 3 && c < dims; c++)
            coords[static_cast<size_t>(3 * i + c)] = Crv->Points[c + 1][i];
        rows[static_cast<size_t>(i)] = &coords[static_cast<size_t>(3 * i)];
    }
    GMFitData(rows.data(), static_cast<unsigned int>(n), 0, Plane, 0.0);
}

} // namespace

VrnMdlrFuncInfoStruct *SrfEventRecord(const VrnMdlrGenericEventStruct *Event)
{
    if (Event->Type == VRN_MDLR_GENERIC_SPATIAL) {
        const VrnMdlrSpatialMMouseEventStruct payload = Payload(Event);
        if (payload.FuncInfo != nullptr)
            return payload.FuncInfo;
    }
    return Event->FuncInfo;
}

namespace
{

// The local data of the function a spatial or drop event is for (FI its
// call record), or null for another kind of event or data of another class.
template <class Data>
Data *EventData(const VrnMdlrGenericEventStruct *Event, VrnMdlrFuncInfoStruct *&FI)
{
    if (Event == nullptr ||
        (Event->Type != VRN_MDLR_GENERIC_SPATIAL && Event->Type != VRN_MDLR_GENERIC_SELECTION))
        return nullptr;
    FI = SrfEventRecord(Event);
    return DataOf<Data>(FI);
}

// A drop of one object is kept for the next spatial event (a drop of more
// keeps none).
template <class Data> void RecordOneDropped(const VrnMdlrGenericEventStruct *Event, Data &D)
{
    const auto dropped = VrnMdlrDroppedObjects(*Event);
    D.Dropped = dropped.size() == 1 ? dropped[0] : nullptr;
}

// The frame of every constructor's callback, for the data class Data (with
// a PendingDrop flag): a drop is only recorded (Record); the next spatial
// event takes it (Apply, then an update is asked for), then the hands act
// (Hands) and the first hand's gestures cancel or confirm.
template <class Data, class RecordFn, class ApplyFn, class HandsFn>
int ConstructorEvent(VrnMdlrGenericEventStruct *Event, RecordFn Record, ApplyFn Apply,
                     HandsFn Hands)
{
    VrnMdlrFuncInfoStruct *FI = nullptr;
    auto *data = EventData<Data>(Event, FI);
    if (data == nullptr)
        return 0;
    if (Event->Type == VRN_MDLR_GENERIC_SELECTION) {
        Record(*data);
        data->PendingDrop = 1;
        return 0;
    }
    const VrnMdlrSpatialMMouseEventStruct payload = Payload(Event);
    if (data->PendingDrop) {
        data->PendingDrop = 0;
        Apply(FI, *data, payload);
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    }
    Hands(FI, *data, payload);
    Gestures(FI, payload);
    return 0;
}

// The hands of a function only drops feed.
struct NoHands {
    template <class Data>
    void operator()(VrnMdlrFuncInfoStruct *, Data &, const VrnMdlrSpatialMMouseEventStruct &) const
    {
    }
};

// The first hand pointing: the extrusion vector from the dropped curve's
// centre to the hand (snapped when toggle 1 is on), or, with toggle 0, of
// that length along the curve plane's normal.
void PointDirection(SrfExtrudeData &D, const VrnMdlrSpatialMMouseEventStruct &Payload)
{
    double at[3];
    if (Toggle(Payload, 1))
        VrnMdlrSpatialSnapped(Payload, 0, at);
    else
        VrnMdlrSpatialWorld(Payload, 0, at);
    const double d[3] = {at[0] - D.Origin[0], at[1] - D.Origin[1], at[2] - D.Origin[2]};
    if (Toggle(Payload, 0)) {
        // Along the curve plane's normal: the drag sets only the length.
        double normal[3] = {D.Plane[0], D.Plane[1], D.Plane[2]};
        const double len =
            std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        if (len < 1e-30)
            VornWarningMsg("Attempt to normalize a zero length vector\n");
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int c = 0; c < 3; c++)
            D.Dir[c] = (len < 1e-30 ? normal[c] : normal[c] / len) * length;
    } else {
        for (int c = 0; c < 3; c++)
            D.Dir[c] = d[c];
    }
}

} // namespace

int SrfCreateExtrudeGenericEventCB(VrnMdlrGenericEventStruct *Event)
{
    using Data = SrfExtrudeData;
    return ConstructorEvent<Data>(
        Event, [Event](Data &D) { RecordOneDropped(Event, D); },
        [](VrnMdlrFuncInfoStruct *FI, Data &D, const VrnMdlrSpatialMMouseEventStruct &) {
            const VPObjectStruct *obj = D.Dropped;
            if (obj == nullptr || !VP_IS_CRV_OBJ(obj)) {
                SetCurveHolder(D.Crv, nullptr);
                return;
            }
            SetCurveHolder(D.Crv, obj);
            GMBBBboxStruct box;
            const VPObjectStruct *scene =
                KelmoMdlrDllGetObjByName(FI, obj->ObjName, kSceneGeometry, false);
            if (GMBBComputeBboxObject(scene != nullptr ? scene : obj, &box, FALSE) != nullptr)
                for (int c = 0; c < 3; c++)
                    D.Origin[c] = (box.Min[c] + box.Max[c]) / 2;
            FitPlane(obj->U.Crvs, D.Plane);
        },
        [Event](VrnMdlrFuncInfoStruct *FI, Data &D, const VrnMdlrSpatialMMouseEventStruct &P) {
            if (P.EventCode[0] == VRN_MDLR_HAND_POINTING) {
                PointDirection(D, P);
                KelmoMdlrDllRequestIntermediateUpdate(FI, false);
            }
            SecondHand(FI, Event, P, D.SecondaryActive, D.SecondaryRef);
            if (P.EventCode[1] == VRN_MDLR_HAND_POINTING)
                KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        });
}

int SrfCreateSRevGenericEventCB(VrnMdlrGenericEventStruct *Event)
{
    using Data = SrfRevData;
    return ConstructorEvent<Data>(
        Event, [Event](Data &D) { RecordOneDropped(Event, D); },
        [](VrnMdlrFuncInfoStruct *, Data &D, const VrnMdlrSpatialMMouseEventStruct &) {
            SetCurveHolder(D.Profile, D.Dropped);
        },
        NoHands{});
}

int SrfCreateSweepGenericEventCB(VrnMdlrGenericEventStruct *Event)
{
    using Data = SrfSweepData;
    return ConstructorEvent<Data>(
        Event,
        [Event](Data &D) {
            // The last dropped curve is the section, the one before it the
            // trajectory, the first of three the scale curve.
            const auto dropped = VrnMdlrDroppedObjects(*Event);
            bool curves = !dropped.empty() && dropped.size() <= 3;
            for (const VPObjectStruct *obj : dropped)
                curves = curves && obj != nullptr && VP_IS_CRV_OBJ(obj);
            for (VPObjectStruct *&slot : D.Dropped)
                slot = nullptr;
            if (curves) {
                const size_t n = dropped.size();
                D.Dropped[0] = dropped[n - 1];
                if (n >= 2)
                    D.Dropped[1] = dropped[n - 2];
                if (n == 3)
                    D.Dropped[2] = dropped[0];
            }
        },
        [](VrnMdlrFuncInfoStruct *, Data &D, const VrnMdlrSpatialMMouseEventStruct &) {
            VrnMdlrObjParamStruct *holders[3] = {&D.Section, &D.Trajectory, &D.ScaleCrv};
            for (int i = 0; i < 3; i++)
                if (D.Dropped[i] != nullptr)
                    SetCurveHolder(*holders[i], D.Dropped[i]);
        },
        [Event](VrnMdlrFuncInfoStruct *FI, Data &D, const VrnMdlrSpatialMMouseEventStruct &P) {
            SecondHand(FI, Event, P, D.SecondaryActive, D.SecondaryRef);
        });
}

int SrfCreateFromCrvsGenericEventCB(VrnMdlrGenericEventStruct *Event)
{
    using Data = SrfFromCrvsData;
    return ConstructorEvent<Data>(
        Event,
        [Event](Data &D) {
            D.Interpolate = 1;
            D.DroppedCrvs.clear();
            for (VPObjectStruct *obj : VrnMdlrDroppedObjects(*Event))
                if (obj != nullptr && VP_IS_CRV_OBJ(obj))
                    D.DroppedCrvs.push_back(obj);
        },
        [](VrnMdlrFuncInfoStruct *FI, Data &D, const VrnMdlrSpatialMMouseEventStruct &P) {
            D.EndCond = Toggle(P, 0) ? CAGD_END_COND_PERIODIC : CAGD_END_COND_OPEN;
            KelmoMdlrDllGetInputParameter(FI, 2, D.Sections, 0);
            while (D.Sections->GetLength() > 0)
                D.Sections->Delete(0);
            for (const VPObjectStruct *obj : D.DroppedCrvs)
                D.Sections->Insert(D.Sections->GetLength(),
                                   obj->ObjName != nullptr ? obj->ObjName : "");
            const size_t n = D.DroppedCrvs.size();
            D.Order = n <= 2 ? 2 : n == 3 ? 3 : 4;
        },
        NoHands{});
}
