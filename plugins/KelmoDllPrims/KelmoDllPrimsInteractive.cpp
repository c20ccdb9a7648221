// The callbacks of interactive input: polygon points dragged with Ctrl+Shift
// and the left button, boxes and spheres placed by two pointing hands
// (generic events of kind 3). Each changes its panel's local data and asks
// for an intermediate update, which rebuilds the shape.
#include <cassert>
#include <cstring>

#include "KelmoDllPrimsData.h"
#include "KelmoDllPrimsPlacement.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrSpatialMMouseEvent.h"

namespace
{

constexpr int kPickPolygonsOnly = 1;

// The hands of slots 0 and 1; positions snapped when the grid constraint is
// on. A missing constraint record counts as every constraint off.
KelmoPrimsHands ReadHands(const VrnMdlrSpatialMMouseEventStruct &Event, bool &Cube)
{
    const uint8_t *state = VrnMdlrSpatialUIStateOf(Event);
    Cube = state != nullptr && state[0] != 0;
    const bool grid = state != nullptr && state[1] != 0;
    KelmoPrimsHands hands{};
    if (grid) {
        VrnMdlrSpatialSnapped(Event, 0, hands.P0);
        VrnMdlrSpatialSnapped(Event, 1, hands.P1);
    } else {
        VrnMdlrSpatialWorld(Event, 0, hands.P0);
        VrnMdlrSpatialWorld(Event, 1, hands.P1);
    }
    hands.E0 = Event.EventCode[0];
    hands.E1 = Event.EventCode[1];
    return hands;
}

// The receiver's call record of a spatial event, or null for another kind.
VrnMdlrFuncInfoStruct *SpatialReceiver(VrnMdlrGenericEventStruct *Event,
                                       VrnMdlrSpatialMMouseEventStruct &Payload)
{
    if (Event == nullptr || Event->Type != VRN_MDLR_GENERIC_SPATIAL)
        return nullptr;
    std::memcpy(&Payload, Event->Data, sizeof(Payload));
    return Payload.FuncInfo != nullptr ? Payload.FuncInfo : Event->FuncInfo;
}

// A gesture of slot 0 ends spatial input and asks the panel for its action.
void ApplyGesture(VrnMdlrFuncInfoStruct *FI, int E0, bool &SpatialInput)
{
    if (const int action = KelmoPrimsGestureAction(E0); action != 0) {
        SpatialInput = false;
        KelmoMdlrDllTriggerModelingFunc(FI, action);
    }
}

} // namespace

int KelmoPrimsPolyMouse(VrnMdlrMouseEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    auto *data = dynamic_cast<KelmoPrimsPolyData *>(FI->LclData());
    assert(data != nullptr && "LclData != NULL");
    if ((Event->Modifiers & (VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT)) !=
        (VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT)) {
        data->PickFilters.Restore(FI);
        return 0;
    }
    if (data->DraggedIndex < 0)
        data->PickFilters.Narrow(FI, VRN_MDLR_KIND_TEMPORARY, kPickPolygonsOnly);
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN: {
        if (Event->PObj == nullptr || !VP_IS_POLY_OBJ(Event->PObj))
            return 0;
        const int index = KelmoPrimsNearestPoint(data->Points->GetPtVecs(),
                                                 data->Points->GetLength(), Event->Coord);
        if (index < 0)
            return 0;
        data->DraggedIndex = index;
        data->PickFilters.Restore(FI);
        KelmoMdlrDllCaptureCursorFocus(FI, Event, true);
        data->Dragging = 1;
        return 1;
    }
    case VRN_MDLR_MOUSE_LEFT_UP:
        KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
        if (data->Dragging == 0)
            return 0;
        data->Dragging = 0;
        data->DraggedIndex = -1;
        return 1;
    case VRN_MDLR_MOUSE_OTHER:
        if (data->Dragging == 0 || data->DraggedIndex < 0 ||
            data->DraggedIndex >= data->Points->GetLength())
            return 0;
        // The dragged polygon itself must not catch the pick under the pointer.
        data->PickFilters.Narrow(FI, data->PickFilters.Kind(),
                                 data->PickFilters.Geom() & ~kPickPolygonsOnly);
        data->Points->SetPtVec(data->DraggedIndex, Event->Coord);
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        return 1;
    default: return 0;
    }
}

int KelmoPrimsBoxSpatial(VrnMdlrGenericEventStruct *Event)
{
    VrnMdlrSpatialMMouseEventStruct payload;
    VrnMdlrFuncInfoStruct *FI = SpatialReceiver(Event, payload);
    if (FI == nullptr)
        return 0;
    auto *data = dynamic_cast<KelmoPrimsBoxData *>(FI->LclData());
    assert(data != nullptr && "LclData != NULL");
    if (!data->SpatialInput) {
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        data->SpatialInput = true;
        return 0;
    }
    bool cube = false;
    const KelmoPrimsHands hands = ReadHands(payload, cube);
    if (hands.E0 == kPrimsPointing && hands.E1 != kPrimsPointing) {
        // The size as the panel shows it (the local data's when no panel is open).
        data->SpatialExtent[0] = data->Width;
        data->SpatialExtent[1] = data->Height;
        data->SpatialExtent[2] = data->Depth;
        KelmoMdlrDllGetInputParameter(FI, 2, &data->SpatialExtent[0], 0);
        KelmoMdlrDllGetInputParameter(FI, 3, &data->SpatialExtent[1], 0);
        KelmoMdlrDllGetInputParameter(FI, 4, &data->SpatialExtent[2], 0);
    }
    KelmoPrimsBoxPlacement box{};
    std::memcpy(box.Corner, data->Corner, sizeof(box.Corner));
    box.Size[0] = data->Width, box.Size[1] = data->Height, box.Size[2] = data->Depth;
    std::memcpy(box.Extent, data->SpatialExtent, sizeof(box.Extent));
    if (KelmoPrimsPlaceBox(box, hands, cube))
        data->SpatialInput = true;
    std::memcpy(data->Corner, box.Corner, sizeof(box.Corner));
    data->Width = box.Size[0], data->Height = box.Size[1], data->Depth = box.Size[2];
    ApplyGesture(FI, hands.E0, data->SpatialInput);
    KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    return 0;
}

int KelmoPrimsSphereSpatial(VrnMdlrGenericEventStruct *Event)
{
    VrnMdlrSpatialMMouseEventStruct payload;
    VrnMdlrFuncInfoStruct *FI = SpatialReceiver(Event, payload);
    if (FI == nullptr)
        return 0;
    auto *data = dynamic_cast<KelmoPrimsSphereData *>(FI->LclData());
    assert(data != nullptr && "LclData != NULL");
    if (!data->SpatialInput) {
        data->SpatialOffset[0] = data->SpatialOffset[1] = data->SpatialOffset[2] = 0;
        // Later panels start finer; the open sphere keeps its own Fineness.
        KelmoPrimsFineness() = 32;
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        data->SpatialInput = true;
        return 0;
    }
    bool cube = false;
    const KelmoPrimsHands hands = ReadHands(payload, cube);
    KelmoPrimsSpherePlacement sphere{};
    std::memcpy(sphere.Center, data->Center, sizeof(sphere.Center));
    sphere.Radius = data->Radius;
    std::memcpy(sphere.Offset, data->SpatialOffset, sizeof(sphere.Offset));
    if (KelmoPrimsPlaceSphere(sphere, hands))
        data->SpatialInput = true;
    std::memcpy(data->Center, sphere.Center, sizeof(sphere.Center));
    data->Radius = sphere.Radius;
    std::memcpy(data->SpatialOffset, sphere.Offset, sizeof(sphere.Offset));
    ApplyGesture(FI, hands.E0, data->SpatialInput);
    KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    return 0;
}
