// NC tool paths: NCCNTRPATH (contour) and NCPCKTPATH (pocket); text warped
// onto surfaces: TEXTWARP.
#ifndef KELMO_INTERP_VORN_BIND_TOOL_PATHS_H
#define KELMO_INTERP_VORN_BIND_TOOL_PATHS_H

#include "vp.h"

// Declares script-callable functions that take numbers by pointer, as the interpreter passes them,
// and return a new object from the kernel.
VPObjectStruct *NCContourPath(VPObjectStruct *Geom, const double *ToolRadius,
                              const double *ZLevel, const double *Tolerance, const double *Side);
// Order and MaxRings are rounded to integers; the other numbers keep their fractions.
VPObjectStruct *NCPocketPath(VPObjectStruct *Geom, const double *ToolRadius,
                             const double *StepOver, const double *ZLevel,
                             const double *Tolerance, const double *Order,
                             const double *MaxRings);
// U0 and V0 are passed on unrounded.
VPObjectStruct *TextWarpThroughSrf(VPObjectStruct *Srf, const char *Text, const double *Size,
                                   const double *Spacing, const double *U0, const double *V0);

#endif
