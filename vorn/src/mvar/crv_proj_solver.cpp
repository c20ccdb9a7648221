// Curves projected onto surfaces on the zero solver: the difference
// S(u, v) - C(t) is one multivariate in (u, v, t), exact with the tensor
// coefficients S_ij w_k - C_k w_ij over the weights S_w_ij C_w_k (the sum
// of a function of (u, v) and one of t needs no products), and the
// projection conditions are its coordinates or its dot products with its
// own partial derivatives. The inverse projection takes the nearest point of
// the surface for curve samples instead.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "mvar_crv_proj.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_crv_proj_solver
{

// The unique_ptr deleters below give each kernel object one owner, so the early returns and
// exceptions in the functions that follow free whatever was built up to then. Raw pointers taken
// with get() are only borrowed.
struct MVDel {
    void operator()(MvarMVStruct *M) const { MvarMVFree(M); }
};
using MV = std::unique_ptr<MvarMVStruct, MVDel>;
struct CrvDel {
    void operator()(CagdCrvStruct *C) const { CagdCrvFree(C); }
};
struct SrfDel {
    void operator()(CagdSrfStruct *S) const { CagdSrfFree(S); }
};

// Knots of an open B-spline direction, or the Bezier one over [0, 1].
std::vector<double> OpenKnots(const double *KV, int Length, int Order)
{
    // Both branches yield Length + Order knots, the size the multivariate's knot vectors are
    // filled with. A Bezier direction has Length equal to Order, so order 3 gives 0 0 0 1 1 1.
    std::vector<double> k;
    if (KV != nullptr) {
        k.assign(KV, KV + Length + Order);
    } else {
        for (int i = 0; i < Length + Order; i++)
            k.push_back(i < Order ? 0.0 : 1.0);
    }
    return k;
}

// S(u, v) - C(t) in (u, v, t), E3 or P3; open forms of periodic input.
MvarMVStruct *Difference(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf)
{
    // Curve and surface are copied even when they are not periodic, so that both cases own their
    // result and the caller's objects stay untouched.
    std::unique_ptr<CagdCrvStruct, CrvDel> c(Crv->Periodic ? CagdCnvrtFloat2OpenCrv(Crv)
                                                           : CagdCrvCopy(Crv));
    std::unique_ptr<CagdSrfStruct, SrfDel> s(Srf->UPeriodic || Srf->VPeriodic
                                                 ? CagdCnvrtFloat2OpenSrf(Srf)
                                                 : CagdSrfCopy(Srf));
    // The coefficients are combined below as B-spline or Bezier control points, which power basis
    // coefficients are not, so such input gives null.
    if (!c || !s || CAGD_IS_POWER_CRV(c.get()) || CAGD_IS_POWER_SRF(s.get()))
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(c->PType) || CAGD_IS_RATIONAL_PT(s->PType);
    const int lengths[3] = {s->ULength, s->VLength, c->Length},
              orders[3] = {s->UOrder, s->VOrder, c->Order};
    // Each parameter keeps the length and order of its source, because u and v come only from the
    // surface and t only from the curve. One rational operand is enough to make the whole
    // difference rational.
    MvarMVStruct *d = MvarBspMVNew(3, lengths, orders, rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    if (d == nullptr)
        return nullptr;
    const std::vector<double> ku = OpenKnots(s->UKnotVector, s->ULength, s->UOrder),
                              kv = OpenKnots(s->VKnotVector, s->VLength, s->VOrder),
                              kt = OpenKnots(c->KnotVector, c->Length, c->Order);
    std::copy(ku.begin(), ku.end(), d->KnotVectors[0]);
    std::copy(kv.begin(), kv.end(), d->KnotVectors[1]);
    std::copy(kt.begin(), kt.end(), d->KnotVectors[2]);
    // Coordinates past the third are dropped here, and those an operand lacks read as 0 in the
    // loop, so a planar curve lies at z = 0.
    const int sc = std::min(3, CAGD_NUM_OF_PT_COORD(s->PType)),
              cc = std::min(3, CAGD_NUM_OF_PT_COORD(c->PType));
    const bool sr = CAGD_IS_RATIONAL_PT(s->PType), cr = CAGD_IS_RATIONAL_PT(c->PType);
    for (int k = 0; k < c->Length; k++)
        for (int j = 0; j < s->VLength; j++)
            for (int i = 0; i < s->ULength; i++) {
                // The surface mesh is stored with u running fastest, while the multivariate is
                // addressed through its own strides; the two indices must not be interchanged.
                const int si = j * s->ULength + i;
                const int di = i * d->SubSpaces[0] + j * d->SubSpaces[1] + k * d->SubSpaces[2];
                // A polynomial operand counts as having weight 1, so mixed input needs no
                // conversion.
                const double sw = sr ? s->Points[0][si] : 1.0, cw = cr ? c->Points[0][k] : 1.0;
                if (rational)
                    d->Points[0][di] = sw * cw;
                for (int a = 1; a <= 3; a++) {
                    const double sx = a <= sc ? s->Points[a][si] : 0.0,
                                 cx = a <= cc ? c->Points[a][k] : 0.0;
                    // The stored coordinates already carry their weights. With sx = 6, sw = 2 (x =
                    // 3) and cx = 4, cw = 4 (x = 1) this gives 6 * 4 - 4 * 2 = 16, and over the
                    // weight 8 that is 2 = 3 - 1.
                    d->Points[a][di] = sx * cw - cx * sw;
                }
            }
    return d;
}

MvarPolylineStruct *Trace(MvarMVStruct *const *Eqs, double Step, double SubdivTol, double NumericTol)
{
    MvarZeroPrblmSpecStruct prb{};
    prb.MVs = Eqs;
    prb.NumOfMVs = 1;
    // Tolerances that are zero or negative select the defaults. The step default is derived from
    // the subdivision tolerance already settled here, so this must come first: with both given as
    // 0 the step is 1e-4.
    prb.SubdivTol = SubdivTol > 0 ? SubdivTol : 1e-3;
    prb.NumericTol = NumericTol > 0 ? NumericTol : 1e-10;
    prb.StepTol = Step > 0 ? Step : 0.1 * prb.SubdivTol;
    return MvarMVsZeros1D(&prb);
}

} // namespace vorn_crv_proj_solver

namespace vcps = vorn_crv_proj_solver;

struct MvarInverseCrvOnSrfProjPrepStruct {
    MvarDistSrfPointPrepStruct *Dist;
};

extern "C" {

// Axes lists, as decimal digits, the coordinates in which curve and surface must agree. Two of
// them leave the third free, which projects along that axis: 12 projects along z. The traced
// points are (u, v, t).
MvarPolylineStruct *MvarProjCrvOnSrf1(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                      int Axes, double Step, double SubdivTol, double NumericTol)
try {
    if (Crv == nullptr || Srf == nullptr)
        return nullptr;
    std::vector<int> axes;
    // Digits are peeled off from the right and inserted at the front, so 13 becomes {1, 3}. Zero
    // or a negative number leaves the list empty and is rejected below.
    for (int a = Axes; a > 0; a /= 10)
        axes.insert(axes.begin(), a % 10);
    // Pairs must ascend, so 12, 13 and 23 pass while 21 and 11 do not; 123 is the only triple.
    const bool valid = (axes.size() == 2 && axes[0] >= 1 && axes[0] < axes[1] && axes[1] <= 3) ||
                       Axes == 123;
    if (!valid) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    vcps::MV d(vcps::Difference(Crv, Srf));
    if (!d)
        return nullptr;
    std::vector<vcps::MV> eqs;
    for (int a : axes) {
        eqs.emplace_back(MvarMVScalarOfCoord(d.get(), a));
        if (!eqs.back())
            return nullptr;
    }
    std::vector<MvarMVStruct *> ptrs;
    for (const vcps::MV &e : eqs)
        ptrs.push_back(e.get());
    ptrs.push_back(nullptr);
    if (axes.size() == 2)
        return vcps::Trace(ptrs.data(), Step, SubdivTol, NumericTol);
    // All three coordinates: where the curve meets the surface, one polyline
    // of the points in the curve's order.
    MvarPtStruct *pts = MvarMVsZeros(ptrs.data(), nullptr, 3, SubdivTol > 0 ? SubdivTol : 1e-3,
                                     NumericTol > 0 ? NumericTol : 1e-10);
    if (pts == nullptr)
        return nullptr;
    // A point on the surface's seam or at a pole comes once for every (u, v)
    // that reaches it: it is one point of the curve.
    std::vector<MvarPtStruct *> v;
    std::vector<std::array<double, 3>> at;
    // The successor is read before the point is unlinked, since the point may be freed in this
    // pass.
    for (MvarPtStruct *p = pts, *next; p != nullptr; p = next) {
        next = p->Pnext;
        p->Pnext = nullptr;
        std::array<double, 3> q;
        CagdSrfEvalToE3(Srf, p->Pt[0], p->Pt[1], q.data());
        bool same = false;
        // Both the curve parameter and the position must agree. Solutions at u = 0 and u = 1 of a
        // closed surface merge, but a curve passing twice through one surface point keeps both, as
        // their t differ.
        for (size_t i = 0; i < v.size() && !same; i++)
            same = std::fabs(v[i]->Pt[2] - p->Pt[2]) < 1e-9 &&
                   std::fabs(at[i][0] - q[0]) + std::fabs(at[i][1] - q[1]) +
                           std::fabs(at[i][2] - q[2]) < 1e-9;
        if (same) {
            MvarPtFree(p);
        } else {
            v.push_back(p);
            at.push_back(q);
        }
    }
    std::stable_sort(v.begin(), v.end(),
                     [](const MvarPtStruct *a, const MvarPtStruct *b) { return a->Pt[2] < b->Pt[2]; });
    for (size_t i = 0; i < v.size(); i++)
        v[i]->Pnext = i + 1 < v.size() ? v[i + 1] : nullptr;
    // The first solution has nothing to be compared with and is kept, so v is not empty here.
    return MvarPolylineNew(v.front());
} catch (...) {
    // Exceptions are stopped here so that none crosses the C interface; the caller gets null.
    vorn::ReportEscapingException(__func__);
    return {};
}

// C(t) does not depend on u or v, so the partials of the difference are those of the surface.
// Requiring both dot products to vanish makes S - C perpendicular to the surface, which also
// admits feet that are not the nearest one.
MvarPolylineStruct *MvarProjCrvOnSrf2(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                      double Step, double SubdivTol, double NumericTol)
try {
    if (Crv == nullptr || Srf == nullptr)
        return nullptr;
    vcps::MV d(vcps::Difference(Crv, Srf));
    if (!d)
        return nullptr;
    vcps::MV du(MvarMVDerive(d.get(), 0)), dv(MvarMVDerive(d.get(), 1));
    if (!du || !dv)
        return nullptr;
    vcps::MV e1(MvarMVDotProd(d.get(), du.get())), e2(MvarMVDotProd(d.get(), dv.get()));
    if (!e1 || !e2)
        return nullptr;
    MvarMVStruct *eqs[3] = {e1.get(), e2.get(), nullptr};
    return vcps::Trace(eqs, Step, SubdivTol, NumericTol);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarInverseCrvOnSrfProjPrepStruct *MvarInverseCrvOnSrfProjPrep(const CagdSrfStruct *Srf)
try {
    if (Srf == nullptr)
        return nullptr;
    MvarDistSrfPointPrepStruct *d = MvarDistSrfPointPrep(Srf);
    if (d == nullptr)
        return nullptr;
    return new MvarInverseCrvOnSrfProjPrepStruct{d};
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Null is accepted. The inner structure goes first, because its pointer lives in the wrapper.
void MvarInverseCrvOnSrfProjFree(MvarInverseCrvOnSrfProjPrepStruct *Prep)
try {
    if (Prep == nullptr)
        return;
    MvarDistSrfPointFree(Prep->Dist);
    delete Prep;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

MvarPolylineStruct *MvarInverseCrvOnSrfProj(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                            const MvarInverseCrvOnSrfProjPrepStruct *Prep,
                                            double Tol, int Reserved1, int Reserved2,
                                            int Euclidean)
try {
    (void) Reserved1;
    (void) Reserved2;
    double t0, t1, u0, u1, v0, v1;
    if (Crv == nullptr || Srf == nullptr || !(Tol > 0) || !CagdCrvDomain(Crv, &t0, &t1) ||
        !CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return nullptr;
    // Samples about Tol apart along the curve (by its control polygon's
    // length), 2 to 100000.
    double len = 0;
    for (int i = 1; i < Crv->Length; i++) {
        double a[3], b[3];
        CagdCoerceToE3(a, Crv->Points, i - 1, Crv->PType);
        CagdCoerceToE3(b, Crv->Points, i, Crv->PType);
        len += std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                         (a[2] - b[2]) * (a[2] - b[2]));
    }
    // Clamping before the cast keeps a huge ratio within int, and the lower bound leaves at least
    // two samples, so the division by n - 1 is defined even for a curve of zero length. Length 10
    // with Tol 3 gives 4 intervals and 5 samples.
    const int n = static_cast<int>(std::clamp(std::ceil(len / Tol), 1.0, 99999.0)) + 1;
    // A larger step in (u, v) between samples starts a new polyline. On the unit square the limit
    // is about 0.354, so passing a seam from u = 0.98 to 0.02 splits the run.
    const double jump = 0.25 * std::hypot(u1 - u0, v1 - v0);
    MvarPolylineStruct *result = nullptr, **tail = &result;
    MvarPtStruct *run = nullptr, **runTail = &run;
    double prev[2] = {0, 0};
    bool have = false;
    // Hands the collected points to a new polyline and resets the run; an empty run adds nothing.
    // A sample isolated by jumps still becomes a polyline of one point.
    auto flush = [&]() {
        if (run != nullptr) {
            *tail = MvarPolylineNew(run);
            tail = &(*tail)->Pnext;
        }
        run = nullptr;
        runTail = &run;
    };
    for (int i = 0; i < n; i++) {
        const double t = t0 + (t1 - t0) * i / (n - 1);
        double c[3], uv[2];
        CagdCrvEvalToE3(Crv, t, c);
        if (MvarDistSrfPoint(Srf, Prep != nullptr ? Prep->Dist : nullptr, c, 0, TRUE, 1e-3, 1e-12,
                             nullptr, uv, 0) == nullptr)
            continue;
        if (have && std::hypot(uv[0] - prev[0], uv[1] - prev[1]) > jump)
            flush();
        MvarPtStruct *p = MvarPtNew(3);
        // Euclidean output holds the surface point itself and loses t; otherwise the point is (u,
        // v, t). The jump test uses (u, v) in both cases, hence prev is kept apart from the output
        // point.
        if (Euclidean) {
            CagdSrfEvalToE3(Srf, uv[0], uv[1], p->Pt);
        } else {
            p->Pt[0] = uv[0];
            p->Pt[1] = uv[1];
            p->Pt[2] = t;
        }
        *runTail = p;
        runTail = &p->Pnext;
        prev[0] = uv[0];
        prev[1] = uv[1];
        have = true;
    }
    flush();
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
