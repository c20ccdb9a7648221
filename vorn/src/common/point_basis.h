// Basis rows of single points for the point evaluators, which run once per
// call: the span tried first where the previous point of the same direction
// fell (a caller walking along a curve or surface stays in one span for many
// points), and the triangular scheme unrolled for the order. The results are
// those of FindSpan and BasisFuncs, bit for bit.
#ifndef VORN_COMMON_POINT_BASIS_H
#define VORN_COMMON_POINT_BASIS_H

#include "common/bsp_basis.h"

namespace vorn::bsp
{

// FindSpan(KV, Len, Order, t), trying Hint (a span found before on any knot
// vector; checked against these knots) first; Hint becomes the result.
inline int FindSpanHinted(const double *KV, int Len, int Order, double t, int &Hint)
{
    const int s = Hint;
    if (s >= Order - 1 && s < Len && KV[s] <= t && t < KV[s + 1])
        return s;
    return Hint = FindSpan(KV, Len, Order, t);
}

// The knots the basis functions of span s read are ordered, and the span is
// not empty (O(order), checked per point where a full scan would be O(length)).
inline bool SpanKnotsOrdered(const double *KV, int Span, int Order)
{
    for (int i = Span - Order + 2; i <= Span + Order - 1; ++i)
        if (!(KV[i] >= KV[i - 1]))
            return false;
    return KV[Span + 1] > KV[Span];
}

// BasisFuncs for an order known at compile time.
template <int K>
inline void BasisFuncsOf(const double *KV, int Span, double t, double *Basis)
{
    double left[K], right[K];
    Basis[0] = 1.0;
    for (int j = 1; j < K; ++j) {
        left[j] = t - KV[Span + 1 - j];
        right[j] = KV[Span + j] - t;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            const double den = right[r + 1] + left[j - r];
            const double temp = den == 0.0 ? 0.0 : Basis[r] / den;
            Basis[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        Basis[j] = saved;
    }
}

// BasisFuncs, unrolled for the common orders.
inline void PointBasis(const double *KV, int Order, int Span, double t, double *Basis)
{
    switch (Order) {
    case 2:
        BasisFuncsOf<2>(KV, Span, t, Basis);
        break;
    case 3:
        BasisFuncsOf<3>(KV, Span, t, Basis);
        break;
    case 4:
        BasisFuncsOf<4>(KV, Span, t, Basis);
        break;
    case 6:
        BasisFuncsOf<6>(KV, Span, t, Basis);
        break;
    default:
        BasisFuncs(KV, Order, Span, t, Basis);
        break;
    }
}

} // namespace vorn::bsp

#endif
