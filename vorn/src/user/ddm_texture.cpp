// Displacement textures: a small piece of geometry (the texture, in a unit
// tile of x and y with z its height) repeated over a surface or a polygonal
// mesh, every copy bent onto it with z moved along the unit normal.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "common/poly_walk.h"
#include "trim.h"
#include "user.h"
#include "common/exception_guard.h"

namespace
{

using Pt3 = std::array<double, 3>;

// A texture polygon or polyline: its vertices and whether it is closed.
struct TexturePiece {
    std::vector<Pt3> Pts;
    bool Polygon;
};

void AppendPolys(const VPPolygonStruct *Pls, bool Polygon, std::vector<TexturePiece> &Out)
{
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        TexturePiece piece{{}, Polygon};
        vorn::ForEachVertex(pl->PVertex, [&](const VPVertexStruct *V) {
            piece.Pts.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
        });
        if (piece.Pts.size() >= 2)
            Out.push_back(std::move(piece));
    }
}

// The texture as polygons and polylines: polygon and polyline objects as
// they are, curves sampled, lists member by member. False for anything else.
bool CollectTexture(const VPObjectStruct *Obj, std::vector<TexturePiece> &Out)
{
    switch (Obj->ObjType) {
    case VP_OBJ_POLY:
        if (VP_IS_POINTLIST_OBJ(Obj))
            return false;
        AppendPolys(Obj->U.Pl, VP_IS_POLYGON_OBJ(Obj), Out);
        return true;
    case VP_OBJ_CURVE:
        for (const CagdCrvStruct *crv = Obj->U.Crvs; crv != nullptr; crv = crv->Pnext) {
            VPPolygonStruct *line = VPCurve2Polylines(crv, 64, FALSE);
            AppendPolys(line, false, Out);
            VPFreePolygonList(line);
        }
        return true;
    case VP_OBJ_LIST_OBJ:
        for (int i = 0;; ++i) {
            const VPObjectStruct *member = VPListObjectGet(Obj, i);
            if (member == nullptr)
                return true;
            if (!CollectTexture(member, Out))
                return false;
        }
    default:
        return false;
    }
}

// The texture's pieces with x and y mapped into the unit tile: as given with
// LclUV, else their box stretched onto it.
bool TextureInUnitTile(const VPObjectStruct *Texture, VornBType LclUV, std::vector<TexturePiece> &Pieces)
{
    if (Texture == nullptr || !CollectTexture(Texture, Pieces) || Pieces.empty()) {
        VornFatalError("UserDDMPolys: the texture must be polygons, polylines or curves\n");
        return false;
    }
    if (LclUV)
        return true;
    double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
    for (const TexturePiece &piece : Pieces)
        for (const Pt3 &p : piece.Pts)
            for (int c = 0; c < 2; ++c)
                lo[c] = std::min(lo[c], p[c]), hi[c] = std::max(hi[c], p[c]);
    for (TexturePiece &piece : Pieces)
        for (Pt3 &p : piece.Pts)
            for (int c = 0; c < 2; ++c)
                p[c] = hi[c] > lo[c] ? (p[c] - lo[c]) / (hi[c] - lo[c]) : 0.5;
    return true;
}

int TileCount(double Dup)
{
    return std::isfinite(Dup) ? std::clamp(static_cast<int>(std::lround(Dup)), 1, 1000) : 1;
}

// Maps a point of a tile (s, t in [0, 1], height h) onto the base: false
// when the point is to be dropped.
using TileMap = std::function<bool(int TileU, int TileV, const Pt3 &Local, double Out[3])>;

// Every texture piece copied into every tile through Map, as one polygon
// object (a polyline object when the texture has no polygon).
VPObjectStruct *Tiled(const std::vector<TexturePiece> &Pieces, int UTiles, int VTiles, const TileMap &Map)
{
    VPPolygonStruct *head = nullptr;
    bool anyPolygon = false;
    for (int i = 0; i < UTiles; ++i)
        for (int j = 0; j < VTiles; ++j)
            for (const TexturePiece &piece : Pieces) {
                std::vector<Pt3> mapped;
                bool keep = true;
                for (const Pt3 &p : piece.Pts) {
                    double q[3];
                    keep = keep && Map(i, j, p, q);
                    mapped.push_back({q[0], q[1], q[2]});
                }
                if (!keep)
                    continue;
                VPVertexStruct *verts = nullptr;
                for (auto it = mapped.rbegin(); it != mapped.rend(); ++it) {
                    verts = VPAllocVertex2(verts);
                    std::copy(it->begin(), it->end(), verts->Coord);
                }
                head = VPAllocPolygon(0, verts, head);
                anyPolygon = anyPolygon || piece.Polygon;
            }
    if (head == nullptr)
        return nullptr;
    return anyPolygon ? VPGenPOLYObject(head) : VPGenPOLYLINEObject(head);
}

// The surface point at (u, v) moved by H along the unit normal.
bool Displaced(const CagdSrfStruct *Srf, double u, double v, double H, double Out[3])
{
    double n[3];
    if (!CagdSrfEvalToE3(Srf, u, v, Out) || !CagdSrfNormalToData(Srf, u, v, TRUE, n))
        return false;
    for (int c = 0; c < 3; ++c)
        Out[c] += H * n[c];
    return true;
}

// The uv loops of a trimmed surface as polygons, for the even-odd test.
std::vector<std::vector<std::array<double, 2>>> UVLoops(const TrimSrfStruct *TSrf)
{
    std::vector<std::vector<std::array<double, 2>>> loops;
    for (const TrimCrvStruct *loop = TSrf->TrimCrvList; loop != nullptr; loop = loop->Pnext) {
        std::vector<std::array<double, 2>> ring;
        for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
            double t0, t1;
            CagdCrvDomain(seg->UVCrv, &t0, &t1);
            for (int k = 0; k <= 64; ++k) {
                double p[3];
                CagdCrvEvalToE3(seg->UVCrv, t0 + (t1 - t0) * k / 64, p);
                ring.push_back({p[0], p[1]});
            }
        }
        loops.push_back(std::move(ring));
    }
    return loops;
}

// Even-odd inside the loops; a point within Tol of a loop counts as inside
// (tiles end exactly on the domain's edges).
bool InsideLoops(const std::vector<std::vector<std::array<double, 2>>> &Loops, double u, double v, double Tol)
{
    bool inside = false;
    for (const auto &ring : Loops)
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const auto &a = ring[i], &b = ring[j];
            const double du = b[0] - a[0], dv = b[1] - a[1], len2 = du * du + dv * dv;
            const double f = len2 > 0.0 ? std::clamp(((u - a[0]) * du + (v - a[1]) * dv) / len2, 0.0, 1.0) : 0.0;
            if (std::hypot(u - a[0] - f * du, v - a[1] - f * dv) <= Tol)
                return true;
            if ((a[1] > v) != (b[1] > v) && u < a[0] + (v - a[1]) * du / dv)
                inside = !inside;
        }
    return inside;
}

VPObjectStruct *OverSurface(const CagdSrfStruct *Srf, const TrimSrfStruct *TSrf, const VPObjectStruct *Texture,
                            double UDup, double VDup, VornBType LclUV)
{
    if (Srf == nullptr) {
        VornFatalError("UserDDMPolys: no surface to map the texture onto\n");
        return nullptr;
    }
    std::vector<TexturePiece> pieces;
    if (!TextureInUnitTile(Texture, LclUV, pieces))
        return nullptr;
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const int uTiles = TileCount(UDup), vTiles = TileCount(VDup);
    const auto loops = TSrf != nullptr ? UVLoops(TSrf) : std::vector<std::vector<std::array<double, 2>>>{};
    return Tiled(pieces, uTiles, vTiles, [&](int i, int j, const Pt3 &p, double Out[3]) {
        const double s = std::clamp((i + p[0]) / uTiles, 0.0, 1.0), t = std::clamp((j + p[1]) / vTiles, 0.0, 1.0);
        const double u = u0 + s * (u1 - u0), v = v0 + t * (v1 - v0);
        if (TSrf != nullptr && !InsideLoops(loops, u, v, 1e-9 * (u1 - u0 + v1 - v0)))
            return false;
        return Displaced(Srf, u, v, p[2], Out);
    });
}

} // namespace

extern "C" {

VPObjectStruct *UserDDMPolysOverSrf(const CagdSrfStruct *Srf, const VPObjectStruct *Texture, double UDup,
                                    double VDup, VornBType LclUV, int /*Reserved*/)
try {
    return OverSurface(Srf, nullptr, Texture, UDup, VDup, LclUV);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserDDMPolysOverTrimmedSrf(const TrimSrfStruct *TSrf, const VPObjectStruct *Texture, double UDup,
                                           double VDup, VornBType LclUV, int /*Reserved*/)
try {
    return OverSurface(TSrf != nullptr ? TSrf->Srf : nullptr, TSrf, Texture, UDup, VDup, LclUV);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserDDMPolysOverPolys(const VPObjectStruct *PlObj, const VPObjectStruct *Texture, double UDup,
                                      double VDup, VornBType LclUV)
try {
    if (PlObj == nullptr || PlObj->ObjType != VP_OBJ_POLY || !VP_IS_POLYGON_OBJ(PlObj)) {
        VornFatalError("UserDDMPolys: a polygonal mesh is expected\n");
        return nullptr;
    }
    std::vector<TexturePiece> pieces;
    if (!TextureInUnitTile(Texture, LclUV, pieces))
        return nullptr;
    const int uTiles = TileCount(UDup), vTiles = TileCount(VDup);
    // Every polygon carries the tiles through the bilinear map of its first
    // four corners (a triangle repeats its last), heights along its normal.
    VPPolygonStruct *all = nullptr;
    bool anyPolygon = false;
    for (const VPPolygonStruct *pl = PlObj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        std::vector<Pt3> corners;
        vorn::ForEachVertex(pl->PVertex, [&](const VPVertexStruct *V) {
            corners.push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
        });
        double n[3];
        vorn::PolygonNewellNormal(pl, n);
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (corners.size() < 3 || !(len > 0.0))
            continue;
        while (corners.size() < 4)
            corners.push_back(corners.back());
        VPObjectStruct *tiles = Tiled(pieces, uTiles, vTiles, [&](int i, int j, const Pt3 &p, double Out[3]) {
            const double s = (i + p[0]) / uTiles, t = (j + p[1]) / vTiles;
            for (int c = 0; c < 3; ++c)
                Out[c] = (1 - s) * (1 - t) * corners[0][c] + s * (1 - t) * corners[1][c] + s * t * corners[2][c] +
                         (1 - s) * t * corners[3][c] + p[2] * n[c] / len;
            return true;
        });
        if (tiles == nullptr)
            continue;
        anyPolygon = anyPolygon || VP_IS_POLYGON_OBJ(tiles);
        VPPolygonStruct *list = tiles->U.Pl;
        tiles->U.Pl = nullptr;
        VPFreeObject(tiles);
        all = VPAppendPolyLists(list, all);
    }
    if (all == nullptr)
        return nullptr;
    return anyPolygon ? VPGenPOLYObject(all) : VPGenPOLYLINEObject(all);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
