// New parameter domains and knot spacings of freeforms, retimed animations,
// reversed surfaces, and freeforms or scattered objects of one kind merged.
// The arguments are never changed: every handler works on a copy.
#include "VornBindReparam.h"

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "anim.h"
#include "geom.h"

namespace {

// The knot-spacing codes PARAM_UNIFORM .. PARAM_NIELFOL.
bool IsSpacing(int Code)
{
    // Compares against the two ends of the range, so it relies on the spacing codes being
    // consecutive.
    return Code >= CAGD_UNIFORM_PARAM && Code <= CAGD_NIELSON_FOLEY_PARAM;
}

// A knot-spacing code in A asks for the same code in B.
bool SpacingOf(const double *A, const double *B, int &Code, bool &Spacing)
{
    // A alone decides the mode, after rounding. Spacing tells the caller whether Code is to be
    // used or A and B are the ends of a domain.
    Code = VornBindRound(*A);
    Spacing = IsSpacing(Code);
    if (Spacing && VornBindRound(*B) != Code) {
        VornNonFatalError("SREPARAM: Wrong parametrization spec.");
        return false;
    }
    return true;
}

// The start must be strictly below the end. Equal ends are refused, as a domain of no width has no
// affine map onto it, and so is a NaN, since its comparison is false.
bool DomainFits(const char *Name, double A, double B)
{
    if (A < B)
        return true;
    VornNonFatalError("%s: Wrong parametric domain.", Name);
    return false;
}

// B-spline copies (Bezier and power freeforms converted).
CagdCrvStruct *BspCopy(const CagdCrvStruct *Crv)
{
    // Knots are what the handlers change, and Bezier and power curves have none. A power curve
    // takes two steps, to Bezier and then to B-spline, and the owning pointer frees the one in
    // between.
    if (CAGD_IS_BSPLINE_CRV(Crv))
        return CagdCrvCopy(Crv);
    VornCrvPtr bzr(CAGD_IS_POWER_CRV(Crv) ? CagdCnvrtPwr2BzrCrv(Crv) : CagdCrvCopy(Crv));
    return bzr ? CagdCnvrtBzr2BspCrv(bzr.get()) : nullptr;
}

CagdSrfStruct *BspCopy(const CagdSrfStruct *Srf)
{
    if (CAGD_IS_BSPLINE_SRF(Srf))
        return CagdSrfCopy(Srf);
    VornSrfPtr bzr(CAGD_IS_POWER_SRF(Srf) ? CagdCnvrtPwr2BzrSrf(Srf) : CagdSrfCopy(Srf));
    return bzr ? CagdCnvrtBzr2BspSrf(bzr.get()) : nullptr;
}

TrivTVStruct *BspCopy(const TrivTVStruct *TV)
{
    return TV->GType == TRIV_TVBEZIER_TYPE ? TrivCnvrtBzr2BspTV(TV) : TrivTVCopy(TV);
}

MvarMVStruct *BspCopy(const MvarMVStruct *MV)
{
    if (MV->GType == MVAR_BSPLINE_TYPE)
        return MvarMVCopy(MV);
    VornMVPtr bzr(MV->GType == MVAR_POWER_TYPE ? MvarCnvrtPwr2BzrMV(MV) : MvarMVCopy(MV));
    return bzr ? MvarCnvrtBzr2BspMV(bzr.get()) : nullptr;
}

TrimSrfStruct *BspCopy(const TrimSrfStruct *TrimSrf)
{
    // The trimmed surface is copied whole, trimming curves included, and only the surface inside
    // is then replaced when it isn't a B-spline.
    VornTrimSrfPtr copy(TrimSrfCopy(TrimSrf));
    if (!copy)
        return nullptr;
    if (!CAGD_IS_BSPLINE_SRF(copy->Srf)) {
        CagdSrfStruct *bsp = BspCopy(copy->Srf);
        if (bsp == nullptr)
            return nullptr;
        // The old surface is freed only once its conversion has succeeded. On failure the copy
        // still owns it and releases it on return.
        CagdSrfFree(copy->Srf);
        copy->Srf = bsp;
    }
    return copy.release();
}

// Maps the domain of a knot vector of Order and Count knots onto [A, B].
void MapKnots(double *KV, int Order, int Count, double A, double B)
{
    // Works in place. Order is needed because the domain starts at knot Order - 1 and not at the
    // first knot. With order 4, the knots 0 0 0 0 1 1 1 1 mapped onto [2, 5] become 2 2 2 2 5 5 5
    // 5.
    BspKnotAffineTransOrder(KV, Order, Count, A, B);
}

// The cast has no range check, so a handler that indexes by direction has to test it first, as
// TrivReparametrization does.
CagdSrfDirType DirOf(const double *Dir)
{
    return static_cast<CagdSrfDirType>(VornBindRound(*Dir));
}

} // namespace

// Maps the animation of a copy onto the times T0 to T1. When the call reports zero, the copy is
// dropped and the result is null.
VPObjectStruct *AnimReparametrization(VPObjectStruct *Obj, const double *T0, const double *T1)
{
    VornObjPtr copy(VPCopyObject(nullptr, Obj, TRUE));
    if (!copy || !GMAnimAffineTransAnimationOne2(copy.get(), *T0, *T1))
        return nullptr;
    VPSetObjectName(copy.get(), nullptr); // results are named by assignment
    return copy.release();
}

// A and B are either the ends of the new domain or the same spacing code given twice. Both are
// checked before the curve is copied.
VPObjectStruct *CrvReparametrization(VPObjectStruct *CrvObj, const double *A, const double *B)
{
    int code = 0;
    bool spacing = false;
    if (!SpacingOf(A, B, code, spacing))
        return nullptr;
    if (!spacing && !DomainFits("CREPARAM", *A, *B))
        return nullptr;
    VornCrvPtr crv(BspCopy(CrvObj->U.Crvs));
    if (!crv)
        return nullptr;
    const bool ok = spacing ? BspReparameterizeCrv(crv.get(),
                                                   static_cast<CagdParametrizationType>(code))
                            : CagdCrvSetDomain(crv.get(), *A, *B);
    return ok ? VPGenCRVObject(crv.release()) : nullptr;
}

VPObjectStruct *SrfReparametrization(VPObjectStruct *SrfObj, const double *Dir, const double *A,
                                     const double *B)
{
    int code = 0;
    bool spacing = false;
    if (!SpacingOf(A, B, code, spacing))
        return nullptr;
    const CagdSrfDirType dir = DirOf(Dir);
    if (!spacing && dir != CAGD_CONST_U_DIR && dir != CAGD_CONST_V_DIR) {
        VornNonFatalError("SREPARAM: Wrong parametric direction.");
        return nullptr;
    }
    // A spacing code comes as two equal numbers, which DomainFits would refuse, so the test is
    // skipped in that mode.
    if (!spacing && !DomainFits("SREPARAM", *A, *B))
        return nullptr;
    const auto param = static_cast<CagdParametrizationType>(code);
    if (SrfObj->ObjType == VP_OBJ_TRIMSRF) {
        VornTrimSrfPtr ts(BspCopy(SrfObj->U.TrimSrfs));
        if (!ts)
            return nullptr;
        // ts->Srf is changed in place, so ts itself becomes the result and is released from its
        // owner only on success.
        if (spacing)
            return BspReparameterizeSrf(ts->Srf, dir, param) ? VPGenTRIMSRFObject(ts.release())
                                                               : nullptr;
        double u0, u1, v0, v1;
        if (!TrimSrfDomain(ts.get(), &u0, &u1, &v0, &v1))
            return nullptr;
        // Trimming curves lie in the parameter space of the surface, so the trimmed surface is
        // mapped as a whole. The call takes both ranges, and the direction that stays gets its
        // current one: for a domain [0, 1] by [0, 2], U onto [3, 4] passes 3, 4, 0, 2.
        TrimSrfStruct *mapped = dir == CAGD_CONST_U_DIR
                                    ? TrimAffineTransTrimSrf(ts.get(), *A, *B, v0, v1)
                                    : TrimAffineTransTrimSrf(ts.get(), u0, u1, *A, *B);
        // The mapped surface is a separate object, and ts is freed on return.
        return mapped != nullptr ? VPGenTRIMSRFObject(mapped) : nullptr;
    }
    VornSrfPtr srf(BspCopy(SrfObj->U.Srfs));
    if (!srf)
        return nullptr;
    if (spacing)
        return BspReparameterizeSrf(srf.get(), dir, param) ? VPGenSRFObject(srf.release())
                                                            : nullptr;
    // The macros give the full length of the knot vector, so the map covers it from end to end.
    if (dir == CAGD_CONST_U_DIR)
        MapKnots(srf->UKnotVector, srf->UOrder, CAGD_SRF_UKV_LEN(srf.get()), *A, *B);
    else
        MapKnots(srf->VKnotVector, srf->VOrder, CAGD_SRF_VKV_LEN(srf.get()), *A, *B);
    return VPGenSRFObject(srf.release());
}

VPObjectStruct *TrivReparametrization(VPObjectStruct *TVObj, const double *Dir, const double *A,
                                      const double *B)
{
    const CagdSrfDirType dir = DirOf(Dir);
    if (dir != CAGD_CONST_U_DIR && dir != CAGD_CONST_V_DIR && dir != CAGD_CONST_W_DIR) {
        VornNonFatalError("TREPARAM: Wrong parametric direction.");
        return nullptr;
    }
    if (!DomainFits("TREPARAM", *A, *B))
        return nullptr;
    VornTVPtr tv(BspCopy(TVObj->U.Trivars));
    if (!tv)
        return nullptr;
    // Turns the direction into an index 0, 1 or 2 for the arrays below, which relies on the U, V
    // and W constants being consecutive. The test above keeps the index in range.
    const int d = dir - CAGD_CONST_U_DIR;
    double *const kvs[3] = {tv->UKnotVector, tv->VKnotVector, tv->WKnotVector};
    const int orders[3] = {tv->UOrder, tv->VOrder, tv->WOrder};
    const int lengths[3] = {tv->ULength, tv->VLength, tv->WLength};
    const VornBType periodic[3] = {tv->UPeriodic, tv->VPeriodic, tv->WPeriodic};
    // The knot count follows the same rule as in AddDirection of the queries: order 3 and length 5
    // give 8 knots, or 10 when periodic.
    MapKnots(kvs[d], orders[d], lengths[d] + orders[d] + (periodic[d] ? orders[d] - 1 : 0), *A,
             *B);
    return VPGenTRIVARObject(tv.release());
}

VPObjectStruct *MvarReparametrization(VPObjectStruct *MVObj, const double *Dir, const double *A,
                                      const double *B)
{
    const MvarMVStruct *mv = MVObj->U.MultiVars;
    // Dir counts axes from 0 here and is not a CAGD_CONST direction. It must be below Dim, since
    // it indexes the knot vectors and orders further down.
    const int d = VornBindRound(*Dir);
    if (d < 0 || d >= mv->Dim) {
        VornInterpPutStr("Direction is out of domain");
        return nullptr;
    }
    if (!DomainFits("MREPARAM", *A, *B))
        return nullptr;
    VornMVPtr copy(BspCopy(mv));
    if (!copy)
        return nullptr;
    MapKnots(copy->KnotVectors[d], copy->Orders[d], MVAR_MVAR_KV_LEN(copy.get(), d), *A, *B);
    return VPGenMULTIVARObject(copy.release());
}

// Reverses every surface in the chain, trimmed or plain. Each result goes to the front of the new
// chain, so the order is the opposite of the input's, and null is returned only when nothing could
// be reversed.
VPObjectStruct *SurfaceReverse(VPObjectStruct *SrfObj)
{
    if (SrfObj->ObjType == VP_OBJ_TRIMSRF) {
        TrimSrfStruct *result = nullptr;
        for (const TrimSrfStruct *t = SrfObj->U.TrimSrfs; t != nullptr; t = t->Pnext)
            if (TrimSrfStruct *r = TrimSrfReverse2(t)) {
                r->Pnext = result;
                result = r;
            }
        return result != nullptr ? VPGenTRIMSRFObject(result) : nullptr;
    }
    CagdSrfStruct *result = nullptr;
    for (const CagdSrfStruct *s = SrfObj->U.Srfs; s != nullptr; s = s->Pnext)
        if (CagdSrfStruct *r = CagdSrfReverse2(s)) {
            r->Pnext = result;
            result = r;
        }
    return result != nullptr ? VPGenSRFObject(result) : nullptr;
}

VPObjectStruct *MergeSrfSrf(VPObjectStruct *Srf1, VPObjectStruct *Srf2, const double *Dir,
                            const double *Edge)
{
    // Edge packs two arguments into one number: a positive value is passed on with the last flag
    // off, 0 passes 0 with the flag on, and a negative value passes 0 with the flag off.
    const int c = VornBindRound(*Edge);
    CagdSrfStruct *srf = CagdMergeSrfSrf(Srf1->U.Srfs, Srf2->U.Srfs, DirOf(Dir), c > 0 ? c : 0,
                                         c == 0 ? TRUE : FALSE);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

// Dir and Discont are only rounded here, so judging them is left to the merge routine, and a null
// from it becomes a null result.
VPObjectStruct *MergeMVMV(VPObjectStruct *MV1, VPObjectStruct *MV2, const double *Dir,
                          const double *Discont)
{
    MvarMVStruct *mv = MvarMergeMVMV(MV1->U.MultiVars, MV2->U.MultiVars, VornBindRound(*Dir),
                                     VornBindRound(*Discont));
    return mv != nullptr ? VPGenMULTIVARObject(mv) : nullptr;
}
