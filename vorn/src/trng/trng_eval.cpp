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
// to Order) is its Bezier triangle. Of several pieces only order 2 names a
// surface: the record's one knot vector splits the triangle by lines
// parallel to its three edges, and the continuous piecewise linear
// functions on that split are exactly Length (Length + 1) / 2, one per
// grid vertex. From degree 2 on, no smoothness gives that count (C^1
// quadratics on a split into four triangles make a space of 9, not 10;
// C^0 ones 15), so such a record has no surface to evaluate.
#include <algorithm>
#include <cmath>
#include <vector>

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

// A B-spline triangle of order 2 and several pieces.
bool PiecewiseLinear(const TrngTriangSrfStruct *T)
{
    return T->GType == TRNG_TRISRF_BSPLINE_TYPE && T->Order == 2 && T->Length > 2;
}

// Whether the knots inside the domain of an order 2 triangle are equally
// spaced: only then do the lines u, v and w = knot meet three at a time, in
// the grid whose vertices the control points are (the end knots outside the
// domain shape no basis function there).
bool UniformLinearKnots(const TrngTriangSrfStruct *T)
{
    const double *kv = T->KnotVector;
    const int n = T->Length;
    if (kv == nullptr)
        return false;
    const double lo = kv[1], hi = kv[n];
    if (!(hi > lo))
        return false;
    for (int i = 2; i < n; ++i)
        if (std::fabs(kv[i] - (lo + (hi - lo) * (i - 1) / (n - 1))) > 1e-12 * (hi - lo))
            return false;
    return true;
}

// Whether TriSrf can be evaluated: a Bezier triangle, a cubic Gregory one, a
// B-spline one of one piece or of order 2 on uniform knots, with its
// coordinate arrays.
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
        if (TriSrf->Length != TriSrf->Order &&
            !(PiecewiseLinear(TriSrf) && UniformLinearKnots(TriSrf))) {
            // One knot vector splits the triangle along its three edge
            // directions only; no spline space on that split has
            // Length (Length + 1) / 2 members beyond these cases.
            VornFatalErrorPrintf("%s: a B-spline triangle of several pieces makes a surface only "
                                 "with order 2 on equally spaced knots (order %d, length %d "
                                 "given).\n",
                                 FuncName, TriSrf->Order, TriSrf->Length);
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

// EvalHmg of an order 2 triangle of several pieces: control point (i, j) is
// its value at (u, v) = (i, j) / (Length - 1), and it is linear on each
// triangle of that grid. On a line between two grid triangles the partials
// are those of the one below it in u and v.
void EvalPiecewiseLinear(const TrngTriangSrfStruct *T, double U, double V, double *Out,
                         double *DU, double *DV)
{
    const int n = T->Length, cells = n - 1;
    const bool rational = CAGD_IS_RATIONAL_PT(T->PType);
    const int last = CAGD_NUM_OF_PT_COORD(T->PType);
    const double x = U * cells, y = V * cells;
    // The cell from coordinates held inside the domain (NaN to 0).
    const double xin = x > 0.0 ? std::min(x, static_cast<double>(cells)) : 0.0;
    const double yin = y > 0.0 ? std::min(y, static_cast<double>(cells)) : 0.0;
    const int a = std::min(static_cast<int>(xin), cells - 1);
    const int b = std::min(static_cast<int>(yin), cells - 1 - a);
    const double fx = x - a, fy = y - b;
    // The grid triangle with corners (a, b), (a + 1, b), (a, b + 1), or the
    // one turned over beside it, with corners (a + 1, b + 1), (a, b + 1),
    // (a + 1, b); points just outside the domain extend the nearest one.
    const bool turned = fx + fy > 1.0 && a + b < cells - 1;
    for (int c = 0; c < CAGD_MAX_PT_SIZE; ++c)
        Out[c] = DU[c] = DV[c] = 0.0;
    for (int c = rational ? 0 : 1; c <= last; ++c) {
        const double *p = T->Points[c];
        if (!turned) {
            const double o = p[TriIdx(n, a, b)], pu = p[TriIdx(n, a + 1, b)],
                         pv = p[TriIdx(n, a, b + 1)];
            Out[c] = o + fx * (pu - o) + fy * (pv - o);
            DU[c] = cells * (pu - o);
            DV[c] = cells * (pv - o);
        }
        else {
            const double o = p[TriIdx(n, a + 1, b + 1)], pu = p[TriIdx(n, a, b + 1)],
                         pv = p[TriIdx(n, a + 1, b)];
            Out[c] = o + (1.0 - fx) * (pu - o) + (1.0 - fy) * (pv - o);
            DU[c] = cells * (o - pu);
            DV[c] = cells * (o - pv);
        }
    }
    if (!rational)
        Out[0] = 1.0;
}

// Homogeneous value (Out[0] the weight, 1 when polynomial) and the partial
// derivatives DU = d/du, DV = d/dv with w = 1 - u - v, each CAGD_MAX_PT_SIZE
// long. By de Casteljau down to the linear triangle, whose three points give
// the derivatives. For a Gregory triangle the centre blend's own dependence on
// (u, v) is added.
void EvalHmg(const TrngTriangSrfStruct *T, double U, double V, double *Out, double *DU,
             double *DV)
{
    if (PiecewiseLinear(T)) {
        EvalPiecewiseLinear(T, U, V, Out, DU, DV);
        return;
    }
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

// One coordinate of a Bezier triangle of degree Deg, in the mesh layout.
struct Tri {
    int Deg = 0;
    std::vector<double> C;
    explicit Tri(int D) : Deg(D), C(static_cast<size_t>((D + 1) * (D + 2) / 2), 0.0) {}
    double &At(int I, int J) { return C[static_cast<size_t>(TriIdx(Deg + 1, I, J))]; }
    double At(int I, int J) const { return C[static_cast<size_t>(TriIdx(Deg + 1, I, J))]; }
};

// Deg! / (I! J! (Deg - I - J)!).
double Multinomial(int Deg, int I, int J)
{
    double r = 1.0;
    for (int k = 1; k <= I; ++k)
        r = r * (Deg - I + k) / k;
    for (int k = 1; k <= J; ++k)
        r = r * (Deg - I - J + k) / k;
    return r;
}

// The product of two Bezier triangles, in the Bernstein basis of the summed degree.
Tri Mul(const Tri &A, const Tri &B)
{
    Tri out(A.Deg + B.Deg);
    for (int aj = 0; aj <= A.Deg; ++aj)
        for (int ai = 0; ai + aj <= A.Deg; ++ai) {
            const double a = A.At(ai, aj) * Multinomial(A.Deg, ai, aj);
            if (a == 0.0)
                continue;
            for (int bj = 0; bj <= B.Deg; ++bj)
                for (int bi = 0; bi + bj <= B.Deg; ++bi)
                    out.At(ai + bi, aj + bj) += a * B.At(bi, bj) * Multinomial(B.Deg, bi, bj);
        }
    for (int j = 0; j <= out.Deg; ++j)
        for (int i = 0; i + j <= out.Deg; ++i)
            out.At(i, j) /= Multinomial(out.Deg, i, j);
    return out;
}

// The triangle in the Bernstein basis of one degree more (times u + v + w).
Tri Elevate(const Tri &A)
{
    Tri one(1);
    one.C.assign(one.C.size(), 1.0);
    return Mul(A, one);
}

Tri Minus(Tri A, const Tri &B)
{
    for (size_t k = 0; k < A.C.size(); ++k)
        A.C[k] -= B.C[k];
    return A;
}

// The derivative triangle (degree one less; the zero constant of a constant)
// in Dir, as TrngTriSrfDerive documents: the coordinate of (GI, GJ) grows,
// the one of (SI, SJ) gives way.
Tri Derive(const Tri &A, int GI, int GJ, int SI, int SJ)
{
    if (A.Deg == 0)
        return Tri(0);
    Tri out(A.Deg - 1);
    for (int j = 0; j < A.Deg; ++j)
        for (int i = 0; i + j < A.Deg; ++i)
            out.At(i, j) = A.Deg * (A.At(i + GI, j + GJ) - A.At(i + SI, j + SJ));
    return out;
}

// The homogeneous coordinates 0 (the weight, all ones when polynomial) to
// Last of a Bezier, one-piece B-spline or cubic Gregory triangle, as exact
// polynomial triangles. A Gregory triangle C + 6 u v w G(u, v, w), with C its
// cubic of centre 0 and G = N / D, N = v w Gu + u w Gv + u v Gw and
// D = v w + u w + u v, is (C D + 6 u v w N) / D: every coordinate, the
// weight included, times D, of degree 5. D vanishes at the three corners.
std::vector<Tri> Homogeneous(const TrngTriangSrfStruct *T)
{
    const int last = CAGD_NUM_OF_PT_COORD(T->PType);
    const bool rational = CAGD_IS_RATIONAL_PT(T->PType);
    const int d = T->Length - 1;
    std::vector<Tri> out;
    for (int c = 0; c <= last; ++c) {
        Tri t(d);
        for (size_t k = 0; k < t.C.size(); ++k)
            t.C[k] = c == 0 && !rational ? 1.0 : T->Points[c][k];
        if (T->GType != TRNG_TRISRF_GREGORY_TYPE) {
            out.push_back(t);
            continue;
        }
        t.C[kGregoryCentre] = 0.0;
        const double *g = c == 0 && !rational ? nullptr : T->Points[c] + kGregoryInterior;
        Tri dd(2), nn(2), cube(3);
        // u v is half the Bernstein function B_110 of degree 2; 6 u v w is B_111.
        dd.At(0, 1) = dd.At(1, 0) = dd.At(1, 1) = 0.5;
        nn.At(0, 1) = 0.5 * (g != nullptr ? g[0] : 1.0); // v w
        nn.At(1, 0) = 0.5 * (g != nullptr ? g[1] : 1.0); // u w
        nn.At(1, 1) = 0.5 * (g != nullptr ? g[2] : 1.0); // u v
        cube.At(1, 1) = 1.0;
        Tri sum = Mul(t, dd), centre = Mul(cube, nn);
        for (size_t k = 0; k < sum.C.size(); ++k)
            sum.C[k] += centre.C[k];
        out.push_back(sum);
    }
    return out;
}

// The derivative of a rational or a Gregory triangle, P / w of degree d in
// homogeneous form: (P' w - P w') / w^2, a rational triangle of degree 2 d
// (the numerator, of degree 2 d - 1, raised once). Bezier and one-piece
// B-spline triangles keep their kind; a Gregory one gives a rational Bezier
// triangle of degree 10 whose weight vanishes at its three corners.
TrngTriangSrfStruct *DeriveRational(const TrngTriangSrfStruct *T, CagdSrfDirType Dir)
{
    int gi = 0, gj = 0, si = 0, sj = 0;
    if (Dir == CAGD_CONST_U_DIR)
        gi = 1;
    else if (Dir == CAGD_CONST_V_DIR)
        gj = 1;
    else
        si = 1;
    const std::vector<Tri> h = Homogeneous(T);
    const int d = h[0].Deg;
    const int last = static_cast<int>(h.size()) - 1;
    const int len = d == 0 ? 1 : 2 * d + 1;
    if (len > CAGD_MAX_ORDER) {
        VornTrngFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    const CagdPointType ptype = CAGD_MAKE_PT_TYPE(TRUE, last);
    TrngTriangSrfStruct *deriv = T->GType == TRNG_TRISRF_BSPLINE_TYPE
                                     ? TrngBspTriSrfNew(len, len, ptype)
                                     : TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, ptype, len);
    if (deriv == nullptr)
        return nullptr;
    if (d == 0) {
        // A constant: the zero point of weight one.
        deriv->Points[0][0] = 1.0;
        for (int c = 1; c <= last; ++c)
            deriv->Points[c][0] = 0.0;
        return deriv;
    }
    const Tri &w = h[0];
    const Tri dw = Derive(w, gi, gj, si, sj);
    const Tri w2 = Mul(w, w);
    std::copy(w2.C.begin(), w2.C.end(), deriv->Points[0]);
    for (int c = 1; c <= last; ++c) {
        const Tri num = Elevate(Minus(Mul(Derive(h[c], gi, gj, si, sj), w), Mul(h[c], dw)));
        std::copy(num.C.begin(), num.C.end(), deriv->Points[c]);
    }
    return deriv;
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
    if (rational && hmg[0] == 0.0) {
        // A base point (the corners of a Gregory triangle's derivative): no value.
        VornTrngFatalError(CAGD_ERR_W_ZERO);
        return FALSE;
    }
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
    if (PiecewiseLinear(TriSrf)) {
        // Its derivatives are constant on each grid triangle and jump between
        // them: no triangle of this record holds them.
        VornFatalError("TrngTriSrfDerive: linear B-spline pieces have no derivative "
                       "triangle (their partials jump between pieces).\n");
        return nullptr;
    }
    if (Dir != CAGD_CONST_U_DIR && Dir != CAGD_CONST_V_DIR && Dir != CAGD_CONST_W_DIR) {
        VornTrngFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
        return nullptr;
    }
    if (CAGD_IS_RATIONAL_PT(TriSrf->PType) || TriSrf->GType == TRNG_TRISRF_GREGORY_TYPE)
        return DeriveRational(TriSrf, Dir);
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
