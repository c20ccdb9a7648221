// NC contour and pocket tool paths of planar regions, and text warped onto
// surfaces; the kernel reports bad input itself.
#include "VornBindToolPaths.h"

#include "VornBindConventions.h"
#include "user_nc_path.h"
#include "user_text_warp.h"

// Each function here unpacks the script's number pointers and passes the values straight to one
// kernel routine, whose result, null included, is returned unchanged. Numbers that act as choices
// or counts are rounded to integers first, and lengths and tolerances go through as they are.
VPObjectStruct *NCContourPath(VPObjectStruct *Geom, const double *ToolRadius,
                              const double *ZLevel, const double *Tolerance, const double *Side)
{
    return UserNCContourToolPath(Geom, *ToolRadius, *ZLevel, *Tolerance, VornBindRound(*Side));
}

VPObjectStruct *NCPocketPath(VPObjectStruct *Geom, const double *ToolRadius,
                             const double *StepOver, const double *ZLevel,
                             const double *Tolerance, const double *Order,
                             const double *MaxRings)
{
    return UserNCPocketToolPath(Geom, *ToolRadius, *StepOver, *ZLevel, *Tolerance,
                                VornBindRound(*Order), VornBindRound(*MaxRings));
}

// Srf must hold a surface, since U.Srfs is read without a type test.
VPObjectStruct *TextWarpThroughSrf(VPObjectStruct *Srf, const char *Text, const double *Size,
                                   const double *Spacing, const double *U0, const double *V0)
{
    return UserWarpTextOnSurface(Srf->U.Srfs, Text, *Size, *Spacing, *U0, *V0);
}
