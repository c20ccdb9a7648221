// The contour extraction of poly_mesh_graph.h (a template).
#ifndef VORN_GEOM_POLY_MESH_GRAPH_CONTOURS_H
#define VORN_GEOM_POLY_MESH_GRAPH_CONTOURS_H

#include <cmath>

#include "common/poly_walk.h"
#include "geom.h"

namespace vorn::geom
{

// Cuts each polygon into a fan around its first vertex and emits at most one two-point segment per
// triangle, then merges the segments into polylines. Value runs again for every triangle that uses
// a vertex, so it should be cheap. A triangle with an unknown corner is skipped, which leaves a
// gap in the contour there.
template <typename ValueFunc>
VPPolygonStruct *ContourPolylines(const VPPolygonStruct *Pls, double Level, ValueFunc Value)
{
    VPPolygonStruct *segments = nullptr;
    // Largest distance of a vertex from the origin; it scales the merge tolerance at the end.
    double size = 0.0;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        std::vector<const VPVertexStruct *> v;
        vorn::ForEachVertex(static_cast<const VPVertexStruct *>(pl->PVertex),
                            [&](const VPVertexStruct *x) {
                                v.push_back(x);
                                size = std::fmax(size, GMVecLength(x->Coord));
                            });
        for (size_t i = 1; i + 1 < v.size(); ++i) {
            const VPVertexStruct *t[3] = {v[0], v[i], v[i + 1]};
            double f[3];
            bool known = true;
            for (int k = 0; k < 3 && known; ++k)
                known = Value(t[k], &f[k]);
            if (!known)
                continue;
            // The crossing points on the triangle's edges (a vertex exactly at
            // the level counts on the side above it).
            double pts[2][3];
            int n = 0;
            for (int e = 0; e < 3 && n < 2; ++e) {
                const double fa = f[e] - Level, fb = f[(e + 1) % 3] - Level;
                if ((fa >= 0) == (fb >= 0))
                    continue;
                // The signs differ here, so the divisor is not zero. With fa = -1 and fb = 3, s =
                // -1 / -4 = 0.25, a quarter of the way along the edge.
                const double s = fa / (fa - fb);
                for (int k = 0; k < 3; ++k)
                    pts[n][k] = t[e]->Coord[k] + s * (t[(e + 1) % 3]->Coord[k] - t[e]->Coord[k]);
                ++n;
            }
            if (n != 2)
                continue;
            VPVertexStruct *b = VPAllocVertex2(nullptr);
            VPVertexStruct *a = VPAllocVertex2(b);
            for (int k = 0; k < 3; ++k)
                a->Coord[k] = pts[0][k], b->Coord[k] = pts[1][k];
            segments = VPAllocPolygon(0, a, segments);
        }
    }
    // The tolerance is relative for large coordinates but does not fall below 1e-10.
    return GMMergePolylines(segments, 1e-10 * std::fmax(size, 1.0));
}

} // namespace vorn::geom

#endif
