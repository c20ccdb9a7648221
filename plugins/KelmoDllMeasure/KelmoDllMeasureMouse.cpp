// The mouse in the views while "Obj Measure" is open: a Ctrl+Shift drag moves
// a shown arrow, a Ctrl click on an object marks it to align the next arrow.
#include <cassert>

#include "KelmoDllMeasure.h"
#include "KelmoDllMeasureGeom.h"
#include "VrnMdlrHostWords.h"

namespace
{

// Dispatches mouse events to a small drag state machine kept in the panel's data. With Ctrl and
// Shift held, picking is narrowed until a press finds the arrow's row; Press then saves the start
// point and both ends, Motion derives each new position from them, and the button release ends the
// drag. An event without both keys puts the saved pick masks back and ends a drag as well, after
// noting the object's name if it was a Ctrl click.
constexpr int kPolygonsOnly = 1;

// Compares addresses, not contents, and descends into nested lists, because the picked polygon is
// a leaf such as the shaft, two levels below its group.
bool Contains(const VPObjectStruct *Obj, const VPObjectStruct *Wanted)
{
    if (Obj == Wanted)
        return true;
    if (Obj == nullptr || Obj->ObjType != VP_OBJ_LIST_OBJ)
        return false;
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(Obj, i); i++)
        if (Contains(member, Wanted))
            return true;
    return false;
}

void Restore(VrnMdlrFuncInfoStruct *FI, VrnMdlrMeasureDistanceLclClass *Data)
{
    KelmoMdlrDllPickKelmoObjTypeMask(FI, Data->SavedObjKindMask);
    KelmoMdlrDllPickGeomObjTypeMask(FI, Data->SavedGeomMask);
}

int Press(VrnMdlrFuncInfoStruct *FI, VrnMdlrMeasureDistanceLclClass *Data,
          VrnMdlrMouseEventStruct *Event)
{
    if (Event->PObj == nullptr || Event->PObj->ObjType != VP_OBJ_POLY || Data->Arrows == nullptr)
        return 0;
    int row = -1;
    for (int i = 0; const VPObjectStruct *group = VPListObjectGet(Data->Arrows, i); i++)
        if (Contains(group, Event->PObj)) {
            row = i;
            break;
        }
    if (row < 0 || row >= Data->CtlPts->GetLength())
        return 0;
    Data->DragRow = row;
    KelmoMdlrDllCaptureCursorFocus(FI, Event, true);
    for (int k = 0; k < 3; k++)
        Data->DragStart[k] = Event->Coord[k];
    // Has to come before the first motion, while the row still holds its unmoved points; an anchor
    // from an earlier drag is kept.
    MeasureAnchorRowsUpTo(Data, row);
    CagdCtlPtStruct *pt = Data->CtlPts->GetCtlPt(row);
    for (int k = 0; k < 3; k++) {
        Data->DragOrigP1[k] = MeasureP1(pt)[k];
        Data->DragOrigP2[k] = MeasureP2(pt)[k];
    }
    Data->Dragging = 1;
    Restore(FI, Data);
    return 1;
}

int Motion(VrnMdlrFuncInfoStruct *FI, VrnMdlrMeasureDistanceLclClass *Data,
           VrnMdlrMouseEventStruct *Event)
{
    const int row = Data->DragRow;
    if (!Data->Dragging || row < 0 || row >= Data->CtlPts->GetLength() ||
        row >= MeasureGroupCount(Data->Arrows))
        return 0;
    // Measured in the level plane of the press: whatever the pick under the
    // pointer hits on the way (the arrow's own label, another object), the
    // pressed point stays under the pointer.
    double pointer[3], delta[3], axis[3], t[3];
    // When the view looks along that plane there is no point to compute, and the event's own
    // coordinates serve instead.
    if (!MeasurePointerAtHeight(Event->ViewMat, Event->WinX, Event->WinY, Data->DragStart[2],
                                pointer))
        for (int k = 0; k < 3; k++)
            pointer[k] = Event->Coord[k];
    for (int k = 0; k < 3; k++) {
        delta[k] = pointer[k] - Data->DragStart[k];
        axis[k] = Data->DragOrigP2[k] - Data->DragOrigP1[k];
    }
    // The offset is taken from the press and added to the saved ends, not to the last position, so
    // steps do not add up. Without orthogonal dragging, a pointer 0.5 right and 0.25 down of the
    // press moves both ends by (0.5, -0.25, 0).
    MeasureDragOffset(axis, delta, Data->OrthoDragging != 0, t);
    CagdCtlPtStruct *pt = Data->CtlPts->GetCtlPt(row);
    for (int k = 0; k < 3; k++) {
        MeasureP1(pt)[k] = Data->DragOrigP1[k] + t[k];
        MeasureP2(pt)[k] = Data->DragOrigP2[k] + t[k];
    }
    KelmoMdlrDllSetInputParameter(FI, 1, Data->CtlPts);
    VPObjectStruct *group = MeasureBuildGroup(FI, row);
    // The list is taken off the display before its member is exchanged and shown again only after
    // the colours are set.
    KelmoMdlrDllRemoveTempDisplayObject(FI, Data->Arrows, false);
    MeasureReplaceItem(Data->Arrows, row, group);
    Data->CurRow = row;
    MeasureHighlight(FI);
    KelmoMdlrDllAddTempDisplayObject(FI, Data->Arrows, false, 3, 1, true);
    KelmoMdlrDllRedrawScreen(FI);
    return 1;
}

} // namespace

int MeasureMouseCallBack(VrnMdlrMouseEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    auto *data = FI != nullptr ? dynamic_cast<VrnMdlrMeasureDistanceLclClass *>(FI->LclData())
                               : nullptr;
    assert(data != nullptr && "LclData != NULL");
    if (data == nullptr)
        return 0;
    if ((Event->Modifiers & VRN_MDLR_MOD_CTRL) != 0 &&
        (Event->Modifiers & VRN_MDLR_MOD_SHIFT) != 0) {
        // Skipped during a drag, since Press has already put the saved masks back.
        if (!data->Dragging) {
            KelmoMdlrDllPickKelmoObjTypeMask(FI, VRN_MDLR_KIND_TEMPORARY);
            KelmoMdlrDllPickGeomObjTypeMask(FI, kPolygonsOnly);
        }
        switch (Event->Type) {
        case VRN_MDLR_MOUSE_LEFT_DOWN:
            return Press(FI, data, Event);
        case VRN_MDLR_MOUSE_LEFT_UP:
            if (!data->Dragging)
                return 0;
            KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
            data->Dragging = 0;
            data->DragRow = -1;
            return 1;
        case VRN_MDLR_MOUSE_OTHER:
            return Motion(FI, data, Event);
        default:
            return 0;
        }
    }
    if ((Event->Modifiers & VRN_MDLR_MOD_CTRL) != 0 && Event->Type == VRN_MDLR_MOUSE_LEFT_DOWN &&
        Event->PObj != nullptr && Event->PObj->ObjName != nullptr) {
        VrnDspBsList<VPObjectStruct *> objects;
        KelmoMdlrDllGetSceneGeometryObjects(FI, &objects, true, false, true);
        // Only a name that belongs to a scene object is accepted. The name is kept rather than the
        // pointer, so the object has to be looked up again when it is used.
        for (uint32_t i = 0; i < objects.GetNumItems(); i++)
            if (objects[i] != nullptr && objects[i]->ObjName != nullptr &&
                std::string(objects[i]->ObjName) == Event->PObj->ObjName) {
                data->AlignObj = Event->PObj->ObjName;
                data->AlignPending = 1;
                break;
            }
    }
    // Letting go of Shift or Ctrl in mid-drag ends up here at the next event, and the arrow stays
    // where the last motion put it.
    Restore(FI, data);
    data->Dragging = 0;
    data->DragRow = -1;
    return 0;
}
