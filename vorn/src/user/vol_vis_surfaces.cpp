// Property colours on surfaces of constant parameter of the geometry
// trivariates: their six boundary faces, or one iso-parametric section.
#include <algorithm>
#include <cmath>

#include "vol_vis_common.h"
#include "common/exception_guard.h"

namespace vorn_vol_vis
{

namespace
{

// Cells along each of the two free parameters: 16 cells give 17 x 17 = 289 vertices and 512
// triangles per surface.
constexpr int kDefaultFaceCells = 16;
constexpr int kMaxFaceCells = 128;

// The surface of TV where parameter Dir (0 u, 1 v, 2 w) is Value, as an
// n x n grid of cells over the other two parameters, two triangles a cell,
// turned so that their normals point to growing Dir when Outward is +1 and
// the other way when -1.
void ConstantParamSurface(const Pair &P, int Dir, double Value, int Outward, double MaxEdgeLen,
                          std::vector<Tri> &Out)
{
    const std::array<double, 6> d = Domain(P.Geom);
    // The cyclic order makes the cross product of the a and b directions follow Dir. For Dir = 1,
    // a is 2 and b is 0, and w x u points along v.
    const int a = (Dir + 1) % 3, b = (Dir + 2) % 3;
    // The count must be at least 1, as the texture coordinates below are divided by it.
    const int n = GridCells(Extent(P.Geom), MaxEdgeLen, kDefaultFaceCells, kMaxFaceCells);
    std::vector<Vertex> grid(static_cast<size_t>((n + 1) * (n + 1)));
    for (int j = 0; j <= n; j++)
        for (int i = 0; i <= n; i++) {
            Vertex &v = grid[static_cast<size_t>(j * (n + 1) + i)];
            v = {};
            double uvw[3];
            uvw[Dir] = Value;
            // Texture coordinates run from 0 to 1 across the surface whatever the domain is, and
            // the free parameters are derived from them. On a domain [2, 4], a coordinate of 0.25
            // gives the parameter 2.5.
            v.UV[0] = static_cast<double>(i) / n;
            v.UV[1] = static_cast<double>(j) / n;
            uvw[a] = d[2 * a] + v.UV[0] * (d[2 * a + 1] - d[2 * a]);
            uvw[b] = d[2 * b] + v.UV[1] * (d[2 * b + 1] - d[2 * b]);
            double xyz[CAGD_MAX_PT_SIZE];
            EvalEuclid(P.Geom, uvw, xyz);
            std::copy(xyz, xyz + 3, v.P);
            SampleProperty(P, uvw, v);
        }
    const auto at = [&](int I, int J) -> Vertex & {
        // Clamping lets the normal loop ask for neighbours beyond the border. There the difference
        // becomes one-sided, which is harmless to the direction because the normal is brought to
        // unit length later.
        return grid[static_cast<size_t>(std::clamp(J, 0, n) * (n + 1) + std::clamp(I, 0, n))];
    };
    // Normals from the grid's differences: (d/da x d/db) points to growing Dir
    // for a positively oriented trivariate.
    for (int j = 0; j <= n; j++)
        for (int i = 0; i <= n; i++) {
            // All positions must be in place before this pass, as each normal reads the points on
            // both sides. Writing N leaves P alone, so the order of the visits does not matter.
            const Vertex &ia = at(i + 1, j), &ib = at(i - 1, j), &ja = at(i, j + 1),
                         &jb = at(i, j - 1);
            double du[3], dv[3];
            for (int k = 0; k < 3; k++) {
                du[k] = ia.P[k] - ib.P[k];
                dv[k] = ja.P[k] - jb.P[k];
            }
            Vertex &v = at(i, j);
            v.N[0] = Outward * (du[1] * dv[2] - du[2] * dv[1]);
            v.N[1] = Outward * (du[2] * dv[0] - du[0] * dv[2]);
            v.N[2] = Outward * (du[0] * dv[1] - du[1] * dv[0]);
            const double len = std::sqrt(v.N[0] * v.N[0] + v.N[1] * v.N[1] + v.N[2] * v.N[2]);
            // Where the grid collapses, for example along an edge shrunk to a point, the cross
            // product vanishes; the vertex is then marked as having no normal instead of being
            // divided by zero.
            v.HasN = len > 0;
            for (double &c : v.N)
                c = len > 0 ? c / len : 0;
        }
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            const Vertex &v00 = at(i, j), &v10 = at(i + 1, j), &v01 = at(i, j + 1),
                         &v11 = at(i + 1, j + 1);
            // The winding follows the normals: v00, v10, v11 turns from a towards b and so faces
            // growing Dir, and the other branch reverses it. Both branches split the cell along
            // v00-v11.
            if (Outward > 0) {
                Out.push_back({v00, v10, v11});
                Out.push_back({v00, v11, v01});
            } else {
                Out.push_back({v00, v11, v10});
                Out.push_back({v00, v01, v11});
            }
        }
}

} // namespace

} // namespace vorn_vol_vis

namespace vvv = vorn_vol_vis;

extern "C" VPObjectStruct *UserVolVisMapPropertyOnGeometry(
    const VPObjectStruct *Geom, const VPObjectStruct *Prop, const void *Reserved1,
    const void *Reserved2, UserVolVisColorFuncType ColorFunc, void *ColorData, int PropCoord,
    double MaxEdgeLen, double Min, double Max, char *ErrStr)
try {
    if (ErrStr != nullptr)
        ErrStr[0] = '\0';
    if (Reserved1 != nullptr || Reserved2 != nullptr) {
        vvv::SetError(ErrStr, "reserved arguments must be null");
        return nullptr;
    }
    std::vector<vvv::Pair> pairs;
    if (!vvv::PairUp(Geom, Prop, pairs, ErrStr))
        return nullptr;
    std::vector<vvv::Tri> tris;
    for (const vvv::Pair &p : pairs) {
        const std::array<double, 6> d = vvv::Domain(p.Geom);
        // The low end of each direction is turned towards falling parameters and the high end
        // towards growing ones, so opposite faces look away from each other. At 16 cells a
        // trivariate gives 6 x 512 = 3072 triangles.
        for (int dir = 0; dir < 3; dir++) {
            vvv::ConstantParamSurface(p, dir, d[2 * dir], -1, MaxEdgeLen, tris);
            vvv::ConstantParamSurface(p, dir, d[2 * dir + 1], 1, MaxEdgeLen, tris);
        }
    }
    return vvv::ColouredPolygons(tris, PropCoord, vvv::PropertyDim(pairs), ColorFunc, ColorData,
                                 Min, Max, ErrStr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Cuts every trivariate at the same parameter value and gathers the sections in one result. The
// arguments that need no geometry are checked first, so a wrong direction is reported before any
// pairing is done.
extern "C" VPObjectStruct *UserVolVisMapPropertyOnIsoSrfGeometry(
    const VPObjectStruct *Geom, const VPObjectStruct *Prop, const void *Reserved1,
    const void *Reserved2, UserVolVisColorFuncType ColorFunc, void *ColorData, int IsoDir,
    double IsoParam, int PropCoord, double MaxEdgeLen, double Min, double Max, char *ErrStr)
try {
    if (ErrStr != nullptr)
        ErrStr[0] = '\0';
    if (Reserved1 != nullptr || Reserved2 != nullptr) {
        vvv::SetError(ErrStr, "reserved arguments must be null");
        return nullptr;
    }
    // Turns 1301, 1302 and 1303 into the 0, 1 and 2 that ConstantParamSurface takes for u, v and
    // w.
    const int dir = IsoDir - 1301;
    if (dir < 0 || dir > 2) {
        vvv::SetError(ErrStr, "iso-surface direction %d is not one of 1301, 1302, 1303", IsoDir);
        return nullptr;
    }
    std::vector<vvv::Pair> pairs;
    if (!vvv::PairUp(Geom, Prop, pairs, ErrStr))
        return nullptr;
    std::vector<vvv::Tri> tris;
    for (const vvv::Pair &p : pairs) {
        const std::array<double, 6> d = vvv::Domain(p.Geom);
        // Both ends of the domain are allowed, and a parameter that is not a number is refused.
        // The first trivariate whose domain lacks the value ends the whole call, even when earlier
        // ones were already sampled.
        if (!(IsoParam >= d[2 * dir] && IsoParam <= d[2 * dir + 1])) {
            vvv::SetError(ErrStr, "iso-parameter %g is outside the domain [%g, %g]", IsoParam,
                          d[2 * dir], d[2 * dir + 1]);
            return nullptr;
        }
        // Growing Dir is taken as the front, since an inner section has no outside.
        vvv::ConstantParamSurface(p, dir, IsoParam, 1, MaxEdgeLen, tris);
    }
    return vvv::ColouredPolygons(tris, PropCoord, vvv::PropertyDim(pairs), ColorFunc, ColorData,
                                 Min, Max, ErrStr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
