// The mouse over the view: Ctrl drags the rectangle, Shift sketches the
// shape, Ctrl+Shift drags the texture over the result.
#include "KelmoDllImportImage.h"
#include "VrnMdlrHostWords.h"

namespace
{

// The depth of a world point on the screen (the event's projection times
// view, row vectors).
double ScreenDepth(const VrnMdlrMouseEventStruct &Event)
{
    const double *p = Event.Coord;
    // The point is taken as (x, y, z, 1), so row 3 of the matrix adds the shift; column 2 gives
    // the depth and column 3 the divisor.
    const double (*m)[4] = Event.ViewMat;
    const double z = p[0] * m[0][2] + p[1] * m[1][2] + p[2] * m[2][2] + m[3][2];
    const double w = p[0] * m[0][3] + p[1] * m[1][3] + p[2] * m[2][3] + m[3][3];
    // With w = 0 there is no perspective division to make, and the undivided depth is returned.
    return w != 0.0 ? z / w : z;
}

// The press records the mouse position, the texture box and the shift; later events work out the
// shift from those starting values rather than adding small steps, so rounding does not build up.
int DragTexture(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportImageMovieLclClass *Data,
                VrnMdlrMouseEventStruct *Event)
{
    // Only a drawn region can have its picture dragged; for an overlay object the event is not
    // taken.
    if (!Data->HasRectRegion && !Data->HasFreeformRegion)
        return 0;
    if (Event->Type == VRN_MDLR_MOUSE_LEFT_DOWN) {
        KelmoMdlrDllCaptureCursorFocus(FI, Event, true);
        Data->DragStart[0] = Event->WinX;
        Data->DragStart[1] = Event->WinY;
        Data->DragStart[2] = 0.0;
        // The size is kept from the press because ImportImageSetUVs writes TexBBox again whenever
        // the result is rebuilt during the drag.
        Data->DragTexSize[0] = Data->TexBBox.Max[0] - Data->TexBBox.Min[0];
        Data->DragTexSize[1] = Data->TexBBox.Max[1] - Data->TexBBox.Min[1];
        Data->DragStartTranslate[0] = Data->Translate[0];
        Data->DragStartTranslate[1] = Data->Translate[1];
        Data->Dragging = 1;
        return 1;
    }
    if ((Event->Type == VRN_MDLR_MOUSE_LEFT_UP || Event->Type == VRN_MDLR_MOUSE_OTHER) &&
        Data->Dragging) {
        // The picture follows the mouse; along a side of no extent it stays.
        if (Data->DragTexSize[0] > 0.0)
            Data->Translate[0] =
                Data->DragStartTranslate[0] - (Event->WinX - Data->DragStart[0]) / Data->DragTexSize[0];
        // Dividing by the box turns a screen distance into a share of the picture: with a height
        // of 0.5 and a start of 0, a WinY 0.1 larger gives 0 - 0.1 / 0.5 = -0.2.
        if (Data->DragTexSize[1] > 0.0)
            Data->Translate[1] = Data->DragStartTranslate[1] -
                                 (Event->WinY - Data->DragStart[1]) / Data->DragTexSize[1];
        if (Event->Type == VRN_MDLR_MOUSE_LEFT_UP) {
            KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
            Data->Dragging = 0;
        }
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    }
    return 1;
}

// Moves only show a preview; the release stores the two corners and sets HasRectRegion, from which
// the next run of the function builds the textured rectangle.
int DragRectangle(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportImageMovieLclClass *Data,
                  VrnMdlrMouseEventStruct *Event)
{
    if (Event->Type == VRN_MDLR_MOUSE_LEFT_DOWN) {
        KelmoMdlrDllCaptureCursorFocus(FI, Event, true);
        Data->DragStart[0] = Event->WinX;
        Data->DragStart[1] = Event->WinY;
        Data->DragStart[2] = ScreenDepth(*Event);
        Data->Dragging = 1;
        // Both marks go at the press, so a run during the drag does not build the previous region
        // again.
        Data->HasRectRegion = 0;
        Data->HasFreeformRegion = 0;
        return 1;
    }
    if ((Event->Type == VRN_MDLR_MOUSE_LEFT_UP || Event->Type == VRN_MDLR_MOUSE_OTHER) &&
        Data->Dragging) {
        double current[3] = {Event->WinX, Event->WinY, ScreenDepth(*Event)};
        // The last preview is removed before another is added, so they do not pile up.
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
        if (Event->Type == VRN_MDLR_MOUSE_LEFT_UP) {
            KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
            Data->Dragging = 0;
            Data->HasRectRegion = 1;
            // The corners are stored as drawn; BuildObject has them fitted to the picture later,
            // which changes them in place.
            for (int c = 0; c < 3; c++) {
                Data->RegionPt1[c] = Data->DragStart[c];
                Data->RegionPt2[c] = current[c];
            }
        } else {
            // The preview is not fitted to the picture.
            double start[3] = {Data->DragStart[0], Data->DragStart[1], Data->DragStart[2]};
            // The corners are passed as writable arrays, which is why a copy of DragStart is used:
            // the start must stay the same through the whole drag.
            if (VPObjectStruct *rect = ImportImageRectPolygon(FI, Data, start, current,
                                                              Data->ImageFileName.GetFileName(), true))
                KelmoMdlrDllAddTempDisplayObject(FI, rect, false, 1, 2, false);
        }
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    }
    return 1;
}

// Points gather in Pl while the mouse moves; the release closes them into a ring and hands the
// polygon to RegionPoly, or frees it when it is too small.
int SketchShape(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportImageMovieLclClass *Data,
                VrnMdlrMouseEventStruct *Event)
{
    if (Event->Type == VRN_MDLR_MOUSE_LEFT_DOWN) {
        KelmoMdlrDllCaptureCursorFocus(FI, Event, true);
        // Frees a sketch that never got its release, before a new empty one takes its place.
        VPFreePolygonList(Data->Pl);
        Data->Pl = VPAllocPolygon(0, nullptr, nullptr);
        Data->Dragging = 1;
        Data->HasRectRegion = 0;
        Data->HasFreeformRegion = 0;
        return 1;
    }
    if (!Data->Dragging || Data->Pl == nullptr)
        return 1;
    if (Event->Type == VRN_MDLR_MOUSE_OTHER) {
        // Each point goes in front of the list, so the vertices stand in the reverse of the order
        // drawn.
        VPVertexStruct *v = VPAllocVertex2(Data->Pl->PVertex);
        for (int c = 0; c < 3; c++)
            v->Coord[c] = Event->Coord[c];
        Data->Pl->PVertex = v;
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
        // The preview gets its own copy, as Pl goes on growing and must outlive the preview.
        KelmoMdlrDllAddTempDisplayObject(FI, VPGenPOLYLINEObject(VPCopyPolygon(Data->Pl)), false, 1, 2, false);
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    } else if (Event->Type == VRN_MDLR_MOUSE_LEFT_UP) {
        KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
        VPPolygonStruct *shape = Data->Pl;
        // Pl lets go of the polygon here, so that neither the next press nor the destructor frees
        // it a second time.
        Data->Pl = nullptr;
        Data->Dragging = 0;
        VPFreePolygonList(Data->RegionPoly);
        Data->RegionPoly = nullptr;
        // Fewer than three points enclose nothing: no region.
        int count = 0;
        // Counting stops at a null link, so it has to come before the ring is closed; on a closed
        // ring it would never end.
        for (VPVertexStruct *v = shape->PVertex; v != nullptr; v = v->Pnext)
            count++;
        if (count < 3) {
            VPFreePolygonList(shape);
        } else {
            // The last vertex now leads back to the first, as a closed polygon requires.
            VPGetLastVrtx(shape->PVertex)->Pnext = shape->PVertex;
            // The vertices were added after the polygon was allocated, so its plane is worked out
            // only now.
            VPUpdatePolyPlane(shape);
            Data->RegionPoly = shape;
            Data->HasFreeformRegion = 1;
        }
        KelmoMdlrDllRequestIntermediateUpdate(FI, true);
    }
    return 1;
}

} // namespace

int ImportImageMouseCallBack(VrnMdlrMouseEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    // The cast gives null for local data of another class, and the event is then left alone.
    auto *data = FI != nullptr ? dynamic_cast<VrnMdlrImportImageMovieLclClass *>(FI->LclData()) : nullptr;
    if (data == nullptr)
        return 0;
    const bool ctrl = (Event->Modifiers & VRN_MDLR_MOD_CTRL) != 0,
               shift = (Event->Modifiers & VRN_MDLR_MOD_SHIFT) != 0;
    // Both keys are tested first, since either single test below would also hold with both down.
    if (ctrl && shift)
        return DragTexture(FI, data, Event);
    if (ctrl)
        return DragRectangle(FI, data, Event);
    if (shift)
        return SketchShape(FI, data, Event);
    return 0;
}
