// Implicit conics and quadrics: conics promoted to quadrics, both kinds moved
// by a matrix, ellipses offset, and quadrics built as exact surfaces.
//
// A quadric is A x^2 + B y^2 + C z^2 + D xy + E xz + F yz + G x + H y + I z + J.
// Its surface is found in the principal frame of the quadratic part, where it
// is one of the standard quadrics: those with a circle-like cross section are
// built as the tensor product of that ellipse (or hyperbola branch) and a
// rational quadratic profile; the paraboloids and the parabolic cylinder as
// the graph of a quadratic polynomial over a square. Both are exact, and the
// frame change is affine, so the result stays exact.
#include <Eigen/Dense>
#include <array>
#include <cmath>
#include <vector>

#include "cagd_conics.h"
#include "common/exception_guard.h"

namespace vorn::implicit_forms {

// A rational quadratic (or linear) planar curve: homogeneous (w, a, b) per
// control point, with its knots.
struct Planar {
    int Order = 3;
    std::vector<std::array<double, 3>> Pts; // w, a, b (a, b homogeneous)
    std::vector<double> Knots;
};

Planar Segment(std::initializer_list<std::array<double, 3>> Pts, int Order)
{
    Planar p;
    p.Order = Order;
    p.Pts.assign(Pts.begin(), Pts.end());
    const int n = static_cast<int>(p.Pts.size());
    for (int i = 0; i < Order; ++i)
        p.Knots.push_back(0.0);
    for (int i = 1; i < n - Order + 1; ++i)
        p.Knots.push_back(static_cast<double>(i) / (n - Order + 1));
    for (int i = 0; i < Order; ++i)
        p.Knots.push_back(1.0);
    return p;
}

// The quadratic Bezier of the homogeneous polynomials (coefficients of 1, t,
// t^2) W, A, B over [T0, T1].
Planar Quadratic(const double W[3], const double A[3], const double B[3], double T0, double T1)
{
    auto bez = [&](const double *P) {
        const double h = T1 - T0;
        const double at0 = P[0] + P[1] * T0 + P[2] * T0 * T0;
        const double slope = P[1] + 2 * P[2] * T0;
        const double at1 = P[0] + P[1] * T1 + P[2] * T1 * T1;
        return std::array<double, 3>{at0, at0 + slope * h / 2, at1};
    };
    const auto w = bez(W), a = bez(A), b = bez(B);
    return Segment({{w[0], a[0], b[0]}, {w[1], a[1], b[1]}, {w[2], a[2], b[2]}}, 3);
}

// The unit circle as a rational quadratic B-spline of four quarters.
Planar UnitCircle()
{
    const double s = std::sqrt(0.5);
    Planar p = Segment({{1, 1, 0}, {s, s, s}, {1, 0, 1}, {s, -s, s}, {1, -1, 0}, {s, -s, -s},
                        {1, 0, -1}, {s, s, -s}, {1, 1, 0}},
                       3);
    p.Knots = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
    return p;
}

// The surface (a U(s) r(t), b U(s) ... ) of the principal frame: the cross
// section U = (w, x, y) in the plane of the first two axes, scaled by their
// semi-axes Ea, Eb, swept along the profile V = (w, r, z): point
// (Ea x r, Eb y r, Ec z w_U) / (w_U w_V). Then moved by Frame (rows: the
// principal axes in world coordinates) about Centre.
CagdSrfStruct *Tensor(const Planar &U, const Planar &V, double Ea, double Eb, double Ec,
                      const int Axes[3], const Eigen::Matrix3d &Frame, const Eigen::Vector3d &Centre)
{
    const int lu = static_cast<int>(U.Pts.size()), lv = static_cast<int>(V.Pts.size());
    CagdSrfStruct *srf = BspSrfNew(lu, lv, U.Order, V.Order, CAGD_PT_P3_TYPE);
    if (srf == nullptr)
        return nullptr;
    for (size_t i = 0; i < U.Knots.size(); ++i)
        srf->UKnotVector[i] = U.Knots[i];
    for (size_t i = 0; i < V.Knots.size(); ++i)
        srf->VKnotVector[i] = V.Knots[i];
    for (int j = 0; j < lv; ++j)
        for (int i = 0; i < lu; ++i) {
            const auto &u = U.Pts[static_cast<size_t>(i)];
            const auto &v = V.Pts[static_cast<size_t>(j)];
            const double w = u[0] * v[0];
            Eigen::Vector3d y; // homogeneous, in the principal frame
            y[Axes[0]] = Ea * u[1] * v[1];
            y[Axes[1]] = Eb * u[2] * v[1];
            y[Axes[2]] = Ec * u[0] * v[2];
            const Eigen::Vector3d x = Frame * y + Centre * w;
            const int k = j * lu + i;
            srf->Points[0][k] = w;
            for (int c = 0; c < 3; ++c)
                srf->Points[c + 1][k] = x[c];
        }
    return srf;
}

// The graph y[Axes[2]] = Ka y_a^2 + Kb y_b^2 + La y_a + K0 over the square
// |y_a|, |y_b| <= H (y_a = y[Axes[0]], y_b = y[Axes[1]]), moved as above.
CagdSrfStruct *Graph(double Ka, double Kb, double La, double K0, double H, const int Axes[3],
                     const Eigen::Matrix3d &Frame, const Eigen::Vector3d &Centre)
{
    CagdSrfStruct *srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    if (srf == nullptr)
        return nullptr;
    // Quadratic Bezier coefficients over [-H, H] of c0 + c1 s + c2 s^2.
    auto bez = [H](double C0, double C1, double C2) {
        const double at0 = C0 - C1 * H + C2 * H * H;
        return std::array<double, 3>{at0, at0 + (C1 - 2 * C2 * H) * H, C0 + C1 * H + C2 * H * H};
    };
    const auto fa = bez(K0, La, Ka), fb = bez(0.0, 0.0, Kb);
    const double pos[3] = {-H, 0.0, H};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Eigen::Vector3d y;
            y[Axes[0]] = pos[i];
            y[Axes[1]] = pos[j];
            y[Axes[2]] = fa[static_cast<size_t>(i)] + fb[static_cast<size_t>(j)];
            const Eigen::Vector3d x = Frame * y + Centre;
            for (int c = 0; c < 3; ++c)
                srf->Points[c + 1][j * 3 + i] = x[c];
        }
    return srf;
}

// The hyperbola branch x = (1 + t^2) / (1 - t^2), y = 2t / (1 - t^2) over
// [T0, T1] (|t| < 1), as (w, x, y).
Planar HyperbolaBranch(double T0, double T1)
{
    const double W[3] = {1, 0, -1}, X[3] = {1, 0, 1}, Y[3] = {0, 2, 0};
    return Quadratic(W, X, Y, T0, T1);
}

// t for which the branch above reaches y = 2: 2t / (1 - t^2) = 2.
const double kHyperT = (std::sqrt(5.0) - 1.0) / 2.0;

bool Finite(const double *V, int N)
{
    for (int i = 0; i < N; ++i)
        if (!std::isfinite(V[i]))
            return false;
    return true;
}

CagdSrfStruct *Chain(CagdSrfStruct *First, CagdSrfStruct *Second)
{
    if (First == nullptr || Second == nullptr) {
        CagdSrfFree(First);
        CagdSrfFree(Second);
        return nullptr;
    }
    First->Pnext = Second;
    return First;
}

CagdSrfStruct *QuadricSrf(const double Q[10])
{
    Eigen::Matrix3d m;
    m << Q[0], Q[3] / 2, Q[4] / 2, Q[3] / 2, Q[1], Q[5] / 2, Q[4] / 2, Q[5] / 2, Q[2];
    const Eigen::Vector3d b(Q[6] / 2, Q[7] / 2, Q[8] / 2);
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(m);
    if (eig.info() != Eigen::Success)
        return nullptr;
    const Eigen::Vector3d lam = eig.eigenvalues();
    const Eigen::Matrix3d frame = eig.eigenvectors(); // columns: principal axes
    const Eigen::Vector3d bp = frame.transpose() * b;
    const double scale = lam.cwiseAbs().maxCoeff();
    if (!(scale > 0))
        return nullptr; // a plane
    const double eps = 1e-12 * scale;
    // In the principal frame y: sum lam_i y_i^2 + 2 bp_i y_i + J. Complete
    // the squares where lam_i is not zero: y_i = z_i + shift_i.
    Eigen::Vector3d shift = Eigen::Vector3d::Zero();
    double j0 = Q[9];
    int zeros[3], nz = 0, live[3], nl = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(lam[i]) > eps) {
            shift[i] = -bp[i] / lam[i];
            j0 -= bp[i] * bp[i] / lam[i];
            live[nl++] = i;
        }
        else {
            zeros[nz++] = i;
        }
    }
    const Eigen::Vector3d centre = frame * shift;
    const double jeps = 1e-12 * (std::fabs(Q[9]) + scale + b.norm());
    if (nl == 3) {
        if (std::fabs(j0) <= jeps) {
            // A cone when the signs differ: the lone sign is the axis.
            int pos = 0;
            for (int i = 0; i < 3; ++i)
                pos += lam[i] > 0;
            if (pos == 0 || pos == 3)
                return nullptr; // one point
            const bool loneNeg = pos == 2;
            int ax = 0;
            for (int i = 0; i < 3; ++i)
                if ((lam[i] < 0) == loneNeg)
                    ax = i;
            const int axes[3] = {(ax + 1) % 3, (ax + 2) % 3, ax};
            const double la = std::fabs(lam[axes[0]]), lb = std::fabs(lam[axes[1]]),
                         lc = std::fabs(lam[ax]);
            // lc z^2 = la x^2 + lb y^2: x = r / sqrt(la), y = r / sqrt(lb), z = r / sqrt(lc).
            const Planar profile = Segment({{1, -1, -1}, {1, 1, 1}}, 2);
            return Tensor(UnitCircle(), profile, 1 / std::sqrt(la), 1 / std::sqrt(lb),
                          1 / std::sqrt(lc), axes, frame, centre);
        }
        // sum s_i z_i^2 = 1 with s_i = lam_i / -j0.
        double s[3];
        int pos = 0;
        for (int i = 0; i < 3; ++i) {
            s[i] = lam[i] / -j0;
            pos += s[i] > 0;
        }
        if (pos == 0)
            return nullptr; // no real points
        if (pos == 3) {
            const int axes[3] = {0, 1, 2};
            const double h = std::sqrt(0.5);
            Planar half = Segment({{1, 0, -1}, {h, h, -h}, {1, 1, 0}, {h, h, h}, {1, 0, 1}}, 3);
            half.Knots = {0, 0, 0, 0.5, 0.5, 1, 1, 1};
            return Tensor(UnitCircle(), half, 1 / std::sqrt(s[0]), 1 / std::sqrt(s[1]),
                          1 / std::sqrt(s[2]), axes, frame, centre);
        }
        // Hyperboloids: the axis is the lone sign.
        const bool oneSheet = pos == 2;
        int ax = 0;
        for (int i = 0; i < 3; ++i)
            if ((s[i] < 0) == oneSheet)
                ax = i;
        const int axes[3] = {(ax + 1) % 3, (ax + 2) % 3, ax};
        const double ea = 1 / std::sqrt(std::fabs(s[axes[0]])),
                     eb = 1 / std::sqrt(std::fabs(s[axes[1]])),
                     ec = 1 / std::sqrt(std::fabs(s[ax]));
        if (oneSheet) {
            // r^2 - z^2 = 1: r = (1 + t^2) / (1 - t^2), z = 2t / (1 - t^2).
            return Tensor(UnitCircle(), HyperbolaBranch(-kHyperT, kHyperT), ea, eb, ec, axes,
                          frame, centre);
        }
        // z^2 - r^2 = 1, one surface per sheet: z = +-(1 + t^2) / (1 - t^2).
        Planar sheet = HyperbolaBranch(0.0, kHyperT);
        for (auto &p : sheet.Pts)
            std::swap(p[1], p[2]); // (w, r, z)
        Planar lower = sheet;
        for (auto &p : lower.Pts)
            p[2] = -p[2];
        return Chain(Tensor(UnitCircle(), sheet, ea, eb, ec, axes, frame, centre),
                     Tensor(UnitCircle(), lower, ea, eb, ec, axes, frame, centre));
    }
    if (nl == 2) {
        const int a = live[0], bb = live[1], k = zeros[0];
        const int axes[3] = {a, bb, k};
        if (std::fabs(bp[k]) > jeps) {
            // Paraboloid: z_k = -(lam_a z_a^2 + lam_b z_b^2 + j0) / (2 bp_k),
            // y_k = z_k (no shift along k).
            const double ka = -lam[a] / (2 * bp[k]), kb = -lam[bb] / (2 * bp[k]);
            const double h = 2.0 / std::sqrt(std::fmax(std::fabs(ka), std::fabs(kb)));
            return Graph(ka, kb, 0.0, -j0 / (2 * bp[k]), h, axes, frame, centre);
        }
        if (std::fabs(j0) <= jeps)
            return nullptr; // two planes crossing, or a line
        const double sa = lam[a] / -j0, sb = lam[bb] / -j0;
        if (sa <= 0 && sb <= 0)
            return nullptr; // no real points
        if (sa > 0 && sb > 0) {
            const double ea = 1 / std::sqrt(sa), eb = 1 / std::sqrt(sb);
            const double len = 2 * std::fmax(ea, eb);
            return Tensor(UnitCircle(), Segment({{1, 1, -len}, {1, 1, len}}, 2), ea, eb, 1.0,
                          axes, frame, centre);
        }
        // Hyperbolic cylinder: the positive one is the transverse axis; one
        // surface per branch.
        const bool aPos = sa > 0;
        const int ax2[3] = {aPos ? a : bb, aPos ? bb : a, k};
        const double ea = 1 / std::sqrt(std::fabs(aPos ? sa : sb)),
                     eb = 1 / std::sqrt(std::fabs(aPos ? sb : sa));
        const double len = 2 * std::fmax(ea, eb);
        Planar branch = HyperbolaBranch(-kHyperT, kHyperT);
        Planar other = branch;
        for (auto &p : other.Pts)
            p[1] = -p[1];
        const Planar line = Segment({{1, 1, -len}, {1, 1, len}}, 2);
        return Chain(Tensor(branch, line, ea, eb, 1.0, ax2, frame, centre),
                     Tensor(other, line, ea, eb, 1.0, ax2, frame, centre));
    }
    // One live axis a: lam_a z_a^2 + 2 (bp_j y_j + bp_k y_k) + j0 = 0, a
    // parabolic cylinder when the linear part is not zero.
    const int a = live[0];
    Eigen::Vector3d lin = Eigen::Vector3d::Zero();
    lin[zeros[0]] = bp[zeros[0]];
    lin[zeros[1]] = bp[zeros[1]];
    const double beta = lin.norm();
    if (beta <= jeps)
        return nullptr; // parallel planes or none
    // In the principal frame: e_a, n = lin / beta, e = e_a x n. Points
    // y = z_a e_a + t n + s e with t = -(lam_a z_a^2 + j0) / (2 beta).
    Eigen::Vector3d ea = Eigen::Vector3d::Zero();
    ea[a] = 1;
    const Eigen::Vector3d n = lin / beta, e = ea.cross(n);
    Eigen::Matrix3d sub;
    sub.col(0) = ea;
    sub.col(1) = e;
    sub.col(2) = n;
    const int axes[3] = {0, 1, 2};
    const double ka = -lam[a] / (2 * beta);
    const double h = 2.0 / std::sqrt(std::fabs(ka));
    return Graph(ka, 0.0, 0.0, -j0 / (2 * beta), h, axes, frame * sub, centre);
}

// The homogeneous 2D (3D) affine part of Mat, with row vectors [x y (z) 1].
bool InverseAffine(const VornHmgnMatType Mat, int Dim, Eigen::Matrix4d &Inv)
{
    Eigen::Matrix4d t = Eigen::Matrix4d::Identity();
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c)
            t(r, c) = Mat[r][c];
    for (int c = 0; c < Dim; ++c)
        t(Dim, c) = Mat[3][c];
    const Eigen::MatrixXd sub = t.topLeftCorner(Dim + 1, Dim + 1);
    Eigen::FullPivLU<Eigen::MatrixXd> lu(sub);
    if (!lu.isInvertible())
        return false;
    Inv = Eigen::Matrix4d::Identity();
    Inv.topLeftCorner(Dim + 1, Dim + 1) = lu.inverse();
    return true;
}

} // namespace vorn::implicit_forms

extern "C" {

VornBType CagdConic2Quadric(double Coefs[10])
try {
    if (Coefs == nullptr || !vorn::implicit_forms::Finite(Coefs, 6) || !std::isfinite(Coefs[9]))
        return FALSE;
    double a = Coefs[0], b = Coefs[1], c = Coefs[2], d = Coefs[3], e = Coefs[4], f = Coefs[5];
    const double z0 = Coefs[9];
    if (a == 0 && b == 0 && c == 0)
        return FALSE; // a line, not a conic
    // Signs chosen so that the quadratic part leans positive, then the
    // quadric lam (z - z0)^2 + conic: an ellipse gives an ellipsoid (a circle
    // a sphere), a hyperbola a hyperboloid, a parabola a paraboloid, each
    // meeting z = z0 in the conic.
    if (a + c < 0) {
        a = -a, b = -b, c = -c, d = -d, e = -e, f = -f;
    }
    double lam = (std::fabs(a) + std::fabs(c)) / 2;
    if (lam == 0)
        lam = std::fabs(b) / 2;
    Coefs[0] = a, Coefs[1] = c, Coefs[2] = lam;
    Coefs[3] = b, Coefs[4] = 0, Coefs[5] = 0;
    Coefs[6] = d, Coefs[7] = e, Coefs[8] = -2 * lam * z0;
    Coefs[9] = f + lam * z0 * z0;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType CagdConicMatTransform(double Coefs[6], VornHmgnMatType Mat)
try {
    if (Coefs == nullptr || Mat == nullptr)
        return FALSE;
    Eigen::Matrix4d inv;
    if (!vorn::implicit_forms::InverseAffine(Mat, 2, inv)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    // p' = p T, so p = p' T^-1 and the form p K p^T becomes p' (T^-1 K T^-T) p'^T.
    Eigen::Matrix3d k;
    k << Coefs[0], Coefs[1] / 2, Coefs[3] / 2, Coefs[1] / 2, Coefs[2], Coefs[4] / 2,
        Coefs[3] / 2, Coefs[4] / 2, Coefs[5];
    const Eigen::Matrix3d ti = inv.topLeftCorner(3, 3);
    const Eigen::Matrix3d kn = ti * k * ti.transpose();
    Coefs[0] = kn(0, 0), Coefs[1] = 2 * kn(0, 1), Coefs[2] = kn(1, 1);
    Coefs[3] = 2 * kn(0, 2), Coefs[4] = 2 * kn(1, 2), Coefs[5] = kn(2, 2);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType CagdQuadricMatTransform(double Coefs[10], VornHmgnMatType Mat)
try {
    if (Coefs == nullptr || Mat == nullptr)
        return FALSE;
    Eigen::Matrix4d inv;
    if (!vorn::implicit_forms::InverseAffine(Mat, 3, inv)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    const double *q = Coefs;
    Eigen::Matrix4d k;
    k << q[0], q[3] / 2, q[4] / 2, q[6] / 2, q[3] / 2, q[1], q[5] / 2, q[7] / 2, q[4] / 2,
        q[5] / 2, q[2], q[8] / 2, q[6] / 2, q[7] / 2, q[8] / 2, q[9];
    const Eigen::Matrix4d kn = inv * k * inv.transpose();
    Coefs[0] = kn(0, 0), Coefs[1] = kn(1, 1), Coefs[2] = kn(2, 2);
    Coefs[3] = 2 * kn(0, 1), Coefs[4] = 2 * kn(0, 2), Coefs[5] = 2 * kn(1, 2);
    Coefs[6] = 2 * kn(0, 3), Coefs[7] = 2 * kn(1, 3), Coefs[8] = 2 * kn(2, 3);
    Coefs[9] = kn(3, 3);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdCreateQuadricSrf(double A, double B, double C, double D, double E, double F,
                                    double G, double H, double I, double J)
try {
    const double q[10] = {A, B, C, D, E, F, G, H, I, J};
    if (!vorn::implicit_forms::Finite(q, 10)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    CagdSrfStruct *srf = vorn::implicit_forms::QuadricSrf(q);
    if (srf == nullptr)
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE); // degenerate or empty
    return srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType CagdEllipseOffset(double Coefs[6], double Offset)
try {
    if (Coefs == nullptr || !vorn::implicit_forms::Finite(Coefs, 6) || !std::isfinite(Offset))
        return FALSE;
    const double a = Coefs[0], b = Coefs[1], c = Coefs[2], d = Coefs[3], e = Coefs[4],
                 f = Coefs[5];
    const double det = 4 * a * c - b * b;
    if (!(det > 0))
        return FALSE; // not an ellipse
    const double cx = (b * e - 2 * c * d) / det, cy = (b * d - 2 * a * e) / det;
    const double k = -(f + 0.5 * (d * cx + e * cy));
    Eigen::Matrix2d m;
    m << a, b / 2, b / 2, c;
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> eig(m);
    const Eigen::Vector2d lam = eig.eigenvalues();
    if (!(k / lam[0] > 0) || !(k / lam[1] > 0))
        return FALSE; // no real points
    // The ellipse of the same centre and axes whose semi-axes grow by the
    // offset: at distance |Offset| at the four vertices, everywhere for a
    // circle.
    const double sa = std::sqrt(k / lam[0]) + Offset, sb = std::sqrt(k / lam[1]) + Offset;
    if (!(sa > 0) || !(sb > 0))
        return FALSE;
    const Eigen::Matrix2d r = eig.eigenvectors();
    Eigen::Matrix2d mn = r * Eigen::Vector2d(1 / (sa * sa), 1 / (sb * sb)).asDiagonal() *
                         r.transpose();
    const Eigen::Vector2d ctr(cx, cy);
    // (p - ctr)^T mn (p - ctr) = 1.
    const Eigen::Vector2d lin = -2 * mn * ctr;
    double out[6] = {mn(0, 0), 2 * mn(0, 1), mn(1, 1), lin[0], lin[1],
                     ctr.dot(mn * ctr) - 1};
    double scale = 0;
    for (double v : out)
        scale = std::fmax(scale, std::fabs(v));
    for (int i = 0; i < 6; ++i)
        Coefs[i] = out[i] / scale;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
