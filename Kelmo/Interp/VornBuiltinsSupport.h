// What several families of the interpreter's own built-ins share: the
// primitive resolution taken from RESOLUTION, the check of list arguments that
// the script kernel bindings use, and upper-casing names.
#ifndef KELMO_INTERP_VORN_BUILTINS_SUPPORT_H
#define KELMO_INTERP_VORN_BUILTINS_SUPPORT_H

#include "vp.h"

// Sets the kernel's primitive resolution from the script variable RESOLUTION:
// truncated, at least 3, rounded down to an even number (3 -> 2, 7 -> 6).
void VornSetPrimResolution();
// The resolution VornSetPrimResolution would set for a RESOLUTION value.
int VornPrimResolutionOf(double Resolution);

// The members of the list object ListObj, checked against ExpectedTypes (one
// kernel object type per member; 100 accepts any). Count > 0 demands exactly
// Count members, Count < 0 at least -Count of which only the first -Count are
// checked and returned. A new array (the caller frees it with delete[]) of the
// members themselves, or null after VornNonFatalError.
VPObjectStruct **FetchTypedListParams(const VPObjectStruct *ListObj, const int *ExpectedTypes,
                                      int Count, const char *FuncName);
inline constexpr int kFetchAnyType = 100;

// Upper-cases the name of Obj and, for a list, of every member at any depth,
// in place; returns Obj.
VPObjectStruct *UpperCaseObjectNames(VPObjectStruct *Obj);

#endif
