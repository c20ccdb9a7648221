// Calling table handlers with converted arguments (shared by the evaluator).
#ifndef KELMO_INTERP_VORN_INPT_EVAL_CALL_H
#define KELMO_INTERP_VORN_INPT_EVAL_CALL_H

#include "VornFuncTables.h"
#include "vp.h"

// Argument arrays hold as many entries as the handler takes (12 for any
// handler); unused ones are null. No exception leaves these calls but the
// statement loop's own return.
double InptEvalCallNumHandler(VornFuncHandlerType Handler, void **Args);
VPObjectStruct *InptEvalCallObjHandler(VornFuncHandlerType Handler, void **Args);
void InptEvalCallGenHandler(VornFuncHandlerType Handler, void **Args);

#endif
