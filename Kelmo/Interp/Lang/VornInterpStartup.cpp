// Start-up of the interpreter and the procedures EXIT, RESET and EXEC.
#include <cstring>

#include "VornBindImages.h"
#include "VornBindManufacture.h"
#include "VornBindMechanisms.h"
#include "VornBindMicroJoins.h"
#include "VornInptEval.h"
#include "VornInptPrsr.h"
#include "VornInptQueue.h"
#include "VornInterpEntry.h"
#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornObjDB.h"
#include "VrnDspConfigKeys.h"

// Brings the interpreter to its starting state, restarts or resets it, and executes single lines.
// VornInterpreterInit takes the state snapshot before the start-up script runs, so changes made by
// the script count as differences from the defaults; an assignment hook already in place is kept.
void VornInterpreterInit()
{
    VornTakeStateSnapshot();
    VornSetSystemVariables();
    VornStateSetEchoSource(1);
    if (InptEvalGetOnAssignmentHook() == nullptr)
        InptEvalSetOnAssignmentHook(VrnDspOnAssignment);

    const char *startFile = VrnDspConfigMain().VrnInterpKelmoStartFile;
    if (startFile == nullptr || startFile[0] == '\0')
        return;
    char fullPath[512];
    if (searchpath(startFile, fullPath) == nullptr)
        return; // a missing start-up script is skipped without a message
    InptPrsrFileInclude(fullPath);
    VornInterpreterRun(nullptr);
}

void VornExit0()
{
    // The restart and its message must precede VornInterpReturnToRun, which throws while a run is
    // active.
    VornInterpreterInit();
    VrnDspPrintInterpOutput("VORN Interpreter underwent a RESTART operation.\n");
    VornInterpReturnToRun(kVornAbortRestart);
}

void VornReset()
{
    InptEvalFreeAllFuncs();
    VornDBClearAll();
    VornBindFreeImageCache();
    VornBindFreeGearSweep();
    VornSetSystemVariables();
    VornBindManufactureReset();
    VornBindMicroJoinsReset();
}

void VornExecOneLine(const char *Line)
{
    InptPrsrQueueLine(Line);
    // A line without a semicolon gets one queued behind it, so "a = 1" still forms a finished
    // statement.
    if (Line == nullptr || std::strchr(Line, ';') == nullptr)
        InptPrsrQueueLine(";");
    if (!InptEvalOneStatement())
        InptPrsrReportError();
}
