/* Arithmetic expressions in the variables a .. z (indices 0 .. 25), parsed
 * once into a tree and evaluated many times: numbers, + - * / ^,
 * parentheses, abs exp log sqrt sin cos tan. The variables live in a
 * context that every tree made on it reads when evaluated. */
#ifndef VORN_EXPR2TREE_H
#define VORN_EXPR2TREE_H

#include "misc.h"

VORN_EXTERN_C_BEGIN

#define VORN_E2T_NUM_PARAMS 26

typedef struct VornE2TContextStruct VornE2TContextStruct;
typedef struct VornE2TExprNodeStruct VornE2TExprNodeStruct;

/* Parse errors, as VornE2TParseError reports the last one. */
#define VORN_E2T_NO_ERROR 0
#define VORN_E2T_SYNTAX_ERROR 1
#define VORN_E2T_NULL_INPUT 2

/* A new context, all variables 0; null when out of memory. */
VORN_API VornE2TContextStruct *VornE2TExpr2TreeInit(void);
/* The tree of Text on Ctx, or null (VornE2TParseError tells why). */
VORN_API VornE2TExprNodeStruct *VornE2TExpr2Tree(VornE2TContextStruct *Ctx, const char *Text);
VORN_API int VornE2TParseError(const VornE2TContextStruct *Ctx);
/* Sets variable Index (0 .. 25); FALSE for another index. */
VORN_API VornBType VornE2TSetParamValue(VornE2TContextStruct *Ctx, double Value, int Index);
/* The tree's value with the context's variables (NaN for a null tree). */
VORN_API double VornE2TEvalTree(const VornE2TExprNodeStruct *Tree);
VORN_API void VornE2TFreeTree(VornE2TExprNodeStruct *Tree);
/* Frees the context; its trees must be freed before. */
VORN_API void VornE2TExpr2TreeFree(VornE2TContextStruct *Ctx);

VORN_EXTERN_C_END

#endif /* VORN_EXPR2TREE_H */
