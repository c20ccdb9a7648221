// The planar deformation's mouse handler: a press grabs the nearest
// handle, motion drags it within the plane (freely or along one view axis).
#include <vector>

#include "KelmoDllDeform2D.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInputEvents.h"
#include "geom_map_pts.h"

namespace
{

// Curves and surfaces are not picked while a handle is dragged.
constexpr int kCrvSrfGeomBits = 0x40 | 0x80;

// The pointers lead into the table's own rows, so the vector is good for one search and is not to
// be kept. Coordinates begin at slot 1 of a row, hence the + 1.
std::vector<const double *> HandlePoints(const KelmoMdlrDllListValsClass *Table)
{
    std::vector<const double *> points;
    auto *table = const_cast<KelmoMdlrDllListValsClass *>(Table);
    for (int i = 0; i < table->GetLength(); i++)
        points.push_back(table->GetCtlPt(i)->Coords + 1);
    return points;
}

} // namespace

// A left press starts a drag, motion moves the grabbed row, and release ends it; Dragging and
// SelectedCtlPt carry the state between the calls.
int Deform2DMouseCB(VrnMdlrMouseEventStruct *Event)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    auto *d = dynamic_cast<VrnMdlrDeform2DLclClass *>(fi->LclData());
    if (d == nullptr)
        return 0;
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN:
        d->TakeKeys(Event->Modifiers);
        if (d->Mode == 0)
            return 1;
        if (d->Mode == kDeform2DModeQuad) {
            // The host adds the corner rows from the clicks.
            if (d->CtlPts->GetLength() < 4)
                return 0;
            d->DeformType.SetIndex(2);
            KelmoMdlrDllRequestIntermediateUpdate(fi, true);
            return 1;
        }
        // PosOnPlane keeps the press for the whole drag: the constrained modes run their line
        // through it.
        GMPointFromPointPlane(Event->Coord, d->ProjPlane, d->PosOnPlane);
        if (const int i = KelmoDeform2DClosestHandle(d->PosOnPlane, HandlePoints(d->CtlPts));
            i >= 0) {
            KelmoMdlrDllCaptureCursorFocus(fi, Event, true);
            // Clears both bits for the drag only. A Geom() of 0xC1 narrows to 0x01, and the
            // release passes Geom() unmasked.
            d->PickFilters.Narrow(fi, d->PickFilters.Kind(), d->PickFilters.Geom() & ~kCrvSrfGeomBits);
            d->SelectedCtlPt = i;
            d->Dragging = 1;
        }
        return 1;
    case VRN_MDLR_MOUSE_LEFT_UP:
        if (d->Dragging == 1) {
            KelmoMdlrDllCaptureCursorFocus(fi, Event, false);
            d->Dragging = 0;
            d->SelectedCtlPt = -1;
            d->PickFilters.Narrow(fi, d->PickFilters.Kind(), d->PickFilters.Geom());
            // Pushed once per drag, on release, not at each motion.
            Deform2DPushSrf(fi);
        }
        return 1;
    case VRN_MDLR_MOUSE_OTHER: {
        if (d->Dragging == 0 || d->SelectedCtlPt < 0 || d->SelectedCtlPt >= d->CtlPts->GetLength())
            return 0;
        double p[3], target[3];
        GMPointFromPointPlane(Event->Coord, d->ProjPlane, p);
        if (!KelmoDeform2DDragTarget(d->Mode, d->PosOnPlane, p, d->ProjCamera.UpVec, d->ProjDir,
                                     target))
            return 1;
        // Starting from a copy of the row keeps its point type and slot 0; only slots 1 to 3 take
        // the target.
        CagdCtlPtStruct row = *d->CtlPts->GetCtlPt(d->SelectedCtlPt);
        for (int c = 0; c < 3; c++)
            row.Coords[c + 1] = target[c];
        d->CtlPts->SetCtlPt(d->SelectedCtlPt, &row);
        // The table changes first, the surface is then refilled from it, and only after that is an
        // update requested.
        Deform2DCtlPtsToSrf(fi);
        KelmoMdlrDllRequestIntermediateUpdate(fi, true);
        return 1;
    }
    default: return 0;
    }
}
