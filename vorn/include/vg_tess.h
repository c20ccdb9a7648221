/* Tessellation of whole surface chains by settings the caller keeps, for
 * code that tessellates outside the graphics state (the rules of the
 * tessellators are in vg.h). */
#ifndef VORN_VG_TESS_H
#define VORN_VG_TESS_H

#include "cagd.h"
#include "trim.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

typedef struct VPTessInfoStruct {
    int Optimal;        /* non-zero: FineNess is a tolerance, else a segment count */
    double FineNess;
    int ComputeNormals; /* vertex normals (else the polygons' planes only) */
    int FourPerFlat;    /* 4 triangles per grid cell instead of 2 */
    int ComputeUV;      /* (u, v) as the vertex attribute 660 */
} VPTessInfoStruct;

/* Fills Info (not null). Reserved is not read (null). A FineNess that is not
 * above 0 becomes 10 segments or the tolerance 0.01. */
VORN_API void VPTSrf2PlysInitTessInfo2(VPTessInfoStruct *Info, int Optimal, double FineNess,
                                       int ComputeNormals, int FourPerFlat, int ComputeUV,
                                       const void *Reserved);
/* Every surface of the chain Srf (following Pnext) tessellated as Info says,
 * the polygons of all of them in one list the caller frees with
 * VPFreePolygonList. Null (reported) for a null surface or settings, and
 * when no surface gives a polygon. */
VORN_API VPPolygonStruct *VPSurface2Polygons(const CagdSrfStruct *Srf, const VPTessInfoStruct *Info);
/* The same for a chain of trimmed surfaces, each cut to its trimming loops. */
VORN_API VPPolygonStruct *VPTrimSrf2Polygons(const TrimSrfStruct *TrimSrf,
                                             const VPTessInfoStruct *Info);

VORN_EXTERN_C_END

#endif /* VORN_VG_TESS_H */
