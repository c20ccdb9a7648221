// Shared by the files of the state variables.
#ifndef KELMO_INTERP_VORN_INTERP_STATE_INTERNAL_H
#define KELMO_INTERP_VORN_INTERP_STATE_INTERNAL_H

#include "vp.h"

struct VornKeptState {
    int BoolCrvMerge = 0;
    double BoolCrvTol = 1e-9;
    double BoolFreeform[3] = {0.01, 1e-08, 0.01};
    int CursorKeep = 0;
    int DebugFunc = 0;
    int Dependency = 0;
    int DoGraphics = 1;
    int EchoSource = 0;
    int FlatLoad = 0;
    int HierarchyVisible = 0;
    int PropagateNames = 0;
};
VornKeptState &VornKeptStateVars();

enum class VornStateType { Numeric, Vector, String };

// One state variable: its name, value type, whether the snapshot holds it,
// and its worker: with a value it sets and returns the previous value; with
// null it returns the current value. Null after a report.
struct VornStateVar {
    const char *Name;
    VornStateType Type;
    bool InSnapshot;
    VPObjectStruct *(*Access)(const VPObjectStruct *Value);
};
const VornStateVar *VornStateVars(int *Count);

#endif
