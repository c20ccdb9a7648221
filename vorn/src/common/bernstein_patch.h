// One scalar Bernstein patch over [0, 1]^3 (unused directions of order 1):
// the coefficient arithmetic that products, sums and derivatives of
// tensor-product splines are formed with, patch by patch.
#ifndef VORN_COMMON_BERNSTEIN_PATCH_H
#define VORN_COMMON_BERNSTEIN_PATCH_H

#include <algorithm>
#include <vector>

#include "common/tensor_spline.h"

namespace vorn::tensor
{

struct Coeffs {
    int Order[kMaxDims] = {1, 1, 1};
    std::vector<double> Values; // direction 0 fastest

    int Size() const { return Order[0] * Order[1] * Order[2]; }
    double &At(int i, int j, int k)
    {
        return Values[static_cast<size_t>(i + Order[0] * (j + Order[1] * k))];
    }
    double At(int i, int j, int k) const
    {
        return Values[static_cast<size_t>(i + Order[0] * (j + Order[1] * k))];
    }
};

// Stored coordinate Coord of a Bezier patch (a spline every direction of
// which is Bezier).
Coeffs CoordOf(const Spline &Patch, int Coord);
// The constant Value as a patch of order 1.
Coeffs Constant(double Value);

// Runs Fn(In, Out) on every line of A along d (copied into contiguous arrays),
// producing a line of NewOrder values.
template <class Fn> Coeffs MapAlong(const Coeffs &A, int d, int NewOrder, Fn &&F)
{
    Coeffs out;
    std::copy(A.Order, A.Order + kMaxDims, out.Order);
    out.Order[d] = NewOrder;
    out.Values.assign(static_cast<size_t>(out.Size()), 0.0);
    double in[4 * CAGD_MAX_ORDER], res[4 * CAGD_MAX_ORDER];
    int idx[kMaxDims];
    const int e1 = (d + 1) % kMaxDims, e2 = (d + 2) % kMaxDims;
    for (idx[e2] = 0; idx[e2] < A.Order[e2]; ++idx[e2])
        for (idx[e1] = 0; idx[e1] < A.Order[e1]; ++idx[e1]) {
            for (idx[d] = 0; idx[d] < A.Order[d]; ++idx[d])
                in[idx[d]] = A.At(idx[0], idx[1], idx[2]);
            F(in, res);
            for (idx[d] = 0; idx[d] < NewOrder; ++idx[d])
                out.At(idx[0], idx[1], idx[2]) = res[idx[d]];
        }
    return out;
}

// Derivative along d of a patch over an interval of length Span in d (order
// one less; a patch of order 1 gives the zero patch of order 1).
Coeffs DeriveAlong(const Coeffs &A, int d, double Span);
// The same polynomial of NewOrder >= its order along d.
Coeffs RaiseAlong(const Coeffs &A, int d, int NewOrder);
// The same polynomial with every order raised to at least Orders'.
Coeffs RaiseTo(const Coeffs &A, const int *Orders);
// Product (orders add, minus one).
Coeffs Mult(const Coeffs &A, const Coeffs &B);
// A + Scale B, both raised to the larger orders first.
Coeffs AddScaled(const Coeffs &A, const Coeffs &B, double Scale);

} // namespace vorn::tensor

#endif
