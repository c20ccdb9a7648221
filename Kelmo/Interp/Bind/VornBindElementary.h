// Elementary geometry of points, lines, planes and circles, and the
// intersections of polygonal objects: DSTPTLN, DSTPTPLN, DSTLNLN, PLN3PTS,
// PTPTLN, PTLNPLN, PTSLNLN, PTSCRCR, TNSCRCR, PT3BARY, PPINTER, PSELFINTER,
// the vertical motion until two objects touch: ZCOLLIDE, and the angle and
// view maps of plane curves: CANGLEMAP, CVIEWMAP, and the envelope of a
// curve's lifted offsets: CENVOFF.
#ifndef KELMO_INTERP_VORN_BIND_ELEMENTARY_H
#define KELMO_INTERP_VORN_BIND_ELEMENTARY_H

#include "vp.h"

double DistPointLine(const double *Pt, const double *LinePt, const double *LineDir);
double DistPointPlane(const double *Pt, const double *Plane);
VPObjectStruct *PlaneFrom3Points(const double *Pt1, const double *Pt2, const double *Pt3);
VPObjectStruct *PointFromLinePlane(const double *LinePt, const double *LineDir,
                                   const double *Plane);
double DistLineLine(const double *Pt1, const double *Dir1, const double *Pt2,
                    const double *Dir2);
VPObjectStruct *PointFromPointLine(const double *Pt, const double *LinePt, const double *LineDir);
VPObjectStruct *TwoPointsFromLineLine(const double *Pt1, const double *Dir1, const double *Pt2,
                                      const double *Dir2);
VPObjectStruct *TwoPointsFromCircCirc(const double *Center1, const double *Normal1,
                                      const double *Radius1, const double *Center2,
                                      const double *Normal2, const double *Radius2);
VPObjectStruct *TwoTangentsFromCircCirc(const double *Center1, const double *Radius1,
                                        const double *Center2, const double *Radius2,
                                        const double *Outer);
VPObjectStruct *BaryCentric3Pts(const double *Pt1, const double *Pt2, const double *Pt3,
                                const double *Pt);
VPObjectStruct *PolyPolyIntersection(VPObjectStruct *Poly1, VPObjectStruct *Poly2);
VPObjectStruct *PolySelfIntersection(VPObjectStruct *Poly);
double ComputeZCollisions(VPObjectStruct *Obj1, VPObjectStruct *Obj2, const double *FineNess,
                          const double *Dir);
VPObjectStruct *CrvAngleMap(VPObjectStruct *Crv, const double *A, const double *B,
                            const double *N);
VPObjectStruct *CrvViewMap(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *A,
                           const double *B, const double *N);
VPObjectStruct *CurveEnvelopeOffset(VPObjectStruct *Crv, const double *D1, const double *D2);

#endif
