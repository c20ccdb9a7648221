// Lines along which a principal curvature of a surface takes a given value,
// traced by the multivariate zero solver on a polynomial condition.
#include <algorithm>
#include <cmath>
#include <memory>

#include "mvar.h"
#include "symb.h"
#include "user.h"
#include "uv_polylines.h"
#include "common/exception_guard.h"

namespace
{

struct SrfFree {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfFree>;

SrfPtr Mult(const SrfPtr &A, const SrfPtr &B)
{
    return SrfPtr(A && B ? SymbSrfMult(A.get(), B.get()) : nullptr);
}

SrfPtr Scale(const SrfPtr &A, double S) { return SrfPtr(A ? SymbSrfScalarScale(A.get(), S) : nullptr); }

// With n = Su x Sv, C = n . n, the Gaussian curvature K = KN / C^2 and the
// mean curvature H = Hn / (2 C^(3/2)); a principal curvature k solves
// k^2 - 2 H k + K = 0, that is k^2 C^2 + KN = k Hn sqrt(C). Squared, the
// condition is polynomial, (k^2 C^2 + KN)^2 - k^2 C Hn^2 = 0, and holds where
// a principal curvature is k or -k (the sign of the root). For k = 0 it is
// the numerator of the Gaussian curvature itself.
SrfPtr FixedCurvatureCondition(const CagdSrfStruct *Srf, double K)
{
    SrfPtr kn(SymbSrfGaussCurvature(Srf, TRUE));
    if (K == 0.0 || !kn)
        return kn;
    SrfPtr su(CagdSrfDerive(Srf, CAGD_CONST_U_DIR)), sv(CagdSrfDerive(Srf, CAGD_CONST_V_DIR));
    SrfPtr n(su && sv ? SymbSrfCrossProd(su.get(), sv.get()) : nullptr);
    SrfPtr c(n ? SymbSrfDotProd(n.get(), n.get()) : nullptr);
    SrfPtr hn(SymbSrfMeanNumer(Srf));
    SrfPtr k2c2 = Scale(Mult(c, c), K * K);
    SrfPtr a(k2c2 && kn ? SymbSrfAdd(k2c2.get(), kn.get()) : nullptr);
    SrfPtr rhs = Scale(Mult(c, Mult(hn, hn)), K * K);
    SrfPtr lhs = Mult(a, a);
    return SrfPtr(lhs && rhs ? SymbSrfSub(lhs.get(), rhs.get()) : nullptr);
}

// Whether a principal curvature at (u, v) is K (the squared condition also
// holds where one is -K).
bool HasCurvature(const CagdSrfStruct *Srf, double u, double v, double K)
{
    double k1, k2, d1[3], d2[3];
    if (!SymbEvalSrfCurvature(Srf, u, v, TRUE, &k1, &k2, d1, d2))
        return false;
    const double tol = 1e-3 * std::max(std::fabs(K), 1e-6);
    return std::fabs(k1 - K) <= tol || std::fabs(k2 - K) <= tol;
}

} // namespace

extern "C" {

VPObjectStruct *UserSrfFixedCurvatureLines(const CagdSrfStruct *Srf, double K, double Step, double SubdivTol,
                                           double NumericTol, VornBType Euclidean)
try {
    if (Srf == nullptr || CAGD_NUM_OF_PT_COORD(Srf->PType) != 3 || CAGD_IS_RATIONAL_PT(Srf->PType)) {
        VornFatalError("UserSrfFixedCurvatureLines: a polynomial surface in three dimensions is expected\n");
        return nullptr;
    }
    if (!std::isfinite(K) || !(SubdivTol > 0.0) || !(NumericTol > 0.0)) {
        VornFatalError("UserSrfFixedCurvatureLines: the curvature and the tolerances must be finite and positive\n");
        return nullptr;
    }
    SrfPtr condition = FixedCurvatureCondition(Srf, K);
    if (!condition)
        return nullptr;
    MvarPolylineStruct *curves = vorn::user::ZeroCurvesOf(condition.get(), Step, SubdivTol, NumericTol);
    if (K != 0.0)
        curves = vorn::user::SplitPolylinesWhere(curves, [&](const MvarPtStruct *P) {
            return HasCurvature(Srf, P->Pt[0], P->Pt[1], K);
        });
    return vorn::user::UVPolylinesAsObject(Srf, curves, Euclidean != FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
