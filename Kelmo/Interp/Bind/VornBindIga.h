// Isogeometric-analysis arrangements of the kernel driven from scripts:
// FFIGA(Operation, Params), one kernel call per operation.
#ifndef KELMO_INTERP_VORN_BIND_IGA_H
#define KELMO_INTERP_VORN_BIND_IGA_H

#include "vp.h"

VPObjectStruct *TrivIGAInterface(const double *Operation, VPObjectStruct *Params);

#endif
