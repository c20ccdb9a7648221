// Partial derivatives of tensor-product splines. Polynomial ones run the curve
// derivative on every line; rational ones need products of two tensor-product
// functions (w X' - w' X and w^2), which are formed patch by patch in
// Bernstein form and joined back.
#include <algorithm>

#include "common/bzr_coeffs.h"
#include "common/tensor_spline.h"
#include "common/bernstein_patch.h"

namespace vorn::tensor
{

namespace
{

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
