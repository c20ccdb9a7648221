// Silhouettes of a surface along a view direction, traced on the zero
// solver or found by sign changes on a grid of the domain. Both work on the
// scalar surface n . V, whose zero set is the silhouette.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "srf_silhouette.h"
#include "symb.h"
#include "grid_zero_set.h"
#include "uv_polylines.h"
#include "common/exception_guard.h"
#include "user/srf_extent.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_srf_silh
{

// n . V as a polynomial scalar surface: for a rational normal field only
// its numerator, whose zeros are the same (the weights are positive).
CagdSrfStruct *NormalDotDir(const CagdSrfStruct *Srf, const double V[3])
{
    // The normal field is only needed here, so it is freed on the path where the allocation fails
    // as well as at the end. The caller owns the surface returned and frees it.
    CagdSrfStruct *n = SymbSrfNormalSrf(Srf);
    if (n == nullptr)
        return nullptr;
    // Taking a dot product with a fixed vector is linear, so applying it to each control point
    // gives the control points of n . V over the same basis. That is why lengths, orders,
    // periodicity and knots must all match those of n.
    CagdSrfStruct *s = CagdSrfNew(n->GType, CAGD_PT_E1_TYPE, n->ULength, n->VLength);
    if (s == nullptr) {
        CagdSrfFree(n);
        return nullptr;
    }
    s->UOrder = n->UOrder;
    s->VOrder = n->VOrder;
    s->UPeriodic = n->UPeriodic;
    s->VPeriodic = n->VPeriodic;
    // The array the new surface came with is released before it is replaced. Its replacement is a
    // copy, because n and its knots are freed below.
    if (n->UKnotVector != nullptr) {
        const int len = CAGD_SRF_UKV_LEN(n);
        VornFree(s->UKnotVector);
        s->UKnotVector = static_cast<double *>(VornMalloc(sizeof(double) * static_cast<size_t>(len)));
        std::copy(n->UKnotVector, n->UKnotVector + len, s->UKnotVector);
    }
    if (n->VKnotVector != nullptr) {
        const int len = CAGD_SRF_VKV_LEN(n);
        VornFree(s->VKnotVector);
        s->VKnotVector = static_cast<double *>(VornMalloc(sizeof(double) * static_cast<size_t>(len)));
        std::copy(n->VKnotVector, n->VKnotVector + len, s->VKnotVector);
    }
    const int count = n->ULength * n->VLength;
    // Slot 0 of Points is the weight, so coordinate k is read from slot k + 1. The limit keeps the
    // loop within the three entries of V and within the coordinates n really has. A control vector
    // (1, 2, 3) with V = (0, 0, 1) gives 3.
    const int dims = std::min(3, CAGD_NUM_OF_PT_COORD(n->PType));
    for (int i = 0; i < count; i++) {
        double d = 0;
        for (int k = 0; k < dims; k++)
            d += n->Points[k + 1][i] * V[k];
        s->Points[1][i] = d;
    }
    CagdSrfFree(n);
    return s;
}

double ScalarAt(const CagdSrfStruct *S, double u, double v)
{
    double buf[CAGD_MAX_PT_SIZE] = {};
    CagdSrfEvalToData(S, u, v, buf);
    return buf[0]; // E1: the value itself, no weight slot
}

// True when the polyline of parameter pairs stays at one point of Srf: the
// trace of a degenerate edge, not a silhouette.
bool CollapsesOnSurface(const CagdSrfStruct *Srf, const std::vector<std::array<double, 2>> &UV,
                        double Eps)
{
    // An empty trace counts as collapsed, so callers drop it, and UV[0] below can be read.
    if (UV.empty())
        return true;
    double p0[3];
    CagdSrfEvalToE3(Srf, UV[0][0], UV[0][1], p0);
    // Every point is measured against the first one rather than its neighbour, so small steps that
    // add up are still noticed. The distance is the sum of the coordinate differences: an offset
    // of (3e-8, 4e-8, 0) counts as 7e-8.
    for (const auto &uv : UV) {
        double p[3];
        CagdSrfEvalToE3(Srf, uv[0], uv[1], p);
        if (std::fabs(p[0] - p0[0]) + std::fabs(p[1] - p0[1]) + std::fabs(p[2] - p0[2]) > Eps)
            return false;
    }
    return true;
}

// Builds one polyline in front of Pnext, so a caller that passes its list so far gets the
// polylines in the reverse order of its chains. The vertices are either points of Srf or (u, v,
// 0).
VPPolygonStruct *PolylineOf(const CagdSrfStruct *Srf, const std::vector<std::array<double, 2>> &UV,
                            bool Euclidean, VPPolygonStruct *Pnext)
{
    VPVertexStruct *head = nullptr;
    // Each new vertex goes before head, so walking from the back leaves the list in the order of
    // UV. The test comes before the decrement: three pairs visit 2, 1, 0, and none visits nothing,
    // without the unsigned index wrapping into the body.
    for (size_t i = UV.size(); i-- > 0;) {
        head = VPAllocVertex2(head);
        if (Euclidean) {
            CagdSrfEvalToE3(Srf, UV[i][0], UV[i][1], head->Coord);
        } else {
            head->Coord[0] = UV[i][0];
            head->Coord[1] = UV[i][1];
            head->Coord[2] = 0;
        }
    }
    return VPAllocPolygon(0, head, Pnext);
}

} // namespace vorn_srf_silh

namespace vss = vorn_srf_silh;

extern "C" {

// Traces the zero set of n . V with the zero solver, then drops the curves that shrink to a point
// on the surface. Null stands for missing input, failure and an empty silhouette alike.
VPObjectStruct *MvarSrfSilhouette(const CagdSrfStruct *Srf, const double VDir[3], double Step,
                                  double SubdivTol, double NumericTol, VornBType Euclidean)
try {
    if (Srf == nullptr || VDir == nullptr)
        return nullptr;
    CagdSrfStruct *scalar = vss::NormalDotDir(Srf, VDir);
    if (scalar == nullptr)
        return nullptr;
    MvarPolylineStruct *curves = vorn::user::ZeroCurvesOf(scalar, Step, SubdivTol, NumericTol);
    CagdSrfFree(scalar);
    // The limit follows the size of the surface: an extent of 10 gives 1e-6. The floor keeps it
    // positive when SrfExtent returns 0.
    const double eps = 1e-7 * std::max(vorn::user::SrfExtent(Srf), 1e-300);
    MvarPolylineStruct *kept = nullptr;
    // Each curve is unlinked before it is freed or moved to kept, with the remainder already held
    // in curves. The kept curves end up in reverse order.
    while (curves != nullptr) {
        MvarPolylineStruct *c = curves;
        curves = curves->Pnext;
        c->Pnext = nullptr;
        std::vector<std::array<double, 2>> uv;
        for (const MvarPtStruct *p = c->Pl; p != nullptr; p = p->Pnext)
            uv.push_back({p->Pt[0], p->Pt[1]});
        if (vss::CollapsesOnSurface(Srf, uv, eps)) {
            MvarPolylineFree(c);
        } else {
            c->Pnext = kept;
            kept = c;
        }
    }
    if (kept == nullptr)
        return nullptr;
    return vorn::user::UVPolylinesAsObject(Srf, kept, Euclidean != FALSE);
} catch (...) {
    // Exceptions must not cross the C interface. The braces below return a null pointer.
    vorn::ReportEscapingException(__func__);
    return {};
}

// The grid counterpart of MvarSrfSilhouette: it evaluates the same scalar surface at parameter
// pairs, and Tolerance sets only the grid size. The result is a plain polygon list instead of an
// object.
VPPolygonStruct *SymbSrfSilhouette(const CagdSrfStruct *Srf, const double VDir[3],
                                   double Tolerance, VornBType Euclidean)
try {
    if (Srf == nullptr || VDir == nullptr)
        return nullptr;
    CagdSrfStruct *scalar = vss::NormalDotDir(Srf, VDir);
    if (scalar == nullptr)
        return nullptr;
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    // The function passed in holds a bare pointer to scalar, so the surface may be freed only
    // after this call has returned.
    const auto chains = vorn::user::GridZeroChains(
        [scalar](double U, double V) { return vss::ScalarAt(scalar, U, V); }, u0, u1, v0, v1,
        vorn::user::GridSizeOfFineness(Tolerance));
    CagdSrfFree(scalar);
    const double eps = 1e-7 * std::max(vorn::user::SrfExtent(Srf), 1e-300);
    VPPolygonStruct *result = nullptr;
    for (const auto &uv : chains)
        if (!vss::CollapsesOnSurface(Srf, uv, eps))
            result = vss::PolylineOf(Srf, uv, Euclidean != FALSE, result);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Finds where the unit normal makes a fixed dot product with the unit direction, namely the sine
// of Angle in degrees. An angle of 30 looks for 0.5, and 0 gives the silhouette condition. The
// unit normal involves a square root, so the field is evaluated point by point rather than built
// as a surface.
VPPolygonStruct *SymbSrfIsocline(const CagdSrfStruct *Srf, const double VDir[3], double Angle,
                                 double Tolerance, VornBType Euclidean)
try {
    if (Srf == nullptr || VDir == nullptr)
        return nullptr;
    const double len = std::sqrt(VDir[0] * VDir[0] + VDir[1] * VDir[1] + VDir[2] * VDir[2]);
    // Written as a negation so that a NaN length is refused along with zero, before the division
    // below.
    if (!(len > 0)) {
        VornFatalError("SymbSrfIsocline: zero direction");
        return nullptr;
    }
    const double v[3] = {VDir[0] / len, VDir[1] / len, VDir[2] / len};
    const double target = std::sin(Angle * M_PI / 180.0);
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const auto field = [&](double U, double V) {
        double n[3];
        // Without a normal the dot product is taken as 0, which keeps the field finite there.
        if (!CagdSrfNormalToData(Srf, U, V, TRUE, n))
            return -target;
        return n[0] * v[0] + n[1] * v[1] + n[2] * v[2] - target;
    };
    const auto chains = vorn::user::GridZeroChains(field, u0, u1, v0, v1,
                                                   vorn::user::GridSizeOfFineness(Tolerance));
    const double eps = 1e-7 * std::max(vorn::user::SrfExtent(Srf), 1e-300);
    VPPolygonStruct *result = nullptr;
    for (const auto &uv : chains)
        if (!vss::CollapsesOnSurface(Srf, uv, eps))
            result = vss::PolylineOf(Srf, uv, Euclidean != FALSE, result);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Finds where the position, the direction and the normal are coplanar. The position is measured
// from the origin, so moving the surface changes the answer, unlike in the other silhouettes. With
// a = (0, 0, 1) and the point (2, 0, 0), a normal of (1, 0, 0) gives 0 and lies on the curve,
// while (0, 1, 0) gives -2.
VPPolygonStruct *SymbSrfPolarSilhouette(const CagdSrfStruct *Srf, const double VDir[3],
                                        double Tolerance, VornBType Euclidean)
try {
    if (Srf == nullptr || VDir == nullptr)
        return nullptr;
    const double len = std::sqrt(VDir[0] * VDir[0] + VDir[1] * VDir[1] + VDir[2] * VDir[2]);
    if (!(len > 0)) {
        VornFatalError("SymbSrfPolarSilhouette: zero direction");
        return nullptr;
    }
    const double a[3] = {VDir[0] / len, VDir[1] / len, VDir[2] / len};
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    // det(S, a, n) = S . (a x n), n of unit length so that the field keeps
    // one scale where the parametrisation slows down.
    const auto field = [&](double U, double V) {
        double n[3], p[3];
        // A point without a normal counts as a zero of the field. A chain that stays on one
        // surface point is dropped by the eps test below.
        if (!CagdSrfNormalToData(Srf, U, V, TRUE, n))
            return 0.0;
        CagdSrfEvalToE3(Srf, U, V, p);
        const double c[3] = {a[1] * n[2] - a[2] * n[1], a[2] * n[0] - a[0] * n[2],
                             a[0] * n[1] - a[1] * n[0]};
        return p[0] * c[0] + p[1] * c[1] + p[2] * c[2];
    };
    const auto chains = vorn::user::GridZeroChains(field, u0, u1, v0, v1,
                                                   vorn::user::GridSizeOfFineness(Tolerance));
    const double eps = 1e-7 * std::max(vorn::user::SrfExtent(Srf), 1e-300);
    VPPolygonStruct *result = nullptr;
    for (const auto &uv : chains)
        if (!vss::CollapsesOnSurface(Srf, uv, eps))
            result = vss::PolylineOf(Srf, uv, Euclidean != FALSE, result);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Solves two equations in u and v: n . V = 0, and LN - M^2 = 0, the numerator of the Gaussian
// curvature. Their common zeros are the silhouette points where that curvature vanishes.
MvarPtStruct *MvarSrfSilhInflections(const CagdSrfStruct *Srf, const double VDir[3],
                                     double SubdivTol, double NumericTol)
try {
    if (Srf == nullptr || VDir == nullptr)
        return nullptr;
    // The owning pointers free whatever has been made so far at each early return, and also when
    // something throws.
    struct SrfDel {
        void operator()(CagdSrfStruct *S) const { CagdSrfFree(S); }
    };
    using Srf_ = std::unique_ptr<CagdSrfStruct, SrfDel>;
    struct MVDel {
        void operator()(MvarMVStruct *M) const { MvarMVFree(M); }
    };
    using MV_ = std::unique_ptr<MvarMVStruct, MVDel>;
    Srf_ silh(vss::NormalDotDir(Srf, VDir));
    Srf_ n(SymbSrfNormalSrf(Srf));
    Srf_ su(CagdSrfDerive(Srf, CAGD_CONST_U_DIR)), sv(CagdSrfDerive(Srf, CAGD_CONST_V_DIR));
    if (!silh || !n || !su || !sv)
        return nullptr;
    Srf_ suu(CagdSrfDerive(su.get(), CAGD_CONST_U_DIR)),
        svv(CagdSrfDerive(sv.get(), CAGD_CONST_V_DIR)), suv(CagdSrfDerive(su.get(), CAGD_CONST_V_DIR));
    if (!suu || !svv || !suv)
        return nullptr;
    // The second fundamental form taken with n as it comes. A factor in the length of n scales LN
    // - M^2 by its square, which leaves the zeros in place wherever n is not zero.
    Srf_ l(SymbSrfDotProd(suu.get(), n.get())), m(SymbSrfDotProd(suv.get(), n.get())),
        nn(SymbSrfDotProd(svv.get(), n.get()));
    if (!l || !m || !nn)
        return nullptr;
    Srf_ ln(SymbSrfMult(l.get(), nn.get())), mm(SymbSrfMult(m.get(), m.get()));
    if (!ln || !mm)
        return nullptr;
    Srf_ k(SymbSrfSub(ln.get(), mm.get()));
    if (!k)
        return nullptr;
    MV_ f1(MvarCnvrtSrfToMV(silh.get())), f2(MvarCnvrtSrfToMV(k.get()));
    if (!f1 || !f2)
        return nullptr;
    // The array only borrows f1 and f2, which stay owned here until the solver has returned. The
    // count passed below covers the two equations and not the closing null.
    MvarMVStruct *mvs[3] = {f1.get(), f2.get(), nullptr};
    return MvarMVsZeros(mvs, nullptr, 2, SubdivTol > 0 ? SubdivTol : 1e-3,
                        NumericTol > 0 ? NumericTol : 1e-10);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The poles are the zeros of the weight, traced as a scalar surface of its own. A surface without
// weights has none and gives null.
MvarPolylineStruct *MvarRationalSrfsPoles(const CagdSrfStruct *Srf, double SubdivTol,
                                          double NumericTol)
try {
    if (Srf == nullptr || !CAGD_IS_RATIONAL_PT(Srf->PType))
        return nullptr;
    CagdSrfStruct *w = nullptr, *x = nullptr, *y = nullptr, *z = nullptr;
    if (!SymbSrfSplitScalar(Srf, &w, &x, &y, &z))
        return nullptr;
    CagdSrfFree(x);
    CagdSrfFree(y);
    CagdSrfFree(z);
    // A tolerance that is not positive is replaced by a default, here 0.01 for the subdivision,
    // coarser than the 1e-3 used for the inflections.
    MvarPolylineStruct *poles =
        w != nullptr ? vorn::user::ZeroCurvesOf(w, 0, SubdivTol > 0 ? SubdivTol : 0.01,
                                                NumericTol > 0 ? NumericTol : 1e-10)
                     : nullptr;
    CagdSrfFree(w);
    return poles;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
