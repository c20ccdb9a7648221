// A polyline as a linear B-spline curve: its vertices are the control points.
#include <vector>

#include "user_lin_crvs.h"
#include "vp.h"

// Collects the vertices to keep, then copies them as the control points of an order 2 curve with
// open uniform knots. A null polyline, or one with fewer than two kept vertices, gives null.
extern "C" CagdCrvStruct *UserPolyline2LinBsplineCrv(const VPPolygonStruct *Poly,
                                                     VornBType FilterDups)
{
    if (Poly == nullptr)
        return nullptr;
    std::vector<const VPVertexStruct *> kept;
    const VPVertexStruct *first = Poly->PVertex;
    for (const VPVertexStruct *v = first; v != nullptr;) {
        const VPVertexStruct *last = kept.empty() ? nullptr : kept.back();
        // Without filtering each vertex is kept. With it, a vertex is dropped only if it exactly
        // equals the last one kept, so equal vertices further apart both stay.
        if (!FilterDups || last == nullptr || last->Coord[0] != v->Coord[0] ||
            last->Coord[1] != v->Coord[1] || last->Coord[2] != v->Coord[2])
            kept.push_back(v);
        v = v->Pnext;
        if (v == first) // a ring: once around
            break;
    }
    if (kept.size() < 2)
        return nullptr;
    const int n = static_cast<int>(kept.size());
    CagdCrvStruct *crv = BspCrvNew(n, 2, CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    BspKnotUniformOpen(n, 2, crv->KnotVector);
    for (int i = 0; i < n; i++)
        for (int k = 0; k < 3; k++)
            crv->Points[k + 1][i] = kept[static_cast<size_t>(i)]->Coord[k];
    return crv;
}
