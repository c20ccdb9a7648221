// VGDrawPolyIsophotes: curves of constant angle between the surface normal and
// the state's isophote direction (given in view space).
#include <cmath>

#include "vg/draw_common.h"
#include "vg/graphics_state.h"
#include "vg/poly_edges.h"
#include "common/exception_guard.h"

extern "C" {

// Works level by level: a fresh LevelSetBuilder collects, over all polygons, the zero crossings of
// the normal's dot product with the object-space direction minus the level's cosine. The vertex
// weld serves all levels, whereas crossing points belong to a single builder. The chained
// polylines gather in one list, delivered once at the end.
VornBType VGDrawPolyIsophotes(VPObjectStruct *PolyObj)
try {
    using namespace vorn::vg;
    if (!CheckPolygonObject(PolyObj, "VGDrawPolyIsophotes"))
        return FALSE;
    const VGGraphicsStateStruct state = CurrentGraphicsState();
    if (state.IsophotesNum <= 0)
        return TRUE;
    double dir[3];
    ObjectSpaceDir(state.ViewMat, state.IsophotesDir, dir);
    const double eps = WeldEps(PolyObj->U.Pl);
    WeldMap weld(eps);
    PolyList all;
    for (int k = 0; k < state.IsophotesNum; ++k) {
        // Levels sit at the middles of equal angle steps, leaving out 0 and 180 degrees: three
        // isophotes give 30, 90 and 150 degrees.
        const double cosLevel = std::cos(M_PI * (k + 0.5) / state.IsophotesNum);
        LevelSetBuilder builder(weld, eps);
        const auto field = [&](const VPVertexStruct *V, const VPPolygonStruct *Pl) {
            double n[3];
            VertexNormal(V, Pl, n);
            return n[0] * dir[0] + n[1] * dir[1] + n[2] * dir[2] - cosLevel;
        };
        for (const VPPolygonStruct *pl = PolyObj->U.Pl; pl != nullptr; pl = pl->Pnext)
            builder.AddPolygon(pl, field);
        for (VPPolygonStruct *pl = builder.Chain(); pl != nullptr;) {
            VPPolygonStruct *next = pl->Pnext;
            all.Append(pl);
            pl = next;
        }
    }
    DeliverPolylines(all.Release());
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
