// The lexer of the script language: characters from the input reader become
// tokens, identifiers are classified at once (comment block, user function,
// built-in, FUNCTION/PROCEDURE, named constant, variable), plus the token
// names and error texts that messages use.
#ifndef KELMO_INTERP_VORN_INPT_LEXER_H
#define KELMO_INTERP_VORN_INPT_LEXER_H

#include <string>

#include "VornInptPrsrTree.h"
#include "VornInterpTokens.h"

// Strings longer than this are refused (parse error 11).
constexpr std::size_t VORN_LEXER_MAX_STRING = 99999;

// The next token. A number's value goes to *Number; the text of a number,
// name or string to the token text; a user call's record becomes the current
// user function. A lexical error returns VORN_TKN_NONE with the parse error set.
VornInptToken InptPrsrGetToken(double *Number);
// Classifies the identifier standing in the token text (called by the lexer).
VornInptToken InptPrsrLookupKeyword(double *Number);
// The user function whose call the lexer recognised last.
VornUserFuncStruct *InptPrsrCurrentUserFunc();

// A display text for a token and its node, for messages and listings.
std::string InptPrsrTokenName(VornInptToken Token, const VornInptPrsrTreeStruct *Node);
// Writes into the token text a description of an offending token: the prefix,
// the token's name and the node's expression (with its operands' types for
// an operator).
void InptPrsrErrorText(const char *Prefix, VornInptToken Token,
                       const VornInptPrsrTreeStruct *Node);

#endif
