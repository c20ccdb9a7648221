// Splitting polygons into convex pieces (GMConvexPolyObject).
//
// A non-convex polygon is projected onto the coordinate plane its normal is
// closest to, cut into triangles by ear clipping, and the triangles are merged
// back across every diagonal whose removal keeps both ends convex
// (Hertel-Mehlhorn), which leaves at most four times the fewest convex pieces.
// The pieces reuse copies of the polygon's own vertices, so coordinates,
// normals and attributes (texture coordinates among them) carry over.
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

struct Point2 {
    double X, Y;
};

// Twice the signed area of (A, B, C): positive when counter-clockwise.
double Cross(const Point2 &A, const Point2 &B, const Point2 &C)
{
    return (B.X - A.X) * (C.Y - A.Y) - (B.Y - A.Y) * (C.X - A.X);
}

class ConvexSplitter
{
  public:
    // Vertices of one polygon, counter-clockwise about its Newell normal.
    ConvexSplitter(const std::vector<VPVertexStruct *> &Vertices, const double Normal[3])
    {
        int axis = 0; // dropped coordinate: the normal's largest component
        for (int k = 1; k < 3; k++)
            if (std::fabs(Normal[k]) > std::fabs(Normal[axis]))
                axis = k;
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        if (Normal[axis] < 0.0)
            std::swap(u, v); // keep the polygon counter-clockwise in the plane
        double size = 0.0;
        for (const VPVertexStruct *vertex : Vertices) {
            Points.push_back({vertex->Coord[u], vertex->Coord[v]});
            size = std::fmax(size, std::fabs(vertex->Coord[u] - Vertices[0]->Coord[u]));
            size = std::fmax(size, std::fabs(vertex->Coord[v] - Vertices[0]->Coord[v]));
        }
        Eps = 1e-12 * size * size;
    }

    bool IsConvex() const
    {
        const int n = static_cast<int>(Points.size());
        for (int i = 0; i < n; i++)
            if (Cross(Points[(i + n - 1) % n], Points[i], Points[(i + 1) % n]) < -Eps)
                return false;
        return true;
    }

    // Convex pieces as index lists (counter-clockwise) into the vertices.
    std::vector<std::vector<int>> Split()
    {
        Triangulate();
        MergeAcrossDiagonals();
        std::vector<std::vector<int>> pieces;
        for (std::vector<int> &piece : Pieces)
            if (!piece.empty())
                pieces.push_back(std::move(piece));
        return pieces;
    }

  private:
    bool Coincide(int A, int B) const
    {
        return Points[A].X == Points[B].X && Points[A].Y == Points[B].Y;
    }

    // Whether vertex P lies in the closed triangle (A, B, C), counter-clockwise.
    bool InTriangle(int P, int A, int B, int C) const
    {
        if (Coincide(P, A) || Coincide(P, B) || Coincide(P, C))
            return false;
        return Cross(Points[A], Points[B], Points[P]) >= -Eps &&
               Cross(Points[B], Points[C], Points[P]) >= -Eps &&
               Cross(Points[C], Points[A], Points[P]) >= -Eps;
    }

    void AddTriangle(int A, int B, int C) { Pieces.push_back({A, B, C}); }

    void Triangulate()
    {
        std::vector<int> ring;
        for (int i = 0; i < static_cast<int>(Points.size()); i++)
            ring.push_back(i);
        while (ring.size() > 3) {
            const int n = static_cast<int>(ring.size());
            int ear = -1;
            for (int i = 0; i < n && ear < 0; i++) {
                const int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
                if (Cross(Points[a], Points[b], Points[c]) <= Eps)
                    continue; // reflex or flat: no ear
                bool empty = true;
                for (int j = 0; j < n && empty; j++) {
                    const int p = ring[j];
                    if (p != a && p != b && p != c && InTriangle(p, a, b, c))
                        empty = false;
                }
                if (empty)
                    ear = i;
            }
            if (ear < 0) {
                // No clean ear: the polygon crosses itself or is numerically
                // flat. A fan still covers it; the merge pass tidies up.
                for (int i = 1; i + 1 < n; i++)
                    AddTriangle(ring[0], ring[i], ring[i + 1]);
                return;
            }
            AddTriangle(ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]);
            ring.erase(ring.begin() + ear);
        }
        if (ring.size() == 3)
            AddTriangle(ring[0], ring[1], ring[2]);
    }

    // Merges pieces across their shared edges while the result stays convex.
    void MergeAcrossDiagonals()
    {
        std::map<std::pair<int, int>, int> owner; // directed edge -> piece
        for (int p = 0; p < static_cast<int>(Pieces.size()); p++)
            RegisterEdges(owner, p);
        const int n = static_cast<int>(Points.size());
        for (int p = 0; p < static_cast<int>(Pieces.size()); p++) {
            for (size_t e = 0; !Pieces[p].empty() && e < Pieces[p].size(); e++) {
                const int a = Pieces[p][e], b = Pieces[p][(e + 1) % Pieces[p].size()];
                if (b == (a + 1) % n)
                    continue; // a side of the polygon, not a diagonal
                const auto other = owner.find({b, a});
                // Entries of pieces merged away are stale: skip them.
                if (other == owner.end() || other->second == p || Pieces[other->second].empty())
                    continue;
                std::vector<int> merged = Merge(Pieces[p], a, b, Pieces[other->second]);
                if (merged.empty())
                    continue;
                const int q = other->second;
                Pieces[q].clear();
                Pieces[p] = std::move(merged);
                RegisterEdges(owner, p);
                e = static_cast<size_t>(-1); // the piece changed: scan it again
            }
        }
    }

    void RegisterEdges(std::map<std::pair<int, int>, int> &Owner, int Piece) const
    {
        const std::vector<int> &piece = Pieces[Piece];
        for (size_t e = 0; e < piece.size(); e++)
            Owner[{piece[e], piece[(e + 1) % piece.size()]}] = Piece;
    }

    // P holds the edge A -> B and Q the edge B -> A. Their union without that
    // edge, or nothing when it is not convex at A or B.
    std::vector<int> Merge(const std::vector<int> &P, int A, int B, const std::vector<int> &Q) const
    {
        std::vector<int> merged;
        size_t start = 0;
        while (P[start] != B)
            start++;
        for (size_t k = 0; k < P.size(); k++) // B ... A
            merged.push_back(P[(start + k) % P.size()]);
        start = 0;
        while (Q[start] != A)
            start++;
        for (size_t k = 1; k + 1 < Q.size(); k++) // after A, before B
            merged.push_back(Q[(start + k) % Q.size()]);
        const size_t m = merged.size();
        const size_t atA = P.size() - 1, atB = 0;
        for (size_t i : {atA, atB})
            if (Cross(Points[merged[(i + m - 1) % m]], Points[merged[i]],
                      Points[merged[(i + 1) % m]]) < -Eps)
                return {};
        return merged;
    }

    std::vector<Point2> Points;
    std::vector<std::vector<int>> Pieces;
    double Eps = 0.0;
};

// New polygons, one per piece, linked in order; null on an allocation failure.
VPPolygonStruct *BuildPieces(const VPPolygonStruct *Pl,
                             const std::vector<VPVertexStruct *> &Vertices,
                             const std::vector<std::vector<int>> &Pieces, bool Ring)
{
    const int n = static_cast<int>(Vertices.size());
    VPPolygonStruct *head = nullptr, **tail = &head;
    for (const std::vector<int> &piece : Pieces) {
        VPPolygonStruct *poly = VPAllocPolygon(Pl->Tags | VP_POLY_CONVEX_TAG, nullptr, nullptr);
        if (poly == nullptr) {
            VPFreePolygonList(head);
            return nullptr;
        }
        *tail = poly;
        tail = &poly->Pnext;
        for (int k = 0; k < 4; k++)
            poly->Plane[k] = Pl->Plane[k];
        poly->Attr = AttrCopyAttributes(Pl->Attr);
        VPVertexStruct **vtail = &poly->PVertex;
        VPVertexStruct *last = nullptr;
        for (size_t k = 0; k < piece.size(); k++) {
            VPVertexStruct *v = VPCopyVertex(Vertices[piece[k]]);
            if (v == nullptr) {
                VPFreePolygonList(head);
                return nullptr;
            }
            // An edge that is no side of the source polygon is a cut.
            if (piece[(k + 1) % piece.size()] != (piece[k] + 1) % n)
                v->Tags |= VP_VRTX_INTERNAL_TAG;
            *vtail = v;
            vtail = &v->Pnext;
            last = v;
        }
        last->Pnext = Ring ? poly->PVertex : nullptr;
    }
    return head;
}

// Splits the non-convex polygons of the list in place; false on a failure.
bool ConvexPolygonList(VPPolygonStruct **PlList)
{
    std::vector<VPVertexStruct *> vertices; // reused: no allocation per polygon
    for (VPPolygonStruct **link = PlList; *link != nullptr;) {
        VPPolygonStruct *pl = *link;
        // Polygons their maker tagged convex are taken at their word.
        if (pl->Tags & VP_POLY_CONVEX_TAG) {
            link = &pl->Pnext;
            continue;
        }
        vertices.clear();
        vorn::ForEachVertex(pl->PVertex, [&](VPVertexStruct *v) { vertices.push_back(v); });
        double normal[3];
        vorn::PolygonNewellNormal(pl, normal);
        const bool degenerate = GMVecLength(normal) == 0.0;
        if (vertices.size() <= 3 || degenerate) {
            if (vertices.size() == 3 && !degenerate)
                pl->Tags |= VP_POLY_CONVEX_TAG;
            link = &pl->Pnext;
            continue;
        }
        ConvexSplitter splitter(vertices, normal);
        if (splitter.IsConvex()) {
            pl->Tags |= VP_POLY_CONVEX_TAG;
            link = &pl->Pnext;
            continue;
        }
        const bool ring = VPGetLastVrtx(pl->PVertex)->Pnext == pl->PVertex;
        VPPolygonStruct *pieces = BuildPieces(pl, vertices, splitter.Split(), ring);
        if (pieces == nullptr)
            return false;
        VPPolygonStruct *lastPiece = pieces;
        while (lastPiece->Pnext != nullptr)
            lastPiece = lastPiece->Pnext;
        lastPiece->Pnext = pl->Pnext;
        *link = pieces;
        link = &lastPiece->Pnext;
        pl->Pnext = nullptr;
        VPFreePolygon(pl);
    }
    return true;
}

bool ConvexObjectInPlace(VPObjectStruct *Obj)
{
    if (VP_IS_POLY_OBJ(Obj))
        return !VP_IS_POLYGON_OBJ(Obj) || ConvexPolygonList(&Obj->U.Pl);
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0;; i++) {
            VPObjectStruct *member = VPListObjectGet(Obj, i);
            if (member == nullptr)
                break;
            if (!ConvexObjectInPlace(member))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" {

VPObjectStruct *GMConvexPolyObject(VPObjectStruct *PolyObj, VornBType InPlace)
try {
    if (PolyObj == nullptr) {
        VornFatalError("GMConvexPolyObject: null object\n");
        return nullptr;
    }
    VPObjectStruct *obj = InPlace ? PolyObj : VPCopyObject(nullptr, PolyObj, TRUE);
    if (obj == nullptr)
        return nullptr;
    if (!ConvexObjectInPlace(obj)) {
        VornFatalError("GMConvexPolyObject: out of memory\n");
        if (!InPlace)
            VPFreeObject(obj);
        return nullptr;
    }
    return obj;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
