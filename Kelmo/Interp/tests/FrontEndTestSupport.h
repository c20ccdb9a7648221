// Shared set-up of the front-end tests: a clean input, no pending errors, an
// empty object data base, and parsing of a text as one statement.
#ifndef KELMO_INTERP_TESTS_FRONT_END_TEST_SUPPORT_H
#define KELMO_INTERP_TESTS_FRONT_END_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VornInptPrsr.h"
#include "VornInptQueue.h"
#include "VornInterpErrors.h"
#include "VornObjDB.h"

// Drops everything the reader still holds: queued lines, include files and
// the rest of the current line.
inline void DrainInput()
{
    InptPrsrFlushInput(0);
    while (InptPrsrInputPending())
        InptPrsrGetChar(1);
    InptPrsrUnGetChar(0);
}

struct TreeDeleter {
    void operator()(VornInptPrsrTreeStruct *Tree) const { InptPrsrFreeTree(Tree); }
};
using TreePtr = std::unique_ptr<VornInptPrsrTreeStruct, TreeDeleter>;

class FrontEndTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        DrainInput();
        InptPrsrClearErrors();
        VornInterpTokenText().clear();
        VornDBClearAll();
    }

    // Parses Text (which holds one statement and its ";") inside a run, so
    // that input ending early returns here instead of reading on.
    static TreePtr Parse(const std::string &Text)
    {
        InptPrsrQueueLine(Text.c_str());
        VornInterpEnterRun();
        VornInptPrsrTreeStruct *Tree = nullptr;
        try {
            Tree = InptPrsrParseStatement();
        } catch (const VornInterpAbort &) {
            Tree = nullptr;
        }
        VornInterpLeaveRun();
        DrainInput();
        return TreePtr(Tree);
    }
};

#endif
