// Token numbers of the script language. The same numbers are the kinds of the
// parse-tree nodes; a finished operand on the parser's stack carries its kind
// plus VORN_TKN_OPERAND_MARK.
#ifndef KELMO_INTERP_VORN_INTERP_TOKENS_H
#define KELMO_INTERP_VORN_INTERP_TOKENS_H

#include <cstdint>

using VornInptToken = std::int32_t;

constexpr VornInptToken VORN_TKN_NONE = 0; // set together with a parse error

constexpr VornInptToken VORN_TKN_FUNCTION = 90;
constexpr VornInptToken VORN_TKN_PROCEDURE = 91;
constexpr VornInptToken VORN_TKN_USER_FUNC = 92;

// The three table ranges (the first and last tokens that name rows) and the
// ranges by hundreds that select a table.
constexpr VornInptToken VORN_TKN_NUM_FUNC_FIRST = 100;
constexpr VornInptToken VORN_TKN_NUM_FUNC_LAST = 129;
constexpr VornInptToken VORN_TKN_OBJ_FUNC_FIRST = 200;
constexpr VornInptToken VORN_TKN_OBJ_FUNC_LAST = 684;
constexpr VornInptToken VORN_TKN_GEN_FUNC_FIRST = 800;
constexpr VornInptToken VORN_TKN_GEN_FUNC_LAST = 840;
constexpr bool VornIsNumFuncToken(VornInptToken T) { return T >= 100 && T <= 199; }
constexpr bool VornIsObjFuncToken(VornInptToken T) { return T >= 200 && T <= 799; }
constexpr bool VornIsGenFuncToken(VornInptToken T) { return T >= 800 && T <= 899; }
constexpr bool VornIsTableFuncToken(VornInptToken T) { return T >= 100 && T <= 899; }
// Every word that is applied to a parenthesised argument list.
constexpr bool VornIsFuncWordToken(VornInptToken T) { return T >= 90 && T <= 898; }

constexpr VornInptToken VORN_TKN_PLUS = 1000;
constexpr VornInptToken VORN_TKN_MINUS = 1001; // binary
constexpr VornInptToken VORN_TKN_MULT = 1002;
constexpr VornInptToken VORN_TKN_DIV = 1003;
constexpr VornInptToken VORN_TKN_POWER = 1004;
constexpr VornInptToken VORN_TKN_UNARY_MINUS = 1005;
constexpr VornInptToken VORN_TKN_EQUAL = 1006; // assignment
constexpr VornInptToken VORN_TKN_COMMA = 1007;
constexpr VornInptToken VORN_TKN_COLON = 1008;
constexpr VornInptToken VORN_TKN_SEMICOLON_NODE = 1009; // no lexeme; prints as ";"
constexpr VornInptToken VORN_TKN_CMP_EQUAL = 1010;
constexpr VornInptToken VORN_TKN_CMP_NOT_EQUAL = 1011;
constexpr VornInptToken VORN_TKN_CMP_LESS_EQUAL = 1012;
constexpr VornInptToken VORN_TKN_CMP_GREAT_EQUAL = 1013;
constexpr VornInptToken VORN_TKN_CMP_LESS = 1014;
constexpr VornInptToken VORN_TKN_CMP_GREAT = 1015;
constexpr VornInptToken VORN_TKN_BOOL_AND = 1016;
constexpr VornInptToken VORN_TKN_BOOL_OR = 1017;
constexpr VornInptToken VORN_TKN_BOOL_NOT = 1018;
constexpr VornInptToken VORN_TKN_OPEN_PAREN = 1019;
constexpr VornInptToken VORN_TKN_CLOSE_PAREN = 1020;
constexpr VornInptToken VORN_TKN_NUMBER = 1021;
constexpr VornInptToken VORN_TKN_NAME = 1022;
constexpr VornInptToken VORN_TKN_STRING = 1023;
constexpr VornInptToken VORN_TKN_START = 1024; // the parser's bottom marker
constexpr VornInptToken VORN_TKN_END = 1025;   // ";"

constexpr VornInptToken VORN_TKN_OPERAND_MARK = 1200;

// Rows that the parser, the type check or the evaluator treat by name.
constexpr VornInptToken VORN_TKN_POINT = 200;
constexpr VornInptToken VORN_TKN_VECTOR = 201;
constexpr VornInptToken VORN_TKN_PLANE = 202;
constexpr VornInptToken VORN_TKN_CTLPT = 203;
constexpr VornInptToken VORN_TKN_GBOX = 215;
constexpr VornInptToken VORN_TKN_LIST = 233;
constexpr VornInptToken VORN_TKN_LOAD = 234;
constexpr VornInptToken VORN_TKN_NTH = 272;
constexpr VornInptToken VORN_TKN_NREF = 273;
constexpr VornInptToken VORN_TKN_COERCE = 306;
constexpr VornInptToken VORN_TKN_NIL = 380;
constexpr VornInptToken VORN_TKN_COORD = 381;
constexpr VornInptToken VORN_TKN_COMPOSE = 382;
constexpr VornInptToken VORN_TKN_CONTOUR = 440;
constexpr VornInptToken VORN_TKN_VORNSTATE = 554;
constexpr VornInptToken VORN_TKN_MVEXPLICIT = 586;

constexpr VornInptToken VORN_TKN_EXIT = 800;
constexpr VornInptToken VORN_TKN_RESET = 801;
constexpr VornInptToken VORN_TKN_INCLUDE = 806;
constexpr VornInptToken VORN_TKN_SAVE = 807;
constexpr VornInptToken VORN_TKN_FREE = 808;
constexpr VornInptToken VORN_TKN_FNFREE = 809;
constexpr VornInptToken VORN_TKN_IF = 810;
constexpr VornInptToken VORN_TKN_FOR = 811;
constexpr VornInptToken VORN_TKN_WHILE = 812;
constexpr VornInptToken VORN_TKN_PRINTF = 828;
constexpr VornInptToken VORN_TKN_ERROR = 830;
constexpr VornInptToken VORN_TKN_EXEC = 834;
constexpr VornInptToken VORN_TKN_VERIFYSTATE = 840;

// Numeric rows whose handlers take their numbers by value.
constexpr bool VornNumFuncTakesOneValue(VornInptToken T)
{
    return T == 100 || T == 101 || (T >= 103 && T <= 107) || (T >= 110 && T <= 114) || T == 118;
}
constexpr bool VornNumFuncTakesTwoValues(VornInptToken T)
{
    return T == 102 || T == 108 || T == 109 || T == 122;
}

#endif
