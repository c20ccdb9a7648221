// The state variables that live in the interpreter itself.
#include <cmath>

#include "VornInptEval.h"
#include "VornInterpState.h"
#include "VornInterpStateInternal.h"

namespace
{

// Holds the one instance of the settings that live in the interpreter. The state table's workers
// change it through VornKeptStateVars, while the rest of the interpreter reads it through the
// small getters.
VornKeptState Kept;

} // namespace

VornKeptState &VornKeptStateVars() { return Kept; }

// Adds half away from zero and then truncates: 2.5 becomes 3.0 and gives 3, -2.5 gives -3. A NaN
// fails the first comparison and yields 2147483647.
int VornRoundToInt(double Value)
{
    double rounded = Value >= 0 ? Value + 0.5 : Value - 0.5;
    // Clamped before the conversion: an out-of-range double cannot become an int.
    if (!(rounded < 2147483647.0))
        return 2147483647;
    if (!(rounded > -2147483647.0))
        return -2147483647;
    return static_cast<int>(rounded);
}

int VornStateDependency() { return Kept.Dependency; }
int VornStateEchoSource() { return Kept.EchoSource; }
void VornStateSetEchoSource(int On) { Kept.EchoSource = On; }
int VornStateDebugFunc() { return Kept.DebugFunc; }
int VornStatePropagateNames() { return Kept.PropagateNames; }
int VornStateHierarchyVisible() { return Kept.HierarchyVisible; }
int VornStateFlatLoad() { return Kept.FlatLoad; }
int VornStateBoolCrvMerge() { return Kept.BoolCrvMerge; }
double VornStateBoolCrvTol() { return Kept.BoolCrvTol; }
void VornStateBoolFreeform(double *SubdivTol, double *NumerTol, double *TraceTol)
{
    *SubdivTol = Kept.BoolFreeform[0];
    *NumerTol = Kept.BoolFreeform[1];
    *TraceTol = Kept.BoolFreeform[2];
}
// Asks the evaluator with the query value, since this setting has no field in Kept.
double VornStateCmpObjEps() { return InptEvalSetCmpEps(-VORN_INFINITY); }
