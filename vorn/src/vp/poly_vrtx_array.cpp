// The shared vertices of a polygon mesh with the polygons around each.
#include "vp_poly_vrtx.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include "common/exception_guard.h"
#include "common/poly_walk.h"
#include "misc.h"

namespace
{

// Corners closer than this share a vertex, relative to the mesh's size.
constexpr double kRelSame = 1e-10;
// Absolute limit for each normal component; unlike the position tolerance it does not grow with
// the mesh.
constexpr double kNormalSame = 1e-6;

// One polygon's use of one vertex. Both pointers are borrowed from the mesh, and Pl is passed on
// into the result, so the mesh must outlive the use of those lists.
struct Corner {
    VPPolygonStruct *Pl;
    const VPVertexStruct *V;
};

// Finds the group's root and shortens the path on the way by pointing entries at their
// grandparents. With parents 0, 0, 1, 2 for corners 0 to 3, Root(3) sets parent[3] to 1, moves to
// 1, then to 0 and returns 0.
int Root(std::vector<int> &Parent, int K)
{
    while (Parent[static_cast<size_t>(K)] != K) {
        Parent[static_cast<size_t>(K)] = Parent[static_cast<size_t>(Parent[static_cast<size_t>(K)])];
        K = Parent[static_cast<size_t>(K)];
    }
    return K;
}

// Compares axis by axis, so points may be up to Tol apart along each of the three axes at once.
bool Close(const double A[3], const double B[3], double Tol)
{
    return std::fabs(A[0] - B[0]) <= Tol && std::fabs(A[1] - B[1]) <= Tol && std::fabs(A[2] - B[2]) <= Tol;
}

// Works in three passes: collect the corners in mesh order, merge those that match, then number
// the groups and fill the arrays. Without SameByPosition every corner stays its own vertex and
// SameNormals has no effect. A null or non-polygon object gives an empty result with NumVrtcs 0,
// not a null.
VPPolyVrtxArrayStruct *Build(const VPObjectStruct *PolyObj, int SameByPosition, int SameNormals)
{
    std::vector<Corner> corners;
    if (PolyObj != nullptr && VP_IS_POLY_OBJ(PolyObj))
        for (VPPolygonStruct *pl = PolyObj->U.Pl; pl != nullptr; pl = pl->Pnext)
            vorn::ForEachVertex(pl->PVertex, [&](VPVertexStruct *v) { corners.push_back({pl, v}); });
    const int n = static_cast<int>(corners.size());

    // Groups of corners at one place; each group's root is its first corner
    // in mesh order, so the numbering below follows the mesh.
    std::vector<int> parent(static_cast<size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    if (SameByPosition && n > 1) {
        double size = 0.0;
        for (const Corner &c : corners)
            for (int k = 0; k < 3; k++)
                size = std::fmax(size, std::fabs(c.V->Coord[k]));
        // Scales with the largest absolute coordinate but never drops below 1e-10: a size of 500
        // gives 5e-8, a size of 0.01 gives 1e-10.
        const double tol = kRelSame * std::fmax(1.0, size);
        std::vector<int> byX(static_cast<size_t>(n));
        std::iota(byX.begin(), byX.end(), 0);
        // Sorting indices by x puts possible matches next to each other while the corners
        // themselves keep their mesh order.
        std::sort(byX.begin(), byX.end(), [&](int A, int B) {
            return corners[static_cast<size_t>(A)].V->Coord[0] < corners[static_cast<size_t>(B)].V->Coord[0];
        });
        for (int s = 1; s < n; s++) {
            const int i = byX[static_cast<size_t>(s)];
            const VPVertexStruct *vi = corners[static_cast<size_t>(i)].V;
            for (int t = s - 1; t >= 0; t--) {
                const int j = byX[static_cast<size_t>(t)];
                const VPVertexStruct *vj = corners[static_cast<size_t>(j)].V;
                // The x values only get smaller as t goes down, so once one is too far off all the
                // remaining ones are too.
                if (vi->Coord[0] - vj->Coord[0] > tol)
                    break;
                if (!Close(vi->Coord, vj->Coord, tol) ||
                    (SameNormals && !Close(vi->Normal, vj->Normal, kNormalSame)))
                    continue;
                // The smaller index becomes the root, which keeps the root the group's first
                // corner. Merging carries over: with a tolerance of 1e-10, corners at x = 0,
                // 0.8e-10 and 1.6e-10 end up as one vertex although the outer two do not match
                // directly.
                const int a = Root(parent, i), b = Root(parent, j);
                if (a != b)
                    parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
            }
        }
    }
    std::vector<int> id(static_cast<size_t>(n), -1);
    int count = 0;
    for (int k = 0; k < n; k++) {
        const int r = Root(parent, k);
        // A root is never larger than its members, so it gets its number before they read it.
        // Roots 0, 0, 2, 0 give ids 0, 0, 1, 0 and a count of 2.
        if (id[static_cast<size_t>(r)] < 0)
            id[static_cast<size_t>(r)] = count++;
        id[static_cast<size_t>(k)] = id[static_cast<size_t>(r)];
    }

    // Everything that may throw comes before the kernel's own allocations.
    std::vector<VPPolyVrtxPlListStruct *> tail(static_cast<size_t>(count), nullptr);
    std::vector<bool> placed(static_cast<size_t>(count), false);
    auto *out = static_cast<VPPolyVrtxArrayStruct *>(VornMalloc(sizeof(VPPolyVrtxArrayStruct)));
    if (out == nullptr)
        return nullptr;
    // Set before the arrays are requested, so that VPPolyVrtxArrayFree can take the half-built
    // record if either request fails.
    out->NumVrtcs = 0;
    out->PlsOfVrtx = nullptr;
    out->Vertices = nullptr;
    // One entry more than needed keeps the request above zero bytes for an empty mesh.
    out->Vertices = static_cast<VPVertexStruct *>(VornMalloc(sizeof(VPVertexStruct) * static_cast<size_t>(count + 1)));
    out->PlsOfVrtx = static_cast<VPPolyVrtxPlListStruct **>(
        VornMalloc(sizeof(VPPolyVrtxPlListStruct *) * static_cast<size_t>(count + 1)));
    if (out->Vertices == nullptr || out->PlsOfVrtx == nullptr) {
        VPPolyVrtxArrayFree(out);
        return nullptr;
    }
    out->NumVrtcs = count;
    std::memset(out->Vertices, 0, sizeof(VPVertexStruct) * static_cast<size_t>(count + 1));
    // Null list heads let VPPolyVrtxArrayFree clean up if a node allocation fails partway through
    // the loop below.
    std::memset(out->PlsOfVrtx, 0, sizeof(VPPolyVrtxPlListStruct *) * static_cast<size_t>(count + 1));
    // A polygon's corners follow one another here, so comparing with the last node of a vertex's
    // list is enough to find a repeat.
    for (int k = 0; k < n; k++) {
        const Corner &c = corners[static_cast<size_t>(k)];
        const size_t v = static_cast<size_t>(id[static_cast<size_t>(k)]);
        // The group's first corner supplies position and normal; when normals are not compared,
        // differing normals of later corners are dropped.
        if (!placed[v]) {
            std::memcpy(out->Vertices[v].Coord, c.V->Coord, sizeof(c.V->Coord));
            std::memcpy(out->Vertices[v].Normal, c.V->Normal, sizeof(c.V->Normal));
            placed[v] = true;
        }
        // A polygon is listed once around a vertex it has twice.
        if (tail[v] != nullptr && tail[v]->Pl == c.Pl)
            continue;
        auto *node = static_cast<VPPolyVrtxPlListStruct *>(VornMalloc(sizeof(VPPolyVrtxPlListStruct)));
        if (node == nullptr) {
            VPPolyVrtxArrayFree(out);
            return nullptr;
        }
        node->Pnext = nullptr;
        node->Pl = c.Pl;
        if (tail[v] == nullptr)
            out->PlsOfVrtx[v] = node;
        else
            tail[v]->Pnext = node;
        tail[v] = node;
    }
    return out;
}

} // namespace

extern "C" {

VPPolyVrtxArrayStruct *VPCnvrtVornPolyToPolyVrtxArray(const VPObjectStruct *PolyObj, int SameByPosition,
                                                      int SameNormals)
try {
    return Build(PolyObj, SameByPosition, SameNormals);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

// Frees the list nodes and both arrays but not the polygons the nodes point to, which still belong
// to the mesh.
void VPPolyVrtxArrayFree(VPPolyVrtxArrayStruct *PVArray)
{
    if (PVArray == nullptr)
        return;
    if (PVArray->PlsOfVrtx != nullptr)
        for (int i = 0; i < PVArray->NumVrtcs; i++) {
            VPPolyVrtxPlListStruct *node = PVArray->PlsOfVrtx[i];
            while (node != nullptr) {
                VPPolyVrtxPlListStruct *next = node->Pnext;
                VornFree(node);
                node = next;
            }
        }
    VornFree(PVArray->PlsOfVrtx);
    VornFree(PVArray->Vertices);
    VornFree(PVArray);
}

} // extern "C"
