// "Belt curve construction": a belt around circles (X, Y, R) of a table, R's
// sign the turning sense, with the preview circles' centres dragged in the
// view by Ctrl+Shift and the left button. The program's pick filters are
// narrowed to the preview circles while a drag may start, and put back as
// they were when the panel closes.
#include <cmath>

#include "KelmoDllApplications.h"
#include "KelmoDllApplicationsBeltPick.h"
#include "KelmoDllApplicationsCommon.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "user.h"

VrnMdlrBeltCrvLclClass::VrnMdlrBeltCrvLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI), Circles(new KelmoMdlrDllListValsClass(VRN_MDLR_PT_VEC_TABLE_EXPR, 0))
{
    BindInOrder(1, Circles, &Thickness, &BoundingArcs);
}

VrnMdlrBeltCrvLclClass::~VrnMdlrBeltCrvLclClass()
{
    delete Circles;
}

namespace
{

constexpr int kCtrlShift = 2 | 4;

// The preview circles, each in the plane z = R (so that a pick tells them
// apart by radius too), chained as one object.
VPObjectStruct *PreviewCircles(KelmoMdlrDllListValsClass *Circles)
{
    CagdCrvStruct *chain = nullptr, *last = nullptr;
    for (int i = 0; i < Circles->GetLength(); i++) {
        const double *row = Circles->GetPtVec(i);
        CagdCrvStruct *circle = BspCrvCreateCircle(row, std::fabs(row[2]));
        if (circle == nullptr)
            continue;
        (last == nullptr ? chain : last->Pnext) = circle;
        last = circle;
    }
    return chain != nullptr ? VPGenCRVObject(chain) : nullptr;
}

} // namespace

void VrnMdlrBeltCurve(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrBeltCrvLclClass>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr || data->PickFilters.RestoreOnCancel(FI))
        return;
    if (FI->RunCount == 0) {
        // The third column holds the radius (1 would title the third row).
        KelmoMdlrDllSetListTitle(FI, 1, VRN_MDLR_LIST_COLUMN_TITLES, 2, "R");
        KelmoMdlrDllSetRealInputDomain(FI, 0.0, kAppsInfinity, 2, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0.0, kAppsInfinity, 3, 0);
        KelmoMdlrDllPushMouseEventFunc(FI, BeltCurveMouseEvent, 4291, 6, FI);
        data->PickFilters.SaveAddingTemporaries(FI);
    }
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    const int rows = data->Circles->GetLength();
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE && rows > 0)
        if (VPObjectStruct *circles = PreviewCircles(data->Circles))
            KelmoMdlrDllAddTempDisplayObject(FI, circles, true, 3, 1, false);
    if (rows >= 2) {
        VPVertexStruct *verts = nullptr;
        for (int i = rows - 1; i >= 0; i--) {
            verts = VPAllocVertex2(verts);
            const double *row = data->Circles->GetPtVec(i);
            verts->Coord[0] = row[0];
            verts->Coord[1] = row[1];
            // A circle of radius 0 still turns the belt: a tiny one.
            verts->Coord[2] = row[2] == 0.0 ? 1e-5 : row[2];
        }
        int intersects = 0;
        const char *error = nullptr;
        VPObjectStruct *belt = UserBeltCreate(verts, data->Thickness, data->BoundingArcs, 1, &intersects, &error);
        VPFreeVertexList(verts);
        if (belt == nullptr)
            KelmoMdlrDllStatusPrintf(FI, 0, "%s.", error != nullptr ? error : "Failed to construct the belt");
        else {
            if (intersects)
                KelmoMdlrDllStatusPrintf(FI, 0, "The belt self intersects.");
            KelmoMdlrDllSetObjHierarchyName(FI, belt, data->GetName());
            VrnMdlrResultOptions options;
            options.ClearTemporaries = false;
            VrnMdlrInsertResult(FI, belt, data->GetName(), options);
        }
    }
    if (FI->Event == VRN_MDLR_EVENT_OK)
        data->PickFilters.Restore(FI);
}

int BeltCurveMouseEvent(VrnMdlrMouseEventStruct *Event)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    auto *data = dynamic_cast<VrnMdlrBeltCrvLclClass *>(fi->LclData());
    if (data == nullptr)
        return false;
    if ((Event->Modifiers & kCtrlShift) != kCtrlShift) {
        data->PickFilters.Restore(fi);
        return false;
    }
    if (!data->Dragging) {
        // Only the preview circles can be hit while a drag may start.
        data->PickFilters.Narrow(fi, VRN_MDLR_KIND_TEMPORARY, 1);
    }
    switch (Event->Type) {
    case 1: {
        const int i = BeltCurveNearestCircle(Event, data->Circles);
        if (i < 0)
            return false;
        data->DragIndex = i;
        data->PickFilters.Restore(fi);
        data->Dragging = 1;
        return true;
    }
    case 2:
        if (!data->Dragging)
            return false;
        data->Dragging = 0;
        data->DragIndex = -1;
        return true;
    case 64:
        if (!data->Dragging || data->DragIndex < 0 || data->DragIndex >= data->Circles->GetLength())
            return false;
        {
            // The centre goes under the pointer in the circle's own plane,
            // where it is drawn, whatever the pick hit on the way.
            const double *old = data->Circles->GetPtVec(data->DragIndex);
            double centre[2];
            if (!BeltCurvePointUnder(*Event, old[2], centre))
                return true;
            const double moved[3] = {centre[0], centre[1], old[2]};
            data->Circles->SetPtVec(data->DragIndex, moved);
        }
        KelmoMdlrDllRequestIntermediateUpdate(fi, true);
        return true;
    default:
        return false;
    }
}
