// Multivariates merged along one direction: the second continues the first
// there, sharing their common boundary slice (averaged) or keeping both
// (a knot of full multiplicity). Trivariates merge the same way.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "mvar.h"
#include "triv.h"
#include "common/exception_guard.h"

namespace {

// Joins multivariates end to end by turning them into B-splines and splicing their knots and
// control points along one direction. A pair passes through conversion, a compatibility check and
// then the splice, which relies on that check having passed. The list version walks its input in
// order, measures the gap between the piece built so far and the next one, and either hands both
// to the pair merge or starts a new output piece. Trivariates are converted to multivariates,
// merged as a list and converted back. Inputs stay untouched and results belong to the caller.
struct MVDeleter {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
};
using MVPtr = std::unique_ptr<MvarMVStruct, MVDeleter>;

// A B-spline copy (Bezier and power converted).
MvarMVStruct *AsBspline(const MvarMVStruct *MV)
{
    if (MV->GType == MVAR_BSPLINE_TYPE)
        return MvarMVCopy(MV);
    if (MV->GType == MVAR_POWER_TYPE) {
        // The power form reaches B-spline by way of Bezier; the intermediate is freed on return.
        MVPtr bzr(MvarCnvrtPwr2BzrMV(MV));
        return bzr ? MvarCnvrtBzr2BspMV(bzr.get()) : nullptr;
    }
    return MvarCnvrtBzr2BspMV(MV);
}

// With open ends the first and last control slices are the boundaries themselves, which lets the
// merge join slices directly and replace whole runs of end knots.
bool OpenAlong(const MvarMVStruct *MV, int Dir)
{
    return !MV->Periodic[Dir] &&
           BspKnotHasOpenEC(MV->KnotVectors[Dir], MV->Lengths[Dir], MV->Orders[Dir]);
}

// The shapes agree everywhere but along Dir, where both are open of one order.
bool Mergeable(const MvarMVStruct *A, const MvarMVStruct *B, int Dir)
{
    // Dir is range checked here, before anything is indexed by it.
    if (A->Dim != B->Dim || A->PType != B->PType || Dir < 0 || Dir >= A->Dim) {
        VornMvarFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    for (int d = 0; d < A->Dim; ++d) {
        if (A->Orders[d] != B->Orders[d]) {
            VornMvarFatalError(CAGD_ERR_WRONG_ORDER);
            return false;
        }
        if (d == Dir)
            continue;
        // The length comes from A alone; B's vector is read only while lengths, periodicity and
        // order agree, so the index stays inside both. Knots along Dir are not compared, since B's
        // are shifted anyway.
        const int len = MVAR_MVAR_KV_LEN(A, d);
        bool same = A->Lengths[d] == B->Lengths[d] && A->Periodic[d] == B->Periodic[d];
        for (int i = 0; same && i < len; ++i)
            same = std::fabs(A->KnotVectors[d][i] - B->KnotVectors[d][i]) <=
                   1e-12 * (1.0 + std::fabs(A->KnotVectors[d][i]));
        if (!same) {
            VornMvarFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return false;
        }
    }
    if (!OpenAlong(A, Dir) || !OpenAlong(B, Dir)) {
        VornMvarFatalError(CAGD_ERR_INVALID_KV);
        return false;
    }
    return true;
}

MvarMVStruct *MergeBsp(const MvarMVStruct *A, const MvarMVStruct *B, int Dir, bool Discont)
{
    const int dim = A->Dim, k = A->Orders[Dir];
    const int la = A->Lengths[Dir], lb = B->Lengths[Dir];
    // Order 1 pieces are constant per span and have no boundary point to share, so they are joined
    // as if Discont were set.
    const bool shared = !Discont && k > 1;
    std::vector<int> lengths(A->Lengths, A->Lengths + dim);
    lengths[static_cast<size_t>(Dir)] = la + lb - (shared ? 1 : 0);
    // From here on out owns the result, so the early returns below free it.
    MVPtr out(MvarBspMVNew(dim, lengths.data(), A->Orders, A->PType));
    if (!out)
        return nullptr;
    for (int d = 0; d < dim; ++d) {
        if (d == Dir)
            continue;
        out->Periodic[d] = A->Periodic[d];
        const int len = MVAR_MVAR_KV_LEN(A, d);
        // A periodic direction has a knot vector of a different length, so the one allocated with
        // the record is replaced before copying.
        if (A->Periodic[d]) {
            VornFree(out->KnotVectors[d]);
            out->KnotVectors[d] = static_cast<double *>(VornMalloc(sizeof(double) * len));
            if (out->KnotVectors[d] == nullptr)
                return nullptr;
        }
        std::copy(A->KnotVectors[d], A->KnotVectors[d] + len, out->KnotVectors[d]);
    }
    // Along Dir: A's knots, then B's moved to continue A's domain.
    const double *ka = A->KnotVectors[Dir], *kb = B->KnotVectors[Dir];
    // Maps the start of B's domain onto the end of A's: with A on [0, 1] and B on [3, 5] the shift
    // is -2 and B's part covers [1, 3].
    const double shift = ka[la] - kb[k - 1];
    double *kv = out->KnotVectors[Dir];
    int n = 0;
    // B's first k knots are skipped, and a shared slice also drops A's last one, leaving
    // multiplicity k - 1 at the joint, or k when both slices are kept. Two quadratics with knots 0
    // 0 0 1 1 1 share into 0 0 0 1 1 2 2 2, which is 8 knots for 5 points.
    for (int i = 0; i < la + k - (shared ? 1 : 0); ++i)
        kv[n++] = ka[i];
    for (int i = k; i < lb + k; ++i)
        kv[n++] = kb[i] + shift;

    // Coordinate 0 is the weight and takes part only for rational types; it is averaged at the
    // joint like the others.
    const int size = CAGD_PT_SIZE(A->PType), first = CAGD_IS_RATIONAL_PT(A->PType) ? 0 : 1;
    const int total = MVAR_CTL_MESH_LENGTH(out.get());
    std::vector<int> idx(static_cast<size_t>(dim));
    for (int p = 0; p < total; ++p) {
        // Splits p into one index per direction, direction 0 running fastest.
        int rest = p;
        for (int d = 0; d < dim; ++d) {
            idx[static_cast<size_t>(d)] = rest % out->Lengths[d];
            rest /= out->Lengths[d];
        }
        const int along = idx[static_cast<size_t>(Dir)];
        // Offset of the point in a source, given its index along Dir.
        auto offset = [&](const MvarMVStruct *Src, int At) {
            int o = 0;
            for (int d = 0; d < dim; ++d)
                o += (d == Dir ? At : idx[static_cast<size_t>(d)]) * Src->SubSpaces[d];
            return o;
        };
        for (int c = first; c < first + size; ++c) {
            double v;
            // With la = 3 and a shared slice, indices 0 and 1 come from A, 2 is the average, and 3
            // reads B's slice 1. Without sharing, 3 reads B's slice 0.
            if (along < la - (shared ? 1 : 0))
                v = A->Points[c][offset(A, along)];
            else if (shared && along == la - 1)
                v = 0.5 * (A->Points[c][offset(A, la - 1)] + B->Points[c][offset(B, 0)]);
            else
                v = B->Points[c][offset(B, along - la + (shared ? 1 : 0))];
            out->Points[c][p] = v;
        }
    }
    return out.release();
}

// The largest distance between A's last and B's first slice along Dir, or
// infinity when they cannot merge.
double SliceGap(const MvarMVStruct *A, const MvarMVStruct *B, int Dir)
{
    // Orders and knots are not compared here, so a pair can pass the gap test and still be refused
    // by the merge.
    if (A->Dim != B->Dim || Dir < 0 || Dir >= A->Dim)
        return INFINITY;
    for (int d = 0; d < A->Dim; ++d)
        if (d != Dir && A->Lengths[d] != B->Lengths[d])
            return INFINITY;
    double worst = 0.0;
    const int total = MVAR_CTL_MESH_LENGTH(A) / A->Lengths[Dir];
    for (int p = 0; p < total; ++p) {
        // p runs over the points of one slice; oa starts at A's last slice and ob at B's first,
        // and the loop adds the same offsets across the other directions to both.
        int rest = p, oa = (A->Lengths[Dir] - 1) * A->SubSpaces[Dir], ob = 0;
        for (int d = 0; d < A->Dim; ++d) {
            if (d == Dir)
                continue;
            const int i = rest % A->Lengths[d];
            rest /= A->Lengths[d];
            oa += i * A->SubSpaces[d];
            ob += i * B->SubSpaces[d];
        }
        double pa[3], pb[3];
        CagdCoerceToE3(pa, A->Points, oa, A->PType);
        CagdCoerceToE3(pb, B->Points, ob, B->PType);
        worst = std::max(worst, std::hypot(pa[0] - pb[0], pa[1] - pb[1], pa[2] - pb[2]));
    }
    return worst;
}

} // namespace

extern "C" {

MvarMVStruct *MvarMergeMVMV(const MvarMVStruct *MV1, const MvarMVStruct *MV2, int Dir,
                            VornBType Discont)
try {
    if (MV1 == nullptr || MV2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    // Works on converted copies. The gap between the slices is not tested here: a shared joint
    // averages them however far apart they are.
    MVPtr a(AsBspline(MV1)), b(AsBspline(MV2));
    if (!a || !b || !Mergeable(a.get(), b.get(), Dir))
        return nullptr;
    return MergeBsp(a.get(), b.get(), Dir, Discont != FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMergeMVList(const MvarMVStruct *MVList, int Dir, double Tolerance,
                              VornBType Discont)
try {
    if (MVList == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    MVPtr result;
    MvarMVStruct **tail = nullptr;
    MVPtr current(MvarMVCopy(MVList));
    if (!current)
        return nullptr;
    // MVPtr frees a whole chain, so the copy must not link into the caller's list.
    current->Pnext = nullptr;
    for (const MvarMVStruct *next = MVList->Pnext; next != nullptr; next = next->Pnext) {
        // Only neighbours in list order are joined. A merge refused after passing this test fails
        // the whole call instead of starting a new piece.
        if (SliceGap(current.get(), next, Dir) <= Tolerance) {
            // The merge finishes reading the old piece before reset frees it.
            current.reset(MvarMergeMVMV(current.get(), next, Dir, Discont));
            if (!current)
                return nullptr;
            continue;
        }
        // The finished piece moves into the chain owned by result, and tail keeps the address of
        // its link for the next one.
        MvarMVStruct *done = current.release();
        if (tail == nullptr)
            result.reset(done);
        else
            *tail = done;
        tail = &done->Pnext;
        current.reset(MvarMVCopy(next));
        if (!current)
            return nullptr;
        current->Pnext = nullptr;
    }
    MvarMVStruct *done = current.release();
    // Everything merged into one piece, so result is still empty.
    if (tail == nullptr)
        return done;
    *tail = done;
    return result.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *MvarMergeTVList(const TrivTVStruct *TVList, int Dir, double Tolerance,
                              VornBType Discont)
try {
    // Owns the converted chain from its first element, so a failed conversion frees those already
    // linked.
    MVPtr mvs;
    MvarMVStruct **tail = nullptr;
    for (const TrivTVStruct *tv = TVList; tv != nullptr; tv = tv->Pnext) {
        MvarMVStruct *mv = MvarCnvrtTVToMV(tv);
        if (mv == nullptr)
            return nullptr;
        if (tail == nullptr)
            mvs.reset(mv);
        else
            *tail = mv;
        tail = &mv->Pnext;
    }
    // An empty TVList leaves mvs null, which the list merge reports before returning null.
    MVPtr merged(MvarMergeMVList(mvs.get(), Dir, Tolerance, Discont));
    if (!merged)
        return nullptr;
    TrivTVStruct *result = nullptr, **out = &result;
    for (const MvarMVStruct *mv = merged.get(); mv != nullptr; mv = mv->Pnext) {
        TrivTVStruct *tv = MvarCnvrtMVToTV(mv);
        if (tv == nullptr) {
            // result is a raw pointer, so the trivariates converted so far are freed by hand.
            TrivTVFreeList(result);
            return nullptr;
        }
        *out = tv;
        out = &tv->Pnext;
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
