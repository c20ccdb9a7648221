// The field language of "Set Axes": a tokenizer, an operator-precedence
// parser building an expression tree and the tree's evaluator. Headless and
// toolkit-free. The parser state and the variable table are single shared
// instances: parse and evaluate on one thread only.
#ifndef KELMO_DLL_ALGEBRAIC_EXPR_H
#define KELMO_DLL_ALGEBRAIC_EXPR_H

// Token codes (a node's Type).
enum VrnMdlrExprTokenType {
    VRN_MDLR_EXPR_ERROR = -1,
    VRN_MDLR_EXPR_ABS = 10,
    VRN_MDLR_EXPR_ARCCOS,
    VRN_MDLR_EXPR_ARCSIN,
    VRN_MDLR_EXPR_ARCTAN,
    VRN_MDLR_EXPR_COS,
    VRN_MDLR_EXPR_EXP,
    VRN_MDLR_EXPR_LN,
    VRN_MDLR_EXPR_LOG,
    VRN_MDLR_EXPR_SIN,
    VRN_MDLR_EXPR_SQR,
    VRN_MDLR_EXPR_SQRT,
    VRN_MDLR_EXPR_TAN,
    VRN_MDLR_EXPR_PLUS = 30,
    VRN_MDLR_EXPR_MINUS,
    VRN_MDLR_EXPR_MULT,
    VRN_MDLR_EXPR_DIV,
    VRN_MDLR_EXPR_POWER,
    VRN_MDLR_EXPR_NEGATE,
    VRN_MDLR_EXPR_OPEN_PAREN = 40,
    VRN_MDLR_EXPR_CLOSE_PAREN,
    VRN_MDLR_EXPR_NUMBER = 50,
    VRN_MDLR_EXPR_VARIABLE,
    VRN_MDLR_EXPR_START = 100,
    VRN_MDLR_EXPR_END,
};

// Parser error codes.
enum VrnMdlrExprErrorType {
    VRN_MDLR_EXPR_OK = 0,
    VRN_MDLR_EXPR_ERR_UNKNOWN_TOKEN = 1,
    VRN_MDLR_EXPR_ERR_PAREN_MISMATCH = 2,
    VRN_MDLR_EXPR_ERR_INCOMPLETE = 5,
    VRN_MDLR_EXPR_ERR_STACK_FULL = 6,
    VRN_MDLR_EXPR_ERR_SYNTAX = 7,
    VRN_MDLR_EXPR_ERR_BINARY_EXPECTED = 8,
    VRN_MDLR_EXPR_ERR_NO_OPERAND = 9,
};

// One node, one block of the C library. Unary and function nodes keep their
// operand in Child; binary nodes their right operand in Child and the left
// one in Child2. A number's value or a variable's index (0 for A) is Value.
struct VrnMdlrExprNodeStruct {
    VrnMdlrExprNodeStruct *Child;
    VrnMdlrExprNodeStruct *Child2;
    int Type;
    double Value;
};

// The values of the variables A to Z, read by the evaluator (zero at load).
extern double VrnMdlrExprVariables[26];

// The parser state: the last token returned (for the unary minus) and the
// error code of the last parse; reset before each parse.
void VrnMdlrExprResetState();
int VrnMdlrExprErrorCode();

// The next token of an upper-case Text from *Pos (advanced past it); a
// number's value or a variable's index in *Value.
int VrnMdlrExprGetToken(const char *Text, int *Pos, double *Value);
// The tree of Text from *Pos, or null with the error code set.
VrnMdlrExprNodeStruct *VrnMdlrExprParse(const char *Text, int *Pos);
double VrnMdlrExprEval(const VrnMdlrExprNodeStruct *Node);
void VrnMdlrExprFree(VrnMdlrExprNodeStruct *Node);

// Upper-cases Text, resets the state and parses it whole: the tree, or null
// with *Error (when given) set to the error code.
VrnMdlrExprNodeStruct *VrnMdlrExprParseText(const char *Text, int *Error = nullptr);

#endif
