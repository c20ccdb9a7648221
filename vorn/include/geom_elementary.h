/* Elementary constructions of points, lines and circles: nearest points of
 * lines, circle intersections and common tangents, barycentric coordinates
 * and the map of three points onto the unit equilateral triangle. A line is
 * a point and a direction; a circle in space a centre, a normal and a radius. */
#ifndef VORN_GEOM_ELEMENTARY_H
#define VORN_GEOM_ELEMENTARY_H

#include "geom.h"

VORN_EXTERN_C_BEGIN

/* The point of the line LinePt + t LineDir nearest Point (LinePt itself when
 * LineDir is zero). */
VORN_API void GMPointFromPointLine(const VornPointType Point, const VornPointType LinePt,
                                   const VornVecType LineDir, VornPointType ClosestPoint);
/* The distance between two lines (between a point and a line when a
 * direction is zero; between the points when both are). The nearest points
 * themselves: GM2PointsFromLineLine (geom.h). */
VORN_API double GMDistLineLine(const VornPointType Pt1, const VornVecType Dir1,
                               const VornPointType Pt2, const VornVecType Dir2);
/* The points two circles in space share: 0, 1 (tangent circles) or 2, the
 * count returned and the points in Inter1, Inter2; -1 for a zero normal or
 * radius, or coinciding circles (every point shared). */
VORN_API int GM2PointsFromCircCirc3D(const VornPointType Cntr1, const VornVecType Nrml1,
                                     double Rad1, const VornPointType Cntr2,
                                     const VornVecType Nrml2, double Rad2, VornPointType Inter1,
                                     VornPointType Inter2);
/* Two common tangent lines of two circles in the XY plane: the outer pair
 * when OuterTans is non-zero, else the pair crossing between the circles.
 * TanPts[i][0] and TanPts[i][1] are where line i touches the first and the
 * second circle. FALSE when the pair does not exist (one circle inside the
 * other, or overlapping circles for the crossing pair). */
VORN_API VornBType GM2BiTansFromCircCirc(const VornPointType Cntr1, double Rad1,
                                         const VornPointType Cntr2, double Rad2, int OuterTans,
                                         VornPointType TanPts[2][2]);
/* The barycentric coordinates of Pt (projected on the triangle's plane) with
 * respect to the triangle Pt1 Pt2 Pt3. FALSE for a degenerate triangle. */
VORN_API VornBType GMBaryCentric3PtsToData(const VornPointType Pt1, const VornPointType Pt2,
                                           const VornPointType Pt3, const VornPointType Pt,
                                           double W[3]);
/* The affine map taking Pt1, Pt2, Pt3 to (0,0,0), (1,0,0), (1/2, sqrt(3)/2, 0)
 * and their triangle's unit normal ((Pt2 - Pt1) x (Pt3 - Pt1)) to +Z. FALSE
 * for collinear points. */
VORN_API VornBType GMGenMatrix3Pts2EqltrlTri(const VornPointType Pt1, const VornPointType Pt2,
                                             const VornPointType Pt3, VornHmgnMatType Mat);

VORN_EXTERN_C_END

#endif /* VORN_GEOM_ELEMENTARY_H */
