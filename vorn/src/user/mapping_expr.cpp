// The mapping expression: recursive descent into postfix code, evaluated on
// a small stack.
#include "mapping_expr.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vorn::user
{

namespace mapping_expr_detail
{

// Turns an arithmetic expression into a postfix list of nodes once, then evaluates that list as
// often as needed. Parser has one method per precedence level, from Expr down through Term, Unary
// and Power to Primary, and each appends its operator only after its operands, so "1+2*3" becomes
// 1 2 3 Mul Add. The methods share the read pointer, the output list and a nesting count, and a
// false result ends the whole parse. MappingExpr::Parse drives them and discards partial code on
// failure; both Eval overloads go through Run, which replays the list on a fixed stack.
struct Parser {
    const char *P;
    std::vector<MappingExpr::Node> &Out;
    std::string Error;
    bool Letters = false;
    int Depth = 0;

    void Skip()
    {
        while (*P != '\0' && std::isspace(static_cast<unsigned char>(*P)))
            P++;
    }
    // Keeps the first reason given, which is the one nearest the trouble, and returns false so
    // that callers can fail in one statement.
    bool Fail(const std::string &Why)
    {
        if (Error.empty())
            Error = Why;
        return false;
    }
    bool Expr()
    {
        // Bounds the recursion, and so the native call stack, for input such as a long run of '('.
        // The outermost call takes one level, which leaves 199 nested parentheses. Failing paths
        // skip the decrement, which is harmless because the parse ends there.
        if (++Depth > 200)
            return Fail("expression nested too deep");
        if (!Term())
            return false;
        for (Skip(); *P == '+' || *P == '-'; Skip()) {
            const char op = *P++;
            if (!Term())
                return false;
            // Emitting inside the loop makes the operators left-associative: "8-3-2" gives 8 3 Sub
            // 2 Sub, which is 3.
            Out.push_back({op == '+' ? MappingExpr::Op::Add : MappingExpr::Op::Sub, 0});
        }
        Depth--;
        return true;
    }
    bool Term()
    {
        if (!Unary())
            return false;
        for (Skip(); *P == '*' || *P == '/'; Skip()) {
            const char op = *P++;
            if (!Unary())
                return false;
            Out.push_back({op == '*' ? MappingExpr::Op::Mul : MappingExpr::Op::Div, 0});
        }
        return true;
    }
    bool Unary()
    {
        Skip();
        if (*P == '-' || *P == '+') {
            const char op = *P++;
            // Signs recurse without passing through Expr, so a run like "----1" has to be counted
            // here as well.
            if (++Depth > 200)
                return Fail("expression nested too deep");
            if (!Unary())
                return false;
            Depth--;
            if (op == '-')
                Out.push_back({MappingExpr::Op::Neg, 0});
            return true;
        }
        return Power();
    }
    // '^' binds tighter than a leading minus on its left and is right-associative.
    bool Power()
    {
        if (!Primary())
            return false;
        Skip();
        if (*P == '^') {
            P++;
            if (++Depth > 200)
                return Fail("expression nested too deep");
            // The exponent is read by Unary, which allows "2^-1" and leads back into Power, so
            // "2^3^2" is 2^9 = 512. A leading minus is applied after the power: "-2^2" is -4.
            if (!Unary())
                return false;
            Depth--;
            Out.push_back({MappingExpr::Op::Pow, 0});
        }
        return true;
    }
    bool Primary()
    {
        Skip();
        if (*P == '(') {
            P++;
            if (!Expr())
                return false;
            Skip();
            if (*P != ')')
                return Fail("')' expected");
            P++;
            return true;
        }
        if (std::isdigit(static_cast<unsigned char>(*P)) || *P == '.') {
            char *end = nullptr;
            const double v = std::strtod(P, &end);
            // A lone "." gets past the test above, but strtod consumes nothing and leaves end at
            // P.
            if (end == P)
                return Fail("malformed number");
            P = end;
            Out.push_back({MappingExpr::Op::Num, v});
            return true;
        }
        if (std::isalpha(static_cast<unsigned char>(*P))) {
            const char *start = P;
            while (std::isalnum(static_cast<unsigned char>(*P)))
                P++;
            const std::string name(start, static_cast<size_t>(P - start));
            // With Letters a single letter is a variable in either case, stored as its index: 'c'
            // and 'C' both give 2. Longer names fall through to the functions, so "ab" is an
            // unknown name and not a product.
            if (Letters && name.size() == 1) {
                const int c = std::tolower(static_cast<unsigned char>(name[0]));
                Out.push_back({MappingExpr::Op::Var, static_cast<double>(c - 'a')});
                return true;
            }
            if (!Letters && (name == "x" || name == "X")) {
                Out.push_back({MappingExpr::Op::X, 0});
                return true;
            }
            static const struct {
                const char *Name;
                MappingExpr::Op Kind;
            } funcs[] = {{"abs", MappingExpr::Op::Abs},   {"exp", MappingExpr::Op::Exp},
                         {"log", MappingExpr::Op::Log},   {"sqrt", MappingExpr::Op::Sqrt},
                         {"sin", MappingExpr::Op::Sin},   {"cos", MappingExpr::Op::Cos},
                         {"tan", MappingExpr::Op::Tan}};
            for (const auto &f : funcs)
                if (name == f.Name) {
                    Skip();
                    if (*P != '(')
                        return Fail("'(' expected after " + name);
                    P++;
                    if (!Expr())
                        return false;
                    Skip();
                    if (*P != ')')
                        return Fail("')' expected");
                    P++;
                    Out.push_back({f.Kind, 0});
                    return true;
                }
            return Fail("unknown name \"" + name + "\"");
        }
        if (*P == '\0')
            return Fail("unexpected end of expression");
        return Fail(std::string("unexpected character '") + *P + "'");
    }
};

} // namespace mapping_expr_detail

bool MappingExpr::Parse(const char *Text, std::string &Error, bool Letters)
{
    Code.clear();
    // Out refers to Code itself, so nodes land there during the parse. A null Text is read as
    // empty and fails with "unexpected end of expression".
    mapping_expr_detail::Parser parser{Text != nullptr ? Text : "", Code, {}};
    parser.Letters = Letters;
    bool ok = parser.Expr();
    parser.Skip();
    // Expr stops at the first character it can't use, so leftovers such as the ')' in "1+2)" or
    // the 'x' in "2x" are caught here.
    if (ok && *parser.P != '\0')
        ok = parser.Fail(std::string("unexpected character '") + *parser.P + "'");
    if (!ok) {
        Error = parser.Error;
        Code.clear();
    }
    return ok;
}

double MappingExpr::Eval(double X) const
{
    return Run(X, nullptr);
}

double MappingExpr::Eval(const double *Vars) const
{
    return Run(0, Vars);
}

double MappingExpr::Run(double X, const double *Vars) const
{
    double stack[256];
    int top = 0;
    for (const Node &n : Code) {
        // The parser's depth limit doesn't bound this stack: each level of "1+1*(1+1*(..." leaves
        // two operands waiting, so 128 levels parse but evaluate to NaN.
        if (top >= 256)
            return std::nan("");
        switch (n.Kind) {
        case Op::Num: stack[top++] = n.Value; break;
        case Op::X: stack[top++] = X; break;
        case Op::Var: stack[top++] = Vars != nullptr ? Vars[static_cast<int>(n.Value)] : 0; break;
        case Op::Neg: stack[top - 1] = -stack[top - 1]; break;
        case Op::Abs: stack[top - 1] = std::fabs(stack[top - 1]); break;
        case Op::Exp: stack[top - 1] = std::exp(stack[top - 1]); break;
        case Op::Log: stack[top - 1] = std::log(stack[top - 1]); break;
        case Op::Sqrt: stack[top - 1] = std::sqrt(stack[top - 1]); break;
        case Op::Sin: stack[top - 1] = std::sin(stack[top - 1]); break;
        case Op::Cos: stack[top - 1] = std::cos(stack[top - 1]); break;
        case Op::Tan: stack[top - 1] = std::tan(stack[top - 1]); break;
        // The right operand is on top and is popped first. All binary operators arrive here and
        // the last branch is pow, so a new Op needs a case or branch of its own.
        default: {
            const double b = stack[--top], a = stack[top - 1];
            stack[top - 1] = n.Kind == Op::Add   ? a + b
                             : n.Kind == Op::Sub ? a - b
                             : n.Kind == Op::Mul ? a * b
                             : n.Kind == Op::Div ? a / b
                                                 : std::pow(a, b);
        }
        }
    }
    // Empty code, as left by a failed Parse, ends with top at 0 and gives NaN.
    return top == 1 ? stack[0] : std::nan("");
}

} // namespace vorn::user
