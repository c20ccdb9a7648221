// Translational units of the eight semi-regular planar tilings. Each tiling
// is laid out by attaching regular polygons edge to edge around a central
// polygon (more faces than one unit holds); every face is then moved into
// the lattice cell by its centroid and faces landing on one another are
// kept once, which leaves exactly one face of each translation class.
#include <cmath>
#include <functional>
#include <vector>

#include "attr.h"
#include "cagd.h"
#include "triv.h"
#include "tile_semi_regular_layout.h"
#include "user_tile_pack.h"
#include "common/exception_guard.h"

namespace VornSemiTile
{

// The regular n-gon to the left of the edge P -> Q, counter-clockwise from P.
Poly Regular(int N, P2 P, P2 Q)
{
    Poly v{P, Q};
    const double len = Len(Q - P);
    double angle = std::atan2(Q.y - P.y, Q.x - P.x);
    for (int k = 2; k < N; k++) {
        angle += 2.0 * M_PI / N;
        v.push_back(v.back() + P2{len * std::cos(angle), len * std::sin(angle)});
    }
    return v;
}

// The regular n-gon on the other side of edge K of A.
Poly Attach(const Poly &A, int K, int N)
{
    return Regular(N, A[(K + 1) % A.size()], A[K]);
}

P2 Centre(const Poly &A)
{
    P2 c;
    for (const P2 &p : A)
        c = c + p;
    return (1.0 / A.size()) * c;
}

// From A's centre to the centre of its translate across edge K, Gap away.
P2 AcrossGap(const Poly &A, int K, double Gap)
{
    const P2 d = 0.5 * (A[K] + A[(K + 1) % A.size()]) - Centre(A);
    const double apothem = Len(d);
    return ((2.0 * apothem + Gap) / apothem) * d;
}

Unit Semi848(double A)
{
    const Poly oct = Regular(8, {0, 0}, {A, 0});
    return {{oct, Attach(oct, 1, 4)}, AcrossGap(oct, 2, 0), AcrossGap(oct, 4, 0)};
}

Unit Semi6363(double A)
{
    const Poly hex = Regular(6, {0, 0}, {A, 0});
    Unit u{{hex}, 2.0 * (hex[2] - Centre(hex)), 2.0 * (hex[3] - Centre(hex))};
    for (int k = 0; k < 6; k++)
        u.Faces.push_back(Attach(hex, k, 3));
    return u;
}

Unit Semi12312(double A)
{
    const Poly dod = Regular(12, {0, 0}, {A, 0});
    Unit u{{dod}, AcrossGap(dod, 2, 0), AcrossGap(dod, 4, 0)};
    for (int k = 1; k < 12; k += 2)
        u.Faces.push_back(Attach(dod, k, 3));
    return u;
}

Unit Semi4346(double A)
{
    const Poly hex = Regular(6, {0, 0}, {A, 0});
    Unit u{{hex}, AcrossGap(hex, 1, A), AcrossGap(hex, 2, A)};
    for (int k = 0; k < 6; k++) {
        const Poly sq = Attach(hex, k, 4);
        u.Faces.push_back(sq);
        u.Faces.push_back(Attach(sq, 1, 3));
        u.Faces.push_back(Attach(sq, 3, 3));
    }
    return u;
}

Unit Semi1246(double A)
{
    const Poly dod = Regular(12, {0, 0}, {A, 0});
    Unit u{{dod}, AcrossGap(dod, 2, A), AcrossGap(dod, 4, A)};
    for (int k = 0; k < 12; k++)
        u.Faces.push_back(Attach(dod, k, k % 2 == 0 ? 4 : 6));
    return u;
}

Unit Semi33336(double A)
{
    const Poly hex = Regular(6, {0, 0}, {A, 0});
    const P2 c = Centre(hex);
    auto e = [&](int K) { return hex[(K + 2) % 6] - c; }; // e(K) points at 60 K degrees
    Unit u{{hex}, 2.0 * e(0) + e(1), 2.0 * e(1) + e(2)};
    for (int k = 0; k < 6; k++) {
        const Poly edge = Attach(hex, k, 3);
        const Poly next = Attach(edge, 2, 3);
        u.Faces.push_back(edge);
        u.Faces.push_back(next);
        u.Faces.push_back(Attach(next, 2, 3));
    }
    return u;
}

Unit Semi44333(double A)
{
    const Poly sq = Regular(4, {0, 0}, {A, 0});
    const Poly up = Attach(sq, 2, 3);
    const P2 vec2 = up[2] - sq[3] + (sq[3] - sq[0]);
    return {{sq, up, Attach(up, 1, 3)}, sq[1] - sq[0], vec2};
}

Unit Semi43433(double A)
{
    const Poly sq = Regular(4, {0, 0}, {A, 0});
    Unit u{{sq}, {}, {}};
    for (int k = 0; k < 4; k++) {
        const Poly edge = Attach(sq, k, 3);
        const Poly corner = Attach(edge, 2, 3);
        const Poly other = Attach(corner, 2, 4);
        u.Faces.push_back(edge);
        u.Faces.push_back(corner);
        u.Faces.push_back(other);
        if (k == 0) {
            // The other square sits at the cell's centre of the square lattice.
            const P2 w = Centre(other) - Centre(sq);
            u.Vec1 = w + Rot90(w);
            u.Vec2 = w - Rot90(w);
        }
    }
    return u;
}

// Vec1 turned onto +X, Vec2 made to point up, every face moved into the cell
// by its centroid, and faces of one translation class kept once.
Unit Canonical(const Unit &In)
{
    const double angle = -std::atan2(In.Vec1.y, In.Vec1.x);
    const double c = std::cos(angle), s = std::sin(angle);
    auto rot = [&](P2 p) { return P2{c * p.x - s * p.y, s * p.x + c * p.y}; };
    Unit out{{}, rot(In.Vec1), rot(In.Vec2)};
    if (out.Vec2.y < 0.0)
        out.Vec2 = -1.0 * out.Vec2;
    out.Vec1.y = 0.0;
    const double det = Cross(out.Vec1, out.Vec2);
    std::vector<P2> seen;
    std::vector<size_t> sides;
    for (const Poly &face : In.Faces) {
        Poly f;
        for (const P2 &p : face)
            f.push_back(rot(p));
        const P2 cen = Centre(f);
        const double a = Cross(cen, out.Vec2) / det, b = Cross(out.Vec1, cen) / det;
        const double fa = a - std::floor(a + 1e-9), fb = b - std::floor(b + 1e-9);
        bool duplicate = false;
        for (size_t i = 0; i < seen.size() && !duplicate; i++) {
            const double da = std::fabs(seen[i].x - fa), db = std::fabs(seen[i].y - fb);
            duplicate = sides[i] == f.size() && std::fmin(da, 1.0 - da) < 1e-7 &&
                        std::fmin(db, 1.0 - db) < 1e-7;
        }
        if (duplicate)
            continue;
        seen.push_back({fa, fb});
        sides.push_back(f.size());
        const P2 shift = std::floor(a + 1e-9) * out.Vec1 + std::floor(b + 1e-9) * out.Vec2;
        for (P2 &p : f)
            p = p - shift;
        out.Faces.push_back(f);
    }
    return out;
}

CagdCrvStruct *LinearCrv(const std::vector<P2> &Pts)
{
    CagdCrvStruct *crv = BspCrvNew(static_cast<int>(Pts.size()), 2, CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    BspKnotUniformOpen(crv->Length, 2, crv->KnotVector);
    for (size_t i = 0; i < Pts.size(); i++) {
        crv->Points[1][i] = Pts[i].x;
        crv->Points[2][i] = Pts[i].y;
        crv->Points[3][i] = 0.0;
    }
    return crv;
}

// The polygon as a ruled surface between its two halves (u along the lower
// half from vertex 0, v across; its normal is +Z for a counter-clockwise
// polygon).
CagdSrfStruct *PolygonSrf(const Poly &F)
{
    const int n = static_cast<int>(F.size());
    std::vector<P2> lower, upper;
    const int h = n % 2 == 0 ? n / 2 - 1 : (n - 1) / 2;
    for (int i = 0; i <= h; i++)
        lower.push_back(F[i]);
    for (int i = n - 1; static_cast<int>(upper.size()) < h + 1; i--)
        upper.push_back(F[i]);
    CagdCrvStruct *c1 = LinearCrv(lower), *c2 = LinearCrv(upper);
    CagdSrfStruct *srf = c1 != nullptr && c2 != nullptr ? CagdRuledSrf(c1, c2, 2, 2) : nullptr;
    CagdCrvFree(c1);
    CagdCrvFree(c2);
    return srf;
}

VPObjectStruct *FaceObject(const Poly &F, int GeomType, double Height)
{
    VPObjectStruct *obj = nullptr;
    if (GeomType == 0) {
        std::vector<P2> closed = F;
        closed.push_back(F.front());
        CagdCrvStruct *crv = LinearCrv(closed);
        obj = crv != nullptr ? VPGenCRVObject(crv) : nullptr;
    } else {
        CagdSrfStruct *srf = PolygonSrf(F);
        if (srf != nullptr && GeomType == 2) {
            const VornVecType up = {0.0, 0.0, Height};
            TrivTVStruct *tv = TrivExtrudeTV(srf, up, 2);
            CagdSrfFree(srf);
            obj = tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
        } else if (srf != nullptr) {
            obj = VPGenSRFObject(srf);
        }
    }
    if (obj != nullptr)
        AttrSetObjectIntAttrib(obj, "NumSides", static_cast<int>(F.size()));
    return obj;
}

VPObjectStruct *Generate(const char *Name, const std::function<Unit(double)> &Layout, int GeomType,
                         double TileSize)
try {
    if (GeomType < 0 || GeomType > 2 || !(TileSize > 0.0) || !std::isfinite(TileSize)) {
        VornWarningMsgPrintf("%s: needs a geometry type of 0, 1 or 2 and a positive tile size.",
                             Name);
        return nullptr;
    }
    const Unit unit = Canonical(Layout(TileSize));
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (const Poly &face : unit.Faces) {
        VPObjectStruct *obj = FaceObject(face, GeomType, TileSize);
        if (obj == nullptr) {
            VPFreeObject(list);
            VornWarningMsgPrintf("%s: failed to build a face.", Name);
            return nullptr;
        }
        VPListObjectAppend(list, obj);
    }
    SetLattice(list, unit.Vec1, unit.Vec2);
    return list;
} catch (...) {
    // The exported tile functions are made by a macro around this one.
    vorn::ReportEscapingException(Name);
    return nullptr;
}

Unit PrimalUnit(int Type, double A)
{
    static Unit (*const layouts[8])(double) = {Semi848,   Semi1246,  Semi4346,  Semi6363,
                                               Semi12312, Semi33336, Semi44333, Semi43433};
    return Canonical(layouts[Type](A));
}

void SetLattice(VPObjectStruct *List, P2 Vec1, P2 Vec2)
{
    const double zero = 0.0, one = 1.0;
    AttrIDSetObjectObjAttrib(List, USER_TILE_VEC1_ATTR, VPGenVECObject(&Vec1.x, &zero, &zero),
                             false);
    AttrIDSetObjectObjAttrib(List, USER_TILE_VEC2_ATTR, VPGenVECObject(&Vec2.x, &Vec2.y, &zero),
                             false);
    AttrIDSetObjectObjAttrib(List, USER_TILE_VEC3_ATTR, VPGenVECObject(&zero, &zero, &one), false);
}

} // namespace VornSemiTile

using namespace VornSemiTile;

// Each generator is its tiling's layout handed to Generate under its own name.
#define VORN_SEMI_REGULAR_GENERATOR(Tiling)                                                       \
    VPObjectStruct *UserTile2DSemi##Tiling(int GeomType, double TileSize)                         \
    {                                                                                             \
        return Generate("UserTile2DSemi" #Tiling, Semi##Tiling, GeomType, TileSize);              \
    }

extern "C" {

VORN_SEMI_REGULAR_GENERATOR(848)
VORN_SEMI_REGULAR_GENERATOR(1246)
VORN_SEMI_REGULAR_GENERATOR(4346)
VORN_SEMI_REGULAR_GENERATOR(6363)
VORN_SEMI_REGULAR_GENERATOR(12312)
VORN_SEMI_REGULAR_GENERATOR(33336)
VORN_SEMI_REGULAR_GENERATOR(44333)
VORN_SEMI_REGULAR_GENERATOR(43433)

} // extern "C"
