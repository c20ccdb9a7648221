// Circles in the XY plane: through three points, and fitted to many points
// by least squares.
#include <cmath>

#include <Eigen/Dense>

#include "geom_circles.h"
#include "common/exception_guard.h"

extern "C" {

// Computes circles from x and y alone, in closed form for three points and by a linear fit refined
// iteratively for more. The centre's z is the first point's z in one case and the mean z in the
// other. Both write their outputs only once every check has passed, so a FALSE return leaves
// Center and Radius as they were.
VornBType GMCircleFrom3Points(double Center[3], double *Radius, const double P1[3],
                              const double P2[3], const double P3[3])
{
    if (Center == nullptr || Radius == nullptr || P1 == nullptr || P2 == nullptr || P3 == nullptr)
        return FALSE;
    const double bx = P2[0] - P1[0], by = P2[1] - P1[1];
    const double cx = P3[0] - P1[0], cy = P3[1] - P1[1];
    // Four times the triangle's signed area. Comparing it with squared edge lengths makes the test
    // independent of size, and the negated comparison also rejects NaN.
    const double d = 2 * (bx * cy - by * cx);
    const double scale = (bx * bx + by * by) + (cx * cx + cy * cy);
    if (!(std::fabs(d) > 1e-14 * scale)) {
        VornGeomFatalError(GEOM_ERR_SINGULAR_MATRIX); // collinear points
        return FALSE;
    }
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    // The centre relative to P1, so its length is the radius. Points (0,0), (2,0), (0,2) give d =
    // 8 and the offset (1, 1).
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    Center[0] = P1[0] + ux;
    Center[1] = P1[1] + uy;
    Center[2] = P1[2];
    *Radius = std::hypot(ux, uy);
    return TRUE;
}

VornBType GMCircleFromLstSqrPts(double Center[3], double *Radius, const double *Pts, int NumPts)
try {
    if (Center == nullptr || Radius == nullptr || Pts == nullptr || NumPts < 3)
        return FALSE;
    // Algebraic fit first (x^2 + y^2 + a x + b y + c = 0 is linear in a, b,
    // c), then Gauss-Newton on the true distances from that start.
    Eigen::MatrixXd m(NumPts, 3);
    Eigen::VectorXd rhs(NumPts);
    double z = 0;
    for (int i = 0; i < NumPts; ++i) {
        const double *p = Pts + 3 * i;
        m.row(i) << p[0], p[1], 1.0;
        rhs(i) = -(p[0] * p[0] + p[1] * p[1]);
        z += p[2];
    }
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(m, Eigen::ComputeThinU | Eigen::ComputeThinV);
    // Singular values come sorted in decreasing order, so this ratio measures how close the matrix
    // is to losing rank.
    if (svd.singularValues()(2) <= 1e-12 * svd.singularValues()(0)) {
        VornGeomFatalError(GEOM_ERR_SINGULAR_MATRIX); // collinear or too few distinct points
        return FALSE;
    }
    const Eigen::Vector3d abc = svd.solve(rhs);
    // Completing the square gives the centre and radius: a = -2, b = -4, c = -4 yields (1, 2) and
    // r2 = 9.
    double x0 = -abc(0) / 2, y0 = -abc(1) / 2;
    const double r2 = x0 * x0 + y0 * y0 - abc(2);
    if (!(r2 > 0))
        return FALSE;
    double r = std::sqrt(r2);
    for (int it = 0; it < 50; ++it) {
        Eigen::MatrixXd j(NumPts, 3);
        Eigen::VectorXd res(NumPts);
        for (int i = 0; i < NumPts; ++i) {
            const double *p = Pts + 3 * i;
            const double dx = x0 - p[0], dy = y0 - p[1], dist = std::hypot(dx, dy);
            // The distance has no derivative at the centre itself, and the row below would divide
            // by zero.
            if (dist == 0)
                return FALSE;
            // Derivatives of dist - r with respect to x0, y0 and r.
            j.row(i) << dx / dist, dy / dist, -1.0;
            res(i) = dist - r;
        }
        const Eigen::Vector3d step = j.colPivHouseholderQr().solve(-res);
        x0 += step(0), y0 += step(1), r += step(2);
        // The step is judged relative to the radius. If 50 rounds pass without meeting this, the
        // last estimate is still used.
        if (step.norm() <= 1e-15 * (1 + std::fabs(r)))
            break;
    }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !(r > 0))
        return FALSE;
    Center[0] = x0;
    Center[1] = y0;
    Center[2] = z / NumPts;
    *Radius = r;
    return TRUE;
} catch (...) {
    // No C++ exception may cross the C interface, so it is reported here and the call yields a
    // zero result.
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
