// Knot-vector toolkit: uniform vectors, validity, multiplicities, set
// operations on sorted knot sequences, affine maps and Greville abscissae.
#include <algorithm>
#include <cmath>

#include "cagd.h"
#include "cagd_knot_kind.h"
#include "common/knot_vectors.h"

using vorn::ParamTol;

namespace {

// Builds, checks, combines and maps knot vectors held as bare arrays of doubles. The uniform
// builders check length and order first, then fill the caller's buffer or, when it is null, one
// from VornMalloc that passes to the caller. The end-condition, domain and multiplicity queries
// compare within ParamTol, while merging and subtraction compare exactly. Len usually counts
// control points, so that a vector holds Len + Order knots, but in the affine maps and
// BspKnotNodes it is the number of knots itself.
double *KnotBuffer(double *KV, int Count)
{
    if (KV != nullptr)
        return KV;
    return static_cast<double *>(VornMalloc(sizeof(double) * std::max(Count, 1)));
}

bool CheckLenOrder(int Len, int Order)
{
    if (Order < 1 || Order > CAGD_MAX_ORDER || Len < Order) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return false;
    }
    return true;
}

// Knot spacing shared by the floating and periodic vectors: domain [0, 1].
// A periodic vector of Length points is the floating one of Length + Order - 1.
double *UniformFloat(int Len, int Order, double *KV)
{
    if (!CheckLenOrder(Len, Order))
        return nullptr;
    double *kv = KnotBuffer(KV, Len + Order);
    if (kv != nullptr)
        vorn::FillUniformPeriodicKnots(kv, Len - Order + 1, Order);
    return kv;
}

} // namespace

extern "C" {

double *BspKnotUniformOpen(int Len, int Order, double *KV)
{
    if (!CheckLenOrder(Len, Order))
        return nullptr;
    double *kv = KnotBuffer(KV, Len + Order);
    if (kv == nullptr)
        return nullptr;
    vorn::FillUniformOpenKnots(kv, Len, Order);
    return kv;
}

double *BspKnotUniformFloat(int Len, int Order, double *KV)
{
    return UniformFloat(Len, Order, KV);
}

double *BspKnotUniformPeriodic(int Len, int Order, double *KV)
{
    return UniformFloat(Len, Order, KV);
}

double *BspKnotDiscontUniformOpen(int Len, int Order, double *KV)
{
    if (!CheckLenOrder(Len, Order))
        return nullptr;
    if (Len % Order != 0) {
        VornCagdFatalError(CAGD_ERR_NUM_KNOT_MISMATCH);
        return nullptr;
    }
    double *kv = KnotBuffer(KV, Len + Order);
    if (kv == nullptr)
        return nullptr;
    // Each piece owns Order points and each break is repeated Order times, so Len must be a
    // multiple of Order: Len 6 and Order 3 give 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1.
    const int pieces = Len / Order;
    for (int i = 0; i <= pieces; ++i)
        for (int j = 0; j < Order; ++j)
            kv[i * Order + j] = static_cast<double>(i) / pieces;
    return kv;
}

// Returns 0 for an unusable vector, 1 for a valid one and -1 for one made valid by snapping
// near-equal knots together. Snapping edits KV in place and stays even when a later test returns
// 0.
int BspKnotVerifyKVValidity(double *KV, int Order, int Len, double Tol)
{
    if (KV == nullptr || Order < 1 || Len < Order)
        return 0;
    const int count = Len + Order;
    // NaN compares false with everything, so it would slip through the step tests below.
    for (int i = 0; i < count; ++i)
        if (std::isnan(KV[i]))
            return 0;
    bool corrected = false;
    for (int i = 1; i < count; ++i) {
        // The step is taken from the knot already snapped, so a run of small steps does not
        // collapse as a whole: with Tol 1, knots 0, 0.6, 1.2 become 0, 0, 1.2.
        const double step = KV[i] - KV[i - 1];
        if (step < -Tol)
            return 0;
        if (step != 0.0 && std::fabs(step) <= Tol) {
            KV[i] = KV[i - 1];
            corrected = true;
        }
    }
    int mult = 1;
    for (int i = 1; i < count; ++i) {
        mult = KV[i] == KV[i - 1] ? mult + 1 : 1;
        if (mult > Order)
            return 0;
    }
    if (!(KV[Len] > KV[Order - 1]))
        return 0;
    return corrected ? -1 : 1;
}

VornBType BspKnotHasOpenEC(const double *KV, int Len, int Order)
{
    if (KV == nullptr || Order < 1 || Len < Order)
        return FALSE;
    const double tol = ParamTol(KV[0], KV[Len + Order - 1]);
    for (int i = 1; i < Order; ++i)
        if (std::fabs(KV[i] - KV[0]) > tol ||
            std::fabs(KV[Len + Order - 1 - i] - KV[Len + Order - 1]) > tol)
            return FALSE;
    return TRUE;
}

namespace
{

// True when KV[From..To] are equally spaced with a positive step.
bool EquallySpaced(const double *KV, int From, int To, double Tol)
{
    if (To <= From)
        return true;
    const double step = (KV[To] - KV[From]) / (To - From);
    if (step <= Tol)
        return false;
    for (int i = From + 1; i <= To; ++i)
        if (std::fabs(KV[i] - KV[i - 1] - step) > Tol)
            return false;
    return true;
}

} // namespace

int BspIsKnotUniform(int Len, int Order, const double *KV)
{
    if (KV == nullptr || Order < 1 || Len < Order)
        return CAGD_END_COND_GENERAL;
    const int last = Len + Order - 1;
    const double tol = ParamTol(KV[0], KV[last]);
    // Tested first, so evenly spaced knots of Order 1 count as floating although their ends also
    // pass as open. With Order 3, 0, 0, 0, 1, 2, 2, 2 fails here and is found open below.
    if (EquallySpaced(KV, 0, last, tol))
        return CAGD_END_COND_FLOAT;
    if (BspKnotHasOpenEC(KV, Len, Order) && EquallySpaced(KV, Order - 1, Len, tol))
        return CAGD_END_COND_OPEN;
    return CAGD_END_COND_GENERAL;
}

VornBType BspKnotParamInDomain(const double *KV, int Len, int Order, VornBType Periodic,
                               double t)
{
    if (KV == nullptr || Order < 1 || Len < 1)
        return FALSE;
    // A periodic domain runs Order - 1 knots further. The tolerance admits a t slightly outside
    // either end, so TRUE does not mean that t needs no clamping.
    const double a = KV[Order - 1], b = KV[Periodic ? Len + Order - 1 : Len];
    const double tol = ParamTol(a, b);
    return t >= a - tol && t <= b + tol;
}

int BspKnotFindMult(const double *KV, int Order, int Len, double t)
{
    if (KV == nullptr || Order < 1 || Len < 1)
        return 0;
    const double tol = ParamTol(KV[0], KV[Len + Order - 1]);
    int mult = 0;
    for (int i = 0; i < Len + Order; ++i)
        if (std::fabs(KV[i] - t) <= tol)
            ++mult;
    return mult;
}

// Both inputs must be sorted. A shared knot ends up with the larger of its two multiplicities: 0,
// 1, 1 with 1, 2 gives 0, 1, 1, 2. The buffer has room for Len1 + Len2 knots, but only the first
// *LenOut are set.
double *BspKnotsMerge(const double *KV1, int Len1, const double *KV2, int Len2, int *LenOut)
{
    double *out = static_cast<double *>(VornMalloc(sizeof(double) * std::max(Len1 + Len2, 1)));
    if (out == nullptr)
        return nullptr;
    int i = 0, j = 0, k = 0;
    // A value present in both sequences is emitted once per matching pair.
    while (i < Len1 || j < Len2) {
        if (j >= Len2 || (i < Len1 && KV1[i] < KV2[j]))
            out[k++] = KV1[i++];
        else if (i >= Len1 || KV2[j] < KV1[i])
            out[k++] = KV2[j++];
        else {
            out[k++] = KV1[i++];
            ++j;
        }
    }
    if (LenOut != nullptr)
        *LenOut = k;
    return out;
}

// Each knot of KV2 cancels at most one equal knot of KV1, so 0, 1, 1, 2 less 1 leaves 0, 1, 2.
// Both must be sorted.
double *BspKnotSubtrTwo(const double *KV1, int Len1, const double *KV2, int Len2, int *LenOut)
{
    double *out = static_cast<double *>(VornMalloc(sizeof(double) * std::max(Len1, 1)));
    if (out == nullptr)
        return nullptr;
    int i = 0, j = 0, k = 0;
    while (i < Len1) {
        if (j >= Len2 || KV1[i] < KV2[j])
            out[k++] = KV1[i++];
        else if (KV2[j] < KV1[i])
            ++j;
        else {
            ++i;
            ++j;
        }
    }
    if (LenOut != nullptr)
        *LenOut = k;
    return out;
}

void BspKnotAffineTrans(double *KV, int Len, double TMin, double TMax)
{
    if (KV == nullptr || Len < 2)
        return;
    const double a = KV[0], b = KV[Len - 1];
    if (!(b > a)) {
        VornCagdFatalError(CAGD_ERR_WRONG_DOMAIN);
        return;
    }
    const double scale = (TMax - TMin) / (b - a);
    for (int i = 0; i < Len; ++i)
        KV[i] = TMin + (KV[i] - a) * scale;
    // Exact ends, whatever the rounding did.
    KV[Len - 1] = TMax;
}

void BspKnotAffineTransOrder(double *KV, int Order, int Len, double TMin, double TMax)
{
    if (KV == nullptr || Order < 1 || Len < 2 * Order) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return;
    }
    // The domain ends, not the first and last knots, land on TMin and TMax. They are copied
    // because the loop overwrites them.
    const double a = KV[Order - 1], b = KV[Len - Order];
    if (!(b > a)) {
        VornCagdFatalError(CAGD_ERR_WRONG_DOMAIN);
        return;
    }
    const double scale = (TMax - TMin) / (b - a);
    for (int i = 0; i < Len; ++i) {
        // Exact equality keeps repeated end knots identical after the map. Knots outside the
        // domain scale along: 0 to 7 with Order 3 has the domain [2, 5], and mapping it onto [0,
        // 1] sends 0 to -2/3.
        if (KV[i] == a)
            KV[i] = TMin;
        else if (KV[i] == b)
            KV[i] = TMax;
        else
            KV[i] = TMin + (KV[i] - a) * scale;
    }
}

double *BspKnotNodes(const double *KV, int Len, int Order)
{
    const int count = Len - Order;
    if (KV == nullptr || Order < 1 || count < 1) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    double *nodes = static_cast<double *>(VornMalloc(sizeof(double) * count));
    if (nodes == nullptr)
        return nullptr;
    const double a = KV[Order - 1], b = KV[Len - Order];
    for (int i = 0; i < count; ++i) {
        const double node = vorn::GrevilleAbscissa(KV, Order, i);
        // The first node of a floating vector can fall before the domain: knots 0 to 7 with Order
        // 3 give 1.5, raised to 2. With fewer than 2 * Order knots b may lie below a, where
        // std::clamp is undefined.
        nodes[i] = b >= a ? std::clamp(node, a, b) : node;
    }
    return nodes;
}

double *BspKnotPrepEquallySpaced(int n, double TMin, double TMax)
{
    if (n < 1 || !(TMax > TMin)) {
        VornCagdFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    double *knots = static_cast<double *>(VornMalloc(sizeof(double) * n));
    if (knots == nullptr)
        return nullptr;
    for (int i = 0; i < n; ++i)
        knots[i] = TMin + (TMax - TMin) * (i + 1) / (n + 1);
    return knots;
}

} // extern "C"
