// VGDrawPolyContours: sections of a polygon object by planes orthogonal to the
// state's contour direction.
#include <algorithm>
#include <cmath>

#include "common/poly_walk.h"
#include "vg/draw_common.h"
#include "vg/graphics_state.h"
#include "vg/poly_edges.h"
#include "common/exception_guard.h"

extern "C" {

// Cuts the polygons with parallel planes and hands out the cut lines as polylines. The extent of
// the vertices along the unit contour direction is divided into equal slabs with one plane in the
// middle of each. Every level has its own LevelSetBuilder, and the chains of all levels end up in
// one list. A zero direction, a count of zero or less, or no extent along the direction returns
// TRUE with nothing delivered.
VornBType VGDrawPolyContours(VPObjectStruct *PolyObj)
try {
    using namespace vorn::vg;
    if (!CheckPolygonObject(PolyObj, "VGDrawPolyContours"))
        return FALSE;
    const VGGraphicsStateStruct state = CurrentGraphicsState();
    double dir[3] = {state.ContoursDir[0], state.ContoursDir[1], state.ContoursDir[2]};
    const double len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    if (!(len > 0.0) || state.ContoursNum <= 0)
        return TRUE;
    for (double &d : dir)
        d /= len;
    double lo = 1e300, hi = -1e300;
    for (const VPPolygonStruct *pl = PolyObj->U.Pl; pl != nullptr; pl = pl->Pnext)
        vorn::ForEachVertex(pl->PVertex, [&](const VPVertexStruct *v) {
            const double h = v->Coord[0] * dir[0] + v->Coord[1] * dir[1] + v->Coord[2] * dir[2];
            lo = std::min(lo, h);
            hi = std::max(hi, h);
        });
    // Also true when there were no vertices, as lo then still exceeds hi.
    if (!(hi > lo))
        return TRUE;
    const double eps = WeldEps(PolyObj->U.Pl);
    WeldMap weld(eps);
    PolyList all;
    for (int k = 0; k < state.ContoursNum; ++k) {
        // Extent 0 to 10 with 5 contours gives 1, 3, 5, 7, 9, which keeps the planes off the two
        // extremes.
        const double level = lo + (hi - lo) * (k + 0.5) / state.ContoursNum;
        LevelSetBuilder builder(weld, eps);
        const auto field = [&](const VPVertexStruct *V, const VPPolygonStruct *) {
            return V->Coord[0] * dir[0] + V->Coord[1] * dir[1] + V->Coord[2] * dir[2] - level;
        };
        for (const VPPolygonStruct *pl = PolyObj->U.Pl; pl != nullptr; pl = pl->Pnext)
            builder.AddPolygon(pl, field);
        for (VPPolygonStruct *pl = builder.Chain(); pl != nullptr;) {
            // Read first, because Append clears Pnext.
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
