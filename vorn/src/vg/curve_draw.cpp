// VGDrawCurve: the polylines of a curve object (cached) and its control polygon.
#include "vg/crv_sampling.h"
#include "vg/draw_common.h"

extern "C" {

VornBType VGDrawCurve(VPObjectStruct *Obj)
{
    using namespace vorn::vg;
    if (!CheckKind(Obj, VP_OBJ_CURVE, "VGDrawCurve"))
        return FALSE;
    if (Obj->U.Crvs == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return FALSE;
    }
    const DrawParams d = CurrentDrawParams();
    bool ok = true;
    if (d.Curves())
        ok = DrawCached(Obj, VORN_ATTR_ID_POLYLINE_CACHE, d.Cache, [&]() -> VPObjectStruct * {
            PolyList out;
            std::vector<ParamPoint> pts;
            for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext) {
                if (!SampleCurve(c, d.LineFineness, d.LineOptimal, pts))
                    return nullptr;
                out.AppendPolyline(pts);
            }
            return PolylineObjectOf(out.Release());
        });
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
}

} // extern "C"
