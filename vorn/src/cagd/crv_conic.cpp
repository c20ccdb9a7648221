// Conic sections A x^2 + B xy + C y^2 + D x + E y + F = 0 as curves, and the
// minimal-area ellipses through three or four points as such coefficients.
#include <array>
#include <cmath>

#include "attr.h"
#include "cagd_conics.h"
#include "common/exception_guard.h"

namespace {

constexpr int kHyperbolaAttr = 239;
constexpr double kConicHalfDomain = 10.0;

// The quadratic form's principal axes: eigenvalues L1, L2 with the unit
// eigenvector (Cos, Sin) of L1; L2's is (-Sin, Cos).
void PrincipalAxes(double A, double B, double C, double &L1, double &L2, double &Cos, double &Sin)
{
    const double angle = 0.5 * std::atan2(B, A - C);
    Cos = std::cos(angle);
    Sin = std::sin(angle);
    L1 = A * Cos * Cos + B * Cos * Sin + C * Sin * Sin;
    L2 = A * Sin * Sin - B * Cos * Sin + C * Cos * Cos;
}

// Every control point (homogeneous) of Crv, given in the principal frame
// (u, v), moved to the plane's frame about Origin at height Z.
void PlaceInFrame(CagdCrvStruct *Crv, const double Origin[2], double Cos, double Sin, double Z)
{
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    for (int i = 0; i < Crv->Length; ++i) {
        const double w = rational ? Crv->Points[0][i] : 1.0;
        const double u = Crv->Points[1][i], v = Crv->Points[2][i];
        Crv->Points[1][i] = w * Origin[0] + Cos * u - Sin * v;
        Crv->Points[2][i] = w * Origin[1] + Sin * u + Cos * v;
        Crv->Points[3][i] = w * Z;
    }
}

// The quadratic Bezier coefficients over [-H, H] of c0 + c1 t + c2 t^2.
std::array<double, 3> QuadraticBezier(double C0, double C1, double C2, double H)
{
    const double at0 = C0 - C1 * H + C2 * H * H, slope0 = C1 - 2 * C2 * H;
    return {at0, at0 + slope0 * H, C0 + C1 * H + C2 * H * H};
}

// A quadratic B-spline over [-H, H] whose homogeneous coordinates are the
// polynomials W, U, V (coefficients of 1, t, t^2); rational unless W is null.
CagdCrvStruct *QuadraticCurve(const double *W, const double *U, const double *V, double H)
{
    CagdCrvStruct *crv = BspCrvNew(3, 3, W != nullptr ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    const auto u = QuadraticBezier(U[0], U[1], U[2], H), v = QuadraticBezier(V[0], V[1], V[2], H);
    const auto w = W != nullptr ? QuadraticBezier(W[0], W[1], W[2], H) : std::array<double, 3>{};
    for (int i = 0; i < 3; ++i) {
        if (W != nullptr)
            crv->Points[0][i] = w[i];
        crv->Points[1][i] = u[i];
        crv->Points[2][i] = v[i];
        crv->Points[3][i] = 0.0;
        crv->KnotVector[i] = -H;
        crv->KnotVector[i + 3] = H;
    }
    return crv;
}

bool Finite(std::initializer_list<double> Values)
{
    for (double v : Values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Determinants of the conic's 2 x 2 quadratic part and of its 3 x 3 matrix.
void ConicDets(const double K[6], double &Det2, double &Det3)
{
    const double a = K[0], b = K[1] / 2, c = K[2], d = K[3] / 2, e = K[4] / 2, f = K[5];
    Det2 = a * c - b * b;
    Det3 = a * (c * f - e * e) - b * (b * f - e * d) + d * (b * e - c * d);
}

// The area of the real ellipse K, or a negative value when K is none.
double EllipseArea(const double K[6])
{
    double det2, det3;
    ConicDets(K, det2, det3);
    if (!(det2 > 0) || !(K[0] * det3 < 0))
        return -1.0;
    return M_PI * std::fabs(det3) / std::pow(det2, 1.5);
}

// The conic of the line pair through (P, Q) and (R, S).
void LinePair(const double *P, const double *Q, const double *R, const double *S, double K[6])
{
    // Homogeneous lines as cross products of (x, y, 1).
    const double l1[3] = {P[1] - Q[1], Q[0] - P[0], P[0] * Q[1] - P[1] * Q[0]};
    const double l2[3] = {R[1] - S[1], S[0] - R[0], R[0] * S[1] - R[1] * S[0]};
    K[0] = l1[0] * l2[0];
    K[1] = l1[0] * l2[1] + l1[1] * l2[0];
    K[2] = l1[1] * l2[1];
    K[3] = l1[0] * l2[2] + l1[2] * l2[0];
    K[4] = l1[1] * l2[2] + l1[2] * l2[1];
    K[5] = l1[2] * l2[2];
}

void PencilAt(const double K1[6], const double K2[6], double Angle, double K[6])
{
    for (int i = 0; i < 6; ++i)
        K[i] = std::cos(Angle) * K1[i] + std::sin(Angle) * K2[i];
}

void SetOut(const double K[6], double *A, double *B, double *C, double *D, double *E, double *F)
{
    // Scaled so that the largest coefficient is 1 in size, positive A.
    double scale = 0;
    for (int i = 0; i < 6; ++i)
        scale = std::fmax(scale, std::fabs(K[i]));
    if (K[0] < 0)
        scale = -scale;
    *A = K[0] / scale, *B = K[1] / scale, *C = K[2] / scale;
    *D = K[3] / scale, *E = K[4] / scale, *F = K[5] / scale;
}

} // namespace

extern "C" {

CagdCrvStruct *CagdCreateConicCurve(double A, double B, double C, double D, double E, double F,
                                    double ZLevel, VornBType Rational)
try {
    if (!Finite({A, B, C, D, E, F, ZLevel})) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    const double disc = B * B - 4 * A * C;
    const double size = (std::fabs(A) + std::fabs(B) + std::fabs(C)) * (std::fabs(A) + std::fabs(B) + std::fabs(C));
    double l1, l2, cs, sn;
    PrincipalAxes(A, B, C, l1, l2, cs, sn);
    if (size == 0.0) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE); // a line, not a conic
        return nullptr;
    }
    if (std::fabs(disc) <= 1e-12 * size) {
        // Parabola: keep the non-zero eigenvalue on u.
        if (std::fabs(l1) < std::fabs(l2)) {
            std::swap(l1, l2);
            const double c0 = cs;
            cs = -sn, sn = c0;
        }
        const double du = D * cs + E * sn, dv = -D * sn + E * cs;
        if (std::fabs(dv) <= 1e-12 * (std::fabs(du) + std::fabs(F) + std::fabs(l1))) {
            VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE); // parallel lines
            return nullptr;
        }
        // v = -(l1 u^2 + du u + F) / dv with u = u0 + t about the vertex.
        const double u0 = -du / (2 * l1);
        const double U[3] = {u0, 1.0, 0.0};
        const double V[3] = {-(l1 * u0 * u0 + du * u0 + F) / dv, -(2 * l1 * u0 + du) / dv, -l1 / dv};
        const double W[3] = {1.0, 0.0, 0.0};
        CagdCrvStruct *crv = QuadraticCurve(Rational ? W : nullptr, U, V, kConicHalfDomain);
        const double origin[2] = {0.0, 0.0};
        if (crv != nullptr)
            PlaceInFrame(crv, origin, cs, sn, ZLevel);
        return crv;
    }
    // Centre: the gradient vanishes there.
    const double det = 4 * A * C - B * B;
    const double centre[2] = {(B * E - 2 * C * D) / det, (B * D - 2 * A * E) / det};
    const double k = -(F + 0.5 * (D * centre[0] + E * centre[1]));
    if (disc < 0) {
        if (!(k / l1 > 0) || !(k / l2 > 0)) {
            VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE); // no real points
            return nullptr;
        }
        const double a = std::sqrt(k / l1), b = std::sqrt(k / l2), origin[3] = {0, 0, 0};
        CagdCrvStruct *crv = Rational ? BspCrvCreateCircle(origin, 1.0)
                                      : BspCrvCreatePCircle(origin, 1.0);
        if (crv == nullptr)
            return nullptr;
        // The points are homogeneous: scaling w x scales x.
        for (int i = 0; i < crv->Length; ++i) {
            crv->Points[1][i] *= a;
            crv->Points[2][i] *= b;
        }
        PlaceInFrame(crv, centre, cs, sn, ZLevel);
        return crv;
    }
    if (k == 0.0) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE); // two crossing lines
        return nullptr;
    }
    // Hyperbola: the transverse axis is the one whose eigenvalue has k's sign.
    if (!(k / l1 > 0)) {
        std::swap(l1, l2);
        const double c0 = cs;
        cs = -sn, sn = c0;
    }
    const double a = std::sqrt(k / l1), b = std::sqrt(-k / l2);
    // u = a (1 + t^2) / (1 - t^2), v = 2 b t / (1 - t^2): both branches,
    // poles at t = -1 and 1.
    const double W[3] = {1.0, 0.0, -1.0}, U[3] = {a, 0.0, a}, V[3] = {0.0, 2 * b, 0.0};
    CagdCrvStruct *crv = QuadraticCurve(W, U, V, kConicHalfDomain);
    if (crv == nullptr)
        return nullptr;
    PlaceInFrame(crv, centre, cs, sn, ZLevel);
    AttrIDSetStrAttrib(&crv->Attr, static_cast<VornAttrIDType>(kHyperbolaAttr), "Hyper");
    return crv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType CagdEllipse3Points(const double P1[3], const double P2[3], const double P3[3], double *A,
                             double *B, double *C, double *D, double *E, double *F)
{
    if (P1 == nullptr || P2 == nullptr || P3 == nullptr)
        return FALSE;
    // The Steiner circum-ellipse: (x - g)^T M^-1 (x - g) = 2/3 with g the
    // centroid and M the sum of (p - g)(p - g)^T; affine images of an
    // equilateral triangle's circumcircle, hence of least area.
    const double g[2] = {(P1[0] + P2[0] + P3[0]) / 3, (P1[1] + P2[1] + P3[1]) / 3};
    double m00 = 0, m01 = 0, m11 = 0;
    for (const double *p : {P1, P2, P3}) {
        const double x = p[0] - g[0], y = p[1] - g[1];
        m00 += x * x, m01 += x * y, m11 += y * y;
    }
    const double det = m00 * m11 - m01 * m01;
    if (!(det > 1e-14 * (m00 + m11) * (m00 + m11)))
        return FALSE; // collinear or coinciding points
    const double p = m11 / det, q = -m01 / det, r = m00 / det;
    const double K[6] = {p, 2 * q, r, -2 * p * g[0] - 2 * q * g[1], -2 * q * g[0] - 2 * r * g[1],
                         p * g[0] * g[0] + 2 * q * g[0] * g[1] + r * g[1] * g[1] - 2.0 / 3.0};
    SetOut(K, A, B, C, D, E, F);
    return TRUE;
}

VornBType CagdEllipse4Points(const double P1[3], const double P2[3], const double P3[3],
                             const double P4[3], double *A, double *B, double *C, double *D,
                             double *E, double *F)
{
    if (P1 == nullptr || P2 == nullptr || P3 == nullptr || P4 == nullptr)
        return FALSE;
    // The conics through the four points form a pencil spanned by two line
    // pairs; the least area over its ellipses is found by sampling the
    // pencil's angle and refining the best sample by golden section.
    double k1[6], k2[6], k[6];
    LinePair(P1, P2, P3, P4, k1);
    LinePair(P1, P3, P2, P4, k2);
    constexpr int kSamples = 3600;
    int best = -1;
    double bestArea = 0;
    for (int i = 0; i < kSamples; ++i) {
        PencilAt(k1, k2, M_PI * i / kSamples, k);
        const double area = EllipseArea(k);
        if (area > 0 && (best < 0 || area < bestArea))
            best = i, bestArea = area;
    }
    if (best < 0)
        return FALSE; // the points are not in convex position
    const double step = M_PI / kSamples, ratio = (std::sqrt(5.0) - 1) / 2;
    double lo = (best - 1) * step, hi = (best + 1) * step;
    const auto areaAt = [&](double Angle) {
        double kk[6];
        PencilAt(k1, k2, Angle, kk);
        const double area = EllipseArea(kk);
        return area > 0 ? area : 1e300;
    };
    double x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
    double f1 = areaAt(x1), f2 = areaAt(x2);
    for (int it = 0; it < 100; ++it) {
        if (f1 < f2)
            hi = x2, x2 = x1, f2 = f1, x1 = hi - ratio * (hi - lo), f1 = areaAt(x1);
        else
            lo = x1, x1 = x2, f1 = f2, x2 = lo + ratio * (hi - lo), f2 = areaAt(x2);
    }
    PencilAt(k1, k2, 0.5 * (lo + hi), k);
    if (EllipseArea(k) <= 0)
        PencilAt(k1, k2, best * step, k);
    SetOut(k, A, B, C, D, E, F);
    return TRUE;
}

} // extern "C"
