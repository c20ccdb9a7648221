// Extremes and loci solved on the zero solver: critical points of a
// multivariate's coordinates, the turning points of an implicit curve and
// where a surface's radial curvature vanishes.
#include <cmath>
#include <memory>
#include <vector>

#include "mvar.h"
#include "common/exception_guard.h"

namespace
{

struct MVFree {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using Owned = std::unique_ptr<MvarMVStruct, MVFree>;

std::vector<double> DomainBreaks(const double *Knots, int Order, int Length);
MvarPtStruct *RadialCurvatureLocus(const CagdSrfStruct *Srf, const double ViewDir[3], double SubdivTol,
                                   double NumericTol);

// A scalar that is zero everywhere would make every point a solution.
bool IdenticallyZero(const MvarMVStruct *Scalar)
{
    const int n = Scalar->SubSpaces[Scalar->Dim];
    double size = 0.0;
    for (int i = 0; i < n; ++i)
        size = std::fmax(size, std::fabs(Scalar->Points[1][i]));
    return size <= 1e-14;
}

// The numerator of the derivative of X / W along direction Dir (of X alone
// when W is null): X' W - X W' keeps the zeros of the rational derivative.
Owned DerivNumerator(const MvarMVStruct *X, const MvarMVStruct *W, int Dir)
{
    Owned dx(MvarMVDerive(X, Dir));
    if (W == nullptr || dx == nullptr)
        return dx;
    Owned dw(MvarMVDerive(W, Dir));
    if (dw == nullptr)
        return nullptr;
    Owned a(MvarMVMult(dx.get(), W)), b(MvarMVMult(X, dw.get()));
    if (a == nullptr || b == nullptr)
        return nullptr;
    return Owned(MvarMVSub(a.get(), b.get()));
}

// Solves Eqs (all equalities) and appends the solutions to *Tail.
bool SolveInto(std::vector<Owned> &Eqs, double SubdivTol, double NumericTol, MvarPtStruct **&Tail)
{
    std::vector<MvarMVStruct *> mvs;
    for (const Owned &e : Eqs)
        mvs.push_back(e.get());
    MvarPtStruct *pts = MvarMVsZeros(mvs.data(), nullptr, static_cast<int>(mvs.size()), SubdivTol, NumericTol);
    *Tail = pts;
    while (*Tail != nullptr)
        Tail = &(*Tail)->Pnext;
    return true;
}

// The first partials of Srf made polynomial: for S = X / w the scaled
// partials w^2 Su = w Xu - wu X (and alike in v) keep their directions, and
// their own partials give the second form up to the common factor 1 / w^2
// (the scaled partials are orthogonal to the normal). For a polynomial
// surface, the partials themselves.
bool PolynomialPartials(const CagdSrfStruct *Srf, Owned &Su, Owned &Sv)
{
    Owned s(MvarCnvrtSrfToMV(Srf));
    if (s == nullptr)
        return false;
    if (!CAGD_IS_RATIONAL_PT(Srf->PType)) {
        Su = DerivNumerator(s.get(), nullptr, 0);
        Sv = DerivNumerator(s.get(), nullptr, 1);
        return Su != nullptr && Sv != nullptr;
    }
    // X: the homogeneous coordinates as a polynomial E3 multivariate.
    Owned x(MvarMVCopy(s.get())), w(MvarMVScalarOfCoord(s.get(), 0));
    if (x == nullptr || w == nullptr)
        return false;
    VornFree(x->Points[0]);
    x->Points[0] = nullptr;
    x->PType = CAGD_PT_E3_TYPE;
    Su = DerivNumerator(x.get(), w.get(), 0);
    Sv = DerivNumerator(x.get(), w.get(), 1);
    return Su != nullptr && Sv != nullptr;
}

} // namespace

extern "C" {

MvarPtStruct *MvarCalculateExtremePoints(const MvarMVStruct *MV)
try {
    if (MV == nullptr || MV->Dim < 1) {
        VornFatalError("MvarCalculateExtremePoints: no multivariate given\n");
        return nullptr;
    }
    const bool rational = CAGD_IS_RATIONAL_PT(MV->PType);
    Owned w(rational ? MvarMVScalarOfCoord(MV, 0) : nullptr);
    if (rational && w == nullptr)
        return nullptr;
    MvarPtStruct *head = nullptr, **tail = &head;
    // Each coordinate is extreme where its gradient in every direction vanishes.
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(MV->PType); ++c) {
        Owned x(MvarMVScalarOfCoord(MV, c));
        if (x == nullptr)
            break;
        std::vector<Owned> eqs;
        bool flat = false;
        for (int d = 0; d < MV->Dim; ++d) {
            Owned eq = DerivNumerator(x.get(), w.get(), d);
            if (eq == nullptr)
                break;
            flat = flat || IdenticallyZero(eq.get());
            eqs.push_back(std::move(eq));
        }
        if (static_cast<int>(eqs.size()) != MV->Dim) {
            MvarPtFreeList(head);
            return nullptr;
        }
        if (!flat)
            SolveInto(eqs, 1e-3, 1e-10, tail);
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarImplicitCrvExtreme(const CagdSrfStruct *Srf, int Dir, double SubdivTol, double NumericTol)
try {
    if (Srf == nullptr) {
        VornFatalError("MvarImplicitCrvExtreme: no surface given\n");
        return nullptr;
    }
    // Directions come as the parametric direction constants or as 0 / 1.
    const bool inU = Dir == CAGD_CONST_U_DIR || Dir == 0;
    if (!inU && Dir != CAGD_CONST_V_DIR && Dir != 1) {
        VornFatalError("MvarImplicitCrvExtreme: direction must be u or v\n");
        return nullptr;
    }
    Owned mv(MvarCnvrtSrfToMV(Srf));
    if (mv == nullptr)
        return nullptr;
    // The curve is where the (numerator of the) scalar vanishes; a rational
    // one shares its zeros with its numerator, whose weight stays positive.
    Owned s(MvarMVScalarOfCoord(mv.get(), 1));
    if (s == nullptr)
        return nullptr;
    // u is extreme along the curve where its tangent runs along v, that is
    // where the gradient has no v part (and the other way round).
    Owned across(MvarMVDerive(s.get(), inU ? 1 : 0));
    if (across == nullptr)
        return nullptr;
    std::vector<Owned> eqs;
    eqs.push_back(std::move(s));
    eqs.push_back(std::move(across));
    MvarPtStruct *head = nullptr, **tail = &head;
    SolveInto(eqs, SubdivTol, NumericTol, tail);
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Radial curvature: the normal curvature along ViewDir's tangential part.
// With w = a Su + b Sv that part scaled by the first form's determinant
// (a = G Vu - F Vv, b = E Vv - F Vu, Vu = V . Su, Vv = V . Sv) and the
// unnormalised normal, L a^2 + 2 M a b + N b^2 has the same zeros; the locus
// is traced by the curve solver and handed back as its (u, v) points. The
// expression is homogeneous in the partials, so rational surfaces use their
// polynomial scaled partials.
MvarPtStruct *MvarSrfRadialCurvature(const CagdSrfStruct *Srf, const double ViewDir[3], double SubdivTol,
                                     double NumericTol)
try {
    if (Srf == nullptr || ViewDir == nullptr) {
        VornFatalError("MvarSrfRadialCurvature: no surface or view direction given\n");
        return nullptr;
    }
    if (CAGD_NUM_OF_PT_COORD(Srf->PType) != 3) {
        VornFatalError("MvarSrfRadialCurvature: a surface in three dimensions is expected\n");
        return nullptr;
    }
    if (!CAGD_IS_BSPLINE_SRF(Srf))
        return RadialCurvatureLocus(Srf, ViewDir, SubdivTol, NumericTol);
    // A B-spline is solved patch by patch (the locus is traced on Bezier
    // pieces), each patch's [0, 1]^2 mapped back onto its knot rectangle.
    const std::vector<double> uBreaks = DomainBreaks(Srf->UKnotVector, Srf->UOrder, Srf->ULength),
                              vBreaks = DomainBreaks(Srf->VKnotVector, Srf->VOrder, Srf->VLength);
    CagdSrfStruct *patches = CagdCnvrtBsp2BzrSrf(Srf);
    MvarPtStruct *head = nullptr, **tail = &head;
    const CagdSrfStruct *patch = patches;
    for (size_t j = 0; j + 1 < vBreaks.size(); ++j)
        for (size_t i = 0; i + 1 < uBreaks.size() && patch != nullptr; ++i, patch = patch->Pnext) {
            *tail = RadialCurvatureLocus(patch, ViewDir, SubdivTol, NumericTol);
            for (; *tail != nullptr; tail = &(*tail)->Pnext) {
                double *uv = (*tail)->Pt;
                uv[0] = uBreaks[i] + uv[0] * (uBreaks[i + 1] - uBreaks[i]);
                uv[1] = vBreaks[j] + uv[1] * (vBreaks[j + 1] - vBreaks[j]);
            }
        }
    CagdSrfFreeList(patches);
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"

namespace
{

// The distinct knots from the domain's start to its end.
std::vector<double> DomainBreaks(const double *Knots, int Order, int Length)
{
    std::vector<double> breaks;
    for (int k = Order - 1; k <= Length; ++k)
        if (breaks.empty() || Knots[k] > breaks.back())
            breaks.push_back(Knots[k]);
    return breaks;
}

MvarPtStruct *RadialCurvatureLocus(const CagdSrfStruct *Srf, const double ViewDir[3], double SubdivTol,
                                   double NumericTol)
{
    Owned su, sv;
    if (!PolynomialPartials(Srf, su, sv))
        return nullptr;
    Owned suu(MvarMVDerive(su.get(), 0)), suv(MvarMVDerive(su.get(), 1)), svv(MvarMVDerive(sv.get(), 1));
    Owned n(MvarMVCrossProd(su.get(), sv.get()));
    if (suu == nullptr || suv == nullptr || svv == nullptr || n == nullptr)
        return nullptr;
    Owned l(MvarMVDotProd(suu.get(), n.get())), m(MvarMVDotProd(suv.get(), n.get())),
        nn(MvarMVDotProd(svv.get(), n.get()));
    Owned e(MvarMVDotProd(su.get(), su.get())), f(MvarMVDotProd(su.get(), sv.get())),
        g(MvarMVDotProd(sv.get(), sv.get()));
    Owned vu(MvarMVVecDotProd(su.get(), ViewDir)), vv(MvarMVVecDotProd(sv.get(), ViewDir));
    if (l == nullptr || m == nullptr || nn == nullptr || e == nullptr || f == nullptr || g == nullptr ||
        vu == nullptr || vv == nullptr)
        return nullptr;
    const auto mult = [](const Owned &A, const Owned &B) {
        return A != nullptr && B != nullptr ? Owned(MvarMVMult(A.get(), B.get())) : nullptr;
    };
    const auto sub = [](const Owned &A, const Owned &B) {
        return A != nullptr && B != nullptr ? Owned(MvarMVSub(A.get(), B.get())) : nullptr;
    };
    const auto add = [](const Owned &A, const Owned &B) {
        return A != nullptr && B != nullptr ? Owned(MvarMVAdd(A.get(), B.get())) : nullptr;
    };
    Owned a = sub(mult(g, vu), mult(f, vv)), b = sub(mult(e, vv), mult(f, vu));
    if (a == nullptr || b == nullptr)
        return nullptr;
    Owned ab = mult(a, b);
    Owned mab = ab != nullptr ? mult(m, ab) : nullptr;
    Owned twoMab = mab != nullptr ? Owned(MvarMVScalarScale(mab.get(), 2.0)) : nullptr;
    Owned eq = add(add(mult(l, mult(a, a)), twoMab), mult(nn, mult(b, b)));
    if (eq == nullptr)
        return nullptr;
    MvarMVStruct *mvs[2] = {eq.get(), nullptr};
    MvarZeroPrblmSpecStruct problem{};
    problem.MVs = mvs;
    problem.NumOfMVs = 1;
    problem.SubdivTol = SubdivTol;
    problem.NumericTol = NumericTol;
    problem.StepTol = 0.01;
    MvarPolylineStruct *curves = MvarMVsZeros1D(&problem);
    MvarPtStruct *head = nullptr, **tail = &head;
    for (MvarPolylineStruct *c = curves; c != nullptr; c = c->Pnext) {
        *tail = c->Pl;
        c->Pl = nullptr;
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
    }
    MvarPolylineFreeList(curves);
    return head;
}

} // namespace
