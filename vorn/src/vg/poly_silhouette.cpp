// VGDrawPolySilhouette: where the surface normal turns orthogonal to the view
// direction (view-space Z under the state's view matrix): zero crossings of
// n . v along the edges, chained. Polygons without vertex normals add the
// edges between a front-facing and a back-facing polygon.
#include "common/poly_walk.h"
#include "vg/draw_common.h"
#include "vg/graphics_state.h"
#include "vg/poly_edges.h"
#include "common/exception_guard.h"

extern "C" {

// Splits the polygons by whether all their vertices carry normals. Those that do go through a
// level set of the facing value; edges between two that don't are tested by comparing plane
// normals. Both passes use the same object-space direction and vertex weld, and their polylines
// end in one list that is delivered once.
VornBType VGDrawPolySilhouette(VPObjectStruct *PolyObj)
try {
    using namespace vorn::vg;
    if (!CheckPolygonObject(PolyObj, "VGDrawPolySilhouette"))
        return FALSE;
    const VGGraphicsStateStruct state = CurrentGraphicsState();
    const double viewZ[3] = {0.0, 0.0, 1.0};
    double dir[3];
    ObjectSpaceDir(state.ViewMat, viewZ, dir);
    const double eps = WeldEps(PolyObj->U.Pl);
    WeldMap weld(eps);
    LevelSetBuilder builder(weld, eps);
    const auto facing = [&](const VPVertexStruct *V, const VPPolygonStruct *Pl) {
        double n[3];
        VertexNormal(V, Pl, n);
        return n[0] * dir[0] + n[1] * dir[1] + n[2] * dir[2];
    };
    const auto hasVertexNormals = [](const VPPolygonStruct *Pl) {
        // A polygon without vertices counts as flat, and so does one with a single untagged
        // vertex.
        bool all = Pl->PVertex != nullptr;
        vorn::ForEachVertex(Pl->PVertex, [&](const VPVertexStruct *v) {
            all = all && (v->Tags & VP_VRTX_NORMAL_TAG) != 0;
        });
        return all;
    };
    for (const VPPolygonStruct *pl = PolyObj->U.Pl; pl != nullptr; pl = pl->Pnext)
        if (hasVertexNormals(pl))
            builder.AddPolygon(pl, facing);
    PolyList all;
    for (VPPolygonStruct *pl = builder.Chain(); pl != nullptr;) {
        VPPolygonStruct *next = pl->Pnext;
        all.Append(pl);
        pl = next;
    }
    // Flat-shaded polygons: the edges where the facing flips.
    SegmentChainer flips;
    bool anyFlat = false;
    for (const VPPolygonStruct *pl = PolyObj->U.Pl; pl != nullptr && !anyFlat; pl = pl->Pnext)
        anyFlat = !hasVertexNormals(pl);
    EdgeMap edges;
    // Built from all polygons, so an edge between a flat and a smooth one still shows two uses and
    // can be told apart below. With no flat polygon the map stays empty and the loop does nothing.
    if (anyFlat)
        edges.Build(PolyObj->U.Pl, weld);
    for (const EdgeMap::Group &g : edges.Groups()) {
        const auto &ends = g.Ends;
        const auto uses = edges.Uses(g);
        // An edge with one use, or with three or more, has no single pair of facings to compare.
        if (uses.size() != 2 || hasVertexNormals(uses[0].Pl) || hasVertexNormals(uses[1].Pl))
            continue;
        double na[3], nb[3];
        PolygonNormal(uses[0].Pl, na);
        PolygonNormal(uses[1].Pl, nb);
        const double fa = na[0] * dir[0] + na[1] * dir[1] + na[2] * dir[2];
        const double fb = nb[0] * dir[0] + nb[1] * dir[1] + nb[2] * dir[2];
        // Zero counts as front-facing: 0 and -0.2 make a flip, 0 and 0.3 do not.
        if ((fa >= 0.0) != (fb >= 0.0))
            flips.Add(ends.first, ends.second);
    }
    // The ids in flips come from weld, so the chain must read its positions from that same map.
    for (VPPolygonStruct *pl = flips.Chain(weld); pl != nullptr;) {
        VPPolygonStruct *next = pl->Pnext;
        all.Append(pl);
        pl = next;
    }
    DeliverPolylines(all.Release());
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
