// The vocabulary of the script language: the numeric-function, object-function
// and procedure tables, the named constants, and the lookups on them.
#ifndef KELMO_INTERP_VORN_FUNC_TABLES_H
#define KELMO_INTERP_VORN_FUNC_TABLES_H

#include <cstdint>

#include "VornInterpTokens.h"
#include "VornParamTypes.h"

// What a handler gives back: the number of a numeric row, the object of an
// object row (procedures give nothing).
struct VornFuncResult {
    double Number = 0;
    VPObjectStruct *Object = nullptr;
    // Filled instead of a call when the trampoline is asked with no
    // arguments: one letter per handler parameter (VornFuncTrampoline.h), so
    // that a check can hold each row's masks against its handler's types.
    const char *ParamKinds = nullptr;
};
// Handlers have the signatures their rows' calling conventions give. A row
// keeps a typed trampoline of its handler (VornFuncTrampoline.h), which
// takes the converted arguments, each pointer-sized, and calls the handler
// through its own type: a call through a pointer of another function type
// is undefined behaviour.
using VornFuncHandlerType = void (*)(void *const *Args, VornFuncResult *Result);

constexpr int VORN_MAX_FUNC_PARAMS = 12;
constexpr int VORN_VAR_FUNC_PARAMS = 127; // the handler gets the argument list
constexpr int VORN_FUNC_NAME_SIZE = 32;

struct VornInptPrsrFuncTableStruct {
    char Name[VORN_FUNC_NAME_SIZE];
    std::int32_t Token;
    const char *HandlerName;
    VornFuncHandlerType Handler;
    std::int32_t NumParams;
    VornParamTypeMask ParamTypes[VORN_MAX_FUNC_PARAMS];
    VornParamTypeMask ReturnType;
};

struct VornInptPrsrConstTableStruct {
    char Name[VORN_FUNC_NAME_SIZE];
    double Value;
};

constexpr int VORN_NUM_FUNC_TABLE_SIZE = 30;
constexpr int VORN_OBJ_FUNC_TABLE_SIZE = 485;
constexpr int VORN_GEN_FUNC_TABLE_SIZE = 41;
constexpr int VORN_CONSTANT_TABLE_SIZE = 90;

extern const VornInptPrsrFuncTableStruct NumFuncTable[VORN_NUM_FUNC_TABLE_SIZE];
extern const VornInptPrsrFuncTableStruct ObjFuncTable[VORN_OBJ_FUNC_TABLE_SIZE];
extern const VornInptPrsrFuncTableStruct GenFuncTable[VORN_GEN_FUNC_TABLE_SIZE];
extern const VornInptPrsrConstTableStruct ConstantTable[VORN_CONSTANT_TABLE_SIZE];

// The row of a function token (by its hundreds), or null outside the rows.
const VornInptPrsrFuncTableStruct *VornFuncTableRow(VornInptToken Token);
// The token of the first row named Name (numeric, object, then procedure
// table; exact comparison), or VORN_TKN_NONE.
VornInptToken VornFuncTableLookup(const char *Name);
// The constant named Name, or null.
const VornInptPrsrConstTableStruct *VornConstantLookup(const char *Name);

// Rows of built-ins whose handlers are not built yet answer
// "<NAME>: not available yet" through one generic handler per table kind. The
// evaluator tells them which row is being run before it calls them.
bool VornFuncRowIsAvailable(const VornInptPrsrFuncTableStruct *Row);
void VornSetRunningFuncRow(const VornInptPrsrFuncTableStruct *Row);
double VornNumFuncNotAvailable();
VPObjectStruct *VornObjFuncNotAvailable();
void VornGenFuncNotAvailable();

#endif
