// The statement parser: one statement, up to its ";", becomes a parse tree.
#ifndef KELMO_INTERP_VORN_INPT_PRSR_H
#define KELMO_INTERP_VORN_INPT_PRSR_H

#include "VornInptPrsrTree.h"

// Runs the next statement of the input: parse, type check, evaluate. False
// with the pending parse or evaluation error left for the caller to report
// (the input is then flushed to the end of the statement).
bool InptEvalOneStatement();
// The tree of the next statement, or null with the parse error set.
VornInptPrsrTreeStruct *InptPrsrParseStatement();
// The parser proper, used through InptPrsrParseStatement.
VornInptPrsrTreeStruct *InptPrsrParseExpr();

#endif
