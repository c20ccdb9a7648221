// VGDrawPolyKnotLines: the edges of a tessellation that run along a knot line
// (both ends at the same u, or the same v, equal to a recorded interior knot).
#include <cmath>

#include "vg/draw_common.h"
#include "vg/poly_edges.h"
#include "common/exception_guard.h"

namespace {

bool OnKnot(double A, double B, const std::vector<double> &Knots, double Tol)
{
    if (std::fabs(A - B) > Tol)
        return false;
    for (double k : Knots)
        if (std::fabs(A - k) <= Tol)
            return true;
    return false;
}

} // namespace

extern "C" {

VornBType VGDrawPolyKnotLines(VPObjectStruct *PolyObj)
try {
    using namespace vorn::vg;
    if (!CheckPolygonObject(PolyObj, "VGDrawPolyKnotLines"))
        return FALSE;
    std::vector<double> uKnots, vKnots;
    if (!ReadKnots(PolyObj, uKnots, vKnots))
        return TRUE; // no knot record: nothing to draw
    WeldMap weld(WeldEps(PolyObj->U.Pl));
    SegmentChainer chainer;
    EdgeMap edges;
    edges.Build(PolyObj->U.Pl, weld);
    for (const EdgeMap::Group &g : edges.Groups()) {
        const auto &ends = g.Ends;
        const auto uses = edges.Uses(g);
        const EdgeUse &e = uses.front();
        const float *a = AttrIDGetUVAttrib(e.From->Attr, VORN_ATTR_ID_VERTEX_UV);
        const float *b = AttrIDGetUVAttrib(e.To->Attr, VORN_ATTR_ID_VERTEX_UV);
        if (a == nullptr || b == nullptr)
            continue;
        // UV attributes are stored as floats.
        constexpr double tol = 1e-6;
        if (OnKnot(a[0], b[0], uKnots, tol * (1.0 + std::fabs(a[0]))) ||
            OnKnot(a[1], b[1], vKnots, tol * (1.0 + std::fabs(a[1]))))
            chainer.Add(ends.first, ends.second);
    }
    DeliverPolylines(chainer.Chain(weld));
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
