// "Sand Art 3D": the panel's life cycle. The first call pushes the mouse and
// generic-event handlers and starts the drop thread; the chosen object is
// hidden and a remeshed copy of it, the sand body, is shown with the
// symmetry plane as temporaries the panel keeps; OK inserts the sculpted
// mesh.
#include "KelmoDllSandArt3D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Shared/SandArtHandLists.h"
#include "Shared/SandArtMaskFiles.h"
#include "Shared/SandArtPourMouse.h"
#include "Shared/SandArtResult.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBasicDefs.h"
#include "VrnMdlrAuxiliaryFiles.h"
#include "VrnMdlrFrameData.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "misc.h"
#include "vp.h"

namespace
{

// The chosen image on the mesh: white under it, and the polygons' own
// colours taken off so that they do not hide it.
void TextureModel(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    VPObjectStruct *model = Data->Model;
    // Callers need not check first: without a mesh or a chosen file nothing changes, which is why
    // ResetSurface can call this each time.
    if (model == nullptr || !Data->HasTexture())
        return;
    for (VPPolygonStruct *pl = model->U.Pl; pl != nullptr; pl = pl->Pnext)
        AttrIDFreeOneAttribute(&pl->Attr, kSandAttrColour);
    // Tells ChangeTexture that the polygons lost their colours, so that it gives them one again
    // when the image is taken away.
    Data->ColorsStripped = true;
    AttrIDSetObjectStrAttrib(model, kSand3DAttrTexture, Data->Texture.FileName);
    AttrIDSetObjectStrAttrib(model, kSandAttrColour, "255,255,255");
    AttrIDSetObjectStrAttrib(model, kSand3DAttrBackColour, "255,255,255");
    if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, model)) {
        const bool on = true;
        KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &on);
    }
}

// Switches the mesh between an image and a plain colour. While an image is chosen the mask colour
// input is disabled; without one it is enabled again and the mesh returns to ObjectColor.
void ChangeTexture(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    if (Data->HasTexture()) {
        Data->TextureOn = true;
        TextureModel(FI, Data);
        KelmoMdlrDllEnableInputParameter(FI, false, kSand3DMaskColor, -1);
        return;
    }
    KelmoMdlrDllEnableInputParameter(FI, true, kSand3DMaskColor, -1);
    Data->TextureOn = false;
    if (Data->Model != nullptr) {
        AttrIDFreeObjectAttribute(Data->Model, kSand3DAttrTexture);
        AttrIDSetObjectStrAttrib(Data->Model, kSandAttrColour, VrnDspRGBToStr(Data->ObjectColor));
        AttrIDSetObjectStrAttrib(Data->Model, kSand3DAttrBackColour, VrnDspRGBToStr(Data->ObjectColor));
        // The colours TextureModel removed were not kept, so each polygon gets ObjectColor
        // instead. If nothing was stripped, the polygons keep the colours they have.
        if (Data->ColorsStripped)
            for (VPPolygonStruct *pl = Data->Model->U.Pl; pl != nullptr; pl = pl->Pnext)
                AttrIDSetStrAttrib(&pl->Attr, kSandAttrColour, VrnDspRGBToStr(Data->ObjectColor));
    }
    Data->ColorsStripped = false;
    SandArt3DShowTempObjects(FI, Data);
}

// A new surface model; the mesh, when there is one, attached to it again.
bool ResetSurface(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    // Cleared before TextureModel runs below, which sets it again when an image is chosen.
    Data->ColorsStripped = false;
    Data->SurfaceColor = Data->ObjectColor;
    Data->Surface = std::make_unique<VrnMdlrSandArt3DSurfaceClass>(
        Data->SurfaceSize, static_cast<int>(Data->GridRes[0]), static_cast<int>(Data->GridRes[1]),
        Data->SurfaceColor);
    Data->Surface->SetUseDropColor(!Data->UseOriginalMaskColor);
    // The new surface knows no mesh yet. The mesh is attached with SetColors false here, unlike
    // the first attachment in TakeInitialObject, which passes true.
    if (Data->Model != nullptr)
        SandArt3DAttach(FI, Data, false);
    TextureModel(FI, Data);
    SandArt3DShowTempObjects(FI, Data);
    return Data->Model != nullptr;
}

// Reopened on a result it made: the sculpted mesh is worked on again (a
// copy of the chosen object would lose every drop), and OK puts it back in
// the result's place.
void TakeEditedResult(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    VPObjectStruct *edited = KelmoMdlrDllGetObjByName(FI, FI->ResultName, 2, false);
    if (edited == nullptr || !VP_IS_POLY_OBJ(edited) || !VP_IS_POLYGON_OBJ(edited))
        return;
    // Work goes on in a copy, so the scene's own object stays unsculpted and Cancel can simply
    // show it again. The copy is neither remeshed nor attached here; SetUp calls ResetSurface
    // right after, and that attaches it.
    Data->Model = VPCopyObject(nullptr, edited, FALSE);
    if (Data->Model == nullptr)
        return;
    // Set only once the copy exists, together with the hiding below, so a name here means that
    // Cancel has an object to show again.
    Data->EditedName = FI->ResultName;
    KelmoMdlrDllSetObjectVisible(FI, edited, false);
    // The attributes copied from the scene object go first; freeing them after the temporary mark
    // is set would remove the mark too.
    AttrFreeAttributes(&Data->Model->Attr);
    VPSetObjectName(Data->Model, kSandArt3DModelName);
    AttrIDSetObjectIntAttrib(Data->Model, kSand3DAttrTempPreview, 1);
}

// Prepares the panel on the first call and again on every parameter reset, so all it builds must
// allow being built twice. It returns false only when the cursor geometry cannot be loaded, and
// the caller then skips the rest of the call.
bool SetUp(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    // Handlers and thread belong to the first call alone; a reset must not push or start them a
    // second time.
    if (FI->RunCount == 0 && FI->Event != VRN_MDLR_EVENT_RESET_PARAMS) {
        KelmoMdlrDllPushGenericEventFunc(FI, SandArt3DGenericEventCB, false, FI, 0, 1.0);
        KelmoMdlrDllPushMouseEventFunc(FI, SandArt3DMouseCB, 4291, kSandPourMouseClasses, FI);
        // The thread's messages carry no function label.
        SandArtStartDropThread(nullptr, &Data->Pour);
        KelmoMdlrDllSetParamButtonColor(FI, kSand3DMaskColor, Data->MaskColor.Red, Data->MaskColor.Green,
                                        Data->MaskColor.Blue);
        KelmoMdlrDllSetParamButtonColor(FI, kSand3DObjectColor, Data->ObjectColor.Red, Data->ObjectColor.Green,
                                        Data->ObjectColor.Blue);
    }
    KelmoMdlrDllEnableInputParameter(FI, Data->Plane != nullptr, kSand3DHidePlane, -1);
    // A reset comes here with a line already built, so the old one is freed first. LastHandZ has
    // to hold the height the line was built for, because later rescaling works from that height to
    // the new one.
    VPFreeObject(Data->HandLine);
    Data->HandLine = SandArtBuildHandLine(Data->SandArtParams[1]);
    Data->LastHandZ = Data->SandArtParams[1];
    if (Data->HasTexture()) {
        KelmoMdlrDllEnableInputParameter(FI, false, kSand3DMaskColor, -1);
        Data->TextureOn = true;
    }
    // An existing mesh is kept, so a reset does not throw away the sculpting. This must come
    // before ResetSurface, which attaches whatever mesh is there.
    if (FI->HasResultName() && FI->RunCount == 0 && Data->Model == nullptr)
        TakeEditedResult(FI, Data);
    ResetSurface(FI, Data);
    SandArtListMasks<VrnMdlrSandArt3DMaskClass>(FI, Data, kSandArt3DMaskFolder, kSandArt3DMaskPatterns,
                                                kSandArt3DDefaultMask, kSand3DMask);
    // Loaded once and kept across resets; the destructor frees it.
    if (Data->CursorGeom == nullptr)
        Data->CursorGeom = SandArtLoadCursorFile(FI, kSandArt3DCursorFile);
    if (Data->CursorGeom == nullptr)
        return false;
    KelmoMdlrDllEnableInputParameter(FI, Data->Undo.CanRedo(), kSand3DRedo, -1);
    KelmoMdlrDllSetRealInputDomain(FI, 0, 100, kSand3DEdgeLength, 0);
    KelmoMdlrDllSetIntInputDomain(FI, 1, kSandMaxDropsPerSecond, kSand3DDropsPerSecond, 0);
    // The lower limit keeps entries 0 and 2, the input scale and the mask height scale, above
    // zero. Entry 1, the hand height, gets no limits here because it follows the position of the
    // mesh.
    KelmoMdlrDllSetRealInputDomain(FI, 1e-5, 100, kSand3DParams, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 1e-5, 100, kSand3DParams, 2);
    KelmoMdlrDllSetRealInputDomain(FI, 0, 100, kSand3DSnap, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0, 100, kSand3DCursorScale, 0);
    return true;
}

// The chosen object is hidden; the first one chosen gives the sand body.
void TakeInitialObject(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    // Runs on every call that gets past set-up, so it must be harmless to repeat: once a mesh
    // exists, only the hiding is done again, and an object chosen later does not replace the sand
    // body.
    auto *object = static_cast<VPObjectStruct *>(Data->InitialObject.Obj);
    if (object == nullptr)
        return;
    KelmoMdlrDllSetObjectVisible(FI, object, false);
    if (Data->Model != nullptr)
        return;
    if (!VP_IS_POLY_OBJ(object) || !VP_IS_POLYGON_OBJ(object)) {
        KelmoMdlrDllPrintf(FI, 2, "Initial object must be a polygonal mesh.\n");
        return;
    }
    Data->Model = VPCopyObject(nullptr, object, FALSE);
    if (Data->Model == nullptr)
        return;
    AttrFreeAttributes(&Data->Model->Attr);
    VPSetObjectName(Data->Model, kSandArt3DModelName);
    AttrIDSetObjectIntAttrib(Data->Model, kSand3DAttrTempPreview, 1);
    // The order matters: remeshing replaces the triangles, so it precedes the attachment, and the
    // image comes last because it takes off polygon colours that the attachment is asked to set.
    SandArt3DRemesh(Data->Model, Data->TargetEdgeLength);
    SandArt3DAttach(FI, Data, true);
    TextureModel(FI, Data);
    GMBBBboxStruct box;
    if (GMBBComputeBboxObject(Data->Model, &box, FALSE) != nullptr) {
        // Puts the hand plane one unit above the top of the mesh: a mesh reaching up to z = 4.5
        // gives a height of 5.5. The value is written back to the panel's input and the hand line
        // is moved to match.
        Data->SandArtParams[1] = box.Max[2] + 1;
        KelmoMdlrDllSetInputParameter(FI, kSand3DParams, Data->SandArtParams);
        SandArtRescaleHandLine(Data->HandLine, Data->LastHandZ, Data->SandArtParams[1]);
    }
    SandArt3DShowTempObjects(FI, Data);
}

// "Set Plane" / "Clear Plane".
void TogglePlane(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    // The same button makes and removes the plane; whether Plane is set decides which. The caller
    // has checked that there is a mesh.
    if (Data->Plane != nullptr) {
        SandArt3DEndTransform(FI, Data->Plane);
        AttrIDFreeObjectAttribute(Data->Plane, kSand3DAttrTempPreview);
        // Exactly one branch disposes of the plane: a shown one goes through the host's display,
        // one not on display is freed directly. Doing both would release it twice.
        if (SandArtShown(Data->Plane))
            KelmoMdlrDllRemoveTempDisplayObject(FI, Data->Plane, true);
        else
            VPFreeObject(Data->Plane);
        // All that was derived from the plane goes with it; an equation left in MirrorPlane would
        // keep a symmetry without a visible plane.
        Data->Plane = nullptr;
        Data->PlaneMatrix.reset();
        Data->MirrorPlane.reset();
        KelmoMdlrDllChangeButtonText(FI, kSand3DSetPlane, "Set Plane");
    } else {
        GMBBBboxStruct box;
        if (GMBBComputeBboxObject(Data->Model, &box, FALSE) == nullptr)
            return;
        // The plane lies level at half the mesh's height and reaches one full box size beyond it
        // on each side. A box from 0 to 10 in x gives a plane from -10 to 20, and one from 0 to 4
        // in z puts it at z = 2.
        const double dx = box.Max[0] - box.Min[0], dy = box.Max[1] - box.Min[1];
        const double z = (box.Min[2] + box.Max[2]) / 2;
        CagdSrfStruct *srf = CagdPrimPlaneSrf(box.Min[0] - dx, box.Min[1] - dy, box.Max[0] + dx, box.Max[1] + dy, z);
        if (srf == nullptr)
            return;
        Data->Plane = VPGenSrfObject("Plane", srf, nullptr);
        Data->PlaneCentre[0] = (box.Min[0] + box.Max[0]) / 2;
        Data->PlaneCentre[1] = (box.Min[1] + box.Max[1]) / 2;
        Data->PlaneCentre[2] = z;
        AttrIDSetObjectRealAttrib(Data->Plane, kSand3DAttrTransparency, 0.7);
        AttrIDSetObjectIntAttrib(Data->Plane, kSand3DAttrTempPreview, 1);
        KelmoMdlrDllAddTempDisplayObject(FI, Data->Plane, false, 3, 3, false);
        // The equation is computed at once, so the symmetry holds before the user has dragged the
        // plane.
        SandArt3DUpdateMirrorPlane(Data);
        // The host is given the address of this record, so it lives in Data and not in a local
        // variable that would end with this call.
        Data->PlaneUpdate = {SandArt3DPlaneTransformCB, FI};
        KelmoMdlrDllTempObjTransform(FI, Data->Plane, true, &Data->PlaneUpdate, true);
        KelmoMdlrDllChangeButtonText(FI, kSand3DSetPlane, "Clear Plane");
    }
    KelmoMdlrDllEnableInputParameter(FI, Data->Plane != nullptr, kSand3DHidePlane, -1);
}

void ChangeObjectColor(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    unsigned char r = 0, g = 0, b = 0;
    // When no colour is obtained, everything stays as it was.
    if (!KelmoMdlrDllGetAsyncInputColor(FI, &r, &g, &b, kSand3DObjectColor))
        return;
    Data->ObjectColor = VrnDspRGBColorStruct(r, g, b, 0, 1);
    Data->SurfaceColor = Data->ObjectColor;
    if (Data->Surface != nullptr)
        Data->Surface->SetDefaultColor(Data->SurfaceColor);
    if (Data->Model == nullptr)
        return;
    char text[32];
    // The longest text, "255,255,255", takes 12 bytes with its terminator, so it fits the buffer.
    std::snprintf(text, sizeof(text), "%u,%u,%u", r, g, b);
    for (VPPolygonStruct *pl = Data->Model->U.Pl; pl != nullptr; pl = pl->Pnext)
        AttrIDSetStrAttrib(&pl->Attr, kSandAttrColour, text);
    if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, Data->Model)) {
        const bool on = true;
        KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &on);
    }
}

void ClearInput(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    if (!KelmoMdlrDllGetAsyncInputConfirm(FI, "Confirm Clear", "Please confirm you like to clear the SandArt3D content:"))
        return;
    // The mesh is taken back by undoing drop after drop, not by copying the chosen object again.
    // The count is read once beforehand, so the loop's length does not depend on how each undo
    // alters the stack.
    const int records = Data->Undo.Size();
    for (int i = 0; i < records; i++)
        SandArt3DUndo(FI, Data);
    // Without this the drops just undone could be brought back with redo.
    SandArt3DClearUndo(FI, Data);
}

// OK: the mesh leaves the temporary display (still the panel's), loses the
// panel's marks and goes to the host, which owns it from then on.
void InsertResult(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    VPObjectStruct *model = Data->Model;
    if (model == nullptr)
        return;
    SandArt3DHide(FI, model);
    // The destructor frees whatever Model points to, so the pointer is cleared before the host
    // receives the mesh.
    Data->Model = nullptr;
    // The surface is detached before the remeshing below changes the polygons it refers to.
    if (Data->Surface != nullptr)
        Data->Surface->SetObject(nullptr, Data->ObjectColor, false, nullptr);
    AttrIDFreeObjectAttribute(model, kSand3DAttrTempPreview);
    VrnDspClearObjWrapperAttr(model);
    if (Data->TextureOn) {
        AttrIDSetObjectStrAttrib(model, kSand3DAttrTexture, Data->Texture.FileName);
        AttrIDSetObjectStrAttrib(model, kSandAttrColour, "255,255,255");
        AttrIDSetObjectStrAttrib(model, kSand3DAttrBackColour, "255,255,255");
    }
    // Sculpting stretches triangles, so the length limit is applied again: an edge 0.1 long whose
    // one end was raised by 0.1 has grown to about 0.14.
    SandArt3DRemesh(model, Data->TargetEdgeLength);
    SandArtInsertResult(FI, model, Data->GetName());
}

} // namespace

VrnMdlrSandArt3DLclClass::VrnMdlrSandArt3DLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
{
    // Ties each parameter index to the member that holds its value. Indices such as undo, redo and
    // clear have no member and act only through the switch in SandArt3DModelingFunc.
    Bind(kSand3DEdgeLength, &TargetEdgeLength);
    Bind(kSand3DInitialObject, &InitialObject);
    Bind(kSand3DHidePlane, &HidePlane);
    Bind(kSand3DMask, &MaskName);
    Bind(kSand3DOperation, &OperationType);
    Bind(kSand3DDropsPerSecond, &DropsPerSecond);
    // SandArtParams is an array of three numbers, so the address of its first element is stored
    // directly.
    ParamPtr[kSand3DParams] = SandArtParams;
    Bind(kSand3DSnap, &SnapDistance);
    Bind(kSand3DTexture, &Texture);
    Bind(kSand3DOriginalColor, &UseOriginalMaskColor);
    Bind(kSand3DSubtitles, &ShowSubtitles);
    Bind(kSand3DCursorScale, &CursorScale);
    LastHandZ = SandArtParams[1];
}

// A panel closed without OK or Cancel still has its thread and its
// temporaries: both go before what they use.
VrnMdlrSandArt3DLclClass::~VrnMdlrSandArt3DLclClass()
{
    SandArtStopDropThread(nullptr, &Pour);
    // The surface is attached to Model, so it goes before the mesh is freed. After OK, Model is
    // null and the inserted mesh is not touched here.
    Surface.reset();
    for (VPObjectStruct *obj : {Model, Plane, HandLine}) {
        SandArt3DHide(nullptr, obj);
        VPFreeObject(obj);
    }
    VPFreeObject(CursorGeom);
    // Undo records may share the current mask, so the stack is told which one that is, and the
    // mask itself is deleted once, after the records are gone.
    Undo.Clear(CurrentMask);
    delete CurrentMask;
}

// Handles every event of the panel: Cancel first, then set-up when due, then the widget that
// changed, then OK. Widget cases that return leave the cursor and subtitle pointers as they are;
// those that break go on to the common end.
void SandArt3DModelingFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrSandArt3DLclClass>(FI, VrnMdlrFrame::Read);
    if (data == nullptr)
        return;
    data->DropsPerSecond = SandArtDropsPerSecond(data->DropsPerSecond);
    // The drop thread reads its rate from Pour, so the adjusted value is stored on each call,
    // before SetUp can start the thread.
    data->Pour.DropsPerSecond.store(data->DropsPerSecond);
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        // The thread is stopped first, so that no new drops are asked for while the records and
        // cursors are removed. The mesh and the plane are left to the destructor.
        SandArtStopDropThread(FI, &data->Pour);
        SandArt3DClearUndo(FI, data);
        SandArt3DRemoveCursors(FI, data);
        // Nothing replaces what the panel hid: the result it was reopened
        // on, else the chosen object, is shown again.
        if (!data->EditedName.empty()) {
            if (VPObjectStruct *edited = KelmoMdlrDllGetObjByName(FI, data->EditedName.c_str(), 2, false))
                KelmoMdlrDllSetObjectVisible(FI, edited, true);
        } else if (data->InitialObject.Obj != nullptr) {
            KelmoMdlrDllSetObjectVisible(FI, static_cast<VPObjectStruct *>(data->InitialObject.Obj), true);
        }
        return;
    }
    const bool setUp = FI->RunCount == 0 || FI->Event == VRN_MDLR_EVENT_RESET_PARAMS;
    if (setUp && !SetUp(FI, data)) {
        data->CursorList = data->SubtitleList = nullptr;
        return;
    }
    TakeInitialObject(FI, data);
    // Option 1 alone gives operation 1; any other selection, including none, counts as 0.
    data->OpType = data->OperationType.GetSelected() == 1 ? 1 : 0;
    if (data->Surface != nullptr)
        data->Surface->SetUseDropColor(!data->UseOriginalMaskColor);
    // During set-up -1 matches no case, so a widget number left in FI is not acted on.
    switch (setUp ? -1 : FI->IntermediateWidgetMajor) {
    case kSand3DTransform:
        if (data->Model != nullptr) {
            data->ObjectUpdate = {SandArt3DObjectTransformCB, FI};
            KelmoMdlrDllTempObjTransform(FI, data->Model, true, &data->ObjectUpdate, true);
        }
        // Moving the mesh leaves the records' vertices elsewhere.
        SandArt3DClearUndo(FI, data);
        return;
    case kSand3DSetPlane:
        if (data->Model == nullptr) {
            KelmoMdlrDllPrintf(FI, 2, "Initial object was not found.\n");
            break;
        }
        TogglePlane(FI, data);
        return;
    case kSand3DHidePlane:
        SandArt3DShowTempObjects(FI, data);
        if (data->Plane != nullptr)
            KelmoMdlrDllSetObjectVisible(FI, data->Plane, !data->HidePlane);
        return;
    case kSand3DMask:
        SandArtChangeMask<VrnMdlrSandArt3DMaskClass>(data);
        break;
    case kSand3DParams:
        // Only entry 1, the hand height, moves the line; the two scales do not affect it.
        if (FI->IntermediateWidgetMinor == 1)
            SandArtRescaleHandLine(data->HandLine, data->LastHandZ, data->SandArtParams[1]);
        break;
    case kSand3DTexture:
        ChangeTexture(FI, data);
        break;
    case kSand3DMaskColor:
        SandArtPickMaskColor(FI, kSand3DMaskColor, data->MaskColor);
        return;
    case kSand3DObjectColor:
        ChangeObjectColor(FI, data);
        return;
    case kSand3DUndo:
        SandArt3DUndo(FI, data);
        return;
    case kSand3DRedo:
        SandArt3DRedo(FI, data);
        return;
    case kSand3DClear:
        ClearInput(FI, data);
        break;
    default:
        break;
    }
    SandArtWarnMaskBeyondGrid(FI, data);
    if (FI->Event == VRN_MDLR_EVENT_OK) {
        InsertResult(FI, data);
        SandArtStopDropThread(FI, &data->Pour);
        SandArt3DClearUndo(FI, data);
    }
    // Only the pointers are dropped; the host frees the lists, and freeing them here as well would
    // release them twice.
    data->CursorList = data->SubtitleList = nullptr;
}
