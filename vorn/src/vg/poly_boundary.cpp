// VGDrawPolyBoundary: the edges only one polygon has, chained.
#include "vg/draw_common.h"
#include "vg/poly_edges.h"
#include "common/exception_guard.h"

extern "C" {

// Welds the vertices by position, groups the edges by their welded ends and chains those with a
// single use into polylines. When every edge is shared nothing is added to the chainer, and the
// result is still TRUE.
VornBType VGDrawPolyBoundary(VPObjectStruct *PolyObj)
try {
    using namespace vorn::vg;
    if (!CheckPolygonObject(PolyObj, "VGDrawPolyBoundary"))
        return FALSE;
    WeldMap weld(WeldEps(PolyObj->U.Pl));
    SegmentChainer chainer;
    EdgeMap edges;
    edges.Build(PolyObj->U.Pl, weld);
    for (const EdgeMap::Group &g : edges.Groups())
        if (g.Count == 1)
            chainer.Add(g.Ends.first, g.Ends.second);
    DeliverPolylines(chainer.Chain(weld));
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
