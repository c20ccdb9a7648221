// Elementary freeform curves, and surfaces that pass through or interpolate
// an ordered list of curves.
#include "VornBindPrimitives.h"

#include <algorithm>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"

namespace {

// The curve generators below end here, so a null curve from the kernel becomes a null object
// instead of being wrapped.
VPObjectStruct *CurveResult(CagdCrvStruct *Crv)
{
    return Crv != nullptr ? VPGenCRVObject(Crv) : nullptr;
}

// The end-condition code of a uniform kind: 1 open, 2 floating, 3 periodic;
// 0 for any other number.
CagdEndConditionType EndCondOf(int Kind)
{
    switch (Kind) {
    case kVornKvOpen:
        return CAGD_END_COND_OPEN;
    case kVornKvFloat:
        return CAGD_END_COND_FLOAT;
    case kVornKvPeriodic:
        return CAGD_END_COND_PERIODIC;
    default:
        // The general condition doubles as the mark for an unknown code; both callers test for it
        // and return null before building a surface.
        return CAGD_END_COND_GENERAL;
    }
}

// Copies of the list's curves chained in list order; null after a message
// (Name prefixes it) when a member is not a curve or holds several.
VornCrvPtr ChainCurves(const VPObjectStruct *CrvList, const char *Name)
{
    if (CrvList->ObjType != VP_OBJ_LIST_OBJ) {
        VornFatalErrorPrintf("%s: Not object list object!", Name);
        return nullptr;
    }
    VornCrvPtr chain;
    // Points at the Pnext field of the last copy, so appending keeps list order without walking
    // the chain. Null means that no copy has been made yet.
    CagdCrvStruct **tail = nullptr;
    for (const VPObjectStruct *member : VornBindListMembers(CrvList)) {
        if (member->ObjType != VP_OBJ_CURVE) {
            VornNonFatalError("%s: List contains non curve object(s).", Name);
            return nullptr;
        }
        // Each member must stand for exactly one curve, because only a single copy is linked per
        // member.
        if (member->U.Crvs->Pnext != nullptr) {
            VornNonFatalError("%s: nested curve lists are disallowed.", Name);
            return nullptr;
        }
        // Linking writes Pnext, so it is done on copies; the script's own curves must not become
        // chained to each other.
        CagdCrvStruct *copy = CagdCrvCopy(member->U.Crvs);
        if (copy == nullptr)
            return nullptr;
        if (tail == nullptr)
            chain.reset(copy);
        else
            *tail = copy;
        tail = &copy->Pnext;
    }
    // An empty list arrives here with a null chain and no message, and the callers then return
    // null too.
    return chain;
}

} // namespace

VPObjectStruct *GenCircleCurveObject(const double *Center, const double *Radius)
{
    return CurveResult(BspCrvCreateCircle(Center, *Radius));
}

VPObjectStruct *GenPCircleCurveObject(const double *Center, const double *Radius)
{
    return CurveResult(BspCrvCreatePCircle(Center, *Radius));
}

// Order and continuity are whole numbers for the kernel and are rounded; radius and tolerance pass
// through as given.
VPObjectStruct *GenPCircleApproxCurveObj(const double *Center, const double *Radius,
                                         const double *Order, const double *Continuity,
                                         const double *Tolerance)
{
    return CurveResult(BspCrvCreatePCircleTol(Center, *Radius, VornBindRound(*Order),
                                              VornBindRound(*Continuity), *Tolerance));
}

// Only the points per loop and the order are rounded. The number of loops stays real, so a value
// such as 2.5 reaches the kernel intact.
VPObjectStruct *GenSpiralCurveObject(const double *NumLoops, const double *Pitch,
                                     const double *PtsPerLoop, const double *Order)
{
    return CurveResult(BspCrvCreateApproxSpiral(*NumLoops, *Pitch, VornBindRound(*PtsPerLoop),
                                                VornBindRound(*Order)));
}

VPObjectStruct *GenHelixCurveObject(const double *NumLoops, const double *Pitch,
                                    const double *Radius, const double *PtsPerLoop,
                                    const double *Order)
{
    return CurveResult(BspCrvCreateApproxHelix(*NumLoops, *Pitch, *Radius,
                                               VornBindRound(*PtsPerLoop), VornBindRound(*Order)));
}

VPObjectStruct *GenSineCurveObject(const double *NumCycles, const double *PtsPerCycle,
                                   const double *Order)
{
    return CurveResult(
        BspCrvCreateApproxSine(*NumCycles, VornBindRound(*PtsPerCycle), VornBindRound(*Order)));
}

VPObjectStruct *GenArcCurveObject(const double *Start, const double *Center, const double *End)
{
    // Each vector as a point record of its own.
    const double start[3] = {Start[0], Start[1], Start[2]};
    const double center[3] = {Center[0], Center[1], Center[2]};
    const double end[3] = {End[0], End[1], End[2]};
    return CurveResult(BzrCrvCreateArc(start, center, end));
}

// The angles go to the kernel as given, with no conversion of units and no reordering of start and
// end.
VPObjectStruct *GenArc2CurveObject(const double *Center, const double *Radius,
                                   const double *StartAngle, const double *EndAngle)
{
    return CurveResult(CagdCrvCreateArc(Center, *Radius, *StartAngle, *EndAngle));
}

// Builds a surface through the curves in list order. A number as KnotsOrKind selects a uniform end
// condition; anything else is read as a knot vector, whose length then decides between open and
// periodic.
VPObjectStruct *GenSrfFromCrvsObject(VPObjectStruct *CrvList, const double *Order,
                                     VPObjectStruct *KnotsOrKind)
{
    VornCrvPtr curves = ChainCurves(CrvList, "SFROMCRVS");
    if (!curves)
        return nullptr;
    const int order = VornBindRound(*Order);
    if (KnotsOrKind->ObjType == VP_OBJ_NUMERIC) {
        const CagdEndConditionType ec = EndCondOf(VornBindRound(KnotsOrKind->U.R));
        // An unknown kind ends in null without a message from here; the copied curves are left to
        // their holder to release.
        if (ec == CAGD_END_COND_GENERAL)
            return nullptr;
        CagdSrfStruct *srf = CagdSrfFromCrvs(curves.get(), order, ec, nullptr);
        return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
    }
    // A prescribed knot vector across the curves, for the order the surface
    // gets there (lowered to the number of curves).
    const int n = CagdListLength(curves.get());
    // With 3 curves and order 4, across is 3, and the knot vector is checked for order 3.
    const int across = std::min(order, n);
    std::vector<double> knots;
    std::string error;
    // Goes in as the number of curves and is compared below as the number of knots, so n must be
    // kept apart for the length tests.
    int count = n;
    if (across >= 1 && !GetKnotVector(KnotsOrKind, across, count, knots, error, true)) {
        VornNonFatalError("SFROMCRVS: prescribed KV is invalid - %s.\n", error.c_str());
        return nullptr;
    }
    // Only a vector of the surface's knot count can replace its own.
    const bool periodic = count == n + 2 * across - 1;
    if (across >= 1 && count != n + across && !periodic) {
        VornNonFatalError("SFROMCRVS: prescribed KV is invalid - %s.\n",
                          "Wrong knot vector length");
        return nullptr;
    }
    // The requested order is passed, not the lowered one, while the knots were checked against the
    // lowered one. The two agree only as long as the kernel lowers the order in the same way.
    CagdSrfStruct *srf =
        CagdSrfFromCrvs(curves.get(), order,
                        periodic ? CAGD_END_COND_PERIODIC : CAGD_END_COND_OPEN, knots.data());
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

// Unlike the function above, this one takes no knot vector: the end condition must be one of the
// three uniform codes, and a parametrization code is passed along with it. The order goes on
// without being limited to the number of curves here.
VPObjectStruct *GenSrfInterpolateCrvsObject(VPObjectStruct *CrvList, const double *Order,
                                            const double *EndCond, const double *Param)
{
    VornCrvPtr curves = ChainCurves(CrvList, "SINTRPCRVS");
    if (!curves)
        return nullptr;
    const CagdEndConditionType ec = EndCondOf(VornBindRound(*EndCond));
    if (ec == CAGD_END_COND_GENERAL)
        return nullptr;
    CagdSrfStruct *srf =
        CagdSrfInterpolateCrvs(curves.get(), VornBindRound(*Order), ec,
                               static_cast<CagdParametrizationType>(VornBindRound(*Param)), nullptr);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}
