// Exact algebra of tensor-product splines of one, two or three directions:
// products (coordinate by coordinate, dot, cross), sums and differences.
//
// Both operands are cut into Bezier patches over the union of their breaks;
// patches multiply by the Bernstein product formula and add after degree
// raising, and the patches are joined back. Each joint then keeps only the
// multiplicity its continuity needs (the smaller continuity of the two
// operands there), so results have the knots a hand computation would give.
// Rational operands are multiplied in homogeneous form; sums of rational
// operands with different weights are formed as (w2 X1 + w1 X2) / (w1 w2).
#ifndef VORN_COMMON_TENSOR_ALGEBRA_H
#define VORN_COMMON_TENSOR_ALGEBRA_H

#include "common/tensor_spline.h"

namespace vorn::tensor
{

enum class ProductKind {
    // Coordinate by coordinate; a scalar operand (one coordinate) scales
    // every coordinate of the other; missing coordinates count as zero.
    Coordwise,
    // One coordinate: the sum of the coordinate products.
    Dot,
    // Three coordinates (missing ones zero): A x B.
    Cross,
};

// Both operands have the same number of directions and, direction by
// direction, the same domain (within the parameter tolerance). False
// (reported through Report) otherwise.
bool Product(const Spline &A, const Spline &B, ProductKind Kind, Spline &Out, ReportFunc Report);

// A + Sign * B, coordinate by coordinate (missing coordinates zero).
bool Sum(const Spline &A, const Spline &B, double Sign, Spline &Out, ReportFunc Report);

// Every stored coordinate but the weight multiplied by Scale (in place).
void ScaleCoords(Spline &S, double Scale);

} // namespace vorn::tensor

#endif
