/*
 * Sums a polygon's area normal and sets how its vertex list ends, taking a ring, a chain or an
 * empty list alike.
 */
#include "common/poly_walk.h"

namespace vorn
{

void PolygonNewellNormal(const VPPolygonStruct *Pl, double Normal[3])
{
    Normal[0] = Normal[1] = Normal[2] = 0.0;
    const VPVertexStruct *first = Pl->PVertex;
    if (first == nullptr)
        return;
    // Relative to the first vertex, so that far-off polygons keep their digits.
    const double *o = first->Coord;
    const VPVertexStruct *v = first;
    do {
        const VPVertexStruct *w = v->Pnext != nullptr ? v->Pnext : first;
        const double a[3] = {v->Coord[0] - o[0], v->Coord[1] - o[1], v->Coord[2] - o[2]};
        const double b[3] = {w->Coord[0] - o[0], w->Coord[1] - o[1], w->Coord[2] - o[2]};
        // For the unit square (0,0), (1,0), (1,1), (0,1) the z terms are 0, 1, 1, 0, and their sum
        // 2 is twice the area.
        Normal[0] += a[1] * b[2] - a[2] * b[1];
        Normal[1] += a[2] * b[0] - a[0] * b[2];
        Normal[2] += a[0] * b[1] - a[1] * b[0];
        v = v->Pnext;
    } while (v != nullptr && v != first);
}

void ShapeVertexList(VPVertexStruct *First)
{
    if (First == nullptr)
        return;
    VPVertexStruct *last = VPGetLastVrtx(First);
    last->Pnext = VPGetPolyListCirc() ? First : nullptr;
}

} // namespace vorn
