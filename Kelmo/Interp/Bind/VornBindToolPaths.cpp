// NC contour and pocket tool paths of planar regions; the kernel reports bad
// input itself.
#include "VornBindToolPaths.h"

#include "VornBindConventions.h"
#include "user_nc_path.h"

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
