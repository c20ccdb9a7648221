// One fuzzing input run as a script, shared by the bounded loop of the test
// program and the libFuzzer program: from a fresh interpreter, with a
// recording host, so that no output reaches a terminal and no state leaks
// from one input into the next.
#ifndef KELMO_INTERP_TESTS_SCRIPT_FUZZ_RUN_H
#define KELMO_INTERP_TESTS_SCRIPT_FUZZ_RUN_H

#include <string>

#include "InterpFreshState.h"
#include "RecordingInterpHost.h"

namespace interp_test {

// True when the script ran to its end with no error reported.
inline bool RunFuzzedScript(RecordingInterpHost &Host, const std::string &Text)
{
    FreshInterpreter();
    Host.Clear();
    VornInterpretText(kVornInterpKind, Text.c_str());
    InptPrsrClearErrors();
    for (const RecordingInterpHost::OutputLine &line : Host.Lines)
        if (line.Text.find("Error") != std::string::npos)
            return false;
    for (const std::string &status : Host.Status)
        if (status.find("Error") != std::string::npos)
            return false;
    return true;
}

} // namespace interp_test

#endif
