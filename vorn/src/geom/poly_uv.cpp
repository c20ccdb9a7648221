// Texture coordinates of a point of a polygon, interpolated from the
// polygon's vertices (GMInterpVrtxUVFromPl).
#include <cmath>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

extern "C" {

// Reads V's position and writes only its UV attribute, and that only on success. FALSE means a
// null argument, fewer than three vertices, no usable fan triangle, or a chosen corner without UV.
VornBType GMInterpVrtxUVFromPl(VPVertexStruct *V, const VPPolygonStruct *Pl)
try {
    if (V == nullptr || Pl == nullptr)
        return FALSE;
    std::vector<const VPVertexStruct *> vertices;
    vorn::ForEachVertex(static_cast<const VPVertexStruct *>(Pl->PVertex),
                        [&](const VPVertexStruct *v) { vertices.push_back(v); });
    const int n = static_cast<int>(vertices.size());
    if (n < 3)
        return FALSE;

    // In the coordinate plane the polygon is closest to.
    double normal[3];
    vorn::PolygonNewellNormal(Pl, normal);
    int axis = 0;
    for (int k = 1; k < 3; k++)
        if (std::fabs(normal[k]) > std::fabs(normal[axis]))
            axis = k;
    // The axes need no swap for a clockwise polygon: the sign of det cancels in the divisions
    // below.
    const int u = (axis + 1) % 3, w = (axis + 2) % 3;
    const double px = V->Coord[u], py = V->Coord[w];

    // The fan triangle whose smallest barycentric coordinate is largest: the
    // one holding the point, or the nearest to holding it.
    int best = -1;
    double bestScore = -INFINITY, bestL[3] = {0.0, 0.0, 0.0};
    const double *a = vertices[0]->Coord;
    // Fan around vertex 0. In the unit square (0,0), (1,0), (1,1), (0,1), the point (0.25, 0.75)
    // has weights 0.75, -0.5, 0.75 in the first triangle and 0.25, 0.25, 0.5 in the second; the
    // smallest weights are -0.5 and 0.25, so the second wins.
    for (int i = 1; i + 1 < n; i++) {
        const double *b = vertices[i]->Coord, *c = vertices[i + 1]->Coord;
        const double det = (b[u] - a[u]) * (c[w] - a[w]) - (b[w] - a[w]) * (c[u] - a[u]);
        // A triangle that is flat in this projection has no barycentric coordinates.
        if (det == 0.0)
            continue;
        const double l1 = ((px - a[u]) * (c[w] - a[w]) - (py - a[w]) * (c[u] - a[u])) / det;
        const double l2 = ((b[u] - a[u]) * (py - a[w]) - (b[w] - a[w]) * (px - a[u])) / det;
        const double l0 = 1.0 - l1 - l2;
        const double score = std::fmin(l0, std::fmin(l1, l2));
        if (score > bestScore) {
            bestScore = score;
            best = i;
            bestL[0] = l0;
            bestL[1] = l1;
            bestL[2] = l2;
        }
    }
    if (best < 0)
        return FALSE;
    const VPVertexStruct *corner[3] = {vertices[0], vertices[best], vertices[best + 1]};
    double uv[2] = {0.0, 0.0};
    for (int k = 0; k < 3; k++) {
        const float *cornerUV = AttrIDGetUVAttrib(corner[k]->Attr, VORN_ATTR_ID_VERTEX_UV);
        if (cornerUV == nullptr)
            return FALSE;
        // The weights sum to 1 but may be negative, so a point outside the polygon gets
        // extrapolated coordinates.
        uv[0] += bestL[k] * cornerUV[0];
        uv[1] += bestL[k] * cornerUV[1];
    }
    AttrIDSetUVAttrib(&V->Attr, VORN_ATTR_ID_VERTEX_UV, uv[0], uv[1]);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
