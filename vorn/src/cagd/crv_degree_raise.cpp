// Exact degree raising of Bezier, power and B-spline curves.
//
// B-splines are raised through blossoms: a control point of the raised spline
// is the blossom of the raised polynomial at d + 1 consecutive new knots, and
// the raised blossom is the mean of the d + 1 blossoms of the original spline
// that each leave one argument out. Each knot's multiplicity grows by one, so
// the spline keeps its continuity and needs no knot removal afterwards. Every
// blossom is taken on a span and with an argument order that make each de
// Boor step a convex combination: extrapolating a short piece over its long
// neighbours would multiply the round-off by the ratio of their lengths.
#include <algorithm>
#include <vector>

#include "cagd.h"
#include "common/bsp_basis.h"
#include "common/bzr_coeffs.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace {

// The blossom of the piece on span Span, b(Args[0], ..., Args[d - 1]), by de
// Boor's algorithm with one argument per level. Level l (1..d) blends the
// knots KV[i] and KV[i + d + 1 - l] for i = Span - d + l .. Span; its blends
// are convex combinations when its argument lies in
// [KV[Span - d + l], KV[Span + d + 1 - l]]. These intervals shrink towards
// the span as l grows, so an argument placement exists when, level by level
// from the innermost, some unused argument lies in the level's interval.
// Level[l - 1] receives the index of the argument placed at level l; false
// when this span admits no such placement.
bool PlaceArgs(const double *KV, int Span, int d, const double *Args, int *Level)
{
    bool used[CAGD_MAX_ORDER] = {};
    for (int l = d; l >= 1; --l) {
        const double lo = KV[Span - d + l], hi = KV[Span + d + 1 - l];
        int pick = -1;
        for (int a = 0; a < d && pick < 0; ++a)
            if (!used[a] && Args[a] >= lo && Args[a] <= hi)
                pick = a;
        if (pick < 0)
            return false;
        used[pick] = true;
        Level[l - 1] = pick;
    }
    return true;
}

double Blossom(const double *KV, const double *Points, int Order, int Span, const double *Args,
               const int *Level)
{
    const int d = Order - 1;
    double work[CAGD_MAX_ORDER];
    for (int r = 0; r <= d; ++r)
        work[r] = Points[Span - d + r];
    for (int level = 1; level <= d; ++level) {
        const double x = Args[Level[level - 1]];
        for (int i = Span; i >= Span - d + level; --i) {
            const double left = KV[i], right = KV[i + d + 1 - level];
            const double alpha = (x - left) / (right - left);
            const int w = i - (Span - d);
            work[w] = (1.0 - alpha) * work[w - 1] + alpha * work[w];
        }
    }
    return work[d];
}

// A span of (KV, Len, Order) inside [Lo, Hi], the support of the raised
// point, whose piece's blossom at Args (d values) is computed by convex
// combinations only, with the argument placement in Level. Every piece under
// the support gives the same blossom values here (the knots between two such
// pieces occur among the arguments as often as their multiplicity), and a
// piece outside it would not at a break of the curve. Should no span admit a
// convex placement, the first one under the support serves, its blossom being
// exact in exact arithmetic.
int ConvexSpan(const double *KV, int Len, int Order, double Lo, double Hi, const double *Args,
               int *Level)
{
    const int d = Order - 1;
    int fallback = -1;
    int s = vorn::bsp::FindSpan(KV, Len, Order, Lo);
    while (s > Order - 1 && KV[s] >= Lo)
        --s;
    for (; s < Len && KV[s] < Hi; ++s) {
        if (!(KV[s + 1] > KV[s]) || KV[s] < Lo || KV[s + 1] > Hi)
            continue;
        if (fallback < 0)
            fallback = s;
        if (PlaceArgs(KV, s, d, Args, Level))
            return s;
    }
    if (fallback >= 0)
        for (int l = 0; l < d; ++l)
            Level[l] = l;
    return fallback;
}

CagdCrvStruct *BspRaiseByOne(const CagdCrvStruct *Crv)
{
    const int k = Crv->Order, d = k - 1, newOrder = k + 1;
    const int kvLen = Crv->Length + k;
    const double *kv = Crv->KnotVector;

    std::vector<double> newKV;
    for (int i = 0; i < kvLen;) {
        int j = i;
        while (j < kvLen && kv[j] == kv[i])
            ++j;
        newKV.insert(newKV.end(), static_cast<size_t>(j - i + 1), kv[i]);
        i = j;
    }
    const int newLen = static_cast<int>(newKV.size()) - newOrder;
    CrvPtr out(NewBsp(newLen, newOrder, Crv->PType));
    if (!out)
        return nullptr;
    std::copy(newKV.begin(), newKV.end(), out->KnotVector);

    const int size = CAGD_PT_SIZE(Crv->PType);
    double *const *src = StoredCoords(Crv);
    double *const *dst = StoredCoords(out.get());
    double args[CAGD_MAX_ORDER];
    int level[CAGD_MAX_ORDER];
    for (int i = 0; i < newLen; ++i) {
        const double *x = &newKV[i + 1];
        for (int c = 0; c < size; ++c)
            dst[c][i] = 0.0;
        // The raised blossom at x[0..d] is the mean of the original blossoms
        // that leave one argument out.
        for (int skip = 0; skip <= d; ++skip) {
            int n = 0;
            for (int m = 0; m <= d; ++m)
                if (m != skip)
                    args[n++] = x[m];
            const int span = ConvexSpan(kv, Crv->Length, k, newKV[static_cast<size_t>(i)],
                                        newKV[static_cast<size_t>(i + newOrder)], args, level);
            if (span < 0) {
                VornCagdFatalError(CAGD_ERR_INVALID_KV);
                return nullptr;
            }
            for (int c = 0; c < size; ++c)
                dst[c][i] += Blossom(kv, src[c], k, span, args, level);
        }
        for (int c = 0; c < size; ++c)
            dst[c][i] /= d + 1;
    }
    return out.release();
}

CagdCrvStruct *BzrRaise(const CagdCrvStruct *Crv, int NewOrder)
{
    CagdCrvStruct *out = BzrCrvNew(NewOrder, Crv->PType);
    if (out == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    const int size = CAGD_PT_SIZE(Crv->PType);
    for (int c = 0; c < size; ++c)
        vorn::bzr::RaiseCoeffs(StoredCoords(Crv)[c], Crv->Order, NewOrder, StoredCoords(out)[c]);
    return out;
}

// A power curve gains zero coefficients.
CagdCrvStruct *PwrRaise(const CagdCrvStruct *Crv, int NewOrder)
{
    CagdCrvStruct *out = PwrCrvNew(NewOrder, Crv->PType);
    if (out == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    const int size = CAGD_PT_SIZE(Crv->PType);
    for (int c = 0; c < size; ++c)
        for (int i = 0; i < NewOrder; ++i)
            StoredCoords(out)[c][i] = i < Crv->Order ? StoredCoords(Crv)[c][i] : 0.0;
    return out;
}

} // namespace

extern "C" {

CagdCrvStruct *CagdCrvDegreeRaiseN(const CagdCrvStruct *Crv, int NewOrder)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    if (NewOrder < Crv->Order || NewOrder > CAGD_MAX_ORDER) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    switch (Crv->GType) {
    case CAGD_CBEZIER_TYPE:
        return BzrRaise(Crv, NewOrder);
    case CAGD_CPOWER_TYPE:
        return PwrRaise(Crv, NewOrder);
    default: {
        // Open ends first: raising a floating vector's outer knots too would
        // move its domain.
        CrvPtr crv(ToOpenBsp(Crv));
        while (crv && crv->Order < NewOrder)
            crv.reset(BspRaiseByOne(crv.get()));
        return crv.release();
    }
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdCrvDegreeRaise(const CagdCrvStruct *Crv)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    return CagdCrvDegreeRaiseN(Crv, Crv->Order + 1);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
