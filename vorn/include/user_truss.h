/* Truss lattices: straight struts along the edges of a mesh, of a surface's
 * control net or between nearby points, with optional spheres at the nodes
 * (the User family; the declarations join user.h when the kernel is next
 * rebuilt as a whole). */
#ifndef VORN_USER_TRUSS_H
#define VORN_USER_TRUSS_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The spheres at the nodes. */
typedef struct UserTrussSphereParamStruct {
    double Scale;        /* @0: the lattice's scale (the caller has applied it to the struts) */
    double RelDiameter;  /* @8: a sphere's diameter over the struts' diameter */
    double MinValence;   /* @16: nodes where fewer struts meet get no sphere */
    double Reserved1;    /* @24: not read */
    int Resolution;      /* @32: the spheres' polygon resolution (below 2: the current one) */
    int Reserved2;       /* @36 */
} UserTrussSphereParamStruct;

/* The struts. */
typedef struct UserTrussParamStruct {
    double Diameter;       /* @0: across the struts' section (a circle's diameter) */
    long long Reserved1;   /* @8 */
    double MaxLength;      /* @16: a point list joins points closer than this (0: every pair) */
    double MinLength;      /* @24: shorter edges make no strut */
    double EndGap;         /* @32: each strut stops this far short of its nodes */
    double Reserved2;      /* @40: not read */
    const VPObjectStruct *Reserved3; /* @48: not read */
    int Sides;             /* @56: the section is a regular polygon of this many sides (at least 3) */
    int Caps;              /* @60: non-zero closes the struts' ends */
} UserTrussParamStruct;

/* Tolerances (168 bytes). */
typedef struct UserTrussTolStruct {
    double Reserved1[7];   /* @0 */
    double ZeroLength;     /* @56: edges shorter than this times the diameter are dropped */
    double NodeMerge;      /* @64: points closer than this are one node */
    double Reserved2;      /* @72: not read */
    double Reserved3[11];  /* @80 */
} UserTrussTolStruct;

/* Fills Tol with the defaults (every field zero but ZeroLength 1e-3 and
 * NodeMerge 1e-8). */
VORN_API void UserTrussDefaultTol(UserTrussTolStruct *Tol);

/* The lattice of Geom: a polygon or polyline object (its edges), a surface
 * (its control net's edges) or a list of points, vectors or control points
 * (every pair closer than MaxLength). Each edge, its ends merged into nodes
 * within NodeMerge, gives one strut: a prism of Truss->Sides sides whose
 * section has the circumscribed diameter Truss->Diameter, from EndGap after
 * one node to EndGap before the other, its first side vertex towards the
 * edge's cross product with the coordinate axis least along it. With Spheres,
 * every node where MinValence or more struts meet gets a sphere. The result
 * is a list object: the struts ("Strut<i>", polygon objects, in the order of
 * the edges), then the spheres ("Node<i>"). Null (reported) for other
 * geometry, a non-positive diameter, fewer than 3 sides or no strut. */
VORN_API VPObjectStruct *UserTrussConstructLatticeMain(const VPObjectStruct *Geom,
                                                       const UserTrussSphereParamStruct *Spheres,
                                                       const UserTrussParamStruct *Truss,
                                                       const UserTrussTolStruct *Tol);

VORN_EXTERN_C_END

#endif /* VORN_USER_TRUSS_H */
