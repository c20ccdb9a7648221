// The interpreter's 51 state variables: the settings kept by the interpreter
// and the kernel settings it reads and writes through the kernel's setters.
#ifndef KELMO_INTERP_VORN_INTERP_STATE_H
#define KELMO_INTERP_VORN_INTERP_STATE_H

#include "vp.h"

// Handler of VORNSTATE: sets the named variable and returns its previous
// value as a new object; null after a report.
VPObjectStruct *VornSetVornState(const char *Name, VPObjectStruct *Value);
// With a value: sets and returns the previous value; with none: the current
// value. Null after a report.
VPObjectStruct *VornSetVornStateAux(const char *Name, VPObjectStruct *Value);
// A new list of the current values of the 46 queryable variables.
VPObjectStruct *VornGetAllVornStates();
// Handler of VERIFYSTATE.
void VornVerifyAllVornState2(const double *Action);
// Takes a new snapshot (start-up).
void VornTakeStateSnapshot();
// Members of an assigned list become variables (HierarchyVisible).
void VornHierarchyVisible(VPObjectStruct *Obj);

// Kept state variables read by the rest of the interpreter.
int VornStateDependency();
int VornStateEchoSource();
void VornStateSetEchoSource(int On);
int VornStateDebugFunc();
int VornStatePropagateNames();
int VornStateHierarchyVisible();
int VornStateFlatLoad();
int VornStateBoolCrvMerge();
double VornStateBoolCrvTol();
// The freeform Booleans' subdivision, numeric and tracing tolerances.
void VornStateBoolFreeform(double *SubdivTol, double *NumerTol, double *TraceTol);
double VornStateCmpObjEps();
// Rounds half away from zero.
int VornRoundToInt(double Value);

#endif
