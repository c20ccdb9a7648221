// Normal fields as freeforms, exactly: the normal surface Su x Sv of a
// surface and the curvature normal (C' x C'') x C' of a curve. Both are
// formed patch by patch in Bernstein form, homogeneously for rational input
// (S = X / w gives Su = (w Xu - wu X) / w^2, so Su x Sv has the weight w^4;
// C' = D / w^2 and C'' = E / w^3 with D = w X' - w' X, E = D' w - 2 w' D, so
// the curvature normal has the weight w^7), and joined back.
#include <memory>

#include "common/bernstein_patch.h"
#include "symb.h"
#include "common/exception_guard.h"

namespace {

using namespace vorn::tensor;

void Report(int ErrCode)
{
    VornSymbFatalError(ErrCode);
}

struct Vec3 {
    Coeffs C[3];
};

Vec3 Cross(const Vec3 &A, const Vec3 &B)
{
    Vec3 out;
    for (int c = 0; c < 3; ++c) {
        const int a = (c + 1) % 3, b = (c + 2) % 3;
        out.C[c] = AddScaled(Mult(A.C[a], B.C[b]), Mult(A.C[b], B.C[a]), -1.0);
    }
    return out;
}

// w * A - Scale * b * B, coordinate by coordinate (b scalar).
Vec3 Combine(const Coeffs &W, const Vec3 &A, const Coeffs &B, const Vec3 &V, double Scale)
{
    Vec3 out;
    for (int c = 0; c < 3; ++c)
        out.C[c] = AddScaled(Mult(W, A.C[c]), Mult(B, V.C[c]), -Scale);
    return out;
}

Vec3 Derive(const Vec3 &A, int d, double Span)
{
    Vec3 out;
    for (int c = 0; c < 3; ++c)
        out.C[c] = DeriveAlong(A.C[c], d, Span);
    return out;
}

// The homogeneous coordinates x, y, z of a patch (missing ones zero) and its
// weight (one when polynomial).
void PatchCoords(const Spline &Patch, Coeffs &W, Vec3 &X)
{
    const bool rational = CAGD_IS_RATIONAL_PT(Patch.PType);
    W = rational ? CoordOf(Patch, 0) : Constant(1.0);
    const int numCoords = CAGD_NUM_OF_PT_COORD(Patch.PType);
    for (int c = 0; c < 3; ++c)
        X.C[c] = c < numCoords ? CoordOf(Patch, c + (rational ? 1 : 0)) : Constant(0.0);
}

// A Bezier patch of E3 / P3 from the field and its weight, every coordinate
// raised to Orders.
Spline MakePatch(int Dims, const int *Orders, const Vec3 &N, const Coeffs *W)
{
    Spline out;
    out.Dims = Dims;
    out.PType = W != nullptr ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
    for (int d = 0; d < Dims; ++d)
        SetBezierKnots(out.Dir[d], Orders[d]);
    int c = 0;
    if (W != nullptr)
        out.Coords[c++] = RaiseTo(*W, Orders).Values;
    for (int i = 0; i < 3; ++i)
        out.Coords[c++] = RaiseTo(N.C[i], Orders).Values;
    return out;
}

// The spline with open ends, its breaks, and where a field of derivatives up
// to Smooth must jump: where the spline is less than C^Smooth.
bool PrepareBreaks(Spline &S, int Smooth, std::vector<double> *Breaks,
                   std::vector<bool> *Discont)
{
    for (int d = 0; d < S.Dims; ++d) {
        if (!MakeOpen(S, d)) {
            Report(CAGD_ERR_INVALID_KV);
            return false;
        }
        const Direction &dir = S.Dir[d];
        Breaks[d] = DomainBreaks(dir);
        Discont[d].assign(Breaks[d].size(), false);
        for (size_t j = 1; j + 1 < Breaks[d].size(); ++j)
            Discont[d][j] = KnotMult(dir, Breaks[d][j]) >= dir.Order - Smooth;
    }
    return true;
}

// Interval lengths of patch p of a grid over Breaks.
void PatchSpans(size_t p, int Dims, const std::vector<double> *Breaks, double *Spans)
{
    size_t index = p;
    for (int d = 0; d < Dims; ++d) {
        const size_t count = Breaks[d].size() - 1, i = index % count;
        Spans[d] = Breaks[d][i + 1] - Breaks[d][i];
        index /= count;
    }
}

bool AllBezier(const Spline &S)
{
    for (int d = 0; d < S.Dims; ++d)
        if (!S.Dir[d].IsBezier())
            return false;
    return true;
}

// A field made patch by patch: Field(Patch, Spans) gives each Bezier patch's
// replacement; they are joined over S's breaks, discontinuous where S is less
// than C^Smooth. Out is Bezier when S is.
template <class Fn> bool Patchwise(Spline S, int Smooth, Fn Field, Spline &Out, bool &Bezier)
{
    Bezier = AllBezier(S);
    std::vector<double> breaks[kMaxDims];
    std::vector<bool> discont[kMaxDims];
    std::vector<Spline> patches;
    if (!PrepareBreaks(S, Smooth, breaks, discont) || !ToPatches(S, breaks, patches) ||
        patches.empty()) {
        Report(CAGD_ERR_INVALID_KV);
        return false;
    }
    for (size_t p = 0; p < patches.size(); ++p) {
        double spans[kMaxDims];
        PatchSpans(p, S.Dims, breaks, spans);
        patches[p] = Field(patches[p], spans);
    }
    if (!FromPatches(patches, breaks, discont, Out)) {
        Report(CAGD_ERR_INVALID_KV);
        return false;
    }
    return true;
}

} // namespace

extern "C" {

CagdSrfStruct *SymbSrfNormalSrf(const CagdSrfStruct *Srf)
try {
    if (Srf == nullptr) {
        Report(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    Spline s;
    if (!FromSrf(Srf, s, Report))
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    int orders[kMaxDims] = {1, 1, 1};
    for (int d = 0; d < 2; ++d) {
        const int k = s.Dir[d].Order;
        orders[d] = rational ? 4 * k - 3 : 2 * k - 2;
        if (k < 2 || orders[d] > CAGD_MAX_ORDER) {
            Report(CAGD_ERR_WRONG_ORDER);
            return nullptr;
        }
    }
    Spline out;
    bool bezier = false;
    const auto field = [&](const Spline &Patch, const double *Spans) {
        Coeffs w;
        Vec3 x;
        PatchCoords(Patch, w, x);
        Vec3 su = Derive(x, 0, Spans[0]), sv = Derive(x, 1, Spans[1]);
        if (!rational)
            return MakePatch(2, orders, Cross(su, sv), nullptr);
        su = Combine(w, su, DeriveAlong(w, 0, Spans[0]), x, 1.0);
        sv = Combine(w, sv, DeriveAlong(w, 1, Spans[1]), x, 1.0);
        const Coeffs w2 = Mult(w, w), w4 = Mult(w2, w2);
        return MakePatch(2, orders, Cross(su, sv), &w4);
    };
    if (!Patchwise(s, 1, field, out, bezier))
        return nullptr;
    return ToSrf(out, bezier ? Basis::Bezier : Basis::BSpline, Report);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *SymbCrv3DCurvatureNormal(const CagdCrvStruct *Crv)
try {
    if (Crv == nullptr) {
        Report(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    Spline s;
    if (!FromCrv(Crv, s, Report))
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int k = s.Dir[0].Order;
    int orders[kMaxDims] = {rational ? 7 * k - 6 : std::max(3 * k - 6, 1), 1, 1};
    if (k < 2 || orders[0] > CAGD_MAX_ORDER) {
        Report(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    Spline out;
    bool bezier = false;
    const auto field = [&](const Spline &Patch, const double *Spans) {
        const double span = Spans[0];
        Coeffs w;
        Vec3 x;
        PatchCoords(Patch, w, x);
        const Vec3 x1 = Derive(x, 0, span);
        if (!rational) {
            const Vec3 x2 = Derive(x1, 0, span);
            return MakePatch(1, orders, Cross(Cross(x1, x2), x1), nullptr);
        }
        const Coeffs w1 = DeriveAlong(w, 0, span);
        const Vec3 d = Combine(w, x1, w1, x, 1.0);
        const Vec3 e = Combine(w, Derive(d, 0, span), w1, d, 2.0);
        Coeffs w7 = w;
        for (int i = 1; i < 7; ++i)
            w7 = Mult(w7, w);
        return MakePatch(1, orders, Cross(Cross(d, e), d), &w7);
    };
    if (!Patchwise(s, 2, field, out, bezier))
        return nullptr;
    return ToCrv(out, bezier ? Basis::Bezier : Basis::BSpline, Report);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
