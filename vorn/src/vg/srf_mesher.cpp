// The polygons of surface tessellations (see srf_mesher.h).
#include "vg/srf_mesher.h"

#include <algorithm>
#include <cmath>

namespace vorn::vg {

// Turns surface samples into polygon records and appends them to a PolyList. Emit takes one
// polygon and passes three-cornered ones to Triangle, while EmitGrid cuts each cell of a sample
// grid into two triangles. The Normals and UV switches select a template instance before any
// record is written, and both routes build their triangles in MakeTriangle. Whether a triangle's
// vertex list is closed into a ring follows the library setting read here, at construction.
Mesher::Mesher(const SrfTessParams &Params, PolyList &Out)
    : Prm(Params), List(Out), Circular(VPGetPolyListCirc() != FALSE)
{
}

// Compares the squared cross product with the fourth power of the longer of the two edges from A,
// so the verdict does not depend on the model's size. With AB = (1, 0, 0) and AC = (1, 1e-13, 0)
// the square is 1e-26, below 1e-24, so the area counts as zero. Three coincident points pass as 0
// <= 0.
bool Mesher::ZeroArea(const double A[3], const double B[3], const double C[3])
{
    double ab[3], ac[3], n[3];
    for (int c = 0; c < 3; ++c) {
        ab[c] = B[c] - A[c];
        ac[c] = C[c] - A[c];
    }
    n[0] = ab[1] * ac[2] - ab[2] * ac[1];
    n[1] = ab[2] * ac[0] - ab[0] * ac[2];
    n[2] = ab[0] * ac[1] - ab[1] * ac[0];
    const double area2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    const double scale = std::max(ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2],
                                  ac[0] * ac[0] + ac[1] * ac[1] + ac[2] * ac[2]);
    return area2 <= 1e-24 * scale * scale;
}

namespace {

// A vertex record written in place, every field once; with UV its uv value
// as AttrIDSetUVAttrib would store it on an empty list, from the list's
// batch of attribute cells. Normals and UV are known at compile time in the
// grid's loop, which then runs without their tests.
template <bool Normals, bool UV>
inline __attribute__((always_inline)) VPVertexStruct *MakeCorner(PolyList &List, const MeshPt &Pt,
                                                                 bool Internal)
{
    // Raw hands out a record whose fields are not set, so each one must be written before the
    // vertex is used. That is also why Attr is cleared below before a vertex without its uv cell
    // is freed.
    VPVertexStruct *v = static_cast<VPVertexStruct *>(List.Supply().Raw());
    if (v == nullptr)
        return nullptr;
    VornAttribStruct *uv = nullptr;
    if (UV) {
        uv = static_cast<VornAttribStruct *>(List.AttrSupply().Raw());
        if (uv == nullptr) {
            v->Attr = nullptr;
            VPFreeVertex(v);
            return nullptr;
        }
        uv->Pnext = nullptr;
        uv->ID = VORN_ATTR_ID_VERTEX_UV;
        uv->Type = VORN_ATTR_UV;
        uv->Name = nullptr;
        // The attribute stores floats, so the double parameters lose precision here.
        uv->U.UV[0] = static_cast<float>(Pt.UV[0]);
        uv->U.UV[1] = static_cast<float>(Pt.UV[1]);
    }
    v->Pnext = nullptr;
    v->Attr = uv;
    v->Tags = (Normals ? VP_VRTX_NORMAL_TAG : 0) | (Internal ? VP_VRTX_INTERNAL_TAG : 0);
    v->IAux = 0;
    v->PAdj = nullptr;
    v->Coord[0] = Pt.P[0];
    v->Coord[1] = Pt.P[1];
    v->Coord[2] = Pt.P[2];
    if (Normals) {
        v->Normal[0] = Pt.N[0];
        v->Normal[1] = Pt.N[1];
        v->Normal[2] = Pt.N[2];
    }
    else {
        v->Normal[0] = v->Normal[1] = v->Normal[2] = 0.0;
    }
    return v;
}

// The triangle A B C appended to List (InternalMask bit k tags the edge from
// corner k), with its plane; none when ClipPoles drops it for a zero area.
template <bool Normals, bool UV>
inline __attribute__((always_inline)) void MakeTriangle(PolyList &List, bool ClipPoles,
                                                        bool Circular, const MeshPt &A,
                                                        const MeshPt &B, const MeshPt &C,
                                                        int InternalMask)
{
    if (ClipPoles && Mesher::ZeroArea(A.P, B.P, C.P))
        return;
    VPVertexStruct *a = MakeCorner<Normals, UV>(List, A, (InternalMask & 1) != 0);
    VPVertexStruct *b = MakeCorner<Normals, UV>(List, B, (InternalMask & 2) != 0);
    VPVertexStruct *c = MakeCorner<Normals, UV>(List, C, (InternalMask & 4) != 0);
    VPPolygonStruct *pl = static_cast<VPPolygonStruct *>(List.Supply().Raw());
    // All four records are requested before this one test. If any is missing, the others are
    // released and the triangle is left out, with the list unchanged.
    if (a == nullptr || b == nullptr || c == nullptr || pl == nullptr) {
        VPVertexStruct *made[3] = {a, b, c};
        for (VPVertexStruct *v : made)
            VPFreeVertex(v);
        if (pl != nullptr) {
            // The polygon is still raw at this point, so its pointers are cleared before
            // VPFreePolygon sees them.
            pl->Attr = nullptr;
            pl->PVertex = nullptr;
            VPFreePolygon(pl);
        }
        return;
    }
    a->Pnext = b;
    b->Pnext = c;
    c->Pnext = Circular ? a : nullptr;
    // Pnext is set as the list takes the polygon.
    pl->Attr = nullptr;
    pl->PVertex = a;
    pl->Tags = 0;
    pl->IAux = pl->IAux2 = pl->IAux3 = 0;
    pl->PAux = nullptr;
    // The plane straight from the corners: Newell's sum reduces to this one
    // cross product (added to zero as the sum is, which leaves no negative
    // zero).
    const double *o = A.P;
    // Edges from A give a normal that follows the order A, B, C. For (0,0,2), (1,0,2), (0,1,2) it
    // is (0, 0, 1), and Plane[3] becomes -2, so that points of the plane give zero.
    const double e1[3] = {B.P[0] - o[0], B.P[1] - o[1], B.P[2] - o[2]};
    const double e2[3] = {C.P[0] - o[0], C.P[1] - o[1], C.P[2] - o[2]};
    const double n[3] = {0.0 + (e1[1] * e2[2] - e1[2] * e2[1]),
                         0.0 + (e1[2] * e2[0] - e1[0] * e2[2]),
                         0.0 + (e1[0] * e2[1] - e1[1] * e2[0])};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A triangle without area can get here when ClipPoles is off. It keeps a zero plane and no
    // plane tag, which avoids a division by zero.
    if (len > 0.0) {
        for (int k = 0; k < 3; ++k)
            pl->Plane[k] = n[k] / len;
        pl->Plane[3] = -(pl->Plane[0] * o[0] + pl->Plane[1] * o[1] + pl->Plane[2] * o[2]);
        pl->Tags |= VP_POLY_PLANE_TAG;
    }
    else {
        pl->Plane[0] = pl->Plane[1] = pl->Plane[2] = pl->Plane[3] = 0.0;
    }
    List.Append(pl);
}

template <bool Normals, bool UV>
void GridTriangles(PolyList &List, bool ClipPoles, bool Circular, const SrfSample *Samples,
                   const double *Us, int NumU, const double *Vs, int NumV)
{
    // Samples are stored with u fastest, so the next row starts NumU entries on. A grid of 3 by 2
    // samples has 2 cells and gives up to 4 triangles; a single row or column gives none.
    for (int j = 0; j + 1 < NumV; ++j) {
        const SrfSample *row = Samples + static_cast<size_t>(j) * NumU, *next = row + NumU;
        for (int i = 0; i + 1 < NumU; ++i) {
            const MeshPt p00{row[i].P, row[i].N, {Us[i], Vs[j]}};
            const MeshPt p10{row[i + 1].P, row[i + 1].N, {Us[i + 1], Vs[j]}};
            const MeshPt p11{next[i + 1].P, next[i + 1].N, {Us[i + 1], Vs[j + 1]}};
            const MeshPt p01{next[i].P, next[i].N, {Us[i], Vs[j + 1]}};
            // The diagonal p00-p11 is the edge the two triangles share.
            MakeTriangle<Normals, UV>(List, ClipPoles, Circular, p00, p10, p11, 4);
            // Bits follow the corner where an edge starts. In the first triangle the diagonal
            // leaves the third corner, p11, hence mask 4; in this one it leaves the first, p00,
            // hence mask 1.
            MakeTriangle<Normals, UV>(List, ClipPoles, Circular, p00, p11, p01, 1);
        }
    }
}

} // namespace

VPVertexStruct *Mesher::Corner(const MeshPt &Pt, bool Internal)
{
    if (Prm.Normals)
        return Prm.UV ? MakeCorner<true, true>(List, Pt, Internal)
                      : MakeCorner<true, false>(List, Pt, Internal);
    return Prm.UV ? MakeCorner<false, true>(List, Pt, Internal)
                  : MakeCorner<false, false>(List, Pt, Internal);
}

void Mesher::Triangle(const MeshPt &A, const MeshPt &B, const MeshPt &C, int InternalMask)
{
    const bool clip = Prm.ClipPoles;
    if (Prm.Normals) {
        if (Prm.UV)
            MakeTriangle<true, true>(List, clip, Circular, A, B, C, InternalMask);
        else
            MakeTriangle<true, false>(List, clip, Circular, A, B, C, InternalMask);
    }
    else if (Prm.UV) {
        MakeTriangle<false, true>(List, clip, Circular, A, B, C, InternalMask);
    }
    else {
        MakeTriangle<false, false>(List, clip, Circular, A, B, C, InternalMask);
    }
}

void Mesher::Emit(const MeshPt *Pts, const bool *Internal, int NumPts)
{
    if (NumPts == 3) {
        // Flag k belongs to the edge leaving point k: flags true, false, true give mask 5. A null
        // array marks no edge as internal.
        const int mask = Internal == nullptr
                             ? 0
                             : (Internal[0] ? 1 : 0) | (Internal[1] ? 2 : 0) | (Internal[2] ? 4 : 0);
        Triangle(Pts[0], Pts[1], Pts[2], mask);
        return;
    }
    VPVertexStruct *head = nullptr, *tail = nullptr;
    for (int k = 0; k < NumPts; ++k) {
        VPVertexStruct *v = Corner(Pts[k], Internal != nullptr && Internal[k]);
        // A missing corner drops the whole polygon, since a shortened vertex list would describe a
        // different shape.
        if (v == nullptr) {
            VPFreeVertexList(head);
            return;
        }
        if (tail == nullptr)
            head = v;
        else
            tail->Pnext = v;
        tail = v;
    }
    List.Append(NewPolygon(List.Supply(), head, nullptr));
}

void Mesher::EmitGrid(const SrfSample *Samples, const double *Us, int NumU, const double *Vs,
                      int NumV)
{
    const bool clip = Prm.ClipPoles;
    // The switches are tested once per grid rather than once per vertex. All four instances visit
    // the cells in the same order and differ in whether normals and uv values are written.
    if (Prm.Normals) {
        if (Prm.UV)
            GridTriangles<true, true>(List, clip, Circular, Samples, Us, NumU, Vs, NumV);
        else
            GridTriangles<true, false>(List, clip, Circular, Samples, Us, NumU, Vs, NumV);
    }
    else if (Prm.UV) {
        GridTriangles<false, true>(List, clip, Circular, Samples, Us, NumU, Vs, NumV);
    }
    else {
        GridTriangles<false, false>(List, clip, Circular, Samples, Us, NumU, Vs, NumV);
    }
}

} // namespace vorn::vg
