// A small arithmetic expression in x (numbers, + - * / ^, parentheses, abs
// exp log sqrt sin cos tan), parsed once and evaluated many times. Scripts
// never reach it: it knows nothing but x.
#ifndef VORN_USER_MAPPING_EXPR_H
#define VORN_USER_MAPPING_EXPR_H

#include <string>
#include <vector>

namespace vorn::user
{

class MappingExpr
{
  public:
    // False with the reason in Error when Text does not parse.
    bool Parse(const char *Text, std::string &Error);
    double Eval(double X) const;

    enum class Op { Num, X, Add, Sub, Mul, Div, Pow, Neg, Abs, Exp, Log, Sqrt, Sin, Cos, Tan };
    struct Node {
        Op Kind;
        double Value;
    };

  private:
    std::vector<Node> Code; // postfix
};

} // namespace vorn::user

#endif
