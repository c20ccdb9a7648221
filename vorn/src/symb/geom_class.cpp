// Recognising known geometry in a freeform: constant, line, circle, plane,
// sphere, surface of revolution, extrusion, ruled and developable surfaces.
//
// Every test is proved over the whole freeform, not at samples: candidate
// parameters (a centre, an axis, a direction) come from a few evaluations,
// and the property is then checked on control points, whose convex hull holds
// the freeform (positive weights), or on the coefficients of a symbolic
// scalar field built from it (a squared distance, a derivative), which bound
// the field everywhere.
#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "symb.h"
#include "symb_geom_class.h"
#include "common/exception_guard.h"

namespace vorn::geom_class {

struct CrvFree {
    void operator()(CagdCrvStruct *C) const { CagdCrvFreeList(C); }
};
struct SrfFree {
    void operator()(CagdSrfStruct *S) const { CagdSrfFreeList(S); }
};
using ClassCrvPtr = std::unique_ptr<CagdCrvStruct, CrvFree>;
using ClassSrfPtr = std::unique_ptr<CagdSrfStruct, SrfFree>;
using Vec = Eigen::Vector3d;

// The Euclidean control points (at most three coordinates, missing ones 0);
// false when a weight is not positive (the hull argument needs it).
bool EuclidPts(double *const *Points, int N, CagdPointType PType, std::vector<Vec> &Out)
{
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const int coords = std::min(3, CAGD_NUM_OF_PT_COORD(PType));
    Out.assign(static_cast<size_t>(N), Vec::Zero());
    for (int i = 0; i < N; ++i) {
        const double w = rational ? Points[0][i] : 1.0;
        if (!(w > 0))
            return false;
        for (int c = 0; c < coords; ++c)
            Out[static_cast<size_t>(i)][c] = Points[c + 1][i] / w;
    }
    return true;
}

bool CrvPts(const CagdCrvStruct *C, std::vector<Vec> &Out)
{
    return EuclidPts(C->Points, C->Length, C->PType, Out);
}

bool SrfPts(const CagdSrfStruct *S, std::vector<Vec> &Out)
{
    return EuclidPts(S->Points, S->ULength * S->VLength, S->PType, Out);
}

// Whether the scalar field (E1, or P1 as X / w) stays within Bound of Value
// everywhere: each coefficient of X - Value w within Bound w, w > 0.
bool ScalarNear(double *const *Points, int N, CagdPointType PType, double Value, double Bound)
{
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    for (int i = 0; i < N; ++i) {
        const double w = rational ? Points[0][i] : 1.0;
        if (!(w > 0) || !(std::fabs(Points[1][i] - Value * w) <= Bound * w))
            return false;
    }
    return true;
}

bool SrfScalarNear(const CagdSrfStruct *S, double Value, double Bound)
{
    return S != nullptr && ScalarNear(S->Points, S->ULength * S->VLength, S->PType, Value, Bound);
}

Vec CrvAt(const CagdCrvStruct *C, double t)
{
    double buf[CAGD_MAX_PT_SIZE] = {};
    CagdCrvEvalToData(C, t, buf);
    // The weight comes first only when rational.
    const bool rational = CAGD_IS_RATIONAL_PT(C->PType);
    const double w = rational ? buf[0] : 1.0;
    const int first = rational ? 1 : 0;
    Vec p = Vec::Zero();
    for (int c = 0; c < std::min(3, CAGD_NUM_OF_PT_COORD(C->PType)); ++c)
        p[c] = buf[c + first] / w;
    return p;
}

Vec SrfAt(const CagdSrfStruct *S, double u, double v)
{
    double buf[CAGD_MAX_PT_SIZE] = {};
    CagdSrfEvalToData(S, u, v, buf);
    const bool rational = CAGD_IS_RATIONAL_PT(S->PType);
    const double w = rational ? buf[0] : 1.0;
    const int first = rational ? 1 : 0;
    Vec p = Vec::Zero();
    for (int c = 0; c < std::min(3, CAGD_NUM_OF_PT_COORD(S->PType)); ++c)
        p[c] = buf[c + first] / w;
    return p;
}

CagdPointType Space3(CagdPointType PType)
{
    return CAGD_IS_RATIONAL_PT(PType) ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
}

// A three-coordinate copy of S whose points are R (X - P w): P to the origin,
// the rows of R the new axes.
ClassSrfPtr Framed(const CagdSrfStruct *S, const Vec &P, const Eigen::Matrix3d &R)
{
    ClassSrfPtr f(CagdCoerceSrfTo(S, Space3(S->PType), FALSE));
    if (!f)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(f->PType);
    for (int i = 0; i < f->ULength * f->VLength; ++i) {
        const double w = rational ? f->Points[0][i] : 1.0;
        const Vec x(f->Points[1][i] - P[0] * w, f->Points[2][i] - P[1] * w,
                    f->Points[3][i] - P[2] * w);
        const Vec y = R * x;
        for (int c = 0; c < 3; ++c)
            f->Points[c + 1][i] = y[c];
    }
    return f;
}

// Coordinate C (1..3) of a three-coordinate surface as a scalar field.
ClassSrfPtr Component(const CagdSrfStruct *S, int C)
{
    ClassSrfPtr c(CagdSrfCopy(S));
    if (!c)
        return nullptr;
    if (C != 1)
        std::swap(c->Points[1], c->Points[C]);
    return ClassSrfPtr(CagdCoerceSrfTo(c.get(), CAGD_IS_RATIONAL_PT(S->PType) ? CAGD_PT_P1_TYPE
                                                                       : CAGD_PT_E1_TYPE,
                               FALSE));
}

// Rows: two unit vectors across D and D itself (unit).
Eigen::Matrix3d FrameAlong(const Vec &D)
{
    const Vec d = D.normalized();
    const Vec helper = std::fabs(d[0]) < 0.9 ? Vec(1, 0, 0) : Vec(0, 1, 0);
    const Vec e1 = d.cross(helper).normalized(), e2 = d.cross(e1);
    Eigen::Matrix3d r;
    r.row(0) = e1;
    r.row(1) = e2;
    r.row(2) = d;
    return r;
}

bool DerivNearZero(const CagdSrfStruct *S, CagdSrfDirType Dir, double Bound)
{
    ClassSrfPtr d(CagdSrfDerive(S, Dir));
    return SrfScalarNear(d.get(), 0.0, Bound);
}

// The circle through three points: centre, radius and unit normal.
bool Circumcircle(const Vec &P1, const Vec &P2, const Vec &P3, Vec &Centre, double &Radius,
                  Vec &Normal)
{
    const Vec a = P1 - P3, b = P2 - P3, n = a.cross(b);
    const double n2 = n.squaredNorm();
    if (!(n2 > 1e-24 * (a.squaredNorm() * b.squaredNorm())) || n2 == 0)
        return false;
    Centre = P3 + (a.squaredNorm() * b - b.squaredNorm() * a).cross(n) / (2 * n2);
    Radius = (P1 - Centre).norm();
    Normal = n.normalized();
    return true;
}

bool CircularCrv(const CagdCrvStruct *C, Vec &Centre, double &Radius, Vec &Normal, double Eps)
{
    double t0, t1;
    std::vector<Vec> pts;
    if (!CagdCrvDomain(C, &t0, &t1) || !CrvPts(C, pts))
        return false;
    const double dt = t1 - t0;
    if (!Circumcircle(CrvAt(C, t0 + 0.1 * dt), CrvAt(C, t0 + 0.45 * dt), CrvAt(C, t0 + 0.8 * dt),
                      Centre, Radius, Normal))
        return false;
    // In the circle's plane (the hull holds the curve) ...
    for (const Vec &p : pts)
        if (!(std::fabs((p - Centre).dot(Normal)) <= Eps))
            return false;
    // ... and |C - centre|^2 within Eps r of r^2, so |C - centre| within Eps of r.
    ClassCrvPtr moved(CagdCoerceCrvTo(C, Space3(C->PType), FALSE));
    if (!moved)
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(moved->PType);
    for (int i = 0; i < moved->Length; ++i) {
        const double w = rational ? moved->Points[0][i] : 1.0;
        for (int c = 0; c < 3; ++c)
            moved->Points[c + 1][i] -= Centre[c] * w;
    }
    ClassCrvPtr dist2(SymbCrvDotProd(moved.get(), moved.get()));
    return dist2 &&
           ScalarNear(dist2->Points, dist2->Length, dist2->PType, Radius * Radius, Eps * Radius);
}

// Whether the iso-lines along Dir (CAGD_CONST_U_DIR: the curves of constant
// u, running in v) are straight: S_t x S_tt vanishes, relative to the sizes
// of the two.
bool StraightIsoLines(const CagdSrfStruct *S, CagdSrfDirType Along, double Eps)
{
    const int order = Along == CAGD_CONST_U_DIR ? S->VOrder : S->UOrder;
    const CagdSrfDirType dir = Along == CAGD_CONST_U_DIR ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR;
    if (order == 2)
        return true; // linear, rational or not: segments
    if (order < 2)
        return false;
    ClassSrfPtr d1(CagdSrfDerive(S, dir));
    if (!d1)
        return false;
    ClassSrfPtr d2(CagdSrfDerive(d1.get(), dir));
    if (!d2)
        return false;
    ClassSrfPtr cross(SymbSrfCrossProd(d1.get(), d2.get()));
    if (!cross)
        return false;
    double m1 = 0, m2 = 0;
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(d1->PType); ++c)
        for (int i = 0; i < d1->ULength * d1->VLength; ++i)
            m1 = std::max(m1, std::fabs(d1->Points[c][i]));
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(d2->PType); ++c)
        for (int i = 0; i < d2->ULength * d2->VLength; ++i)
            m2 = std::max(m2, std::fabs(d2->Points[c][i]));
    const double bound = Eps * std::max(m1 * m2, 1e-300);
    for (int c = 1; c <= 3; ++c) {
        ClassSrfPtr comp(Component(cross.get(), c));
        if (!SrfScalarNear(comp.get(), 0.0, bound))
            return false;
    }
    return true;
}

} // namespace vorn::geom_class

extern "C" {

VornBType SymbIsConstCrv(const CagdCrvStruct *Crv, double Value[3], double Eps)
try {
    using namespace vorn::geom_class;
    std::vector<Vec> pts;
    if (Crv == nullptr || Value == nullptr || !CrvPts(Crv, pts))
        return FALSE;
    for (const Vec &p : pts)
        if (!((p - pts[0]).norm() <= Eps))
            return FALSE;
    for (int c = 0; c < 3; ++c)
        Value[c] = pts[0][c];
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbIsConstSrf(const CagdSrfStruct *Srf, double Value[3], double Eps)
try {
    using namespace vorn::geom_class;
    std::vector<Vec> pts;
    if (Srf == nullptr || Value == nullptr || !SrfPts(Srf, pts))
        return FALSE;
    for (const Vec &p : pts)
        if (!((p - pts[0]).norm() <= Eps))
            return FALSE;
    for (int c = 0; c < 3; ++c)
        Value[c] = pts[0][c];
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbIsLineCrv(const CagdCrvStruct *Crv, double Pt[3], double Dir[3], double Eps)
try {
    using namespace vorn::geom_class;
    std::vector<Vec> pts;
    if (Crv == nullptr || Pt == nullptr || Dir == nullptr || !CrvPts(Crv, pts))
        return FALSE;
    Vec far = pts[0];
    for (const Vec &p : pts)
        if ((p - pts[0]).norm() > (far - pts[0]).norm())
            far = p;
    const double len = (far - pts[0]).norm();
    if (!(len > Eps))
        return FALSE; // a point: no direction
    const Vec d = (far - pts[0]) / len;
    for (const Vec &p : pts)
        if (!((p - pts[0]).cross(d).norm() <= Eps))
            return FALSE;
    for (int c = 0; c < 3; ++c)
        Pt[c] = pts[0][c], Dir[c] = d[c];
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbIsCircularCrv(const CagdCrvStruct *Crv, double Center[3], double *Radius,
                            double Eps)
try {
    using namespace vorn::geom_class;
    if (Crv == nullptr || Center == nullptr || Radius == nullptr)
        return FALSE;
    Vec c, n;
    double r;
    if (!CircularCrv(Crv, c, r, n, Eps))
        return FALSE;
    for (int k = 0; k < 3; ++k)
        Center[k] = c[k];
    *Radius = r;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbIsPlanarSrf(const CagdSrfStruct *Srf, double Plane[4], double Eps)
try {
    using namespace vorn::geom_class;
    std::vector<Vec> pts;
    if (Srf == nullptr || Plane == nullptr || !SrfPts(Srf, pts))
        return FALSE;
    Vec mean = Vec::Zero();
    for (const Vec &p : pts)
        mean += p;
    mean /= static_cast<double>(pts.size());
    Eigen::Matrix3d cov = Eigen::Matrix3d::Zero();
    for (const Vec &p : pts)
        cov += (p - mean) * (p - mean).transpose();
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(cov);
    if (eig.info() != Eigen::Success || !(eig.eigenvalues()[1] > 0))
        return FALSE; // a point or a line: no plane of its own
    const Vec n = eig.eigenvectors().col(0).normalized();
    for (const Vec &p : pts)
        if (!(std::fabs((p - mean).dot(n)) <= Eps))
            return FALSE;
    for (int c = 0; c < 3; ++c)
        Plane[c] = n[c];
    Plane[3] = -n.dot(mean);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbIsSphericalSrf(const CagdSrfStruct *Srf, double Center[3], double *Radius,
                             double Eps)
try {
    using namespace vorn::geom_class;
    if (Srf == nullptr || Center == nullptr || Radius == nullptr)
        return FALSE;
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return FALSE;
    // |p|^2 = 2 c.p + (r^2 - |c|^2) fitted to samples.
    constexpr int kN = 7;
    Eigen::MatrixXd a(kN * kN, 4);
    Eigen::VectorXd rhs(kN * kN);
    for (int i = 0; i < kN; ++i)
        for (int j = 0; j < kN; ++j) {
            const Vec p = SrfAt(Srf, u0 + (u1 - u0) * (i + 0.5) / kN,
                                v0 + (v1 - v0) * (j + 0.5) / kN);
            const int row = i * kN + j;
            a.row(row) << 2 * p[0], 2 * p[1], 2 * p[2], 1.0;
            rhs[row] = p.squaredNorm();
        }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
    if (qr.rank() < 4)
        return FALSE; // the samples lie in a plane
    const Eigen::Vector4d x = qr.solve(rhs);
    const Vec c(x[0], x[1], x[2]);
    const double r2 = x[3] + c.squaredNorm();
    if (!(r2 > 0))
        return FALSE;
    const double r = std::sqrt(r2);
    ClassSrfPtr moved(Framed(Srf, c, Eigen::Matrix3d::Identity()));
    if (!moved)
        return FALSE;
    ClassSrfPtr dist2(SymbSrfDotProd(moved.get(), moved.get()));
    if (!SrfScalarNear(dist2.get(), r2, Eps * r))
        return FALSE;
    for (int k = 0; k < 3; ++k)
        Center[k] = c[k];
    *Radius = r;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbIsSrfOfRevSrf(const CagdSrfStruct *Srf, CagdCrvStruct **CrossSec,
                            double AxisPt[3], double AxisDir[3], double Eps)
try {
    using namespace vorn::geom_class;
    if (Srf == nullptr || CrossSec == nullptr || AxisPt == nullptr || AxisDir == nullptr)
        return FALSE;
    *CrossSec = nullptr;
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return FALSE;
    // Circles along u (the curves of constant v), else along v.
    for (const CagdSrfDirType circleDir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR}) {
        const bool alongU = circleDir == CAGD_CONST_U_DIR;
        const double s0 = alongU ? v0 : u0, s1 = alongU ? v1 : u1;
        const double len = alongU ? u1 - u0 : v1 - v0;
        const CagdSrfDirType isoDir = alongU ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR;
        ClassCrvPtr ca(CagdCrvFromSrf(Srf, s0 + 0.3 * (s1 - s0), isoDir));
        ClassCrvPtr cb(CagdCrvFromSrf(Srf, s0 + 0.7 * (s1 - s0), isoDir));
        Vec centreA, centreB, na, nb;
        double ra, rb;
        if (!ca || !cb || !CircularCrv(ca.get(), centreA, ra, na, Eps) ||
            !CircularCrv(cb.get(), centreB, rb, nb, Eps))
            continue;
        const Vec d = na;
        if (!((centreB - centreA).cross(d).norm() <= Eps) || !(na.cross(nb).norm() <= 1e-6))
            continue;
        // In the axis frame: the squared distance to the axis and the height
        // along it do not change along the circles.
        ClassSrfPtr framed(Framed(Srf, centreA, FrameAlong(d)));
        if (!framed)
            return FALSE;
        ClassSrfPtr flat(CagdSrfCopy(framed.get()));
        if (!flat)
            return FALSE;
        for (int i = 0; i < flat->ULength * flat->VLength; ++i)
            flat->Points[3][i] = 0.0;
        ClassSrfPtr radial(SymbSrfDotProd(flat.get(), flat.get()));
        ClassSrfPtr height(Component(framed.get(), 3));
        const CagdSrfDirType derivDir = alongU ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR;
        // r1 - r2 = (r1^2 - r2^2) / (r1 + r2): a variation of Eps R in r^2
        // moves a radius near R by about Eps (rounding of the symbolic
        // products stays far below it).
        const double rMax = std::max({ra, rb, Eps});
        if (!radial || !height || !DerivNearZero(radial.get(), derivDir, Eps * rMax / len) ||
            !DerivNearZero(height.get(), derivDir, Eps / len))
            continue;
        *CrossSec = CagdCrvFromSrf(Srf, alongU ? u0 : v0, alongU ? CAGD_CONST_U_DIR
                                                                : CAGD_CONST_V_DIR);
        if (*CrossSec == nullptr)
            return FALSE;
        for (int k = 0; k < 3; ++k)
            AxisPt[k] = centreA[k], AxisDir[k] = d[k];
        return TRUE;
    }
    return FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbIsExtrusionSrf(const CagdSrfStruct *Srf, CagdCrvStruct **Crv, double Dir[3],
                             double Eps)
try {
    using namespace vorn::geom_class;
    if (Srf == nullptr || Crv == nullptr || Dir == nullptr)
        return FALSE;
    *Crv = nullptr;
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return FALSE;
    // Straight lines along v (then along u), all the same translate.
    for (const bool alongV : {true, false}) {
        const Vec d = alongV ? SrfAt(Srf, u0, v1) - SrfAt(Srf, u0, v0)
                             : SrfAt(Srf, u1, v0) - SrfAt(Srf, u0, v0);
        if (!(d.norm() > Eps))
            continue;
        ClassSrfPtr framed(Framed(Srf, SrfAt(Srf, u0, v0), FrameAlong(d)));
        if (!framed)
            return FALSE;
        const CagdSrfDirType lineDir = alongV ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR;
        const CagdSrfDirType crvDir = alongV ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR;
        const double lenLine = alongV ? v1 - v0 : u1 - u0, lenCrv = alongV ? u1 - u0 : v1 - v0;
        // Across the direction nothing moves along the lines; along it the
        // motion is the same for every line (its cross derivative vanishes).
        ClassSrfPtr x(Component(framed.get(), 1)), y(Component(framed.get(), 2)),
            z(Component(framed.get(), 3));
        if (!x || !y || !z)
            return FALSE;
        if (!DerivNearZero(x.get(), lineDir, Eps / (2 * lenLine)) ||
            !DerivNearZero(y.get(), lineDir, Eps / (2 * lenLine)))
            continue;
        ClassSrfPtr zLine(CagdSrfDerive(z.get(), lineDir));
        if (!zLine || !DerivNearZero(zLine.get(), crvDir, Eps / (lenLine * lenCrv)))
            continue;
        *Crv = CagdCrvFromSrf(Srf, alongV ? v0 : u0, alongV ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR);
        if (*Crv == nullptr)
            return FALSE;
        for (int k = 0; k < 3; ++k)
            Dir[k] = d[k];
        return TRUE;
    }
    return FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbIsRuledSrf(const CagdSrfStruct *Srf, CagdCrvStruct **Crv1, CagdCrvStruct **Crv2,
                         double Eps)
try {
    using namespace vorn::geom_class;
    if (Srf == nullptr || Crv1 == nullptr || Crv2 == nullptr)
        return FALSE;
    *Crv1 = *Crv2 = nullptr;
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return FALSE;
    // Rulings along v: the curves of constant u are straight; the rails are
    // the boundaries v = v0 and v = v1. Then the other way.
    for (const bool alongV : {true, false}) {
        if (!StraightIsoLines(Srf, alongV ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR, Eps))
            continue;
        const CagdSrfDirType railDir = alongV ? CAGD_CONST_V_DIR : CAGD_CONST_U_DIR;
        ClassCrvPtr c1(CagdCrvFromSrf(Srf, alongV ? v0 : u0, railDir));
        ClassCrvPtr c2(CagdCrvFromSrf(Srf, alongV ? v1 : u1, railDir));
        if (!c1 || !c2)
            return FALSE;
        *Crv1 = c1.release();
        *Crv2 = c2.release();
        return TRUE;
    }
    return FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbIsDevelopSrf(const CagdSrfStruct *Srf, double Eps)
try {
    using namespace vorn::geom_class;
    if (Srf == nullptr)
        return FALSE;
    // Second derivatives need orders of 3 at least.
    ClassSrfPtr s(CagdSrfDegreeRaiseN(Srf, std::max(3, Srf->UOrder), std::max(3, Srf->VOrder)));
    if (!s)
        return FALSE;
    ClassSrfPtr su(CagdSrfDerive(s.get(), CAGD_CONST_U_DIR)), sv(CagdSrfDerive(s.get(), CAGD_CONST_V_DIR));
    if (!su || !sv)
        return FALSE;
    ClassSrfPtr suu(CagdSrfDerive(su.get(), CAGD_CONST_U_DIR)), suv(CagdSrfDerive(su.get(), CAGD_CONST_V_DIR)),
        svv(CagdSrfDerive(sv.get(), CAGD_CONST_V_DIR));
    ClassSrfPtr n(su && sv ? SymbSrfCrossProd(su.get(), sv.get()) : nullptr);
    if (!suu || !suv || !svv || !n)
        return FALSE;
    ClassSrfPtr l(SymbSrfDotProd(n.get(), suu.get())), m(SymbSrfDotProd(n.get(), suv.get())),
        nn(SymbSrfDotProd(n.get(), svv.get())), g(SymbSrfDotProd(n.get(), n.get()));
    if (!l || !m || !nn || !g)
        return FALSE;
    ClassSrfPtr ln(SymbSrfMult(l.get(), nn.get())), mm(SymbSrfMult(m.get(), m.get()));
    ClassSrfPtr k(ln && mm ? SymbSrfSub(ln.get(), mm.get()) : nullptr);
    if (!k)
        return FALSE;
    // K = (L N - M^2) / |N|^4 within Eps, measured against the largest |N|^4.
    double gMax = 0;
    const bool rational = CAGD_IS_RATIONAL_PT(g->PType);
    for (int i = 0; i < g->ULength * g->VLength; ++i)
        gMax = std::max(gMax, std::fabs(g->Points[1][i] / (rational ? g->Points[0][i] : 1.0)));
    return SrfScalarNear(k.get(), 0.0, Eps * std::max(gMax * gMax, 1e-300));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
