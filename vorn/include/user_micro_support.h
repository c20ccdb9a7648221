/* Support structures for additive manufacturing (User family; this joins
 * user.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_MICRO_SUPPORT_H
#define VORN_USER_MICRO_SUPPORT_H

#include "user.h"

VORN_EXTERN_C_BEGIN

typedef struct UserMicroAMSupportParamStruct {
    double OverhangAngle; /* degrees: a facet whose normal lies within this of straight down is supported */
    double BuildDir[3];   /* up, the direction the part grows in */
    double PlatePoint[3]; /* a point of the build plate, the plane normal to BuildDir */
    double Spacing[2];    /* > 0: the pillars' lattice steps along the plate's two axes */
    double BaseWidth;     /* > 0: a pillar's width at its foot */
    double TipWidth;      /* > 0: ... and where it meets the part */
    double Gap;           /* >= 0: left between a pillar's tip and the facet it holds */
    double MinHeight;     /* pillars shorter than this are left out */
    int Sides;            /* 3 to 64: sides of a pillar's cross-section */
    int StandOnPart;      /* a pillar whose foot meets the part below stands there (else left out) */
} UserMicroAMSupportParamStruct;

/* Pillars under the overhanging facets of the polygons of Polys (any
 * planar polygons; their normals follow the vertex order). The plate's
 * axes are x = normalize(Y x BuildDir) (normalize(BuildDir x Z) when
 * BuildDir is parallel to Y) and y = BuildDir x x; the lattice points are
 * PlatePoint + i Spacing[0] x + j Spacing[1] y. Along the line up from each
 * lattice point, every crossing of an overhanging facet gets a pillar
 * that rises from the plate, or from the last crossing of an upward
 * facet below it (when StandOnPart), to Gap short of the facet: a frustum
 * of Sides sides, BaseWidth across at its foot and TipWidth at its tip,
 * closed at both ends, its normals outward. Crossings under the plate are
 * ignored. A list object of one polygon object per pillar (possibly
 * empty); null (reported) for no polygons or settings out of range. */
VORN_API VPObjectStruct *UserMicroGenAMSupport(const VPObjectStruct *Polys,
                                               const UserMicroAMSupportParamStruct *Params);

VORN_EXTERN_C_END

#endif
