// VGDrawPolyBoundary: the edges only one polygon has, chained.
#include "vg/draw_common.h"
#include "vg/poly_edges.h"

extern "C" {

VornBType VGDrawPolyBoundary(VPObjectStruct *PolyObj)
{
    using namespace vorn::vg;
    if (!CheckPolygonObject(PolyObj, "VGDrawPolyBoundary"))
        return FALSE;
    WeldMap weld(WeldEps(PolyObj->U.Pl));
    SegmentChainer chainer;
    for (const auto &[ends, uses] : CollectEdges(PolyObj->U.Pl, weld))
        if (uses.size() == 1)
            chainer.Add(ends.first, ends.second);
    DeliverPolylines(chainer.Chain(weld));
    return TRUE;
}

} // extern "C"
