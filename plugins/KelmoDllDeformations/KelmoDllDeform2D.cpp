// The planar deformation's handler: four Ctrl-clicks span the corner
// quadrilateral, dragged handles of the surface over it deform the object.
#include <cassert>
#include <cmath>

#include "KelmoDllDeform2D.h"
#include "VrnMdlrFrameData.h"
#include "VrnDspBasicDefs.h"
#include "VrnDspSettingsProps.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"
#include "cagd_srf_extra.h"

namespace
{

// Runs the planar deformation's dialog, one call per host event, on state kept in the frame data
// between calls. The first call installs the mouse callback, pick filters and ranges, and may
// rebuild the surface from an earlier result. Every full run then applies the changed widget,
// turns four corners into a surface when they are complete, maps the prepared object through it
// and acts on the event. The surface has to exist before the object is prepared, and the result is
// mapped before Undo swaps the surface.
constexpr VornAttrIDType kTransparencyAttr = 620;
constexpr VornAttrIDType kHandleSizeAttr = 544;


void ShowSurface(VrnMdlrFuncInfoStruct *FI, const CagdSrfStruct *Srf, bool Coloured,
                 bool HalfSize)
{
    // The display object gets a copy, so Srf stays with the caller.
    VPObjectStruct *shown = VPGenSRFObject(CagdSrfCopy(Srf));
    if (Coloured)
        if (const auto *props = KelmoMdlrDllGetConfigProps(FI)) {
            const auto *bytes = reinterpret_cast<const unsigned char *>(props);
            AttrIDSetObjectRGBColor(shown, bytes[5], bytes[6], bytes[7]);
        }
    AttrIDSetObjectRealAttrib(shown, kTransparencyAttr, 0.5);
    if (HalfSize)
        AttrIDSetObjectRealAttrib(shown, kHandleSizeAttr, 0.5);
    KelmoMdlrDllAddTempDisplayObject(FI, shown, false, 2, 1, true);
}

// Reopened on a result of this function: the surface from the stored
// handles, the view from the stored eye location. False when it failed.
bool RestoreFromResult(VrnMdlrFuncInfoStruct *FI, VrnMdlrDeform2DLclClass *D,
                       const VPObjectStruct *Object)
{
    if (Object == nullptr) {
        KelmoMdlrDllPrintf(FI, 2, "Original object to-be-deformed no longer found.\n");
        Deform2DReset(FI);
        return false;
    }
    CagdSrfFree(D->DeformSrf);
    // The conversion below takes no orders, so a surface of the current UOrder and VOrder has to
    // be in place before it is called.
    D->DeformSrf = BzrSrfNew(D->UOrder, D->VOrder, CAGD_PT_E3_TYPE);
    if (!Deform2DCtlPtsToSrf(FI)) {
        KelmoMdlrDllPrintf(FI, 2,
                           "Original deformation in formation is inconsistent and is ignored.\n");
        Deform2DReset(FI);
        return false;
    }
    // The surface's own corners span the bilinear map of the parameter form.
    CagdPtStruct corners[4] = {};
    // A Bezier surface passes through its corner control points, so these four values are the
    // outer handles.
    CagdSrfEvalToE3(D->DeformSrf, 0, 0, corners[0].Pt);
    CagdSrfEvalToE3(D->DeformSrf, 1, 0, corners[1].Pt);
    CagdSrfEvalToE3(D->DeformSrf, 0, 1, corners[2].Pt);
    CagdSrfEvalToE3(D->DeformSrf, 1, 1, corners[3].Pt);
    CagdSrfFree(D->BilinearSrf);
    D->BilinearSrf = CagdBilinearSrf(&corners[0], &corners[1], &corners[2], &corners[3],
                                     CAGD_PT_E3_TYPE);
    D->Mode = kDeform2DModeXY;
    D->DeformType.SetIndex(2);
    Deform2DPrepareObj(FI, Object);
    VrnDspCameraParamsStruct &cam = D->ProjCamera;
    const double *n = D->ProjPlane;
    for (int i = 0; i < 3; i++)
        cam.LookAt[i] = 0, cam.EyePos[i] = D->ProjDir[i];
    // ((n x Z) x n) is the up vector; along Z it vanishes and Y is taken.
    const double nz[3] = {n[1], -n[0], 0};
    // For n = (1, 0, 0), nz is (0, -1, 0) and up becomes (0, 0, 1). For n = (0, 0, 1) both are
    // zero and the branch below gives (0, 1, 0).
    double up[3] = {nz[1] * n[2] - nz[2] * n[1], nz[2] * n[0] - nz[0] * n[2],
                    nz[0] * n[1] - nz[1] * n[0]};
    const double len = std::sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
    if (len < 1e-12)
        up[0] = 0, up[1] = 1, up[2] = 0;
    else
        for (double &c : up)
            c /= len;
    for (int i = 0; i < 3; i++)
        cam.UpVec[i] = up[i];
    KelmoMdlrDllSetCrntViewCameraProps(FI, &cam);
    D->ProjPlane[3] = D->DeformParams[2];
    return true;
}

void OnChangedParameter(VrnMdlrFuncInfoStruct *FI, VrnMdlrDeform2DLclClass *D,
                        VPObjectStruct *Object)
{
    // Case numbers are the parameter positions bound in the class constructor. Position 8 has no
    // variable there and just reapplies the stored camera.
    switch (FI->IntermediateWidgetMajor) {
    case 1:
        Deform2DReset(FI);
        if (Object != nullptr)
            KelmoMdlrDllSetObjectVisible(FI, Object, true);
        Deform2DCaptureView(FI);
        break;
    case 2: {
        const int selected = D->DeformType.GetSelected();
        // None, Quad Setting and out-of-range selections start over, and of these only 1 enters
        // quad mode. Options 2 to 4 keep the work done so far.
        if (selected == 1 || selected < 0 || selected > 4 || selected == 0) {
            Deform2DReset(FI);
            Deform2DCaptureView(FI);
            D->Mode = selected == 1 ? kDeform2DModeQuad : 0;
            break;
        }
        // More than four rows means the table holds surface handles, so a switch changes just the
        // drag constraint. Exactly four are taken as the corners, and a surface is built over
        // them.
        const int rows = D->CtlPts->GetLength();
        if (rows > 4) {
            const int mode = selected == 2 ? kDeform2DModeXY
                             : selected == 3 ? kDeform2DModeX
                                             : kDeform2DModeY;
            if (mode == D->Mode)
                KelmoMdlrDllPrintf(FI, 0, "Already in this surface deformation mode.  Ignored.\n");
            D->Mode = mode;
        } else if (rows == 4) {
            D->Mode = kDeform2DModeXY;
            Deform2DBuildSrf(FI, D->UOrder, D->VOrder);
        } else {
            D->DeformType.SetIndex(1);
            KelmoMdlrDllPrintf(FI, 1, "Expects four corner points at this time.  Only %d selected.",
                               rows);
        }
        break;
    }
    case 5:
        if (FI->IntermediateWidgetMinor == 2)
            D->ProjPlane[3] = D->DeformParams[2];
        break;
    case 8:
        if (D->ProjDir[0] != 0 || D->ProjDir[1] != 0 || D->ProjDir[2] != 0)
            KelmoMdlrDllSetCrntViewCameraProps(FI, &D->ProjCamera);
        break;
    default: break;
    }
}

bool InSurfaceMode(const VrnMdlrDeform2DLclClass *D)
{
    return D->Mode == kDeform2DModeXY || D->Mode == kDeform2DModeX || D->Mode == kDeform2DModeY;
}

} // namespace

void VrnMdlrDeform2D(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = VrnMdlrFrameData<VrnMdlrDeform2DLclClass>(FI, VrnMdlrFrame::Read);
    if (d == nullptr)
        return;
    const bool first = FI->RunCount == 0;
    if (first) {
        // First run only: a repeat would push another callback and save pick filters that are
        // already narrowed.
        KelmoMdlrDllPushMouseEventFunc(FI, Deform2DMouseCB, 4291, 7, FI);
        d->PickFilters.Save(FI);
        KelmoMdlrDllSetIntInputDomain(FI, 2, 20, 3, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 2, 20, 4, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0, VORN_INFINITY, 5, 0);
        KelmoMdlrDllEnableInputParameter(FI, false, 9, -1);
        KelmoMdlrDllEnableInputParameter(FI, false, 10, -1);
        d->NoObjWarned = 0;
    }
    KelmoMdlrDllSetListSemanticSize(FI, 10, d->UOrder, d->VOrder);
    // Repeated on later runs so the plane follows its inputs: ProjDir gives the first three
    // coefficients, DeformParams[2] the fourth.
    Deform2DNormalFromDir(d);
    d->ProjPlane[3] = d->DeformParams[2];
    auto *object = static_cast<VPObjectStruct *>(d->Object.GetObj());
    if (first && FI->HasResultName() && !RestoreFromResult(FI, d, object))
        return;
    d->PickFilters.NarrowKind(FI, VRN_MDLR_KIND_TEMPORARY);
    OnChangedParameter(FI, d, object);

    const int event = FI->Event;
    if (d->Mode == kDeform2DModeQuad) {
        if (d->CtlPts->GetLength() >= 1 && event == VRN_MDLR_EVENT_INTERMEDIATE) {
            VrnMdlrInsertResult(FI, VPGenNUMValObject(0), d->GetName());
        }
        // Quad mode lasts until both the fourth corner and an object are there. The push comes
        // last and gives Undo the initial surface to return to.
        if (d->CtlPts->GetLength() >= 4 && object != nullptr) {
            d->Mode = kDeform2DModeXY;
            d->DeformType.SetIndex(2);
            Deform2DBuildSrf(FI, d->UOrder, d->VOrder);
            Deform2DPrepareObj(FI, object);
            Deform2DPushSrf(FI);
        }
    } else if (InSurfaceMode(d) && d->DeformSrf != nullptr && d->DeformObj == nullptr &&
               event == VRN_MDLR_EVENT_INTERMEDIATE)
        ShowSurface(FI, d->DeformSrf, true, false);

    if (object == nullptr) {
        // Position 1 is the object itself, so the warning waits until another widget is touched,
        // and NoObjWarned keeps it from repeating.
        if (FI->IntermediateWidgetMajor > 1 && d->NoObjWarned == 0) {
            KelmoMdlrDllPrintf(FI, 1, "First select the object(s) to be deformed.\n");
            d->NoObjWarned = 1;
        }
        return;
    }
    if (d->DeformObj == nullptr)
        return;
    KelmoMdlrDllSetObjectVisible(FI, object, false);
    // Mapping starts from the same parameter form each time, so successive drags do not accumulate
    // in the object.
    VPObjectStruct *result = Deform2DMapObj(FI, d->DeformObj);
    if (result != nullptr) {
        const char *name = d->GetName();
        VPSetObjectName(result, name != nullptr && name[0] != '\0' ? name : nullptr);
        VrnDspClearObjWrapperAttr(result);
    }
    // Inserting hands the result over, and nulling the pointer keeps the release after the switch
    // from freeing an object in use. On Cancel and Undo nothing is inserted and the result is
    // freed there.
    switch (event) {
    case VRN_MDLR_EVENT_INTERMEDIATE:
    case VRN_MDLR_EVENT_APPLY:
        if (result != nullptr)
            VrnMdlrInsertResultAsNamed(FI, result);
        result = nullptr;
        break;
    case VRN_MDLR_EVENT_OK:
        d->PickFilters.Restore(FI);
        if (result != nullptr)
            VrnMdlrInsertResultAsNamed(FI, result);
        result = nullptr;
        Deform2DReset(FI);
        d->Mode = 0;
        break;
    case VRN_MDLR_EVENT_CANCEL:
        KelmoMdlrDllSetObjectVisible(FI, object, true);
        d->PickFilters.Restore(FI);
        Deform2DReset(FI);
        d->Mode = 0;
        break;
    case VRN_MDLR_EVENT_UNDO:
        if (!InSurfaceMode(d))
            KelmoMdlrDllPrintf(FI, 1, "Can UNDO only in surface deformation mode.\n");
        else if (VPObjectStruct *popped = FI->PopUndoObj()) {
            // The popped object's surface becomes DeformSrf; clearing U.Srfs before VPFreeObject
            // keeps it from being freed with the object.
            CagdSrfFree(d->DeformSrf);
            d->DeformSrf = popped->U.Srfs;
            popped->U.Srfs = nullptr;
            VPFreeObject(popped);
            // The handle table is rewritten from the restored surface, and an update is requested
            // because this run's result was mapped with the surface just discarded.
            Deform2DSrfToCtlPts(FI, true);
            KelmoMdlrDllRequestIntermediateUpdate(FI, true);
        } else
            KelmoMdlrDllStatusPrintf(FI, 0, "Undo list is empty.");
        break;
    default: break;
    }
    VPFreeObject(result);
    // OK and Cancel have set Mode to 0 by now. The coloured display above serves runs without
    // DeformObj, which return earlier, so a run shows the surface at most once.
    if (InSurfaceMode(d) && d->DeformSrf != nullptr && d->ShowSrf != 0 &&
        event == VRN_MDLR_EVENT_INTERMEDIATE)
        ShowSurface(FI, d->DeformSrf, false, true);
}
