// Products and sums of tensor-product splines, patch by patch in Bezier form.
#include "common/tensor_algebra.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/bzr_coeffs.h"
#include "common/knot_vectors.h"
#include "common/tensor_knot_removal.h"

namespace vorn::tensor
{

namespace
{

// Relative size of the rounding a joint may show after an exact operation:
// knot removals within it only undo the representation's redundancy.
constexpr double kExactRemovalTol = 1e-12;

// Both operands in open form over one domain, cut at the union of their breaks.
struct Common {
    // Working copies: opening the knots, mapping and snapping change these and not the caller's
    // operands.
    Spline A, B;
    std::vector<double> Breaks[kMaxDims];
    // Continuity of each operand at each break (-1: discontinuous).
    std::vector<int> ContA[kMaxDims], ContB[kMaxDims];
};

// Moves every knot of D within Tol of one of Values onto it.
void SnapKnots(Direction &D, const std::vector<double> &Values, double Tol)
{
    for (double &k : D.KV) {
        // Values must be sorted. The search finds the first value not below k, so the nearest
        // candidates are that one and its predecessor.
        auto it = std::lower_bound(Values.begin(), Values.end(), k);
        if (it != Values.end() && std::fabs(*it - k) <= Tol)
            k = *it;
        else if (it != Values.begin() && std::fabs(*(it - 1) - k) <= Tol)
            k = *(it - 1);
    }
}

int Continuity(const Direction &D, double t)
{
    // A cubic (order 4) with a simple knot gives 2, with a triple knot 0, and with a knot of
    // multiplicity 4 gives -1.
    const int mult = KnotMult(D, t);
    return mult >= D.Order ? -1 : D.Order - 1 - mult;
}

// The steps depend on their order: both operands are opened first, then B is mapped onto A's
// domain, then its knots are snapped, and only then are breaks and continuities read from the
// final knots.
bool MakeCommon(const Spline &A, const Spline &B, Common &Out, ReportFunc Report)
{
    if (A.Dims != B.Dims) {
        Report(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    Out.A = A;
    Out.B = B;
    for (int d = 0; d < A.Dims; ++d) {
        if (!MakeOpen(Out.A, d) || !MakeOpen(Out.B, d)) {
            Report(CAGD_ERR_WRONG_DOMAIN);
            return false;
        }
        Direction &a = Out.A.Dir[d], &b = Out.B.Dir[d];
        const double tol = ParamTol(a.Min(), a.Max());
        if (std::fabs(a.Min() - b.Min()) > tol || std::fabs(a.Max() - b.Max()) > tol) {
            Report(A.Dims == 1 ? CAGD_ERR_CRVS_INCOMPATIBLE : CAGD_ERR_SRFS_INCOMPATIBLE);
            return false;
        }
        // Ends that agree only within the tolerance are made to coincide, so that both operands
        // are cut over one domain.
        if (a.Min() != b.Min() || a.Max() != b.Max())
            BspKnotAffineTransOrder(b.KV.data(), b.Order, static_cast<int>(b.KV.size()), a.Min(),
                                    a.Max());
        // The union below compares values exactly. Without snapping, two breaks differing by
        // rounding would both survive and enclose a sliver patch.
        SnapKnots(b, DomainBreaks(a), tol);
        std::vector<double> ba = DomainBreaks(a), bb = DomainBreaks(b);
        std::vector<double> &breaks = Out.Breaks[d];
        // The union appends, so Out must arrive with empty break lists, as the fresh Common of
        // each caller does.
        std::set_union(ba.begin(), ba.end(), bb.begin(), bb.end(), std::back_inserter(breaks));
        breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
        // Each break gets one entry per operand, even if only one of them has a knot there, so
        // that Breaks, ContA and ContB share their indices.
        for (double t : breaks) {
            Out.ContA[d].push_back(Continuity(a, t));
            Out.ContB[d].push_back(Continuity(b, t));
        }
    }
    return true;
}

// Stored index of Euclidean coordinate j (1-based) of PType, or -1 when absent.
int CoordIndex(CagdPointType PType, int j)
{
    if (j < 1 || j > CAGD_NUM_OF_PT_COORD(PType))
        return -1;
    // A rational type keeps its weight at index 0, which moves the coordinates up by one.
    return CAGD_IS_RATIONAL_PT(PType) ? j : j - 1;
}

// Bernstein product of two patches over Dims directions: Out (orders
// Ka + Kb - 1, zero-filled by the caller) += Sign * X * Y. The binomial
// weights are applied once per coefficient, and every coefficient's place in
// the product is an offset, so that the inner loop is a plain multiply-add.
class PatchProduct
{
  public:
    PatchProduct(const int *Ka, const int *Kb, int Dims)
    {
        // Orders 3 x 3 times 2 x 2 give a 4 x 4 product with strides 1 and 4 and 16 coefficients.
        int kOut[kMaxDims] = {1, 1, 1}, stride[kMaxDims] = {1, 1, 1};
        for (int d = 0; d < Dims; ++d)
            kOut[d] = Ka[d] + Kb[d] - 1;
        for (int d = 1; d < Dims; ++d)
            stride[d] = stride[d - 1] * kOut[d - 1];
        OutSize = stride[Dims - 1] * kOut[Dims - 1];
        Setup(Ka, Dims, stride, ScaleA, OffsetA);
        Setup(Kb, Dims, stride, ScaleB, OffsetB);
        // A product coefficient is the binomially weighted sum of operand products divided by its
        // own binomial. For two linear patches the middle one is (2 * 0 + ...) in no special form
        // but simply (x0 y1 + x1 y0) / 2, as Binomial(2, 1) is 2.
        Unscale.assign(static_cast<size_t>(OutSize), 1.0);
        for (int m = 0; m < OutSize; ++m) {
            for (int d = 0, f = m; d < Dims; ++d) {
                Unscale[static_cast<size_t>(m)] /= bzr::Binomial(kOut[d] - 1, f % kOut[d]);
                f /= kOut[d];
            }
        }
        Raw.assign(static_cast<size_t>(OutSize), 0.0);
    }

    void Add(const double *X, const double *Y, double Sign, double *Out)
    {
        // Raw is scratch memory shared by successive calls, so one object must not run Add in two
        // threads at once.
        std::fill(Raw.begin(), Raw.end(), 0.0);
        const size_t na = OffsetA.size(), nb = OffsetB.size();
        for (size_t i = 0; i < na; ++i) {
            const double x = Sign * X[i] * ScaleA[i];
            if (x == 0.0)
                continue;
            // Offsets of the two operands simply add: in each direction the index sum stays below
            // the product's order, so it never carries into the next direction.
            double *row = Raw.data() + OffsetA[i];
            for (size_t j = 0; j < nb; ++j)
                row[OffsetB[j]] += x * (Y[j] * ScaleB[j]);
        }
        // Adds to Out instead of overwriting it, which lets several terms build up one coordinate.
        for (int m = 0; m < OutSize; ++m)
            Out[m] += Raw[static_cast<size_t>(m)] * Unscale[static_cast<size_t>(m)];
    }

  private:
    static void Setup(const int *K, int Dims, const int *Stride, std::vector<double> &Scale,
                      std::vector<int> &Offset)
    {
        int n = 1;
        for (int d = 0; d < Dims; ++d)
            n *= K[d];
        Scale.assign(static_cast<size_t>(n), 1.0);
        Offset.assign(static_cast<size_t>(n), 0);
        // Splits the flat index with direction 0 fastest. For K = (3, 3) and strides 1 and 4, i =
        // 5 splits into 2 and 1, giving scale 1 * 2 = 2 and offset 2 + 4 = 6.
        for (int i = 0; i < n; ++i)
            for (int d = 0, f = i; d < Dims; ++d) {
                const int idx = f % K[d];
                f /= K[d];
                Scale[static_cast<size_t>(i)] *= bzr::Binomial(K[d] - 1, idx);
                Offset[static_cast<size_t>(i)] += idx * Stride[d];
            }
    }
    int OutSize = 0;
    std::vector<double> ScaleA, ScaleB, Unscale, Raw;
    std::vector<int> OffsetA, OffsetB;
};

// Patch P raised to the orders NewOrder in every direction.
Spline RaisePatch(const Spline &P, const int *NewOrder)
{
    Spline cur = P;
    // Raises one direction at a time, each pass working on the result of the last. NewOrder must
    // not be below the patch's order in any direction.
    for (int d = 0; d < P.Dims; ++d) {
        const int k = cur.Dir[d].Order, k2 = NewOrder[d];
        if (k2 == k)
            continue;
        Spline next = Spline::ShapeOf(cur);
        SetBezierKnots(next.Dir[d], k2);
        next.Allocate();
        double in[CAGD_MAX_ORDER], out[CAGD_MAX_ORDER];
        const int size = cur.Size();
        ForEachLine(cur, next, d,
                    [&](const double *const *In, int InStride, double *const *Out, int OutStride) {
                        for (int c = 0; c < size; ++c) {
                            // A line along d is strided in memory, so it is gathered into a
                            // contiguous buffer for raising and scattered again afterwards.
                            for (int i = 0; i < k; ++i)
                                in[i] = In[c][i * InStride];
                            bzr::RaiseCoeffs(in, k, k2, out);
                            for (int i = 0; i < k2; ++i)
                                Out[c][i * OutStride] = out[i];
                        }
                    });
        cur = std::move(next);
    }
    return cur;
}

// One term of an output coordinate: Sign * A[IndexA] * B[IndexB], an index
// of -1 meaning the constant 1 (the weight of a polynomial operand).
struct Term {
    // All three are stored indices, so for a rational type 0 is the weight, not the first
    // coordinate.
    int Out, IndexA, IndexB;
    double Sign;
};

// Joins the patches, then lowers every joint to the multiplicity its
// continuity needs.
bool Assemble(const std::vector<Spline> &Patches, const Common &C, Spline &Out, ReportFunc Report)
{
    const int dims = C.A.Dims;
    std::vector<bool> discont[kMaxDims];
    for (int d = 0; d < dims; ++d) {
        const size_t n = C.Breaks[d].size();
        discont[d].assign(n, false);
        // Only interior breaks are joints; the two domain ends have no neighbour to be continuous
        // with.
        for (size_t j = 1; j + 1 < n; ++j)
            discont[d][j] = C.ContA[d][j] < 0 || C.ContB[d][j] < 0 ||
                            Patches.front().Dir[d].Order == 1; // constant pieces keep both values
    }
    if (!FromPatches(Patches, C.Breaks, discont, Out)) {
        Report(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    // Scaled by the size of the result's coordinates, so that the tolerance stays relative.
    const double tol = kExactRemovalTol * CoordScale(Out);
    for (int d = 0; d < dims; ++d) {
        const int order = Out.Dir[d].Order;
        for (size_t j = 1; j + 1 < C.Breaks[d].size(); ++j) {
            // The result is as smooth as the less smooth operand. Two cubics with a simple knot
            // have cont 2 and a product of order 7, so the knot drops to multiplicity 7 - 1 - 2 =
            // 4. Joints with cont 0 or -1 stay as they were joined.
            const int cont = std::min(C.ContA[d][j], C.ContB[d][j]);
            if (cont > 0)
                ReduceKnot(Out, d, C.Breaks[d][j], order - 1 - cont, tol);
        }
    }
    return true;
}

// Out = the patch-wise sum of the given product terms (orders Ka + Kb - 1).
bool CombineProducts(const Common &C, CagdPointType OutType, const std::vector<Term> &Terms,
                     Spline &Out, ReportFunc Report)
{
    std::vector<Spline> pa, pb;
    // Both operands are cut at the same breaks, so patch p of one covers the same cell as patch p
    // of the other.
    if (!ToPatches(C.A, C.Breaks, pa) || !ToPatches(C.B, C.Breaks, pb)) {
        Report(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    const int dims = C.A.Dims;
    int ka[kMaxDims] = {1, 1, 1}, kb[kMaxDims] = {1, 1, 1};
    int na = 1, nb = 1;
    for (int d = 0; d < dims; ++d) {
        ka[d] = C.A.Dir[d].Order;
        kb[d] = C.B.Dir[d].Order;
        // Checked before any product is allocated, because the order grows with each
        // multiplication.
        if (ka[d] + kb[d] - 1 > CAGD_MAX_ORDER) {
            Report(CAGD_ERR_WRONG_ORDER);
            return false;
        }
        na *= ka[d];
        nb *= kb[d];
    }
    // The Bernstein basis sums to one, so the constant 1 has all coefficients 1. Multiplying by it
    // raises the other factor to the product's orders without changing its values.
    const std::vector<double> onesA(static_cast<size_t>(na), 1.0),
        onesB(static_cast<size_t>(nb), 1.0);
    std::vector<Spline> products(pa.size());
    PatchProduct conv(ka, kb, dims);
    for (size_t p = 0; p < pa.size(); ++p) {
        Spline &prod = products[p];
        prod.Dims = dims;
        prod.PType = OutType;
        for (int d = 0; d < dims; ++d)
            SetBezierKnots(prod.Dir[d], ka[d] + kb[d] - 1);
        prod.Allocate();
        for (const Term &term : Terms) {
            const double *x = term.IndexA < 0 ? onesA.data() : pa[p].Coords[term.IndexA].data();
            const double *y = term.IndexB < 0 ? onesB.data() : pb[p].Coords[term.IndexB].data();
            conv.Add(x, y, term.Sign, prod.Coords[term.Out].data());
        }
    }
    return Assemble(products, C, Out, Report);
}

} // namespace

bool Product(const Spline &A, const Spline &B, ProductKind Kind, Spline &Out, ReportFunc Report)
{
    Common c;
    if (!MakeCommon(A, B, c, Report))
        return false;
    const CagdPointType ta = A.PType, tb = B.PType;
    const int na = CAGD_NUM_OF_PT_COORD(ta), nb = CAGD_NUM_OF_PT_COORD(tb);
    const bool rational = CAGD_IS_RATIONAL_PT(ta) || CAGD_IS_RATIONAL_PT(tb);
    int n = 1;
    switch (Kind) {
    case ProductKind::Coordwise:
        // An operand with one coordinate acts as a scalar factor on every coordinate of the other.
        n = na == 1 ? nb : nb == 1 ? na : std::max(na, nb);
        break;
    case ProductKind::Dot:
        n = 1;
        break;
    case ProductKind::Cross:
        n = 3;
        break;
    }
    const CagdPointType outType = CAGD_MAKE_PT_TYPE(rational, n);
    const int shift = rational ? 1 : 0;
    std::vector<Term> terms;
    // The weight of the result is w_a w_b, with the constant 1 standing in for a polynomial
    // operand's weight.
    if (rational)
        terms.push_back(
            {0, CAGD_IS_RATIONAL_PT(ta) ? 0 : -1, CAGD_IS_RATIONAL_PT(tb) ? 0 : -1, 1.0});
    const auto add = [&](int out, int ja, int jb, double sign) {
        // A coordinate that an operand lacks counts as zero, so its term is dropped. The cross
        // product of two planar operands thus keeps just the two terms of the third coordinate.
        const int ia = CoordIndex(ta, ja), ib = CoordIndex(tb, jb);
        if (ia >= 0 && ib >= 0)
            terms.push_back({out - 1 + shift, ia, ib, sign});
    };
    switch (Kind) {
    case ProductKind::Coordwise:
        for (int j = 1; j <= n; ++j)
            add(j, na == 1 ? 1 : j, nb == 1 ? 1 : j, 1.0);
        break;
    case ProductKind::Dot:
        for (int j = 1; j <= std::min(na, nb); ++j)
            add(1, j, j, 1.0);
        break;
    case ProductKind::Cross:
        add(1, 2, 3, 1.0);
        add(1, 3, 2, -1.0);
        add(2, 3, 1, 1.0);
        add(2, 1, 3, -1.0);
        add(3, 1, 2, 1.0);
        add(3, 2, 1, -1.0);
        break;
    }
    return CombineProducts(c, outType, terms, Out, Report);
}

namespace
{

// Rational operands whose patches carry the same weights after raising to
// common orders add their numerators; everything else goes through products.
bool SameWeights(const std::vector<Spline> &Pa, const std::vector<Spline> &Pb)
{
    for (size_t p = 0; p < Pa.size(); ++p) {
        // Index 0 is the weight only for rational types, and the comparison goes coefficient by
        // coefficient, so both patches must be rational and already raised to equal orders.
        const std::vector<double> &wa = Pa[p].Coords[0], &wb = Pb[p].Coords[0];
        for (size_t i = 0; i < wa.size(); ++i)
            if (std::fabs(wa[i] - wb[i]) > 1e-14 * std::max(std::fabs(wa[i]), std::fabs(wb[i])))
                return false;
    }
    return true;
}

} // namespace

bool Sum(const Spline &A, const Spline &B, double Sign, Spline &Out, ReportFunc Report)
{
    Common c;
    if (!MakeCommon(A, B, c, Report))
        return false;
    const CagdPointType ta = A.PType, tb = B.PType;
    const int n = std::max(CAGD_NUM_OF_PT_COORD(ta), CAGD_NUM_OF_PT_COORD(tb));
    const bool ra = CAGD_IS_RATIONAL_PT(ta), rb = CAGD_IS_RATIONAL_PT(tb);
    const int dims = A.Dims;

    std::vector<Spline> pa, pb;
    if (!ToPatches(c.A, c.Breaks, pa) || !ToPatches(c.B, c.Breaks, pb)) {
        Report(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    int orders[kMaxDims] = {1, 1, 1};
    for (int d = 0; d < dims; ++d)
        orders[d] = std::max(c.A.Dir[d].Order, c.B.Dir[d].Order);
    for (size_t p = 0; p < pa.size(); ++p) {
        pa[p] = RaisePatch(pa[p], orders);
        pb[p] = RaisePatch(pb[p], orders);
    }

    // The product route costs order: two cubics give order 7, where adding the numerators directly
    // stays at 4. It starts again from the operands in c and does not use the raised patches.
    if (ra != rb || (ra && !SameWeights(pa, pb))) {
        // (w_b X_a + Sign w_a X_b) / (w_a w_b).
        std::vector<Term> terms;
        terms.push_back({0, ra ? 0 : -1, rb ? 0 : -1, 1.0});
        for (int j = 1; j <= n; ++j) {
            const int ia = CoordIndex(ta, j), ib = CoordIndex(tb, j);
            // Each numerator is multiplied by the other operand's weight to reach the common
            // denominator; Sign applies to B's part alone.
            if (ia >= 0)
                terms.push_back({j, ia, rb ? 0 : -1, 1.0});
            if (ib >= 0)
                terms.push_back({j, ra ? 0 : -1, ib, Sign});
        }
        return CombineProducts(c, CAGD_MAKE_PT_TYPE(true, n), terms, Out, Report);
    }

    const CagdPointType outType = CAGD_MAKE_PT_TYPE(ra, n);
    const int shift = ra ? 1 : 0;
    std::vector<Spline> sums(pa.size());
    for (size_t p = 0; p < pa.size(); ++p) {
        Spline &s = sums[p];
        s = Spline::ShapeOf(pa[p]);
        s.PType = outType;
        s.Allocate();
        // The weights were found equal, so A's serve for the sum and the numerators can be added
        // as they are.
        if (ra)
            s.Coords[0] = pa[p].Coords[0];
        for (int j = 1; j <= n; ++j) {
            const int ia = CoordIndex(ta, j), ib = CoordIndex(tb, j);
            std::vector<double> &out = s.Coords[j - 1 + shift];
            // For a planar A and a spatial B, the third coordinate comes from B alone, with Sign
            // applied.
            if (ia >= 0)
                out = pa[p].Coords[ia];
            if (ib >= 0)
                for (size_t i = 0; i < out.size(); ++i)
                    out[i] += Sign * pb[p].Coords[ib][i];
        }
    }
    // The raised operands' joints: continuity is kept by raising.
    return Assemble(sums, c, Out, Report);
}

void ScaleCoords(Spline &S, double Scale)
{
    // The weight is left out: scaling it too would cancel on division. With weight 2 and
    // coordinate 6 the point is 3; a Scale of 2 gives 12 / 2 = 6.
    for (int c = CAGD_IS_RATIONAL_PT(S.PType) ? 1 : 0; c < S.Size(); ++c)
        for (double &x : S.Coords[c])
            x *= Scale;
}

} // namespace vorn::tensor
