// Entity 104, the conic arc, built exactly: an ellipse as an affine image of
// rational circle arcs, a parabola or hyperbola arc as one rational quadratic
// Bezier whose middle weight puts its shoulder point on the conic.
#include <algorithm>
#include <cmath>

#include "geom.h"
#include "prsr/formats/iges/iges_reader.h"

namespace vorn::prsr::formats::iges {

namespace {

// Turns the implicit equation of a conic and two end points into a curve in the plane z = ZT.
// ConicArc reads the fields and lets the discriminant choose between EllipseArc and OpenConicArc.
// Either returns null when the equation and the ends give no proper arc; ConicArc then falls back
// to the chord if the options allow it, and to null otherwise. The entity's own transformation is
// not applied here.
constexpr double kRadToDeg = 57.29577951308232;

struct Conic {
    double A, B, C, D, E, F;
    double At(double X, double Y) const
    {
        return A * X * X + B * X * Y + C * Y * Y + D * X + E * Y + F;
    }
    // The gradient is normal to the conic, so turning it by a right angle gives the tangent that
    // OpenConicArc needs.
    void Gradient(double X, double Y, double G[2]) const
    {
        G[0] = 2 * A * X + B * Y + D;
        G[1] = B * X + 2 * C * Y + E;
    }
};

OwnedCrv EllipseArc(const Conic &Q, double Z, const double Start[2], const double End[2])
{
    // Positive for an ellipse, which the caller has checked, so the divisions below are sound. The
    // centre is the point where the gradient vanishes.
    const double det = 4 * Q.A * Q.C - Q.B * Q.B;
    const double cx = (-2 * Q.C * Q.D + Q.B * Q.E) / det;
    const double cy = (-2 * Q.A * Q.E + Q.B * Q.D) / det;
    // Turning by theta removes the XY term; l1 and l2 are the squared terms' coefficients along
    // the turned axes.
    const double theta = 0.5 * std::atan2(Q.B, Q.A - Q.C);
    const double c = std::cos(theta), s = std::sin(theta);
    const double l1 = Q.A * c * c + Q.B * c * s + Q.C * s * s;
    const double l2 = Q.A * s * s - Q.B * c * s + Q.C * c * c;
    const double f = Q.At(cx, cy);
    // About the centre the equation reads l1 x² + l2 y² = -f, so both quotients must be positive
    // for real points to exist. For 4x² + y² - 4 = 0 they are 1 and 4, giving semi-axes 1 and 2.
    // The negated test rejects NaN as well.
    if (!(-f / l1 > 0) || !(-f / l2 > 0))
        return nullptr;
    const double a = std::sqrt(-f / l1), b = std::sqrt(-f / l2);
    // Parametric angles of the ends in the ellipse's own frame.
    auto angle = [&](const double P[2]) {
        const double x = (P[0] - cx) * c + (P[1] - cy) * s;
        const double y = -(P[0] - cx) * s + (P[1] - cy) * c;
        // Dividing by the semi-axes takes the ellipse to the unit circle, where the angle is the
        // one the arc below is built with.
        return std::atan2(y / b, x / a) * kRadToDeg;
    };
    const double a0 = angle(Start);
    double a1 = angle(End);
    // Ends that coincide within rounding get the very same angle, so that no sliver is left
    // between them.
    if (std::hypot(End[0] - Start[0], End[1] - Start[1]) <= 1e-12 * std::max(a, b))
        a1 = a0;
    const double origin[3] = {0, 0, 0};
    OwnedCrv crv(CagdCrvCreateArc(origin, 1.0, a0, a1));
    if (crv == nullptr)
        return nullptr;
    Mat4 m{};
    // The rows are the images of the x, y and z axes and then the centre: the circle's point (1,
    // 0) lands one semi-axis a from the centre, along theta.
    m[0] = {a * c, a * s, 0, 0};
    m[1] = {-b * s, b * c, 0, 0};
    m[2] = {0, 0, 1, 0};
    m[3] = {cx, cy, Z, 1};
    TransformCurve(crv.get(), m);
    return crv;
}

OwnedCrv OpenConicArc(const Conic &Q, double Z, const double P0[2], const double P2[2])
{
    double g0[2], g2[2];
    Q.Gradient(P0[0], P0[1], g0);
    Q.Gradient(P2[0], P2[1], g2);
    // Tangent lines P0 + s (-g0y, g0x) and P2 + u (-g2y, g2x) meet at P1.
    const double t0[2] = {-g0[1], g0[0]}, t2[2] = {-g2[1], g2[0]};
    const double det = t0[0] * (-t2[1]) - t0[1] * (-t2[0]);
    const double scale = std::hypot(t0[0], t0[1]) * std::hypot(t2[0], t2[1]);
    // Parallel tangents have no meeting point and so no middle control point.
    if (!(std::fabs(det) > 1e-12 * scale))
        return nullptr;
    const double rx = P2[0] - P0[0], ry = P2[1] - P0[1];
    const double sParam = (rx * (-t2[1]) - ry * (-t2[0])) / det;
    const double p1[2] = {P0[0] + sParam * t0[0], P0[1] + sParam * t0[1]};
    const double mid[2] = {(P0[0] + P2[0]) / 2, (P0[1] + P2[1]) / 2};
    auto along = [&](double L) {
        return Q.At(mid[0] + L * (p1[0] - mid[0]), mid[1] + L * (p1[1] - mid[1]));
    };
    const double q0 = along(0), qh = along(0.5), q1 = along(1);
    // Along the line from the chord's midpoint (L = 0) to P1 (L = 1) the equation is a quadratic
    // in L, recovered here from three samples. Its root between 0 and 1 is the shoulder point.
    const double qa = 2 * q1 - 4 * qh + 2 * q0, qb = q1 - q0 - qa, qc = q0;
    double lambda = -1;
    if (std::fabs(qa) <= 1e-14 * (std::fabs(qb) + std::fabs(qc))) {
        if (qb != 0)
            lambda = -qc / qb;
    } else {
        const double disc = qb * qb - 4 * qa * qc;
        if (disc >= 0) {
            const double r = std::sqrt(disc);
            for (double root : {(-qb - r) / (2 * qa), (-qb + r) / (2 * qa)})
                if (root > 0 && root < 1) {
                    lambda = root;
                    break;
                }
        }
    }
    if (!(lambda > 0 && lambda < 1))
        return nullptr;
    // At its middle the Bezier passes through (mid + w P1) / (1 + w), so lambda = w / (1 + w). For
    // y = x² from (-1, 1) to (1, 1), P1 is (0, -1) and the shoulder (0, 0), which gives lambda 0.5
    // and w = 1, a parabola.
    const double w = lambda / (1 - lambda);
    OwnedCrv crv(BspCrvNew(3, 3, CAGD_PT_P3_TYPE));
    if (crv == nullptr)
        FailAt(0, "not enough memory for a conic arc");
    const double *points[3] = {P0, p1, P2};
    const double weights[3] = {1.0, w, 1.0};
    for (int i = 0; i < 3; ++i) {
        // Coordinates are stored multiplied by their weight, with the weight itself at index 0.
        crv->Points[0][i] = weights[i];
        crv->Points[1][i] = weights[i] * points[i][0];
        crv->Points[2][i] = weights[i] * points[i][1];
        crv->Points[3][i] = weights[i] * Z;
    }
    return crv;
}

} // namespace

OwnedCrv IgesReader::ConicArc(int Index, ParamCursor &P)
{
    P.Need(11, "a conic arc");
    Conic q{};
    q.A = P.Real("A");
    q.B = P.Real("B");
    q.C = P.Real("C");
    q.D = P.Real("D");
    q.E = P.Real("E");
    q.F = P.Real("F");
    const double z = P.Real("ZT");
    const double start[2] = {P.Real("the start X"), P.Real("the start Y")};
    const double end[2] = {P.Real("the end X"), P.Real("the end Y")};
    // The kind follows from the coefficients rather than the form number.
    const double size = std::fabs(q.A) + std::fabs(q.B) + std::fabs(q.C);
    // The discriminant is of second degree in the coefficients, so it is compared with size
    // squared; scaling the whole equation then does not change the choice. With A, B and C all
    // zero neither builder runs.
    const double disc = q.B * q.B - 4 * q.A * q.C;
    OwnedCrv crv;
    if (size > 0 && disc < -1e-12 * size * size)
        crv = EllipseArc(q, z, start, end);
    else if (size > 0)
        crv = OpenConicArc(q, z, start, end);
    if (crv != nullptr)
        return crv;
    if (!Options().ConvertApprox) {
        NoteUnsupported(Index, "a degenerate conic arc (Convert Approx replaces it by its chord)");
        return nullptr;
    }
    Note(Where(Index) + ": a degenerate conic arc, replaced by its chord");
    crv.reset(BspCrvNew(2, 2, CAGD_PT_E3_TYPE));
    if (crv == nullptr)
        FailAt(0, "not enough memory for a conic arc");
    const double *ends[2] = {start, end};
    for (int i = 0; i < 2; ++i) {
        // A curve without weights starts its coordinates at index 1 too.
        crv->Points[1][i] = ends[i][0];
        crv->Points[2][i] = ends[i][1];
        crv->Points[3][i] = z;
    }
    return crv;
}

} // namespace vorn::prsr::formats::iges
