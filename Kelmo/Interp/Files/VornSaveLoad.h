// SAVE and LOAD of geometry files from scripts: the format by the file name's
// extension, everything else done by the kernel.
#ifndef KELMO_INTERP_VORN_SAVE_LOAD_H
#define KELMO_INTERP_VORN_SAVE_LOAD_H

#include "vp.h"

// Handler of SAVE. With no file name the object is printed to the interpreter
// output instead.
void SaveObjectInFile(const char *FileName, VPObjectStruct *Obj);
// Handler of LOAD: the loaded object with reference count 0, or null after a
// report.
VPObjectStruct *LoadObjectFromFile(const char *FileName);

#endif
