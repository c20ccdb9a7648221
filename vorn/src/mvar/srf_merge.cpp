// Surfaces merged along u or v, singly or as a chain: made compatible across
// the merge (point type, orders, the other direction's domain and knots),
// then merged as bivariates.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "mvar.h"
#include "common/exception_guard.h"

namespace {

// Joins surfaces end to start, either two at once or greedily along a list. MakeCompatible builds
// owned copies that agree in everything but the merge direction; CagdMergeSrfSrf turns them into
// bivariates, merges those and converts back. MergeSrfList uses the same copies only to measure
// the gap with EdgeGap, then hands the inputs to CagdMergeSrfSrf, which prepares them again.
// Inputs are left untouched, and the unique_ptr owners release intermediate results on each early
// return.
struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;

struct MVDeleter {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
};
using MVPtr = std::unique_ptr<MvarMVStruct, MVDeleter>;

struct Freer {
    void operator()(double *P) const { VornFree(P); }
};
using Doubles = std::unique_ptr<double, Freer>;

// An open B-spline copy of any surface.
CagdSrfStruct *OpenBsp(const CagdSrfStruct *Srf)
{
    if (CAGD_IS_BSPLINE_SRF(Srf))
        return CagdCnvrtFloat2OpenSrf(Srf);
    // A power basis surface passes through Bezier form first. The intermediate is owned here and
    // freed once the B-spline has been made from it.
    SrfPtr bzr(CAGD_IS_POWER_SRF(Srf) ? CagdCnvrtPwr2BzrSrf(Srf) : CagdSrfCopy(Srf));
    return bzr ? CagdCnvrtBzr2BspSrf(bzr.get()) : nullptr;
}

const double *KnotsOf(const CagdSrfStruct *S, int d)
{
    return d == 0 ? S->UKnotVector : S->VKnotVector;
}

int KnotCount(const CagdSrfStruct *S, int d)
{
    return d == 0 ? CAGD_SRF_UKV_LEN(S) : CAGD_SRF_VKV_LEN(S);
}

// Copies of A and B that differ only along Dir (0 u, 1 v).
bool MakeCompatible(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int Dir, SrfPtr &A,
                    SrfPtr &B)
{
    // The order of the steps matters: point type, orders, domain, then knots, since knot vectors
    // can be compared by value only once orders and domains match. On false, A and B may hold
    // half-prepared copies.
    A.reset(OpenBsp(Srf1));
    B.reset(OpenBsp(Srf2));
    if (!A || !B)
        return false;
    const CagdPointType ptype = CagdMergePointType(A->PType, B->PType);
    // The coerced surface is built before reset frees the old one, so reading from A.get() in the
    // argument is valid; the later resets rely on this too.
    if (A->PType != ptype)
        A.reset(CagdCoerceSrfTo(A.get(), ptype, FALSE));
    if (B && B->PType != ptype)
        B.reset(CagdCoerceSrfTo(B.get(), ptype, FALSE));
    if (!A || !B)
        return false;
    // Each direction takes the higher order: u orders 3 and 4 both become 4.
    const int uOrder = std::max(A->UOrder, B->UOrder), vOrder = std::max(A->VOrder, B->VOrder);
    if (A->UOrder != uOrder || A->VOrder != vOrder)
        A.reset(CagdSrfDegreeRaiseN(A.get(), uOrder, vOrder));
    if (B && (B->UOrder != uOrder || B->VOrder != vOrder))
        B.reset(CagdSrfDegreeRaiseN(B.get(), uOrder, vOrder));
    if (!A || !B)
        return false;
    // Across the merge: B over A's domain, both refined to the union of knots.
    const int other = 1 - Dir;
    double a0[2], a1[2], b0[2], b1[2];
    CagdSrfDomain(A.get(), &a0[0], &a1[0], &a0[1], &a1[1]);
    CagdSrfDomain(B.get(), &b0[0], &b1[0], &b0[1], &b1[1]);
    // Only the direction across the merge is overwritten; B keeps its own range along Dir. Merging
    // in u with v ranges [0, 1] and [0, 2], B's v range becomes [0, 1].
    b0[other] = a0[other];
    b1[other] = a1[other];
    if (!CagdSrfSetDomain(B.get(), b0[0], b1[0], b0[1], b1[1]))
        return false;
    int mergedLen = 0;
    Doubles merged(BspKnotsMerge(KnotsOf(A.get(), other), KnotCount(A.get(), other),
                                 KnotsOf(B.get(), other), KnotCount(B.get(), other), &mergedLen));
    if (!merged)
        return false;
    const CagdSrfDirType dir = other == 0 ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR;
    for (SrfPtr *s : {&A, &B}) {
        int missing = 0;
        // Each surface receives just the knots it lacks: with inner knots 0.5 in A and 0.25 in B,
        // A gains 0.25 and B gains 0.5.
        Doubles knots(BspKnotSubtrTwo(merged.get(), mergedLen, KnotsOf(s->get(), other),
                                      KnotCount(s->get(), other), &missing));
        if (!knots)
            return false;
        if (missing > 0)
            s->reset(CagdSrfRefineAtParams(s->get(), dir, FALSE, knots.get(), missing));
        if (!*s)
            return false;
    }
    return true;
}

int DirIndex(CagdSrfDirType Dir)
{
    if (Dir == CAGD_CONST_U_DIR)
        return 0;
    if (Dir == CAGD_CONST_V_DIR)
        return 1;
    VornCagdFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
    return -1;
}

// The largest distance between A's last and B's first control line across Dir.
double EdgeGap(const CagdSrfStruct *A, const CagdSrfStruct *B, int Dir)
{
    const int lines = Dir == 0 ? A->VLength : A->ULength;
    // Edges with different point counts cannot be paired, and an infinite gap fails any finite
    // tolerance.
    if (lines != (Dir == 0 ? B->VLength : B->ULength))
        return INFINITY;
    double worst = 0.0;
    for (int i = 0; i < lines; ++i) {
        // Points are stored with u running fastest. For two 4 by 3 meshes, merging in u pairs A's
        // points 3, 7, 11 with B's 0, 4, 8; merging in v pairs 8 to 11 with 0 to 3.
        const int ia = Dir == 0 ? i * A->ULength + A->ULength - 1 : (A->VLength - 1) * A->ULength + i;
        const int ib = Dir == 0 ? i * B->ULength : i;
        double pa[3], pb[3];
        CagdCoerceToE3(pa, A->Points, ia, A->PType);
        CagdCoerceToE3(pb, B->Points, ib, B->PType);
        worst = std::max(worst, std::hypot(pa[0] - pb[0], pa[1] - pb[1], pa[2] - pb[2]));
    }
    return worst;
}

// Only neighbours in list order are tried, the end of one against the start of the next. If the
// first two of three surfaces touch and the third lies apart, the result is a list of two.
CagdSrfStruct *MergeSrfList(const CagdSrfStruct *SrfList, CagdSrfDirType Dir, double Tolerance,
                            VornBType Discont)
{
    if (SrfList == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    const int d = DirIndex(Dir);
    if (d < 0)
        return nullptr;
    SrfPtr result;
    // Points at the Pnext of the last finished surface, and stays null until a gap closes the
    // first one.
    CagdSrfStruct **tail = nullptr;
    SrfPtr current(CagdSrfCopy(SrfList));
    for (const CagdSrfStruct *next = SrfList->Pnext; current && next != nullptr;
         next = next->Pnext) {
        SrfPtr a, b;
        // A pair that cannot be made compatible counts as a gap: it starts a new surface instead
        // of failing the call.
        if (MakeCompatible(current.get(), next, d, a, b) && EdgeGap(a.get(), b.get(), d) <= Tolerance) {
            // With these flags the edge is kept exactly when Discont is set. A failed merge leaves
            // current null, which ends the loop.
            current.reset(CagdMergeSrfSrf(current.get(), next, Dir, !Discont, Discont));
            continue;
        }
        CagdSrfStruct *done = current.release();
        if (tail == nullptr)
            result.reset(done);
        else
            *tail = done;
        tail = &done->Pnext;
        current.reset(CagdSrfCopy(next));
    }
    // The finished surfaces hang from result through Pnext, and its deleter frees the whole list.
    if (!current)
        return nullptr;
    if (tail == nullptr)
        return current.release();
    *tail = current.release();
    return result.release();
}

} // namespace

extern "C" {

CagdSrfStruct *CagdMergeSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                               CagdSrfDirType Dir, int SameEdge, VornBType Discont)
try {
    if (Srf1 == nullptr || Srf2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    const int d = DirIndex(Dir);
    if (d < 0)
        return nullptr;
    SrfPtr a, b;
    if (!MakeCompatible(Srf1, Srf2, d, a, b))
        return nullptr;
    // Direction d of the surface is variable d of the bivariate, so the same index serves the
    // merge.
    MVPtr ma(MvarCnvrtSrfToMV(a.get())), mb(MvarCnvrtSrfToMV(b.get()));
    if (!ma || !mb)
        return nullptr;
    // Kept edges only when asked and not declared the same.
    MVPtr merged(MvarMergeMVMV(ma.get(), mb.get(), d, Discont && !SameEdge));
    return merged ? MvarCnvrtMVToSrf(merged.get(), FALSE) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdMergeSrfList3U(const CagdSrfStruct *SrfList, double Tolerance,
                                  VornBType Discont)
try {
    return MergeSrfList(SrfList, CAGD_CONST_U_DIR, Tolerance, Discont);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdMergeSrfList3V(const CagdSrfStruct *SrfList, double Tolerance,
                                  VornBType Discont)
try {
    return MergeSrfList(SrfList, CAGD_CONST_V_DIR, Tolerance, Discont);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
