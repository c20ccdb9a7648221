// Conversion of geometry to polygons, polylines and point lists (GPOLYGON,
// GPOLYLINE, GPOINTLIST, and the polygon cache the interpreter shares), and
// the polygon utilities SMOOTHNRML, FIXPLNRML, FIXPLGEOM, PLANECLIP, COVERPT,
// PTS2PLYS.
#ifndef KELMO_INTERP_VORN_BIND_POLYGONS_H
#define KELMO_INTERP_VORN_BIND_POLYGONS_H

#include "vp.h"

// Object attribute of a geometry object holding its polygons once made.
inline constexpr VornAttrIDType kVornAttrPolygonCache = 109;

// The polygons of Obj's whole hierarchy, made once with the settings of the
// script variables at the first call and kept on Obj (attribute 109); the
// caller neither frees nor keeps the result (it copies it to hand it on).
// Null, and nothing kept, when nothing converts. The settings are read (and
// missing variables reported) even when the cache answers.
VPObjectStruct *GetObjectPolygonsCached(VPObjectStruct *Obj);

// The per-object steps of the conversions, for the kernel's hierarchy walk:
// Data is the conversion state of VornBindPolygons.cpp.
void Geometry2PolygonsAux(VPObjectStruct *Obj, VornHmgnMatType Mat, void *Data);
void Geometry2PolylinesAux(VPObjectStruct *Obj, VornHmgnMatType Mat, void *Data);

VPObjectStruct *Geometry2Polygons(VPObjectStruct *Obj, const double *Unused);
VPObjectStruct *Geometry2Polylines(VPObjectStruct *Obj, const double *Method);
VPObjectStruct *Geometry2PointList(VPObjectStruct *Obj, const double *Unused,
                                   const double *Merge);

VPObjectStruct *ComputeSmoothPolyNormals(VPObjectStruct *Obj, const double *MaxAngle);
VPObjectStruct *FixPolyNormals(VPObjectStruct *Obj, const double *Mode);
VPObjectStruct *FixPolyGeometry(VPObjectStruct *Obj, const double *Operation,
                                const double *Tolerance);
VPObjectStruct *PolyPlaneClipping(VPObjectStruct *PolyObj, const double *Plane);
VPObjectStruct *PointCoverPolyObj(VPObjectStruct *PolyObj, const double *NumPts,
                                  const double *Dir);
VPObjectStruct *PointsToPolys(VPObjectStruct *PtList, const double *MaxDist);

#endif
