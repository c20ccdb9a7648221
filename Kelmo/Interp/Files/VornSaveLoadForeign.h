// SAVE and LOAD of the foreign formats the kernel reads and writes (VRML,
// IGES, STL, OBJ, MSH, INP, G-code).
#ifndef KELMO_INTERP_VORN_SAVE_LOAD_FOREIGN_H
#define KELMO_INTERP_VORN_SAVE_LOAD_FOREIGN_H

#include "vp.h"

// A type the kernel writes in a foreign format ("wrl", "igs", ... ignoring case).
bool VornIsForeignSaveType(const char *Type);
// A type the kernel reads in a foreign format ("igs", "iges", "stl", "obj",
// "nc", "cnc", "gcode").
bool VornIsForeignLoadType(const char *Type);

// The VRML sample count of a RESOLUTION: at least 3, rounded down to even.
int VornVrmlResolution(double Resolution);

// Writes Obj to Name in the format of Type with the script's conversion
// settings; the caller keeps the conversion state as it was.
void VornSaveForeign(const char *Type, const char *Name, VPObjectStruct *Obj);
// Reads Name in the format of Type; null when the kernel read nothing (it has
// reported why).
VPObjectStruct *VornLoadForeign(const char *Type, const char *Name);

#endif
