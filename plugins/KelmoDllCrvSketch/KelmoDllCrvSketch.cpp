// The "Sketch" group: its row, the sketching function, the Ctrl-drag state
// machine and the spatial (hand-tracking) handler that drives it.
#include <algorithm>
#include <cmath>

#include "KelmoDllCrvSketch.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrKitRows.h"

#include "KelmoDllCrvSketchIcon.xpm"
#include "VrnDspBasicDefs.h"
#include "VrnMdlrSpatialMMouseEvent.h"
#include "VrnMdlrSurfaceUnderPointer.h"
#include "geom.h"
#include "mvar.h"
#include "trim_uv_extra.h"

namespace
{

constexpr int kObjByNameFlags = 2;
constexpr int kCurveGeomBit = 0x40;
constexpr int kGeometryKindBit = 0x2;
constexpr int kEndCondParam = 2;
constexpr double kParamCheckTol = 1e-3;

constexpr VrnMdlrParam kCrvSktchParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Curve's Name"},
    {VRN_MDLR_INTEGER_EXPR, "Curve Order", "Curve's Order"},
    {VRN_MDLR_END_COND_EXPR, "End\nConditions", "Open (clamped), float or periodic end conditions"},
    {VRN_MDLR_NUMERIC_EXPR, "Param.\nApprox.\nAccuracy",
     "Relative accuracy of the curve in the surface's parameter domain, as a portion of the "
     "number of sketched points; 1 keeps every point"},
    {VRN_MDLR_NUMERIC_EXPR, "Euclid.\nApprox.\nAccuracy",
     "Accuracy of the curve on the surface in Euclidean space, or 0 to compose it exactly"},
    {VRN_MDLR_PARAMETERIZE_EXPR, "Parametrization",
     "Type of shape parametrization approximation to use"},
};

constexpr VrnMdlrRowStyle kIntegerRows{VRN_MDLR_FLAG_UPDATE | VRN_MDLR_FLAG_UPDATE_ON,
                                       VRN_MDLR_INTEGER_EXPR};

// clang-format off
const VrnMdlrKitRow SketchFunctions[] = {
    VrnMdlrRow(kIntegerRows, "VRN_MDLR_CRV_SKTCH", "Crv Sketch",
               "Curve Sketching",
               kCrvSketchIcon, VrnMdlrCrvSketch, "CSketch", kCrvSktchParams,
               "Freehand curve sketching over arbitrary geometry.Press Control and draw a new "
               "curve on the surface."),
};
// clang-format on

VrnMdlrFuncInfoStruct *RecordOf(void *Data)
{
    return static_cast<VrnMdlrFuncInfoStruct *>(Data);
}

VrnMdlrCrvSketchLclClass *LocalOf(VrnMdlrFuncInfoStruct *FI)
{
    return FI != nullptr && FI->_LclData != nullptr
               ? dynamic_cast<VrnMdlrCrvSketchLclClass *>(FI->_LclData)
               : nullptr;
}

// The object's matrix (object to world, row vectors) and its inverse; unit
// matrices for an object that has none. False when it cannot be inverted.
bool ObjectMatrices(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj, VornHmgnMatType ToWorld,
                    VornHmgnMatType ToObject)
{
    MatGenUnitMat(ToWorld);
    MatGenUnitMat(ToObject);
    const double *m = KelmoMdlrDllGetObjectMatrix(FI, const_cast<VPObjectStruct *>(Obj));
    if (m == nullptr)
        return true;
    std::copy(m, m + 16, &ToWorld[0][0]);
    return MatInverseMatrix(ToWorld, ToObject) != FALSE;
}

// Whether the parameters (u, v) are on the kept part of the object: always
// for a plain surface, inside the trimming loops for a trimmed one.
bool KeptAt(const VPObjectStruct *Obj, const double UV[2])
{
    return !VP_IS_TRIMSRF_OBJ(Obj) || Obj->U.TrimSrfs == nullptr ||
           TrimIsPointInsideTrimSrfUV(Obj->U.TrimSrfs, UV) != FALSE;
}

// The parameters of Point (in world space) on the surface of Obj: the pick's
// own when they map to the point, else the nearest surface point's (a view's
// pick may carry no parameters of its tessellation). False when there is
// none on the object's kept part.
bool SurfaceParamsOf(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj, const double Point[3],
                     double UV[2])
{
    const char *message = nullptr;
    const CagdSrfStruct *srf = VrnMdlrCrvSketchSurfaceOf(Obj, &message);
    VornHmgnMatType toWorld, toObject;
    if (srf == nullptr || !ObjectMatrices(FI, Obj, toWorld, toObject))
        return false;
    double local[3];
    MatMultPtby4by4(local, Point, toObject);
    double at[3];
    CagdSrfEvalToE3(srf, UV[0], UV[1], at);
    CagdBBoxStruct box;
    CagdSrfBBox(srf, &box);
    const double size = std::max(
        {box.Max[0] - box.Min[0], box.Max[1] - box.Min[1], box.Max[2] - box.Min[2], 1e-12});
    if (std::hypot(at[0] - local[0], at[1] - local[1], at[2] - local[2]) <= kParamCheckTol * size &&
        KeptAt(Obj, UV))
        return true;
    double nearest[2];
    if (MvarDistSrfPoint(srf, nullptr, local, 0, TRUE, 1e-3, 1e-10, nullptr, nearest, 0) ==
            nullptr ||
        !KeptAt(Obj, nearest))
        return false;
    UV[0] = nearest[0];
    UV[1] = nearest[1];
    return true;
}

// The front point of Obj under the pointer (in world space) and its
// parameters, on its kept (untrimmed) part: a surface shown by its isolines
// is picked at the isoline nearest the pointer, which may lie on its back.
bool FrontPointUnderPointer(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj,
                            const VrnMdlrMouseEventStruct *Event, double Point[3], double UV[2])
{
    const char *message = nullptr;
    const CagdSrfStruct *srf = VrnMdlrCrvSketchSurfaceOf(Obj, &message);
    const TrimSrfStruct *trimmed = VP_IS_TRIMSRF_OBJ(Obj) ? Obj->U.TrimSrfs : nullptr;
    return srf != nullptr &&
           VrnMdlrSurfaceUnderPointer(
               Event, srf, trimmed,
               KelmoMdlrDllGetObjectMatrix(FI, const_cast<VPObjectStruct *>(Obj)), Point, UV);
}

// The active view's projection times its view matrix, in the kernel's
// row-vector form, as a mouse event from that view carries it. False
// without a view window.
bool ActiveViewMatrix(VrnMdlrFuncInfoStruct *FI, double Matrix[4][4])
{
    double view[16], projection[16];
    if (!KelmoMdlrDllGetViewMat(FI, view) || !KelmoMdlrDllGetProjMat(FI, projection))
        return false;
    // Both column after column: the product read row by row.
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++) {
            double sum = 0.0;
            for (int k = 0; k < 4; k++)
                sum += projection[4 * k + r] * view[4 * c + k];
            Matrix[c][r] = sum;
        }
    return true;
}

// The first run: domains, the object edited (if any), the handlers and the
// pick masks. False when the object edited is missing.
bool FirstRun(VrnMdlrFuncInfoStruct *FI, VrnMdlrCrvSketchLclClass *Data)
{
    KelmoMdlrDllSetIntInputDomain(FI, 2, 0x7fffffff, 1, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0, 1, 3, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0, 2.3197171528332553e25, 4, 0);
    Data->HandToSketch();
    if (FI->IsGeomEditing()) {
        VPObjectStruct *obj = KelmoMdlrDllGetObjByName(FI, FI->ResultName, kObjByNameFlags, false);
        if (obj == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Failed to find geometry titled \"%s\".",
                                     FI->ResultName);
            return false;
        }
        const char *srfName = VrnDspGetObjParamString(obj, true);
        VPObjectStruct *srf = srfName != nullptr && srfName[0] != '\0'
                                  ? KelmoMdlrDllGetObjByName(FI, srfName, kObjByNameFlags, false)
                                  : nullptr;
        if (srf == nullptr)
            KelmoMdlrDllStatusPrintf(
                FI, 0, "Curve is not found to be on a surface.  Editing will be direct.");
        Data->Sketch.Load(FI, obj, srf);
    }
    KelmoMdlrDllPushMouseEventFunc(FI, VrnMdlrCrvSketchMouseCB, VRN_MDLR_MOUSE_EVENT_MASK,
                                   VRN_MDLR_MOD_CTRL, FI);
    KelmoMdlrDllPushGenericEventFunc(FI, VrnMdlrCrvSketchSpatialCB, false, FI, 0, 1.0);
    // The curve being drawn must never be picked as the object sketched on,
    // nor may a camera, light, axis or grid shown in front of the geometry.
    VrnMdlrPickFilters &filters = Data->PickFilters;
    filters.Save(FI);
    filters.Narrow(FI, filters.Kind() & kGeometryKindBit, filters.Geom() & ~kCurveGeomBit);
    return true;
}

} // namespace

VrnMdlrCrvSketchLclClass::VrnMdlrCrvSketchLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI)
{
    PointParams(1, &Order, &EndCond, &ParamAccuracy, &EuclidAccuracy, &Parametrization);
}

void VrnMdlrCrvSketchLclClass::HandToSketch()
{
    const char *name = GetName();
    Sketch.SetParameters(Order, EndCond, Parametrization, ParamAccuracy, EuclidAccuracy,
                         name != nullptr ? name : "None");
}

bool VrnMdlrCrvSketchRegister()
{
    return VrnMdlrRegisterGroup(SketchFunctions, "Sketch", kCrvSketchIcon);
}

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    VrnMdlrCrvSketchRegister();
    return true;
}

void VrnMdlrCrvSketch(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new VrnMdlrCrvSketchLclClass(FI));
        return;
    }
    VrnMdlrCrvSketchLclClass *data = LocalOf(FI);
    if (data == nullptr)
        return;
    if (KelmoMdlrDllGetInputParameters(FI) != nullptr)
        data->HandToSketch();
    if (FI->RunCount == 0 && !FirstRun(FI, data))
        return;
    switch (FI->Event) {
    case VRN_MDLR_EVENT_INTERMEDIATE:
        if (data->State != kSketchDrawing)
            data->Sketch.Refit(FI);
        break;
    case VRN_MDLR_EVENT_OK:
    case VRN_MDLR_EVENT_APPLY:
        if (FI->Event == VRN_MDLR_EVENT_OK)
            data->PickFilters.Restore(FI);
        data->Sketch.Commit(FI);
        data->Sketch.Clear();
        data->State = kSketchIdle;
        break;
    case VRN_MDLR_EVENT_CANCEL:
        data->Sketch.Clear();
        data->State = kSketchIdle;
        data->PickFilters.Restore(FI);
        break;
    default:
        break;
    }
}

int VrnMdlrCrvSketchMouseCB(VrnMdlrMouseEventStruct *Event)
{
    VrnMdlrFuncInfoStruct *fi = RecordOf(Event->Data);
    VrnMdlrCrvSketchLclClass *data = LocalOf(fi);
    if (data == nullptr)
        return 0;
    if (Event->Type == VRN_MDLR_MOUSE_LEFT_UP && data->State == kSketchDrawing)
        data->State = kSketchEnded;
    if ((Event->Modifiers & VRN_MDLR_MOD_CTRL) == 0)
        return 0;
    const VPObjectStruct *picked = Event->PObj;
    if (picked == nullptr || picked->ObjName == nullptr || picked->ObjName[0] == '\0')
        return 1;
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN:
        if (data->State == kSketchResumable) {
            data->State = kSketchDrawing;
        } else if (data->State == kSketchIdle) {
            data->Sketch.SetSurfaceObject(picked);
            data->State = kSketchDrawing;
        }
        break;
    case VRN_MDLR_MOUSE_LEFT_UP:
        if (data->State == kSketchDrawing)
            data->State = kSketchEnded;
        break;
    case VRN_MDLR_MOUSE_OTHER:
        if (data->State == kSketchDrawing) {
            double uv[2] = {Event->UV[0], Event->UV[1]};
            double at[3] = {Event->Coord[0], Event->Coord[1], Event->Coord[2]};
            const bool onSurface = VP_IS_SRF_OBJ(picked) || VP_IS_TRIMSRF_OBJ(picked);
            const bool front = onSurface && FrontPointUnderPointer(fi, picked, Event, at, uv);
            const bool hasUV =
                !data->NoParameters && onSurface && (front || SurfaceParamsOf(fi, picked, at, uv));
            data->Sketch.AddPoint(fi, picked, at, hasUV ? uv : nullptr);
            KelmoMdlrDllRequestIntermediateUpdate(fi, false);
        }
        break;
    case kSketchMouseWarp:
        if (data->State == kSketchEnded) {
            double screen[3] = {0, 0, 0};
            if (KelmoMdlrDllObj2ScrnCoords(fi, Event->Coord, screen, false))
                KelmoMdlrDllSetCursorPosition(fi, static_cast<int>(screen[0]),
                                              static_cast<int>(screen[1]));
            data->State = kSketchResumable;
        }
        break;
    default:
        break;
    }
    return 1;
}

int VrnMdlrCrvSketchSpatialCB(VrnMdlrGenericEventStruct *Event)
{
    if (Event == nullptr || Event->Type != VRN_MDLR_GENERIC_SPATIAL)
        return 0;
    const auto *payload = reinterpret_cast<const VrnMdlrSpatialMMouseEventStruct *>(Event->Data);
    VrnMdlrFuncInfoStruct *fi = payload->FuncInfo != nullptr ? payload->FuncInfo : Event->FuncInfo;
    VrnMdlrCrvSketchLclClass *data = LocalOf(fi);
    if (data == nullptr)
        return 0;
    if (data->EndCondLockPending) {
        KelmoMdlrDllEnableInputParameter(fi, false, kEndCondParam, -1);
        data->EndCondLockPending = 0;
    }
    // The spatial interface's "closed" option switches open and periodic only.
    if (const uint8_t *options = VrnMdlrSpatialUIStateOf(*payload)) {
        int wanted = data->EndCond;
        if (options[0] == 0 && data->EndCond == CAGD_END_COND_PERIODIC)
            wanted = CAGD_END_COND_OPEN;
        else if (options[0] == 1 && data->EndCond == CAGD_END_COND_OPEN)
            wanted = CAGD_END_COND_PERIODIC;
        if (wanted != data->EndCond) {
            data->EndCond = wanted;
            const int refresh = KelmoMdlrDllEnableIntermediateRefresh(fi, 0);
            KelmoMdlrDllSetInputParameter(fi, kEndCondParam, &data->EndCond);
            KelmoMdlrDllEnableIntermediateRefresh(fi, refresh);
            data->HandToSketch();
        }
    }
    const int code = payload->EventCode[0];
    const bool grab = code == VRN_MDLR_HAND_POINTING;
    int mouseCode = VRN_MDLR_MOUSE_OTHER, modifiers = VRN_MDLR_MOD_CTRL;
    if (!data->HandGrabbing && !grab) {
        modifiers = 0;
        data->Sketch.Refit(fi);
    } else if (!data->HandGrabbing && grab) {
        mouseCode = VRN_MDLR_MOUSE_LEFT_DOWN;
        if (data->HandReleased) {
            data->State = kSketchResumable;
            data->HandReleased = 0;
        }
        data->Sketch.Refit(fi);
    } else if (data->HandGrabbing && !grab) {
        mouseCode = VRN_MDLR_MOUSE_LEFT_UP;
        data->HandReleased = 1;
    }
    data->HandGrabbing = grab;
    // The hand picks what lies under it in the view; over nothing, a running
    // stroke goes on over the object it was started on.
    VrnMdlrMouseEventStruct mouse{};
    for (int c = 0; c < 3; c++)
        mouse.Coord[c] = mouse.ScaledCoord[c] = payload->Pos[0][c];
    double screen[3] = {0, 0, 0};
    VrnMdlrPickResultStruct pick{};
    if (KelmoMdlrDllObj2ScrnCoords(fi, payload->Pos[0], screen, true)) {
        pick = KelmoMdlrDllGeometricObjectSelection(fi, screen[0], screen[1], 0);
        // The hand stands where a pointer would in the active view: with
        // the view's matrix the stroke meets a surface along the eye ray, as
        // from the mouse, not at the picked isoline (which may be on its back).
        if (ActiveViewMatrix(fi, mouse.ViewMat)) {
            mouse.WinX = screen[0];
            mouse.WinY = screen[1];
        }
    }
    if (pick.Object != nullptr) {
        mouse.PObj = pick.Object;
        for (int c = 0; c < 3; c++)
            mouse.Coord[c] = mouse.ScaledCoord[c] = pick.Point[c];
        if (pick.HasParameters)
            for (int c = 0; c < 3; c++)
                mouse.UV[c] = static_cast<float>(pick.Parameters[c]);
    } else if (!data->Sketch.SurfaceName().empty()) {
        mouse.PObj = KelmoMdlrDllGetObjByName(fi, data->Sketch.SurfaceName().c_str(),
                                              kObjByNameFlags, false);
    }
    mouse.Modifiers = modifiers;
    mouse.Type = mouseCode;
    mouse.Data = fi;
    const int refresh = KelmoMdlrDllEnableIntermediateRefresh(fi, 0);
    data->NoParameters = pick.Object == nullptr || !pick.HasParameters;
    VrnMdlrCrvSketchMouseCB(&mouse);
    data->NoParameters = false;
    KelmoMdlrDllEnableIntermediateRefresh(fi, refresh);
    if (code == VRN_MDLR_HAND_APPLY || code == VRN_MDLR_HAND_CANCEL || code == VRN_MDLR_HAND_OK) {
        data->HandGrabbing = 0;
        KelmoMdlrDllTriggerModelingFunc(fi, code == VRN_MDLR_HAND_APPLY    ? VRN_MDLR_EVENT_APPLY
                                            : code == VRN_MDLR_HAND_CANCEL ? VRN_MDLR_EVENT_CANCEL
                                                                           : VRN_MDLR_EVENT_OK);
        KelmoMdlrDllRequestIntermediateUpdate(fi, false);
        if (code != VRN_MDLR_HAND_APPLY)
            data->EndCondLockPending = 1;
    }
    return 1;
}
