// VGDrawObject: any kernel object drawn by the drawer of its kind.
#include "mvar.h"
#include "vg/draw_common.h"
#include "common/exception_guard.h"

namespace {

// A point list of one vertex, or a segment from the origin for a vector.
VornBType DrawPointLike(const double P[3], bool IsVector)
{
    using namespace vorn::vg;
    PolyList out;
    const double origin[3] = {0.0, 0.0, 0.0};
    if (IsVector) {
        const double seg[6] = {origin[0], origin[1], origin[2], P[0], P[1], P[2]};
        out.AppendPolyline(seg, 2);
        DeliverPolylines(out.Release());
        return TRUE;
    }
    // Each step runs only if the one before it succeeded, and each new object takes over the
    // previous one. On failure there is thus a single owner to free: the polygon if it was made,
    // otherwise the vertex.
    VPVertexStruct *v = NewVertex(P, nullptr, nullptr);
    VPPolygonStruct *pl = v != nullptr ? VPAllocPolygon(0, v, nullptr) : nullptr;
    VPObjectStruct *obj = pl != nullptr ? VPGenPointListObject("", pl, nullptr) : nullptr;
    if (obj == nullptr) {
        if (pl != nullptr)
            VPFreePolygon(pl);
        else
            VPFreeVertex(v);
        return FALSE;
    }
    // The object lives only for this call; a callback that wants the data later has to copy it.
    Deliver(obj);
    VPFreeObject(obj);
    return TRUE;
}

// Draws by converting to the curve, surface or trivariate of the same dimension and going back
// through VGDrawObject, so the display settings apply as they do to those kinds.
VornBType DrawMultiVar(VPObjectStruct *Obj)
{
    const MvarMVStruct *mv = Obj->U.MultiVars;
    if (mv == nullptr || mv->Dim < 1 || mv->Dim > 3) {
        VPFatalError(VP_ERR_WRONG_OBJ_TYPE);
        return FALSE;
    }
    VPObjectStruct *ff = nullptr;
    if (mv->Dim == 1) {
        CagdCrvStruct *c = MvarCnvrtMVToCrv(mv);
        ff = c != nullptr ? VPGenCRVObject(c) : nullptr;
    }
    else if (mv->Dim == 2) {
        CagdSrfStruct *s = MvarCnvrtMVToSrf(mv, FALSE);
        ff = s != nullptr ? VPGenSRFObject(s) : nullptr;
    }
    else {
        TrivTVStruct *tv = MvarCnvrtMVToTV(mv);
        ff = tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
    }
    if (ff == nullptr)
        return FALSE;
    // Polylines or polygons that a drawer caches go on this temporary, not on Obj, so a
    // multivariate is converted again at every draw.
    const VornBType ok = VGDrawObject(ff);
    VPFreeObject(ff);
    return ok;
}

} // namespace

extern "C" {

VornBType VGDrawObject(VPObjectStruct *Obj)
try {
    if (Obj == nullptr) {
        VornFatalError("VGDrawObject: null object\n");
        return FALSE;
    }
    switch (Obj->ObjType) {
    case VP_OBJ_POLY:
        // The poly drawer returns nothing, so this is TRUE even when no callback is installed.
        VGDrawPolyObject(Obj);
        return TRUE;
    case VP_OBJ_POINT:
        return DrawPointLike(Obj->U.Pt, false);
    case VP_OBJ_VECTOR:
        return DrawPointLike(Obj->U.Vec, true);
    case VP_OBJ_CTLPT: {
        // The slot layout: the weight in slot 0, the coordinates from slot 1.
        double e3[CAGD_MAX_PT_SIZE] = {};
        CagdCoercePointsTo(e3, CAGD_PT_E3_TYPE, Obj->U.CtlPt.Coords, Obj->U.CtlPt.PtType);
        const double pt[3] = {e3[1], e3[2], e3[3]};
        return DrawPointLike(pt, false);
    }
    case VP_OBJ_CURVE:
        return VGDrawCurve(Obj);
    case VP_OBJ_SURFACE:
        return VGDrawSurface(Obj);
    case VP_OBJ_STRING:
        return VGDrawString(Obj);
    case VP_OBJ_LIST_OBJ: {
        VornBType ok = TRUE;
        // The list has no count here; the first null member ends it, and an empty list gives TRUE.
        for (int i = 0;; ++i) {
            VPObjectStruct *member = VPListObjectGet(Obj, i);
            if (member == nullptr)
                break;
            // The draw call stands left of && so that it runs even after a failure. If three
            // members give TRUE, FALSE, TRUE, all three are drawn and the list returns FALSE.
            ok = VGDrawObject(member) && ok;
        }
        return ok;
    }
    case VP_OBJ_TRIMSRF:
        return VGDrawTrimSrf(Obj);
    case VP_OBJ_TRIVAR:
        return VGDrawTrivar(Obj);
    case VP_OBJ_TRISRF:
        return VGDrawTriangSrf(Obj);
    case VP_OBJ_MODEL:
        return VGDrawModel(Obj, 0);
    case VP_OBJ_MULTIVAR:
        return DrawMultiVar(Obj);
    case VP_OBJ_VMODEL:
        return VGDrawVModel(Obj, 0);
    default:
        return TRUE; // numbers, planes, matrices, instances: nothing to draw
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
