// MVEXPLICIT: the polynomial text is parsed here on its own, so nothing of it
// ever reaches the interpreter's shared input; text after the first ";" is
// refused rather than left to run later.
#include "VornMVExplicit.h"

#include <cmath>
#include <string>
#include <vector>

#include "VornFuncTables.h"
#include "VornInterpErrors.h"
#include "VornMVExplicitTree.h"
#include "mvar.h"

namespace {

using namespace vorn_mvexplicit;

constexpr int kMaxDimension = 1000;
// Caps the whole grid of coefficients, not the number of terms: A^99+B^99+C^99+D^99 has four terms
// but needs 100*100*100*100 = 1e8 coefficients and is refused.
constexpr long long kMaxCoefficients = 10000000;

// The number of variables the text needs: the position of its highest letter.
int LettersNeeded(const std::string &Text)
{
    // The search runs from Z down, so the first hit is the highest letter: "A*C" gives 3, and a
    // text without letters gives 0.
    for (int letter = 25; letter >= 0; --letter)
        for (char ch : Text)
            if (ch == 'A' + letter || ch == 'a' + letter)
                return letter + 1;
    return 0;
}

// Builds the coefficients with a sign walk over the sum.
class Builder
{
  public:
    Builder(MvarMVStruct *MV, int Dim) : mv_(MV), dim_(Dim) {}

    // Splits the tree at Add and Sub, flipping the sign for the right side of a Sub, so A-(B-C)
    // adds C with +1. The tree must have passed SumDegrees with the same Dim: indices from
    // VariableOf and denominators are used here without a check.
    void Sum(const Node &N, double Sign)
    {
        if (N.Kind == NodeKind::Add || N.Kind == NodeKind::Sub) {
            Sum(*N.Left, Sign);
            Sum(*N.Right, N.Kind == NodeKind::Add ? Sign : -Sign);
            return;
        }
        double coefficient = Sign;
        std::vector<int> degrees(dim_, 0);
        Term(N, coefficient, degrees);
        // Like terms share a slot, so they are added up: A+2*A stores 3. Slot 1 of Points holds
        // the x values of an E1 point type.
        mv_->Points[1][MeshIndex(degrees)] += coefficient;
    }

  private:
    void Term(const Node &N, double &Coefficient, std::vector<int> &Degrees)
    {
        switch (N.Kind) {
        case NodeKind::Number:
            Coefficient *= N.Value;
            break;
        case NodeKind::Name:
            ++Degrees[VariableOf(N, dim_)];
            break;
        case NodeKind::Mul:
            Term(*N.Left, Coefficient, Degrees);
            Term(*N.Right, Coefficient, Degrees);
            break;
        case NodeKind::Div:
            Term(*N.Left, Coefficient, Degrees);
            Coefficient /= N.Right->Value;
            break;
        case NodeKind::Power:
            // The exponent is cut exactly as in TermDegrees; a different rounding could index past
            // the orders that were allocated.
            Degrees[VariableOf(*N.Left, dim_)] += static_cast<int>(std::trunc(N.Right->Value));
            break;
        case NodeKind::Negate:
            Term(*N.Right, Coefficient, Degrees);
            Coefficient = -Coefficient;
            break;
        default: // refused by the degree pass
            break;
        }
    }

    int MeshIndex(const std::vector<int> &Degrees) const
    {
        // With strides 1 and 3, the degrees (2, 1) give 2*1 + 1*3 = 5.
        int index = 0;
        for (int d = 0; d < dim_; ++d)
            index += Degrees[d] * mv_->SubSpaces[d];
        return index;
    }

    MvarMVStruct *mv_;
    int dim_;
};

VPObjectStruct *Build(const Node &Tree, int Dim, const std::vector<int> &MaxDegrees)
{
    std::vector<int> orders(Dim);
    long long coefficients = 1;
    for (int d = 0; d < Dim; ++d) {
        orders[d] = MaxDegrees[d] + 1;
        coefficients *= orders[d];
        if (coefficients > kMaxCoefficients) {
            VornNonFatalError("MVExplicit: Polynomial too large");
            return nullptr;
        }
    }
    MvarMVStruct *mv = MvarMVNew(Dim, MVAR_POWER_TYPE, CAGD_PT_E1_TYPE, orders.data());
    if (mv == nullptr)
        return nullptr;
    for (int d = 0; d < Dim; ++d)
        mv->Orders[d] = mv->Lengths[d];
    // Sum adds into these slots, so they must start from zero.
    for (long long i = 0; i < coefficients; ++i)
        mv->Points[1][i] = 0.0;
    Builder(mv, Dim).Sum(Tree, 1.0);
    return VPGenMULTIVARObject(mv);
}

} // namespace

VPObjectStruct *InptEvalMVExplicit(const double *Dim, const char *Expr)
{
    std::string text = Expr != nullptr ? Expr : "";
    int needed = LettersNeeded(text);
    double rounded = Dim != nullptr ? std::round(*Dim) : 0.0;
    // NaN needs the finite test, since its comparison with needed is false and would let it
    // through.
    if (!std::isfinite(rounded) || rounded < needed) {
        VornNonFatalError("MVExplicit: Found variable larger than dimension");
        return nullptr;
    }
    // The range must be known before the cast to int and before vectors of dim entries are made.
    if (rounded < 1 || rounded > kMaxDimension) {
        VornNonFatalError("MVExplicit: Dimension out of range");
        return nullptr;
    }
    const int dim = static_cast<int>(rounded);

    std::string error;
    NodePtr tree = ParseExplicitExpression(text, &error);
    if (tree == nullptr) {
        VornNonFatalError("%s", error.c_str());
        return nullptr;
    }
    std::vector<int> maxDegrees(dim, 0);
    // This pass validates the tree and finds the highest degrees; only then can Build size the
    // grid and fill it.
    if (!SumDegrees(*tree, dim, maxDegrees, &error)) {
        VornNonFatalError("%s", error.c_str());
        return nullptr;
    }
    return Build(*tree, dim, maxDegrees);
}
