// A fixture that runs script text through the interpreter's entry with a
// recording host and reads the variables back.
#ifndef KELMO_INTERP_TESTS_INTERP_TEST_FIXTURE_H
#define KELMO_INTERP_TESTS_INTERP_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "InterpFreshState.h"
#include "RecordingInterpHost.h"

class InterpTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        interp_test::FreshInterpreter();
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

    static void SetState(const char *Name, double Value) { interp_test::SetState(Name, Value); }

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
