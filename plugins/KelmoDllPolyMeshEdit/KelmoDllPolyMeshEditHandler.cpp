// The mesh editor's handler (panel events), its keyboard and mouse entry
// points, the symmetry-plane square, and the helpers both modes share.
#include <cmath>
#include <cstring>

#include "KelmoDllPolyMeshEdit.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "geom_deform.h"

namespace
{

// Upper end of the open-ended real inputs in FirstCall, and the start value of the min/max search
// in BuildSymPlane.
constexpr double kKernelInfinity = 2.3197171528332553e25;

// The text goes through "%s", so a percent sign in a message is printed and not read as a format.
void Status(VrnMdlrFuncInfoStruct *FI, const char *Text)
{
    KelmoMdlrDllStatusPrintf(FI, 0, "%s", Text);
}

// Takes the pointer by reference and leaves it null, so a second call, or the destructor's own
// null test, finds nothing to free.
void FreeObject(VPObjectStruct *&Obj)
{
    if (Obj != nullptr)
        VPFreeObject(Obj);
    Obj = nullptr;
}

// A popped object belongs to the caller, here to be freed; the loop stops when PopUndo returns
// null.
void EmptyUndo(VrnMdlrFuncInfoStruct *FI)
{
    while (VPObjectStruct *old = FI->PopUndo())
        VPFreeObject(old);
}

void NameAfter(VPObjectStruct *Obj, const char *Name)
{
    VPSetObjectName(Obj, Name != nullptr && Name[0] != '\0' ? Name : nullptr);
}

// A fresh working copy of Source: triangles, named after the result, no
// attributes; the undo list restarts with it.
void StartWorkingCopy(VrnMdlrFuncInfoStruct *FI, VrnMdlrPolyMeshEditLclClass *Data,
                      const VPObjectStruct *Source)
{
    // The old copy goes before the new one is made, so Source must never be Data->LocalObject
    // itself.
    FreeObject(Data->LocalObject);
    Data->LocalObject = VPCopyObject(nullptr, Source, TRUE);
    NameAfter(Data->LocalObject, Data->GetName());
    // Deformation refines triangle by triangle, and PolyMeshEditComputeWeights warns about any
    // polygon with more than three vertices.
    VrnMdlrTriangulatePolys(Data->LocalObject);
    AttrFreeAttributes(&Data->LocalObject->Attr);
    // Emptied before the push: otherwise an undo could bring back a state of the previously chosen
    // mesh.
    EmptyUndo(FI);
    FI->PushUndo(Data->LocalObject);
}

// Null counts as "not a mesh", so an unset parameter or a failed lookup by name can be passed
// straight in.
bool IsPolygonMesh(const VPObjectStruct *Obj)
{
    return Obj != nullptr && VP_IS_POLY_OBJ(Obj) && VP_IS_POLYGON_OBJ(Obj);
}

void ShowSymPlane(VrnMdlrFuncInfoStruct *FI, VrnMdlrPolyMeshEditLclClass *Data)
{
    // The square is freed below, so it gets a copy; SymPlaneSrf has to last for the following
    // runs.
    VPObjectStruct *square = VPGenSRFObject(CagdSrfCopy(Data->SymPlaneSrf));
    const double z[3] = {0, 0, 1};
    double unit[3] = {Data->SymPlaneNormal[0], Data->SymPlaneNormal[1], Data->SymPlaneNormal[2]};
    const double length = GMVecLength(unit);
    VornHmgnMatType rotate, move, both;
    // BuildSymPlane lays the square in the plane z = 0, so turning the z axis onto the normal
    // orients it.
    GMGenMatrixRotV2V(z, unit, rotate);
    const double s = length > 1e-30 ? Data->SymPlaneOffset / length : 0.0;
    GMVecNormalize(unit);
    MatGenMatTrans(s * unit[0], s * unit[1], s * unit[2], move);
    // Rotation first, then the shift along the normal; the other way round the rotation would
    // swing the shifted square off its place.
    MatMultTwo4by4(both, rotate, move);
    VPObjectStruct *placed = GMTransformObject(square, both);
    VPFreeObject(square);
    if (placed == nullptr)
        return;
    AttrIDSetObjectRealAttrib(placed, kMeshEditTransparencyAttr, 0.25);
    // Press accepts only picks on the edited mesh, so a selectable square in front of it would
    // swallow the clicks.
    AttrIDSetObjectIntAttrib(placed, kMeshEditUnselectableAttr, 1);
    KelmoMdlrDllAddTempDisplayObject(FI, placed, false, 3, 3, false);
    KelmoMdlrDllSetObjectSelectable(FI, placed, false, false);
}

// Leaves SymPlaneSrf null when there is no working copy, which the handler takes as "no square to
// show".
void BuildSymPlane(VrnMdlrPolyMeshEditLclClass *Data)
{
    CagdSrfFree(Data->SymPlaneSrf);
    Data->SymPlaneSrf = nullptr;
    if (Data->LocalObject == nullptr)
        return;
    GMBBBboxStruct box;
    GMBBComputeBboxObject(Data->LocalObject, &box, FALSE);
    // One range for all three axes, because the square may be turned any way. A box of 0..2, 0..1
    // and 0..4 gives lo 0, hi 4 and extent 4, so the square runs from -4 to 8 in both directions.
    double lo = kKernelInfinity, hi = -kKernelInfinity, extent = 0.0;
    for (int k = 0; k < 3; k++) {
        lo = std::fmin(lo, box.Min[k]);
        hi = std::fmax(hi, box.Max[k]);
        extent = std::fmax(extent, box.Max[k] - box.Min[k]);
    }
    Data->SymPlaneSrf = CagdPrimPlaneSrf(lo - extent, lo - extent, hi + extent, hi + extent, 0.0);
}

void FirstCall(VrnMdlrFuncInfoStruct *FI, VrnMdlrPolyMeshEditLclClass *Data)
{
    // FI is passed as the callbacks' data; both cast it back to reach the editor's local data.
    KelmoMdlrDllPushMouseEventFunc(FI, PolyMeshEditMouseCallBack, VRN_MDLR_MOUSE_EVENT_MASK,
                                   VRN_MDLR_MOD_CTRL, FI);
    KelmoMdlrDllPushKeyEventFunc(FI, PolyMeshEditKeyCallBack, FI);
    // Paired with the Restore calls in Cancel and in the OK branch of the handler.
    Data->PickFilters.SaveAddingTemporaries(FI);
    // The numbers are positions in the row's parameter list, with the result name at 0: 3 is the
    // zone, 4 the decay, 6 the smoothing angle, 7 the tolerance, 8 the edge length. The zone's
    // lower limit of 1e-5 is also the floor for the down arrow in PolyMeshEditKeyCallBack.
    KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kKernelInfinity, 3, 0);
    KelmoMdlrDllSetIntInputDomain(FI, 0, 2147483647, 4, 0);
    KelmoMdlrDllSetIntInputDomain(FI, 0, 180, 6, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kKernelInfinity, 7, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0, kKernelInfinity, 8, 0);
    Data->SymmetryMode = 0;
    // Normal and offset stay disabled until the symmetry parameter is switched on in the handler.
    KelmoMdlrDllEnableInputParameter(FI, false, 10, -1);
    KelmoMdlrDllEnableInputParameter(FI, false, 11, -1);
    CagdSrfFree(Data->SymPlaneSrf);
    Data->SymPlaneSrf = nullptr;

    if (!FI->HasResultName())
        return;
    // Reopened on an earlier result: edit that result, the input stays hidden.
    auto *input = static_cast<VPObjectStruct *>(Data->PolyMesh.GetObj());
    // Kept by name so that Cancel, or choosing another mesh, can show this input again.
    Data->OrigObjName = input != nullptr && input->ObjName != nullptr ? input->ObjName : "";
    if (input != nullptr)
        KelmoMdlrDllSetObjectVisible(FI, input, false);
    const char *name = Data->GetName() != nullptr ? Data->GetName() : "";
    VPObjectStruct *result = KelmoMdlrDllGetObjByName(FI, name, 2, false);
    if (!IsPolygonMesh(result)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Cannot find the edited mesh \"%s\".", name);
        return;
    }
    StartWorkingCopy(FI, Data, result);
}

// A chosen mesh: false (and the selection cleared) when it is not one.
bool ChooseMesh(VrnMdlrFuncInfoStruct *FI, VrnMdlrPolyMeshEditLclClass *Data)
{
    auto *input = static_cast<VPObjectStruct *>(Data->PolyMesh.GetObj());
    if (!IsPolygonMesh(input)) {
        // Selection and working copy both go, and the handler ends the run on the false returned
        // here.
        Data->PolyMesh.Set(nullptr, nullptr);
        FreeObject(Data->LocalObject);
        Status(FI, "Failed to select a polygonal object.");
        return false;
    }
    // The scene's name of the input (the parameter's), else the object's own.
    const std::string inputName = Data->PolyMesh.Name != nullptr && Data->PolyMesh.Name[0] != '\0'
                                      ? Data->PolyMesh.Name
                                  : input->ObjName != nullptr ? input->ObjName
                                                              : "";
    // Showing the previous input again when another is chosen.
    if (!Data->OrigObjName.empty() && Data->OrigObjName != inputName)
        if (VPObjectStruct *old = KelmoMdlrDllGetObjByName(FI, Data->OrigObjName.c_str(), 2, false))
            KelmoMdlrDllSetObjectVisible(FI, old, true);
    // Stored only now, since the test above needs the previous input's name.
    Data->OrigObjName = inputName;
    StartWorkingCopy(FI, Data, input);
    KelmoMdlrDllSetObjectVisible(FI, input, false);
    return true;
}

void Cancel(VrnMdlrFuncInfoStruct *FI, VrnMdlrPolyMeshEditLclClass *Data)
{
    FreeObject(Data->LocalObject);
    FreeObject(Data->ObjectStart);
    Data->PolyMesh.Set(nullptr, nullptr);
    Data->PickFilters.Restore(FI);
    CagdSrfFree(Data->SymPlaneSrf);
    Data->SymPlaneSrf = nullptr;
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    // Found by the stored name, because the selection itself was cleared above.
    if (!Data->OrigObjName.empty())
        if (VPObjectStruct *input = KelmoMdlrDllGetObjByName(FI, Data->OrigObjName.c_str(), 2, false))
            KelmoMdlrDllSetObjectVisible(FI, input, true);
}

} // namespace

void VrnMdlrPolyMeshEdit(VrnMdlrFuncInfoStruct *FI)
{
    // Comes before everything else: PolyMeshEditData has nothing to return until this event has
    // stored the object.
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new VrnMdlrPolyMeshEditLclClass(FI));
        return;
    }
    VrnMdlrPolyMeshEditLclClass *data = PolyMeshEditData(FI);
    KelmoMdlrDllGetInputParameters(FI);

    if (FI->Event == VRN_MDLR_EVENT_UNDO) {
        VPObjectStruct *previous = FI->PopUndo();
        if (previous == nullptr) {
            Status(FI, "Undo list is empty.");
            return;
        }
        FreeObject(data->LocalObject);
        // The popped object becomes the working copy itself, and the rest of the run shows it like
        // any other change.
        data->LocalObject = previous;
    }
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        Cancel(FI, data);
        return;
    }
    if (FI->RunCount == 0)
        FirstCall(FI, data);
    const int changed = FI->IntermediateWidgetMajor;
    if (changed == kMeshEditParamMesh && !ChooseMesh(FI, data))
        return;
    if (data->PolyMesh.GetObj() == nullptr && data->LocalObject == nullptr) {
        // Silent when the mesh parameter or none changed, so an empty panel does not complain
        // before the user has picked anything.
        if (changed > kMeshEditParamMesh)
            Status(FI, "Cannot init state when no input polygonal object was selected.");
        return;
    }

    int mode = data->EditMode.GetSelected();
    if (mode != 0 && mode != 1) {
        Status(FI, "An invalid selected editing mode ignored.");
        mode = 0;
    }
    // Zone, decay and symmetry matter only to deformation, so clipping mode greys them out.
    for (int param : {kMeshEditParamZone, 4, kMeshEditParamSymmetry})
        KelmoMdlrDllEnableInputParameter(FI, mode == 1, param, -1);
    // Does nothing unless a drag is under way: the weights sit on ObjectStart, from which the next
    // motion rebuilds the mesh.
    if (mode == 1 && changed == kMeshEditParamZone)
        PolyMeshEditComputeWeights(FI);

    if (data->SmoothNormalsAngle > 0 && changed == kMeshEditParamSmooth && data->LocalObject) {
        // Pushed before the normals change, so that one undo takes the smoothing back.
        FI->PushUndo(data->LocalObject);
        GMBlendNormalsToVertices(data->LocalObject->U.Pl, data->SmoothNormalsAngle);
    }
    if (changed == kMeshEditParamSymmetry) {
        KelmoMdlrDllEnableInputParameter(FI, data->SymmetryMode != 0, 10, -1);
        KelmoMdlrDllEnableInputParameter(FI, data->SymmetryMode != 0, 11, -1);
        if (data->SymmetryMode != 0) {
            // Sized once, when symmetry is switched on; later changes of normal or offset only
            // place the same square anew in ShowSymPlane.
            BuildSymPlane(data);
        } else {
            CagdSrfFree(data->SymPlaneSrf);
            data->SymPlaneSrf = nullptr;
        }
    }
    // The working copy and the square are shown anew on every run: the ones
    // shown before go first (as a panel's insertion clears them), so none piles up.
    if (FI->Event != VRN_MDLR_EVENT_OK)
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    if (data->LocalObject != nullptr) {
        // Renewed on each run, as the result name may have been edited and Press compares the
        // picked object's name with this one.
        NameAfter(data->LocalObject, data->GetName());
        // The result gets a copy, while the working copy stays with the editor for the next edit.
        VrnMdlrInsertResultAsNamed(FI, VPCopyObject(nullptr, data->LocalObject, TRUE));
    }
    if (data->SymPlaneSrf != nullptr)
        ShowSymPlane(FI, data);
    // The square shown just above is cleared again here; the working copy is left to the
    // destructor.
    if (FI->Event == VRN_MDLR_EVENT_OK) {
        data->PickFilters.Restore(FI);
        CagdSrfFree(data->SymPlaneSrf);
        data->SymPlaneSrf = nullptr;
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    }
}

int PolyMeshEditKeyCallBack(VrnMdlrKeyEventStruct *Key)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Key->Data);
    VrnMdlrPolyMeshEditLclClass *data = PolyMeshEditData(FI);
    // Read afresh so the step starts from the panel's value. With Ctrl, Up takes 0.5 to 10.5; with
    // Shift, Down would give -0.5 and stops at 1e-5.
    KelmoMdlrDllGetInputParameter(FI, kMeshEditParamZone, &data->DeformZone, 0);
    // Ctrl wins over Shift, Shift over Alt.
    double step = 0.1;
    if (Key->Modifiers & VRN_MDLR_MOD_CTRL)
        step = 10.0;
    else if (Key->Modifiers & VRN_MDLR_MOD_SHIFT)
        step = 1.0;
    else if (Key->Modifiers & VRN_MDLR_MOD_ALT)
        step = 0.01;
    if (Key->KeyCode == VRN_MDLR_KEY_UP)
        data->DeformZone += step;
    else if (Key->KeyCode == VRN_MDLR_KEY_DOWN)
        data->DeformZone = std::fmax(1e-5, data->DeformZone - step);
    else
        return 0;
    KelmoMdlrDllRequestIntermediateUpdate(FI, true);
    return 1;
}

int PolyMeshEditMouseCallBack(VrnMdlrMouseEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    // Mode 0 is clipping, mode 1 deformation.
    const int mode = PolyMeshEditData(FI)->EditMode.GetSelected();
    if (mode == 0)
        return PolyMeshEditClipMouse(Event);
    if (mode != 1)
        Status(FI, "An invalid selected editing mode ignored.");
    return PolyMeshEditDeformMouse(Event);
}

// Press calls this before its undo push and EndDrag after the last motion, so stored states carry
// no leftovers of a drag. A weight left on a vertex would make PolyMeshEditDeformMesh move it in
// the next one.
void PolyMeshEditFinishEdit(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrPolyMeshEditLclClass *data = PolyMeshEditData(FI);
    if (data->LocalObject == nullptr || !VP_IS_POLY_OBJ(data->LocalObject))
        return;
    for (VPPolygonStruct *pl = data->LocalObject->U.Pl; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *v = pl->PVertex;
        // Handles null-ended and circular vertex lists alike, but needs at least one vertex.
        do {
            AttrIDFreeOneAttribute(&v->Attr, kMeshEditWeightAttr);
            AttrIDFreeOneAttribute(&v->Attr, kMeshEditZoneAttr);
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
        // The vertices may have moved, and Press takes the pull direction from this plane.
        VPUpdatePolyPlane(pl);
    }
    // After the loop, so that the blending meets up-to-date planes.
    if (data->SmoothNormalsAngle > 0)
        GMBlendNormalsToVertices(data->LocalObject->U.Pl, data->SmoothNormalsAngle);
}
