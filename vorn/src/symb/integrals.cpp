// Integrals of curves and surfaces: the enclosed area as a function of the
// parameter, volumes and first and second moments of the solid between a
// surface and the XY plane (or the cone to the origin), as numbers and as
// surfaces of the running double integral; arc lengths.
//
// Integrands are exact products for polynomial freeforms, integrated exactly
// (the running integral's value at the domain's far corner is the number).
// Rational ones are integrated numerically, and their running integrals are
// fitted polynomial splines to about 1e-10 of the result's size.
#include "symb.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "common/gauss_legendre.h"
#include "common/tensor_spline.h"
#include "symb/crv_diff.h"
#include "symb/field_fit.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

const auto kNever = [] { return false; };

// The adaptive integral of F over [A, B] split at Breaks.
double Integrate(const std::function<double(double)> &F, const std::vector<double> &Breaks,
                 double Tol)
{
    double sum = 0.0;
    for (size_t i = 0; i + 1 < Breaks.size(); ++i) {
        const double whole = vorn::GaussIntegral(F, Breaks[i], Breaks[i + 1]);
        sum += vorn::GaussAdaptive(F, kNever, Breaks[i], Breaks[i + 1], whole, Tol);
    }
    return sum;
}

// The running integral along direction d (0 at the domain start) of a
// polynomial surface, exact.
CagdSrfStruct *IntegrateSrfDir(const CagdSrfStruct *Srf, int d)
{
    Spline s, out;
    if (!SrfToSpline(Srf, s) || !vorn::tensor::MakeOpen(s, d))
        return nullptr;
    if (!vorn::tensor::MapLines(s, d, CAGD_CBSPLINE_TYPE, CagdCrvIntegrate, out, Report))
        return nullptr;
    return SplineToSrf(out, false);
}

// The scalar integrand of a projection integral at (u, v): Weight(p) times
// the Jacobian x_u y_v - x_v y_u, or p . (Su x Sv) / 3 for the cone volume.
using PointWeight = std::function<double(const double *P)>;

struct Integrand {
    const CagdSrfStruct *Srf;
    PointWeight Weight;
    bool Cone = false;
    double operator()(double u, double v) const
    {
        double p[3], su[3], sv[3];
        if (!CagdSrfEvalToE3(Srf, u, v, p) ||
            !CagdSrfTangentToData(Srf, u, v, CAGD_CONST_V_DIR, FALSE, su) ||
            !CagdSrfTangentToData(Srf, u, v, CAGD_CONST_U_DIR, FALSE, sv))
            return 0.0;
        if (Cone) {
            const double n[3] = {su[1] * sv[2] - su[2] * sv[1], su[2] * sv[0] - su[0] * sv[2],
                                 su[0] * sv[1] - su[1] * sv[0]};
            return (p[0] * n[0] + p[1] * n[1] + p[2] * n[2]) / 3.0;
        }
        return Weight(p) * (su[0] * sv[1] - sv[0] * su[1]);
    }
};

double Number(const Integrand &F)
{
    const std::vector<double> bu = SrfBreaks(F.Srf, true), bv = SrfBreaks(F.Srf, false);
    return Integrate(
        [&](double v) { return Integrate([&](double u) { return F(u, v); }, bu, 1e-13); }, bv,
        1e-12);
}

// The integral of F from the first break up to t, for increasing t reusing
// the previous value (fits ask in increasing order within a round).
class RunningSum
{
  public:
    RunningSum(std::function<double(double)> F, std::vector<double> Breaks)
        : Func(std::move(F)), Brk(std::move(Breaks)), LastT(Brk.front())
    {
    }
    double operator()(double t)
    {
        if (t < LastT) {
            LastT = Brk.front();
            LastValue = 0.0;
        }
        std::vector<double> cuts = {LastT};
        for (double b : Brk)
            if (b > cuts.back() && b < t)
                cuts.push_back(b);
        if (t > cuts.back())
            cuts.push_back(t);
        if (cuts.size() > 1)
            LastValue += Integrate(Func, cuts, 1e-15);
        LastT = t;
        return LastValue;
    }

  private:
    std::function<double(double)> Func;
    std::vector<double> Brk;
    double LastT, LastValue = 0.0;
};

// The running double integral as a surface: exact for polynomial surfaces
// (from the symbolic integrand), fitted for rational ones.
CagdSrfStruct *RunningIntegral(const Integrand &F, const std::function<CagdSrfStruct *()> &Symbolic,
                               VornBType Integrate2)
{
    if (!IsRational(F.Srf->PType)) {
        SrfPtr integrand(Symbolic());
        if (!integrand || !Integrate2)
            return integrand.release();
        SrfPtr once(IntegrateSrfDir(integrand.get(), 0));
        return once ? IntegrateSrfDir(once.get(), 1) : nullptr;
    }
    const std::vector<double> bu = SrfBreaks(F.Srf, true), bv = SrfBreaks(F.Srf, false);
    const double scale = std::max(std::fabs(Number(F)), 1e-300);
    if (!Integrate2)
        return FitSrfField(
            bu, bv, 4, 4, 1,
            [&](double u, double v, double *Out) {
                Out[0] = F(u, v);
                return true;
            },
            1e-10 * scale);
    return FitSrfField(
        bu, bv, 4, 4, 1,
        [&](double u, double v, double *Out) {
            std::vector<double> cu = {bu.front()}, cv = {bv.front()};
            for (double b : bu)
                if (b > cu.back() && b < u)
                    cu.push_back(b);
            cu.push_back(u);
            for (double b : bv)
                if (b > cv.back() && b < v)
                    cv.push_back(b);
            cv.push_back(v);
            Out[0] = u > bu.front() && v > bv.front()
                         ? Integrate(
                               [&](double y) {
                                   return Integrate([&](double x) { return F(x, y); }, cu, 1e-14);
                               },
                               cv, 1e-13)
                         : 0.0;
            return true;
        },
        1e-10 * scale);
}

// Symbolic pieces of a polynomial surface: coordinate k (E1) and the
// Jacobian x_u y_v - x_v y_u.
struct PolyParts {
    SrfPtr Coord[3], Jacobian, ConeTerm;
    bool Make(const CagdSrfStruct *Srf)
    {
        SrfPtr e3(CagdCoerceSrfTo(Srf, CAGD_PT_E3_TYPE, FALSE));
        if (!e3)
            return false;
        for (int k = 0; k < 3; ++k) {
            double axis[3] = {0, 0, 0};
            axis[k] = 1.0;
            Coord[k].reset(SymbSrfVecDotProd(e3.get(), axis));
        }
        SrfPtr su(CagdSrfDerive(e3.get(), CAGD_CONST_U_DIR)),
            sv(CagdSrfDerive(e3.get(), CAGD_CONST_V_DIR));
        SrfPtr n(su && sv ? SymbSrfCrossProd(su.get(), sv.get()) : nullptr);
        if (!n)
            return false;
        const double z[3] = {0, 0, 1};
        Jacobian.reset(SymbSrfVecDotProd(n.get(), z));
        SrfPtr dot(SymbSrfDotProd(e3.get(), n.get()));
        ConeTerm.reset(dot ? SymbSrfScalarScale(dot.get(), 1.0 / 3.0) : nullptr);
        return Coord[0] && Coord[1] && Coord[2] && Jacobian && ConeTerm;
    }
};

// The moment integrand: the integral of x_i x_j ... over [0, z] times the
// Jacobian, i.e. the x and y factors times z^(count of z + 1) / (count + 1).
std::pair<std::vector<int>, double> MomentTerm(std::vector<int> Axes)
{
    int zs = 0;
    std::vector<int> coords;
    for (int a : Axes)
        if (a == 2)
            ++zs;
        else
            coords.push_back(a);
    for (int k = 0; k <= zs; ++k)
        coords.push_back(2);
    return {coords, 1.0 / (zs + 1)};
}

bool ValidAxis(int Axis)
{
    if (Axis < 1 || Axis > 3) {
        Report(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    return true;
}

double MomentNumber(const CagdSrfStruct *Srf, const std::vector<int> &Axes)
{
    const auto [coords, factor] = MomentTerm(Axes);
    Integrand f{Srf, [coords = coords, factor = factor](const double *P) {
                    double w = factor;
                    for (int k : coords)
                        w *= P[k];
                    return w;
                }};
    return Number(f);
}

CagdSrfStruct *MomentSurface(const CagdSrfStruct *Srf, const std::vector<int> &Axes,
                             VornBType Integrate2)
{
    const auto [coords, factor] = MomentTerm(Axes);
    Integrand f{Srf, [coords = coords, factor = factor](const double *P) {
                    double w = factor;
                    for (int k : coords)
                        w *= P[k];
                    return w;
                }};
    return RunningIntegral(
        f,
        [&]() -> CagdSrfStruct * {
            PolyParts parts;
            if (!parts.Make(Srf))
                return nullptr;
            SrfPtr cur(CagdSrfCopy(parts.Jacobian.get()));
            for (int k : coords)
                if (cur)
                    cur.reset(SymbSrfMult(cur.get(), parts.Coord[k].get()));
            return cur ? SymbSrfScalarScale(cur.get(), factor) : nullptr;
        },
        Integrate2);
}

bool CheckSrf(const CagdSrfStruct *Srf)
{
    Spline s;
    return SrfToSpline(Srf, s);
}

} // namespace

extern "C" {

CagdCrvStruct *SymbCrvEnclosedArea(const CagdCrvStruct *Crv)
try {
    // A(t) = 1/2 of the integral of x y' - y x' from the domain start.
    CrvDiff diff;
    if (!diff.Init(Crv))
        return nullptr;
    if (!IsRational(Crv->PType)) {
        CrvPtr e2(CagdCoerceCrvTo(Crv, CAGD_PT_E2_TYPE, FALSE));
        CrvPtr d(e2 ? CagdCrvDerive(e2.get()) : nullptr);
        CrvPtr cross(d ? SymbCrvCrossProd(e2.get(), d.get()) : nullptr);
        const double z[3] = {0, 0, 0.5};
        CrvPtr integrand(cross ? SymbCrvVecDotProd(cross.get(), z) : nullptr);
        return integrand ? CagdCrvIntegrate(integrand.get()) : nullptr;
    }
    const auto integrand = [&](double t) {
        double p[3], d1[3], d2[3];
        diff.Eval(t, p, d1, d2);
        return 0.5 * (p[0] * d1[1] - p[1] * d1[0]);
    };
    const std::vector<double> breaks = CrvBreaks(Crv);
    const double scale = std::max(std::fabs(Integrate(integrand, breaks, 1e-14)), 1e-300);
    RunningSum running(integrand, breaks);
    return FitCrvField(
        breaks, 4, 1,
        [&](double t, double *Out) {
            Out[0] = running(t);
            return true;
        },
        1e-10 * scale);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double SymbSrfVolume1(const CagdSrfStruct *Srf)
try {
    return CheckSrf(Srf) ? MomentNumber(Srf, {}) : 0.0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfVolume1Srf(const CagdSrfStruct *Srf, VornBType Integrate2)
try {
    return CheckSrf(Srf) ? MomentSurface(Srf, {}, Integrate2) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double SymbSrfVolume2(const CagdSrfStruct *Srf)
try {
    if (!CheckSrf(Srf))
        return 0.0;
    Integrand f{Srf, nullptr, true};
    return Number(f);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfVolume2Srf(const CagdSrfStruct *Srf, VornBType Integrate2)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    Integrand f{Srf, nullptr, true};
    return RunningIntegral(
        f,
        [&]() -> CagdSrfStruct * {
            PolyParts parts;
            return parts.Make(Srf) ? parts.ConeTerm.release() : nullptr;
        },
        Integrate2);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double SymbSrfFirstMoment(const CagdSrfStruct *Srf, int Axis)
try {
    return CheckSrf(Srf) && ValidAxis(Axis) ? MomentNumber(Srf, {Axis - 1}) : 0.0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfFirstMomentSrf(const CagdSrfStruct *Srf, int Axis, VornBType Integrate2)
try {
    return CheckSrf(Srf) && ValidAxis(Axis) ? MomentSurface(Srf, {Axis - 1}, Integrate2) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double SymbSrfSecondMoment(const CagdSrfStruct *Srf, int Axis1, int Axis2)
try {
    return CheckSrf(Srf) && ValidAxis(Axis1) && ValidAxis(Axis2)
               ? MomentNumber(Srf, {Axis1 - 1, Axis2 - 1})
               : 0.0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfSecondMomentSrf(const CagdSrfStruct *Srf, int Axis1, int Axis2,
                                      VornBType Integrate2)
try {
    return CheckSrf(Srf) && ValidAxis(Axis1) && ValidAxis(Axis2)
               ? MomentSurface(Srf, {Axis1 - 1, Axis2 - 1}, Integrate2)
               : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double SymbCrvArcLen(const CagdCrvStruct *Crv, double Tolerance)
try {
    CrvDiff diff;
    if (!diff.Init(Crv))
        return -1.0;
    return CagdCrvArcLength(Crv, std::max(Tolerance, 1e-15));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double SymbCrvArcLen2(const CagdCrvStruct *Crv, double Tolerance)
try {
    // Gravesen's estimate on Bezier pieces, split in halves until the control
    // polygon and the chord agree within the piece's share of the tolerance:
    // (2 chord + (n - 1) polygon) / (n + 1) for degree n.
    CrvDiff diff;
    if (!diff.Init(Crv))
        return -1.0;
    CrvPtr pieces(CAGD_IS_BSPLINE_CRV(Crv) ? CagdCnvrtBsp2BzrCrv(Crv)
                  : CAGD_IS_POWER_CRV(Crv) ? CagdCnvrtPwr2BzrCrv(Crv)
                                           : CagdCrvCopy(Crv));
    if (!pieces)
        return -1.0;
    const double tol = std::max(Tolerance, 1e-15);
    const std::function<double(const CagdCrvStruct *, double, int)> length =
        [&](const CagdCrvStruct *B, double Tol, int Depth) {
            double poly = 0.0, prev[3], cur[3];
            CagdCoerceToE3(prev, B->Points, 0, B->PType);
            std::copy(prev, prev + 3, cur);
            for (int i = 1; i < B->Length; ++i) {
                CagdCoerceToE3(cur, B->Points, i, B->PType);
                poly += std::sqrt((cur[0] - prev[0]) * (cur[0] - prev[0]) +
                                  (cur[1] - prev[1]) * (cur[1] - prev[1]) +
                                  (cur[2] - prev[2]) * (cur[2] - prev[2]));
                std::copy(cur, cur + 3, prev);
            }
            double first[3];
            CagdCoerceToE3(first, B->Points, 0, B->PType);
            const double chord = std::sqrt((cur[0] - first[0]) * (cur[0] - first[0]) +
                                           (cur[1] - first[1]) * (cur[1] - first[1]) +
                                           (cur[2] - first[2]) * (cur[2] - first[2]));
            const int n = B->Order - 1;
            if (poly - chord <= Tol || Depth > 40 || n < 1)
                return n < 1 ? 0.0 : (2.0 * chord + (n - 1) * poly) / (n + 1);
            CrvPtr halves(BzrCrvSubdivAtParam(B, 0.5));
            if (!halves)
                return poly;
            return length(halves.get(), 0.5 * Tol, Depth + 1) +
                   length(halves->Pnext, 0.5 * Tol, Depth + 1);
        };
    const int count = CagdListLength(pieces.get());
    double sum = 0.0;
    for (const CagdCrvStruct *p = pieces.get(); p != nullptr; p = p->Pnext)
        sum += length(p, tol / count, 0);
    return sum;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrvArcLenCrv(const CagdCrvStruct *Crv, double Tolerance, int Order)
try {
    // s(t), the arc length from the domain start, fitted within Tolerance.
    CrvDiff diff;
    if (!diff.Init(Crv))
        return nullptr;
    const auto speed = [&](double t) {
        double p[3], d1[3], d2[3];
        diff.Eval(t, p, d1, d2);
        return std::sqrt(d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2]);
    };
    const std::vector<double> breaks = CrvBreaks(Crv);
    RunningSum running(speed, breaks);
    return FitCrvField(
        breaks, std::max(Order, 2), 1,
        [&](double t, double *Out) {
            Out[0] = running(t);
            return true;
        },
        std::max(Tolerance, 1e-14));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
