// Tokenizer, operator-precedence parser and evaluator of field expressions.
#include "KelmoDllAlgebraicExpr.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

// Turns the text of a field expression into a tree of nodes and computes that tree's value.
// VrnMdlrExprParseText upper-cases the text, clears the parser state and runs VrnMdlrExprParse,
// which pulls tokens one by one and reduces them on a stack by priority; VrnMdlrExprEval later
// walks the finished tree. The last token, the error code and this variable table are shared
// between calls, so the state must be reset before a parse and the variables filled before an
// evaluation. The caller owns the returned tree and releases it with VrnMdlrExprFree.
double VrnMdlrExprVariables[26] = {};

namespace
{

// Zero is no token code: it stands for the start of the text, where a minus sign is unary.
int LastToken = 0;
int ErrorCode = VRN_MDLR_EXPR_OK;

// A complete operand is marked on the stack by this offset on its type.
constexpr int kComplete = 1000;
// Filling slot 99 already raises the stack error, so at most 98 entries can wait above the start
// marker.
constexpr int kStackSize = 100;
// Longer digit runs do not fit the number buffer and are refused.
constexpr int kMaxNumberLength = 254;

// A function marked complete (its code plus 1000) fails this test, so a finished SIN(X) is never
// given a second operand.
bool IsFunction(int Code)
{
    return Code >= VRN_MDLR_EXPR_ABS && Code <= VRN_MDLR_EXPR_TAN;
}

bool IsBinary(int Code)
{
    return Code >= VRN_MDLR_EXPR_PLUS && Code <= VRN_MDLR_EXPR_POWER;
}

// How strongly an operator binds when it waits on the stack and when it
// comes in: a stacked operator is reduced before an incoming one that does
// not bind more strongly.
struct Priority {
    int OnStack;
    int Incoming;
};

// Equal operators reduce from the left because the stacked value is the higher one: 2^3^2 meets 60
// against 50, reduces first and gives 64, not 512.
Priority PriorityOf(int Code)
{
    if (IsFunction(Code))
        return {100, 90};
    switch (Code) {
    case VRN_MDLR_EXPR_PLUS:
    case VRN_MDLR_EXPR_MINUS:
        return {20, 10};
    case VRN_MDLR_EXPR_MULT:
    case VRN_MDLR_EXPR_DIV:
        return {40, 30};
    case VRN_MDLR_EXPR_POWER:
        return {60, 50};
    // Stacked negation (65) beats an incoming power (50), so -2^2 is (-2)^2 = 4. Its own incoming
    // 70 lets it be pushed above a waiting power or another negation, as in 2^-1.
    case VRN_MDLR_EXPR_NEGATE:
        return {65, 70};
    case VRN_MDLR_EXPR_OPEN_PAREN:
        return {5, 110};
    // An incoming 0 lies below every stacked value, so a closing parenthesis or the end forces
    // reductions and is itself never pushed.
    case VRN_MDLR_EXPR_CLOSE_PAREN:
        return {120, 0};
    case VRN_MDLR_EXPR_NUMBER:
    case VRN_MDLR_EXPR_VARIABLE:
        return {120, 110};
    default: // start and end
        return {5, 0};
    }
}

bool StartsWith(const char *Text, int Pos, const char *Word)
{
    return std::strncmp(Text + Pos, Word, std::strlen(Word)) == 0;
}

int Returned(int Token)
{
    LastToken = Token;
    return Token;
}

int Fail()
{
    ErrorCode = VRN_MDLR_EXPR_ERR_UNKNOWN_TOKEN;
    return Returned(VRN_MDLR_EXPR_ERROR);
}

// A complete operand leaving the stack for its parent loses its mark.
VrnMdlrExprNodeStruct *Taken(VrnMdlrExprNodeStruct *Node)
{
    if (Node->Type >= kComplete)
        Node->Type -= kComplete;
    return Node;
}

// Uses malloc because VrnMdlrExprFree releases nodes with free. Returns null when memory runs out,
// which the parser reports as a full stack.
VrnMdlrExprNodeStruct *NewNode(int Type, double Value)
{
    auto *node = static_cast<VrnMdlrExprNodeStruct *>(std::malloc(sizeof(VrnMdlrExprNodeStruct)));
    if (node != nullptr)
        *node = {nullptr, nullptr, Type, Value};
    return node;
}

} // namespace

void VrnMdlrExprResetState()
{
    LastToken = 0;
    ErrorCode = VRN_MDLR_EXPR_OK;
}

int VrnMdlrExprErrorCode()
{
    return ErrorCode;
}

// Each return goes through Returned or Fail so that LastToken is current when the next minus sign
// is classified. *Value is written for numbers and variables only; other tokens leave the earlier
// value there.
int VrnMdlrExprGetToken(const char *Text, int *Pos, double *Value)
{
    int &pos = *Pos;
    const int length = static_cast<int>(std::strlen(Text));
    while (pos < length && (Text[pos] == ' ' || Text[pos] == '\t'))
        pos++;
    if (pos >= length)
        return Returned(VRN_MDLR_EXPR_END);
    const unsigned char c = static_cast<unsigned char>(Text[pos]);
    const bool nextIsLetter = pos + 1 < length && std::isalpha(static_cast<unsigned char>(Text[pos + 1]));
    // A letter is a variable only if no letter follows it: X2 reads as X and then 2, while XY is
    // tried as a word and refused.
    if (std::isalpha(c) && !nextIsLetter) {
        *Value = std::toupper(c) - 'A';
        pos++;
        return Returned(VRN_MDLR_EXPR_VARIABLE);
    }
    if (std::isdigit(c) || c == '.') {
        int end = pos;
        while (end < length && (std::isdigit(static_cast<unsigned char>(Text[end])) || Text[end] == '.'))
            end++;
        if (end - pos > kMaxNumberLength)
            return Fail();
        // Scanning a copy of just the digit run keeps sscanf from reading an exponent: in 2E3 the
        // number is 2, and E comes next as a variable.
        const std::string digits(Text + pos, Text + end);
        double number = 0;
        // A lone point scans to no number and counts as 0.
        if (std::sscanf(digits.c_str(), "%lf", &number) != 1)
            number = 0;
        *Value = number;
        pos = end;
        return Returned(VRN_MDLR_EXPR_NUMBER);
    }
    struct Single {
        char Ch;
        int Code;
    };
    static const Single kSingles[] = {{'(', VRN_MDLR_EXPR_OPEN_PAREN},
                                      {')', VRN_MDLR_EXPR_CLOSE_PAREN},
                                      {'*', VRN_MDLR_EXPR_MULT},
                                      {'+', VRN_MDLR_EXPR_PLUS},
                                      {'/', VRN_MDLR_EXPR_DIV},
                                      {'^', VRN_MDLR_EXPR_POWER}};
    for (const Single &s : kSingles)
        if (c == s.Ch) {
            pos++;
            return Returned(s.Code);
        }
    if (c == '-') {
        pos++;
        // The sign is unary at the start, after an operator or after an opening parenthesis. After
        // an operand, a closing parenthesis or a function name it is a subtraction.
        const bool unary = LastToken == 0 ||
                           (LastToken >= VRN_MDLR_EXPR_PLUS && LastToken <= VRN_MDLR_EXPR_NEGATE) ||
                           LastToken == VRN_MDLR_EXPR_OPEN_PAREN;
        return Returned(unary ? VRN_MDLR_EXPR_NEGATE : VRN_MDLR_EXPR_MINUS);
    }
    if (StartsWith(Text, pos, "ARC")) {
        pos += 3;
        double ignored;
        // The nested call skips blanks, so ARC SIN equals ARCSIN. Its LastToken is then
        // overwritten with the combined code.
        switch (VrnMdlrExprGetToken(Text, Pos, &ignored)) {
        case VRN_MDLR_EXPR_COS:
            return Returned(VRN_MDLR_EXPR_ARCCOS);
        case VRN_MDLR_EXPR_SIN:
            return Returned(VRN_MDLR_EXPR_ARCSIN);
        case VRN_MDLR_EXPR_TAN:
            return Returned(VRN_MDLR_EXPR_ARCTAN);
        default:
            return Fail();
        }
    }
    // A word is known by its first letters; what follows is the next token.
    struct Word {
        const char *Text;
        int Code;
    };
    // SQRT must stand before SQR, or SQRT(4) would match SQR and leave T as a variable.
    static const Word kWords[] = {{"ABS", VRN_MDLR_EXPR_ABS},   {"COS", VRN_MDLR_EXPR_COS},
                                  {"EXP", VRN_MDLR_EXPR_EXP},   {"LOG", VRN_MDLR_EXPR_LOG},
                                  {"LN", VRN_MDLR_EXPR_LN},     {"SIN", VRN_MDLR_EXPR_SIN},
                                  {"SQRT", VRN_MDLR_EXPR_SQRT}, {"SQR", VRN_MDLR_EXPR_SQR},
                                  {"TAN", VRN_MDLR_EXPR_TAN}};
    for (const Word &w : kWords)
        if (StartsWith(Text, pos, w.Text)) {
            pos += static_cast<int>(std::strlen(w.Text));
            return Returned(w.Code);
        }
    return Fail();
}

// The stack holds a start marker, waiting operators and complete operands. For 1+2*3 the incoming
// * (30) is pushed over the stacked + (20); at the end 2*3 is reduced first, then 1+6, leaving the
// root alone in slot 1. An error code left from an earlier parse ends the loop at once and yields
// null.
VrnMdlrExprNodeStruct *VrnMdlrExprParse(const char *Text, int *Pos)
{
    VrnMdlrExprNodeStruct *stack[kStackSize] = {};
    int t = 0;
    stack[0] = NewNode(VRN_MDLR_EXPR_START, 0);
    const auto failWith = [&](int Code) {
        if (ErrorCode == VRN_MDLR_EXPR_OK)
            ErrorCode = Code;
    };
    if (stack[0] == nullptr) {
        failWith(VRN_MDLR_EXPR_ERR_STACK_FULL);
        return nullptr;
    }
    double value = 0;
    int token = VrnMdlrExprGetToken(Text, Pos, &value);
    while (ErrorCode == VRN_MDLR_EXPR_OK) {
        // Finds the topmost entry not yet complete, which decides the next step. The start marker
        // is never marked, so the search ends at slot 0.
        int i = t;
        while (i > 0 && stack[i]->Type >= kComplete)
            i--;
        const int c = stack[i]->Type;
        if (PriorityOf(c).OnStack <= PriorityOf(token).Incoming) {
            VrnMdlrExprNodeStruct *node = NewNode(token, value);
            if (node == nullptr) {
                failWith(VRN_MDLR_EXPR_ERR_STACK_FULL);
                break;
            }
            // The node goes on the stack before the depth check, so the clean-up below frees it
            // when the check fails.
            stack[++t] = node;
            if (t >= kStackSize - 1) {
                failWith(VRN_MDLR_EXPR_ERR_STACK_FULL);
                break;
            }
            token = VrnMdlrExprGetToken(Text, Pos, &value);
            continue;
        }
        if (token == VRN_MDLR_EXPR_CLOSE_PAREN && c == VRN_MDLR_EXPR_OPEN_PAREN) {
            // Exactly one complete operand must lie between the parentheses; an empty pair fails
            // here.
            if (t - i != 1) {
                failWith(VRN_MDLR_EXPR_ERR_PAREN_MISMATCH);
                break;
            }
            VrnMdlrExprNodeStruct *operand = stack[t];
            std::free(stack[i]);
            // A function directly below the parenthesis takes the operand and becomes complete
            // itself. This is the one place where a function gets its operand, so SIN X without
            // parentheses ends as a syntax error.
            if (i >= 1 && IsFunction(stack[i - 1]->Type)) {
                stack[i - 1]->Child = Taken(operand);
                stack[i - 1]->Type += kComplete;
                stack[i] = stack[t] = nullptr;
                t -= 2;
            } else {
                stack[i] = operand;
                stack[t] = nullptr;
                t -= 1;
            }
            token = VrnMdlrExprGetToken(Text, Pos, &value);
            continue;
        }
        if (token == VRN_MDLR_EXPR_CLOSE_PAREN && c == VRN_MDLR_EXPR_START) {
            failWith(VRN_MDLR_EXPR_ERR_PAREN_MISMATCH);
            break;
        }
        if (token == VRN_MDLR_EXPR_END && c == VRN_MDLR_EXPR_START) {
            // Empty text leaves no operand, and 2(3) leaves two with no operator between them;
            // both are incomplete.
            if (t != 1) {
                failWith(VRN_MDLR_EXPR_ERR_INCOMPLETE);
                break;
            }
            VrnMdlrExprNodeStruct *root = Taken(stack[1]);
            std::free(stack[0]);
            return root;
        }
        // Extends the group to be reduced down over the complete operands just below the waiting
        // entry, so for 2*3 it starts at the 2 and t - k is 2.
        int k = i;
        while (k - 1 >= 0 && stack[k - 1]->Type >= kComplete)
            k--;
        if (k < 1) {
            failWith(VRN_MDLR_EXPR_ERR_INCOMPLETE);
            break;
        }
        switch (t - k) {
        case 0:
            if (c == VRN_MDLR_EXPR_NUMBER || c == VRN_MDLR_EXPR_VARIABLE)
                stack[t]->Type += kComplete;
            else
                failWith(VRN_MDLR_EXPR_ERR_NO_OPERAND);
            break;
        case 1:
            if (stack[t - 1]->Type == VRN_MDLR_EXPR_NEGATE) {
                stack[t - 1]->Child = Taken(stack[t]);
                stack[t - 1]->Type += kComplete;
                stack[t--] = nullptr;
            } else {
                // An opening parenthesis here was never closed, as in (1 at the end of the text.
                failWith(stack[t - 1]->Type == VRN_MDLR_EXPR_OPEN_PAREN
                             ? VRN_MDLR_EXPR_ERR_PAREN_MISMATCH
                             : VRN_MDLR_EXPR_ERR_SYNTAX);
            }
            break;
        case 2:
            if (IsBinary(stack[t - 1]->Type)) {
                VrnMdlrExprNodeStruct *op = stack[t - 1];
                op->Child = Taken(stack[t]);
                op->Child2 = Taken(stack[t - 2]);
                op->Type += kComplete;
                stack[t - 2] = op;
                // Emptied slots are cleared because their nodes now belong to the operator;
                // otherwise the clean-up could free them twice.
                stack[t - 1] = stack[t] = nullptr;
                t -= 2;
            } else {
                failWith(VRN_MDLR_EXPR_ERR_BINARY_EXPECTED);
            }
            break;
        default:
            // Operands side by side (an operand, then a parenthesised one):
            // no reduction applies, so stop rather than retry forever.
            failWith(VRN_MDLR_EXPR_ERR_SYNTAX);
            break;
        }
    }
    // On failure each remaining stack entry owns a separate subtree, so freeing entry by entry
    // releases every node once.
    for (int j = 0; j <= t; j++)
        if (stack[j] != nullptr) {
            stack[j]->Type %= kComplete;
            VrnMdlrExprFree(stack[j]);
        }
    return nullptr;
}

// The functions in token order, from ABS to TAN.
using Unary = double (*)(double);
constexpr Unary kFunctions[] = {
    [](double V) { return std::fabs(V); }, [](double V) { return std::acos(V); },
    [](double V) { return std::asin(V); }, [](double V) { return std::atan(V); },
    [](double V) { return std::cos(V); },  [](double V) { return std::exp(V); },
    [](double V) { return std::log(V); },  [](double V) { return std::log10(V); },
    [](double V) { return std::sin(V); },  [](double V) { return V * V; },
    [](double V) { return std::sqrt(V); }, [](double V) { return std::tan(V); },
};
// Checks only the count; a token added or moved in the enum needs its entry at the same position
// here.
static_assert(std::size(kFunctions) == VRN_MDLR_EXPR_TAN - VRN_MDLR_EXPR_ABS + 1);

// The binary operators in token order, from PLUS to POWER (left, right).
using Binary = double (*)(double, double);
constexpr Binary kOperators[] = {
    [](double L, double R) { return L + R; },          [](double L, double R) { return L - R; },
    [](double L, double R) { return L * R; },          [](double L, double R) { return L / R; },
    [](double L, double R) { return std::pow(L, R); },
};
static_assert(std::size(kOperators) == VRN_MDLR_EXPR_POWER - VRN_MDLR_EXPR_PLUS + 1);

// Recursive, with angles in radians as in the C library. The codes must be free of the completion
// mark, which the parser removes as it links each node to its parent. A missing node counts as 0.
double VrnMdlrExprEval(const VrnMdlrExprNodeStruct *Node)
{
    if (Node == nullptr)
        return 0;
    if (IsFunction(Node->Type))
        return kFunctions[Node->Type - VRN_MDLR_EXPR_ABS](VrnMdlrExprEval(Node->Child));
    if (IsBinary(Node->Type)) {
        // The left operand first, as the expression reads.
        const double left = VrnMdlrExprEval(Node->Child2);
        return kOperators[Node->Type - VRN_MDLR_EXPR_PLUS](left, VrnMdlrExprEval(Node->Child));
    }
    switch (Node->Type) {
    case VRN_MDLR_EXPR_NEGATE:
        return -VrnMdlrExprEval(Node->Child);
    case VRN_MDLR_EXPR_NUMBER:
        return Node->Value;
    case VRN_MDLR_EXPR_VARIABLE: {
        const int index = static_cast<int>(Node->Value);
        // Guards the table against letters outside A to Z, which isalpha accepts in some locales.
        return index >= 0 && index < 26 ? VrnMdlrExprVariables[index] : 0;
    }
    default:
        return 0;
    }
}

void VrnMdlrExprFree(VrnMdlrExprNodeStruct *Node)
{
    if (Node == nullptr)
        return;
    VrnMdlrExprFree(Node->Child);
    VrnMdlrExprFree(Node->Child2);
    std::free(Node);
}

// Upper-casing is needed because the tokenizer knows its words in capitals only. A null Text is
// parsed as empty and so gives the incomplete error.
VrnMdlrExprNodeStruct *VrnMdlrExprParseText(const char *Text, int *Error)
{
    std::string upper = Text != nullptr ? Text : "";
    for (char &ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    VrnMdlrExprResetState();
    int pos = 0;
    VrnMdlrExprNodeStruct *tree = VrnMdlrExprParse(upper.c_str(), &pos);
    if (ErrorCode != VRN_MDLR_EXPR_OK) {
        VrnMdlrExprFree(tree);
        tree = nullptr;
    }
    if (Error != nullptr)
        *Error = ErrorCode;
    return tree;
}
