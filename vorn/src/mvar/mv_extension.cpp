// Domains extended at their ends by continuing the end polynomials: the new
// piece's control points are blossoms of the end piece, so the freeform is
// the same function on its old domain and the same polynomial beyond it.
#include <cmath>
#include <vector>

#include "ff_extension.h"
#include "misc.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_mv_extension
{

// The blossom, at Args (Order - 1 values), of the polynomial piece of the
// B-spline line Pts (one coordinate; Order points from Span - Order + 1 on)
// over the knot span [Knots[Span], Knots[Span + 1]]: de Boor's recursion
// with one argument per level, valid for arguments outside the span too.
double Blossom(const std::vector<double> &Pts, const double *Knots, int Order, int Span,
               const std::vector<double> &Args)
{
    // Works on a copy of the Order points that influence the span, so the caller's line stays
    // intact. Point i of the line sits at d[i - (Span - Order + 1)].
    std::vector<double> d(Pts.begin() + (Span - Order + 1), Pts.begin() + (Span + 1));
    // i runs downwards so that d[k - 1] still holds the previous level when d[k] is overwritten.
    for (int j = 1; j < Order; j++)
        for (int i = Span; i >= Span - Order + 1 + j; i--) {
            const double lo = Knots[i], hi = Knots[i + Order - j];
            // The ratio is not limited to [0, 1], which is what extrapolates beyond the span. An
            // empty knot interval uses 0 to avoid dividing by zero.
            const double a = hi > lo ? (Args[static_cast<size_t>(j - 1)] - lo) / (hi - lo) : 0;
            const size_t k = static_cast<size_t>(i - (Span - Order + 1));
            d[k] = (1 - a) * d[k - 1] + a * d[k];
        }
    return d.back();
}

// One direction of MV (a B-spline) extended; null (reported) when an end
// asked for is not open.
MvarMVStruct *ExtendDirection(const MvarMVStruct *MV, int Dir, bool Lo, bool Hi, double Eps)
{
    const int k = MV->Orders[Dir], len = MV->Lengths[Dir];
    const double *kv = MV->KnotVectors[Dir];
    // An order 1 direction is returned as a copy with its domain unchanged, even when an extension
    // was asked for.
    if (k < 2 || (!Lo && !Hi))
        return MvarMVCopy(MV);
    // Knots are sorted, so equal first and last values of a run of k knots mean that the whole run
    // is equal and the end is open.
    const bool openLo = kv[0] == kv[k - 1], openHi = kv[len] == kv[len + k - 1];
    if (MV->Periodic[Dir] || (Lo && !openLo) || (Hi && !openHi)) {
        VornFatalError("MvarMVExtension: only open ends can be extended");
        return nullptr;
    }
    // Each extended end adds one polynomial piece, which shares a control point with its neighbour
    // and so needs k - 1 new ones.
    const int addLo = Lo ? k - 1 : 0, addHi = Hi ? k - 1 : 0;
    std::vector<int> lengths(MV->Lengths, MV->Lengths + MV->Dim);
    lengths[static_cast<size_t>(Dir)] = len + addLo + addHi;
    MvarMVStruct *out = MvarBspMVNew(MV->Dim, lengths.data(), MV->Orders, MV->PType);
    if (out == nullptr)
        return nullptr;
    for (int d = 0; d < MV->Dim; d++) {
        const int n = MVAR_MVAR_KV_LEN(out, d);
        auto *knots = static_cast<double *>(VornMalloc(sizeof(double) * static_cast<size_t>(n)));
        if (d != Dir) {
            for (int i = 0; i < n; i++)
                knots[i] = MV->KnotVectors[d][i];
        } else {
            // For order 4, knots 0 x 4 and 1 x 4, and Eps 0.5 at both ends, the new knots are -0.5
            // x 4, 0 x 3, 1 x 3 and 1.5 x 4. These 14 knots match 4 + 3 + 3 = 10 points of order
            // 4.
            int w = 0;
            const double a = kv[0], b = kv[len + k - 1];
            if (Lo) {
                for (int i = 0; i < k; i++)
                    knots[w++] = a - Eps;
                // The old end keeps multiplicity k - 1, not k: the old and new pieces then share
                // the control point there.
                for (int i = 0; i < k - 1; i++)
                    knots[w++] = a;
                for (int i = k; i < len; i++)
                    knots[w++] = kv[i];
            } else {
                for (int i = 0; i < len; i++)
                    knots[w++] = kv[i];
            }
            if (Hi) {
                for (int i = 0; i < k - 1; i++)
                    knots[w++] = b;
                for (int i = 0; i < k; i++)
                    knots[w++] = b + Eps;
            } else {
                for (int i = len; i < len + k; i++)
                    knots[w++] = kv[i];
            }
        }
        VornFree(out->KnotVectors[d]);
        // The new array passes to the result, replacing the one it was created with.
        out->KnotVectors[d] = knots;
    }
    const double a = kv[0], b = kv[len + k - 1];
    const int stride = MV->SubSpaces[Dir], outStride = out->SubSpaces[Dir];
    const int total = MVAR_CTL_MESH_LENGTH(MV);
    const bool rational = CAGD_IS_RATIONAL_PT(MV->PType);
    const int coords = CAGD_NUM_OF_PT_COORD(MV->PType);
    std::vector<double> line(static_cast<size_t>(len));
    for (int base = 0; base < total; base++) {
        // The index along Dir is (base / stride) % len. Only points where it is 0 start a line, so
        // each line is handled once.
        if ((base / stride) % len != 0)
            continue; // not the start of a line along Dir
        // The same line's start in the new mesh: the index with its Dir
        // coordinate 0, re-strided.
        int rest = base, outBase = 0;
        // Goes from the largest stride to the smallest, so that each quotient is that direction's
        // index. The re-striding is needed because the strides above Dir have grown with the new
        // length.
        for (int d = MV->Dim - 1; d >= 0; d--) {
            const int coord = rest / MV->SubSpaces[d];
            rest -= coord * MV->SubSpaces[d];
            outBase += coord * out->SubSpaces[d];
        }
        // Coordinates are extended independently, the weight included, so a rational freeform
        // continues its numerator and denominator as polynomials.
        for (int c = rational ? 0 : 1; c <= coords; c++) {
            for (int i = 0; i < len; i++)
                line[static_cast<size_t>(i)] = MV->Points[c][base + i * stride];
            int w = 0;
            const auto put = [&](double V) { out->Points[c][outBase + (w++) * outStride] = V; };
            if (Lo) {
                // Control point i of the new piece is the blossom at the k - 1 knots that follow
                // knot i: k - 1 - i times a - Eps, then i times a. For order 4, i = 1 takes (a -
                // Eps, a - Eps, a).
                for (int i = 0; i < k; i++) {
                    std::vector<double> args(static_cast<size_t>(k - 1), a);
                    for (int j = 0; j < k - 1 - i; j++)
                        args[static_cast<size_t>(j)] = a - Eps;
                    put(Blossom(line, kv, k, k - 1, args));
                }
                // Starts at 1 because the blossom with all arguments a has already written the old
                // first point. When the high end grows too, the last point is left to the next
                // loop for the same reason.
                for (int i = 1; i < len - (Hi ? 1 : 0); i++)
                    put(line[static_cast<size_t>(i)]);
            } else {
                for (int i = 0; i < len - (Hi ? 1 : 0); i++)
                    put(line[static_cast<size_t>(i)]);
            }
            if (Hi) {
                // Mirrors the low end: i = 0 has all arguments b and reproduces the old last
                // point, and i = k - 1 has all arguments b + Eps and gives the new end point.
                for (int i = 0; i < k; i++) {
                    std::vector<double> args(static_cast<size_t>(k - 1), b);
                    for (int j = 0; j < i; j++)
                        args[static_cast<size_t>(j)] = b + Eps;
                    put(Blossom(line, kv, k, len - 1, args));
                }
            }
        }
    }
    return out;
}

} // namespace vorn_mv_extension

extern "C" {

// Extends the requested ends one direction after another. The input is left alone, and the caller
// owns the result, which is a B-spline even if the input was a power or Bezier form.
MvarMVStruct *MvarMVExtension(const MvarMVStruct *MV, const VornBType *ExtMins,
                              const VornBType *ExtMaxs, const double *Epsilons)
try {
    if (MV == nullptr || ExtMins == nullptr || ExtMaxs == nullptr || Epsilons == nullptr)
        return nullptr;
    MvarMVStruct *cur = nullptr;
    // The power form reaches the B-spline form through Bezier, and the intermediate result is
    // freed here.
    if (MV->GType == MVAR_POWER_TYPE) {
        MvarMVStruct *bzr = MvarCnvrtPwr2BzrMV(MV);
        cur = bzr != nullptr ? MvarCnvrtBzr2BspMV(bzr) : nullptr;
        MvarMVFree(bzr);
    } else if (MV->GType == MVAR_BEZIER_TYPE) {
        cur = MvarCnvrtBzr2BspMV(MV);
    } else {
        cur = MvarMVCopy(MV);
    }
    for (int d = 0; cur != nullptr && d < MV->Dim; d++) {
        const bool lo = ExtMins[d] != FALSE, hi = ExtMaxs[d] != FALSE;
        if (!lo && !hi)
            continue;
        // Written as a negated comparison so that NaN is refused along with negative values.
        if (!(Epsilons[d] >= 0)) {
            VornFatalError("MvarMVExtension: the extension must not be negative");
            MvarMVFree(cur);
            return nullptr;
        }
        // Each step starts from the mesh the previous one extended, which also fills the corner
        // regions. A failed step leaves cur null, which ends the loop and becomes the result.
        MvarMVStruct *next = vorn_mv_extension::ExtendDirection(cur, d, lo, hi, Epsilons[d]);
        MvarMVFree(cur);
        cur = next;
    }
    return cur;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Handles the curve as a multivariate of one direction, so the rules on open ends and on Epsilon
// are those of MvarMVExtension. Both intermediates are freed before returning.
CagdCrvStruct *BspCrvExtension(const CagdCrvStruct *Crv, VornBType ExtMin, VornBType ExtMax,
                               double Epsilon, int Reserved)
try {
    (void)Reserved;
    MvarMVStruct *mv = Crv != nullptr ? MvarCnvrtCrvToMV(Crv) : nullptr;
    if (mv == nullptr)
        return nullptr;
    const VornBType lo[1] = {ExtMin}, hi[1] = {ExtMax};
    const double eps[1] = {Epsilon};
    MvarMVStruct *ext = MvarMVExtension(mv, lo, hi, eps);
    MvarMVFree(mv);
    CagdCrvStruct *out = ext != nullptr ? MvarCnvrtMVToCrv(ext) : nullptr;
    MvarMVFree(ext);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Goes through a multivariate of two directions with U as direction 0 and V as direction 1. The
// order of the flag and length arrays has to follow that.
CagdSrfStruct *BspSrfExtension(const CagdSrfStruct *Srf, VornBType ExtUMin, VornBType ExtUMax,
                               VornBType ExtVMin, VornBType ExtVMax, double EpsU, double EpsV,
                               int Reserved)
try {
    (void)Reserved;
    MvarMVStruct *mv = Srf != nullptr ? MvarCnvrtSrfToMV(Srf) : nullptr;
    if (mv == nullptr)
        return nullptr;
    const VornBType lo[2] = {ExtUMin, ExtVMin}, hi[2] = {ExtUMax, ExtVMax};
    const double eps[2] = {EpsU, EpsV};
    MvarMVStruct *ext = MvarMVExtension(mv, lo, hi, eps);
    MvarMVFree(mv);
    CagdSrfStruct *out = ext != nullptr ? MvarCnvrtMVToSrf(ext, FALSE) : nullptr;
    MvarMVFree(ext);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
