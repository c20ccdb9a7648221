// VGDrawCurve: the polylines of a curve object (cached) and its control polygon;
// VGDrawCurveGenPolylines: the same polylines made and cached without drawing.
#include "vg/crv_sampling.h"
#include "vg/draw_common.h"
#include "common/exception_guard.h"

namespace
{

using namespace vorn::vg;

// The polylines of every curve of Obj's chain as the display samples them, or
// null when a curve cannot be sampled.
VPObjectStruct *CurvePolylines(const VPObjectStruct *Obj, const DrawParams &D)
{
    PolyList out;
    std::vector<ParamPoint> pts;
    for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext) {
        if (!SampleCurve(c, D.LineFineness, D.LineOptimal, pts))
            return nullptr;
        out.AppendPolyline(pts);
    }
    return PolylineObjectOf(out.Release());
}

bool CheckCurve(const VPObjectStruct *Obj, const char *FuncName)
{
    if (!CheckKind(Obj, VP_OBJ_CURVE, FuncName))
        return false;
    if (Obj->U.Crvs == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    return true;
}

} // namespace

extern "C" {

VornBType VGDrawCurve(VPObjectStruct *Obj)
try {
    if (!CheckCurve(Obj, "VGDrawCurve"))
        return FALSE;
    const DrawParams d = CurrentDrawParams();
    bool ok = true;
    if (d.Curves())
        ok = DrawCached(Obj, VORN_ATTR_ID_POLYLINE_CACHE, d.Cache,
                        [&]() -> VPObjectStruct * { return CurvePolylines(Obj, d); });
    if (d.Mesh) {
        PolyList ctl;
        for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext) {
            VPPolygonStruct *pl = CagdCrv2CtrlPoly(c);
            if (pl == nullptr)
                ok = false;
            ctl.Append(pl);
        }
        DeliverPolylines(ctl.Release());
    }
    return ok ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType VGDrawCurveGenPolylines(VPObjectStruct *Obj)
try {
    if (!CheckCurve(Obj, "VGDrawCurveGenPolylines"))
        return FALSE;
    if (AttrIDGetObjectObjAttrib(Obj, VORN_ATTR_ID_POLYLINE_CACHE) != nullptr)
        return TRUE;
    VPObjectStruct *polylines = CurvePolylines(Obj, CurrentDrawParams());
    if (polylines == nullptr)
        return FALSE;
    AttrIDSetObjectObjAttrib(Obj, VORN_ATTR_ID_POLYLINE_CACHE, polylines, FALSE);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
