/* Accessibility of surface patches from a direction, for five-axis
 * machining (User family; this joins user.h when the kernel is next rebuilt
 * as a whole). */
#ifndef VORN_USER_PATCH_ACCESS_H
#define VORN_USER_PATCH_ACCESS_H

#include "user.h"

VORN_EXTERN_C_BEGIN

/* How one surface is cut into patches and sampled. */
typedef struct UserPatchAccessSrfParamStruct {
    double PatchSize;   /* > 0: a patch is halved while its bounding box's diagonal exceeds it */
    double NormalSpread; /* degrees > 0: ... or while its normals spread more than this */
    double Samples;     /* rounded, at least 2: samples a side at which a patch is tested */
} UserPatchAccessSrfParamStruct;

typedef struct UserPatchAccessStruct UserPatchAccessStruct;

/* Cuts each of the NumSrfs surfaces Srfs[i] by Params[i] (halving the longer
 * side of a patch's domain, at most 12 times over) and tessellates them all
 * as the obstacle the later queries cast rays against. The surfaces are
 * referenced, not copied: they must outlive the analysis. Null (reported)
 * for no surfaces or settings out of range. */
VORN_API UserPatchAccessStruct *UserPatchAccessPrep(CagdSrfStruct * const *Srfs,
                                                    const UserPatchAccessSrfParamStruct *Params,
                                                    int NumSrfs);
/* Sets the direction (Dx, Dy, Dz), pointing from the surfaces toward the
 * tool, and tests every patch: it is visible when at each of its samples
 * (the centres of a Samples x Samples grid of its domain) the normal
 * dS/du x dS/dv lies within MaxAngle degrees of the direction and the ray
 * from the sample along the direction, started Clearance (> 0, above the
 * tessellation's error) off it, meets no surface. FALSE (reported) for a
 * zero direction or Clearance <= 0. */
VORN_API VornBType UserPatchAccessSetDir(UserPatchAccessStruct *PA, double Dx, double Dy,
                                         double Dz, double MaxAngle, double Clearance);
VORN_API int UserPatchAccessGetNumOfPatches(const UserPatchAccessStruct *PA);
/* Non-zero when patch Index was visible at the last UserPatchAccessSetDir
 * (0 before the first one or for an index out of range). */
VORN_API int UserPatchAccessGetPatchVisible(const UserPatchAccessStruct *PA, int Index);
/* The domain of patch Index as UMin, UMax, VMin, VMax in Box, and the index
 * of its surface in *SrfIndex. FALSE for an index out of range. */
VORN_API VornBType UserPatchAccessGetPatchData(const UserPatchAccessStruct *PA, int Index,
                                               double Box[4], int *SrfIndex);
VORN_API void UserPatchAccessFree(UserPatchAccessStruct *PA);

VORN_EXTERN_C_END

#endif
