// Kernels of closed planar curves and surfaces. The trivariate of the
// turned tangent lines is built exactly from the curve's scalar components
// (products of B-splines); the deepest point comes from a small linear
// program over sampled tangent lines or planes, checked against the whole
// boundary and corrected by adding the worst line until the two agree.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "mvar_kernels.h"
#include "symb.h"
#include "kernel_centre_3d.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_crv_kernel
{

struct CrvDel {
    void operator()(CagdCrvStruct *C) const { CagdCrvFree(C); }
};
using Crv = std::unique_ptr<CagdCrvStruct, CrvDel>;
// A curve cut into pieces is a list: every piece is freed with it.
struct CrvListDel {
    void operator()(CagdCrvStruct *C) const { CagdCrvFreeList(C); }
};
using CrvList = std::unique_ptr<CagdCrvStruct, CrvListDel>;

struct MVDel {
    void operator()(MvarMVStruct *M) const { MvarMVFreeList(M); }
};
using MV = std::unique_ptr<MvarMVStruct, MVDel>;

Crv Mult(const Crv &A, const Crv &B) { return Crv(A && B ? SymbCrvMult(A.get(), B.get()) : nullptr); }
Crv Sub(const Crv &A, const Crv &B) { return Crv(A && B ? SymbCrvSub(A.get(), B.get()) : nullptr); }
Crv Add(const Crv &A, const Crv &B) { return Crv(A && B ? SymbCrvAdd(A.get(), B.get()) : nullptr); }
Crv Scale(const Crv &A, double S) { return Crv(A ? SymbCrvScalarScale(A.get(), S) : nullptr); }

// The scalar components of a planar curve: W (null when polynomial), X, Y
// as stored (homogeneous), and the turned derivative's numerator
// T = R(Gamma) (W X' - X W', W Y' - Y W') (W = 1: T = R(Gamma) C').
struct Parts {
    Crv W, X, Y, Tx, Ty;
};

bool SplitTurned(const CagdCrvStruct *C, double Gamma, Parts &P)
{
    if (CAGD_NUM_OF_PT_COORD(C->PType) < 2) {
        VornMvarFatalError(CAGD_ERR_WRONG_PT_TYPE);
        return false;
    }
    CagdCrvStruct *w = nullptr, *x = nullptr, *y = nullptr, *z = nullptr;
    if (!SymbCrvSplitScalar(C, &w, &x, &y, &z))
        return false;
    P.W.reset(w);
    P.X.reset(x);
    P.Y.reset(y);
    CagdCrvFree(z);
    if (!P.X || !P.Y)
        return false;
    Crv dx(CagdCrvDerive(P.X.get())), dy(CagdCrvDerive(P.Y.get()));
    if (P.W) {
        Crv dw(CagdCrvDerive(P.W.get()));
        Crv nx = Sub(Mult(P.W, dx), Mult(P.X, dw)), ny = Sub(Mult(P.W, dy), Mult(P.Y, dw));
        dx = std::move(nx);
        dy = std::move(ny);
    }
    const double c = std::cos(Gamma * M_PI / 180.0), s = std::sin(Gamma * M_PI / 180.0);
    P.Tx = Sub(Scale(dx, c), Scale(dy, s));
    P.Ty = Add(Scale(dy, c), Scale(dx, s));
    return P.Tx && P.Ty;
}

// Twice the signed area of all the curves (each closed by its chord), from
// dense samples: its sign says which side the region lies on.
double SignedArea(const CagdCrvStruct *Crvs)
{
    double area = 0;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        double t0, t1;
        if (!CagdCrvDomain(c, &t0, &t1))
            continue;
        constexpr int n = 512;
        double first[3], prev[3];
        CagdCrvEvalToE3(c, t0, first);
        std::copy(first, first + 3, prev);
        for (int i = 1; i <= n; i++) {
            double p[3];
            if (i == n)
                std::copy(first, first + 3, p);
            else
                CagdCrvEvalToE3(c, t0 + (t1 - t0) * i / n, p);
            area += prev[0] * p[1] - prev[1] * p[0];
            std::copy(p, p + 3, prev);
        }
    }
    return area;
}

bool SameShape(const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    return A->Length == B->Length && A->Order == B->Order;
}

bool Compatible(Crv &A, Crv &B)
{
    CagdCrvStruct *a = A.release(), *b = B.release();
    const VornBType ok = CagdMakeCrvsCompatible(&a, &b, TRUE, TRUE);
    A.reset(a);
    B.reset(b);
    return ok != FALSE;
}

// The trivariate of one curve over the box [Lo, Hi] of x and y, signed by
// Orient so that it is non-negative on the kernel.
MvarMVStruct *KernelTrivariate(const CagdCrvStruct *C, double Gamma, const double Lo[2],
                               const double Hi[2], double Orient)
{
    Parts p;
    if (!SplitTurned(C, Gamma, p))
        return nullptr;
    // F = A + x Bx + y By: A = X Ty - Y Tx, Bx = -W Ty, By = W Tx.
    Crv a = Sub(Mult(p.X, p.Ty), Mult(p.Y, p.Tx));
    Crv bx = p.W ? Scale(Mult(p.W, p.Ty), -1.0) : Scale(p.Ty, -1.0);
    Crv by = p.W ? Mult(p.W, p.Tx) : Crv(CagdCrvCopy(p.Tx.get()));
    if (!a || !bx || !by)
        return nullptr;
    if (!Compatible(a, bx) || !Compatible(a, by) || !Compatible(bx, a))
        return nullptr;
    if (!SameShape(a.get(), bx.get()) || !SameShape(a.get(), by.get()))
        return nullptr;
    const int n = a->Length, k = a->Order;
    const int lengths[3] = {2, 2, n}, orders[3] = {2, 2, k};
    MvarMVStruct *mv = MvarBspMVNew(3, lengths, orders, CAGD_PT_E1_TYPE);
    if (mv == nullptr)
        return nullptr;
    const double box[2][4] = {{Lo[0], Lo[0], Hi[0], Hi[0]}, {Lo[1], Lo[1], Hi[1], Hi[1]}};
    for (int d = 0; d < 2; d++)
        std::copy(box[d], box[d] + 4, mv->KnotVectors[d]);
    if (a->KnotVector != nullptr) {
        std::copy(a->KnotVector, a->KnotVector + n + k, mv->KnotVectors[2]);
    } else {
        for (int i = 0; i < n + k; i++)
            mv->KnotVectors[2][i] = i < k ? 0.0 : 1.0;
    }
    // Affine in x and y: the linear Bernstein coefficients are the values at
    // the box's corners.
    for (int t = 0; t < n; t++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                const double x = i == 0 ? Lo[0] : Hi[0], y = j == 0 ? Lo[1] : Hi[1];
                mv->Points[1][i * mv->SubSpaces[0] + j * mv->SubSpaces[1] + t * mv->SubSpaces[2]] =
                    Orient * (a->Points[1][t] + x * bx->Points[1][t] + y * by->Points[1][t]);
            }
    return mv;
}

bool CurvesBox(const CagdCrvStruct *Crvs, double Lo[2], double Hi[2])
{
    Lo[0] = Lo[1] = 1e300;
    Hi[0] = Hi[1] = -1e300;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        CagdBBoxStruct b;
        if (!CagdCrvBBox(c, &b))
            return false;
        for (int d = 0; d < 2; d++) {
            Lo[d] = std::min(Lo[d], b.Min[d]);
            Hi[d] = std::max(Hi[d], b.Max[d]);
        }
    }
    if (!(Hi[0] > Lo[0]) || !(Hi[1] > Lo[1])) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    return true;
}

// The identity t over the curve's domain, as a linear curve.
Crv Identity(const CagdCrvStruct *C)
{
    double t0, t1;
    if (!CagdCrvDomain(C, &t0, &t1))
        return nullptr;
    Crv id(C->KnotVector == nullptr ? BzrCrvNew(2, CAGD_PT_E1_TYPE)
                                    : BspCrvNew(2, 2, CAGD_PT_E1_TYPE));
    if (!id)
        return nullptr;
    if (id->KnotVector != nullptr) {
        id->KnotVector[0] = id->KnotVector[1] = t0;
        id->KnotVector[2] = id->KnotVector[3] = t1;
    }
    id->Points[1][0] = t0;
    id->Points[1][1] = t1;
    return id;
}

// One side of the ruled surface: (X W + e Tx, Y W + e Ty, t W^2) over
// W^2, or (X + e Tx, Y + e Ty, t) when polynomial.
Crv RuledSide(const Parts &P, const CagdCrvStruct *C, double E)
{
    Crv id = Identity(C);
    Crv x = P.W ? Mult(P.X, P.W) : Crv(CagdCrvCopy(P.X.get()));
    Crv y = P.W ? Mult(P.Y, P.W) : Crv(CagdCrvCopy(P.Y.get()));
    Crv w2 = P.W ? Mult(P.W, P.W) : nullptr;
    Crv z = P.W ? Mult(id, w2) : std::move(id);
    x = Add(x, Scale(P.Tx, E));
    y = Add(y, Scale(P.Ty, E));
    if (!x || !y || !z)
        return nullptr;
    if (!Compatible(x, y) || !Compatible(x, z) || !Compatible(y, x))
        return nullptr;
    if (w2 && (!Compatible(x, w2) || !Compatible(y, x) || !Compatible(z, x)))
        return nullptr;
    return Crv(SymbCrvMergeScalar(w2.get(), x.get(), y.get(), z.get()));
}

double Cross(const double *A, const double *B) { return A[0] * B[1] - A[1] * B[0]; }

// One curve's turned unit tangents and signed distances to their lines.
struct Sight {
    const CagdCrvStruct *C;
    double Cos, Sin, Orient, T0, T1;

    // The inner half-plane of the turned tangent line at t: N . P <= B.
    bool Line(double T, double N[2], double &B) const
    {
        double p[3], d[3];
        CagdCrvEvalToE3(C, T, p);
        if (!CagdCrvTangentToData(C, T, TRUE, d))
            return false;
        const double len = std::hypot(d[0], d[1]);
        if (!(len > 1e-300))
            return false;
        const double tx = (Cos * d[0] - Sin * d[1]) / len, ty = (Sin * d[0] + Cos * d[1]) / len;
        // Orient (C - P) x T >= 0, that is Orient (Ty, -Tx) . P <= Orient C x T.
        N[0] = Orient * ty;
        N[1] = -Orient * tx;
        const double t[2] = {tx, ty};
        B = Orient * Cross(p, t);
        return true;
    }
    // The signed distance of P from the line at t (positive inside).
    double Dist(double T, const double *P) const
    {
        double n[2], b;
        if (!Line(T, n, b))
            return 1e300;
        return b - n[0] * P[0] - n[1] * P[1];
    }
};

// Parameters at which to sample: Count evenly over the domain and both
// sides of every interior knot (a corner has two tangents).
std::vector<double> SampleParams(const CagdCrvStruct *C, int Count)
{
    double t0, t1;
    std::vector<double> ts;
    if (!CagdCrvDomain(C, &t0, &t1))
        return ts;
    for (int i = 0; i < Count; i++)
        ts.push_back(t0 + (t1 - t0) * i / (Count - 1));
    if (C->KnotVector != nullptr) {
        const double eps = 1e-9 * (t1 - t0);
        for (int i = C->Order; i < C->Length; i++) {
            const double k = C->KnotVector[i];
            if (k > t0 && k < t1) {
                ts.push_back(k - eps);
                ts.push_back(k + eps);
            }
        }
    }
    return ts;
}

// The least distance of P from the lines of Curve: the worst of dense
// samples, refined by golden section between its neighbours.
double LeastDist(const Sight &S, const double *P, int Dense, double &TWorst)
{
    std::vector<double> ts = SampleParams(S.C, Dense);
    std::sort(ts.begin(), ts.end());
    double best = 1e300;
    size_t bi = 0;
    for (size_t i = 0; i < ts.size(); i++) {
        const double d = S.Dist(ts[i], P);
        if (d < best) {
            best = d;
            bi = i;
        }
    }
    TWorst = ts.empty() ? S.T0 : ts[bi];
    if (ts.size() < 3)
        return best;
    double a = ts[bi > 0 ? bi - 1 : 0], b = ts[std::min(bi + 1, ts.size() - 1)];
    const double g = 0.5 * (std::sqrt(5.0) - 1);
    double c = b - g * (b - a), d = a + g * (b - a);
    double fc = S.Dist(c, P), fd = S.Dist(d, P);
    for (int it = 0; it < 80 && b - a > 1e-15 * (S.T1 - S.T0); it++) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - g * (b - a);
            fc = S.Dist(c, P);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + g * (b - a);
            fd = S.Dist(d, P);
        }
    }
    if (std::min(fc, fd) < best) {
        best = std::min(fc, fd);
        TWorst = fc < fd ? c : d;
    }
    return best;
}

} // namespace vorn_crv_kernel

namespace vck = vorn_crv_kernel;

extern "C" {

MvarMVStruct *MvarCrvGammaKernel(const CagdCrvStruct *Crvs, double Gamma)
try {
    if (Crvs == nullptr)
        return nullptr;
    double lo[2], hi[2];
    if (!vck::CurvesBox(Crvs, lo, hi))
        return nullptr;
    const double orient = vck::SignedArea(Crvs) < 0 ? -1.0 : 1.0;
    vck::MV chain;
    MvarMVStruct **tail = nullptr;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        MvarMVStruct *mv = vck::KernelTrivariate(c, Gamma, lo, hi, orient);
        if (mv == nullptr)
            return nullptr;
        if (!chain) {
            chain.reset(mv);
        } else {
            *tail = mv;
        }
        tail = &mv->Pnext;
    }
    return chain.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarCrvGammaKernelSrf(const CagdCrvStruct *Crvs, double Extent, double Gamma)
try {
    if (Crvs == nullptr)
        return nullptr;
    vck::MV chain;
    MvarMVStruct **tail = nullptr;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        vck::Parts p;
        if (!vck::SplitTurned(c, Gamma, p))
            return nullptr;
        vck::Crv lo = vck::RuledSide(p, c, -Extent), hi = vck::RuledSide(p, c, Extent);
        if (!lo || !hi)
            return nullptr;
        CagdSrfStruct *srf = CagdRuledSrf(lo.get(), hi.get(), 2, 2);
        if (srf == nullptr)
            return nullptr;
        MvarMVStruct *mv = MvarCnvrtSrfToMV(srf);
        CagdSrfFree(srf);
        if (mv == nullptr)
            return nullptr;
        if (!chain)
            chain.reset(mv);
        else
            *tail = mv;
        tail = &mv->Pnext;
    }
    return chain.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *MvarCrvKernelSilhouette(const CagdCrvStruct *Crvs, double Gamma,
                                            double SubdivTol, double NumericTol)
try {
    if (Crvs == nullptr)
        return nullptr;
    double lo[2], hi[2];
    if (!vck::CurvesBox(Crvs, lo, hi))
        return nullptr;
    const double orient = vck::SignedArea(Crvs) < 0 ? -1.0 : 1.0;
    MvarPolylineStruct *result = nullptr;
    // Piece by piece: at a break the products may keep a knot of full
    // multiplicity, which the derivative along t cannot take; each Bezier
    // piece's t in [0, 1] is mapped back to its interval afterwards.
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext) {
        vck::Crv open(c->Periodic ? CagdCnvrtFloat2OpenCrv(c) : CagdCrvCopy(c));
        if (!open)
            return nullptr;
        std::vector<double> breaks;
        if (open->KnotVector == nullptr) {
            breaks = {0.0, 1.0};
        } else {
            for (int i = open->Order - 1; i <= open->Length; i++)
                if (breaks.empty() || open->KnotVector[i] > breaks.back())
                    breaks.push_back(open->KnotVector[i]);
        }
        vck::CrvList pieces(open->KnotVector == nullptr ? CagdCrvCopy(open.get())
                                                    : CagdCnvrtBsp2BzrCrv(open.get()));
        size_t index = 0;
        for (const CagdCrvStruct *pc = pieces.get(); pc != nullptr && index + 1 < breaks.size();
             pc = pc->Pnext, index++) {
            vck::MV f(vck::KernelTrivariate(pc, Gamma, lo, hi, orient));
            if (!f)
                continue;
            vck::MV ft(MvarMVDerive(f.get(), 2));
            if (!ft)
                continue;
            MvarMVStruct *mvs[3] = {f.get(), ft.get(), nullptr};
            MvarZeroPrblmSpecStruct prb{};
            prb.MVs = mvs;
            prb.NumOfMVs = 1;
            prb.SubdivTol = SubdivTol > 0 ? SubdivTol : 0.01;
            prb.NumericTol = NumericTol > 0 ? NumericTol : 1e-10;
            prb.StepTol = 0.1 * prb.SubdivTol;
            MvarPolylineStruct *pls = MvarMVsZeros1D(&prb);
            const double t0 = breaks[index], t1 = breaks[index + 1];
            while (pls != nullptr) {
                MvarPolylineStruct *next = pls->Pnext;
                for (MvarPtStruct *p = pls->Pl; p != nullptr; p = p->Pnext)
                    p->Pt[2] = t0 + (t1 - t0) * p->Pt[2];
                pls->Pnext = result;
                result = pls;
                pls = next;
            }
        }
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarCrvKernelPoint(const CagdCrvStruct *Crvs, double SubdivTol, int Samples,
                                 double NumericTol, double Gamma, int MaxRounds, int Validate)
try {
    if (Crvs == nullptr)
        return nullptr;
    double lo[2], hi[2];
    if (!vck::CurvesBox(Crvs, lo, hi))
        return nullptr;
    const double orient = vck::SignedArea(Crvs) < 0 ? -1.0 : 1.0;
    const double c = std::cos(Gamma * M_PI / 180.0), s = std::sin(Gamma * M_PI / 180.0);
    std::vector<vck::Sight> sights;
    for (const CagdCrvStruct *k = Crvs; k != nullptr; k = k->Pnext) {
        vck::Sight v{k, c, s, orient, 0, 1};
        if (!CagdCrvDomain(k, &v.T0, &v.T1))
            return nullptr;
        sights.push_back(v);
    }
    const int dense = static_cast<int>(std::clamp(1.0 / std::max(SubdivTol, 1e-6), 64.0, 100000.0));
    const double size = std::hypot(hi[0] - lo[0], hi[1] - lo[1]);
    const double tol = std::max(NumericTol, 0.0) * size;
    std::vector<vorn::kernel::HalfSpace> spaces;
    auto addLine = [&](const vck::Sight &v, double t) {
        double n[2], b;
        if (v.Line(t, n, b))
            spaces.push_back({{n[0], n[1], 0.0}, b});
    };
    for (const vck::Sight &v : sights)
        for (double t : vck::SampleParams(v.C, std::max(Samples, 8)))
            addLine(v, t);
    // z is free: the program's z range is wide enough never to bind.
    const vorn::kernel::Vec3 boxLo{lo[0], lo[1], -size}, boxHi{hi[0], hi[1], size};
    vorn::kernel::Vec3 pt{};
    double depth = 0, checked = -1e300;
    for (int round = 0; round <= std::max(MaxRounds, 0); round++) {
        if (!vorn::kernel::DeepestPoint(spaces, boxLo, boxHi, pt, depth))
            return nullptr;
        checked = 1e300;
        const vck::Sight *worst = nullptr;
        double tWorst = 0;
        for (const vck::Sight &v : sights) {
            double t;
            const double d = vck::LeastDist(v, pt.data(), dense, t);
            if (d < checked) {
                checked = d;
                worst = &v;
                tWorst = t;
            }
        }
        if (worst == nullptr || checked >= depth - tol)
            break;
        addLine(*worst, tWorst);
    }
    depth = std::min(depth, checked);
    if (Validate && !(depth > 0))
        return nullptr;
    MvarPtStruct *p = MvarPtNew(3);
    if (p == nullptr)
        return nullptr;
    p->Pt[0] = pt[0];
    p->Pt[1] = pt[1];
    p->Pt[2] = depth;
    return p;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
