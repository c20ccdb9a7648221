// Evaluation, normals and derivatives of triangular surfaces.
//
// A Bezier triangle of degree d = Length - 1 is sum B_ijk(u, v, w) P_ijk over
// i + j + k = d, B_ijk = d! / (i! j! k!) u^i v^j w^k, rational points
// evaluated homogeneously. A cubic Gregory triangle is the cubic one whose
// centre point blends its three interior points G_u, G_v, G_w (each one sits
// across the edge where its coordinate is 0) as
//   (v w G_u + u w G_v + u v G_w) / (v w + u w + u v),
// so that every boundary and its cross-boundary derivative sees only the
// interior point of that edge. A B-spline triangle of one piece (Length equal
// to Order) is its Bezier triangle; several pieces are not built yet.
#include <cmath>

#include "trng.h"
#include "common/exception_guard.h"

namespace vorn::trng_eval {

constexpr int kGregoryLen = 4;
constexpr int kGregoryCentre = kGregoryLen + 1;
constexpr int kGregoryInterior = kGregoryLen * (kGregoryLen + 1) / 2;

int TriIdx(int N, int I, int J)
{
    return J * N - J * (J - 1) / 2 + I;
}

// Whether TriSrf can be evaluated: a Bezier triangle, a cubic Gregory one or a
// B-spline one of one piece, with its coordinate arrays.
bool Usable(const TrngTriangSrfStruct *TriSrf, const char *FuncName)
{
    if (TriSrf == nullptr || !CAGD_IS_VALID_PT_TYPE(TriSrf->PType) || TriSrf->Length < 1 ||
        TriSrf->Length > CAGD_MAX_ORDER) {
        VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    switch (TriSrf->GType) {
    case TRNG_TRISRF_BEZIER_TYPE:
        break;
    case TRNG_TRISRF_GREGORY_TYPE:
        if (TriSrf->Length != kGregoryLen) {
            VornTrngFatalError(CAGD_ERR_CUBIC_EXPECTED);
            return false;
        }
        break;
    case TRNG_TRISRF_BSPLINE_TYPE:
        if (TriSrf->Length != TriSrf->Order) {
            VornNotAvailable(FuncName);
            return false;
        }
        break;
    default:
        VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    const int last = CAGD_NUM_OF_PT_COORD(TriSrf->PType);
    for (int c = CAGD_IS_RATIONAL_PT(TriSrf->PType) ? 0 : 1; c <= last; ++c)
        if (TriSrf->Points[c] == nullptr) {
            VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
            return false;
        }
    return true;
}

// Coordinate C of control point (I, J) of the triangle, the Gregory centre
// blended at (U, V, W).
double CtlCoord(const TrngTriangSrfStruct *T, int C, int I, int J, double U, double V, double W)
{
    const int n = T->Length;
    const int idx = TriIdx(n, I, J);
    const double *p = T->Points[C];
    if (T->GType != TRNG_TRISRF_GREGORY_TYPE || idx != kGregoryCentre)
        return p[idx];
    const double wu = V * W, wv = U * W, ww = U * V;
    const double sum = wu + wv + ww;
    // At a corner the centre point has no weight (it carries u v w): any
    // blend does; the plain average keeps it finite.
    if (std::fabs(sum) < 1e-300)
        return (p[kGregoryInterior] + p[kGregoryInterior + 1] + p[kGregoryInterior + 2]) / 3.0;
    return (wu * p[kGregoryInterior] + wv * p[kGregoryInterior + 1] +
            ww * p[kGregoryInterior + 2]) / sum;
}

// Homogeneous value (Out[0] the weight, 1 when polynomial) and the partial
// derivatives DU = d/du, DV = d/dv with w = 1 - u - v, each CAGD_MAX_PT_SIZE
// long. By de Casteljau down to the linear triangle, whose three points give
// the derivatives. For a Gregory triangle the centre blend's own dependence on
// (u, v) is added.
void EvalHmg(const TrngTriangSrfStruct *T, double U, double V, double *Out, double *DU,
             double *DV)
{
    const int n = T->Length, d = n - 1;
    const bool rational = CAGD_IS_RATIONAL_PT(T->PType);
    const int last = CAGD_NUM_OF_PT_COORD(T->PType);
    const double W = 1.0 - U - V;
    for (int c = 0; c < CAGD_MAX_PT_SIZE; ++c)
        Out[c] = DU[c] = DV[c] = 0.0;
    double pts[CAGD_MAX_ORDER * (CAGD_MAX_ORDER + 1) / 2];
    for (int c = rational ? 0 : 1; c <= last; ++c) {
        for (int j = 0; j <= d; ++j)
            for (int i = 0; i + j <= d; ++i)
                pts[TriIdx(n, i, j)] = CtlCoord(T, c, i, j, U, V, W);
        // Reduce in place to degree 1, keeping the layout of length n.
        for (int deg = d; deg > 1; --deg)
            for (int j = 0; j < deg; ++j)
                for (int i = 0; i + j < deg; ++i)
                    pts[TriIdx(n, i, j)] = U * pts[TriIdx(n, i + 1, j)] +
                                           V * pts[TriIdx(n, i, j + 1)] +
                                           W * pts[TriIdx(n, i, j)];
        if (d == 0) {
            Out[c] = pts[0];
            continue;
        }
        const double pu = pts[TriIdx(n, 1, 0)], pv = pts[TriIdx(n, 0, 1)], pw = pts[0];
        Out[c] = U * pu + V * pv + W * pw;
        DU[c] = d * (pu - pw);
        DV[c] = d * (pv - pw);
    }
    if (!rational)
        Out[0] = 1.0;
    if (T->GType != TRNG_TRISRF_GREGORY_TYPE)
        return;
    // The centre term 6 u v w G(u, v) also moves through G: add 6 u v w dG.
    const double wu = V * W, wv = U * W, ww = U * V;
    const double sum = wu + wv + ww;
    if (std::fabs(sum) < 1e-300)
        return;
    // d(weights)/du with w = 1 - u - v: wu = v w -> -v; wv = u w -> w - u; ww -> v.
    const double dwu[2] = {-V, W - V}, dwv[2] = {W - U, -U}, dww[2] = {V, U};
    const double dsum[2] = {dwu[0] + dwv[0] + dww[0], dwu[1] + dwv[1] + dww[1]};
    const double scale = 6.0 * U * V * W;
    for (int c = rational ? 0 : 1; c <= last; ++c) {
        const double *p = T->Points[c];
        const double gu = p[kGregoryInterior], gv = p[kGregoryInterior + 1],
                     gw = p[kGregoryInterior + 2];
        const double num = wu * gu + wv * gv + ww * gw;
        for (int k = 0; k < 2; ++k) {
            const double dnum = dwu[k] * gu + dwv[k] * gv + dww[k] * gw;
            const double dg = (dnum * sum - num * dsum[k]) / (sum * sum);
            (k == 0 ? DU : DV)[c] += scale * dg;
        }
    }
}

bool SumsToOne(double U, double V, double W)
{
    return std::fabs(U + V + W - 1.0) < 1e-5;
}

} // namespace vorn::trng_eval

extern "C" {

TrngTriangSrfStruct *TrngBzrTriSrfNew(int Length, CagdPointType PType)
try {
    return TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, PType, Length);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrngTriangSrfStruct *TrngGrgTriSrfNew(int Length, CagdPointType PType)
try {
    return TrngTriSrfNew(TRNG_TRISRF_GREGORY_TYPE, PType, Length);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrngTriSrfEvalToData(const TrngTriangSrfStruct *TriSrf, double U, double V, double W,
                               double *Out)
try {
    using namespace vorn::trng_eval;
    if (Out == nullptr || !Usable(TriSrf, "TrngTriSrfEvalToData"))
        return FALSE;
    if (!SumsToOne(U, V, W)) {
        VornTrngFatalError(CAGD_ERR_WRONG_DOMAIN);
        return FALSE;
    }
    double hmg[CAGD_MAX_PT_SIZE], du[CAGD_MAX_PT_SIZE], dv[CAGD_MAX_PT_SIZE];
    // The third coordinate follows from the first two, as in every chart.
    EvalHmg(TriSrf, U, V, hmg, du, dv);
    const int last = CAGD_NUM_OF_PT_COORD(TriSrf->PType);
    const bool rational = CAGD_IS_RATIONAL_PT(TriSrf->PType);
    // The kernel's point layout: the weight first only when rational.
    const int first = rational ? 0 : 1;
    for (int c = first; c <= last; ++c)
        Out[c - first] = hmg[c];
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrngTriSrfNrmlToData(const TrngTriangSrfStruct *TriSrf, double U, double V,
                               double *Nrml)
try {
    using namespace vorn::trng_eval;
    if (Nrml == nullptr || !Usable(TriSrf, "TrngTriSrfNrmlToData"))
        return FALSE;
    double hmg[CAGD_MAX_PT_SIZE], du[CAGD_MAX_PT_SIZE], dv[CAGD_MAX_PT_SIZE];
    EvalHmg(TriSrf, U, V, hmg, du, dv);
    const bool rational = CAGD_IS_RATIONAL_PT(TriSrf->PType);
    const int last = CAGD_NUM_OF_PT_COORD(TriSrf->PType);
    double su[3] = {0, 0, 0}, sv[3] = {0, 0, 0};
    const double w = rational ? hmg[0] : 1.0;
    if (w == 0.0) {
        VornTrngFatalError(CAGD_ERR_W_ZERO);
        return FALSE;
    }
    // Euclidean partials of P / w: (P' - (P / w) w') / w.
    for (int c = 1; c <= 3 && c <= last; ++c) {
        const double x = hmg[c] / w;
        su[c - 1] = (du[c] - (rational ? x * du[0] : 0.0)) / w;
        sv[c - 1] = (dv[c] - (rational ? x * dv[0] : 0.0)) / w;
    }
    double n[3] = {su[1] * sv[2] - su[2] * sv[1], su[2] * sv[0] - su[0] * sv[2],
                   su[0] * sv[1] - su[1] * sv[0]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len < 1e-14) {
        // A degenerate point (a collapsed corner, a flat direction): no normal.
        VornTrngFatalError(CAGD_ERR_CANNOT_COMPUTE_NRML);
        return FALSE;
    }
    for (int c = 0; c < 3; ++c)
        Nrml[c] = n[c] / len;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrngTriangSrfStruct *TrngTriSrfDerive(const TrngTriangSrfStruct *TriSrf, CagdSrfDirType Dir)
try {
    using namespace vorn::trng_eval;
    if (!Usable(TriSrf, "TrngTriSrfDerive"))
        return nullptr;
    if (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR && Dir != CAGD_CONST_W_DIR) {
        VornTrngFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
        return nullptr;
    }
    // The derivative of a rational or a Gregory triangle is no polynomial
    // triangle of the same kind.
    if (CAGD_IS_RATIONAL_PT(TriSrf->PType) || TriSrf->GType == TRNG_TRISRF_GREGORY_TYPE) {
        VornNotAvailable("TrngTriSrfDerive");
        return nullptr;
    }
    const int n = TriSrf->Length, d = n - 1;
    const int m = n > 1 ? n - 1 : 1;
    TrngTriangSrfStruct *deriv = TriSrf->GType == TRNG_TRISRF_BSPLINE_TYPE
                                     ? TrngBspTriSrfNew(m, m, TriSrf->PType)
                                     : TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, TriSrf->PType, m);
    if (deriv == nullptr)
        return nullptr;
    const int last = CAGD_NUM_OF_PT_COORD(TriSrf->PType);
    // (i, j) offsets of the coordinate that grows and of the one that gives
    // way: u and v against w (the chart of the normal), w against u.
    int gi = 0, gj = 0, si = 0, sj = 0;
    switch (Dir) {
    case CAGD_CONST_U_DIR:
        gi = 1;
        break;
    case CAGD_CONST_V_DIR:
        gj = 1;
        break;
    default:
        si = 1;
        break;
    }
    for (int c = 1; c <= last; ++c) {
        const double *p = TriSrf->Points[c];
        double *q = deriv->Points[c];
        if (d == 0) {
            q[0] = 0.0;
            continue;
        }
        for (int j = 0; j < d; ++j)
            for (int i = 0; i + j < d; ++i)
                q[TriIdx(m, i, j)] =
                    d * (p[TriIdx(n, i + gi, j + gj)] - p[TriIdx(n, i + si, j + sj)]);
    }
    return deriv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
