// Exact degree raising of Bezier, power and B-spline curves.
//
// B-splines are raised through blossoms: a control point of the raised spline
// is the blossom of the raised polynomial at d + 1 consecutive new knots, and
// the raised blossom is the mean of the d + 1 blossoms of the original piece
// that each leave one argument out. Each knot's multiplicity grows by one, so
// the spline keeps its continuity and needs no knot removal afterwards.
#include <algorithm>
#include <vector>

#include "cagd.h"
#include "common/bsp_basis.h"
#include "common/bzr_coeffs.h"
#include "cagd/crv_util.h"

using namespace vorn::cagd;

namespace {

// Blossom b(Args[0], ..., Args[d - 1]) of the piece of (KV, Points) on span s,
// one coordinate, by de Boor's algorithm with a new argument at each level.
double Blossom(const double *KV, const double *Points, int Order, int Span, const double *Args)
{
    const int d = Order - 1;
    double work[CAGD_MAX_ORDER];
    for (int r = 0; r <= d; ++r)
        work[r] = Points[Span - d + r];
    for (int level = 1; level <= d; ++level) {
        const double x = Args[level - 1];
        for (int i = Span; i >= Span - d + level; --i) {
            const double left = KV[i], right = KV[i + d + 1 - level];
            const double alpha = (x - left) / (right - left);
            const int w = i - (Span - d);
            work[w] = (1.0 - alpha) * work[w - 1] + alpha * work[w];
        }
    }
    return work[d];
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
    for (int i = 0; i < newLen; ++i) {
        // Any non-empty new interval under point i's support serves; it must lie
        // in the domain, where the original pieces are defined by its points.
        int span = -1;
        for (int j = std::max(i, newOrder - 1); j <= std::min(i + newOrder - 1, newLen - 1); ++j)
            if (newKV[j + 1] > newKV[j]) {
                span = vorn::bsp::FindSpan(kv, Crv->Length, k, 0.5 * (newKV[j] + newKV[j + 1]));
                break;
            }
        if (span < 0) {
            VornCagdFatalError(CAGD_ERR_INVALID_KV);
            return nullptr;
        }
        const double *x = &newKV[i + 1];
        for (int c = 0; c < size; ++c) {
            double sum = 0.0;
            for (int skip = 0; skip <= d; ++skip) {
                int n = 0;
                for (int m = 0; m <= d; ++m)
                    if (m != skip)
                        args[n++] = x[m];
                sum += Blossom(kv, src[c], k, span, args);
            }
            dst[c][i] = sum / (d + 1);
        }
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
{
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
}

CagdCrvStruct *CagdCrvDegreeRaise(const CagdCrvStruct *Crv)
{
    if (!CheckCrv(Crv))
        return nullptr;
    return CagdCrvDegreeRaiseN(Crv, Crv->Order + 1);
}

} // extern "C"
