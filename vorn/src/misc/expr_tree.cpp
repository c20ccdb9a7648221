// Arithmetic expressions parsed by recursive descent into trees of nodes and
// evaluated against a parser's 26 variables.
#include "misc_expr.h"
#include "common/exception_guard.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>


// Turns expression text into a heap tree and computes it from 26 variables. VornE2TExpr2Tree runs
// a DescentParser whose methods call one another from the loosest binding to the tightest: Sum,
// Product, Unary, Power, Primary. The tree stores variable indexes, not values, so one tree can be
// evaluated again after VornE2TSetParamValue. It holds no pointer to the parser struct, and the
// caller frees the two separately.
struct VornE2TParserStruct {
    double Vars[26];
    int Error;
};

// A node owns its children. Negate and Func use Left only, and Number and Variable have neither
// child.
struct VornE2TExprNodeStruct {
    enum Kind { Number, Variable, Negate, Add, Sub, Mul, Div, Pow, Func } K;
    double Value;  // Number
    int Index;     // Variable; Func: the function
    VornE2TExprNodeStruct *Left, *Right;
};

namespace vorn::misc::expr
{

using Node = VornE2TExprNodeStruct;

// Bounds the parser's own recursion through parentheses, signs and exponents.
constexpr int kMaxDepth = 256;
// Chains like 1+1+...+1 make trees as deep as they are long, and evaluating
// and freeing recurse through them: longer ones are refused.
constexpr int kMaxNodes = 10000;

// The position here is the Index of a Func node and the case number in Apply, so both must keep
// the same order.
const char *const kFuncs[] = {"sin", "cos", "tan", "asin", "acos", "atan", "sqrt",
                              "abs", "exp", "ln",  "log", "floor", "ceil", "sign"};
constexpr int kNumFuncs = sizeof(kFuncs) / sizeof(kFuncs[0]);

void FreeNode(Node *N)
{
    if (N == nullptr)
        return;
    FreeNode(N->Left);
    FreeNode(N->Right);
    delete N;
}

// Takes over L and R even when it fails: they are freed here, so callers just pass the null on. No
// error code is set; VornE2TExpr2Tree supplies one. A sum of 5000 ones needs 9999 nodes and fits,
// while 5001 ones need 10001 and are refused.
Node *NewNode(int &Budget, Node::Kind K, Node *L = nullptr, Node *R = nullptr)
{
    Node *n = --Budget >= 0 ? new (std::nothrow) Node{K, 0.0, 0, L, R} : nullptr;
    if (n == nullptr) {
        FreeNode(L);
        FreeNode(R);
    }
    return n;
}

class DescentParser
{
  public:
    DescentParser(const char *Text, int &Error) : P(Text), Err(Error) {}

    Node *Whole()
    {
        Node *n = Sum(0);
        if (n == nullptr)
            return nullptr;
        Skip();
        // Text left after a complete sum is an error: "1)" gives the parenthesis code, "1 2" the
        // trailing one.
        if (*P != '\0') {
            Fail(*P == ')' ? VORN_E2T_ERR_PARENTHESIS : VORN_E2T_ERR_TRAILING);
            FreeNode(n);
            return nullptr;
        }
        return n;
    }

  private:
    const char *P;
    // Refers to the parser struct's Error, so the code outlives this object.
    int &Err;
    int Nodes = kMaxNodes;

    void Skip()
    {
        while (std::isspace(static_cast<unsigned char>(*P)))
            ++P;
    }
    Node *Fail(int Code)
    {
        // The first code is kept, as it lies nearest the cause.
        if (Err == VORN_E2T_NO_ERROR)
            Err = Code;
        return nullptr;
    }

    // The loop groups from the left: 8-3-2 becomes (8-3)-2 = 3.
    Node *Sum(int Depth)
    {
        Node *left = Product(Depth);
        while (left != nullptr) {
            Skip();
            if (*P != '+' && *P != '-')
                break;
            const Node::Kind k = *P++ == '+' ? Node::Add : Node::Sub;
            Node *right = Product(Depth);
            if (right == nullptr) {
                FreeNode(left);
                return nullptr;
            }
            // A null from NewNode ends the loop, with both operands already freed.
            left = NewNode(Nodes, k, left, right);
        }
        return left;
    }

    // Works like Sum one level tighter, so 8/4/2 is (8/4)/2 = 1.
    Node *Product(int Depth)
    {
        Node *left = Unary(Depth);
        while (left != nullptr) {
            Skip();
            if (*P != '*' && *P != '/')
                break;
            const Node::Kind k = *P++ == '*' ? Node::Mul : Node::Div;
            Node *right = Unary(Depth);
            if (right == nullptr) {
                FreeNode(left);
                return nullptr;
            }
            left = NewNode(Nodes, k, left, right);
        }
        return left;
    }

    // A leading sign binds looser than ^: -2^2 is -(2^2).
    Node *Unary(int Depth)
    {
        // A run of signs recurses here without reaching Primary, so the depth is checked in both
        // places.
        if (Depth > kMaxDepth)
            return Fail(VORN_E2T_ERR_TOO_DEEP);
        Skip();
        if (*P == '-' || *P == '+') {
            const bool negate = *P++ == '-';
            Node *operand = Unary(Depth + 1);
            if (operand == nullptr)
                return nullptr;
            return negate ? NewNode(Nodes, Node::Negate, operand) : operand;
        }
        return Power(Depth);
    }

    Node *Power(int Depth)
    {
        Node *base = Primary(Depth);
        if (base == nullptr)
            return nullptr;
        Skip();
        if (*P != '^')
            return base;
        ++P;
        // Going through Unary allows a signed exponent as in 2^-1 and makes 2^3^2 mean 2^(3^2) =
        // 512.
        Node *exponent = Unary(Depth + 1); // right to left
        if (exponent == nullptr) {
            FreeNode(base);
            return nullptr;
        }
        return NewNode(Nodes, Node::Pow, base, exponent);
    }

    Node *Primary(int Depth)
    {
        if (Depth > kMaxDepth)
            return Fail(VORN_E2T_ERR_TOO_DEEP);
        Skip();
        if (*P == '\0' || *P == ')' || std::strchr("+-*/^", *P) != nullptr)
            return Fail(*P == ')' ? VORN_E2T_ERR_PARENTHESIS : VORN_E2T_ERR_MISSING_OPERAND);
        if (*P == '(') {
            ++P;
            Node *inner = Sum(Depth + 1);
            if (inner == nullptr)
                return nullptr;
            Skip();
            // "(1" ends too early and gives the parenthesis code; "(1 2)" stops at the 2 and gives
            // the trailing code.
            if (*P != ')') {
                FreeNode(inner);
                return Fail(*P == '\0' ? VORN_E2T_ERR_PARENTHESIS : VORN_E2T_ERR_TRAILING);
            }
            ++P;
            return inner;
        }
        if (std::isdigit(static_cast<unsigned char>(*P)) || *P == '.') {
            char *end = nullptr;
            const double v = std::strtod(P, &end);
            // A lone "." gets here but is no number, so strtod consumes nothing.
            if (end == P)
                return Fail(VORN_E2T_ERR_BAD_CHARACTER);
            P = end;
            Node *n = NewNode(Nodes, Node::Number);
            if (n != nullptr)
                n->Value = v;
            return n;
        }
        if (!std::isalpha(static_cast<unsigned char>(*P)))
            return Fail(VORN_E2T_ERR_BAD_CHARACTER);
        char name[16];
        size_t len = 0;
        while (std::isalnum(static_cast<unsigned char>(*P))) {
            // len keeps counting after the buffer is full, so a name of 16 or more characters is
            // refused below instead of being matched by its first 15.
            if (len + 1 < sizeof(name))
                name[len] = static_cast<char>(std::tolower(static_cast<unsigned char>(*P)));
            ++len;
            ++P;
        }
        if (len + 1 > sizeof(name))
            return Fail(VORN_E2T_ERR_UNKNOWN_NAME);
        name[len] = '\0';
        // One letter is a variable, in either case: x and X both give index 23.
        if (len == 1) {
            Node *n = NewNode(Nodes, Node::Variable);
            if (n != nullptr)
                n->Index = name[0] - 'a';
            return n;
        }
        if (std::strcmp(name, "pi") == 0) {
            Node *n = NewNode(Nodes, Node::Number);
            if (n != nullptr)
                n->Value = M_PI;
            return n;
        }
        for (int f = 0; f < kNumFuncs; ++f) {
            if (std::strcmp(name, kFuncs[f]) != 0)
                continue;
            Skip();
            if (*P != '(')
                return Fail(VORN_E2T_ERR_MISSING_OPERAND);
            // Primary stops at the closing parenthesis, so sin(x)^2 squares the sine; Power
            // applies the ^ afterwards.
            Node *arg = Primary(Depth + 1); // the parenthesised argument
            if (arg == nullptr)
                return nullptr;
            Node *n = NewNode(Nodes, Node::Func, arg);
            if (n != nullptr)
                n->Index = f;
            return n;
        }
        return Fail(VORN_E2T_ERR_UNKNOWN_NAME);
    }
};

// Angles are in radians; ln is the natural logarithm and log the decimal one. The default case is
// sign, index 13, which gives 0 for NaN too.
double Apply(int F, double X)
{
    switch (F) {
    case 0: return std::sin(X);
    case 1: return std::cos(X);
    case 2: return std::tan(X);
    case 3: return std::asin(X);
    case 4: return std::acos(X);
    case 5: return std::atan(X);
    case 6: return std::sqrt(X);
    case 7: return std::fabs(X);
    case 8: return std::exp(X);
    case 9: return std::log(X);
    case 10: return std::log10(X);
    case 11: return std::floor(X);
    case 12: return std::ceil(X);
    default: return X > 0.0 ? 1.0 : X < 0.0 ? -1.0 : 0.0;
    }
}

// Domains are not checked: the square root of -1 yields NaN, which passes up through the
// arithmetic.
double Eval(const double *Vars, const Node *N)
{
    switch (N->K) {
    case Node::Number: return N->Value;
    case Node::Variable: return Vars[N->Index];
    case Node::Negate: return -Eval(Vars, N->Left);
    case Node::Add: return Eval(Vars, N->Left) + Eval(Vars, N->Right);
    case Node::Sub: return Eval(Vars, N->Left) - Eval(Vars, N->Right);
    case Node::Mul: return Eval(Vars, N->Left) * Eval(Vars, N->Right);
    case Node::Div: return Eval(Vars, N->Left) / Eval(Vars, N->Right);
    case Node::Pow: return std::pow(Eval(Vars, N->Left), Eval(Vars, N->Right));
    case Node::Func: return Apply(N->Index, Eval(Vars, N->Left));
    }
    return 0.0;
}

} // namespace vorn::misc::expr

namespace e2t = vorn::misc::expr;

extern "C" {

// All variables start at 0; null means out of memory.
VornE2TParserStruct *VornE2TExpr2TreeInit(void)
{
    auto *p = new (std::nothrow) VornE2TParserStruct;
    if (p != nullptr) {
        std::memset(p->Vars, 0, sizeof(p->Vars));
        p->Error = VORN_E2T_NO_ERROR;
    }
    return p;
}

void VornE2TExpr2TreeFree(VornE2TParserStruct *Parser) try { delete Parser; } catch (...) {
    vorn::ReportEscapingException(__func__);
}

VornE2TExprNodeStruct *VornE2TExpr2Tree(VornE2TParserStruct *Parser, const char *Text)
try {
    if (Parser == nullptr)
        return nullptr;
    // Clears the code of an earlier parse, since Fail would otherwise keep the old one.
    Parser->Error = VORN_E2T_NO_ERROR;
    if (Text == nullptr) {
        Parser->Error = VORN_E2T_ERR_EMPTY;
        return nullptr;
    }
    const char *t = Text;
    while (std::isspace(static_cast<unsigned char>(*t)))
        ++t;
    if (*t == '\0') {
        Parser->Error = VORN_E2T_ERR_EMPTY;
        return nullptr;
    }
    e2t::Node *tree = e2t::DescentParser(Text, Parser->Error).Whole();
    // NewNode also returns null without a code when the node budget is spent, so a null tree still
    // leaves an error to report.
    if (tree == nullptr && Parser->Error == VORN_E2T_NO_ERROR)
        Parser->Error = VORN_E2T_ERR_TOO_DEEP; // out of memory on the way
    return tree;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// A null Parser reports the same code as empty text.
int VornE2TParseError(const VornE2TParserStruct *Parser)
try {
    return Parser != nullptr ? Parser->Error : VORN_E2T_ERR_EMPTY;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Index 0 is a and 25 is z; anything else is refused with FALSE.
VornBType VornE2TSetParamValue(VornE2TParserStruct *Parser, double Value, int Index)
try {
    if (Parser == nullptr || Index < 0 || Index >= 26)
        return FALSE;
    Parser->Vars[Index] = Value;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// A null argument gives 0.0, which is also a valid result, so a failed parse has to be noticed
// through VornE2TParseError or the null tree.
double VornE2TEvalTree(const VornE2TParserStruct *Parser, const VornE2TExprNodeStruct *Tree)
try {
    if (Parser == nullptr || Tree == nullptr)
        return 0.0;
    return e2t::Eval(Parser->Vars, Tree);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Frees the whole tree, so it takes the root; null is accepted.
void VornE2TFreeTree(VornE2TExprNodeStruct *Tree) try { e2t::FreeNode(Tree); } catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
