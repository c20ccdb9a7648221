// Coefficient arithmetic of scalar Bernstein patches.
#include "common/bernstein_patch.h"

#include "common/bzr_coeffs.h"

namespace vorn::tensor
{

// Does arithmetic on scalar polynomials held as Bernstein coefficients in up to three directions.
// Products add the degrees of their factors, while sums first bring both operands to common orders
// through RaiseTo, which raises one direction at a time. Operands are left unchanged and each
// result is a new value.
Coeffs CoordOf(const Spline &Patch, int Coord)
{
    Coeffs a;
    for (int d = 0; d < Patch.Dims; ++d)
        a.Order[d] = Patch.Dir[d].Order;
    a.Values = Patch.Coords[Coord];
    return a;
}

Coeffs Constant(double Value)
{
    Coeffs a;
    a.Values.assign(1, Value);
    return a;
}

Coeffs DeriveAlong(const Coeffs &A, int d, double Span)
{
    const int k = A.Order[d];
    // A constant has no lower degree to drop to, so the result keeps order 1 with zero
    // coefficients.
    if (k == 1) {
        Coeffs zero = A;
        std::fill(zero.Values.begin(), zero.Values.end(), 0.0);
        return zero;
    }
    return MapAlong(A, d, k - 1, [&](const double *In, double *Out) {
        // Dividing by Span turns the slope over [0, 1] into one over an interval of that length: 6
        // with Span 2 gives 3.
        bzr::DeriveCoeffs(In, k, Out);
        for (int i = 0; i < k - 1; ++i)
            Out[i] /= Span;
    });
}

Coeffs RaiseAlong(const Coeffs &A, int d, int NewOrder)
{
    const int k = A.Order[d];
    if (NewOrder == k)
        return A;
    return MapAlong(A, d, NewOrder,
                    [&](const double *In, double *Out) { bzr::RaiseCoeffs(In, k, NewOrder, Out); });
}

Coeffs RaiseTo(const Coeffs &A, const int *Orders)
{
    Coeffs out = A;
    // Directions already at or above the wanted order are left alone, so the result can exceed
    // Orders there.
    for (int d = 0; d < kMaxDims; ++d)
        if (Orders[d] > out.Order[d])
            out = RaiseAlong(out, d, Orders[d]);
    return out;
}

// With the binomial weights of both factors applied first, the product is a
// plain convolution divided by the binomials of the product's degrees.
Coeffs Mult(const Coeffs &A, const Coeffs &B)
{
    Coeffs out;
    for (int d = 0; d < kMaxDims; ++d)
        out.Order[d] = A.Order[d] + B.Order[d] - 1;
    out.Values.assign(static_cast<size_t>(out.Size()), 0.0);
    auto weight = [](const int *Order, int i, int j, int k) {
        return bzr::Binomial(Order[0] - 1, i) * bzr::Binomial(Order[1] - 1, j) *
               bzr::Binomial(Order[2] - 1, k);
    };
    for (int k1 = 0; k1 < A.Order[2]; ++k1)
        for (int j1 = 0; j1 < A.Order[1]; ++j1)
            for (int i1 = 0; i1 < A.Order[0]; ++i1) {
                // For x(1 - x), the coefficients {0, 1} and {1, 0} have weights of 1 and convolve
                // to {0, 1, 0}; dividing by the binomials 1, 2, 1 below gives {0, 0.5, 0}.
                const double a = A.At(i1, j1, k1) * weight(A.Order, i1, j1, k1);
                for (int k2 = 0; k2 < B.Order[2]; ++k2)
                    for (int j2 = 0; j2 < B.Order[1]; ++j2)
                        for (int i2 = 0; i2 < B.Order[0]; ++i2)
                            out.At(i1 + i2, j1 + j2, k1 + k2) +=
                                a * B.At(i2, j2, k2) * weight(B.Order, i2, j2, k2);
            }
    for (int k = 0; k < out.Order[2]; ++k)
        for (int j = 0; j < out.Order[1]; ++j)
            for (int i = 0; i < out.Order[0]; ++i)
                out.At(i, j, k) /= weight(out.Order, i, j, k);
    return out;
}

Coeffs AddScaled(const Coeffs &A, const Coeffs &B, double Scale)
{
    int orders[kMaxDims];
    for (int d = 0; d < kMaxDims; ++d)
        orders[d] = std::max(A.Order[d], B.Order[d]);
    // Coefficients can be added index by index only at equal orders: 1 - x becomes {1, 1} - {0, 1}
    // = {1, 0}.
    Coeffs sum = RaiseTo(A, orders);
    const Coeffs b = RaiseTo(B, orders);
    for (size_t i = 0; i < sum.Values.size(); ++i)
        sum.Values[i] += Scale * b.Values[i];
    return sum;
}

} // namespace vorn::tensor
