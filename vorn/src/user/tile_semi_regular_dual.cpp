// Translational units of the duals of the eight semi-regular tilings: one
// face per vertex class of the primal unit, through the centres of the
// primal faces around that vertex in turn. Each face is then reconstructed:
// the middle Indent of every edge is kept straight and the corners between
// are quadratic arcs whose middle control point lies CrvAmt of the way from
// the chord's middle to the corner (Indent 1 and CrvAmt 1 give the polygon).
#include <algorithm>
#include <cmath>
#include <vector>

#include "attr.h"
#include "cagd.h"
#include "tile_semi_regular_layout.h"
#include "triv.h"
#include "user_tile_pack.h"
#include "common/exception_guard.h"

using namespace VornSemiTile;

namespace
{

constexpr double kSame = 1e-7;

bool Near(P2 A, P2 B, double Tol)
{
    return std::fabs(A.x - B.x) < Tol && std::fabs(A.y - B.y) < Tol;
}

// The same point of the cell [0, 1)^2, across its sides too.
bool SameInCell(P2 A, P2 B)
{
    const double da = std::fabs(A.x - B.x), db = std::fabs(A.y - B.y);
    return std::fmin(da, 1.0 - da) < kSame && std::fmin(db, 1.0 - db) < kSame;
}

// The dual unit's polygons, counter-clockwise, with the primal lattice;
// with Sites, also the primal vertex of each face, moved with it.
Unit DualUnit(int Type, double A, std::vector<P2> *Sites = nullptr)
{
    const Unit primal = PrimalUnit(Type, A);
    const double det = Cross(primal.Vec1, primal.Vec2);
    // The primal faces of the unit and its neighbouring copies.
    std::vector<Poly> faces;
    for (int i = -2; i <= 2; i++)
        for (int j = -2; j <= 2; j++)
            for (const Poly &f : primal.Faces) {
                const P2 t = static_cast<double>(i) * primal.Vec1 + static_cast<double>(j) * primal.Vec2;
                Poly moved;
                for (const P2 &p : f)
                    moved.push_back(p + t);
                faces.push_back(moved);
            }
    // One vertex of each translation class of the unit's vertices.
    std::vector<P2> vertices, classes;
    for (const Poly &f : primal.Faces)
        for (const P2 &p : f) {
            const double a = Cross(p, primal.Vec2) / det, b = Cross(primal.Vec1, p) / det;
            const P2 reduced{a - std::floor(a + 1e-9), b - std::floor(b + 1e-9)};
            bool seen = false;
            for (const P2 &c : classes)
                seen = seen || SameInCell(c, reduced);
            if (!seen) {
                classes.push_back(reduced);
                vertices.push_back(p);
            }
        }
    Unit dual{{}, primal.Vec1, primal.Vec2};
    const double tol = 1e-7 * (1.0 + A);
    for (const P2 &v : vertices) {
        std::vector<std::pair<double, P2>> around;
        for (const Poly &f : faces)
            for (const P2 &p : f)
                if (Near(p, v, tol)) {
                    const P2 c = Centre(f);
                    around.push_back({std::atan2(c.y - v.y, c.x - v.x), c});
                    break;
                }
        std::sort(around.begin(), around.end(),
                  [](const auto &L, const auto &R) { return L.first < R.first; });
        Poly face;
        for (const auto &entry : around)
            face.push_back(entry.second);
        dual.Faces.push_back(face);
    }
    Unit out = Canonical(dual);
    if (Sites != nullptr) {
        // The primal lattice already has Vec1 along +X, so each face was only
        // moved by a lattice vector: find it by its centre.
        Sites->clear();
        for (const Poly &f : out.Faces)
            for (size_t r = 0; r < dual.Faces.size(); r++) {
                const P2 d = Centre(f) - Centre(dual.Faces[r]);
                const double a = Cross(d, out.Vec2) / det, b = Cross(out.Vec1, d) / det;
                if (dual.Faces[r].size() == f.size() && std::fabs(a - std::round(a)) < 1e-7 &&
                    std::fabs(b - std::round(b)) < 1e-7) {
                    Sites->push_back(vertices[r] + d);
                    break;
                }
            }
    }
    return out;
}

// The closed reconstructed boundary of a dual face: per edge a straight
// piece and per corner a quadratic arc, as one quadratic B-spline of Bezier
// pieces.
CagdCrvStruct *ReconstructedCrv(const Poly &F, double Indent, double CrvAmt)
{
    const size_t n = F.size();
    const double cut = 0.5 * (1.0 - Indent);
    std::vector<P2> a(n), b(n);
    for (size_t k = 0; k < n; k++) {
        const P2 d = F[(k + 1) % n] - F[k];
        a[k] = F[k] + cut * d;
        b[k] = F[(k + 1) % n] - cut * d;
    }
    std::vector<P2> pts;
    for (size_t k = 0; k < n; k++) {
        const size_t next = (k + 1) % n;
        const P2 chordMid = 0.5 * (b[k] + a[next]);
        pts.push_back(a[k]);
        pts.push_back(0.5 * (a[k] + b[k]));
        pts.push_back(b[k]);
        pts.push_back(chordMid + CrvAmt * (F[next] - chordMid));
    }
    pts.push_back(a[0]);
    const int pieces = static_cast<int>(2 * n);
    CagdCrvStruct *crv = BspCrvNew(2 * pieces + 1, 3, CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    for (size_t i = 0; i < pts.size(); i++) {
        crv->Points[1][i] = pts[i].x;
        crv->Points[2][i] = pts[i].y;
        crv->Points[3][i] = 0.0;
    }
    double *kv = crv->KnotVector;
    int at = 0;
    for (int r = 0; r < 3; r++)
        kv[at++] = 0.0;
    for (int s = 1; s < pieces; s++) {
        kv[at++] = s;
        kv[at++] = s;
    }
    for (int r = 0; r < 3; r++)
        kv[at++] = pieces;
    return crv;
}

// A planar surface filling the closed curve: the ruled surface between its
// two halves (the second reversed), its normal +Z for a counter-clockwise
// curve.
CagdSrfStruct *FilledSrf(const CagdCrvStruct *Closed)
{
    double t0, t1;
    CagdCrvDomain(Closed, &t0, &t1);
    CagdCrvStruct *halves = CagdCrvSubdivAtParam(Closed, 0.5 * (t0 + t1));
    if (halves == nullptr || halves->Pnext == nullptr) {
        CagdCrvFreeList(halves);
        return nullptr;
    }
    CagdCrvStruct *back = CagdCrvReverse(halves->Pnext);
    CagdSrfStruct *srf = back != nullptr ? CagdRuledSrf(halves, back, 2, 2) : nullptr;
    CagdCrvFree(back);
    CagdCrvFreeList(halves);
    return srf;
}

VPObjectStruct *GenerateDual(const char *Name, int Type, int GeomType, double TileSize,
                             double Indent, double CrvAmt)
try {
    if (GeomType < 0 || GeomType > 3 || !(TileSize > 0.0) || !std::isfinite(TileSize) ||
        !(Indent >= 0.0 && Indent <= 1.0) || !(CrvAmt >= 0.0 && CrvAmt <= 1.0)) {
        VornWarningMsgPrintf("%s: needs a geometry type of 0 to 3, a positive tile size and an "
                             "indent and curve amount between 0 and 1.",
                             Name);
        return nullptr;
    }
    const Unit unit = DualUnit(Type, TileSize);
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    bool ok = true;
    if (GeomType == 1) {
        // The dual's edges, each once: the straight middle of every edge.
        std::vector<std::pair<P2, P2>> edges; // an edge's middle in the cell, and its start
        const double det = Cross(unit.Vec1, unit.Vec2);
        auto reduce = [&](P2 P) {
            const double a = Cross(P, unit.Vec2) / det, b = Cross(unit.Vec1, P) / det;
            return P2{a - std::floor(a + 1e-9), b - std::floor(b + 1e-9)};
        };
        for (const Poly &f : unit.Faces)
            for (size_t k = 0; k < f.size() && ok; k++) {
                const P2 p = f[k], q = f[(k + 1) % f.size()];
                const P2 mid = reduce(0.5 * (p + q));
                bool seen = false;
                for (const auto &e : edges)
                    seen = seen || SameInCell(e.first, mid);
                if (seen)
                    continue;
                edges.push_back({mid, p});
                const double cut = 0.5 * (1.0 - Indent);
                CagdCrvStruct *crv = LinearCrv({p + cut * (q - p), q - cut * (q - p)});
                ok = crv != nullptr;
                if (ok)
                    VPListObjectAppend(list, VPGenCRVObject(crv));
            }
    } else {
        for (const Poly &f : unit.Faces) {
            CagdCrvStruct *crv = ReconstructedCrv(f, Indent, CrvAmt);
            VPObjectStruct *obj = nullptr;
            if (crv != nullptr && GeomType == 0) {
                obj = VPGenCRVObject(crv);
            } else if (crv != nullptr) {
                CagdSrfStruct *srf = FilledSrf(crv);
                CagdCrvFree(crv);
                if (srf != nullptr && GeomType == 3) {
                    const VornVecType up = {0.0, 0.0, TileSize};
                    TrivTVStruct *tv = TrivExtrudeTV(srf, up, 2);
                    CagdSrfFree(srf);
                    obj = tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
                } else if (srf != nullptr) {
                    obj = VPGenSRFObject(srf);
                }
            }
            if (obj == nullptr) {
                ok = false;
                break;
            }
            AttrSetObjectIntAttrib(obj, "NumSides", static_cast<int>(f.size()));
            VPListObjectAppend(list, obj);
        }
    }
    if (!ok) {
        VPFreeObject(list);
        VornWarningMsgPrintf("%s: failed to build a face.", Name);
        return nullptr;
    }
    SetLattice(list, unit.Vec1, unit.Vec2);
    return list;
} catch (...) {
    // The exported tile functions are made by a macro around this one.
    vorn::ReportEscapingException(Name);
    return nullptr;
}


// Neighbour marks of a rectangular macro-tile made from the dual unit of
// tiling Type (UserPackTileCreateRectangularTile, one object per face): the
// faces whose primal vertices lie on one horizontal line of primal edges
// form a band, across the tile's sides too. Works on the unit of edge 1:
// the copy count, each face's copy and so its primal vertex follow from the
// rectangle rule and the list order alone, whatever scaling the tile had.
int MarkRectNeighbours(const char *Name, int Type, VPObjectStruct *Rect)
try {
    std::vector<P2> unitSites;
    const Unit unit = DualUnit(Type, 1.0, &unitSites);
    const size_t nf = unit.Faces.size();
    int m = 0;
    for (int c = 1; c <= 12 && m == 0; c++) {
        const double r = c * unit.Vec2.x / unit.Vec1.x;
        if (std::fabs(r - std::round(r)) < 1e-7)
            m = c;
    }
    if (Rect == nullptr || Rect->ObjType != VP_OBJ_LIST_OBJ || m == 0 ||
        unitSites.size() != nf ||
        VPListObjectLength(Rect) != static_cast<int>(static_cast<size_t>(m) * nf)) {
        VornWarningMsgPrintf("%s: needs the rectangular macro-tile of this tiling's dual unit, "
                             "one object per face.",
                             Name);
        return 0;
    }
    std::vector<P2> sites;
    for (int j = 0; j < m; j++) {
        const double back = std::floor(j * unit.Vec2.x / unit.Vec1.x + 1e-9);
        const P2 shift = static_cast<double>(j) * unit.Vec2 - back * unit.Vec1;
        for (const P2 &site : unitSites)
            sites.push_back(site + shift);
    }
    const size_t n = sites.size();
    std::vector<size_t> parent(n);
    for (size_t i = 0; i < n; i++)
        parent[i] = i;
    const auto root = [&](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    // Primal edges have length 1 here and no two other primal vertices are
    // that close, so a horizontal edge is a pair one apart at one height.
    std::vector<bool> wraps(n, false);
    const double width = unit.Vec1.x;
    for (size_t a = 0; a < n; a++)
        for (size_t b = 0; b < n; b++)
            for (int s = -1; s <= 1; s++) {
                const double dx = sites[b].x + s * width - sites[a].x;
                if (std::fabs(sites[b].y - sites[a].y) > 1e-6 || std::fabs(dx - 1.0) > 1e-6)
                    continue;
                const size_t ra = root(a), rb = root(b);
                parent[ra] = rb;
                wraps[rb] = wraps[rb] || wraps[ra] || s != 0;
            }
    std::vector<int> band(n, -1);
    int bands = 0;
    for (size_t i = 0; i < n; i++) {
        const size_t r = root(i);
        if (band[r] < 0)
            band[r] = bands++;
        VPObjectStruct *face = VPListObjectGet(Rect, static_cast<int>(i));
        AttrSetObjectIntAttrib(face, USER_TILE_NEIGHBOR_ID_ATTR, band[r]);
        AttrSetObjectIntAttrib(face, USER_TILE_NEIGHBOR_WRAP_ATTR, wraps[r] ? 1 : 0);
    }
    return bands;
} catch (...) {
    // The exported marking functions are made by a macro around this one.
    vorn::ReportEscapingException(Name);
    return 0;
}

} // namespace

// Each dual generator is its primal's layout handed to GenerateDual.
#define VORN_SEMI_REGULAR_DUAL(Tiling, Type)                                                     \
    VPObjectStruct *UserTile2DSemi##Tiling##D(int GeomType, double TileSize, double Indent,      \
                                              double CrvAmt)                                      \
    {                                                                                             \
        return GenerateDual("UserTile2DSemi" #Tiling "D", Type, GeomType, TileSize, Indent,       \
                            CrvAmt);                                                              \
    }

extern "C" {

VORN_SEMI_REGULAR_DUAL(848, 0)
VORN_SEMI_REGULAR_DUAL(1246, 1)
VORN_SEMI_REGULAR_DUAL(4346, 2)
VORN_SEMI_REGULAR_DUAL(6363, 3)
VORN_SEMI_REGULAR_DUAL(12312, 4)
VORN_SEMI_REGULAR_DUAL(33336, 5)
VORN_SEMI_REGULAR_DUAL(44333, 6)
VORN_SEMI_REGULAR_DUAL(43433, 7)

// The neighbour marks of the duals that have them (the snub hexagonal
// tiling, 3.3.3.3.6, has no horizontal line of edges to mark).
#define VORN_SEMI_REGULAR_DUAL_NEIGHBORS(Tiling, Type)                                           \
    int UserTile2DSemi##Tiling##DSetRectNeighborsAttrib(VPObjectStruct *RectTile)                 \
    {                                                                                             \
        return MarkRectNeighbours("UserTile2DSemi" #Tiling "DSetRectNeighborsAttrib", Type,       \
                                  RectTile);                                                      \
    }

VORN_SEMI_REGULAR_DUAL_NEIGHBORS(848, 0)
VORN_SEMI_REGULAR_DUAL_NEIGHBORS(1246, 1)
VORN_SEMI_REGULAR_DUAL_NEIGHBORS(4346, 2)
VORN_SEMI_REGULAR_DUAL_NEIGHBORS(6363, 3)
VORN_SEMI_REGULAR_DUAL_NEIGHBORS(12312, 4)
VORN_SEMI_REGULAR_DUAL_NEIGHBORS(44333, 6)
VORN_SEMI_REGULAR_DUAL_NEIGHBORS(43433, 7)

} // extern "C"
