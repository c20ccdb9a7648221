// Reading tokens from the input reader.
#include "VornInptLexer.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "VornFuncTables.h"
#include "VornInptEval.h"
#include "VornInptQueue.h"
#include "VornInterpErrors.h"
#include "VrnInterpHostFunctions.h"

namespace {

// Builds tokens from single characters. The first character after white space picks the reader:
// string, identifier, number or punctuation, and an identifier is looked up as soon as it has been
// read. Besides the returned token, results leave by shared state, the token text and
// CurrentUserFunc, so a caller must use them before it asks for the next token. InptPrsrGetToken
// stores each token as the previous one, by which the next '-' is read as a sign or a subtraction.
VornUserFuncStruct *CurrentUserFunc = nullptr;

bool IsSpace(int Chr)
{
    return Chr >= 0 && Chr <= 255 && std::isspace(Chr);
}

bool IsDigit(int Chr)
{
    return Chr >= '0' && Chr <= '9';
}

int SkipSpaces(int KeepHash)
{
    int Chr;
    do
        Chr = InptPrsrGetChar(KeepHash);
    while (IsSpace(Chr));
    return Chr;
}

// The record standing for a host function called by this name, when the
// name is followed by '(' and the host offers it; records are kept for the
// run, one per name.
VornUserFuncStruct *HostFunction(const std::string &Name)
{
    VrnInterpHostFunctions *Functions = VrnInterpGetHostFunctions();
    if (Functions == nullptr)
        return nullptr;
    // Peeks past white space, so "F (" is a call too; the character found is put back for the next
    // read.
    const int Next = SkipSpaces(0);
    InptPrsrUnGetChar(Next);
    if (Next != '(' || !Functions->Has(Name))
        return nullptr;
    static std::map<std::string, std::unique_ptr<VornUserFuncStruct>> Records;
    // Indexing adds an empty entry for a new name, which is filled just below. A record does not
    // move as the map grows, so pointers to it held by tree nodes stay valid.
    std::unique_ptr<VornUserFuncStruct> &Record = Records[Name];
    if (Record == nullptr) {
        Record = std::make_unique<VornUserFuncStruct>();
        std::snprintf(Record->Name, sizeof(Record->Name), "%s", Name.c_str());
        Record->IsFunction = 1;
        Record->IsHostFunction = true;
        Record->HostName = Name;
    }
    return Record.get();
}

// Text is taken by value because ReadNumber passes the token text itself, which is assigned to
// here.
VornInptToken LexError(int Code, std::string Text)
{
    VornInterpTokenText() = std::move(Text);
    InptPrsrSetParseError(Code);
    return VORN_TKN_NONE;
}

// Starts after the opening quote. A backslash is dropped and the next character taken as it
// stands, so \" stores a quote and \n the letter n. A string of exactly VORN_LEXER_MAX_STRING
// characters is accepted, since the closing quote is tested before the length.
VornInptToken ReadString()
{
    std::string &Text = VornInterpTokenText();
    Text.clear();
    for (;;) {
        int Chr = InptPrsrGetChar(1);
        if (Chr == '"')
            return VORN_TKN_STRING;
        if (Chr == '\\')
            Chr = InptPrsrGetChar(1);
        // Control characters, bytes beyond ASCII and runaway strings end the
        // string: they mostly mean a missing closing quote.
        if (Chr < 0x20 || Chr > 0x7f || Text.size() >= VORN_LEXER_MAX_STRING) {
            InptPrsrSetParseError(IP_ERR_STR_TOO_LONG);
            return VORN_TKN_NONE;
        }
        Text.push_back(static_cast<char>(Chr));
    }
}

VornInptToken ReadIdentifier(int Chr, double *Number)
{
    std::string &Text = VornInterpTokenText();
    Text.clear();
    while ((Chr >= 0 && Chr <= 255 && std::isalnum(Chr)) || Chr == '_' || Chr == '@') {
        // Upper case throughout makes names and keywords case-insensitive.
        Text.push_back(static_cast<char>(std::toupper(Chr)));
        Chr = InptPrsrGetChar(0);
    }
    // Has to go back before the lookup, which itself reads on to look for '('.
    InptPrsrUnGetChar(Chr);
    return InptPrsrLookupKeyword(Number);
}

VornInptToken ReadNumber(int Chr, double *Number)
{
    std::string &Text = VornInterpTokenText();
    Text.clear();
    while (IsDigit(Chr) || Chr == '.' || Chr == 'E' || Chr == 'e') {
        Text.push_back(static_cast<char>(Chr));
        Chr = InptPrsrGetChar(0);
    }
    // A negative exponent: "1e-3" is one number, while "1e+3" is not.
    if (Chr == '-' && (Text.back() == 'E' || Text.back() == 'e')) {
        // For "1e-3" the first loop stops with "1e"; this one stores the '-' and then the 3. In
        // "5-3" the text ends in 5, so the '-' is left to be a token of its own.
        do {
            Text.push_back(static_cast<char>(Chr));
            Chr = InptPrsrGetChar(0);
        } while (IsDigit(Chr) || Chr == '.');
    }
    InptPrsrUnGetChar(Chr);
    // A text without a valid numeric prefix (a lone ".") is no number at all.
    if (std::sscanf(Text.c_str(), "%lf", Number) != 1)
        return LexError(IP_ERR_UNDEF_TOKEN, Text);
    return VORN_TKN_NUMBER;
}

// "=", "<", ">" and "!" may be followed by "=".
VornInptToken ReadComparison(VornInptToken Alone, VornInptToken WithEqual)
{
    const int Next = InptPrsrGetChar(0);
    if (Next == '=')
        return WithEqual;
    InptPrsrUnGetChar(Next);
    return Alone;
}

VornInptToken ReadDoubled(int Chr, VornInptToken Token)
{
    const int Next = InptPrsrGetChar(0);
    if (Next == Chr)
        return Token;
    return LexError(IP_ERR_UNDEF_TOKEN, std::string{static_cast<char>(Chr), static_cast<char>(Next)});
}

// After these tokens an operand is expected, so "-" negates.
bool MinusIsUnary(VornInptToken Previous)
{
    // In "a*-b" the '-' follows '*' and negates. In "(a)-b" it follows ')', which lies just past
    // the second range, and subtracts.
    return Previous == VORN_TKN_NONE || (Previous >= VORN_TKN_PLUS && Previous <= VORN_TKN_COLON) ||
           (Previous >= VORN_TKN_CMP_EQUAL && Previous <= VORN_TKN_OPEN_PAREN);
}

VornInptToken ReadToken(double *Number)
{
    const int Chr = SkipSpaces(0);
    if (Chr == '"')
        return ReadString();
    if (Chr >= 0 && Chr <= 255 && std::isalpha(Chr))
        return ReadIdentifier(Chr, Number);
    if (IsDigit(Chr) || Chr == '.')
        return ReadNumber(Chr, Number);
    switch (Chr) {
    case '+': return VORN_TKN_PLUS;
    case '*': return VORN_TKN_MULT;
    case '/': return VORN_TKN_DIV;
    case '^': return VORN_TKN_POWER;
    case '(': return VORN_TKN_OPEN_PAREN;
    case ')': return VORN_TKN_CLOSE_PAREN;
    case ',': return VORN_TKN_COMMA;
    case ':': return VORN_TKN_COLON;
    case ';': return VORN_TKN_END;
    case '=': return ReadComparison(VORN_TKN_EQUAL, VORN_TKN_CMP_EQUAL);
    case '<': return ReadComparison(VORN_TKN_CMP_LESS, VORN_TKN_CMP_LESS_EQUAL);
    case '>': return ReadComparison(VORN_TKN_CMP_GREAT, VORN_TKN_CMP_GREAT_EQUAL);
    case '!': return ReadComparison(VORN_TKN_BOOL_NOT, VORN_TKN_CMP_NOT_EQUAL);
    case '&': return ReadDoubled(Chr, VORN_TKN_BOOL_AND);
    case '|': return ReadDoubled(Chr, VORN_TKN_BOOL_OR);
    case '-':
        return MinusIsUnary(InptPrsrGetPrevToken()) ? VORN_TKN_UNARY_MINUS : VORN_TKN_MINUS;
    default:
        return LexError(IP_ERR_UNDEF_TOKEN, std::string(1, static_cast<char>(Chr)));
    }
}

// COMMENT, a delimiter, any text, the same delimiter.
void SkipCommentBlock()
{
    // The delimiter is whatever character comes first: in COMMENT $ text $ it is '$', which the
    // text therefore cannot contain.
    const int Delimiter = SkipSpaces(1);
    int Chr;
    do
        Chr = InptPrsrGetChar(1);
    while (Chr != Delimiter);
}

} // namespace

VornInptToken InptPrsrGetToken(double *Number)
{
    const VornInptToken Token = ReadToken(Number);
    InptPrsrSetPrevToken(Token);
    return Token;
}

// The order of the lookups decides who wins a name: a user function if '(' follows, then
// built-ins, FUNCTION and PROCEDURE, host functions, constants, and last a plain variable.
VornInptToken InptPrsrLookupKeyword(double *Number)
{
    const std::string &Text = VornInterpTokenText();
    if (Text == "COMMENT") {
        SkipCommentBlock();
        // Goes to ReadToken, not InptPrsrGetToken, so a '-' after the comment is still judged by
        // the token before it.
        return ReadToken(Number);
    }
    for (VornUserFuncStruct *Func = VornUserFuncList(); Func != nullptr; Func = Func->Pnext) {
        if (Text != Func->Name)
            continue;
        const int Next = SkipSpaces(0);
        InptPrsrUnGetChar(Next);
        if (Next == '(') {
            CurrentUserFunc = Func;
            return VORN_TKN_USER_FUNC;
        }
        break;
    }
    if (const VornInptToken Token = VornFuncTableLookup(Text.c_str()); Token != VORN_TKN_NONE)
        return Token;
    if (Text == "FUNCTION")
        return VORN_TKN_FUNCTION;
    if (Text == "PROCEDURE")
        return VORN_TKN_PROCEDURE;
    if (VornUserFuncStruct *Host = HostFunction(Text)) {
        CurrentUserFunc = Host;
        return VORN_TKN_USER_FUNC;
    }
    if (const VornInptPrsrConstTableStruct *Constant = VornConstantLookup(Text.c_str())) {
        // The value comes from the table in full; the text gets the six significant digits of %g.
        // Text refers to the token text, so the constant's name is gone after this.
        char Printed[64];
        std::snprintf(Printed, sizeof(Printed), "%g", Constant->Value);
        VornInterpTokenText() = Printed;
        *Number = Constant->Value;
        return VORN_TKN_NUMBER;
    }
    return VORN_TKN_NAME;
}

VornUserFuncStruct *InptPrsrCurrentUserFunc()
{
    return CurrentUserFunc;
}
