// Unstructured grids of the kernel driven from scripts:
// UNSTRCTGRID(Operation, Params), one kernel call per operation.
#ifndef KELMO_INTERP_VORN_BIND_UNSTRCT_GRID_H
#define KELMO_INTERP_VORN_BIND_UNSTRCT_GRID_H

#include "vp.h"

VPObjectStruct *UnstructuredGridTopo(const double *Operation, VPObjectStruct *Params);

#endif
