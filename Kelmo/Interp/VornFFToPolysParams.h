// The freeform-to-polygon settings a script asks for, read from its system
// variables (RESOLUTION, POLY_APPROX_OPT, FLAT4PLY, POLY_APPROX_UV).
#ifndef KELMO_INTERP_VORN_FF_TO_POLYS_PARAMS_H
#define KELMO_INTERP_VORN_FF_TO_POLYS_PARAMS_H

#include "vp.h"

// Fills State from the kernel's default state and the script variables.
// Tolerance scales the resolution; Polygons non-zero converts surfaces to
// polygons, zero to isolines (tool paths). A missing variable is reported and
// its default taken.
void GetFFToPolysParams(VPFFCState *State, double Tolerance, int Polygons);

// The numeric variable RESOLUTION (innermost scope first), or 20 after a report
// when there is none.
double GetResolution();

#endif
