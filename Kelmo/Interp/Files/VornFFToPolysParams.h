// The freeform-to-polygon settings a script asks for, read from its system
// variables (RESOLUTION, POLY_APPROX_OPT, FLAT4PLY, POLY_APPROX_UV).
#ifndef KELMO_INTERP_VORN_FF_TO_POLYS_PARAMS_H
#define KELMO_INTERP_VORN_FF_TO_POLYS_PARAMS_H

#include "vp.h"

// Fills State from the kernel's default state and the script variables:
// normals on; POLY_APPROX_OPT (rounded) chooses the optimal conversion, whose
// fineness is RESOLUTION itself (a tolerance), else the fineness is
// max(2, 2 trunc(RESOLUTION)) times Tolerance, rounded (Tolerance above 1e29
// leaves it unscaled); FLAT4PLY and POLY_APPROX_UV (rounded); curves sampled
// by RESOLUTION (as a tolerance when optimal); max(2, RESOLUTION / 2)
// isolines per direction, truncated. Polygons zero asks for polylines.
// Missing variables are reported in the order POLY_APPROX_OPT, FLAT4PLY,
// POLY_APPROX_UV, after RESOLUTION's (read twice when not optimal).
void GetFFToPolysParams(VPFFCState *State, double Tolerance, int Polygons);

// The numeric variable RESOLUTION (innermost scope first), or 20 after a report
// when there is none.
double GetResolution();

#endif
