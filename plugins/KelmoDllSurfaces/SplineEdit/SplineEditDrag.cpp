// The editor in the view: one direction's knots shown above the freeform,
// and the Ctrl+Shift drag of its control points and knots.
#include <cstring>

#include "SplineEdit.h"
#include "VrnMdlrHostWords.h"
#include "geom.h"
#include "vp.h"

namespace SplineEdit
{
namespace
{

} // namespace

void ShowDirection(VrnMdlrFuncInfoStruct *FI, DragState &Drag, double *const *Points, int N,
                   CagdPointType PType, int Order, int Length, int EndCond, bool Periodic,
                   const double *KV, KelmoMdlrDllListValsClass *Table)
{
    VornHmgnMatType view, rotation;
    if (!KelmoMdlrDllGetViewMat(FI, &view[0][0]))
        return;
    MatRotateFactorMatrix(view, rotation);
    const Box box = ViewBox(rotation, Points, N, PType);
    Drag.ShownEndCond = EndCond;
    Drag.ShownOrder = Order;
    if (KV != nullptr) {
        Drag.ShownKnots = Table;
        ShowKnots(FI, Order, Periodic ? Length + Order - 1 : Length, EndCond, KV, box, Drag.Axis);
        return;
    }
    // A Bezier direction has no knot table: its marks show the open knots
    // and cannot be dragged.
    Drag.ShownKnots = nullptr;
    double *knots = BspKnotUniformOpen(Length, Order, nullptr);
    ShowKnots(FI, Order, Length, EndCond, knots, box, Drag.Axis);
    VornFree(knots);
}

bool HandleMouse(VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventStruct *Event, DragState &Drag,
                 KelmoMdlrDllListValsClass *CtlPts, int EditedGeomBit)
{
    if ((Event->Modifiers & (VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT)) !=
        (VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT)) {
        RestorePickFilters(FI, Drag.Saved);
        return false;
    }
    if (!Drag.Dragging)
        PickDisplayedOnly(FI);
    const bool knotsDraggable = Drag.ShownEndCond == kEndGeneral && Drag.ShownKnots != nullptr;
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN: {
        const VPObjectStruct *picked = Event->PObj;
        if (picked == nullptr || !VP_IS_POLY_OBJ(picked))
            return false;
        // The knot marks are ours; any other displayed point or line under
        // the pointer (the panel's preview of the table draws the points and,
        // for a surface, the mesh through them) picks the nearest point of
        // the table.
        const bool knotMarks =
            picked->ObjName != nullptr && std::strcmp(picked->ObjName, "KnotSeq") == 0;
        if (!knotMarks) {
            Drag.PickedCtlPt = NearestTablePoint(*CtlPts, Event->Coord, Drag.PickDistance);
            if (Drag.PickedCtlPt < 0)
                return false;
        } else {
            if (!knotsDraggable)
                return false;
            Drag.PickedKnot =
                NearestKnot(*Drag.ShownKnots, Drag.ShownOrder, Drag.Axis, Event->Coord);
            if (Drag.PickedKnot < 0)
                return false;
        }
        KelmoMdlrDllCaptureCursorFocus(FI, Event, true);
        PickWhileDragging(FI, Drag.Saved, EditedGeomBit);
        Drag.Dragging = true;
        return true;
    }
    case VRN_MDLR_MOUSE_LEFT_UP:
        if (!Drag.Dragging)
            return false;
        KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
        Drag.Dragging = false;
        Drag.PickedCtlPt = Drag.PickedKnot = -1;
        RestorePickFilters(FI, Drag.Saved);
        KelmoMdlrDllRequestIntermediateUpdate(FI, true);
        return true;
    case VRN_MDLR_MOUSE_OTHER:
        if (!Drag.Dragging)
            return false;
        if (Drag.PickedCtlPt >= 0 && Drag.PickedCtlPt < CtlPts->GetLength()) {
            CagdCtlPtStruct point = *CtlPts->GetCtlPt(Drag.PickedCtlPt);
            point.Attr = nullptr;
            PickWhileDragging(FI, Drag.Saved, EditedGeomBit);
            const double weight = CAGD_IS_RATIONAL_PT(point.PtType) ? point.Coords[0] : 1.0;
            for (int c = 0; c < 3; c++)
                point.Coords[c + 1] = Event->Coord[c] * weight;
            CtlPts->SetCtlPt(Drag.PickedCtlPt, &point);
            KelmoMdlrDllRequestIntermediateUpdate(FI, true);
            return true;
        }
        if (Drag.PickedKnot >= 0 && knotsDraggable) {
            PickWhileDragging(FI, Drag.Saved, EditedGeomBit);
            // A zero-length axis or an empty domain ignores the motion.
            if (DragKnot(Drag.ShownKnots, Drag.ShownOrder, Drag.PickedKnot, Drag.Axis, Event->Coord,
                         Drag.PickDistance))
                KelmoMdlrDllRequestIntermediateUpdate(FI, true);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace SplineEdit
