// Planes from points and polygons, and points and distances of lines.
#include <cmath>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

// Below this a cross product or a dot product counts as zero, relative to the
// lengths it was made of.
constexpr double kRelZero = 1e-12;

// Only the first three entries are read, so a plane can be passed as its normal.
double Dot(const double A[3], const double B[3])
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

} // namespace

extern "C" {

// The normal is the cross product of the edges Pt1-Pt2 and Pt1-Pt3, so swapping two points flips
// its side. The points (0,0,2), (1,0,2), (0,1,2) give the plane (0,0,1,-2), where n . x + Plane[3]
// = 0. Plane stays unwritten on FALSE.
VornBType GMPlaneFrom3Points(VornPlaneType Plane, const VornPointType Pt1, const VornPointType Pt2,
                             const VornPointType Pt3)
{
    const double a[3] = {Pt2[0] - Pt1[0], Pt2[1] - Pt1[1], Pt2[2] - Pt1[2]};
    const double b[3] = {Pt3[0] - Pt1[0], Pt3[1] - Pt1[1], Pt3[2] - Pt1[2]};
    double n[3];
    GMVecCrossProd(n, a, b);
    const double length = GMVecLength(n);
    // The cross product's length is |a||b| times the sine of their angle, so this bounds the sine
    // whatever the triangle's size. The negated form also turns away NaN.
    if (!(length > kRelZero * GMVecLength(a) * GMVecLength(b)) || length == 0.0)
        return FALSE;
    for (int k = 0; k < 3; k++)
        Plane[k] = n[k] / length;
    Plane[3] = -Dot(Plane, Pt1);
    return TRUE;
}

VornBType GMUpdatePolygonPlane(VPPolygonStruct *Pl)
{
    if (Pl == nullptr || Pl->PVertex == nullptr)
        return FALSE;
    double n[3], centroid[3] = {0.0, 0.0, 0.0}, size = 0.0;
    int count = 0;
    vorn::ForEachVertex(Pl->PVertex, [&](VPVertexStruct *v) {
        for (int k = 0; k < 3; k++) {
            centroid[k] += v->Coord[k];
            // Measured from the first vertex, so a small polygon far from the origin still gets a
            // small size.
            size = std::fmax(size, std::fabs(v->Coord[k] - Pl->PVertex->Coord[k]));
        }
        count++;
    });
    vorn::PolygonNewellNormal(Pl, n);
    const double length = GMVecLength(n);
    // The Newell normal grows with the area, hence size squared on the other side.
    if (count < 3 || !(length > kRelZero * size * size) || length == 0.0)
        return FALSE;
    for (int k = 0; k < 3; k++) {
        Pl->Plane[k] = n[k] / length;
        centroid[k] /= count;
    }
    // Taking the vertex average spreads the error of a polygon that is not quite flat instead of
    // favouring one vertex.
    Pl->Plane[3] = -Dot(Pl->Plane, centroid);
    Pl->Tags |= VP_POLY_PLANE_TAG;
    return TRUE;
}

double GMDistPointLine(const VornPointType Point, const VornPointType LinePt,
                       const VornVecType LineDir)
try {
    const double d[3] = {Point[0] - LinePt[0], Point[1] - LinePt[1], Point[2] - LinePt[2]};
    const double dirLen = GMVecLength(LineDir);
    if (dirLen == 0.0)
        return GMVecLength(d);
    // The direction need not be unit: (0,3,0) against the x axis given as (2,0,0) yields 6 / 2 =
    // 3.
    double c[3];
    GMVecCrossProd(c, d, LineDir);
    return GMVecLength(c) / dirLen;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType GMPointFromLinePlane(const VornPointType LinePt, const VornVecType LineDir,
                               const VornPlaneType Plane, VornPointType InterPt, double *t)
{
    const double denom = Dot(Plane, LineDir);
    if (!(std::fabs(denom) > kRelZero * GMVecLength(Plane) * GMVecLength(LineDir)) || denom == 0.0)
        return FALSE;
    // The parameter counts in lengths of LineDir and is negative behind LinePt. Plane (0,0,1,-5)
    // met from (0,0,1) along (0,0,2) gives -(1 - 5) / 2 = 2, hence z = 5.
    const double param = -(Dot(Plane, LinePt) + Plane[3]) / denom;
    for (int k = 0; k < 3; k++)
        InterPt[k] = LinePt[k] + param * LineDir[k];
    if (t != nullptr)
        *t = param;
    return TRUE;
}

VornBType GM2PointsFromLineLine(const VornPointType P1, const VornVecType T1,
                                const VornPointType P2, const VornVecType T2, VornPointType Pt1,
                                double *t1, VornPointType Pt2, double *t2)
{
    // Minimising |P1 + s T1 - P2 - u T2|^2 gives the 2x2 system
    // [a -b; b -c] [s u]^T = [-d -e]^T with w = P1 - P2.
    const double w[3] = {P1[0] - P2[0], P1[1] - P2[1], P1[2] - P2[2]};
    const double a = Dot(T1, T1), b = Dot(T1, T2), c = Dot(T2, T2);
    const double d = Dot(T1, w), e = Dot(T2, w);
    const double denom = a * c - b * b;
    double s = 0.0, u = 0.0;
    // Relative test: parallel directions leave a denominator of rounding size.
    const bool ok = a > 0.0 && c > 0.0 && denom > 1e-14 * a * c;
    if (ok) {
        s = (b * e - c * d) / denom;
        u = (a * e - b * d) / denom;
    }
    for (int k = 0; k < 3; k++) {
        // Both are computed before either is stored, so an output may overwrite P1 or P2. When the
        // directions were refused, s and u are 0 and the outputs become P1 and P2.
        const double q1 = P1[k] + s * T1[k], q2 = P2[k] + u * T2[k];
        Pt1[k] = q1;
        Pt2[k] = q2;
    }
    if (t1 != nullptr)
        *t1 = s;
    if (t2 != nullptr)
        *t2 = u;
    return ok ? TRUE : FALSE;
}

} // extern "C"
