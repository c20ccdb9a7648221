// The impossible-model functions: local data, the seven handlers and the
// host events they share (model choice, triangulation, undo, result).
#include "KelmoDllImpossible.h"

#include <cassert>

#include "KelmoDllImpossibleDeform.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "VrnDspSettingsProps.h"
#include "attr.h"
#include "vg_tess.h"

namespace
{

constexpr const char *kSelectFailed = "Failed to select an (polygonal/(trim)surface) object.";
constexpr const char *kInvalidMode = "An invalid selected editing mode ignored.";
// The modes of the all-modes list, in its order: line, point, linear, conic,
// rectangle selection, view scale.
constexpr int kChoiceModes[] = {kImpModeLine,  kImpModeEucPoint, kImpModeLinear,
                                kImpModeConic, kImpModeRect,     kImpModeViewScale};

// Process uses this to set the smoothing domain and to pick which temporary mark to show; the
// all-modes handler uses it to enable the zone and impact inputs.
bool IsLocalMode(int Mode)
{
    return Mode == kImpModeLine || Mode == kImpModeEucPoint || Mode == kImpModeGeodesicPoint;
}

// The cast gives null when the record holds another kind of data. The assertion only acts in
// builds that keep assertions, so Process tests the pointer again before using it.
VrnMdlrImpossibleLclClass *DataOf(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = dynamic_cast<VrnMdlrImpossibleLclClass *>(FI->LclData());
    assert(data != nullptr && "LclData != NULL");
    return data;
}

// The name the model carries: the Name parameter, none when it is empty.
const char *ModelName(const VrnMdlrImpossibleLclClass *Data)
{
    const char *name = Data->GetName();
    return name != nullptr && name[0] != '\0' ? name : nullptr;
}

// The zone, impact and edge indices come from the data object because they move up by one in the
// all-modes row.
void SetDomains(VrnMdlrFuncInfoStruct *FI, const VrnMdlrImpossibleLclClass *Data, bool Smoothing)
{
    KelmoMdlrDllEnableIntermediateRefresh(FI, 0);
    // The zone divides the distances in the local deformation, so zero is kept out here; the arrow
    // keys stop at the same 0.00001.
    KelmoMdlrDllSetRealInputDomain(FI, 0.00001, VORN_INFINITY, Data->ZoneIndex(), 0);
    // A negative impact is allowed and pushes the surface the other way along the view direction.
    KelmoMdlrDllSetRealInputDomain(FI, -VORN_INFINITY, VORN_INFINITY, Data->ImpactIndex(), 0);
    // Zero is allowed too; Process then skips the re-triangulation.
    KelmoMdlrDllSetRealInputDomain(FI, 0, VORN_INFINITY, Data->MaxEdgeIndex(), 0);
    KelmoMdlrDllEnableIntermediateRefresh(FI, 1);
    // Index 5 is the smoothing power only in the unshifted layout. With Shift 1 it is the maximum
    // edge length (4 + 1), which is why the all-modes handler passes false.
    if (Smoothing)
        KelmoMdlrDllSetRealInputDomain(FI, 1, 10, 5, 0);
}

// A copy of the model without its object attributes (the link to a scene
// object among them), as it leaves as a result or joins the edit.
VPObjectStruct *PlainCopy(const VPObjectStruct *Obj)
{
    // The null target asks for a new object, so the caller owns the copy. Only the object's own
    // attribute list is freed below; attributes on its vertices, the colours among them, are not
    // touched here.
    VPObjectStruct *copy = VPCopyObject(nullptr, Obj, true);
    if (copy != nullptr)
        AttrFreeAttributes(&copy->Attr);
    return copy;
}

// Undoes SaveAddingTemporaries of the first call. Both ways out of the function, OK and Cancel,
// come through here.
void RestorePicking(VrnMdlrFuncInfoStruct *FI, VrnMdlrImpossibleLclClass *Data)
{
    KelmoMdlrDllSetCursorShape(FI, 0);
    Data->PickFilters.Restore(FI);
}

// Every event but the first reads the panel (an empty model parameter does
// not stop the call: the handlers still have to be pushed at the first
// call, before a model is chosen).
template <class Data> void SingleMode(VrnMdlrFuncInfoStruct *FI, int Mode)
{
    if (VrnMdlrFrameData<Data>(FI, VrnMdlrFrame::Read) != nullptr)
        VrnMdlrImpossibleProcess(FI, Mode, true);
}

} // namespace

// Shift is initialised before the body runs because the index methods read it: zone, impact and
// edge are bound to 2, 3, 4 with Shift 0 and to 3, 4, 5 with Shift 1.
VrnMdlrImpossibleLclClass::VrnMdlrImpossibleLclClass(const VrnMdlrFuncInfoStruct *FI, int ShiftBy)
    : VrnMdlrKitData(FI), Shift(ShiftBy)
{
    Bind(1, &ModelParam);
    Bind(ZoneIndex(), &DeformZone);
    Bind(ImpactIndex(), &DeformImpact);
    Bind(MaxEdgeIndex(), &MaxEdgeLength);
}

// The marks and the edited model belong to this object. Process hands copies of them to the result
// and to the temporary display, so freeing them here leaves those alone.
VrnMdlrImpossibleLclClass::~VrnMdlrImpossibleLclClass()
{
    VPFreeObject(TempMarkObj);
    VPFreeObject(TempRectObj);
    VPFreeObject(LclPolyObject);
}

// The base keeps its default Shift of 0, so index 5 is the first one after the maximum edge length
// at 4.
VrnMdlrImpossibleLocaDeformLclClass::VrnMdlrImpossibleLocaDeformLclClass(
    const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrImpossibleLclClass(FI)
{
    Bind(5, &SmoothingPower);
}

VrnMdlrImpossibleEucPtEdtLclClass::VrnMdlrImpossibleEucPtEdtLclClass(
    const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrImpossibleLocaDeformLclClass(FI)
{
    Bind(6, &Dist2Pt3D);
}

// The shift of 1 leaves index 2 free for the mode choice. Smoothing and distance kind are not
// bound to the panel and keep their initial values.
VrnMdlrImpossibleSlctLclClass::VrnMdlrImpossibleSlctLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrImpossibleLclClass(FI, 1)
{
    Bind(2, &EditModeParam);
}

// Translates a list position into an edit mode, as the two numberings differ: index 3 gives
// kImpModeConic, which is 5, and index 6 gives -1. The geodesic mode has no entry in the list.
int VrnMdlrImpossibleModeOfChoice(int Index)
{
    constexpr int count = sizeof(kChoiceModes) / sizeof(kChoiceModes[0]);
    return Index >= 0 && Index < count ? kChoiceModes[Index] : -1;
}

void VrnMdlrImpossibleLineEdit(VrnMdlrFuncInfoStruct *FI)
{
    SingleMode<VrnMdlrImpossibleLocaDeformLclClass>(FI, kImpModeLine);
}

void VrnMdlrImpossibleEucPtEdit(VrnMdlrFuncInfoStruct *FI)
{
    SingleMode<VrnMdlrImpossibleEucPtEdtLclClass>(FI, kImpModeEucPoint);
}

// Takes the data class without the distance switch, because the geodesic mode reads stored
// distances and does not look at Distance3D.
void VrnMdlrImpossibleGdscPtEdit(VrnMdlrFuncInfoStruct *FI)
{
    SingleMode<VrnMdlrImpossibleLocaDeformLclClass>(FI, kImpModeGeodesicPoint);
}

void VrnMdlrImpossibleLinear(VrnMdlrFuncInfoStruct *FI)
{
    SingleMode<VrnMdlrImpossibleLclClass>(FI, kImpModeLinear);
}

void VrnMdlrImpossibleConical(VrnMdlrFuncInfoStruct *FI)
{
    SingleMode<VrnMdlrImpossibleLclClass>(FI, kImpModeConic);
}

void VrnMdlrImpossibleViewScale(VrnMdlrFuncInfoStruct *FI)
{
    SingleMode<VrnMdlrImpossibleLclClass>(FI, kImpModeViewScale);
}

void VrnMdlrImpossibleAllMdl(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrImpossibleSlctLclClass>(FI, VrnMdlrFrame::Read);
    if (data == nullptr)
        return;
    // The choice is read again at every call, so the mode can change during one session. Process
    // gets SetMode false and therefore leaves EditMode as set here.
    data->EditMode = VrnMdlrImpossibleModeOfChoice(data->EditModeParam.GetSelected());
    bool local = IsLocalMode(data->EditMode);
    if (data->EditMode < 0) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kInvalidMode);
        // An invalid choice still leaves the zone and impact inputs enabled and goes on to
        // Process, so the handlers are pushed even then.
        local = true;
    }
    KelmoMdlrDllEnableInputParameter(FI, local, data->ZoneIndex(), -1);
    KelmoMdlrDllEnableInputParameter(FI, local, data->ImpactIndex(), -1);
    SetDomains(FI, data, false);
    VrnMdlrImpossibleProcess(FI, data->EditMode, false);
}

// Replaces LclPolyObject by an own copy of the chosen model, so that the edits do not touch the
// scene object. Surfaces are first turned into polygons, since the edits work on vertices.
bool VrnMdlrImpossibleSelectModel(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrImpossibleLclClass *data = DataOf(FI);
    auto *model = static_cast<VPObjectStruct *>(data->ModelParam.GetObj());
    if (model != nullptr && (VP_IS_SRF_OBJ(model) || VP_IS_TRIMSRF_OBJ(model))) {
        double tolerance = 0.0;
        if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetDefaultOGLProps(FI))
            KelmoMdlrDllGetOGLProp(FI, props, "PlgnFnns", VRN_MDLR_OGL_PROP_REAL, &tolerance);
        // Written as a negation so that zero, a negative value and NaN all fall back to 0.01.
        if (!(tolerance > 0.0))
            tolerance = 0.01;
        VPTessInfoStruct info;
        VPTSrf2PlysInitTessInfo2(&info, 0, tolerance, 1, 1, 1, nullptr);
        VPPolygonStruct *pls = VP_IS_SRF_OBJ(model) ? VPSurface2Polygons(model->U.Srfs, &info)
                                                    : VPTrimSrf2Polygons(model->U.TrimSrfs, &info);
        if (pls != nullptr) {
            // The earlier copy is given up only after the conversion has returned polygons.
            VPFreeObject(data->LclPolyObject);
            data->LclPolyObject = VPGenPolyObject(ModelName(data), pls, nullptr);
        }
    } else if (ImpIsPolygons(model)) {
        VPFreeObject(data->LclPolyObject);
        data->LclPolyObject = PlainCopy(model);
        VPSetObjectName(data->LclPolyObject, ModelName(data));
    }
    if (!ImpIsPolygons(data->LclPolyObject)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kSelectFailed);
        return false;
    }
    // Entry 0 colours unaffected vertices and entry 2 fully affected ones. Without a configuration
    // the initial colours of the data class stay in use.
    if (const VrnDspConfigPanelPropsStruct *config = KelmoMdlrDllGetConfigProps(FI)) {
        const VrnDspRGBColorStruct &free = config->HighlightColor[0];
        const VrnDspRGBColorStruct &full = config->HighlightColor[2];
        data->FreeColor[0] = free.Red;
        data->FreeColor[1] = free.Green;
        data->FreeColor[2] = free.Blue;
        data->FullColor[0] = full.Red;
        data->FullColor[1] = full.Green;
        data->FullColor[2] = full.Blue;
    }
    // A triangle stays flat however its corners move in depth, while a polygon with more corners
    // could be bent.
    VrnMdlrTriangulatePolys(data->LclPolyObject, data->MaxEdgeLength);
    return true;
}

// Lets the mouse handlers refresh the model through the call record; a model that is null or holds
// no polygons is left alone by ImpUpdateModel.
void VrnMdlrImpossibleUpdateModel(VrnMdlrFuncInfoStruct *FI, bool Clear)
{
    ImpUpdateModel(DataOf(FI)->LclPolyObject, Clear);
}

// One pass per host event: undo or cancel first, then the setup of the first call, the model
// choice, a new edge length, and last the result with its temporary mark. Later steps rely on
// LclPolyObject as the earlier ones left it.
void VrnMdlrImpossibleProcess(VrnMdlrFuncInfoStruct *FI, int Mode, bool SetMode)
{
    VrnMdlrImpossibleLclClass *data = DataOf(FI);
    if (data == nullptr)
        return;
    // The popped state becomes the edited model and is owned here from then on. Control then falls
    // through, so its marks are cleared and the result is inserted again.
    if (FI->Event == VRN_MDLR_EVENT_UNDO) {
        VPObjectStruct *previous = FI->PopUndoObj();
        if (previous == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Undo list is empty.");
            return;
        }
        VPSetObjectName(previous, ModelName(data));
        VPFreeObject(data->LclPolyObject);
        data->LclPolyObject = previous;
    } else if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        RestorePicking(FI, data);
        return;
    }

    // The handlers receive FI as user data and find the local data through it. They are pushed
    // before the early returns below, so that they are in place even when no model has been found
    // yet.
    if (FI->RunCount == 0) {
        if (SetMode) {
            data->EditMode = Mode;
            SetDomains(FI, data, IsLocalMode(Mode));
        }
        KelmoMdlrDllPushMouseEventFunc(FI, VrnMdlrImpossibleMouseCB, VRN_MDLR_MOUSE_EVENT_MASK,
                                       VRN_MDLR_MOD_CTRL, FI);
        KelmoMdlrDllPushKeyEventFunc(FI, VrnMdlrImpossibleKeyCB, FI);
        data->PickFilters.SaveAddingTemporaries(FI);
        // A result name means an existing result is edited again: the edit continues on a copy of
        // it.
        if (FI->HasResultName()) {
            VPObjectStruct *edited = KelmoMdlrDllGetObjByName(FI, FI->ResultName, 2, false);
            if (edited == nullptr)
                return;
            if (!ImpIsPolygons(edited)) {
                KelmoMdlrDllStatusPrintf(FI, 0, "%s", kSelectFailed);
                return;
            }
            if (data->LclPolyObject == nullptr)
                data->LclPolyObject = PlainCopy(edited);
        }
    }

    // The model is chosen when its control changes, and also when a call
    // without a panel (a script, a stored coding) names one.
    const bool modelChanged =
        FI->Event == VRN_MDLR_EVENT_INTERMEDIATE && FI->IntermediateWidgetMajor == 1;
    // A result reloaded above makes LclPolyObject non-null, so the second condition does not
    // replace it by the unedited model. Widget 1 is the index ModelParam is bound to.
    if (modelChanged || (data->LclPolyObject == nullptr && data->ModelParam.GetObj() != nullptr)) {
        if (!VrnMdlrImpossibleSelectModel(FI))
            return;
        // The fresh model goes on the undo list, so the state before the edits can be reached
        // again.
        FI->PushUndoObj(data->LclPolyObject);
    }
    if (data->LclPolyObject == nullptr)
        return;

    // Only a change of the edge length control itself splits the model again. The state before it
    // is pushed first, so the split can be undone.
    if (data->MaxEdgeLength > 0 && FI->Event == VRN_MDLR_EVENT_INTERMEDIATE &&
        FI->IntermediateWidgetMajor == data->MaxEdgeIndex()) {
        VrnMdlrImpossibleUpdateModel(FI, false);
        FI->PushUndoObj(data->LclPolyObject);
        VrnMdlrTriangulatePolys(data->LclPolyObject, data->MaxEdgeLength);
    }
    // Intermediate updates keep the colours and left-out marks, because the user still works with
    // them. Other events that get here, such as OK and undo, drop them, and a rectangle selection
    // ends with them.
    if (FI->Event != VRN_MDLR_EVENT_INTERMEDIATE)
        VrnMdlrImpossibleUpdateModel(FI, true);

    // A copy is inserted even for intermediate events, which shows the edit in progress while
    // LclPolyObject stays here for the next step.
    VrnMdlrInsertResult(FI, PlainCopy(data->LclPolyObject), ModelName(data));

    // ActiveOp, not EditMode, picks the mark: it names the operation under way or last done and is
    // -1 when there is none to show.
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE) {
        const VPObjectStruct *temp = nullptr;
        if (IsLocalMode(data->ActiveOp))
            temp = data->TempMarkObj;
        else if (data->ActiveOp == kImpModeRect)
            temp = data->TempRectObj;
        if (temp != nullptr)
            KelmoMdlrDllAddTempDisplayObject(FI, VPCopyObject(nullptr, temp, false), false, 3, 3, false);
    }
    if (FI->Event == VRN_MDLR_EVENT_OK)
        RestorePicking(FI, data);
}

// The distances are stored on the vertices and read later by the local deformation, so they must
// be computed again when the point or the zone changes. The key handler passes false because it
// requests an update itself.
void VrnMdlrImpossibleGeodesicDist(VrnMdlrFuncInfoStruct *FI, VrnMdlrImpossibleLclClass *Data,
                                   bool RequestUpdate)
{
    ImpGeodesicDist(Data->LclPolyObject, Data->Pt1, Data->Pt2, Data->DeformZone);
    if (RequestUpdate)
        KelmoMdlrDllRequestIntermediateUpdate(FI, true);
}
