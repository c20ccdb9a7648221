// The interpreter as a fresh process has it: no variables or functions, every
// state variable at its start value, no hook, no echo. Shared by the test
// fixture and the fuzzing programs, so that one input cannot change what a
// later one computes.
#ifndef KELMO_INTERP_TESTS_INTERP_FRESH_STATE_H
#define KELMO_INTERP_TESTS_INTERP_FRESH_STATE_H

#include "VornInptEval.h"
#include "VornInterpEntry.h"
#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornObjDB.h"

namespace interp_test {

inline void SetState(const char *Name, double Value)
{
    VPObjectStruct *value = VPGenNUMValObject(Value);
    VPFreeObject(VornSetVornStateAux(Name, value));
    VPFreeObject(value);
}

// Every state variable back to its value when the process started: many are
// the kernel's own settings, which outlive the interpreter's reset, and a
// script that changes one ("PrimType") would change what later runs compute.
inline void RestoreStartStates()
{
    static VPObjectStruct *atStart = VornGetAllVornStates();
    for (int i = 0; VPObjectStruct *value = VPListObjectGet(atStart, i); ++i)
        VPFreeObject(VornSetVornStateAux(VPGetObjectName(value), value));
}

inline void FreshInterpreter()
{
    VrnDspInstallKernelHandlers();
    InptEvalSetOnAssignmentHook(nullptr);
    VornReset();
    RestoreStartStates();
    SetState("Dependency", 0);
    SetState("DebugFunc", 0);
    SetState("DumpLevel", 1); // scripts may have changed it
    VornStateSetEchoSource(0);
    InptPrsrClearErrors();
}

} // namespace interp_test

#endif
