// Minkowski sums of a surface with a surface or with a curve: the boundary
// of the sum is swept by the sums of points whose normals agree. For two
// surfaces the correspondence N1 . S2_u = N1 . S2_v = 0 (N1 = S1_u x S1_v) is
// a surface in (u1, v1, u2, v2); for a curve and a surface C' . N = 0 is a
// surface in (t, u, v). The surface solver meshes it and every vertex is
// mapped to the sum of the two points.
#include <algorithm>
#include <cmath>
#include <functional>

#include "mvar/inter_common.h"
#include "vp.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using zeros::Point;

namespace {

// Euclidean length of a vector multivariate at P.
double LengthAt(const MvarMVStruct *MV, const Point &P)
{
    double buf[CAGD_MAX_PT_SIZE];
    if (!MvarMVEvalToData(MV, P.data(), buf))
        return 0.0;
    const bool rational = CAGD_IS_RATIONAL_PT(MV->PType);
    double sum = 0.0;
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(MV->PType); ++c) {
        const double v = rational ? buf[c] / buf[0] : buf[c - 1];
        sum += v * v;
    }
    return std::sqrt(sum);
}

// Whether the surface with the (unnormalised) normal N has a normal at P:
// where it has none (a pole), the matching conditions hold for every partner
// and mean nothing. Tiny: a normal length too small to count (for the
// surface's size).
bool HasNormal(const MvarMVStruct *N, const Point &P, double Tiny)
{
    return LengthAt(N, P) > Tiny;
}

// A normal length too small to count: a millionth of the surface's size squared.
double TinyNormal(const CagdSrfStruct *Srf)
{
    double lo[3], hi[3];
    SrfBox(Srf, lo, hi);
    const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    return 1e-6 * size * size;
}

// Triangles of parameter corners as a polygon object of the sums; a triangle
// with a corner that Valid refuses is dropped.
VPObjectStruct *SumPolygons(const std::vector<Point> &Corners,
                            const std::function<bool(const Point &, double *)> &Sum,
                            const std::function<bool(const Point &)> &Valid)
{
    VPPolygonStruct *head = nullptr;
    for (size_t t = Corners.size() / 3; t-- > 0;) {
        if (!Valid(Corners[3 * t]) || !Valid(Corners[3 * t + 1]) || !Valid(Corners[3 * t + 2]))
            continue;
        VPVertexStruct *first = nullptr;
        bool ok = true;
        for (int k = 2; k >= 0 && ok; --k) {
            VPVertexStruct *v = VPAllocVertex2(first);
            ok = v != nullptr && Sum(Corners[3 * t + k], v->Coord);
            if (v != nullptr)
                first = v;
        }
        VPPolygonStruct *pl = ok ? VPAllocPolygon(0, first, head) : nullptr;
        if (pl == nullptr) {
            VPFreeVertexList(first);
            VPFreePolygonList(head);
            return nullptr;
        }
        head = pl;
    }
    return VPGenPOLYObject(head);
}

zeros::System MeshSystem(double SubdivTol, double NumericTol, double CellSize)
{
    zeros::System s = NewSystem(CellSize > 0.0 ? std::min(CellSize, 0.25) : SubdivTolOf(SubdivTol),
                                NumericTolOf(NumericTol));
    s.Settings.SurfacesAsPolylines = false;
    s.Settings.SurfaceCornersOnly = false;
    return s;
}

} // namespace

extern "C" {

VPObjectStruct *MvarSrfSrfMinkowskiSum(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, double SubdivTol,
                                       double NumericTol, double CellSize, int SameSide, double Reserved)
try {
    (void)Reserved;
    if (Srf1 == nullptr || Srf2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    MVPtr a = SrfToMV(Srf1, 4, 0), b = SrfToMV(Srf2, 4, 2);
    AlignDomains({&a, &b});
    if (a == nullptr || b == nullptr)
        return nullptr;
    MVPtr au(MvarMVDerive(a.get(), 0)), av(MvarMVDerive(a.get(), 1));
    MVPtr bu(MvarMVDerive(b.get(), 2)), bv(MvarMVDerive(b.get(), 3));
    MVPtr n1 = au != nullptr && av != nullptr ? MVPtr(MvarMVCrossProd(au.get(), av.get())) : nullptr;
    MVPtr n2 = bu != nullptr && bv != nullptr ? MVPtr(MvarMVCrossProd(bu.get(), bv.get())) : nullptr;
    if (n1 == nullptr || n2 == nullptr)
        return nullptr;
    MVPtr e1 = DotNumerator(n1.get(), bu.get()), e2 = DotNumerator(n1.get(), bv.get());
    zeros::System s = MeshSystem(SubdivTol, NumericTol, CellSize);
    if (e1 == nullptr || e2 == nullptr || !zeros::AddMV(s, e1.get(), zeros::Kind::Equal) ||
        !zeros::AddMV(s, e2.get(), zeros::Kind::Equal))
        return nullptr;
    if (SameSide) {
        // Only where the normals point the same way (the outer boundary of
        // the sum of two convex bodies, both normals outward).
        MVPtr same = DotNumerator(n1.get(), n2.get());
        if (same == nullptr || !zeros::AddMV(s, same.get(), zeros::Kind::Positive))
            return nullptr;
    }
    return SumPolygons(zeros::SolveSurfaces(s), [&](const Point &P, double *Xyz) {
        double p[3], q[3];
        if (!SrfPoint(Srf1, P[0], P[1], p) || !SrfPoint(Srf2, P[2], P[3], q))
            return false;
        for (int c = 0; c < 3; ++c)
            Xyz[c] = p[c] + q[c];
        return true;
    }, [&, tiny1 = TinyNormal(Srf1), tiny2 = TinyNormal(Srf2)](const Point &P) {
        return HasNormal(n1.get(), P, tiny1) && HasNormal(n2.get(), P, tiny2);
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *MvarCrvSrfMinkowskiSum(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, double SubdivTol,
                                       double NumericTol, double CellSize, double Reserved)
try {
    (void)Reserved;
    if (Crv == nullptr || Srf == nullptr) {
        VornMvarFatalError(Crv == nullptr ? CAGD_ERR_UNDEF_CRV : CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    MVPtr c = CrvToMV(Crv, 3, 0), s = SrfToMV(Srf, 3, 1);
    AlignDomains({&c, &s});
    if (c == nullptr || s == nullptr)
        return nullptr;
    MVPtr ct(MvarMVDerive(c.get(), 0)), su(MvarMVDerive(s.get(), 1)), sv(MvarMVDerive(s.get(), 2));
    MVPtr n = su != nullptr && sv != nullptr ? MVPtr(MvarMVCrossProd(su.get(), sv.get())) : nullptr;
    MVPtr eq = ct != nullptr && n != nullptr ? DotNumerator(ct.get(), n.get()) : nullptr;
    zeros::System sys = MeshSystem(SubdivTol, NumericTol, CellSize);
    if (eq == nullptr || !zeros::AddMV(sys, eq.get(), zeros::Kind::Equal))
        return nullptr;
    return SumPolygons(zeros::SolveSurfaces(sys), [&](const Point &P, double *Xyz) {
        double p[3], q[3];
        if (!CrvPoint(Crv, P[0], p) || !SrfPoint(Srf, P[1], P[2], q))
            return false;
        for (int k = 0; k < 3; ++k)
            Xyz[k] = p[k] + q[k];
        return true;
    }, [&, tiny = TinyNormal(Srf)](const Point &P) { return HasNormal(n.get(), P, tiny); });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
