// Triangles split until no edge is longer than a bound. Every edge longer than
// the bound is halved in both triangles that share it (by its end positions),
// so the mesh stays conforming; a triangle with one, two or three halved edges
// becomes two, three or four triangles. Vertex normals are interpolated.
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

using Pos = std::array<double, 3>;

// Position and normal are held by value, so cutting triangles leaves the source vertices
// untouched.
struct Corner {
    Pos P;
    Pos N;
};

// Source is the polygon the triangle was cut from; every piece inherits it, and its attributes are
// read when the result is built.
struct Tri {
    Corner C[3];
    const VPPolygonStruct *Source;
};

double Length(const Pos &A, const Pos &B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// The sum does not depend on the order of A and B, so two triangles running along an edge in
// opposite directions get exactly the same midpoint and still match in the next round. Normals
// that cancel out stay zero instead of being divided by zero.
Corner Mid(const Corner &A, const Corner &B)
{
    Corner m;
    for (int k = 0; k < 3; ++k) {
        m.P[k] = 0.5 * (A.P[k] + B.P[k]);
        m.N[k] = 0.5 * (A.N[k] + B.N[k]);
    }
    const double n = std::sqrt(m.N[0] * m.N[0] + m.N[1] * m.N[1] + m.N[2] * m.N[2]);
    if (n > 0.0)
        for (double &c : m.N)
            c /= n;
    return m;
}

// Ordering the ends lexicographically gives A-B and B-A one key. Positions are compared exactly,
// so corners that differ even by rounding do not count as shared.
std::pair<Pos, Pos> EdgeKey(const Pos &A, const Pos &B) { return A < B ? std::pair{A, B} : std::pair{B, A}; }

VPPolygonStruct *PolygonOf(const Tri &T, bool HasNormals, VPPolygonStruct *Pnext)
{
    VPVertexStruct *first = nullptr;
    // Goes from the last corner to the first because each new vertex is put in front of the list,
    // which then reads 0, 1, 2.
    for (int i = 2; i >= 0; --i) {
        first = VPAllocVertex2(first);
        for (int k = 0; k < 3; ++k) {
            first->Coord[k] = T.C[i].P[k];
            first->Normal[k] = T.C[i].N[k];
        }
        if (HasNormals)
            first->Tags |= VP_VRTX_NORMAL_TAG;
    }
    vorn::ShapeVertexList(first);
    VPPolygonStruct *pl = VPAllocPolygon(VP_POLY_CONVEX_TAG, first, Pnext);
    pl->Attr = AttrCopyAttributes(T.Source->Attr);
    GMUpdatePolygonPlane(pl);
    return pl;
}

} // namespace

extern "C" {

VPPolygonStruct *GMLimitTrianglesEdgeLen(const VPPolygonStruct *Pls, double MaxLen)
try {
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(MaxLen > 0.0)) {
        VornFatalErrorPrintf("GMLimitTrianglesEdgeLen: the length %g is not positive\n", MaxLen);
        return nullptr;
    }
    VPPolygonStruct *triangles = GMTriangulatePolygonList(Pls);
    std::vector<Tri> tris;
    // All or nothing: a single vertex without the normal tag leaves the whole result untagged.
    bool hasNormals = true;
    for (const VPPolygonStruct *pl = triangles; pl != nullptr; pl = pl->Pnext) {
        Tri t{};
        int i = 0;
        vorn::ForEachVertex(static_cast<const VPVertexStruct *>(pl->PVertex),
                            [&](const VPVertexStruct *v) {
                                if (i < 3)
                                    t.C[i++] = {{v->Coord[0], v->Coord[1], v->Coord[2]},
                                                {v->Normal[0], v->Normal[1], v->Normal[2]}};
                                hasNormals = hasNormals && (v->Tags & VP_VRTX_NORMAL_TAG) != 0;
                            });
        t.Source = pl;
        tris.push_back(t);
    }
    // Halving stops within log2(longest / MaxLen) rounds; the bound guards
    // against a MaxLen far below the rounding of the coordinates.
    for (int round = 0; round < 64; ++round) {
        // All long edges are marked before any triangle is cut, so both neighbours of an edge act
        // on the same decision. The comparison is strict: an edge of exactly MaxLen stays whole.
        // With MaxLen 3, an edge of 10 goes to 5 and then to 2.5 in two rounds.
        std::map<std::pair<Pos, Pos>, bool> split;
        for (const Tri &t : tris)
            for (int e = 0; e < 3; ++e)
                if (Length(t.C[e].P, t.C[(e + 1) % 3].P) > MaxLen)
                    split[EdgeKey(t.C[e].P, t.C[(e + 1) % 3].P)] = true;
        if (split.empty())
            break;
        std::vector<Tri> next;
        for (const Tri &t : tris) {
            bool halved[3];
            int count = 0;
            // Looked up by key rather than measured again; the assignment inside the sum records
            // the flag and counts it.
            for (int e = 0; e < 3; ++e)
                count += halved[e] = split.count(EdgeKey(t.C[e].P, t.C[(e + 1) % 3].P)) > 0;
            const Corner *c = t.C;
            if (count == 0) {
                next.push_back(t);
            } else if (count == 3) {
                // Three corner triangles and the middle one, all keeping the winding of the
                // original.
                const Corner m0 = Mid(c[0], c[1]), m1 = Mid(c[1], c[2]), m2 = Mid(c[2], c[0]);
                next.push_back({{c[0], m0, m2}, t.Source});
                next.push_back({{m0, c[1], m1}, t.Source});
                next.push_back({{m2, m1, c[2]}, t.Source});
                next.push_back({{m0, m1, m2}, t.Source});
            } else if (count == 1) {
                const int e = halved[0] ? 0 : halved[1] ? 1 : 2;
                // The halved edge runs from a to b, and o is the corner opposite, joined to the
                // midpoint.
                const Corner &a = c[e], &b = c[(e + 1) % 3], &o = c[(e + 2) % 3];
                const Corner m = Mid(a, b);
                next.push_back({{a, m, o}, t.Source});
                next.push_back({{m, b, o}, t.Source});
            } else {
                // Two halved edges: the one not halved is e.
                const int e = !halved[0] ? 0 : !halved[1] ? 1 : 2;
                // Here a-b stays whole and o lies between the two halved edges. Cutting off o
                // leaves the quad a, b, mb, ma, which is split along a-mb; that diagonal is inside
                // the triangle, so no neighbour is affected.
                const Corner &a = c[e], &b = c[(e + 1) % 3], &o = c[(e + 2) % 3];
                const Corner mb = Mid(b, o), ma = Mid(o, a);
                next.push_back({{a, b, mb}, t.Source});
                next.push_back({{a, mb, ma}, t.Source});
                next.push_back({{ma, mb, o}, t.Source});
            }
        }
        tris.swap(next);
    }
    // Walking backwards while prepending keeps the polygons in the order of tris.
    VPPolygonStruct *result = nullptr;
    for (auto t = tris.rbegin(); t != tris.rend(); ++t)
        result = PolygonOf(*t, hasNormals, result);
    // Freed only now, since PolygonOf copies attributes through Source, which points into this
    // list.
    VPFreePolygonList(triangles);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
