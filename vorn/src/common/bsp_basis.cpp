// Basis kernels on plain arrays (see bsp_basis.h). No allocation anywhere here.
#include "common/bsp_basis.h"

#include <cassert>

namespace vorn::bsp {

namespace {

// Repeated knots make some Cox-de Boor denominators zero; the matching
// numerators are zero too (those basis functions have empty support).
inline double SafeDiv(double Num, double Den)
{
    return Den == 0.0 ? 0.0 : Num / Den;
}

} // namespace

// Both domain ends are settled first, so the bisection starts with t strictly between its bounds.
// With Order 3, Len 4 and knots 0 0 0 1 2 2 2, t = 1 tries mid = 3, moves low there and returns 3:
// an interior knot belongs to the interval on its right.
int FindSpan(const double *KV, int Len, int Order, double t)
{
    int low = Order - 1, high = Len;
    if (t >= KV[high]) {
        // The end of the domain belongs to the last non-empty interval.
        int s = Len - 1;
        while (s > low && KV[s] >= KV[high])
            --s;
        return s;
    }
    if (t <= KV[low]) {
        int s = low;
        // Repeated knots at the domain start are passed over to reach an interval that is not
        // empty; for t before the domain the test fails at once and s stays Order - 1.
        while (s < Len - 1 && KV[s + 1] <= t)
            ++s;
        return s;
    }
    // Invariant: KV[low] <= t < KV[high].
    while (high - low > 1) {
        int mid = (low + high) / 2;
        if (t < KV[mid])
            high = mid;
        else
            low = mid;
    }
    return low;
}

// Raises the degree by one per pass of j, in place: each old value is split between two neighbours
// through temp and saved. With knots 0 0 0 1 2 2 2, Order 3, Span 3 and t = 1.5, Basis goes from 1
// to 0.5 0.5 and then to 0.125 0.625 0.25, which sums to 1.
void BasisFuncs(const double *KV, int Order, int Span, double t, double *Basis)
{
    assert(Order >= 1 && Order <= kMaxOrder);
    double left[kMaxOrder], right[kMaxOrder];
    Basis[0] = 1.0;
    for (int j = 1; j < Order; ++j) {
        left[j] = t - KV[Span + 1 - j];
        right[j] = KV[Span + j] - t;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            double temp = SafeDiv(Basis[r], right[r + 1] + left[j - r]);
            Basis[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        Basis[j] = saved;
    }
}

// Builds the triangular table, then forms for each function r the coefficients a of its k-th
// derivative from those of order k - 1, and multiplies the degree factors in last. Rows of Derivs
// beyond the degree are zeroed, so NumDerivs may exceed Order - 1.
void BasisFuncDerivs(const double *KV, int Order, int Span, double t, int NumDerivs,
                     double *Derivs)
{
    assert(Order >= 1 && Order <= kMaxOrder && NumDerivs >= 0);
    const int p = Order - 1;
    // ndu holds the basis functions of every degree (upper triangle) and the
    // knot differences (lower triangle); per thread so that the stack stays small.
    thread_local double ndu[kMaxOrder][kMaxOrder];
    double left[kMaxOrder], right[kMaxOrder], a[2][kMaxOrder];

    ndu[0][0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = t - KV[Span + 1 - j];
        right[j] = KV[Span + j] - t;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            // The knot difference goes below the diagonal and the value of degree j above it; the
            // derivative pass divides by the former and multiplies by the latter.
            ndu[j][r] = right[r + 1] + left[j - r];
            double temp = SafeDiv(ndu[r][j - 1], ndu[j][r]);
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    for (int j = 0; j <= p; ++j)
        Derivs[j] = ndu[j][p];
    for (int k = p + 1; k <= NumDerivs; ++k)
        for (int j = 0; j <= p; ++j)
            Derivs[k * Order + j] = 0.0;

    const int n = NumDerivs < p ? NumDerivs : p;
    for (int r = 0; r <= p; ++r) {
        int s1 = 0, s2 = 1;
        a[0][0] = 1.0;
        for (int k = 1; k <= n; ++k) {
            double d = 0.0;
            int rk = r - k, pk = p - k;
            if (r >= k) {
                a[s2][0] = SafeDiv(a[s1][0], ndu[pk + 1][rk]);
                d = a[s2][0] * ndu[rk][pk];
            }
            // These limits keep rk + j within 0 .. pk, the functions that exist at degree pk. For
            // p = 2, r = 0, k = 2, rk is -2, so j1 = 2 and j2 = 1 and the loop is skipped.
            int j1 = rk >= -1 ? 1 : -rk;
            int j2 = (r - 1 <= pk) ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j) {
                a[s2][j] = SafeDiv(a[s1][j] - a[s1][j - 1], ndu[pk + 1][rk + j]);
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                a[s2][k] = SafeDiv(-a[s1][k - 1], ndu[pk + 1][r]);
                d += a[s2][k] * ndu[r][pk];
            }
            Derivs[k * Order + r] = d;
            int tmp = s1;
            s1 = s2;
            s2 = tmp;
        }
    }
    // The factor for order k is p (p - 1) ... (p - k + 1); for p = 3 the three derivatives get 3,
    // 6 and 6.
    double factor = p;
    for (int k = 1; k <= n; ++k) {
        for (int j = 0; j <= p; ++j)
            Derivs[k * Order + j] *= factor;
        factor *= (p - k);
    }
}

void BernsteinBasis(int Order, double t, double *Basis)
{
    assert(Order >= 1 && Order <= kMaxOrder);
    // Degree elevation of the basis itself: stable for every t in [0, 1].
    const double s = 1.0 - t;
    Basis[0] = 1.0;
    for (int j = 1; j < Order; ++j) {
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            double temp = Basis[r];
            // For Order 3 and t = 0.25, the linear values 0.75 0.25 become 0.5625 0.375 0.0625.
            Basis[r] = saved + s * temp;
            saved = t * temp;
        }
        Basis[j] = saved;
    }
}

// Goes from the last new knot to the first, using Out and NewKV as workspace, since alpha is
// formed from knots already written. For Order 2, knots 0 0 1 1 and points 0 and 10, inserting
// 0.25 gives alpha = 0.75, so the points become 0, 2.5, 10.
void InsertKnots(const double *KV, int Len, int Order, const double *NewKnots, int NumNew,
                 const double *const *In, int InStride, double *const *Out, int OutStride,
                 int NumCoords, double *NewKV)
{
    assert(NewKV != nullptr);
    const int n = Len - 1, p = Order - 1, m = n + p + 1;
    if (NumNew <= 0) {
        for (int c = 0; c < NumCoords; ++c)
            for (int i = 0; i < Len; ++i)
                Out[c][i * OutStride] = In[c][i * InStride];
        for (int i = 0; i <= m; ++i)
            NewKV[i] = KV[i];
        return;
    }
    const int r = NumNew - 1;
    const int a = FindSpan(KV, Len, Order, NewKnots[0]);
    const int b = FindSpan(KV, Len, Order, NewKnots[r]) + 1;

    // Points and knots that no insertion touches are copied as they are; the
    // rest is built from the right end, one inserted knot at a time.
    for (int c = 0; c < NumCoords; ++c) {
        const double *src = In[c];
        double *dst = Out[c];
        for (int j = 0; j <= a - p; ++j)
            dst[j * OutStride] = src[j * InStride];
        for (int j = b - 1; j <= n; ++j)
            dst[(j + r + 1) * OutStride] = src[j * InStride];
    }
    for (int j = 0; j <= a; ++j)
        NewKV[j] = KV[j];
    for (int j = b + p; j <= m; ++j)
        NewKV[j + r + 1] = KV[j];

    int i = b + p - 1, k = b + p + r;
    for (int j = r; j >= 0; --j) {
        const double x = NewKnots[j];
        // Old knots not below x move to their final place, k - i = j + 1 positions up, one for
        // each new knot still to be placed.
        while (x <= KV[i] && i > a) {
            for (int c = 0; c < NumCoords; ++c)
                Out[c][(k - p - 1) * OutStride] = In[c][(i - p - 1) * InStride];
            NewKV[k] = KV[i];
            --k;
            --i;
        }
        for (int c = 0; c < NumCoords; ++c)
            Out[c][(k - p - 1) * OutStride] = Out[c][(k - p) * OutStride];
        for (int l = 1; l <= p; ++l) {
            const int ind = k - p + l;
            double alpha = NewKV[k + l] - x;
            // Here x equals a knot already placed, so the next point is taken over whole; the
            // division below could be 0 / 0.
            if (alpha == 0.0) {
                for (int c = 0; c < NumCoords; ++c)
                    Out[c][(ind - 1) * OutStride] = Out[c][ind * OutStride];
            }
            else {
                // KV[i - p + l] is at most x, so the divisor is at least alpha and the quotient
                // stays in (0, 1].
                alpha /= NewKV[k + l] - KV[i - p + l];
                for (int c = 0; c < NumCoords; ++c) {
                    double *dst = Out[c];
                    dst[(ind - 1) * OutStride] = alpha * dst[(ind - 1) * OutStride] +
                                                 (1.0 - alpha) * dst[ind * OutStride];
                }
            }
        }
        NewKV[k] = x;
        --k;
    }
}

// Each coordinate is copied to work before its outputs are written, which is what lets In equal
// Right. Points 0, 4, 0 split at t = 0.5 give 0, 2, 2 on the left and 2, 2, 0 on the right.
void BezierSplit(const double *const *In, int InStride, int Order, int NumCoords, double t,
                 double *const *Left, double *const *Right, int OutStride)
{
    assert(Order >= 1 && Order <= kMaxOrder);
    const double s = 1.0 - t;
    double work[kMaxOrder] = {};
    for (int c = 0; c < NumCoords; ++c) {
        for (int i = 0; i < Order; ++i)
            work[i] = In[c][i * InStride];
        if (Left != nullptr)
            Left[c][0] = work[0];
        for (int level = 1; level < Order; ++level) {
            for (int i = 0; i < Order - level; ++i)
                work[i] = s * work[i] + t * work[i + 1];
            if (Left != nullptr)
                Left[c][level * OutStride] = work[0];
        }
        // work[i] now holds the point of level Order - 1 - i: the right half.
        if (Right != nullptr)
            for (int i = 0; i < Order; ++i)
                Right[c][i * OutStride] = work[i];
    }
}

} // namespace vorn::bsp
