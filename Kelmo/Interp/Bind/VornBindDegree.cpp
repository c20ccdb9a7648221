// Single control points replaced or deleted, orders raised and reduced,
// freeforms made compatible in place, and morphs between compatible ones.
// Every handler but FFCOMPAT works on a copy of its argument.
#include "VornBindDegree.h"

#include <algorithm>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "mvar_bzr_pieces.h"
#include "symb.h"
#include "triv.h"
#include "triv_extra.h"
#include "vg.h"

namespace {

// Edits control points, changes orders, converts between Bezier and B-spline form and blends pairs
// of freeforms. A handler rounds the script's numbers, tests those the kernel should not see,
// calls the kernel and wraps the new geometry; null means refusal or failure.
// MakeFreeFormCompatible is the step to run before the morphing handlers when two shapes differ in
// structure, and it is the one that changes its arguments. RaiseMultivarObject also switches a
// kernel setting for the length of one call.
constexpr const char *kOrderNotAbove = "Order to raise to less then/equal to current order";

} // namespace

VPObjectStruct *EditCrvControlPoint(VPObjectStruct *CrvObj, VPObjectStruct *PtOrNumber,
                                    const double *Index)
{
    const int index = VornBindRound(*Index);
    // The second argument's type picks the action: a control point replaces the one at the index,
    // anything else deletes it, and the value of a number passed there is not used.
    if (PtOrNumber->ObjType != VP_OBJ_CTLPT) {
        CagdCrvStruct *crv = CagdCrvDeletePoint(CrvObj->U.Crvs, index);
        return crv != nullptr ? VPGenCRVObject(crv) : nullptr;
    }
    // The kernel edits the curve in place, so the edit is made on a copy. If it fails, for
    // instance on an index the kernel rejects, the owning pointer frees the copy and the script's
    // curve is untouched.
    VornCrvPtr crv(CagdCrvCopy(CrvObj->U.Crvs));
    if (!crv || !CagdEditSingleCrvPt(crv.get(), &PtOrNumber->U.CtlPt, index, TRUE))
        return nullptr;
    return VPGenCRVObject(crv.release());
}

VPObjectStruct *EditSrfControlPoint(VPObjectStruct *SrfObj, VPObjectStruct *CtlPt,
                                    const double *UIndex, const double *VIndex)
{
    // Copy first, edit the copy, and release it only on success, as in EditCrvControlPoint; here a
    // point can only be replaced.
    VornSrfPtr srf(CagdSrfCopy(SrfObj->U.Srfs));
    if (!srf || !CagdEditSingleSrfPt(srf.get(), &CtlPt->U.CtlPt, VornBindRound(*UIndex),
                                     VornBindRound(*VIndex), TRUE))
        return nullptr;
    return VPGenSRFObject(srf.release());
}

VPObjectStruct *EditTVControlPoint(VPObjectStruct *TVObj, VPObjectStruct *CtlPt,
                                   const double *UIndex, const double *VIndex,
                                   const double *WIndex)
{
    VornTVPtr tv(TrivTVCopy(TVObj->U.Trivars));
    if (!tv || !TrivEditSingleTVPt(tv.get(), &CtlPt->U.CtlPt, VornBindRound(*UIndex),
                                   VornBindRound(*VIndex), VornBindRound(*WIndex), TRUE))
        return nullptr;
    return VPGenTRIVARObject(tv.release());
}

VPObjectStruct *RaiseCurveObject(VPObjectStruct *CrvObj, const double *Order)
{
    const int order = VornBindRound(*Order);
    // Order is degree plus one and must grow. For a cubic, of order 4, a request for 4 is refused
    // and 5 raises the degree by one.
    if (order <= CrvObj->U.Crvs->Order) {
        VornNonFatalError("Order to raise to less then/equal to current order");
        return nullptr;
    }
    CagdCrvStruct *crv = CagdCrvDegreeRaiseN(CrvObj->U.Crvs, order);
    return crv != nullptr ? VPGenCRVObject(crv) : nullptr;
}

VPObjectStruct *ReduceCurveObject(VPObjectStruct *CrvObj, const double *Order)
{
    // Requests below one are lifted to 1, the lowest order there is, so 0 or -3 asks for a
    // reduction to order 1.
    const int order = std::max(VornBindRound(*Order), 1);
    if (order >= CrvObj->U.Crvs->Order) {
        VornNonFatalError("Order to reduce to larger then current order");
        return nullptr;
    }
    VornCrvPtr crv(CagdCrvCopy(CrvObj->U.Crvs));
    // Reduction goes one order at a time, so going from 5 to 3 takes two rounds. Each round
    // computes the new curve before reset frees the old one, and a failed round leaves crv null,
    // which ends the loop and gives a null result.
    while (crv && crv->Order > order)
        crv.reset(CagdCrvDegreeReduce(crv.get()));
    return crv ? VPGenCRVObject(crv.release()) : nullptr;
}

VPObjectStruct *RaiseSurfaceObject(VPObjectStruct *SrfObj, const double *Dir, const double *Order)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    const int dir = VornBindRound(*Dir), order = VornBindRound(*Order);
    // Any direction other than V is compared with the U order here, so a wrong direction is
    // reported as such only once the order test has passed.
    if (order <= (dir == CAGD_CONST_V_DIR ? srf->VOrder : srf->UOrder)) {
        VornInterpPutStr(kOrderNotAbove);
        return nullptr;
    }
    CagdSrfStruct *raised = nullptr;
    // The kernel takes both orders, so the direction that is not raised passes its present one. A
    // 4 by 4 surface raised to 6 in U is asked for as 6 and 4.
    if (dir == CAGD_CONST_U_DIR)
        raised = CagdSrfBlossomDegreeRaiseN(srf, order, srf->VOrder);
    else if (dir == CAGD_CONST_V_DIR)
        raised = CagdSrfBlossomDegreeRaiseN(srf, srf->UOrder, order);
    else
        VornCagdFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
    return raised != nullptr ? VPGenSRFObject(raised) : nullptr;
}

VPObjectStruct *RaiseTrivarObject(VPObjectStruct *TVObj, const double *Dir, const double *Order)
{
    const TrivTVStruct *tv = TVObj->U.Trivars;
    const int dir = VornBindRound(*Dir), order = VornBindRound(*Order);
    int current = 0;
    // Unlike for surfaces, the direction is tested before the order, so an undefined one is always
    // reported as a wrong direction.
    switch (dir) {
    case CAGD_CONST_U_DIR: current = tv->UOrder; break;
    case CAGD_CONST_V_DIR: current = tv->VOrder; break;
    case CAGD_CONST_W_DIR: current = tv->WOrder; break;
    default: VornInterpPutStr("Undefined parametric direction"); return nullptr;
    }
    if (order <= current) {
        VornInterpPutStr(kOrderNotAbove);
        return nullptr;
    }
    TrivTVStruct *raised = TrivTVDegreeRaiseN(tv, static_cast<CagdSrfDirType>(dir), order);
    return raised != nullptr ? VPGenTRIVARObject(raised) : nullptr;
}

VPObjectStruct *RaiseMultivarObject(VPObjectStruct *MVObj, const double *Dir, const double *Order)
{
    const MvarMVStruct *mv = MVObj->U.MultiVars;
    // A direction outside the range is moved to the nearest valid axis, not refused: with three
    // dimensions, 7 becomes 2 and -1 becomes 0. This needs a Dim of at least one.
    const int dir = std::clamp(VornBindRound(*Dir), 0, mv->Dim - 1);
    const int order = VornBindRound(*Order);
    if (order <= mv->Orders[dir]) {
        VornInterpPutStr(kOrderNotAbove);
        return nullptr;
    }
    // The kernel wants an order for every axis, so the present ones are copied and one is changed:
    // 3, 3, 4 raised to 5 on axis 1 becomes 3, 5, 4.
    std::vector<int> orders(mv->Orders, mv->Orders + mv->Dim);
    orders[dir] = order;
    // The method is a kernel-wide setting, and the call returns the former value. It must be
    // restored before the function returns, or later products elsewhere would be computed by the
    // method chosen here.
    const int previous = BspMultComputationMethod(2);
    MvarMVStruct *raised = MvarMVDegreeRaiseN(mv, orders.data());
    BspMultComputationMethod(previous);
    return raised != nullptr ? VPGenMULTIVARObject(raised) : nullptr;
}

void MakeFreeFormCompatible(VPObjectStruct *FF1, VPObjectStruct *FF2)
{
    const VPObjStructType kind = FF1->ObjType;
    if (FF2->ObjType != kind) {
        VornInterpPutStr("Only two crvs/srfs/trivars expected.");
        return;
    }
    // The kernel replaces the records only on success.
    FF1->BBoxValid = FF2->BBoxValid = FALSE;
    // Both objects are of this kind from here on, so one switch serves the pair. The records go by
    // address because the kernel may put new ones in their place.
    switch (kind) {
    case VP_OBJ_CURVE:
        if (!CagdMakeCrvsCompatible(&FF1->U.Crvs, &FF2->U.Crvs, TRUE, TRUE))
            VornInterpPutStr("Failed in making curves compatible.");
        break;
    case VP_OBJ_SURFACE:
        if (!CagdMakeSrfsCompatible(&FF1->U.Srfs, &FF2->U.Srfs, TRUE, TRUE, TRUE, TRUE))
            VornInterpPutStr("Failed in making surfaces compatible.");
        break;
    case VP_OBJ_TRIVAR:
        if (!TrivMakeTVsCompatible(&FF1->U.Trivars, &FF2->U.Trivars, TRUE, TRUE, TRUE, TRUE, TRUE,
                                   TRUE))
            VornInterpPutStr("Failed in making trivariate compatible.");
        break;
    default:
        VornInterpPutStr("Only two crvs/srfs/trivars expected.");
        break;
    }
}

VPObjectStruct *TwoCrvsMorphing(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Method,
                                const double *t)
{
    CagdCrvStruct *morph = nullptr;
    switch (VornBindRound(*Method)) {
    case 0:
        morph = SymbTwoCrvsMorphing(Crv1->U.Crvs, Crv2->U.Crvs, *t);
        break;
    case 1: case 2: case 3: case 4: {
        const int method = VornBindRound(*Method);
        // The two flags spell out the four variants: method 1 sets neither, 2 only the first, 3
        // only the second and 4 both.
        morph = SymbTwoCrvsMorphingCornerCut(Crv1->U.Crvs, Crv2->U.Crvs, *t,
                                             method == 2 || method == 4, method >= 3);
        break;
    }
    case 5:
        if (CAGD_IS_BEZIER_CRV(Crv1->U.Crvs)) {
            VornCrvPtr bsp1(CagdCnvrtBzr2BspCrv(Crv1->U.Crvs));
            // The second curve is converted if it is Bezier and copied otherwise. Either way bsp2
            // owns a curve of its own, which is freed after the morph, and the script's curve is
            // never handed to that pointer.
            VornCrvPtr bsp2(CAGD_IS_BEZIER_CRV(Crv2->U.Crvs) ? CagdCnvrtBzr2BspCrv(Crv2->U.Crvs)
                                                             : CagdCrvCopy(Crv2->U.Crvs));
            if (bsp1 && bsp2)
                morph = SymbTwoCrvsMorphingMultiRes(bsp1.get(), bsp2.get(), *t);
        } else {
            morph = SymbTwoCrvsMorphingMultiRes(Crv1->U.Crvs, Crv2->U.Crvs, *t);
        }
        break;
    default:
        VornInterpPrintFunc("Wrong curve morphing method.\n");
        return nullptr;
    }
    // Also reached when a conversion for method 5 fails, since morph is then still null.
    if (morph == nullptr) {
        VornInterpPutStr("Curve are incompatible, use FFCOMPAT first.");
        return nullptr;
    }
    // A morph may be a chain of several curves, as the link to a next one shows; a single curve is
    // returned as a plain curve object, a chain as a list.
    if (morph->Pnext == nullptr)
        return VPGenCRVObject(morph);
    return VornBindPiecesList(morph, nullptr);
}

VPObjectStruct *TwoSrfsMorphing(VPObjectStruct *Srf1, VPObjectStruct *Srf2, const double *t)
{
    CagdSrfStruct *morph = SymbTwoSrfsMorphing(Srf1->U.Srfs, Srf2->U.Srfs, *t);
    // The kernel does not make the surfaces compatible itself, so the script is pointed to the
    // command that does; TwoTVsMorphing follows the same pattern.
    if (morph == nullptr) {
        VornInterpPutStr("Surfaces are incompatible, use FFCOMPAT first.");
        return nullptr;
    }
    return VPGenSRFObject(morph);
}

VPObjectStruct *TwoTVsMorphing(VPObjectStruct *TV1, VPObjectStruct *TV2, const double *t)
{
    TrivTVStruct *morph = TrivTwoTVsMorphing(TV1->U.Trivars, TV2->U.Trivars, *t);
    if (morph == nullptr) {
        VornInterpPutStr("Trivariate are incompatible, use FFCOMPAT first.");
        return nullptr;
    }
    return VPGenTRIVARObject(morph);
}

VPObjectStruct *CnvrtBsplineToBezier(VPObjectStruct *FF)
{
    // Each kind has its own kernel conversion, but all return a linked chain of pieces that is
    // bound together with the source object. Only an unexpected kind is reported; a conversion
    // that yields nothing gives null without a message.
    switch (FF->ObjType) {
    case VP_OBJ_CURVE:
        if (CagdCrvStruct *pieces = CagdCnvrtBsp2BzrCrv(FF->U.Crvs))
            return VornBindPiecesList(pieces, FF);
        return nullptr;
    case VP_OBJ_SURFACE:
        if (CagdSrfStruct *pieces = CagdCnvrtBsp2BzrSrf(FF->U.Srfs))
            return VornBindPiecesList(pieces, FF);
        return nullptr;
    case VP_OBJ_TRIVAR:
        if (TrivTVStruct *pieces = TrivCnvrtBsp2BzrTV(FF->U.Trivars))
            return VornBindPiecesList(pieces, FF);
        return nullptr;
    case VP_OBJ_MULTIVAR:
        if (MvarMVStruct *pieces = MvarCnvrtBsp2BzrMV(FF->U.MultiVars))
            return VornBindPiecesList(pieces, FF);
        return nullptr;
    default:
        VornNonFatalError("BSP2BZR: expected a curve, surface, trivariate or multivariate.");
        return nullptr;
    }
}

VPObjectStruct *CnvrtBezierToBspline(VPObjectStruct *FF)
{
    switch (FF->ObjType) {
    case VP_OBJ_CURVE:
        // Input that is already B-spline is copied, so the caller gets a new object in both cases
        // and can treat the two alike. The other kinds below follow the same steps.
        if (CAGD_IS_BSPLINE_CRV(FF->U.Crvs))
            return VPCopyObject(nullptr, FF, FALSE);
        if (CAGD_IS_BEZIER_CRV(FF->U.Crvs))
            if (CagdCrvStruct *crv = CagdCnvrtBzr2BspCrv(FF->U.Crvs))
                return VPGenCRVObject(crv);
        break;
    case VP_OBJ_SURFACE:
        if (CAGD_IS_BSPLINE_SRF(FF->U.Srfs))
            return VPCopyObject(nullptr, FF, FALSE);
        if (CAGD_IS_BEZIER_SRF(FF->U.Srfs))
            if (CagdSrfStruct *srf = CagdCnvrtBzr2BspSrf(FF->U.Srfs))
                return VPGenSRFObject(srf);
        break;
    case VP_OBJ_TRIVAR:
        if (FF->U.Trivars->GType == TRIV_TVBSPLINE_TYPE)
            return VPCopyObject(nullptr, FF, FALSE);
        if (FF->U.Trivars->GType == TRIV_TVBEZIER_TYPE)
            if (TrivTVStruct *tv = TrivCnvrtBzr2BspTV(FF->U.Trivars))
                return VPGenTRIVARObject(tv);
        break;
    case VP_OBJ_MULTIVAR:
        if (FF->U.MultiVars->GType == MVAR_BSPLINE_TYPE)
            return VPCopyObject(nullptr, FF, FALSE);
        if (FF->U.MultiVars->GType == MVAR_BEZIER_TYPE)
            if (MvarMVStruct *mv = MvarCnvrtBzr2BspMV(FF->U.MultiVars))
                return VPGenMULTIVARObject(mv);
        break;
    default:
        break;
    }
    // Three cases end here: an unexpected kind of object, geometry that is neither Bezier nor
    // B-spline, and a Bezier conversion that returned null. The message is the same for all of
    // them.
    VornNonFatalError("BZR2BSP: expected a Bezier curve, surface, trivariate or multivariate.");
    return nullptr;
}
