// Clipping mode: a Ctrl stroke sketched over the mesh, previewed as a fitted
// curve while it grows, becomes a wall along the viewing direction that is
// subtracted from the working copy when the button is released.
#include <cmath>

#include "KelmoDllPolyMeshEdit.h"
#include "VrnMdlrHostWords.h"
#include "geom.h"

namespace
{

// Runs the stroke as a small state machine in the editor's local data: Sketching says that a
// stroke is under way, SketchPts holds its points and ClipCrv the preview. A press starts afresh
// and captures the cursor, a move refits the curve to the points so far, and a release fits once
// more and gives the curve to Cut. Losing Ctrl on the way ends the stroke without a cut.
// LocalObject is replaced only when the subtraction returns a mesh.
constexpr double kDefaultPolylineTol = 0.01;

// The centre of the working copy's bounding box.
void MeshCentre(const VPObjectStruct *Mesh, double Centre[3])
{
    GMBBBboxStruct box;
    GMBBComputeBboxObject(Mesh, &box, FALSE);
    for (int k = 0; k < 3; k++)
        Centre[k] = 0.5 * (box.Min[k] + box.Max[k]);
}

// The active view's direction, unit length; +Z without a view.
void ViewDirection(VrnMdlrFuncInfoStruct *FI, double Dir[3])
{
    // A direction of almost no length cannot be normalised, so it is treated like a missing view.
    if (!KelmoMdlrDllGetViewDir(FI, Dir) || GMVecLength(Dir) < 1e-30) {
        Dir[0] = Dir[1] = 0.0;
        Dir[2] = 1.0;
    }
    GMVecNormalize(Dir);
}

// Takes over Crv and frees it as soon as the wall is built, so the caller must not use it
// afterwards.
void Cut(VrnMdlrFuncInfoStruct *FI, VrnMdlrPolyMeshEditLclClass *Data, CagdCrvStruct *Crv)
{
    double tol = kDefaultPolylineTol;
    if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetDefaultOGLProps(FI)) {
        double fineness = 0.0;
        if (KelmoMdlrDllGetOGLProp(FI, props, "PllnFnns", VRN_MDLR_OGL_PROP_REAL, &fineness) &&
            fineness > 0.0)
            tol = fineness;
    }
    GMBBBboxStruct box;
    GMBBComputeBboxObject(Data->LocalObject, &box, FALSE);
    // The wall reaches twice the longest side both ways from the plane through the box's centre.
    // No corner is further from the centre than 0.87 of that side, so the wall passes right
    // through from any view. A 1 x 2 x 4 box gives a depth of 8 against a half diagonal of about
    // 2.3.
    double extent = 0.0;
    for (int k = 0; k < 3; k++)
        extent = std::fmax(extent, box.Max[k] - box.Min[k]);
    double dir[3];
    ViewDirection(FI, dir);
    VPObjectStruct *wall = PolyMeshEditMakeWall(Crv, tol, 2.0 * extent, dir);
    CagdCrvFree(Crv);
    if (wall == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", "The stroke gives no cutting curve; nothing is cut.");
        return;
    }
    PolyMeshEditFinishEdit(FI);
    VPObjectStruct *result = PolyMeshEditSubtract(FI, Data->LocalObject, wall);
    if (result != nullptr) {
        // Pushed once a result exists, so a failed cut adds no undo step, and before the old mesh
        // is freed.
        FI->PushUndo(Data->LocalObject);
        VPFreeObject(Data->LocalObject);
        Data->LocalObject = result;
        // A subtraction can leave polygons with more than three vertices.
        VrnMdlrTriangulatePolys(Data->LocalObject);
    }
    KelmoMdlrDllRequestIntermediateUpdate(FI, true);
    VPFreeObject(wall);
}

void EndStroke(VrnMdlrFuncInfoStruct *FI, VrnMdlrPolyMeshEditLclClass *Data,
               VrnMdlrMouseEventStruct *Event)
{
    PolyMeshEditFinishEdit(FI);
    Data->Sketching = 0;
    KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
}

} // namespace

int PolyMeshEditClipMouse(VrnMdlrMouseEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    VrnMdlrPolyMeshEditLclClass *data = PolyMeshEditData(FI);
    // Nothing to cut before a mesh is chosen.
    if (data->LocalObject == nullptr)
        return 0;
    if (!(Event->Modifiers & VRN_MDLR_MOD_CTRL)) {
        if (data->Sketching)
            EndStroke(FI, data, Event);
        return 1;
    }
    const MeshEditPoint at = {Event->Coord[0], Event->Coord[1], Event->Coord[2]};
    double dir[3], centre[3];
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN:
        PolyMeshEditFinishEdit(FI);
        data->SketchPts.clear();
        CagdCrvFree(data->ClipCrv);
        data->ClipCrv = nullptr;
        data->SketchPts.push_back(at);
        data->Sketching = 1;
        KelmoMdlrDllCaptureCursorFocus(FI, Event, true);
        return 1;
    case VRN_MDLR_MOUSE_OTHER:
        if (!data->Sketching)
            return 1;
        data->SketchPts.push_back(at);
        if (data->SketchPts.size() > 1) {
            ViewDirection(FI, dir);
            CagdCrvFree(data->ClipCrv);
            // The same direction and centre as on release, so the preview matches the coming cut
            // while the view stays put.
            MeshCentre(data->LocalObject, centre);
            data->ClipCrv = PolyMeshEditFitStroke(data->SketchPts, dir, centre);
            // When no curve fits, the previous preview stays on the screen.
            if (data->ClipCrv != nullptr) {
                KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
                // The display gets copies, because ClipCrv is freed at the next move and
                // LocalObject goes on being edited.
                KelmoMdlrDllAddTempDisplayObject(FI, VPGenCRVObject(CagdCrvCopy(data->ClipCrv)),
                                                 false, 3, 3, false);
                KelmoMdlrDllAddTempDisplayObject(
                    FI, VPCopyObject(nullptr, data->LocalObject, TRUE), false, 3, 3, false);
                KelmoMdlrDllRedrawScreen(FI);
            }
        }
        return 1;
    case VRN_MDLR_MOUSE_LEFT_UP: {
        if (!data->Sketching)
            return 1; // a release without its press (it started before Ctrl) cuts nothing
        data->Sketching = 0;
        KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
        ViewDirection(FI, dir);
        MeshCentre(data->LocalObject, centre);
        // A click without a move has left one point, which gives no curve and so no cut.
        CagdCrvStruct *crv = PolyMeshEditFitStroke(data->SketchPts, dir, centre);
        data->SketchPts.clear();
        CagdCrvFree(data->ClipCrv);
        data->ClipCrv = nullptr;
        if (crv != nullptr)
            Cut(FI, data, crv);
        return 1;
    }
    default:
        return 0;
    }
}
