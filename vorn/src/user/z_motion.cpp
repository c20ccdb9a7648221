// Vertical motion until contact: over every pair of triangles whose XY
// projections overlap, the gap z2 - z1 is linear on the overlap (a convex
// polygon, clipped where the gap is negative), so its smallest value lies at
// one of that polygon's corners.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "misc.h"
#include "user_z_motion.h"
#include "vg.h"
#include "common/exception_guard.h"

namespace vorn_z_motion
{

// A triangle over the XY plane: its projected corners (counter-clockwise)
// and its height z = A x + B y + C.
struct Tri {
    std::array<double, 6> XY;
    double A, B, C;
    double Lo[2], Hi[2];
};

void AddPolygons(const VPPolygonStruct *Pl, std::vector<Tri> &Out)
{
    for (; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<const double *> c;
        const VPVertexStruct *first = Pl->PVertex;
        for (const VPVertexStruct *v = first; v != nullptr;) {
            c.push_back(v->Coord);
            v = v->Pnext;
            if (v == first)
                break;
        }
        for (size_t k = 1; k + 1 < c.size(); k++) {
            const double *p = c[0], *q = c[k], *r = c[k + 1];
            const double ux = q[0] - p[0], uy = q[1] - p[1], uz = q[2] - p[2];
            const double wx = r[0] - p[0], wy = r[1] - p[1], wz = r[2] - p[2];
            const double det = ux * wy - uy * wx;
            const double scale = std::max({std::fabs(ux), std::fabs(uy), std::fabs(wx),
                                           std::fabs(wy), 1e-300});
            if (std::fabs(det) <= 1e-12 * scale * scale)
                continue; // vertical, or no area
            Tri t;
            t.A = (uz * wy - uy * wz) / det;
            t.B = (ux * wz - uz * wx) / det;
            t.C = p[2] - t.A * p[0] - t.B * p[1];
            const double *ccw[3] = {p, det > 0 ? q : r, det > 0 ? r : q};
            for (int i = 0; i < 3; i++) {
                t.XY[2 * i] = ccw[i][0];
                t.XY[2 * i + 1] = ccw[i][1];
            }
            for (int k2 = 0; k2 < 2; k2++) {
                t.Lo[k2] = std::min({t.XY[k2], t.XY[2 + k2], t.XY[4 + k2]});
                t.Hi[k2] = std::max({t.XY[k2], t.XY[2 + k2], t.XY[4 + k2]});
            }
            Out.push_back(t);
        }
    }
}

void AddObject(const VPObjectStruct *Obj, double FineNess, std::vector<Tri> &Out)
{
    if (Obj == nullptr)
        return;
    if (VP_IS_POLY_OBJ(Obj) && VP_IS_POLYGON_OBJ(Obj)) {
        AddPolygons(Obj->U.Pl, Out);
    } else if (VP_IS_SRF_OBJ(Obj)) {
        for (const CagdSrfStruct *s = Obj->U.Srfs; s != nullptr; s = s->Pnext) {
            VPPolygonStruct *pls = CagdSrf2Polygons(s, FineNess, FALSE, FALSE, FALSE);
            AddPolygons(pls, Out);
            VPFreePolygonList(pls);
        }
    } else if (VP_IS_OLST_OBJ(Obj)) {
        const VPObjectStruct *m;
        for (int i = 0; (m = VPListObjectGet(Obj, i)) != nullptr; i++)
            AddObject(m, FineNess, Out);
    }
}

using XYPoly = std::vector<std::array<double, 2>>;

// The part of P where a x + b y + c >= 0.
XYPoly Clip(const XYPoly &P, double a, double b, double c)
{
    XYPoly out;
    const size_t n = P.size();
    for (size_t i = 0; i < n; i++) {
        const auto &p = P[i], &q = P[(i + 1) % n];
        const double fp = a * p[0] + b * p[1] + c, fq = a * q[0] + b * q[1] + c;
        if (fp >= 0.0)
            out.push_back(p);
        if ((fp >= 0.0) != (fq >= 0.0)) {
            const double s = fp / (fp - fq);
            out.push_back({p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1])});
        }
    }
    return out;
}

} // namespace vorn_z_motion

extern "C" {

double UserTwoObjMaxZRelMotion(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2,
                               double FineNess, int Dir)
try {
    using namespace vorn_z_motion;
    std::vector<Tri> t1, t2;
    const double fineness = FineNess > 0.0 ? FineNess : 10.0;
    AddObject(PObj1, fineness, t1);
    AddObject(PObj2, fineness, t2);
    const double sign = Dir >= 0 ? 1.0 : -1.0;
    double best = VORN_INFINITY;
    for (const Tri &a : t1)
        for (const Tri &b : t2) {
            if (a.Hi[0] < b.Lo[0] || b.Hi[0] < a.Lo[0] || a.Hi[1] < b.Lo[1] || b.Hi[1] < a.Lo[1])
                continue;
            XYPoly p = {{a.XY[0], a.XY[1]}, {a.XY[2], a.XY[3]}, {a.XY[4], a.XY[5]}};
            // Inside b: left of each of its counter-clockwise edges.
            for (int e = 0; e < 3 && !p.empty(); e++) {
                const double x0 = b.XY[2 * e], y0 = b.XY[2 * e + 1];
                const double x1 = b.XY[(2 * e + 2) % 6], y1 = b.XY[(2 * e + 3) % 6];
                p = Clip(p, -(y1 - y0), x1 - x0, (y1 - y0) * x0 - (x1 - x0) * y0);
            }
            // The gap along the motion, kept where it is not negative.
            const double ga = sign * (b.A - a.A), gb = sign * (b.B - a.B), gc = sign * (b.C - a.C);
            // (A hair below zero still counts: touching surfaces round either way.)
            if (!p.empty())
                p = Clip(p, ga, gb, gc + 1e-12 * (1.0 + std::fabs(gc)));
            for (const auto &v : p)
                best = std::min(best, std::max(0.0, ga * v[0] + gb * v[1] + gc));
        }
    return best;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
