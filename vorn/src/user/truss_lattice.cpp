// Truss lattices: the edges of a mesh, of a surface's control net or between
// nearby points, each made a straight prism, with spheres at the nodes.
#include "user_truss.h"

#include "cagd.h"
#include "common/exception_guard.h"
#include "prim.h"

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace truss_detail
{

using V3 = std::array<double, 3>;

// Turns polygons, a surface's control net or a list of points into one list object of strut
// prisms, followed by node spheres when these are asked for. The input first goes into a Graph,
// which merges close nodes and drops repeated edges. The edges then pass a length test, and each
// one that passes becomes a prism and raises the valence of its two end nodes. Spheres come last
// because they are chosen by those final valences.
V3 Sub(const V3 &A, const V3 &B) { return {A[0] - B[0], A[1] - B[1], A[2] - B[2]}; }
double Dot(const V3 &A, const V3 &B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }
V3 Cross(const V3 &A, const V3 &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}
V3 Scaled(const V3 &A, double S) { return {A[0] * S, A[1] * S, A[2] * S}; }
// There is no test for a zero vector, which would give NaN components, so A must have some length.
V3 Unit(const V3 &A) { return Scaled(A, 1.0 / std::sqrt(Dot(A, A))); }

// Nodes merged within a tolerance, and edges between them without repeats.
class Graph {
  public:
    explicit Graph(double Merge) : Merge(Merge) {}
    // The first stored node within Merge wins, and nodes never move. With Merge 0.1, points at x =
    // 0, 0.08 and 0.16 get indices 0, 0 and 1, because the third is compared with the stored 0 and
    // not with 0.08.
    int Node(const V3 &P)
    {
        for (size_t i = 0; i < Nodes.size(); i++) {
            const V3 d = Sub(Nodes[i], P);
            if (Dot(d, d) <= Merge * Merge)
                return static_cast<int>(i);
        }
        Nodes.push_back(P);
        return static_cast<int>(Nodes.size()) - 1;
    }
    void Edge(int A, int B)
    {
        // Two ends merged into one node would make a strut without a direction.
        if (A == B)
            return;
        // The smaller index goes first in the key, so 3-5 and 5-3 count as one edge; Edges keeps
        // the direction given first.
        const std::pair<int, int> key(std::min(A, B), std::max(A, B));
        if (Seen.insert(key).second)
            Edges.push_back({A, B});
    }
    std::vector<V3> Nodes;
    std::vector<std::pair<int, int>> Edges;

  private:
    double Merge;
    std::set<std::pair<int, int>> Seen;
};

bool PointOf(const VPObjectStruct *Obj, V3 &P)
{
    if (VP_IS_POINT_OBJ(Obj) || VP_IS_VEC_OBJ(Obj)) {
        const double *c = VP_IS_POINT_OBJ(Obj) ? Obj->U.Pt : Obj->U.Vec;
        P = {c[0], c[1], c[2]};
        return true;
    }
    if (VP_IS_CTLPT_OBJ(Obj)) {
        const CagdCtlPtStruct &cp = Obj->U.CtlPt;
        // CagdCoerceToE3 reads one index out of an array per coordinate, as with a surface's
        // Points, so the single control point is laid out as arrays of length one and read at
        // index 0.
        double *coords[CAGD_MAX_PT_SIZE];
        double storage[CAGD_MAX_PT_SIZE][1];
        for (int i = 0; i < CAGD_MAX_PT_SIZE; i++) {
            storage[i][0] = cp.Coords[i];
            coords[i] = storage[i];
        }
        double e3[3];
        CagdCoerceToE3(e3, coords, 0, cp.PtType);
        P = {e3[0], e3[1], e3[2]};
        return true;
    }
    return false;
}

// MaxLength matters only for a list of points. On false, G may already hold nodes of the members
// read before the one that is not a point.
bool BuildGraph(const VPObjectStruct *Geom, double MaxLength, Graph &G)
{
    if (VP_IS_POLY_OBJ(Geom) && !VP_IS_POINTLIST_OBJ(Geom)) {
        const bool closed = VP_IS_POLYGON_OBJ(Geom);
        for (const VPPolygonStruct *pl = Geom->U.Pl; pl != nullptr; pl = pl->Pnext) {
            std::vector<int> ring;
            const VPVertexStruct *v = pl->PVertex;
            // A vertex list may end in null or loop back to its first vertex, and either ends the
            // walk. The first vertex is read before any test, so each polygon needs at least one.
            do {
                ring.push_back(G.Node({v->Coord[0], v->Coord[1], v->Coord[2]}));
                v = v->Pnext;
            } while (v != nullptr && v != pl->PVertex);
            for (size_t i = 0; i + 1 < ring.size(); i++)
                G.Edge(ring[i], ring[i + 1]);
            if (closed && ring.size() > 2)
                G.Edge(ring.back(), ring.front());
        }
        return true;
    }
    if (VP_IS_SRF_OBJ(Geom)) {
        const CagdSrfStruct *srf = Geom->U.Srfs;
        const int nu = srf->ULength, nv = srf->VLength;
        std::vector<int> ids(static_cast<size_t>(nu) * nv);
        for (int i = 0; i < nu * nv; i++) {
            double e3[3];
            CagdCoerceToE3(e3, srf->Points, i, srf->PType);
            ids[i] = G.Node({e3[0], e3[1], e3[2]});
        }
        // Control point (u, v) has index v * nu + u. In a 3 by 2 net, index 1 is linked to 2 along
        // u and to 4 along v. Control points merged into one node share an id, and Edge drops the
        // link between them.
        for (int v = 0; v < nv; v++)
            for (int u = 0; u < nu; u++) {
                if (u + 1 < nu)
                    G.Edge(ids[v * nu + u], ids[v * nu + u + 1]);
                if (v + 1 < nv)
                    G.Edge(ids[v * nu + u], ids[(v + 1) * nu + u]);
            }
        return true;
    }
    if (VP_IS_OLST_OBJ(Geom)) {
        std::vector<int> ids;
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Geom, i); i++) {
            V3 p;
            if (!PointOf(m, p))
                return false;
            ids.push_back(G.Node(p));
        }
        for (size_t i = 0; i < ids.size(); i++)
            for (size_t j = i + 1; j < ids.size(); j++) {
                const V3 d = Sub(G.Nodes[ids[i]], G.Nodes[ids[j]]);
                // Zero or less links every pair; otherwise the distance must be strictly below the
                // limit. On a unit square 1.2 gives the four sides, and 1.5 adds the diagonals of
                // about 1.414.
                if (MaxLength <= 0.0 || std::sqrt(Dot(d, d)) < MaxLength)
                    G.Edge(ids[i], ids[j]);
            }
        return true;
    }
    return false;
}

VPPolygonStruct *Polygon(const std::vector<V3> &Pts, VPPolygonStruct *Next)
{
    VPVertexStruct *head = nullptr;
    // Each new vertex goes in front of the list, so walking Pts backwards leaves the vertices in
    // the order of Pts.
    for (size_t i = Pts.size(); i-- > 0;) {
        head = VPAllocVertex2(head);
        for (int c = 0; c < 3; c++)
            head->Coord[c] = Pts[i][c];
    }
    VPPolygonStruct *pl = VPAllocPolygon(0, head, Next);
    VPUpdatePolyPlane(pl);
    return pl;
}

// The prism from A to B: Sides quads around, and the two ends when Caps.
VPObjectStruct *Strut(const V3 &A, const V3 &B, double Radius, int Sides, bool Caps)
{
    const V3 d = Unit(Sub(B, A));
    // The coordinate axis least aligned with d keeps the cross product below away from zero. For d
    // = (0, 0, 1) the tie goes to X, giving u = (0, 1, 0) and w = (-1, 0, 0).
    int least = 0;
    for (int i = 1; i < 3; i++)
        if (std::fabs(d[i]) < std::fabs(d[least]))
            least = i;
    V3 axis = {0.0, 0.0, 0.0};
    axis[least] = 1.0;
    // u is a unit vector perpendicular to d, so w has unit length without normalising, and u, w, d
    // form a right-handed frame.
    const V3 u = Unit(Cross(d, axis)), w = Cross(d, u);
    // Radius reaches the corners of the section, so the flat sides lie closer to the axis: with 4
    // sides, at about 0.707 of it.
    std::vector<V3> ring(Sides);
    for (int k = 0; k < Sides; k++) {
        const double t = 2.0 * M_PI * k / Sides, c = std::cos(t) * Radius, s = std::sin(t) * Radius;
        ring[k] = {c * u[0] + s * w[0], c * u[1] + s * w[1], c * u[2] + s * w[2]};
    }
    auto at = [&](const V3 &End, int K) -> V3 {
        return {End[0] + ring[K][0], End[1] + ring[K][1], End[2] + ring[K][2]};
    };
    VPPolygonStruct *pls = nullptr;
    for (int k = 0; k < Sides; k++) {
        const int n = (k + 1) % Sides;
        pls = Polygon({at(A, k), at(A, n), at(B, n), at(B, k)}, pls);
    }
    if (Caps) {
        std::vector<V3> bottom, top;
        for (int k = 0; k < Sides; k++) {
            // The ring is reversed at A so that this end faces along -d while the one at B faces
            // along +d; the side quads wind outwards too.
            bottom.push_back(at(A, Sides - 1 - k));
            top.push_back(at(B, k));
        }
        pls = Polygon(bottom, pls);
        pls = Polygon(top, pls);
    }
    return VPGenPOLYObject(pls);
}

VPObjectStruct *Lattice(const VPObjectStruct *Geom, const UserTrussSphereParamStruct *Spheres,
                        const UserTrussParamStruct *Truss, const UserTrussTolStruct *Tol)
{
    // The negated comparison also turns away a NaN diameter.
    if (Geom == nullptr || Truss == nullptr || !(Truss->Diameter > 0.0) || Truss->Sides < 3) {
        VornFatalError("UserTrussConstructLatticeMain: expected geometry, a positive diameter and 3 sides or more.");
        return nullptr;
    }
    UserTrussTolStruct defaults;
    if (Tol == nullptr) {
        UserTrussDefaultTol(&defaults);
        Tol = &defaults;
    }
    Graph g(Tol->NodeMerge);
    if (!BuildGraph(Geom, Truss->MaxLength, g)) {
        VornFatalError("UserTrussConstructLatticeMain: expected polygons, a surface or a list of points.");
        return nullptr;
    }
    // The limit is the larger of an absolute and a relative length. With ZeroLength 1e-3 and a
    // diameter of 2, edges under 0.002 are dropped even when MinLength is 0.
    const double shortest = std::max(Truss->MinLength, Tol->ZeroLength * Truss->Diameter);
    std::vector<int> valence(g.Nodes.size(), 0);
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    int count = 0;
    for (const auto &[a, b] : g.Edges) {
        const V3 d = Sub(g.Nodes[b], g.Nodes[a]);
        const double len = std::sqrt(Dot(d, d));
        // An edge no longer than its two gaps has nothing left between them. Skipping comes before
        // the valence counts, so these count struts and not graph edges.
        if (len < shortest || len <= 2.0 * Truss->EndGap)
            continue;
        valence[a]++;
        valence[b]++;
        const V3 dir = Scaled(d, 1.0 / len);
        const V3 from = {g.Nodes[a][0] + dir[0] * Truss->EndGap, g.Nodes[a][1] + dir[1] * Truss->EndGap,
                         g.Nodes[a][2] + dir[2] * Truss->EndGap};
        const V3 to = {g.Nodes[b][0] - dir[0] * Truss->EndGap, g.Nodes[b][1] - dir[1] * Truss->EndGap,
                       g.Nodes[b][2] - dir[2] * Truss->EndGap};
        VPObjectStruct *strut = Strut(from, to, Truss->Diameter / 2.0, Truss->Sides, Truss->Caps != 0);
        VPSetObjectName(strut, ("Strut" + std::to_string(count + 1)).c_str());
        VPListObjectInsert(list, count++, strut);
    }
    if (count == 0) {
        VPFreeObject(list);
        VornFatalError("UserTrussConstructLatticeMain: the geometry gives no strut.");
        return nullptr;
    }
    if (Spheres != nullptr && Spheres->RelDiameter > 0.0) {
        // The resolution is a setting shared by all primitives, so the former value is kept and
        // put back after the loop. Below 2 the current setting is used and nothing is restored.
        const int old = Spheres->Resolution >= 2 ? PrimSetResolution(Spheres->Resolution) : 0;
        int k = 0;
        for (size_t i = 0; i < g.Nodes.size(); i++) {
            // A node without struts gets no sphere, even when MinValence is 0.
            if (valence[i] == 0 || valence[i] < Spheres->MinValence)
                continue;
            const VornVecType centre = {g.Nodes[i][0], g.Nodes[i][1], g.Nodes[i][2]};
            VPObjectStruct *sphere =
                PrimGenSPHEREObject(centre, Spheres->RelDiameter * Truss->Diameter / 2.0);
            if (sphere == nullptr)
                continue;
            // Spheres have their own counter, so names run Node1, Node2 without gaps, while count
            // carries on the list positions after the struts.
            VPSetObjectName(sphere, ("Node" + std::to_string(++k)).c_str());
            VPListObjectInsert(list, count++, sphere);
        }
        if (Spheres->Resolution >= 2)
            PrimSetResolution(old);
    }
    // The null after the last object ends the list.
    VPListObjectInsert(list, count, nullptr);
    return list;
}

} // namespace truss_detail

void UserTrussDefaultTol(UserTrussTolStruct *Tol)
{
    vorn::GuardedEntry("UserTrussDefaultTol", [&]() {
        if (Tol == nullptr)
            return;
        *Tol = UserTrussTolStruct{};
        // ZeroLength is a fraction of the strut diameter, whereas NodeMerge is a plain distance.
        Tol->ZeroLength = 1e-3;
        Tol->NodeMerge = 1e-8;
    });
}

// Spheres may be null for struts alone and Tol may be null for the defaults, but Geom and Truss
// are required. Bad input, or geometry that yields no strut, is reported and gives null.
VPObjectStruct *UserTrussConstructLatticeMain(const VPObjectStruct *Geom,
                                              const UserTrussSphereParamStruct *Spheres,
                                              const UserTrussParamStruct *Truss,
                                              const UserTrussTolStruct *Tol)
{
    return vorn::GuardedEntry("UserTrussConstructLatticeMain", [&]() -> VPObjectStruct * {
        return truss_detail::Lattice(Geom, Spheres, Truss, Tol);
    });
}
