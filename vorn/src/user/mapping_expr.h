// A small arithmetic expression (numbers, + - * / ^, parentheses, abs exp
// log sqrt sin cos tan), parsed once and evaluated many times: in x alone,
// or with Letters in the 26 variables a .. z (index 0 .. 25).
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
    bool Parse(const char *Text, std::string &Error, bool Letters = false);
    double Eval(double X) const;
    // Vars: 26 values, a .. z (an expression parsed with Letters).
    double Eval(const double *Vars) const;

    enum class Op { Num, X, Var, Add, Sub, Mul, Div, Pow, Neg, Abs, Exp, Log, Sqrt, Sin, Cos, Tan };
    struct Node {
        Op Kind;
        double Value;
    };

  private:
    double Run(double X, const double *Vars) const;
    std::vector<Node> Code; // postfix
};

} // namespace vorn::user

#endif
