// MR Curve Edit: the modelling function and its routines (loading, surface
// information, undo, end conditions, the decomposition and the preview).
#include <cmath>
#include <cstring>
#include <strings.h>

#include "KelmoDllMRCrvs.h"
#include "VrnDspBasicDefs.h"
#include "VrnMdlrHostWords.h"
#include "cagd_bsp_basis.h"
#include "cagd_knot_kind.h"
#include "symb.h"

namespace
{

constexpr int kObjByNameFlags = 2;

void FreeSurfaceInfo(VrnMdlrMRCrvLclClass *Data)
{
    // Both pointers are set to null after release, because this runs from the destructor, the
    // reset and every re-read of the surface information; a second call must not free the same
    // memory again.
    if (Data->UVCurve != nullptr)
        CagdCrvFree(Data->UVCurve);
    Data->UVCurve = nullptr;
    VornFree(Data->SurfaceName);
    Data->SurfaceName = nullptr;
}

int EndCondOf(const CagdCrvStruct *Crv)
{
    // The periodic flag decides first: a periodic curve has a longer knot vector than Length +
    // Order entries, and the knot test is told only those two numbers.
    return Crv->Periodic ? CAGD_END_COND_PERIODIC
                         : BspIsKnotUniform(Crv->Length, Crv->Order, Crv->KnotVector);
}

// Copies the curve's own settings into the panel fields, so that the next ApplySettings finds no
// difference and leaves a freshly loaded or restored curve as it is. Both loading and undo rely on
// this.
void TakeSettingsFrom(VrnMdlrMRCrvLclClass *Data, const CagdCrvStruct *Crv)
{
    Data->Rational = CAGD_IS_RATIONAL_PT(Crv->PType) ? 1 : 0;
    Data->Order = Crv->Order;
    Data->EndCond = EndCondOf(Crv);
}

// The same dimension with the wanted rationality.
CagdPointType WithRationality(CagdPointType PType, bool Rational)
{
    // Point types come in pairs that differ in the lowest bit, with the rational one odd. Type 5
    // gives base 4, so the result is 4 without weights and 5 with them; the dimension is
    // untouched.
    const int base = static_cast<int>(PType) & ~1;
    return static_cast<CagdPointType>(base + (Rational ? 1 : 0));
}

} // namespace

VrnMdlrMRCrvLclClass::VrnMdlrMRCrvLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI)
{
    // The order of the fields fixes the parameter numbers used in the rest of the code: CurveParam
    // is 1, CtlPtEdit 2, Rational 3, Order 4, EndCond 5 and Support 6. Moving a field here means
    // changing the numbers in Edit, ApplySettings and the key handler too.
    PointParams(1, &CurveParam, &CtlPtEdit, &Rational, &Order, &EndCond, &Support);
}

VrnMdlrMRCrvLclClass::~VrnMdlrMRCrvLclClass()
{
    FreeSurfaceInfo(this);
    if (Curve != nullptr)
        CagdCrvFree(Curve);
}

namespace
{

// The surface of a plain or trimmed surface object, or null.
const CagdSrfStruct *SurfaceOf(const VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return nullptr;
    if (VP_IS_SRF_OBJ(Obj))
        return Obj->U.Srfs;
    if (VP_IS_TRIMSRF_OBJ(Obj) && Obj->U.TrimSrfs != nullptr)
        return Obj->U.TrimSrfs->Srf;
    return nullptr;
}

} // namespace

// Looks the surface up by its stored name on each call instead of keeping a pointer, so a surface
// that has vanished from the scene shows up as null. Callers only read the result and must not
// free it. Trimmed, when given, is null unless the object is a trimmed surface.
const CagdSrfStruct *VrnMdlrMRCrvSurface(VrnMdlrFuncInfoStruct *FI, const TrimSrfStruct **Trimmed)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    if (Trimmed != nullptr)
        *Trimmed = nullptr;
    if (data->SurfaceName == nullptr)
        return nullptr;
    // The look-up gives the object as it is shown (a copy with its object
    // matrix applied), so its geometry is in world space as it stands.
    VPObjectStruct *obj = KelmoMdlrDllGetObjByName(FI, data->SurfaceName, kObjByNameFlags, false);
    const CagdSrfStruct *srf = SurfaceOf(obj);
    if (srf != nullptr && Trimmed != nullptr && VP_IS_TRIMSRF_OBJ(obj))
        *Trimmed = obj->U.TrimSrfs;
    return srf;
}

bool VrnMdlrMRCrvOnSurface(VrnMdlrFuncInfoStruct *FI)
{
    // Both halves are needed: a UV curve whose surface can no longer be found counts as a plain
    // space curve. Callers use this to choose which of the two curves is the one being edited.
    return VrnMdlrMRCrvLocal(FI)->UVCurve != nullptr && VrnMdlrMRCrvSurface(FI) != nullptr;
}

void VrnMdlrMRCrvReadUVInfo(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    // The old information goes first, so that each early return below leaves the curve as a plain
    // space curve and never paired with the surface of a previous one.
    FreeSurfaceInfo(data);
    const VPObjectStruct *uv = AttrIDGetObjectObjAttrib(Obj, kMRAttrUVCurve);
    const char *aux = AttrIDGetObjectStrAttrib(Obj, kMRAttrAuxParams);
    if (uv == nullptr || !VP_IS_CRV_OBJ(uv) || uv->U.Crvs == nullptr || aux == nullptr)
        return;
    const char *name = VrnDspGetObjParamString(Obj, true);
    // The name is stored only if it leads to a surface now. SurfaceName and UVCurve are then set
    // together, which keeps them either both present or both absent after a read.
    if (SurfaceOf(KelmoMdlrDllGetObjByName(FI, name, kObjByNameFlags, false)) == nullptr)
        return;
    data->SurfaceName = VornStrdup(name);
    data->UVCurve = CagdCrvCopy(uv->U.Crvs);
}

void VrnMdlrMRCrvAttachUVInfo(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    if (Obj == nullptr || data->UVCurve == nullptr || data->SurfaceName == nullptr)
        return;
    // The object gets its own copy of the UV curve, since the working one goes on being edited and
    // is freed separately.
    AttrIDSetObjectObjAttrib(Obj, kMRAttrUVCurve, VPGenCRVObject(CagdCrvCopy(data->UVCurve)),
                             false);
    VrnDspSetObjParamString(Obj, data->SurfaceName, false);
}

// Replaces the working curve with a private copy of Obj's curve or, when Obj is null, of the
// object named in parameter 1. Returns false and keeps the present curve if there is no usable
// Bezier or B-spline curve. On success the panel settings, the selection and the surface
// information all follow the new curve.
bool VrnMdlrMRCrvLoadCurve(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    if (Obj == nullptr && data->CurveParam.Name != nullptr && data->CurveParam.Name[0] != '\0')
        Obj = KelmoMdlrDllGetObjByName(FI, data->CurveParam.Name, kObjByNameFlags, false);
    if (Obj == nullptr || !VP_IS_CRV_OBJ(Obj) || Obj->U.Crvs == nullptr)
        return false;
    const CagdCrvStruct *crv = Obj->U.Crvs;
    if (crv->GType != CAGD_CBEZIER_TYPE && crv->GType != CAGD_CBSPLINE_TYPE) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Only Bezier or B-spline curves.");
        return false;
    }
    CagdCrvStruct *copy = nullptr;
    if (crv->GType == CAGD_CBEZIER_TYPE) {
        copy = CagdCnvrtBzr2BspCrv(crv);
        // Remembered so that Edit can hand back a Bezier curve at the end if the edited one still
        // has that form.
        data->WasBezier = 1;
        KelmoMdlrDllStatusPrintf(FI, 0, "Bezier curve converted to a B-spline curve.");
    } else {
        copy = CagdCrvCopy(crv);
        data->WasBezier = 0;
    }
    if (copy == nullptr)
        return false;
    AttrFreeAttributes(&copy->Attr);
    // The old curve is released only once the new copy is known to exist, so a failed conversion
    // does not leave the dialog without a curve.
    if (data->Curve != nullptr)
        CagdCrvFree(data->Curve);
    data->Curve = copy;
    TakeSettingsFrom(data, copy);
    data->Selected = -1;
    VrnMdlrMRCrvReadUVInfo(FI, Obj);
    return true;
}

// Snapshots the working curve together with its UV curve and surface name, so that an undo
// restores both representations. It must be called before a change, not after it, and does nothing
// while no curve is loaded.
void VrnMdlrMRCrvPushUndo(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    if (data->Curve == nullptr)
        return;
    VPObjectStruct *entry = VPGenCRVObject(CagdCrvCopy(data->Curve));
    VrnMdlrMRCrvAttachUVInfo(FI, entry);
    FI->PushUndoObj(entry);
    VPFreeObject(entry);
}

void VrnMdlrMRCrvUndo(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    VPObjectStruct *entry = FI->PopUndoObj();
    if (entry == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Undo list is empty.");
        return;
    }
    if (VP_IS_CRV_OBJ(entry) && entry->U.Crvs != nullptr) {
        if (data->Curve != nullptr)
            CagdCrvFree(data->Curve);
        data->Curve = CagdCrvCopy(entry->U.Crvs);
        // The UV information is re-read from the entry, because the snapshot carried it as
        // attributes. An entry without it turns the working curve back into a plain space curve.
        VrnMdlrMRCrvReadUVInfo(FI, entry);
        TakeSettingsFrom(data, data->Curve);
        // The restored curve may have fewer points than the one it replaces, so the old index
        // could lie past its end.
        data->Selected = -1;
    }
    VPFreeObject(entry);
}

// Takes ownership of Crv: the periodic case frees it and returns another curve, so callers must
// store the result in place of the pointer they passed. An unknown condition, or a periodic curve
// that cannot be created, gives Crv back unchanged.
CagdCrvStruct *VrnMdlrMRCrvApplyEndCond(CagdCrvStruct *Crv, int EndCond)
{
    if (Crv == nullptr)
        return nullptr;
    const int len = Crv->Length, order = Crv->Order;
    switch (EndCond) {
    case CAGD_END_COND_GENERAL: Crv->Periodic = FALSE; break;
    case CAGD_END_COND_OPEN:
    case CAGD_END_COND_FLOAT: {
        // A fresh vector: an order change leaves the old one the wrong size.
        double *kv = static_cast<double *>(VornMalloc(sizeof(double) * (len + order)));
        if (EndCond == CAGD_END_COND_OPEN)
            BspKnotUniformOpen(len, order, kv);
        else
            BspKnotUniformFloat(len, order, kv);
        VornFree(Crv->KnotVector);
        Crv->KnotVector = kv;
        Crv->Periodic = FALSE;
        break;
    }
    case CAGD_END_COND_PERIODIC: {
        CagdCrvStruct *periodic = BspPeriodicCrvNew(len, order, TRUE, Crv->PType);
        if (periodic == nullptr)
            return Crv;
        // Points[0] holds the weights and exists only for rational types. With size 4 a rational
        // curve copies indices 0 to 3; with size 3 a non-rational one copies 1 to 3.
        const int size = CAGD_PT_SIZE(Crv->PType);
        const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
        for (int c = rational ? 0 : 1; c < size + (rational ? 0 : 1); c++)
            std::memcpy(periodic->Points[c], Crv->Points[c], sizeof(double) * len);
        // The periodic vector is built for the points with the first Order - 1 of them counted
        // again. Six points of order 4 count as 9, which takes 9 + 4 = 13 knots.
        BspKnotUniformPeriodic(len + order - 1, order, periodic->KnotVector);
        double t0, t1;
        // The new knots are stretched to the domain of the curve being replaced, which has to be
        // read before that curve is freed below.
        if (CagdCrvDomain(Crv, &t0, &t1))
            CagdCrvSetDomain(periodic, t0, t1);
        periodic->Attr = AttrCopyAttributes(Crv->Attr);
        CagdCrvFree(Crv);
        return periodic;
    }
    default: break;
    }
    return Crv;
}

// Rebuilds the space curve from the UV curve and the surface. It must follow every change to the
// UV curve, or Curve would still show the old shape. If any step fails, the previous space curve
// stays.
void VrnMdlrMRCrvRecompose(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    const CagdSrfStruct *srf = VrnMdlrMRCrvSurface(FI);
    if (srf == nullptr || data->UVCurve == nullptr)
        return;
    // A periodic UV curve is opened for the composition on a temporary, so the stored one keeps
    // its periodic form for further editing.
    CagdCrvStruct *uv = data->UVCurve->Periodic ? CagdCnvrtBsp2OpenCrv(data->UVCurve)
                                                : CagdCrvCopy(data->UVCurve);
    if (uv == nullptr)
        return;
    CagdCrvStruct *composed = SymbComposeSrfCrv(srf, uv, FALSE, 0);
    CagdCrvFree(uv);
    if (composed == nullptr)
        return;
    if (data->Curve != nullptr)
        CagdCrvFree(data->Curve);
    data->Curve = composed;
}

// Keeps Decomp in step with the edited curve: OK and cancel drop it, and previews and undo rebuild
// it. While a drag is running it is left alone, so all steps of the drag work on the decomposition
// built before it began.
void VrnMdlrMRCrvBuildDecomp(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    if (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_CANCEL) {
        data->MRDragging = 0;
        data->Decomp.reset();
        return;
    }
    if ((FI->Event != VRN_MDLR_EVENT_INTERMEDIATE && FI->Event != VRN_MDLR_EVENT_UNDO) ||
        data->MRDragging)
        return;
    const CagdCrvStruct *w = VrnMdlrMRCrvOnSurface(FI) ? data->UVCurve : data->Curve;
    if (w == nullptr || w->KnotVector == nullptr)
        return;
    // The point count matches the length of the knot vector, so a periodic curve counts its
    // wrapped points as well: 6 points of order 4 give 9.
    const int n = w->Length + (w->Periodic ? w->Order - 1 : 0);
    data->Decomp = std::make_unique<VrnMdlrMRDecompStruct>(VrnMdlrMRDecompBuild(
        n, w->Order, data->EndCond == CAGD_END_COND_PERIODIC, w->KnotVector));
}

// Maps each UV control point to its place on the surface, which gives the points something to be
// drawn and picked at in space. The result is a set of point positions, not the composed curve.
// The caller frees it; null means there is no surface, and callers then use Curve itself.
CagdCrvStruct *VrnMdlrMRCrvSurfaceImage(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    const CagdSrfStruct *srf = VrnMdlrMRCrvSurface(FI);
    if (srf == nullptr || data->UVCurve == nullptr)
        return nullptr;
    const CagdCrvStruct *uv = data->UVCurve;
    // The coercion serves to get a curve of the same length with room for three coordinates; its
    // points are all overwritten below.
    CagdCrvStruct *image = CagdCoerceCrvTo(uv, CAGD_PT_E3_TYPE, FALSE);
    if (image == nullptr)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(uv->PType);
    for (int i = 0; i < uv->Length; i++) {
        // Rational points are stored multiplied by their weight, so the surface parameters need a
        // division first: a stored 1.0 with weight 2 means u = 0.5.
        const double w = rational ? uv->Points[0][i] : 1.0;
        const double u = uv->Points[1][i] / w, v = uv->Points[2][i] / w;
        double e3[3] = {0, 0, 0};
        CagdSrfEvalToE3(srf, u, v, e3);
        for (int c = 0; c < 3; c++)
            image->Points[c + 1][i] = e3[c];
    }
    return image;
}

VPObjectStruct *VrnMdlrMRCrvRegion(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    const CagdCrvStruct *w = VrnMdlrMRCrvOnSurface(FI) ? data->UVCurve : data->Curve;
    if (w == nullptr || data->Decomp == nullptr)
        return nullptr;
    // Support is a percentage on the panel and a fraction here, so 25 becomes 0.25.
    return VrnMdlrMRDecompRegion(*data->Decomp, w, data->Support / 100.0, data->MRParam);
}

// Shows the working curve as a result, then the aids of the active mode: the control points, or
// the part of the curve a multi-resolution drag would affect. Curve must not be null; Edit returns
// before this call if it is.
void VrnMdlrMRCrvShowPreview(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    VPObjectStruct *preview = VPGenCRVObject(CagdCrvCopy(data->Curve));
    VrnMdlrInsertResult(FI, preview, data->GetName());
    if (data->CtlPtEdit) {
        CagdCrvStruct *image = VrnMdlrMRCrvSurfaceImage(FI);
        const CagdCrvStruct *p = image != nullptr ? image : data->Curve;
        KelmoMdlrDllAddTempDisplayObject(FI, VPGenCRVObject(CagdCrvCopy(data->Curve)), false, 2, 1,
                                         true);
        const bool rational = CAGD_IS_RATIONAL_PT(p->PType);
        for (int i = 0; i < p->Length; i++) {
            double e3[3] = {0, 0, 0};
            CagdCoerceToE3(e3, p->Points, i, p->PType);
            VPObjectStruct *pt = VPGenPTObject(&e3[0], &e3[1], &e3[2]);
            if (rational)
                AttrIDSetObjectRealAttrib(pt, kMRAttrWeight, p->Points[0][i]);
            if (i == data->Selected)
                KelmoMdlrDllAddTempDisplayObject(FI, pt, false, 3, 3, true);
            else
                KelmoMdlrDllAddTempDisplayObject(FI, pt, false, 2, 2, false);
            VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, pt);
            const VrnMdlrPanelCommonStateStruct *state = KelmoMdlrDllGetPanelCommonState(FI);
            if (props != nullptr && state != nullptr) {
                // The scene's default size times the panel's control: a default of 2 with a
                // control of 1.5 draws points of size 3.
                const double size = data->PointScale * state->PointSize;
                KelmoMdlrDllSetOGLProp(FI, props, "PtSize", VRN_MDLR_OGL_PROP_REAL, &size);
            }
        }
        if (image != nullptr)
            CagdCrvFree(image);
    } else if (data->MRParam != kMRNoParam) {
        VPObjectStruct *region = VrnMdlrMRCrvRegion(FI);
        if (region != nullptr) {
            VPSetObjectName(region, "MRRegion");
            KelmoMdlrDllAddTempDisplayObject(FI, region, false, 5, 3, false);
        }
    }
}

// Brings the data back to the state without a curve and gives the user's pick filters back. Used
// on OK, on cancel and when the surface of the curve has disappeared.
void VrnMdlrMRCrvReset(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    data->MRDragging = 0;
    data->Decomp.reset();
    if (data->Curve != nullptr)
        CagdCrvFree(data->Curve);
    data->Curve = nullptr;
    FreeSurfaceInfo(data);
    data->MRParam = kMRNoParam;
    data->Selected = -1;
    data->PickFilters.Restore(FI);
}

namespace
{

void FirstRun(VrnMdlrFuncInfoStruct *FI, VrnMdlrMRCrvLclClass *Data, bool *Stop)
{
    if (FI->IsGeomEditing()) {
        VPObjectStruct *obj = KelmoMdlrDllGetObjByName(FI, FI->ResultName, kObjByNameFlags, false);
        if (obj == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Failed to find geometry titled \"%s\".", FI->ResultName);
            *Stop = true;
            return;
        }
        VrnMdlrMRCrvLoadCurve(FI, obj);
    }
    // Pushed after the load, so the bottom entry of the undo list is the curve as it was before
    // any edit. Without a loaded curve this adds nothing.
    VrnMdlrMRCrvPushUndo(FI);
    KelmoMdlrDllPushMouseEventFunc(FI, VrnMdlrMRCrvMouseCB, VRN_MDLR_MOUSE_EVENT_MASK,
                                   VRN_MDLR_MOD_CTRL, FI);
    KelmoMdlrDllPushKeyEventFunc(FI, VrnMdlrMRCrvKeyCB, FI);
    Data->PickFilters.Save(FI);
    // The points are drawn at the scene's default point size, scaled by the
    // panel's point-size control.
    if (VrnDspOglObjectPropsClass *defaults = KelmoMdlrDllGetDefaultOGLProps(FI))
        KelmoMdlrDllGetOGLProp(FI, defaults, "PtSize", VRN_MDLR_OGL_PROP_REAL, &Data->PointScale);
    // An order below 2 is refused by the panel itself, and Support stays within 1 to 100.
    KelmoMdlrDllSetIntInputDomain(FI, 2, kMRMaxInt, 4, 0);
    KelmoMdlrDllSetIntInputDomain(FI, 1, 100, 6, 0);
}

// Rationality, order and end conditions of the working curve as the panel
// asks for them.
void ApplySettings(VrnMdlrFuncInfoStruct *FI, VrnMdlrMRCrvLclClass *Data)
{
    if (Data->Rational != (CAGD_IS_RATIONAL_PT(Data->Curve->PType) ? 1 : 0)) {
        CagdCrvStruct *c =
            CagdCoerceCrvTo(Data->Curve, WithRationality(Data->Curve->PType, Data->Rational), FALSE);
        if (c != nullptr) {
            CagdCrvFree(Data->Curve);
            Data->Curve = c;
        }
        // The UV curve must change along with the space curve, since a later recomposition builds
        // Curve from it.
        if (Data->UVCurve != nullptr) {
            CagdCrvStruct *uv = CagdCoerceCrvTo(
                Data->UVCurve, WithRationality(Data->UVCurve->PType, Data->Rational), FALSE);
            if (uv != nullptr) {
                CagdCrvFree(Data->UVCurve);
                Data->UVCurve = uv;
            }
        }
    }
    const bool onSurface = VrnMdlrMRCrvOnSurface(FI);
    // A reference, so that a replacement curve returned by the end condition step below lands in
    // the right field.
    CagdCrvStruct *&work = onSurface ? Data->UVCurve : Data->Curve;
    if (Data->Order != work->Order) {
        if (Data->Order > work->Length) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Curve new order cannot be larger than curve length.");
            // A B-spline needs at least Order control points. Asking for order 6 on 4 points gives
            // order 4, and the panel is told so.
            Data->Order = work->Length;
            KelmoMdlrDllSetInputParameter(FI, 4, &Data->Order);
        }
        if (Data->Order != work->Order) {
            work->Order = Data->Order;
            // General knots of another order do not fit the new order.
            if (Data->EndCond == CAGD_END_COND_GENERAL) {
                Data->EndCond = CAGD_END_COND_OPEN;
                KelmoMdlrDllSetInputParameter(FI, 5, &Data->EndCond);
            }
        }
    }
    // This runs even when nothing was changed on the panel, because a new order alone leaves the
    // knot vector with the wrong number of entries.
    work = VrnMdlrMRCrvApplyEndCond(work, Data->EndCond);
    if (onSurface)
        VrnMdlrMRCrvRecompose(FI);
}

} // namespace

// One call serves one host event. The order is fixed: read the panel, undo or first-run setup,
// cancel, load a curve, check that its surface still exists, settle the editing mode, apply the
// settings, then preview or deliver the result. Each stage relies on the ones before it, and from
// the null check on Curve onward a curve is present.
void VrnMdlrMRCrvEdit(VrnMdlrFuncInfoStruct *FI)
{
    // Must come first, as everything after it reads the local data created here.
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new VrnMdlrMRCrvLclClass(FI));
        return;
    }
    VrnMdlrMRCrvLclClass *data = VrnMdlrMRCrvLocal(FI);
    KelmoMdlrDllGetInputParameters(FI);
    if (FI->Event == VRN_MDLR_EVENT_UNDO) {
        VrnMdlrMRCrvUndo(FI);
        // The restored curve's settings go back to the panel; otherwise the next call would read
        // the old values and apply them to the curve just restored.
        KelmoMdlrDllSetInputParameters(FI);
    } else if (FI->RunCount == 0) {
        bool stop = false;
        FirstRun(FI, data, &stop);
        if (stop)
            return;
    }
    if (FI->RunCount == 0 || FI->IntermediateWidgetMajor == 2) {
        VrnMdlrPickFilters &filters = data->PickFilters;
        // On a surface, curves are taken out of the pickable kinds, while a space curve adds the
        // temporary objects that the preview draws.
        filters.NarrowKind(FI, VrnMdlrMRCrvOnSurface(FI) ? filters.Kind() & ~kMRCurveKindBit
                                                         : filters.Kind() | VRN_MDLR_KIND_TEMPORARY);
    }
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        VrnMdlrMRCrvReset(FI);
        return;
    }
    // A call that names its curve from the start (a script, a direct call)
    // loads it as a pick of parameter 1 would.
    if (FI->IntermediateWidgetMajor == 1 || (data->Curve == nullptr && data->CurveParam.Name != nullptr)) {
        if (!VrnMdlrMRCrvLoadCurve(FI, nullptr))
            return;
        KelmoMdlrDllSetInputParameters(FI);
    }
    if (data->Curve == nullptr)
        return;
    if (data->SurfaceName != nullptr && VrnMdlrMRCrvSurface(FI) == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to find geometry titled \"%s\".", data->SurfaceName);
        VrnMdlrMRCrvReset(FI);
        return;
    }
    if (!data->CtlPtEdit) {
        // Order is degree plus one, so order 2 (straight segments) is refused and order 3
        // (quadratic) accepted. A refusal switches the panel to control-point editing and carries
        // on with the call.
        const char *why = CAGD_IS_RATIONAL_PT(data->Curve->PType)
                              ? "MR editing is not supported for rational curves."
                          : data->Order <= 2 ? "MR editing is supported for quadratic curves and above only."
                                             : nullptr;
        if (why != nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "%s", why);
            data->CtlPtEdit = 1;
            KelmoMdlrDllSetInputParameter(FI, 2, &data->CtlPtEdit);
        }
    }
    KelmoMdlrDllEnableInputParameter(FI, data->CtlPtEdit != 0, 3, -1);
    KelmoMdlrDllEnableInputParameter(FI, data->CtlPtEdit == 0, 6, -1);
    // Only parameters 2 to 5 reach this, and it stands before ApplySettings so that the entry
    // holds the curve as it was before the change.
    if (FI->IntermediateWidgetMajor >= 2 && FI->IntermediateWidgetMajor <= 5)
        VrnMdlrMRCrvPushUndo(FI);
    ApplySettings(FI, data);
    // Built after the settings, because it reads the order and the knots they may have replaced,
    // and before the preview, which needs it for the region.
    if (!data->CtlPtEdit)
        VrnMdlrMRCrvBuildDecomp(FI);
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE || FI->Event == VRN_MDLR_EVENT_UNDO) {
        VrnMdlrMRCrvShowPreview(FI);
    } else if (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY) {
        // A loaded Bezier curve goes back as one only while it is still a single segment: open
        // ends and as many points as the order. With order 4, 4 points qualify; after adding a
        // fifth the result stays a B-spline.
        CagdCrvStruct *result =
            data->WasBezier && BspCrvOpenEnd(data->Curve) && data->Curve->Order == data->Curve->Length
                ? CagdCnvrtBsp2BzrCrv(data->Curve)
                : CagdCrvCopy(data->Curve);
        VPObjectStruct *obj = VPGenCRVObject(result);
        VrnMdlrMRCrvAttachUVInfo(FI, obj);
        VrnMdlrInsertResult(FI, obj, data->GetName());
    }
    if (FI->Event == VRN_MDLR_EVENT_OK)
        VrnMdlrMRCrvReset(FI);
}
