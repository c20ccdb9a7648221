// NC tool paths: NCCNTRPATH (contour) and NCPCKTPATH (pocket).
#ifndef KELMO_INTERP_VORN_BIND_TOOL_PATHS_H
#define KELMO_INTERP_VORN_BIND_TOOL_PATHS_H

#include "vp.h"

VPObjectStruct *NCContourPath(VPObjectStruct *Geom, const double *ToolRadius,
                              const double *ZLevel, const double *Tolerance, const double *Side);
VPObjectStruct *NCPocketPath(VPObjectStruct *Geom, const double *ToolRadius,
                             const double *StepOver, const double *ZLevel,
                             const double *Tolerance, const double *Order,
                             const double *MaxRings);

#endif
