// The solver's points, polylines and triangles as kernel objects: control
// points, polyline, point-list and polygon objects.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/poly_walk.h"
#include "mvar.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace {

// A Euclidean control point of the point's coordinates (at most 18).
VPObjectStruct *CtlPtOf(const MvarPtStruct *Pt)
{
    // The clamp keeps the count within what a point type can name: a Dim of 0 is treated as 1, and
    // a point with more than CAGD_MAX_PT_COORD coordinates keeps only the leading ones.
    const int n = std::clamp(Pt->Dim, 1, CAGD_MAX_PT_COORD);
    VPObjectStruct *obj = VPGenCTLPTObject(CAGD_MAKE_PT_TYPE(false, n), Pt->Pt);
    if (obj != nullptr && Pt->Attr != nullptr)
        obj->Attr = AttrCopyAttributes(Pt->Attr);
    return obj;
}

// Compares coordinate by coordinate, so the tolerance is a box and not a ball: with Tol 1, (0, 0)
// and (0.9, 0.9) are close although they lie about 1.27 apart. Points of different dimension are
// never close.
bool Close(const MvarPtStruct *A, const MvarPtStruct *B, double Tol)
{
    if (A->Dim != B->Dim)
        return false;
    for (int i = 0; i < A->Dim; ++i)
        if (std::fabs(A->Pt[i] - B->Pt[i]) > Tol)
            return false;
    return true;
}

// A vertex list of the points' first three coordinates (missing ones 0).
VPVertexStruct *VerticesOf(const MvarPtStruct *Pts)
{
    // The points are gathered first so that the vertices can be made from last to first: each new
    // vertex takes the list built so far as its successor, which keeps the input order without a
    // tail pointer.
    std::vector<const MvarPtStruct *> pts;
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        pts.push_back(p);
    VPVertexStruct *first = nullptr;
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
        VPVertexStruct *v = VPAllocVertex2(first);
        if (v == nullptr) {
            // A failure gives null, and so does an empty input. PolylinesOf passes in no empty
            // list, so there null can only mean failure.
            VPFreeVertexList(first);
            return nullptr;
        }
        for (int c = 0; c < 3; ++c)
            v->Coord[c] = c < (*it)->Dim ? (*it)->Pt[c] : 0.0;
        first = v;
    }
    return first;
}

// Builds one polygon per non-empty polyline, in input order and with copied attributes. Null is a
// valid result when there is nothing to convert, so callers must look at Ok to recognise a
// failure.
VPPolygonStruct *PolylinesOf(const MvarPolylineStruct *Polys, bool &Ok)
{
    Ok = true;
    std::vector<const MvarPolylineStruct *> polys;
    for (const MvarPolylineStruct *p = Polys; p != nullptr; p = p->Pnext)
        if (p->Pl != nullptr)
            polys.push_back(p);
    VPPolygonStruct *head = nullptr;
    for (auto it = polys.rbegin(); it != polys.rend(); ++it) {
        VPVertexStruct *v = VerticesOf((*it)->Pl);
        VPPolygonStruct *pl = v != nullptr ? VPAllocPolygon(0, v, head) : nullptr;
        if (pl == nullptr) {
            // This v is not yet part of any polygon, so it is released separately from the
            // finished ones hanging on head.
            VPFreeVertexList(v);
            VPFreePolygonList(head);
            Ok = false;
            return nullptr;
        }
        vorn::ShapeVertexList(v);
        if ((*it)->Attr != nullptr)
            pl->Attr = AttrCopyAttributes((*it)->Attr);
        head = pl;
    }
    return head;
}

} // namespace

extern "C" {

// Returns a list object with one control point per kept point, or null if any object can't be
// made; an empty input gives an empty list.
VPObjectStruct *MvarCnvrtMVPtsToCtlPts(const MvarPtStruct *Pts, double MergeTol)
try {
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    if (list == nullptr)
        return nullptr;
    std::vector<const MvarPtStruct *> kept;
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
        // A MergeTol of 0 or less keeps duplicates. Otherwise a point is tested against the kept
        // points only, so the first of a cluster wins: with tolerance 1, the values 0, 0.8, 1.6
        // keep 0 and 1.6, since the dropped 0.8 no longer counts. The time grows with the square
        // of the number of kept points.
        if (MergeTol > 0.0 &&
            std::any_of(kept.begin(), kept.end(), [&](const MvarPtStruct *q) { return Close(p, q, MergeTol); }))
            continue;
        VPObjectStruct *obj = CtlPtOf(p);
        if (obj == nullptr) {
            VPFreeObject(list);
            return nullptr;
        }
        VPListObjectAppend(list, obj);
        kept.push_back(p);
    }
    return list;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *MvarCnvrtMVPolysToVornPolys(const MvarPolylineStruct *Polys)
try {
    bool ok = true;
    VPPolygonStruct *pls = PolylinesOf(Polys, ok);
    return ok ? VPGenPOLYLINEObject(pls) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *MvarCnvrtMVPolysToVornPolys2(const MvarPolylineStruct *Polys, int Polylines)
try {
    bool ok = true;
    VPPolygonStruct *pls = PolylinesOf(Polys, ok);
    if (!ok)
        return nullptr;
    // Both kinds of object carry the same polygon list; the flag decides only how it is labelled.
    return Polylines ? VPGenPOLYLINEObject(pls) : VPGenPOINTLISTObject(pls);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *MvarCnvrtMVPolysToCtlPts(const MvarPolylineStruct *Polys)
try {
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    if (list == nullptr)
        return nullptr;
    for (const MvarPolylineStruct *p = Polys; p != nullptr; p = p->Pnext) {
        // Tolerance 0 turns merging off, so each polyline keeps all its points in a nested list of
        // its own. A polyline without points still adds an empty list here, whereas PolylinesOf
        // skips it.
        VPObjectStruct *pts = MvarCnvrtMVPtsToCtlPts(p->Pl, 0.0);
        if (pts == nullptr) {
            VPFreeObject(list);
            return nullptr;
        }
        VPListObjectAppend(list, pts);
    }
    return list;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *MvarCnvrtMVTrsToVornPolygons(const MvarTriangleStruct *Trs, int ComputeNormals)
try {
    std::vector<const MvarTriangleStruct *> trs;
    for (const MvarTriangleStruct *t = Trs; t != nullptr; t = t->Pnext)
        trs.push_back(t);
    VPPolygonStruct *head = nullptr;
    for (auto it = trs.rbegin(); it != trs.rend(); ++it) {
        const MvarTriangleStruct *t = *it;
        VPVertexStruct *first = nullptr;
        double p[3][3];
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c)
                p[k][c] = c < t->Dim ? t->Vrtcs[k][c] : 0.0;
        const double e1[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const double e2[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
        // The cross product e1 x e2, so the face normal follows the vertex order: (0,0,0),
        // (1,0,0), (0,1,0) gives (0,0,1).
        double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A degenerate triangle has length 0; the test in the loop condition then skips the
        // division and leaves a zero normal.
        for (int c = 0; c < 3 && len > 0.0; ++c)
            n[c] /= len;
        // Runs from vertex 2 down to 0 because each vertex is put in front of the previous ones;
        // the finished list reads 0, 1, 2.
        for (int k = 2; k >= 0; --k) {
            VPVertexStruct *v = VPAllocVertex2(first);
            if (v == nullptr) {
                VPFreeVertexList(first);
                VPFreePolygonList(head);
                return nullptr;
            }
            std::copy(p[k], p[k] + 3, v->Coord);
            if (ComputeNormals) {
                const double *given = t->Nrmls[k];
                // A vertex's own normal takes precedence; the face normal stands in when there is
                // none, and also for coordinates beyond the triangle's dimension.
                for (int c = 0; c < 3; ++c)
                    v->Normal[c] = given != nullptr && c < t->Dim ? given[c] : n[c];
                v->Tags |= VP_VRTX_NORMAL_TAG;
            }
            first = v;
        }
        vorn::ShapeVertexList(first);
        VPPolygonStruct *pl = VPAllocPolygon(0, first, head);
        if (pl == nullptr) {
            VPFreeVertexList(first);
            VPFreePolygonList(head);
            return nullptr;
        }
        head = pl;
    }
    return VPGenPOLYObject(head);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
