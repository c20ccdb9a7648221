// Points spread over a polygonal surface in proportion to area.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace {

// Corners point straight into the source vertices' Coord arrays, so a Triangle is usable only
// while the polygon object is alive.
struct Triangle {
    const double *P[3];
};

// Tris and CumArea grow in step: CumArea[i] is the total area up to and including Tris[i], so its
// last entry is the whole area. Lists are walked recursively, and objects that are not polygons
// add nothing.
void Collect(const VPObjectStruct *Obj, const double *Dir, std::vector<Triangle> &Tris,
             std::vector<double> &CumArea)
{
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); ++i)
            Collect(m, Dir, Tris, CumArea);
        return;
    }
    if (Obj->ObjType != VP_OBJ_POLY || !VP_IS_POLYGON_OBJ(Obj))
        return;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        double n[3];
        vorn::PolygonNewellNormal(pl, n);
        // With a direction given, polygons facing away from it are dropped, and so are those seen
        // exactly edge-on (dot product 0).
        if (Dir != nullptr && n[0] * Dir[0] + n[1] * Dir[1] + n[2] * Dir[2] <= 0.0)
            continue;
        std::vector<const double *> vs;
        vorn::ForEachVertex(static_cast<const VPVertexStruct *>(pl->PVertex),
                            [&](const VPVertexStruct *V) { vs.push_back(V->Coord); });
        // A fan of triangles from the first vertex.
        for (size_t i = 1; i + 1 < vs.size(); ++i) {
            const double *a = vs[0], *b = vs[i], *c = vs[i + 1];
            double e1[3], e2[3], x[3];
            for (int k = 0; k < 3; ++k)
                e1[k] = b[k] - a[k], e2[k] = c[k] - a[k];
            GMVecCrossProd(x, e1, e2);
            const double area = 0.5 * GMVecLength(x);
            // The negated test also skips a NaN area, which would otherwise spoil every later
            // running sum.
            if (!(area > 0.0))
                continue;
            Tris.push_back({{a, b, c}});
            // Areas 2, 3 and 5 are stored as 2, 5 and 10.
            CumArea.push_back((CumArea.empty() ? 0.0 : CumArea.back()) + area);
        }
    }
}

} // namespace

extern "C" {

VPObjectStruct *GMPointCoverOfPolyObj(const VPObjectStruct *PolyObj, int NumPts,
                                      const double *Dir, void * /*Reserved*/)
try {
    if (PolyObj == nullptr || NumPts < 1) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return nullptr;
    }
    std::vector<Triangle> tris;
    std::vector<double> cum;
    Collect(PolyObj, Dir, tris, cum);
    // Past this check cum has an entry, which cum.back() below relies on.
    if (tris.empty()) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return nullptr;
    }
    // A fixed seed: the same cover every time.
    std::mt19937 rng(1);
    // The generator yields 0 to 2^32 - 1, so the quotient lies in [0, 1) and does not reach 1.
    auto uniform = [&rng]() { return static_cast<double>(rng()) / 4294967296.0; };
    VPVertexStruct *first = nullptr;
    for (int i = 0; i < NumPts; ++i) {
        const double pick = uniform() * cum.back();
        // The first running sum above pick names the triangle: with sums 2, 5 and 10, a pick of 4
        // gives index 1, which owns 3 tenths of the range. The clamp keeps the index valid should
        // pick reach the total.
        const size_t t = std::min(static_cast<size_t>(std::upper_bound(cum.begin(), cum.end(),
                                                                       pick) - cum.begin()),
                                  tris.size() - 1);
        // Uniform in the triangle: folded barycentric coordinates.
        double r1 = std::sqrt(uniform()), r2 = uniform();
        // The weights sum to 1; r1 = r2 = 0.5 gives 0.5, 0.25, 0.25. Without the square root on r1
        // the points would crowd towards P[0].
        const double wa = 1 - r1, wb = r1 * (1 - r2), wc = r1 * r2;
        VPVertexStruct *v = VPAllocVertex2(first);
        if (v == nullptr) {
            VPFreeVertexList(first);
            return nullptr;
        }
        for (int k = 0; k < 3; ++k)
            v->Coord[k] = wa * tris[t].P[0][k] + wb * tris[t].P[1][k] + wc * tris[t].P[2][k];
        // Moved on only after a successful allocation, so the failure path above can still free
        // the vertices made so far.
        first = v;
    }
    VPPolygonStruct *pl = VPAllocPolygon(0, first, nullptr);
    if (pl == nullptr) {
        VPFreeVertexList(first);
        return nullptr;
    }
    return VPGenPOINTLISTObject(pl);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
