// The degree pass over an explicit polynomial's tree: a sum of terms, each a
// product of numbers, variables, constant denominators and powers.
#include "VornMVExplicitTree.h"

#include <algorithm>
#include <cmath>

namespace vorn_mvexplicit {

namespace {

const char *const kUnsupportedParam = "Explicit: Unsupported parameter detected";
const char *const kUnsupportedType = "Explicit: Unsupported expression type detected";
const char *const kDivision = "Explicit: Division by constants only";
const char *const kPower = "Explicit: Invalid power expression";
const char *const kDivisionByZero = "Explicit: Division by zero";
// Limits one power only. Degrees still add up over a product, so A^99*A^99 reaches degree 198.
constexpr int kMaxPower = 99;

bool Fail(std::string *Error, const char *Message)
{
    *Error = Message;
    return false;
}

// Adds one term's exponents into Degrees, which the caller hands in zeroed and with Dim entries. A
// sum inside a product ends in the default case, so (A+B)*C is refused and not expanded.
bool TermDegrees(const Node &N, int Dim, std::vector<int> &Degrees, std::string *Error)
{
    switch (N.Kind) {
    case NodeKind::Mul:
        return TermDegrees(*N.Left, Dim, Degrees, Error) &&
               TermDegrees(*N.Right, Dim, Degrees, Error);
    case NodeKind::Div:
        // The denominator must be a Number node as parsed: A/2/4 passes because each Div has its
        // own number on the right, while A/(2*4) is refused.
        if (N.Right->Kind != NodeKind::Number)
            return Fail(Error, kDivision);
        if (N.Right->Value == 0.0)
            return Fail(Error, kDivisionByZero);
        return TermDegrees(*N.Left, Dim, Degrees, Error);
    case NodeKind::Power: {
        int variable = N.Left->Kind == NodeKind::Name ? VariableOf(*N.Left, Dim) : -1;
        if (variable < 0 || N.Right->Kind != NodeKind::Number)
            return Fail(Error, kPower);
        double exponent = std::trunc(N.Right->Value);
        // Written so that NaN fails as well. The cut comes first, so 99.9 counts as 99 and passes.
        // A^-2 never gets this far, as its right side is a Negate node.
        if (!(exponent >= 0 && exponent <= kMaxPower))
            return Fail(Error, kPower);
        Degrees[variable] += static_cast<int>(exponent);
        return true;
    }
    case NodeKind::Negate:
        return TermDegrees(*N.Right, Dim, Degrees, Error);
    case NodeKind::Number:
        return true;
    case NodeKind::Name: {
        int variable = VariableOf(N, Dim);
        if (variable < 0)
            return Fail(Error, kUnsupportedParam);
        ++Degrees[variable];
        return true;
    }
    default:
        return Fail(Error, kUnsupportedType);
    }
}

void RaiseTo(std::vector<int> &MaxDegrees, const std::vector<int> &Degrees)
{
    for (size_t d = 0; d < MaxDegrees.size(); ++d)
        MaxDegrees[d] = std::max(MaxDegrees[d], Degrees[d]);
}

} // namespace

int VariableOf(const Node &Name, int Dim)
{
    if (Name.Kind != NodeKind::Name || Name.Name.empty())
        return -1;
    // Only the first character counts, so ABC and A1 both mean A. An underscore lies 30 above 'A'
    // and is turned away by the limit of 26, even when Dim is larger.
    int index = Name.Name[0] - 'A';
    return index >= 0 && index < 26 && index < Dim ? index : -1;
}

bool SumDegrees(const Node &Tree, int Dim, std::vector<int> &MaxDegrees, std::string *Error)
{
    switch (Tree.Kind) {
    case NodeKind::Add:
    case NodeKind::Sub:
        return SumDegrees(*Tree.Left, Dim, MaxDegrees, Error) &&
               SumDegrees(*Tree.Right, Dim, MaxDegrees, Error);
    case NodeKind::Number:
        return true;
    case NodeKind::Name: {
        int variable = VariableOf(Tree, Dim);
        if (variable < 0)
            return Fail(Error, kUnsupportedParam);
        MaxDegrees[variable] = std::max(MaxDegrees[variable], 1);
        return true;
    }
    case NodeKind::Mul:
    case NodeKind::Div:
    case NodeKind::Power: {
        // Each term starts from zero, and RaiseTo then keeps the larger value per variable:
        // A*A^2+B^2 gives (3, 2).
        std::vector<int> degrees(Dim, 0);
        if (!TermDegrees(Tree, Dim, degrees, Error))
            return false;
        RaiseTo(MaxDegrees, degrees);
        return true;
    }
    default:
        return Fail(Error, kUnsupportedType);
    }
}

} // namespace vorn_mvexplicit
