// Scalar Bezier patch kernels of the zero solver (zeros_patch.h).
#include "mvar/zeros_patch.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>


namespace vorn::mvar::patch {

namespace {

// Strides of the lines along Dir and the number of lines below/above it.
struct LineLayout {
    int Stride = 1;  // distance between points of a line
    int Below = 1;   // lines interleaved below Dir (= Stride)
    int Above = 1;   // blocks above Dir
    int Order = 1;
};

LineLayout Layout(int Dim, const int *Orders, int Dir)
{
    LineLayout l;
    for (int d = 0; d < Dir; ++d)
        l.Stride *= Orders[d];
    l.Below = l.Stride;
    for (int d = Dir + 1; d < Dim; ++d)
        l.Above *= Orders[d];
    l.Order = Orders[Dir];
    return l;
}

// Out[i] = Row . (the i-th run of K values of In), i < Count. Inlined into
// DotRows so that a K known at compile time unrolls the inner sum.
[[gnu::always_inline]] inline void DotRowsOf(const double *In, int Count, int K, const double *Row,
                                             double *Out)
{
    for (int i = 0; i < Count; ++i) {
        const double *p = In + static_cast<size_t>(i) * K;
        double sum = 0.0;
        for (int j = 0; j < K; ++j)
            sum += Row[j] * p[j];
        Out[i] = sum;
    }
}

// The same with K known to the compiler.
template <int K> void DotRows(const double *In, int Count, const double *Row, double *Out)
{
    DotRowsOf(In, Count, K, Row, Out);
}

// Smallest and largest of many values, in four independent lanes so that
// the comparisons do not wait on each other (and vectorise).
struct Range {
    double Lo[4] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double Hi[4] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

    void Add(const double *V, int N)
    {
        int i = 0;
        for (; i + 4 <= N; i += 4)
            for (int k = 0; k < 4; ++k) {
                Lo[k] = std::min(Lo[k], V[i + k]);
                Hi[k] = std::max(Hi[k], V[i + k]);
            }
        for (; i < N; ++i) {
            Lo[0] = std::min(Lo[0], V[i]);
            Hi[0] = std::max(Hi[0], V[i]);
        }
    }
    // The values P[j + Gap] - P[j], j < N.
    void AddDifferences(const double *P, int Gap, int N)
    {
        int i = 0;
        for (; i + 4 <= N; i += 4)
            for (int k = 0; k < 4; ++k) {
                const double v = P[i + k + Gap] - P[i + k];
                Lo[k] = std::min(Lo[k], v);
                Hi[k] = std::max(Hi[k], v);
            }
        for (; i < N; ++i) {
            const double v = P[i + Gap] - P[i];
            Lo[0] = std::min(Lo[0], v);
            Hi[0] = std::max(Hi[0], v);
        }
    }
    void Result(double &Min, double &Max) const
    {
        Min = std::min(std::min(Lo[0], Lo[1]), std::min(Lo[2], Lo[3]));
        Max = std::max(std::max(Hi[0], Hi[1]), std::max(Hi[2], Hi[3]));
    }
};

// Min and max over every other index, for each index r along Dir.
void Columns(const double *In, int Dim, const int *Orders, int Dir, double *Lo, double *Hi)
{
    const LineLayout l = Layout(Dim, Orders, Dir);
    if (l.Below == 1) {
        // Lines along Dir are contiguous: one pass over them.
        for (int r = 0; r < l.Order; ++r) {
            Lo[r] = HUGE_VAL;
            Hi[r] = -HUGE_VAL;
        }
        for (int a = 0; a < l.Above; ++a) {
            const double *p = In + a * l.Order;
            for (int r = 0; r < l.Order; ++r) {
                Lo[r] = std::min(Lo[r], p[r]);
                Hi[r] = std::max(Hi[r], p[r]);
            }
        }
        return;
    }
    // Index r along Dir: in each block above Dir, a contiguous run of Below.
    for (int r = 0; r < l.Order; ++r) {
        Range range;
        for (int a = 0; a < l.Above; ++a)
            range.Add(In + a * l.Below * l.Order + r * l.Stride, l.Below);
        range.Result(Lo[r], Hi[r]);
    }
}

// Where the hull of the points (r / (k - 1), Lo[r] .. Hi[r]) meets zero.
bool HullOfColumns(const double *Lo, const double *Hi, int k, double &A, double &B)
{
    if (k == 1) {
        A = 0.0;
        B = 1.0;
        return Lo[0] <= 0.0 && Hi[0] >= 0.0;
    }
    double a = HUGE_VAL, b = -HUGE_VAL;
    auto take = [&](double x) {
        a = std::min(a, x);
        b = std::max(b, x);
    };
    const double step = 1.0 / (k - 1);
    for (int r = 0; r < k; ++r)
        if (Lo[r] <= 0.0 && Hi[r] >= 0.0)
            take(r * step);
    for (int r = 0; r < k; ++r)
        for (int s = r + 1; s < k; ++s) {
            const double vs[2] = {Lo[r], Hi[r]}, ws[2] = {Lo[s], Hi[s]};
            for (double v : vs)
                for (double w : ws)
                    if ((v < 0.0 && w > 0.0) || (v > 0.0 && w < 0.0))
                        take((r + (s - r) * v / (v - w)) * step);
        }
    if (!(a <= b))
        return false;
    A = std::clamp(a, 0.0, 1.0);
    B = std::clamp(b, 0.0, 1.0);
    return true;
}

// The k Bernstein polynomials of degree k - 1 at y (by the triangle of
// convex combinations, stable on [0, 1]) and, when Deriv is not null, their
// derivatives, from the row of one degree less.
void BernsteinRow(int k, double y, double *Value, double *Deriv)
{
    const double s = 1.0 - y;
    Value[0] = 1.0;
    for (int j = 1; j < k; ++j) {
        if (j == k - 1 && Deriv != nullptr) {
            const double n = k - 1;
            Deriv[0] = -n * Value[0];
            for (int i = 1; i < j; ++i)
                Deriv[i] = n * (Value[i - 1] - Value[i]);
            Deriv[j] = n * Value[j - 1];
        }
        Value[j] = y * Value[j - 1];
        for (int i = j - 1; i > 0; --i)
            Value[i] = s * Value[i] + y * Value[i - 1];
        Value[0] *= s;
    }
    if (k == 1 && Deriv != nullptr)
        Deriv[0] = 0.0;
}

} // namespace

int Size(int Dim, const int *Orders)
{
    int n = 1;
    for (int d = 0; d < Dim; ++d)
        n *= Orders[d];
    return n;
}

namespace {

// de Casteljau on every line along one direction; K > 0 fixes the order at
// compile time (the common orders unroll), K == 0 takes it from the layout.
template <int K>
void SplitLines(const double *In, const LineLayout &L, double t, double *Left, double *Right)
{
    const int k = K > 0 ? K : L.Order;
    const double s = 1.0 - t;
    double work[CAGD_MAX_ORDER];
    for (int a = 0; a < L.Above; ++a)
        for (int b = 0; b < L.Below; ++b) {
            const int base = a * L.Below * k + b;
            for (int r = 0; r < k; ++r)
                work[r] = In[base + r * L.Stride];
            // After level L, work[r] is b_r^(L): the left points are b_0^(L),
            // the right ones b_(k-1-L)^(L).
            if (Left != nullptr)
                Left[base] = work[0];
            if (Right != nullptr)
                Right[base + (k - 1) * L.Stride] = work[k - 1];
            for (int level = 1; level < k; ++level) {
                for (int r = 0; r < k - level; ++r)
                    work[r] = s * work[r] + t * work[r + 1];
                if (Left != nullptr)
                    Left[base + level * L.Stride] = work[0];
                if (Right != nullptr)
                    Right[base + (k - 1 - level) * L.Stride] = work[k - 1 - level];
            }
        }
}

} // namespace

void Split(const double *In, int Dim, const int *Orders, int Dir, double t, double *Left,
           double *Right)
{
    using SplitFn = void (*)(const double *, const LineLayout &, double, double *, double *);
    static constexpr SplitFn kByOrder[] = {SplitLines<0>, SplitLines<0>, SplitLines<2>, SplitLines<3>,
                                           SplitLines<4>,  SplitLines<5>, SplitLines<6>, SplitLines<7>};
    const LineLayout l = Layout(Dim, Orders, Dir);
    const int known = static_cast<int>(std::size(kByOrder));
    kByOrder[l.Order < known ? l.Order : 0](In, l, t, Left, Right);
}

void Region(const double *In, int Dim, const int *Orders, int Dir, double a, double b, double *Out)
{
    // [0, b] first, then [a / b, 1] of that piece. de Casteljau outside
    // [0, 1] extrapolates the polynomial exactly (used to extend domains).
    if (b != 1.0)
        Split(In, Dim, Orders, Dir, b, Out, nullptr);
    else
        std::copy(In, In + Size(Dim, Orders), Out);
    if (a != 0.0)
        Split(Out, Dim, Orders, Dir, a / b, nullptr, Out);
}

void Bounds(const double *In, int Dim, const int *Orders, double &Min, double &Max)
{
    Range r;
    r.Add(In, Size(Dim, Orders));
    r.Result(Min, Max);
}

void DerivBounds(const double *In, int Dim, const int *Orders, int Dir, double &Min, double &Max)
{
    const LineLayout l = Layout(Dim, Orders, Dir);
    Min = Max = 0.0;
    if (l.Order == 1)
        return;
    // In each block above Dir, point j and point j + Below are neighbours
    // along Dir for every j of the first Order - 1 rows: one run.
    Range r;
    const int block = l.Below * l.Order, run = l.Below * (l.Order - 1);
    if (l.Below == 1 && l.Order <= 5) {
        // Short contiguous lines (direction 0): runs of at most four values
        // would all go through one lane, one comparison waiting on the last;
        // the neighbours' differences go to the lane of their place in the
        // line instead.
        for (int a = 0; a < l.Above; ++a) {
            const double *p = In + a * block;
            for (int j = 0; j < run; ++j) {
                const double v = p[j + 1] - p[j];
                r.Lo[j] = std::min(r.Lo[j], v);
                r.Hi[j] = std::max(r.Hi[j], v);
            }
        }
    }
    else
        for (int a = 0; a < l.Above; ++a)
            r.AddDifferences(In + a * block, l.Below, run);
    r.Result(Min, Max);
    const double scale = l.Order - 1;
    Min *= scale;
    Max *= scale;
}

double Eval(const double *In, int Dim, const int *Orders, const double *Y, double *Grad)
{
    // Bernstein values and derivatives of every direction at Y.
    double basis[kMaxDim][2][CAGD_MAX_ORDER];
    for (int d = 0; d < Dim; ++d) {
        const int k = Orders[d];
        const double y = std::clamp(Y[d], 0.0, 1.0);
        BernsteinRow(k, y, basis[d][0], Grad != nullptr ? basis[d][1] : nullptr);
    }
    // Contract direction after direction (direction 0 is fastest): the value
    // with the values' rows, and each partial with its direction's derivative
    // row. The first contraction (the whole patch) is shared: with the
    // values' row of direction 0 by the value and every later partial, with
    // its derivative row by the partial along 0; the later ones run on rows
    // Orders[0] times shorter and shrink in place.
    const int size = Size(Dim, Orders);
    const int rest = size / Orders[0];
    // Patches of the solver's usual sizes work on the stack.
    constexpr int kOnStack = 1024;
    double firstSmall[kOnStack], derivSmall[kOnStack], scratchSmall[kOnStack];
    thread_local std::vector<double> firstBig, derivBig, scratchBig;
    double *first = firstSmall, *firstDeriv = derivSmall, *scratch = scratchSmall;
    if (rest > kOnStack) {
        firstBig.resize(static_cast<size_t>(rest));
        derivBig.resize(static_cast<size_t>(rest));
        scratchBig.resize(static_cast<size_t>(rest));
        first = firstBig.data();
        firstDeriv = derivBig.data();
        scratch = scratchBig.data();
    }
    auto along0 = [&](const double *Row, double *Out) {
        using RowsFn = void (*)(const double *, int, const double *, double *);
        static constexpr RowsFn kByOrder[] = {DotRows<1>, DotRows<1>, DotRows<2>,
                                              DotRows<3>, DotRows<4>, DotRows<5>,
                                              DotRows<6>, DotRows<7>, DotRows<8>};
        const int k = Orders[0];
        if (k < static_cast<int>(std::size(kByOrder)))
            kByOrder[k](In, rest, Row, Out);
        else
            DotRowsOf(In, rest, k, Row, Out);
    };
    // Contracts directions From.. of the N values at In (directions before
    // From already contracted), direction Deriv with its derivative row. With
    // Keep set, the values after each direction d go to Keep + start[d] (the
    // value's chain, from which the partials along later directions start).
    int start[kMaxDim + 1];
    start[1] = 0;
    for (int d = 1, n = rest; d < Dim; ++d) {
        n /= Orders[d];
        start[d + 1] = start[d] + n;
    }
    double keepSmall[kOnStack];
    thread_local std::vector<double> keepBig;
    double *keep = keepSmall;
    if (Dim > 1 && start[Dim] > kOnStack) {
        keepBig.resize(static_cast<size_t>(start[Dim]));
        keep = keepBig.data();
    }
    auto contract = [&](const double *In, int N, int From, int Deriv, double *Keep) {
        const double *in = In;
        int n = N;
        for (int d = From; d < Dim; ++d) {
            const double *row = basis[d][Deriv == d ? 1 : 0];
            const int k = Orders[d];
            n /= k;
            double *out = Keep != nullptr ? Keep + start[d] : scratch;
            for (int i = 0; i < n; ++i) {
                double sum = 0.0;
                for (int j = 0; j < k; ++j)
                    sum += row[j] * in[static_cast<size_t>(i) * k + j];
                out[i] = sum;
            }
            in = out;
        }
        return in[0];
    };
    along0(basis[0][0], first);
    const double value = contract(first, rest, 1, -1, Grad != nullptr ? keep : nullptr);
    if (Grad != nullptr) {
        if (Orders[0] > 1) {
            along0(basis[0][1], firstDeriv);
            Grad[0] = contract(firstDeriv, rest, 1, -1, nullptr);
        }
        else
            Grad[0] = 0.0;
        // The partial along g starts from the value's chain after g - 1.
        for (int g = 1; g < Dim; ++g)
            Grad[g] = Orders[g] > 1 ? contract(g == 1 ? first : keep + start[g - 1],
                                               g == 1 ? rest : start[g] - start[g - 1], g, g,
                                               nullptr)
                                    : 0.0;
    }
    return value;
}

bool HullInterval(const double *In, int Dim, const int *Orders, int Dir, double Tol, double &A,
                  double &B)
{
    double lo[CAGD_MAX_ORDER], hi[CAGD_MAX_ORDER];
    Columns(In, Dim, Orders, Dir, lo, hi);
    for (int r = 0; r < Orders[Dir]; ++r) {
        lo[r] -= Tol;
        hi[r] += Tol;
    }
    return HullOfColumns(lo, hi, Orders[Dir], A, B);
}

bool HullIntervalSign(const double *In, int Dim, const int *Orders, int Dir, int Sign, double Tol,
                      double &A, double &B)
{
    // f >= 0 can hold only where the upper hull reaches 0: clip the region
    // where the column maxima (made non-positive) meet zero, joined with
    // where they are already above it.
    double lo[CAGD_MAX_ORDER], hi[CAGD_MAX_ORDER];
    Columns(In, Dim, Orders, Dir, lo, hi);
    const int k = Orders[Dir];
    for (int r = 0; r < k; ++r) {
        const double top = (Sign > 0 ? hi[r] : -lo[r]) + Tol;
        lo[r] = std::min(top, 0.0);
        hi[r] = top;
    }
    return HullOfColumns(lo, hi, k, A, B);
}

bool SafeClipWindow(double &A, double &B, double Margin, double MinWidth)
{
    A = std::max(0.0, A - Margin);
    B = std::min(1.0, B + Margin);
    if (A > B)
        return false;
    if (B - A < MinWidth) {
        const double mid = 0.5 * (A + B);
        A = std::max(0.0, mid - 0.5 * MinWidth);
        B = std::min(1.0, mid + 0.5 * MinWidth);
    }
    return true;
}

} // namespace vorn::mvar::patch
