/* Points equidistant from three planar primitives (the planar skeleton's
 * junctions): to join mvar.h when the kernel is next rebuilt as a whole. */
#ifndef VORN_MVAR_SKEL2D_H
#define VORN_MVAR_SKEL2D_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

typedef enum {
    MVAR_SK2D_PRIM_POINT = 0, /* Pt */
    MVAR_SK2D_PRIM_LINE = 1,  /* the infinite line through Pt along Dir */
    MVAR_SK2D_PRIM_ARC = 2,   /* Center, Radius, StartAngle to EndAngle (degrees, ccw) */
    MVAR_SK2D_PRIM_CRV = 3    /* Crv (not owned), its XY projection */
} MvarSkel2DPrimType;

typedef struct MvarSkel2DPrimStruct {
    MvarSkel2DPrimType Type;
    double Pt[3], Dir[3];
    double Center[3], Radius, StartAngle, EndAngle;
    const CagdCrvStruct *Crv;
} MvarSkel2DPrimStruct;

/* One solution: PtSkel at the same distance from the three primitives,
 * PtPrim[i] its foot (the nearest point) on primitive i. */
typedef struct MvarSkel2DInter3PrimsStruct {
    struct MvarSkel2DInter3PrimsStruct *Pnext;
    double PtSkel[3];
    double PtPrim[3][3];
} MvarSkel2DInter3PrimsStruct;

/* Every point of the plane, within [-OuterExtent, OuterExtent]^2, whose
 * distances to the three primitives are equal and met at interior or end
 * points of each (a point's foot is the point, a line's the perpendicular
 * foot, an arc's or curve's a point where the normal passes through it).
 * Found on the zero solver with the tolerances of MvarSkel2DSetMZeroTols;
 * solutions within Epsilon of one another are kept once. Arcs and
 * rational curves are replaced by polynomial cubic fits of FineNess / 10
 * (8 to 64) control points. A chain in the solver's order, freed with
 * MvarSkel2DInter3PrimsFreeList; null when there is none, and null
 * (reported) for a null primitive, a line of zero direction, an arc of
 * radius 0 or a null curve. */
VORN_API MvarSkel2DInter3PrimsStruct *MvarSkel2DInter3Prims(const MvarSkel2DPrimStruct *Prim1,
                                                            const MvarSkel2DPrimStruct *Prim2,
                                                            const MvarSkel2DPrimStruct *Prim3);
VORN_API void MvarSkel2DInter3PrimsFreeList(MvarSkel2DInter3PrimsStruct *List);

/* Process-wide settings; each returns the value it replaces. Defaults:
 * epsilon 1e-8, fineness 300, outer extent 100, subdivision tolerance 1e-3
 * and numeric tolerance 1e-10. Values that are not positive are ignored
 * (the current value is kept and returned). */
VORN_API double MvarSkel2DSetEpsilon(double Epsilon);
VORN_API double MvarSkel2DSetFineNess(double FineNess);
VORN_API double MvarSkel2DSetOuterExtent(double OuterExtent);
/* Returns the subdivision tolerance it replaces. */
VORN_API double MvarSkel2DSetMZeroTols(double SubdivTol, double NumericTol);

VORN_EXTERN_C_END

#endif /* VORN_MVAR_SKEL2D_H */
