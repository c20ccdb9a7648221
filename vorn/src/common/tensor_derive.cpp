// Partial derivatives of tensor-product splines. Polynomial ones run the curve
// derivative on every line; rational ones need products of two tensor-product
// functions (w X' - w' X and w^2), which are formed patch by patch in
// Bernstein form and joined back.
#include <algorithm>

#include "common/bzr_coeffs.h"
#include "common/tensor_spline.h"

namespace vorn::tensor
{

namespace
{

// Coefficients of one scalar Bernstein patch: extents Order[0..2] (1 when unused).
struct Coeffs {
    int Order[kMaxDims] = {1, 1, 1};
    std::vector<double> Values;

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

Coeffs CoordOf(const Spline &Patch, int Coord)
{
    Coeffs a;
    for (int d = 0; d < Patch.Dims; ++d)
        a.Order[d] = Patch.Dir[d].Order;
    a.Values = Patch.Coords[Coord];
    return a;
}

// Runs Fn(In, Out) on every line of A along d (copied into contiguous arrays),
// producing a line of NewOrder values.
template <class Fn> Coeffs MapAlong(const Coeffs &A, int d, int NewOrder, Fn &&F)
{
    Coeffs out;
    std::copy(A.Order, A.Order + kMaxDims, out.Order);
    out.Order[d] = NewOrder;
    out.Values.assign(static_cast<size_t>(out.Size()), 0.0);
    double in[2 * CAGD_MAX_ORDER], res[2 * CAGD_MAX_ORDER];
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

// Derivative along d of a patch over an interval of length Span in d.
Coeffs DeriveAlong(const Coeffs &A, int d, double Span)
{
    const int k = A.Order[d];
    return MapAlong(A, d, k - 1, [&](const double *In, double *Out) {
        bzr::DeriveCoeffs(In, k, Out);
        for (int i = 0; i < k - 1; ++i)
            Out[i] /= Span;
    });
}

Coeffs RaiseAlong(const Coeffs &A, int d, int NewOrder)
{
    const int k = A.Order[d];
    return MapAlong(A, d, NewOrder,
                    [&](const double *In, double *Out) { bzr::RaiseCoeffs(In, k, NewOrder, Out); });
}

// Product of two patches in Bernstein form: with the binomial weights of both
// factors applied first, the product is a plain convolution divided by the
// binomials of the product's degrees.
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

// One patch of (w X' - w' X) / w^2 along d.
Spline RationalDerivPatch(const Spline &Patch, int d, double Span)
{
    const Coeffs w = CoordOf(Patch, 0);
    const Coeffs dw = DeriveAlong(w, d, Span);
    const int raised = 2 * w.Order[d] - 1;

    Spline out;
    out.Dims = Patch.Dims;
    out.PType = Patch.PType;
    for (int e = 0; e < Patch.Dims; ++e)
        SetBezierKnots(out.Dir[e], 2 * Patch.Dir[e].Order - 1);
    out.Coords[0] = Mult(w, w).Values;
    for (int c = 1; c < Patch.Size(); ++c) {
        const Coeffs x = CoordOf(Patch, c);
        Coeffs numerator = Mult(w, DeriveAlong(x, d, Span));
        const Coeffs other = Mult(dw, x);
        for (size_t i = 0; i < numerator.Values.size(); ++i)
            numerator.Values[i] -= other.Values[i];
        out.Coords[c] = RaiseAlong(numerator, d, raised).Values;
    }
    return out;
}

bool DeriveRational(const Spline &S, int d, Spline &Out, ReportFunc Report)
{
    for (int e = 0; e < S.Dims; ++e)
        if (2 * S.Dir[e].Order - 1 > CAGD_MAX_ORDER) {
            Report(CAGD_ERR_WRONG_ORDER);
            return false;
        }
    Spline open = S;
    std::vector<double> breaks[kMaxDims];
    std::vector<bool> discont[kMaxDims];
    for (int e = 0; e < S.Dims; ++e) {
        if (!MakeOpen(open, e)) {
            Report(CAGD_ERR_INVALID_KV);
            return false;
        }
        const Direction &dir = open.Dir[e];
        breaks[e] = DomainBreaks(dir);
        // The derivative jumps where the spline is only C0 along d; along the
        // other directions where it is already discontinuous.
        const int limit = e == d ? dir.Order - 1 : dir.Order;
        discont[e].assign(breaks[e].size(), false);
        for (size_t j = 1; j + 1 < breaks[e].size(); ++j)
            discont[e][j] = KnotMult(dir, breaks[e][j]) >= limit;
    }
    std::vector<Spline> patches;
    if (!ToPatches(open, breaks, patches)) {
        Report(CAGD_ERR_INVALID_KV);
        return false;
    }
    const int counts[kMaxDims] = {static_cast<int>(breaks[0].size()) - 1,
                                  S.Dims > 1 ? static_cast<int>(breaks[1].size()) - 1 : 1,
                                  S.Dims > 2 ? static_cast<int>(breaks[2].size()) - 1 : 1};
    for (size_t p = 0; p < patches.size(); ++p) {
        // Index of the patch along d gives the length of its interval.
        int index = static_cast<int>(p);
        for (int e = 0; e < d; ++e)
            index /= counts[e];
        index %= counts[d];
        const double span =
            breaks[d][static_cast<size_t>(index + 1)] - breaks[d][static_cast<size_t>(index)];
        patches[p] = RationalDerivPatch(patches[p], d, span);
    }
    if (!FromPatches(patches, breaks, discont, Out)) {
        Report(CAGD_ERR_INVALID_KV);
        return false;
    }
    return true;
}

} // namespace

bool DeriveScalar(const Spline &S, int d, Spline &Out, ReportFunc Report)
{
    return MapLines(S, d, CAGD_CBSPLINE_TYPE, CagdCrvDeriveScalar, Out, Report);
}

bool Derive(const Spline &S, int d, Spline &Out, ReportFunc Report)
{
    if (!CAGD_IS_RATIONAL_PT(S.PType))
        return DeriveScalar(S, d, Out, Report);
    if (S.Dir[d].Order == 1) {
        // Piecewise constant along d: the derivative is zero (with unit weights).
        if (!DeriveScalar(S, d, Out, Report))
            return false;
        std::fill(Out.Coords[0].begin(), Out.Coords[0].end(), 1.0);
        return true;
    }
    return DeriveRational(S, d, Out, Report);
}

} // namespace vorn::tensor
