// The expression tree of MVEXPLICIT, its parser and its degree pass.
#ifndef KELMO_INTERP_VORN_MV_EXPLICIT_TREE_H
#define KELMO_INTERP_VORN_MV_EXPLICIT_TREE_H

#include <memory>
#include <string>
#include <vector>

namespace vorn_mvexplicit {

enum class NodeKind { Number, Name, Add, Sub, Mul, Div, Power, Negate, Other };

struct Node;
using NodePtr = std::unique_ptr<Node>;

struct Node {
    NodeKind Kind;
    double Value = 0;  // Number
    std::string Name;  // Name, upper case
    NodePtr Left;      // binary operators
    NodePtr Right;     // binary operators; the operand of Negate
};

// Parses one expression of the script language's operators, optionally ended
// by ";" and blanks. Null with a message on a syntax error or on text after
// the ";". Constants of the script language become numbers; calls,
// comparisons and strings become Other nodes.
NodePtr ParseExplicitExpression(const std::string &Text, std::string *Error);

// The variable index of a name (its first letter, A is 0), -1 when that is no
// variable below Dim.
int VariableOf(const Node &Name, int Dim);

// The first pass: validates the tree as a sum of monomials and raises
// MaxDegrees to each variable's highest degree. False with the message.
bool SumDegrees(const Node &Tree, int Dim, std::vector<int> &MaxDegrees, std::string *Error);

} // namespace vorn_mvexplicit

#endif
