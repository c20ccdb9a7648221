// The time range of an object's animation, and its retiming.
#include <algorithm>

#include "anim/anim_channels.h"
#include "common/exception_guard.h"

namespace {

using namespace vorn::anim;

// Every animation curve of Obj and of its members at any depth.
template <typename Visit> void ForEachCurveOfTree(const VPObjectStruct *Obj, Visit visit, int Depth)
{
    // Depth is 0 for the object the caller passed in, so members down to depth kMaxListDepth are
    // visited and deeper ones are silently skipped. The limit also ends the walk down a list that
    // contains itself.
    if (Obj == nullptr || Depth > kMaxListDepth)
        return;
    // Curves can hang under either of two attributes, and an object may carry both, so both are
    // walked. An object's own curves come before those of its members.
    ForEachAnimCurve(Obj, GM_ANIM_ATTR_CURVES, visit);
    ForEachAnimCurve(Obj, GM_ANIM_ATTR_DISP_PROPS, visit);
    if (!VP_IS_OLST_OBJ(Obj))
        return;
    // The first null member ends the loop, so no element count is needed.
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(Obj, i); ++i)
        ForEachCurveOfTree(member, visit, Depth + 1);
}

// Knot intervals of positive length inside the domain (one for Bezier and
// power curves).
int DomainIntervals(const CagdCrvStruct *Crv, double TMin, double TMax)
{
    if (!CAGD_IS_BSPLINE_CRV(Crv) || Crv->KnotVector == nullptr)
        return 1;
    int count = 0;
    const int numKnots = CAGD_CRV_KV_LEN(Crv);
    for (int i = 0; i + 1 < numKnots; ++i) {
        // Repeated knots give intervals of zero length, and knots beyond the domain give intervals
        // that are never evaluated; neither counts. Knots 0,0,0,1,1,3,3,3 over the domain 0 to 3
        // give two intervals, 0 to 1 and 1 to 3.
        const double a = Crv->KnotVector[i], b = Crv->KnotVector[i + 1];
        if (b > a && a >= TMin && b <= TMax)
            ++count;
    }
    // The caller divides by this result, so it must not be 0.
    return std::max(count, 1);
}

constexpr int kStepsPerInterval = 10;

// A Bezier or power curve as a B-spline, whose domain can be moved.
CagdCrvStruct *ToBspline(const CagdCrvStruct *Crv)
{
    if (!CAGD_IS_POWER_CRV(Crv))
        return CagdCnvrtBzr2BspCrv(Crv);
    // A power curve gets there through a temporary Bezier curve, which is freed here whether or
    // not the second conversion worked.
    CagdCrvStruct *bezier = CagdCnvrtPwr2BzrCrv(Crv);
    if (bezier == nullptr)
        return nullptr;
    CagdCrvStruct *bspline = CagdCnvrtBzr2BspCrv(bezier);
    CagdCrvFree(bezier);
    return bspline;
}

} // namespace

extern "C" {

// The three outputs are also inputs: the range only widens and Dt only shrinks from what the
// caller put there. They must be initialised first, and calls for several objects can accumulate
// into the same variables. When no curve is found they stay as they were.
VornBType GMAnimFindAnimationTime(const VPObjectStruct *Obj, double *TMin, double *TMax,
                                  double *Dt)
{
    if (TMin == nullptr || TMax == nullptr) {
        VornFatalError("GMAnimFindAnimationTime: no place for the time range\n");
        return FALSE;
    }
    bool found = false;
    ForEachCurveOfTree(
        Obj,
        [&](const VPObjectStruct *CrvObj) {
            const CagdCrvStruct *crv = CrvObj->U.Crvs;
            double t0, t1;
            // A curve without a domain is skipped and does not count as found.
            if (!CagdCrvDomain(crv, &t0, &t1))
                return;
            found = true;
            *TMin = std::min(*TMin, t0);
            *TMax = std::max(*TMax, t1);
            // A curve of zero length still widens the range but would give a step of 0, so it
            // leaves Dt alone. A domain of 0 to 3 with two intervals proposes 3 / (10 * 2) = 0.15.
            if (Dt != nullptr && t1 > t0)
                *Dt = std::min(*Dt, (t1 - t0) / (kStepsPerInterval * DomainIntervals(crv, t0, t1)));
        },
        0);
    return found ? TRUE : FALSE;
}

// Each curve is given the domain T0 to T1 by itself, so curves over 0 to 1 and over 2 to 4 end up
// with the same one. The result is TRUE only when there was a curve and all of them were moved;
// after a failure, the curves already moved keep their new domain.
VornBType GMAnimAffineTransAnimationOne2(VPObjectStruct *Obj, double T0, double T1)
try {
    // Written as a negation so that a NaN bound is refused as well as an empty or reversed
    // interval.
    if (Obj == nullptr || !(T0 < T1)) {
        VornFatalErrorPrintf("GMAnimAffineTransAnimationOne2: %s\n",
                             Obj == nullptr ? "no object to retime" : "empty time interval");
        return FALSE;
    }
    bool found = false, allDone = true;
    ForEachCurveOfTree(
        Obj,
        [&](const VPObjectStruct *CrvObj) {
            // The curves are Obj's own: the walk hands them out read-only.
            auto *holder = const_cast<VPObjectStruct *>(CrvObj);
            found = true;
            if (!CAGD_IS_BSPLINE_CRV(holder->U.Crvs)) {
                CagdCrvStruct *bspline = ToBspline(holder->U.Crvs);
                if (bspline == nullptr) {
                    allDone = false;
                    return;
                }
                // The replacement takes over the link to the next curve, and the old curve loses
                // it before being freed, so the rest of the chain has a single holder.
                bspline->Pnext = holder->U.Crvs->Pnext;
                holder->U.Crvs->Pnext = nullptr;
                CagdCrvFree(holder->U.Crvs);
                holder->U.Crvs = bspline;
            }
            // The call stands left of && so that it still runs after an earlier curve has failed.
            allDone = CagdCrvSetDomain(holder->U.Crvs, T0, T1) && allDone;
        },
        0);
    return found && allDone ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
