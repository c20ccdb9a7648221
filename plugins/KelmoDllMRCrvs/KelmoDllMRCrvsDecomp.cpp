// The multi-resolution decomposition: dyadic knot levels, support split,
// least-norm displacement and the region of influence.
#include "KelmoDllMRCrvsDecomp.h"

#include <algorithm>
#include <cmath>

#include "cagd_bsp_basis.h"
#include "symb.h"

namespace
{

// Slack for the knot searches, so that a parameter equal to a knot up to rounding counts as lying
// on it.
constexpr double kKnotTol = 1e-14;
// Below this share the upper level is left out of an edit, and the point falls short of the full
// displacement by that share at most.
constexpr double kNoBlend = 1e-5;

// Makes a level's wrap-around knots consistent with its coarser spacing, so
// that a periodic curve on it repeats smoothly over the seam.
void WrapPeriodicLevel(std::vector<double> &K, int Order, int LevelIndex)
{
    const int n = static_cast<int>(K.size());
    const int j0 = n - Order;
    const double c = std::ldexp(1.0, LevelIndex);
    // The tail must be rebuilt first: it reads the leading knots while they still have the finest
    // level's spacing, and scales that by 2^LevelIndex. With unit spacing, level 1 gets tail steps
    // of 2.
    for (int j = j0 + 1; j <= j0 + Order - 1 && j < n; j++)
        K[j] = K[j - 1] + c * (K[j - j0] - K[j - j0 - 1]);
    // Works downwards from K[Order - 1], which stays fixed, copying the step sizes of the tail
    // just rebuilt.
    for (int m = Order - 2; m >= 0; m--)
        K[m] = K[m + 1] - (K[m + j0] - K[m + j0 - 1]);
}

// An all-zero curve of the given level's knots: the space a level's share of
// the edit is made in.
CagdCrvStruct *LevelCurve(const VrnMdlrMRDecompStruct &Decomp, const CagdCrvStruct *Crv, int Level)
{
    const std::vector<double> &knots = Decomp.Levels[Level].Knots;
    const int k = Decomp.Order;
    // A periodic curve stores only its distinct points, so the Order - 1 repeated ones counted in
    // the knots come off.
    const int length =
        static_cast<int>(knots.size()) - k - (Decomp.Periodic ? k - 1 : 0);
    if (length < 1)
        return nullptr;
    CagdCrvStruct *crv = CagdPeriodicCrvNew(Crv->GType, Crv->PType, length, Decomp.Periodic);
    if (crv == nullptr)
        return nullptr;
    crv->Order = k;
    // The knot vector made with the curve is released before the level's own replaces it. The
    // caller owns the returned curve.
    VornFree(crv->KnotVector);
    crv->KnotVector = BspKnotCopy(nullptr, knots.data(), static_cast<int>(knots.size()));
    return crv;
}

double Clamp(double X, double Lo, double Hi)
{
    return std::max(Lo, std::min(Hi, X));
}

// Knot searches shifted by the order can land outside the vector; this pins them to its first or
// last entry.
int ClampIndex(int I, int N)
{
    return std::max(0, std::min(N - 1, I));
}

} // namespace

// Each level is thinned from the one before: the first and last Order knots stay, and of those
// between only the ones at odd indices. With N = 10 and Order = 4 on an open curve, the levels
// have 10, 7, 5 and 4 control points, and 4 ends the loop.
void VrnMdlrMRDecompBuildLevels(VrnMdlrMRDecompStruct &Decomp, const double *KV)
{
    Decomp.Levels.clear();
    const int n = Decomp.N, k = Decomp.Order;
    if (KV == nullptr || k < 1 || n < 1)
        return;
    // Smallest count with 2^(count - 1) >= n, so 5 for n = 10. It bounds the loop even when
    // thinning no longer removes a knot.
    int count = 1;
    while (n > 1 && (1 << (count - 1)) < n)
        count++;
    Decomp.Levels.push_back({std::vector<double>(KV, KV + n + k)});
    const int minPoints = Decomp.Periodic ? 2 * k - 1 : k;
    for (int i = 1; i < count; i++) {
        // This reference is valid only until the push_back below, which may move the levels, so it
        // is taken afresh each round.
        const std::vector<double> &K = Decomp.Levels[i - 1].Knots;
        const int M = static_cast<int>(K.size()) - k;
        std::vector<double> next(K.begin(), K.begin() + k);
        for (int j = k; j < M; j++)
            if (j % 2 == 1)
                next.push_back(K[j]);
        next.insert(next.end(), K.begin() + M, K.begin() + M + k);
        const int m = static_cast<int>(next.size()) - k;
        if (m < minPoints) {
            count = i;
            break;
        }
        Decomp.Levels.push_back({std::move(next)});
        if (m == minPoints) {
            count = i + 1;
            break;
        }
    }
    Decomp.Levels.resize(count);
    // Wrapping waits until all levels exist, because each copies its end knots from the previous
    // one and the 2^i scale assumes they are still unwidened. Level 0 keeps the curve's own knots.
    if (Decomp.Periodic)
        for (int i = 1; i < count; i++)
            WrapPeriodicLevel(Decomp.Levels[i].Knots, k, i);
}

VrnMdlrMRDecompStruct VrnMdlrMRDecompBuild(int N, int Order, bool Periodic, const double *KV)
{
    VrnMdlrMRDecompStruct decomp;
    decomp.N = N;
    decomp.Order = Order;
    decomp.Periodic = Periodic;
    VrnMdlrMRDecompBuildLevels(decomp, KV);
    return decomp;
}

// With four levels, S = 0.5 gives x = 1.5: levels 1 and 2, half each. S = 1 gives level 3 for both
// with fraction 0, so Upper is a valid index even at the coarsest level.
void VrnMdlrMRDecompSplitSupport(const VrnMdlrMRDecompStruct &Decomp, double S, int *Lower,
                                 int *Upper, double *Fraction)
{
    const int last = std::max(0, Decomp.LevelCount() - 1);
    double x = std::min(static_cast<double>(last), last * S);
    if (!(x > 0))
        x = 0;
    *Lower = static_cast<int>(x);
    *Fraction = x - *Lower;
    *Upper = std::max(0, std::min(last, *Lower + 1));
}

// Point j moves by basis[j] / sum * D, where sum is the sum of the squared basis values, so the
// curve point moves by sum / sum * D = D. For basis values 1/6, 4/6, 1/6, 0 the sum is 1/2 and the
// shares are 1/3, 4/3, 1/3, 0. Existing coordinates are overwritten, so pass a scratch curve, not
// the one being edited.
void VrnMdlrMRAddMinNormDisplacement(CagdCrvStruct *Crv, double t, const double D[3])
{
    const int k = Crv->Order;
    int first = 0;
    const double *basis =
        BspCrvCoxDeBoorBasis(Crv->KnotVector, k, Crv->Length, Crv->Periodic, t, &first);
    if (basis == nullptr)
        return;
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int coords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    for (int c = rational ? 0 : 1; c <= coords; c++)
        std::fill(Crv->Points[c], Crv->Points[c] + Crv->Length, 0.0);
    double sum = 0;
    for (int j = 0; j < k; j++)
        sum += basis[j] * basis[j];
    if (sum <= 0)
        return;
    // D has three components; curves with any other number of coordinates than 2 or 3 get no
    // displacement.
    const int dims = coords == 2 || coords == 3 ? coords : 0;
    for (int j = 0; j < k; j++) {
        // On a periodic curve the active points may run past the last stored one and continue at
        // the first.
        const int index = (first + j) % Crv->Length;
        const double w = rational ? Crv->Points[0][index] : 1.0;
        for (int c = 1; c <= dims; c++)
            Crv->Points[c][index] += basis[j] / sum * D[c - 1] * w;
    }
}

// Builds the change as a separate curve and adds it to Crv at the end. The lower level moves the
// point by (1 - f) * D and the upper by f * D, which together give D at the same t.
CagdCrvStruct *VrnMdlrMRDecompEdit(const VrnMdlrMRDecompStruct &Decomp, const CagdCrvStruct *Crv,
                                   double S, double t, const double D[3])
{
    if (Crv == nullptr || Decomp.LevelCount() == 0)
        return nullptr;
    double t0, t1;
    if (!CagdCrvDomain(Crv, &t0, &t1))
        return nullptr;
    t = Clamp(t, t0, t1);
    int lower, upper;
    double f;
    VrnMdlrMRDecompSplitSupport(Decomp, S, &lower, &upper, &f);
    CagdCrvStruct *change = LevelCurve(Decomp, Crv, lower);
    if (change == nullptr)
        return nullptr;
    const double lowerD[3] = {(1 - f) * D[0], (1 - f) * D[1], (1 - f) * D[2]};
    VrnMdlrMRAddMinNormDisplacement(change, t, lowerD);
    if (std::fabs(f) >= kNoBlend) {
        CagdCrvStruct *upperCrv = LevelCurve(Decomp, Crv, upper);
        if (upperCrv == nullptr) {
            CagdCrvFree(change);
            return nullptr;
        }
        const double upperD[3] = {f * D[0], f * D[1], f * D[2]};
        VrnMdlrMRAddMinNormDisplacement(upperCrv, t, upperD);
        CagdCrvStruct *sum = SymbCrvAdd(change, upperCrv);
        // Both operands are released before the sum is tested, so a failed addition leaks neither.
        CagdCrvFree(change);
        CagdCrvFree(upperCrv);
        change = sum;
        if (change == nullptr)
            return nullptr;
    }
    CagdCrvStruct *result = SymbCrvAdd(Crv, change);
    CagdCrvFree(change);
    return result;
}

VPObjectStruct *VrnMdlrMRDecompRegion(const VrnMdlrMRDecompStruct &Decomp,
                                      const CagdCrvStruct *Crv, double S, double t)
{
    if (Crv == nullptr || Decomp.LevelCount() == 0)
        return nullptr;
    double t0, t1;
    if (!CagdCrvDomain(Crv, &t0, &t1))
        return nullptr;
    const int k = Decomp.Order;
    int lower, upper;
    double f;
    VrnMdlrMRDecompSplitSupport(Decomp, S, &lower, &upper, &f);
    const std::vector<double> &A = Decomp.Levels[lower].Knots;
    const std::vector<double> &B = Decomp.Levels[upper].Knots;
    const int na = static_cast<int>(A.size()), nb = static_cast<int>(B.size());
    // At most Order basis functions are non-zero at t, and the earliest starts Order - 1 knots
    // before t's interval. For order 4 and t between knots 5 and 6, the support runs from knot 2
    // to knot 9.
    const int a = ClampIndex(BspKnotLastIndexLE(A.data(), na, t, kKnotTol) - k + 1, na);
    const int b = ClampIndex(BspKnotLastIndexLE(B.data(), nb, t, kKnotTol) - k + 1, nb);
    // Weighting both levels' bounds by f lets the region grow gradually with S instead of jumping
    // from level to level.
    const double start = (1 - f) * A[a] + f * B[b];
    const double startC = std::max(t0, std::min(t1, start));
    const int c = ClampIndex(BspKnotFirstIndexG(A.data(), na, t, kKnotTol) + k - 1, na);
    const int e = ClampIndex(BspKnotFirstIndexG(B.data(), nb, t, kKnotTol) + k - 1, nb);
    const double end = (1 - f) * A[c] + f * B[e];
    const double endC = std::max(t0, std::min(t1, end));
    CagdCrvStruct *region = CagdCrvRegionFromCrv(Crv, startC, endC);
    if (region == nullptr)
        return nullptr;
    if (Crv->Periodic) {
        // The support runs on over the seam: its rest is at the other end.
        CagdCrvStruct *wrap = nullptr;
        // The length cut off at one end is taken from the other: on a domain of 0 to 10, a start
        // of -1.5 adds the piece from 8.5 to 10. An overhang longer than the domain adds nothing.
        if (startC != start && t1 - (startC - start) >= t0)
            wrap = CagdCrvRegionFromCrv(Crv, t1 - (startC - start), t1);
        else if (endC != end && t0 + (end - endC) <= t1)
            wrap = CagdCrvRegionFromCrv(Crv, t0, t0 + (end - endC));
        region->Pnext = wrap;
    }
    return VPGenCRVObject(region);
}
