// Polylines as linear B-spline curves through their vertices.
#include <vector>

#include "cagd.h"
#include "user_poly_crvs.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace
{

// Turns a polyline into a curve in two passes: the vertex chain is first gathered into an array,
// as the number of points must be known before the curve is allocated, then the coordinates are
// copied in. The single and the list entry point share this helper. Fewer than two vertices left
// give null.
CagdCrvStruct *LinCrv(const VPPolygonStruct *Poly, VornBType FilterDups)
{
    std::vector<const VPVertexStruct *> verts;
    const VPVertexStruct *first = Poly->PVertex;
    for (const VPVertexStruct *v = first; v != nullptr; v = v->Pnext) {
        // Only the last kept vertex is compared, and exactly: A A B A becomes A B A.
        if (!(FilterDups && !verts.empty() && verts.back()->Coord[0] == v->Coord[0] &&
              verts.back()->Coord[1] == v->Coord[1] && verts.back()->Coord[2] == v->Coord[2]))
            verts.push_back(v);
        if (v->Pnext == first) // a ring
            break;
    }
    const int n = static_cast<int>(verts.size());
    if (n < 2)
        return nullptr;
    CagdCrvStruct *crv = BspCrvNew(n, 2, CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    // Order 2 makes the pieces straight, so the curve passes through its control points.
    BspKnotUniformOpen(n, 2, crv->KnotVector);
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++)
            crv->Points[c + 1][i] = verts[static_cast<size_t>(i)]->Coord[c];
    return crv;
}

} // namespace

extern "C" {

CagdCrvStruct *UserPolyline2LinBsplineCrv(const VPPolygonStruct *Poly, VornBType FilterDups)
try {
    return Poly != nullptr ? LinCrv(Poly, FilterDups) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *UserPolylines2LinBsplineCrvs(const VPPolygonStruct *Polys, VornBType FilterDups)
try {
    CagdCrvStruct *head = nullptr, *tail = nullptr;
    for (const VPPolygonStruct *p = Polys; p != nullptr; p = p->Pnext) {
        // A polygon that gives no curve is skipped, so the result can hold fewer curves than there
        // are polygons.
        CagdCrvStruct *crv = LinCrv(p, FilterDups);
        if (crv == nullptr)
            continue;
        (tail != nullptr ? tail->Pnext : head) = crv;
        tail = crv;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
