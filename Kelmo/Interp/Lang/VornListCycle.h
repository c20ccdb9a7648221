// A list may hold itself (directly or through its members); printing, saving
// and comparing must notice that instead of recursing without end.
#ifndef KELMO_INTERP_VORN_LIST_CYCLE_H
#define KELMO_INTERP_VORN_LIST_CYCLE_H

#include "vp.h"

// True when Obj is a list that holds itself at any depth.
bool VornListHoldsItself(const VPObjectStruct *Obj);

#endif
