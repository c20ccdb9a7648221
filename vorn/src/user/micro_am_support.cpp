// Support pillars for additive manufacturing: lines up from a lattice on the
// build plate are crossed with the part's facets; each overhanging facet met
// gets a pillar from the plate or the part below it.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geom.h"
#include "misc.h"
#include "user_micro_support.h"
#include "common/exception_guard.h"
#include "common/vec3_array.h"
#include "user/ray_mesh.h"

namespace vorn_am_support {

using Vec = vorn::Vec3;

using vorn::Vec3Cross;
using vorn::Vec3Dot;
using vorn::Vec3Normalize;
Vec Add(const Vec &A, const Vec &B, double S) { return {A[0] + S * B[0], A[1] + S * B[1], A[2] + S * B[2]}; }

// Links the points into a circular vertex list and puts the polygon in front of Next, so a shell
// is built by passing each result to the next call. Pts must hold at least one point, because the
// last vertex is dereferenced to close the loop.
VPPolygonStruct *Ring(const std::vector<Vec> &Pts, VPPolygonStruct *Next)
{
    VPVertexStruct *head = nullptr, *tail = nullptr;
    for (const Vec &p : Pts) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        for (int c = 0; c < 3; ++c)
            v->Coord[c] = p[c];
        (tail != nullptr ? tail->Pnext : head) = v;
        tail = v;
    }
    // The loop is closed before the polygon is made and its plane computed.
    tail->Pnext = head;
    VPPolygonStruct *pl = VPAllocPolygon(0, head, Next);
    VPUpdatePolyPlane(pl);
    return pl;
}

// A closed frustum from Foot to Tip along Up, its cross-sections regular
// polygons in the plane of X and Y.
VPObjectStruct *Pillar(const Vec &Foot, const Vec &Tip, const Vec &X, const Vec &Y,
                       const UserMicroAMSupportParamStruct &P)
{
    const int n = P.Sides;
    std::vector<Vec> lo, hi;
    for (int k = 0; k < n; ++k) {
        // Widths are measured across the circle through the corners: a BaseWidth of 2 puts each
        // corner 1 from the axis, and with 4 sides the flats are then about 1.41 apart.
        const double a = 2 * M_PI * k / n;
        const Vec dir = Add(Add({0, 0, 0}, X, std::cos(a)), Y, std::sin(a));
        lo.push_back(Add(Foot, dir, 0.5 * P.BaseWidth));
        hi.push_back(Add(Tip, dir, 0.5 * P.TipWidth));
    }
    VPPolygonStruct *pls = nullptr;
    for (int k = 0; k < n; ++k) {
        // Wraps around so that the last side joins corner n - 1 to corner 0.
        const int m = (k + 1) % n;
        pls = Ring({lo[static_cast<std::size_t>(k)], lo[static_cast<std::size_t>(m)],
                    hi[static_cast<std::size_t>(m)], hi[static_cast<std::size_t>(k)]},
                   pls);
    }
    pls = Ring(hi, pls);
    // The tip ring runs counter-clockwise seen from above, the foot ring must run the other way
    // for both to wind outward like the sides. This has to follow the side loop, which pairs lo
    // and hi by index.
    std::reverse(lo.begin(), lo.end());
    pls = Ring(lo, pls);
    return VPGenPOLYObject(pls);
}

} // namespace vorn_am_support

extern "C" {

// Returns a new list of pillars, an empty one when nothing overhangs, or null after an error.
VPObjectStruct *UserMicroGenAMSupport(const VPObjectStruct *Polys,
                                      const UserMicroAMSupportParamStruct *Params)
try {
    using namespace vorn_am_support;
    if (Polys == nullptr || !VP_IS_POLY_OBJ(Polys) || Polys->U.Pl == nullptr || Params == nullptr) {
        VornFatalError("UserMicroGenAMSupport: polygons are expected");
        return nullptr;
    }
    const UserMicroAMSupportParamStruct &p = *Params;
    Vec up = {p.BuildDir[0], p.BuildDir[1], p.BuildDir[2]};
    // The negated comparisons also refuse NaN. A zero build direction fails to normalize.
    if (!Vec3Normalize(up) || !(p.Spacing[0] > 0) || !(p.Spacing[1] > 0) || !(p.BaseWidth > 0) ||
        !(p.TipWidth > 0) || !(p.Gap >= 0) || p.Sides < 3 || p.Sides > 64 ||
        !(p.OverhangAngle >= 0 && p.OverhangAngle <= 90)) {
        VornFatalError("UserMicroGenAMSupport: a build direction, spacings and widths above 0, "
                       "a gap of at least 0, 3 to 64 sides and an angle in [0, 90] are expected");
        return nullptr;
    }
    // Builds a right-handed frame x, y, up. For up = (0, 0, 1) it gives x = (1, 0, 0) and y = (0,
    // 1, 0). With up along Y this product vanishes, so the Z axis takes over.
    Vec x = Vec3Cross({0, 1, 0}, up);
    if (!Vec3Normalize(x)) {
        x = Vec3Cross(up, {0, 0, 1});
        Vec3Normalize(x);
    }
    const Vec y = Vec3Cross(up, x);
    const Vec origin = {p.PlatePoint[0], p.PlatePoint[1], p.PlatePoint[2]};

    VPPolygonStruct *tris = GMTriangulatePolygonList(Polys->U.Pl);
    std::vector<vorn::raymesh::Triangle> mesh;
    std::vector<double> facing; // normal . up of each triangle
    double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
    // The angle is taken from straight down: at 45 degrees a facet overhangs when its unit normal
    // has a downward part of at least 0.707.
    const double cosOver = std::cos(p.OverhangAngle * M_PI / 180);
    for (const VPPolygonStruct *t = tris; t != nullptr; t = t->Pnext) {
        const VPVertexStruct *a = t->PVertex, *b = a->Pnext, *c = b->Pnext;
        const Vec pa = {a->Coord[0], a->Coord[1], a->Coord[2]},
                  pb = {b->Coord[0], b->Coord[1], b->Coord[2]},
                  pc = {c->Coord[0], c->Coord[1], c->Coord[2]};
        Vec n = Vec3Cross(Add(pb, pa, -1), Add(pc, pa, -1));
        // Slivers without a normal are dropped before either push, which keeps mesh and facing
        // parallel; hits look up facing by triangle index.
        if (!Vec3Normalize(n))
            continue;
        mesh.push_back({pa[0], pa[1], pa[2], pb[0], pb[1], pb[2], pc[0], pc[1], pc[2]});
        facing.push_back(Vec3Dot(n, up));
        // Only overhanging triangles widen the lattice range, since lines elsewhere could not
        // yield a pillar.
        if (-Vec3Dot(n, up) >= cosOver) {
            for (const Vec &q : {pa, pb, pc}) {
                const Vec r = Add(q, origin, -1);
                lo[0] = std::min(lo[0], Vec3Dot(r, x)), hi[0] = std::max(hi[0], Vec3Dot(r, x));
                lo[1] = std::min(lo[1], Vec3Dot(r, y)), hi[1] = std::max(hi[1], Vec3Dot(r, y));
            }
        }
    }
    VPFreePolygonList(tris);
    VPObjectStruct *out = VPGenLISTObject(nullptr);
    if (lo[0] > hi[0])
        return out; // nothing overhangs
    const vorn::raymesh::RayMesh rays(mesh);
    const int i0 = static_cast<int>(std::ceil(lo[0] / p.Spacing[0])),
              i1 = static_cast<int>(std::floor(hi[0] / p.Spacing[0]));
    const int j0 = static_cast<int>(std::ceil(lo[1] / p.Spacing[1])),
              j1 = static_cast<int>(std::floor(hi[1] / p.Spacing[1]));
    if (static_cast<double>(i1 - i0 + 1) * (j1 - j0 + 1) > 4e6) {
        VPFreeObject(out);
        VornFatalError("UserMicroGenAMSupport: the spacings give more than 4e6 lattice points");
        return nullptr;
    }
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            const Vec base = Add(Add(origin, x, i * p.Spacing[0]), y, j * p.Spacing[1]);
            const auto hits = rays.Crossings(base.data(), up.data());
            // Heights are distances from the plate along the unit vector up, so 0 is the plate
            // itself.
            double foot = 0;
            bool onPlate = true;
            double last = -HUGE_VAL;
            for (const auto &h : hits) {
                const double t = h.first;
                const double f = facing[static_cast<std::size_t>(h.second)];
                // One crossing through a shared edge or vertex is met once.
                if (t < 0 || t - last < 1e-12)
                    continue;
                last = t;
                // With a gap of 0.1 and crossings at 2 (down), 5 (up) and 8 (down), pillars run
                // from 0 to 1.9 and, if StandOnPart is set, from 5 to 7.9.
                if (-f >= cosOver) {
                    const double tip = t - p.Gap;
                    // The floor of 1e-12 keeps out flat or inverted pillars when MinHeight is 0 or
                    // the gap uses up the room.
                    if ((onPlate || p.StandOnPart) && tip - foot >= std::max(p.MinHeight, 1e-12))
                        VPListObjectAppend(out,
                                           Pillar(Add(base, up, foot), Add(base, up, tip), x, y, p));
                }
                // An upward facet becomes the foot of whatever is supported above it.
                if (f > 0) {
                    foot = t;
                    onPlate = false;
                }
            }
        }
    }
    return out;
} catch (...) {
    // No exception may cross the C interface, so it is reported here and turned into null.
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

} // extern "C"
