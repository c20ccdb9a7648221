// Calling table handlers with converted arguments (shared by the evaluator).
#ifndef KELMO_INTERP_VORN_INPT_EVAL_CALL_H
#define KELMO_INTERP_VORN_INPT_EVAL_CALL_H

#include "VornFuncTables.h"
#include "vp.h"

// Argument arrays hold 12 entries; unused ones are null.
double InptEvalCallNumHandler(VornFuncHandlerType Handler, int Count, void **Args);
VPObjectStruct *InptEvalCallObjHandler(VornFuncHandlerType Handler, int Count, void **Args);
void InptEvalCallGenHandler(VornFuncHandlerType Handler, int Count, void **Args);

#endif
