/* Accessibility of surfaces by a straight tool (a blade or a flank), and the
 * cut directions along a path on a surface (User family; this joins user.h
 * when the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_LINE_ACCESS_H
#define VORN_USER_LINE_ACCESS_H

#include "user.h"

VORN_EXTERN_C_BEGIN

typedef struct UserLineAccessParamStruct {
    int Samples;      /* 2 to 1024: samples a side of each surface (obstacle mesh, display) */
    double Clearance; /* > 0: the tool's line starts this far off the surface ... */
    double Reach;     /* > 0: ... and runs this far along its direction */
    double MaxTilt;   /* radians in [0, pi / 2): cut directions may lean this far from the normal */
} UserLineAccessParamStruct;

typedef struct UserLineAccessResStruct UserLineAccessResStruct;

/* The analysis of the chain Srfs: they are tessellated (Samples x Samples
 * cells each, two triangles a cell) as the obstacle of every later query
 * (the surfaces themselves are not kept). *Display (when not null) gets a polyline
 * object with, for every sample at a cell's centre whose normal line is
 * free (the segment from Clearance to Clearance + Reach along the unit
 * normal dS/du x dS/dv meets no surface), that segment; null when none is.
 * Null (reported) for no surfaces or settings out of range. */
VORN_API UserLineAccessResStruct *UserLineAccessSrfLineAccessibility(
    const CagdSrfStruct *Srfs, const UserLineAccessParamStruct *Params, VPObjectStruct **Display);

/* The directions a straight tool takes along Path (a curve in Srf's
 * parameter space: its first two coordinates are u and v) at NumSamples
 * (>= 2) evenly spread parameters: the unit normal turned by Tilt radians
 * (|Tilt| <= MaxTilt) about the path's tangent in space, toward
 * tangent x normal for Tilt > 0. A chain of NumSamples vertices, Coord the
 * surface point and Normal the direction; null when the tool's line
 * (Clearance to Clearance + Reach along the direction) meets a surface of
 * the analysis at one of them (not reported: the path is not continuously
 * accessible), and null reported for bad input. */
VORN_API VPVertexStruct *UserLineCutPathToCutDirs(const CagdSrfStruct *Srf,
                                                  const UserLineAccessResStruct *Res,
                                                  const CagdCrvStruct *Path, double Tilt,
                                                  int NumSamples);

/* The band the tool sweeps: the ruled surface from the polyline through the
 * vertices' points to the one through their points moved Width along their
 * directions (linear both ways). Null (reported) for fewer than two
 * vertices or Width <= 0. */
VORN_API CagdSrfStruct *UserLineCutRobotPathToRuledSrf(const VPVertexStruct *Dirs, double Width);

VORN_API void UserLineAccessSrfLineAccessResFree(UserLineAccessResStruct *Res);

VORN_EXTERN_C_END

#endif
