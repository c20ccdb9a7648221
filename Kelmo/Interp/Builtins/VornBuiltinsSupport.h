// What several families of the interpreter's own built-ins share: the
// primitive resolution taken from RESOLUTION, the check of list arguments that
// the script kernel bindings use, and upper-casing names.
#ifndef KELMO_INTERP_VORN_BUILTINS_SUPPORT_H
#define KELMO_INTERP_VORN_BUILTINS_SUPPORT_H

#include "vp.h"

// Sets the kernel's primitive resolution from the script variable RESOLUTION:
// truncated, at least 3, at most kVornResolutionCeiling, rounded down to an
// even number (3 -> 2, 7 -> 6).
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

// Counts that a script gives to size what a built-in makes (points, vectors,
// control points, samples) are refused above this ceiling rather than clamped:
// past it a call runs for minutes or exhausts memory before failing.
inline constexpr int kVornCountCeiling = 1 << 20;

// Value as a count of What for FuncName, rounded into Count; false after
// VornNonFatalError and a pending out-of-range error when it is not finite or
// above kVornCountCeiling (the caller then makes nothing). Counts below the ceiling pass as they are, small
// or negative ones included: the kernel judges those.
bool VornCountWithinCeiling(double Value, const char *FuncName, const char *What, int &Count);

// RESOLUTION above this draws nothing finer: the kernel caps a primitive's
// circle at 1024 segments, a surface at 4096 grid lines a direction (twice
// RESOLUTION) and a curve at 1024 samples a span. Larger values are refused
// rather than clamped, so a mistyped exponent is seen.
inline constexpr int kVornResolutionCeiling = 4096;

// False after VornNonFatalError and a pending out-of-range error when a
// numeric Value may not be assigned to RESOLUTION (not finite or above
// kVornResolutionCeiling); Current is the value it keeps.
bool VornResolutionWithinCeiling(double Value, double Current);

// Upper-cases the name of Obj and, for a list, of every member at any depth,
// in place; returns Obj.
VPObjectStruct *UpperCaseObjectNames(VPObjectStruct *Obj);

#endif
