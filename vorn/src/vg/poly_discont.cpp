// VGDrawPolyDiscontinuities: edges across which the surface turns sharply
// (plane normals apart) or its shading breaks (vertex normals apart).
#include <cmath>

#include "vg/draw_common.h"
#include "vg/poly_edges.h"
#include "common/exception_guard.h"

namespace {

// Normals further apart than this are a discontinuity.
constexpr double kMaxAngleDeg = 30.0;

double Dot(const double A[3], const double B[3])
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

// The normal polygon Use.Pl has at the welded position Id (its vertex normal
// there, else its plane's).
void NormalAt(const vorn::vg::EdgeUse &Use, bool AtFrom, double N[3])
{
    vorn::vg::VertexNormal(AtFrom ? Use.From : Use.To, Use.Pl, N);
}

} // namespace

extern "C" {

VornBType VGDrawPolyDiscontinuities(VPObjectStruct *PolyObj)
try {
    using namespace vorn::vg;
    if (!CheckPolygonObject(PolyObj, "VGDrawPolyDiscontinuities"))
        return FALSE;
    const double cosMax = std::cos(kMaxAngleDeg * M_PI / 180.0);
    WeldMap weld(WeldEps(PolyObj->U.Pl));
    SegmentChainer chainer;
    EdgeMap edges;
    edges.Build(PolyObj->U.Pl, weld);
    for (const EdgeMap::Group &g : edges.Groups()) {
        const auto &ends = g.Ends;
        const auto uses = edges.Uses(g);
        if (uses.size() != 2)
            continue;
        const EdgeUse &a = uses[0], &b = uses[1];
        double na[3], nb[3];
        PolygonNormal(a.Pl, na);
        PolygonNormal(b.Pl, nb);
        bool sharp = Dot(na, nb) < cosMax;
        // Vertex normals at each end, matched by position (the two polygons
        // run the edge in opposite directions when consistently oriented).
        for (int end = 0; end < 2 && !sharp; ++end) {
            const int id = end == 0 ? ends.first : ends.second;
            const bool aFrom = weld.Id(a.From->Coord) == id;
            const bool bFrom = weld.Id(b.From->Coord) == id;
            NormalAt(a, aFrom, na);
            NormalAt(b, bFrom, nb);
            sharp = Dot(na, nb) < cosMax;
        }
        if (sharp)
            chainer.Add(ends.first, ends.second);
    }
    DeliverPolylines(chainer.Chain(weld));
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
