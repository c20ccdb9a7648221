// FFKNTLNS: a surface's knot lines, as polylines or as curves.
#ifndef KELMO_INTERP_VORN_BIND_KNOT_LINES_H
#define KELMO_INTERP_VORN_BIND_KNOT_LINES_H

#include "vp.h"

VPObjectStruct *Freeform2KnotLinesCurves(VPObjectStruct *FreeForm, const double *AsPolylines);

#endif
