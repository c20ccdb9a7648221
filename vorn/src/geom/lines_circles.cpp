// Nearest points of lines, circles meeting and their common tangents,
// barycentric coordinates and the map onto the equilateral triangle.
#include <cmath>

#include "common/exception_guard.h"
#include "geom_elementary.h"

namespace
{

// Below this, relative to the sizes involved, a length or a determinant
// counts as zero.
constexpr double kElemZero = 1e-12;

double EDot(const double A[3], const double B[3])
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

void ESub(double R[3], const double A[3], const double B[3])
{
    for (int k = 0; k < 3; k++)
        R[k] = A[k] - B[k];
}

void EAlong(double R[3], const double P[3], const double D[3], double t)
{
    for (int k = 0; k < 3; k++)
        R[k] = P[k] + t * D[k];
}

// The points shared by the circle (C, unit N, R) and the plane through Q with
// unit normal M: 0, 1 or 2 of them, -1 when the circle lies in the plane.
int CirclePlane(const double C[3], const double N[3], double R, const double Q[3],
                const double M[3], double Out[2][3])
{
    // The circle's plane and the other meet in a line; the circle's points on
    // that line are the answer.
    double dir[3];
    GMVecCrossProd(dir, N, M);
    const double len = GMVecLength(dir);
    double cq[3];
    ESub(cq, Q, C);
    if (len < kElemZero)
        return std::fabs(EDot(cq, M)) < kElemZero * (1.0 + R) ? -1 : 0;
    for (double &d : dir)
        d /= len;
    // The line's point nearest C: in the circle's plane, along the
    // direction in that plane perpendicular to the line.
    double inPlane[3];
    GMVecCrossProd(inPlane, N, dir);
    const double denom = EDot(inPlane, M);
    const double s = EDot(cq, M) / denom;
    double foot[3];
    EAlong(foot, C, inPlane, s);
    const double h2 = R * R - s * s;
    const double tol = kElemZero * 1e3 * R * R;
    if (h2 < -tol)
        return 0;
    if (h2 <= tol) {
        for (int k = 0; k < 3; k++)
            Out[0][k] = foot[k];
        return 1;
    }
    const double h = std::sqrt(h2);
    EAlong(Out[0], foot, dir, -h);
    EAlong(Out[1], foot, dir, h);
    return 2;
}

// The points shared by two circles in one plane (unit normal N).
int CoplanarCircles(const double C1[3], double R1, const double C2[3], double R2,
                    const double N[3], double Out[2][3])
{
    double d[3];
    ESub(d, C2, C1);
    const double dist = GMVecLength(d);
    const double scale = R1 + R2 + dist;
    if (dist < kElemZero * scale)
        return std::fabs(R1 - R2) < kElemZero * scale ? -1 : 0;
    if (dist > R1 + R2 + kElemZero * scale || dist < std::fabs(R1 - R2) - kElemZero * scale)
        return 0;
    for (double &v : d)
        v /= dist;
    const double a = (R1 * R1 - R2 * R2 + dist * dist) / (2.0 * dist);
    double foot[3];
    EAlong(foot, C1, d, a);
    const double h2 = R1 * R1 - a * a;
    if (h2 <= 1e3 * kElemZero * R1 * R1) {
        for (int k = 0; k < 3; k++)
            Out[0][k] = foot[k];
        return 1;
    }
    double across[3];
    GMVecCrossProd(across, N, d);
    const double h = std::sqrt(h2);
    EAlong(Out[0], foot, across, h);
    EAlong(Out[1], foot, across, -h);
    return 2;
}

} // namespace

extern "C" {

void GMPointFromPointLine(const VornPointType Point, const VornPointType LinePt,
                          const VornVecType LineDir, VornPointType ClosestPoint)
try {
    const double dd = EDot(LineDir, LineDir);
    double d[3];
    ESub(d, Point, LinePt);
    const double t = dd > 0.0 ? EDot(d, LineDir) / dd : 0.0;
    EAlong(ClosestPoint, LinePt, LineDir, t);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

double GMDistLineLine(const VornPointType Pt1, const VornVecType Dir1, const VornPointType Pt2,
                      const VornVecType Dir2)
{
    double p1[3], p2[3];
    if (GM2PointsFromLineLine(Pt1, Dir1, Pt2, Dir2, p1, nullptr, p2, nullptr)) {
        double d[3];
        ESub(d, p2, p1);
        return GMVecLength(d);
    }
    // Parallel lines, or a line given by a point only.
    if (EDot(Dir1, Dir1) > 0.0)
        return GMDistPointLine(Pt2, Pt1, Dir1);
    return GMDistPointLine(Pt1, Pt2, Dir2);
}

int GM2PointsFromCircCirc3D(const VornPointType Cntr1, const VornVecType Nrml1, double Rad1,
                            const VornPointType Cntr2, const VornVecType Nrml2, double Rad2,
                            VornPointType Inter1, VornPointType Inter2)
{
    double n1[3] = {Nrml1[0], Nrml1[1], Nrml1[2]}, n2[3] = {Nrml2[0], Nrml2[1], Nrml2[2]};
    if (GMVecLength(n1) == 0.0 || GMVecLength(n2) == 0.0 || !(Rad1 > 0.0) || !(Rad2 > 0.0))
        return -1;
    GMVecNormalize(n1);
    GMVecNormalize(n2);
    double pts[2][3];
    int n = CirclePlane(Cntr1, n1, Rad1, Cntr2, n2, pts);
    if (n == -1)
        n = CoplanarCircles(Cntr1, Rad1, Cntr2, Rad2, n1, pts);
    else {
        // Circle 1's points in circle 2's plane: keep those on circle 2.
        int kept = 0;
        for (int i = 0; i < n; i++) {
            double d[3];
            ESub(d, pts[i], Cntr2);
            if (std::fabs(GMVecLength(d) - Rad2) <= 1e-9 * (1.0 + Rad2)) {
                for (int k = 0; k < 3; k++)
                    pts[kept][k] = pts[i][k];
                kept++;
            }
        }
        n = kept;
    }
    if (n >= 1)
        for (int k = 0; k < 3; k++)
            Inter1[k] = pts[0][k];
    if (n == 2)
        for (int k = 0; k < 3; k++)
            Inter2[k] = pts[1][k];
    return n;
}

VornBType GM2BiTansFromCircCirc(const VornPointType Cntr1, double Rad1, const VornPointType Cntr2,
                                double Rad2, int OuterTans, VornPointType TanPts[2][2])
{
    const double dx = Cntr2[0] - Cntr1[0], dy = Cntr2[1] - Cntr1[1];
    const double dist = std::hypot(dx, dy);
    if (!(Rad1 > 0.0) || !(Rad2 > 0.0) || dist == 0.0)
        return FALSE;
    // A tangent line n . x = k with C1 at distance R1 on its positive side
    // and C2 at s R2 (s = +1: the outer pair, both circles on one side; -1:
    // the crossing pair) has n . (C2 - C1) = s R2 - R1; it touches the
    // circles at C1 - R1 n and C2 - s R2 n.
    const double s = OuterTans != 0 ? 1.0 : -1.0;
    const double c = (s * Rad2 - Rad1) / dist;
    if (std::fabs(c) > 1.0)
        return FALSE;
    const double h = std::sqrt(std::fmax(0.0, 1.0 - c * c));
    const double ux = dx / dist, uy = dy / dist;
    for (int i = 0; i < 2; i++) {
        const double sign = i == 0 ? 1.0 : -1.0;
        const double nx = c * ux - sign * h * uy, ny = c * uy + sign * h * ux;
        TanPts[i][0][0] = Cntr1[0] - Rad1 * nx;
        TanPts[i][0][1] = Cntr1[1] - Rad1 * ny;
        TanPts[i][1][0] = Cntr2[0] - s * Rad2 * nx;
        TanPts[i][1][1] = Cntr2[1] - s * Rad2 * ny;
        TanPts[i][0][2] = Cntr1[2];
        TanPts[i][1][2] = Cntr2[2];
    }
    return TRUE;
}

VornBType GMBaryCentric3PtsToData(const VornPointType Pt1, const VornPointType Pt2,
                                  const VornPointType Pt3, const VornPointType Pt, double W[3])
{
    double e1[3], e2[3], p[3], n[3];
    ESub(e1, Pt2, Pt1);
    ESub(e2, Pt3, Pt1);
    ESub(p, Pt, Pt1);
    GMVecCrossProd(n, e1, e2);
    const double area2 = EDot(n, n);
    if (!(area2 > kElemZero * EDot(e1, e1) * EDot(e2, e2)))
        return FALSE;
    // Signed sub-areas against the triangle's normal.
    double c[3];
    GMVecCrossProd(c, p, e2);
    const double w2 = EDot(c, n) / area2;
    GMVecCrossProd(c, e1, p);
    const double w3 = EDot(c, n) / area2;
    W[0] = 1.0 - w2 - w3;
    W[1] = w2;
    W[2] = w3;
    return TRUE;
}

VornBType GMGenMatrix3Pts2EqltrlTri(const VornPointType Pt1, const VornPointType Pt2,
                                    const VornPointType Pt3, VornHmgnMatType Mat)
try {
    double e1[3], e2[3], n[3];
    ESub(e1, Pt2, Pt1);
    ESub(e2, Pt3, Pt1);
    GMVecCrossProd(n, e1, e2);
    const double len = GMVecLength(n);
    if (!(len > kElemZero * GMVecLength(e1) * GMVecLength(e2)))
        return FALSE;
    // Row vectors: [a b c 1] * Source is the point Pt1 + a e1 + b e2 + c n,
    // [a b c 1] * Target its image; Mat = Source^-1 * Target.
    VornHmgnMatType source, target, inverse;
    MatGenUnitMat(source);
    MatGenUnitMat(target);
    for (int k = 0; k < 3; k++) {
        source[0][k] = e1[k];
        source[1][k] = e2[k];
        source[2][k] = n[k] / len;
        source[3][k] = Pt1[k];
        target[3][k] = 0.0;
    }
    target[0][0] = 1.0;
    target[1][0] = 0.5;
    target[1][1] = std::sqrt(3.0) / 2.0;
    target[1][2] = 0.0;
    if (!MatInverseMatrix(source, inverse))
        return FALSE;
    MatMultTwo4by4(Mat, inverse, target);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
