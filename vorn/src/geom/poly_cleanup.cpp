// Polygon lists made consistent: vertex normals agreeing with their polygons,
// duplicate polygons removed, degenerate vertices and polygons removed.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace {

// Repairs polygon data in place, in three separate passes. The normals pass walks an object tree
// and makes each polygon and its vertex normals agree, with either side allowed to decide. The
// other two work on a bare polygon chain through a pointer to its head: one drops polygons that
// repeat an earlier one, the other merges close neighbouring vertices and drops polygons left
// without area. Both free what they remove, so pointers to removed polygons or vertices must not
// be used afterwards.
double Dist(const double *a, const double *b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The unit normal of a polygon: its plane when it has one, else Newell's.
bool UnitNormal(const VPPolygonStruct *Pl, double N[3])
{
    if (Pl->Tags & VP_POLY_PLANE_TAG) {
        std::copy(Pl->Plane, Pl->Plane + 3, N);
    } else {
        vorn::PolygonNewellNormal(Pl, N);
    }
    // A polygon with no area gives a zero vector here, and the caller then leaves that polygon as
    // it is.
    const double len = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
    if (!(len > 0.0))
        return false;
    for (int c = 0; c < 3; ++c)
        N[c] /= len;
    return true;
}

// Mode 1 may reverse the polygon and leaves the normals' values to the vertices; any other mode
// keeps the vertex order and edits the normals.
void FixPolygon(VPPolygonStruct *Pl, int Mode)
{
    double n[3];
    if (!UnitNormal(Pl, n))
        return;
    if (Mode == 1) {
        // The vertex normals decide: the polygon turns round when most of
        // them face away from its plane.
        int votes = 0;
        // Vertices without a normal do not vote, and a normal lying in the plane counts as
        // agreeing. Three normals facing away against one give -3 + 1 = -2, so the polygon is
        // reversed; a tie leaves it alone.
        vorn::ForEachVertex(Pl->PVertex, [&](VPVertexStruct *V) {
            if (V->Tags & VP_VRTX_NORMAL_TAG)
                votes += V->Normal[0] * n[0] + V->Normal[1] * n[1] + V->Normal[2] * n[2] < 0.0
                             ? -1
                             : 1;
        });
        if (votes < 0)
            VPReverseVrtxList(Pl);
        return;
    }
    // The plane decides: vertex normals facing away are turned round, and
    // vertices without one take the plane's.
    vorn::ForEachVertex(Pl->PVertex, [&](VPVertexStruct *V) {
        if (!(V->Tags & VP_VRTX_NORMAL_TAG)) {
            std::copy(n, n + 3, V->Normal);
            V->Tags |= VP_VRTX_NORMAL_TAG;
        } else if (V->Normal[0] * n[0] + V->Normal[1] * n[1] + V->Normal[2] * n[2] < 0.0) {
            // Only the direction changes; the normal keeps its own length.
            for (double &c : V->Normal)
                c = -c;
        }
    });
}

void FixObject(VPObjectStruct *Obj, int Mode)
{
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        // Lists may nest, so members go through the same function; the first null member ends the
        // list.
        for (int i = 0; VPObjectStruct *m = VPListObjectGet(Obj, i); ++i)
            FixObject(m, Mode);
        return;
    }
    if (Obj->ObjType != VP_OBJ_POLY || !VP_IS_POLYGON_OBJ(Obj))
        return;
    for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        FixPolygon(pl, Mode);
}

std::vector<const VPVertexStruct *> Vertices(const VPPolygonStruct *Pl)
{
    std::vector<const VPVertexStruct *> vs;
    vorn::ForEachVertex(static_cast<const VPVertexStruct *>(Pl->PVertex),
                        [&](const VPVertexStruct *V) { vs.push_back(V); });
    return vs;
}

// Same vertices within Tol, from any start and either way round.
bool SamePolygon(const VPPolygonStruct *A, const VPPolygonStruct *B, double Tol)
{
    const auto va = Vertices(A), vb = Vertices(B);
    const size_t n = va.size();
    // A polygon without vertices matches nothing, not even another empty one.
    if (n == 0 || n != vb.size())
        return false;
    for (size_t start = 0; start < n; ++start)
        for (int dir : {1, -1}) {
            bool same = true;
            for (size_t i = 0; i < n && same; ++i) {
                // Adding n keeps the sum from going below zero when walking backwards. With n = 4,
                // start = 1 and dir = -1, j runs 1, 0, 3, 2.
                const size_t j = (start + n + static_cast<long>(dir) * static_cast<long>(i)) % n;
                same = Dist(va[i]->Coord, vb[j]->Coord) <= Tol;
            }
            if (same)
                return true;
        }
    return false;
}

} // namespace

extern "C" {

void GMFixPolyNormals(VPObjectStruct *PolyObj, int Mode)
{
    if (PolyObj == nullptr) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return;
    }
    FixObject(PolyObj, Mode);
}

// The first polygon of each group of duplicates stays, and the survivors keep their order. Each
// polygon is compared with all those kept so far, so the cost grows with the square of the list
// length.
void GMCleanUpDupPolys(VPPolygonStruct **PlList, double Tolerance)
try {
    if (PlList == nullptr)
        return;
    std::vector<VPPolygonStruct *> kept;
    for (VPPolygonStruct *pl = *PlList; pl != nullptr;) {
        // The successor is read first, because pl may be freed below and its link is cleared
        // anyway.
        VPPolygonStruct *next = pl->Pnext;
        pl->Pnext = nullptr;
        const bool dup = std::any_of(kept.begin(), kept.end(), [&](const VPPolygonStruct *K) {
            return SamePolygon(K, pl, Tolerance);
        });
        if (dup)
            VPFreePolygon(pl);
        else
            kept.push_back(pl);
        pl = next;
    }
    *PlList = nullptr;
    // Going from the back, each polygon is put in front of the list so far: C, then B C, then A B
    // C.
    for (size_t i = kept.size(); i-- > 0;) {
        kept[i]->Pnext = *PlList;
        *PlList = kept[i];
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void GMCleanUpPolygonList(VPPolygonStruct **PlList, double Tolerance)
try {
    if (PlList == nullptr)
        return;
    // The link points at whichever pointer leads to the current polygon, the head or a Pnext, so
    // removing the first polygon needs no special case.
    VPPolygonStruct **link = PlList;
    while (*link != nullptr) {
        VPPolygonStruct *pl = *link;
        // Vertices within Tol of the one before them go, the last one checked
        // against the first as well.
        std::vector<VPVertexStruct *> vs;
        vorn::ForEachVertex(pl->PVertex, [&](VPVertexStruct *V) { vs.push_back(V); });
        std::vector<VPVertexStruct *> kept;
        // The comparison is with the last vertex kept, not the last one seen. With Tolerance 1 and
        // points at 0, 0.6 and 1.2 on a line, 0.6 goes but 1.2 stays, being 1.2 from 0.
        for (VPVertexStruct *v : vs) {
            if (!kept.empty() && Dist(kept.back()->Coord, v->Coord) <= Tolerance)
                VPFreeVertex(v);
            else
                kept.push_back(v);
        }
        // Removing the last vertex can expose another that is also too close to the first, hence a
        // loop.
        while (kept.size() > 1 && Dist(kept.back()->Coord, kept.front()->Coord) <= Tolerance) {
            VPFreeVertex(kept.back());
            kept.pop_back();
        }
        double area[3] = {0, 0, 0};
        if (kept.size() >= 3) {
            for (size_t i = 0; i < kept.size(); ++i)
                kept[i]->Pnext = i + 1 < kept.size() ? kept[i + 1] : nullptr;
            pl->PVertex = kept.front();
            vorn::PolygonNewellNormal(pl, area);
        }
        // The normal's length is twice the area, so a 3 by 4 right triangle gives 12 and an area
        // of 6. The limit is the tolerance squared to compare area with area: 0.01 gives 0.0001.
        if (kept.size() < 3 || 0.5 * std::sqrt(area[0] * area[0] + area[1] * area[1] +
                                                area[2] * area[2]) <= Tolerance * Tolerance) {
            // Fewer than three distinct vertices or no area: the polygon goes.
            for (VPVertexStruct *v : kept)
                VPFreeVertex(v);
            // The vertices are already freed, so the polygon must not lead to them when it is
            // freed itself.
            pl->PVertex = nullptr;
            *link = pl->Pnext;
            VPFreePolygon(pl);
            // The link already leads to the next polygon, so it must not advance here.
            continue;
        }
        vorn::ShapeVertexList(pl->PVertex);
        link = &pl->Pnext;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
