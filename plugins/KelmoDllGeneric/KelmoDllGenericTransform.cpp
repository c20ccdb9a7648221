// Duplicate (a translated copy) and Mirror (a reflected copy, orientation
// kept), with their spatial input: a selection (generic event of kind 6)
// picks the object, pointing hands (kind 3) set the translation or the
// reflection plane, gestures apply, cancel or confirm.
#include <cassert>
#include <cstring>
#include <string>
#include <vector>

#include "KelmoDllGeneric.h"
#include "KelmoDllGenericMath.h"
#include "VrnMdlrDropEvent.h"
#include "VrnMdlrHandGestures.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrSpatialMMouseEvent.h"
#include "attr.h"

namespace
{

constexpr int kSceneGeometry = 0x2;

// What Duplicate and Mirror share: the object, and the selection pending
// from a kind-6 event. The selection is kept by name and looked up again
// when it is applied, so an object deleted meanwhile is never followed.
class PickingData : public VrnMdlrKitData
{
  public:
    explicit PickingData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI) { Bind(1, &Object); }
    VrnMdlrObjParamStruct Object;
    int PickPending = 0;
    std::string PickedName;
};

class DuplicateData : public PickingData
{
  public:
    explicit DuplicateData(const VrnMdlrFuncInfoStruct *FI) : PickingData(FI) { Bind(2, Delta); }
    // Vectors have no row default.
    double Delta[3] = {0.2, 0.2, 0.2};
    double Centre[3] = {0, 0, 0};
};

class MirrorData : public PickingData
{
  public:
    explicit MirrorData(const VrnMdlrFuncInfoStruct *FI) : PickingData(FI)
    {
        BindInOrder(2, Normal, &Offset);
    }
    double Normal[3] = {0, 0, 1};
    double Offset;
    bool ModifierState = false;
    double ModifierRef = 0;
};

// The name of the one object of a selection event, "" unless it holds
// exactly one named object.
std::string SelectedName(const VrnMdlrGenericEventStruct &Event)
{
    const std::vector<VPObjectStruct *> dropped = VrnMdlrDroppedObjects(Event);
    if (dropped.size() != 1 || dropped[0] == nullptr || dropped[0]->ObjName == nullptr)
        return std::string();
    return dropped[0]->ObjName;
}

// Applies a pending selection: the scene's object of the kept name, or null
// (with the error) when the selection was not one object or it is gone.
VPObjectStruct *ApplySelection(VrnMdlrFuncInfoStruct *FI, PickingData &Data, const char *Error)
{
    VPObjectStruct *object =
        Data.PickedName.empty()
            ? nullptr
            : KelmoMdlrDllGetObjByName(FI, Data.PickedName.c_str(), kSceneGeometry, true);
    if (object != nullptr)
        Data.Object.Set(object, nullptr);
    else
        KelmoMdlrDllPrintf(FI, 2, "%s", Error);
    Data.PickPending = 0;
    return object;
}

// The receiver's record of a generic event (the host stores it in the
// payload of spatial events and at the record's end).
VrnMdlrFuncInfoStruct *Receiver(const VrnMdlrGenericEventStruct &Event,
                                const VrnMdlrSpatialMMouseEventStruct *Payload)
{
    if (Payload != nullptr && Payload->FuncInfo != nullptr)
        return Payload->FuncInfo;
    return Event.FuncInfo;
}

bool Gesture(VrnMdlrFuncInfoStruct *FI, PickingData &Data, int Code)
{
    const int action = VrnMdlrGestureEvent(Code);
    if (action == 0)
        return false;
    Data.PickPending = 0;
    KelmoMdlrDllTriggerModelingFunc(FI, action);
    KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    return true;
}

bool AxisConstrained(const VrnMdlrSpatialMMouseEventStruct &Payload)
{
    const uint8_t *state = VrnMdlrSpatialUIStateOf(Payload);
    return state != nullptr && state[0] != 0;
}

// The opening of the spatial handlers: the event's payload, the function
// it is for and that function's data; null when the event is not for one,
// and for a selection, which is only kept for the next spatial event.
template <class Data>
Data *SpatialData(VrnMdlrGenericEventStruct *Event, VrnMdlrSpatialMMouseEventStruct &Payload,
                  VrnMdlrFuncInfoStruct *&FI)
{
    if (Event == nullptr ||
        (Event->Type != VRN_MDLR_GENERIC_SPATIAL && Event->Type != VRN_MDLR_GENERIC_SELECTION))
        return nullptr;
    std::memcpy(&Payload, Event->Data, sizeof(Payload));
    FI = Receiver(*Event, Event->Type == VRN_MDLR_GENERIC_SPATIAL ? &Payload : nullptr);
    if (FI == nullptr)
        return nullptr;
    auto *data = dynamic_cast<Data *>(FI->LclData());
    assert(data != nullptr && "LclData != NULL");
    if (data == nullptr)
        return nullptr;
    if (Event->Type == VRN_MDLR_GENERIC_SELECTION) {
        data->PickedName = SelectedName(*Event);
        data->PickPending = 1;
        return nullptr;
    }
    return data;
}

int DuplicateSpatial(VrnMdlrGenericEventStruct *Event)
{
    VrnMdlrSpatialMMouseEventStruct payload;
    VrnMdlrFuncInfoStruct *FI = nullptr;
    auto *data = SpatialData<DuplicateData>(Event, payload, FI);
    if (data == nullptr)
        return 0;
    if (data->PickPending != 0) {
        if (VPObjectStruct *object =
                ApplySelection(FI, *data, "Generic: Please select one object to duplicate.\n")) {
            GMBBBboxStruct box;
            if (GMBBComputeBboxObject(object, &box, false) != nullptr)
                for (int i = 0; i < 3; i++)
                    data->Centre[i] = (box.Min[i] + box.Max[i]) / 2;
        }
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        return 0;
    }
    if (payload.EventCode[0] == VRN_MDLR_HAND_POINTING) {
        double world[3];
        VrnMdlrSpatialWorld(payload, 0, world);
        for (int i = 0; i < 3; i++)
            data->Delta[i] = world[i] - data->Centre[i];
        if (AxisConstrained(payload))
            KelmoGenericDominantAxis(data->Delta);
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    }
    Gesture(FI, *data, payload.EventCode[0]);
    return 0;
}

int MirrorSpatial(VrnMdlrGenericEventStruct *Event)
{
    VrnMdlrSpatialMMouseEventStruct payload;
    VrnMdlrFuncInfoStruct *FI = nullptr;
    auto *data = SpatialData<MirrorData>(Event, payload, FI);
    if (data == nullptr)
        return 0;
    if (data->PickPending != 0) {
        ApplySelection(FI, *data, "Please select one object to mirror.\n");
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        return 0;
    }
    if (payload.EventCode[0] == VRN_MDLR_HAND_POINTING &&
        payload.EventCode[1] == VRN_MDLR_HAND_POINTING) {
        double p0[3], p1[3];
        VrnMdlrSpatialWorld(payload, 0, p0);
        VrnMdlrSpatialWorld(payload, 1, p1);
        for (int i = 0; i < 3; i++)
            data->Normal[i] = p0[i] - p1[i];
        if (AxisConstrained(payload))
            KelmoGenericDominantAxis(data->Normal);
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    } else if (payload.EventCode[1] == VRN_MDLR_HAND_POINTING) {
        // The host steps the offset by the second hand's motion.
        KelmoMdlrDllHandleMMouseSecondaryEventModifier(
            FI, reinterpret_cast<const double *>(Event->Data), 1, &data->ModifierState,
            &data->ModifierRef, 3, false);
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    } else {
        data->ModifierState = false;
    }
    Gesture(FI, *data, payload.EventCode[0]);
    return 0;
}

} // namespace

void KelmoGenericDuplicate(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<DuplicateData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllPushGenericEventFunc(FI, DuplicateSpatial, false, FI, 0, 1.0);
    const auto *object = static_cast<const VPObjectStruct *>(data->Object.GetObj());
    if (object == nullptr)
        return;
    VornHmgnMatType mat;
    MatGenMatTrans(data->Delta[0], data->Delta[1], data->Delta[2], mat);
    KelmoGenericInsertMade(FI, GMTransformObject(object, mat), data->GetName());
}

void KelmoGenericMirror(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<MirrorData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllPushGenericEventFunc(FI, MirrorSpatial, false, FI, 0, 1.0);
    const auto *object = static_cast<const VPObjectStruct *>(data->Object.GetObj());
    VornHmgnMatType mat;
    if (object == nullptr || !KelmoGenericMirrorMatrix(data->Normal, data->Offset, mat))
        return;
    VPObjectStruct *reflected = GMTransformObject(object, mat);
    if (reflected == nullptr)
        return;
    // A reflection turns the orientation around; reversing turns it back.
    VPObjectStruct *mirrored = VPReverseObject(reflected);
    VPFreeObject(reflected);
    KelmoGenericInsertMade(FI, mirrored, data->GetName());
}
