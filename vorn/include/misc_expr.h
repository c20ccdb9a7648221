/* Arithmetic expressions of one-letter variables parsed into trees and
 * evaluated (the Misc family; joins misc.h when the kernel is next rebuilt
 * as a whole). */
#ifndef VORN_MISC_EXPR_H
#define VORN_MISC_EXPR_H

#include "misc.h"

VORN_EXTERN_C_BEGIN

/* A parser: the values of the 26 variables a to z (index 0 to 25, so x, y
 * and z are 23, 24 and 25; all 0 at first) and the error of its last parse.
 * Trees read the variables of the parser they are evaluated with. */
typedef struct VornE2TParserStruct VornE2TParserStruct;
typedef struct VornE2TExprNodeStruct VornE2TExprNodeStruct;

/* Errors of VornE2TParseError. */
#define VORN_E2T_NO_ERROR 0
#define VORN_E2T_ERR_PARENTHESIS 1 /* a '(' without its ')', or a ')' too many */
#define VORN_E2T_ERR_UNKNOWN_NAME 2 /* a name that is no variable, constant or function */
#define VORN_E2T_ERR_BAD_CHARACTER 3 /* a character that starts nothing */
#define VORN_E2T_ERR_MISSING_OPERAND 4 /* an operator or function without its operand */
#define VORN_E2T_ERR_TRAILING 5 /* text after a whole expression, e.g. "2 3" */
#define VORN_E2T_ERR_EMPTY 6 /* no text, or a null one */
#define VORN_E2T_ERR_TOO_DEEP 7 /* nested more than 256 deep */

VORN_API VornE2TParserStruct *VornE2TExpr2TreeInit(void);
/* Frees the parser (trees made by it stay valid, free them on their own). */
VORN_API void VornE2TExpr2TreeFree(VornE2TParserStruct *Parser);

/* Parses Text: numbers (1, 2.5, 1e-3), the variables a to z (one letter, any
 * case), the constant pi, the operators + - * / and ^ (power, right to left: 2^3^2 = 512; binds tighter
 * than a leading minus: -2^2 = -4), parentheses and the functions sin, cos,
 * tan, asin, acos, atan, sqrt, abs, exp, ln, log (base 10), floor, ceil and
 * sign of one argument in parentheses. The tree, or null with the error
 * kept for VornE2TParseError (nothing reported). */
VORN_API VornE2TExprNodeStruct *VornE2TExpr2Tree(VornE2TParserStruct *Parser, const char *Text);
/* The error of the parser's last parse (VORN_E2T_*), VORN_E2T_ERR_EMPTY for a
 * null parser. */
VORN_API int VornE2TParseError(const VornE2TParserStruct *Parser);
/* Sets variable Index (0 to 25); FALSE for another index or a null parser. */
VORN_API VornBType VornE2TSetParamValue(VornE2TParserStruct *Parser, double Value, int Index);
/* The value of Tree with the parser's variables (IEEE results for a division
 * by zero or a function outside its domain); 0 for a null tree or parser. */
VORN_API double VornE2TEvalTree(const VornE2TParserStruct *Parser,
                                const VornE2TExprNodeStruct *Tree);
VORN_API void VornE2TFreeTree(VornE2TExprNodeStruct *Tree);

VORN_EXTERN_C_END

#endif /* VORN_MISC_EXPR_H */
