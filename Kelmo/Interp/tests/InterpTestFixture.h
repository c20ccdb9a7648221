// A fixture that runs script text through the interpreter's entry with a
// recording host and reads the variables back.
#ifndef KELMO_INTERP_TESTS_INTERP_TEST_FIXTURE_H
#define KELMO_INTERP_TESTS_INTERP_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "RecordingInterpHost.h"
#include "VornInptEval.h"
#include "VornInterpEntry.h"
#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornObjDB.h"

class InterpTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        VrnDspInstallKernelHandlers();
        InptEvalSetOnAssignmentHook(nullptr);
        VornReset();
        RestoreStartStates();
        SetState("Dependency", 0);
        SetState("DebugFunc", 0);
        SetState("DumpLevel", 1); // scripts may have changed it
        VornStateSetEchoSource(0);
        Host.Clear();
    }
    void TearDown() override
    {
        SetState("Dependency", 0);
        VornStateSetEchoSource(0);
        InptPrsrClearErrors();
    }

    void Run(const std::string &Text) { VornInterpretText(1, Text.c_str()); }

    // Interpreter output (the level of the interpreter output window).
    std::string Output() const { return Host.TextAt(4); }

    static void SetState(const char *Name, double Value)
    {
        VPObjectStruct *value = VPGenNUMValObject(Value);
        VPFreeObject(VornSetVornStateAux(Name, value));
        VPFreeObject(value);
    }

    // Every state variable back to its value when the process started: many
    // are the kernel's own settings, which outlive the interpreter's reset,
    // and a script that changes one ("PrimType") would change what later
    // tests in the same process compute.
    static void RestoreStartStates()
    {
        static VPObjectStruct *atStart = VornGetAllVornStates();
        for (int i = 0; VPObjectStruct *value = VPListObjectGet(atStart, i); ++i)
            VPFreeObject(VornSetVornStateAux(VPGetObjectName(value), value));
    }

    static double Number(const char *Name)
    {
        VPObjectStruct *obj = VornDBFindObject(Name);
        if (obj == nullptr || obj->ObjType != VP_OBJ_NUMERIC) {
            ADD_FAILURE() << Name << " is not a number";
            return 0;
        }
        return obj->U.R;
    }

    RecordingInterpHost Host;
};

#endif
