// Iso-curves and domains of triangular surfaces.
//
// With one barycentric coordinate fixed at t, a Bezier triangle of degree d
// is the curve Q(s) = sum_i B^d_i(t) R_i(s), R_i being the Bezier curve of
// degree d - i through the points whose fixed index is i, raised to degree d.
#include <vector>

#include "common/bzr_coeffs.h"
#include "trng.h"
#include "common/exception_guard.h"

namespace {

int MeshIndex(int n, int i, int j)
{
    return j * n - j * (j - 1) / 2 + i;
}

// Point (i, j, k = d - i - j) of the row of R for fixed index f along Dir:
// fixed u: i = f, running over j (k = d - f - j);
// fixed v: j = f, running over i;
// fixed w: k = f, running over i (j = d - f - i).
int RowPoint(int n, CagdSrfDirType Dir, int Fixed, int Run)
{
    const int d = n - 1;
    switch (Dir) {
    case CAGD_CONST_U_DIR:
        return MeshIndex(n, Fixed, Run);
    case CAGD_CONST_V_DIR:
        return MeshIndex(n, Run, Fixed);
    default:
        return MeshIndex(n, Run, d - Fixed - Run);
    }
}

bool CheckBezierTriSrf(const TrngTriangSrfStruct *TriSrf, const char *FuncName)
{
    if (TriSrf == nullptr) {
        VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    if (TriSrf->GType == TRNG_TRISRF_BSPLINE_TYPE || TriSrf->GType == TRNG_TRISRF_GREGORY_TYPE) {
        VornNotAvailable(FuncName);
        return false;
    }
    if (TriSrf->GType != TRNG_TRISRF_BEZIER_TYPE || !CAGD_IS_VALID_PT_TYPE(TriSrf->PType) ||
        TriSrf->Length < 1 || TriSrf->Length > CAGD_MAX_ORDER) {
        VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    return true;
}

} // namespace

extern "C" {

CagdCrvStruct *TrngCrvFromTriSrf(const TrngTriangSrfStruct *TriSrf, double t,
                                 CagdSrfDirType Dir)
try {
    if (!CheckBezierTriSrf(TriSrf, "TrngCrvFromTriSrf"))
        return nullptr;
    if (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR && Dir != CAGD_CONST_W_DIR) {
        VornTrngFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
        return nullptr;
    }
    if (!(t >= -CAGD_PARAM_TOL && t <= 1.0 + CAGD_PARAM_TOL)) {
        VornTrngFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    const int n = TriSrf->Length, d = n - 1;
    CagdCrvStruct *crv = BzrCrvNew(n, TriSrf->PType);
    if (crv == nullptr)
        return nullptr;
    const int first = CAGD_IS_RATIONAL_PT(TriSrf->PType) ? 0 : 1;
    const int last = CAGD_NUM_OF_PT_COORD(TriSrf->PType);
    std::vector<double> row(static_cast<size_t>(n)), raised(static_cast<size_t>(n));
    for (int c = first; c <= last; ++c) {
        for (int i = 0; i < n; ++i)
            crv->Points[c][i] = 0.0;
        for (int f = 0; f <= d; ++f) {
            const int len = n - f;
            for (int r = 0; r < len; ++r)
                row[static_cast<size_t>(r)] = TriSrf->Points[c][RowPoint(n, Dir, f, r)];
            vorn::bzr::RaiseCoeffs(row.data(), len, n, raised.data());
            double basis = vorn::bzr::Binomial(d, f);
            for (int p = 0; p < f; ++p)
                basis *= t;
            for (int p = 0; p < d - f; ++p)
                basis *= 1.0 - t;
            for (int i = 0; i < n; ++i)
                crv->Points[c][i] += basis * raised[static_cast<size_t>(i)];
        }
    }
    return crv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrngTriSrfDomain(const TrngTriangSrfStruct *TriSrf, double *UMin, double *UMax,
                           double *VMin, double *VMax, double *WMin, double *WMax)
{
    if (TriSrf == nullptr) {
        VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
        return FALSE;
    }
    double lo = 0.0, hi = 1.0;
    if (TriSrf->GType == TRNG_TRISRF_BSPLINE_TYPE) {
        if (TriSrf->KnotVector == nullptr || TriSrf->Order < 1 ||
            TriSrf->Length < TriSrf->Order) {
            VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
            return FALSE;
        }
        lo = TriSrf->KnotVector[TriSrf->Order - 1];
        hi = TriSrf->KnotVector[TriSrf->Length];
    }
    *UMin = *VMin = *WMin = lo;
    *UMax = *VMax = *WMax = hi;
    return TRUE;
}

} // extern "C"
