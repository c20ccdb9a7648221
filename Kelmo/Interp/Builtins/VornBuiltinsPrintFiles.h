// FPRINTF and FPRINTFILE: PRINTF's text written into files kept in 100 slots
// (0-99) that live as long as the program; only FPRINTFILE closes them.
#ifndef KELMO_INTERP_VORN_BUILTINS_PRINT_FILES_H
#define KELMO_INTERP_VORN_BUILTINS_PRINT_FILES_H

#include "vp.h"

inline constexpr int kVornPrintFileSlots = 100;

void VornObjectFPrintf(const double *Slot, const char *Control, VPObjectStruct *List);
// A string opens that file in the lowest empty slot (the slot number is the
// result); a number closes that slot (the number is the result). -1 after an
// error.
VPObjectStruct *VornObjectFPrintfSetFile(VPObjectStruct *Arg);

#endif
