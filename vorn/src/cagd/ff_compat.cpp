// Making two curves or two surfaces compatible: one point type, one order
// and one knot vector per direction, by exact operations only (coercion,
// degree raising, knot insertion), so that both keep their shape.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "cagd/srf_util.h"
#include "common/knot_merge.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace
{

// Returns a new curve even when the order already fits, so the caller can reset its CrvPtr with
// the result: the argument is evaluated before the old curve is freed.
CagdCrvStruct *RaiseTo(CagdCrvStruct *Crv, int Order)
{
    return Crv->Order < Order ? CagdCrvDegreeRaiseN(Crv, Order) : CagdCrvCopy(Crv);
}

} // namespace

extern "C" {

// All work is done on the copies a and b. The caller's curves are freed and replaced only after
// the last step has succeeded, so a FALSE return leaves both as they were.
VornBType CagdMakeCrvsCompatible(CagdCrvStruct **Crv1, CagdCrvStruct **Crv2, VornBType SameOrder,
                                 VornBType SameKV)
try {
    if (Crv1 == nullptr || Crv2 == nullptr || !CheckCrv(*Crv1) || !CheckCrv(*Crv2)) {
        if (Crv1 == nullptr || Crv2 == nullptr || *Crv1 == nullptr || *Crv2 == nullptr)
            VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return FALSE;
    }
    const CagdPointType ptype = CagdMergePointType((*Crv1)->PType, (*Crv2)->PType);
    CrvPtr a(CagdCoerceCrvTo(*Crv1, ptype, FALSE)), b(CagdCoerceCrvTo(*Crv2, ptype, FALSE));
    if (!a || !b)
        return FALSE;
    // Orders come before knots, because raising the degree also raises knot multiplicities and
    // would undo a match made earlier.
    if (SameOrder) {
        const int order = std::max(a->Order, b->Order);
        a.reset(RaiseTo(a.get(), order));
        b.reset(RaiseTo(b.get(), order));
        if (!a || !b)
            return FALSE;
    }
    // True when neither curve is a B-spline, which covers the power form as well. Such curves have
    // no knot vectors to match and share the domain [0, 1], so they keep their form even if SameKV
    // is set.
    const bool bothBezier = !CAGD_IS_BSPLINE_CRV(a.get()) && !CAGD_IS_BSPLINE_CRV(b.get());
    if (SameKV && !bothBezier) {
        a.reset(ToOpenBsp(a.get()));
        b.reset(ToOpenBsp(b.get()));
        if (!a || !b)
            return FALSE;
        // The first curve keeps its domain and the second is mapped onto it. Knots can be compared
        // only after this.
        double t0, t1;
        CrvDomain(a.get(), t0, t1);
        if (!CagdCrvSetDomain(b.get(), t0, t1))
            return FALSE;
        // Moves knots of b that lie within the tolerance of a knot of a onto it. Otherwise
        // rounding from the domain change would make them look distinct, and both curves would
        // gain nearly coincident knots.
        vorn::SnapInteriorKnots(b->KnotVector, b->Length, b->Order, a->KnotVector, a->Length,
                                a->Order, ParamTol(t0, t1));
        // Each curve receives the knots only the other has. With interior knots 0.3 in a and 0.6
        // in b, addA is 0.6 and addB is 0.3, and both end up with 0.3 and 0.6.
        const std::vector<double> addA = vorn::KnotsToAdd(a->KnotVector, a->Length, a->Order,
                                                          b->KnotVector, b->Length, b->Order);
        const std::vector<double> addB = vorn::KnotsToAdd(b->KnotVector, b->Length, b->Order,
                                                          a->KnotVector, a->Length, a->Order);
        if (!addA.empty())
            a.reset(
                CagdCrvRefineAtParams(a.get(), FALSE, addA.data(), static_cast<int>(addA.size())));
        if (!addB.empty() && a)
            b.reset(
                CagdCrvRefineAtParams(b.get(), FALSE, addB.data(), static_cast<int>(addB.size())));
        if (!a || !b)
            return FALSE;
    }
    CagdCrvFree(*Crv1);
    CagdCrvFree(*Crv2);
    *Crv1 = a.release();
    *Crv2 = b.release();
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"

namespace
{

// Handles one parameter direction and leaves the orders and knots of the other alone. A and B are
// replaced in place, and either may be null after a false return.
bool MakeSrfDirCompatible(SrfPtr &A, SrfPtr &B, CagdSrfDirType Dir, bool SameOrder, bool SameKV)
{
    const bool u = Dir == CAGD_CONST_U_DIR;
    if (SameOrder) {
        const int ka = u ? A->UOrder : A->VOrder, kb = u ? B->UOrder : B->VOrder;
        const int order = std::max(ka, kb);
        for (SrfPtr *s : {&A, &B}) {
            const int k = u ? (*s)->UOrder : (*s)->VOrder;
            if (k < order) {
                // The other direction is passed its present order, so only the chosen one is
                // raised.
                s->reset(u ? CagdSrfDegreeRaiseN(s->get(), order, (*s)->VOrder)
                           : CagdSrfDegreeRaiseN(s->get(), (*s)->UOrder, order));
                if (!*s)
                    return false;
            }
        }
    }
    if (!SameKV)
        return true;
    double amin[2], amax[2], bmin[2], bmax[2];
    SrfDomain(A.get(), amin, amax);
    SrfDomain(B.get(), bmin, bmax);
    const int d = u ? 0 : 1;
    // Only the entry for this direction is overwritten. The other one still holds B's own range,
    // so setting the domain leaves it unchanged there.
    bmin[d] = amin[d];
    bmax[d] = amax[d];
    if (!CagdSrfSetDomain(B.get(), bmin[0], bmax[0], bmin[1], bmax[1]))
        return false;
    // These pointers reach into the surfaces A and B now own. They are fetched after the degree
    // raising, which may replace a surface, and are last used before the refinements below free
    // the old ones.
    const double *kva = u ? A->UKnotVector : A->VKnotVector;
    double *kvb = u ? B->UKnotVector : B->VKnotVector;
    const int la = u ? A->ULength : A->VLength, oa = u ? A->UOrder : A->VOrder;
    const int lb = u ? B->ULength : B->VLength, ob = u ? B->UOrder : B->VOrder;
    vorn::SnapInteriorKnots(kvb, lb, ob, kva, la, oa, ParamTol(amin[d], amax[d]));
    const std::vector<double> addA = vorn::KnotsToAdd(kva, la, oa, kvb, lb, ob);
    const std::vector<double> addB = vorn::KnotsToAdd(kvb, lb, ob, kva, la, oa);
    if (!addA.empty())
        A.reset(
            CagdSrfRefineAtParams(A.get(), Dir, FALSE, addA.data(), static_cast<int>(addA.size())));
    // The test of A skips the second refinement once the first has failed.
    if (!addB.empty() && A)
        B.reset(
            CagdSrfRefineAtParams(B.get(), Dir, FALSE, addB.data(), static_cast<int>(addB.size())));
    return A && B;
}

} // namespace

extern "C" {

VornBType CagdMakeSrfsCompatible(CagdSrfStruct **Srf1, CagdSrfStruct **Srf2, VornBType SameUOrder,
                                 VornBType SameVOrder, VornBType SameUKV, VornBType SameVKV)
try {
    if (Srf1 == nullptr || Srf2 == nullptr || *Srf1 == nullptr || *Srf2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    if (!CheckSrf(*Srf1) || !CheckSrf(*Srf2))
        return FALSE;
    const CagdPointType ptype = CagdMergePointType((*Srf1)->PType, (*Srf2)->PType);
    SrfPtr a(CagdCoerceSrfTo(*Srf1, ptype, FALSE)), b(CagdCoerceSrfTo(*Srf2, ptype, FALSE));
    if (!a || !b)
        return FALSE;
    const bool bothBezier = !CAGD_IS_BSPLINE_SRF(a.get()) && !CAGD_IS_BSPLINE_SRF(b.get());
    // Ends are opened once for both directions, before either one's knots are compared, even if
    // only one of SameUKV and SameVKV is set.
    if ((SameUKV || SameVKV) && !bothBezier) {
        a.reset(CagdCnvrtFloat2OpenSrf(a.get()));
        b.reset(CagdCnvrtFloat2OpenSrf(b.get()));
        if (!a || !b)
            return FALSE;
    }
    const bool kvU = SameUKV && !bothBezier, kvV = SameVKV && !bothBezier;
    // The V pass works on the surfaces the U pass left behind. If U fails, the short circuit keeps
    // V from running on a null surface.
    if (!MakeSrfDirCompatible(a, b, CAGD_CONST_U_DIR, SameUOrder != FALSE, kvU) ||
        !MakeSrfDirCompatible(a, b, CAGD_CONST_V_DIR, SameVOrder != FALSE, kvV))
        return FALSE;
    // Past this point nothing can fail, so the caller's surfaces are given up only when both
    // replacements are ready.
    CagdSrfFree(*Srf1);
    CagdSrfFree(*Srf2);
    *Srf1 = a.release();
    *Srf2 = b.release();
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
