// Elementary geometry of points, lines and planes, and the intersection of two
// polygonal objects: DSTPTLN, DSTPTPLN, PLN3PTS, PTLNPLN, PPINTER.
#ifndef KELMO_INTERP_VORN_BIND_ELEMENTARY_H
#define KELMO_INTERP_VORN_BIND_ELEMENTARY_H

#include "vp.h"

double DistPointLine(const double *Pt, const double *LinePt, const double *LineDir);
double DistPointPlane(const double *Pt, const double *Plane);
VPObjectStruct *PlaneFrom3Points(const double *Pt1, const double *Pt2, const double *Pt3);
VPObjectStruct *PointFromLinePlane(const double *LinePt, const double *LineDir,
                                   const double *Plane);
VPObjectStruct *PolyPolyIntersection(VPObjectStruct *Poly1, VPObjectStruct *Poly2);

#endif
