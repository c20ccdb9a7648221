// Trimmed surfaces made from trimming curves or cut by contours and taken
// apart again; trivariates interpolating data or surfaces and revolving
// surfaces; surfaces of revolution; conforming trivariate arrangements.
#include "VornBindTrimTriv.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornFFToPolysParams.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "trim.h"
#include "triv.h"

namespace {

// Turns script objects into kernel calls for trimmed surfaces, trivariates and revolutions, and
// wraps what comes back as a new script object. Entry points read the geometry out of their
// arguments, gather lists into linked chains held by owning pointers, and hand those over or lend
// them to the kernel. Ownership is the thread to follow: release() marks a handover, get() a loan
// that is freed on return. Failure travels as a null result, sometimes after a message, so kernel
// results are tested before being wrapped. The revolutions share one list walker and one reader of
// attributes.
constexpr VornAttrIDType kRevPolynomialAttr = 529; // int: 0 or absent, polynomial
constexpr VornAttrIDType kRevStartAngleAttr = 585; // real: start angle, degrees
constexpr VornAttrIDType kRevEndAngleAttr = 295;   // real: end angle, degrees
constexpr VornAttrIDType kContourSamplesAttr = 541; // real: scales a curve's samples

// The revolution settings an argument object carries.
struct RevolutionAttrs {
    VornBType Polynomial;
    bool HasAngles;
    double Start, End;
};

// A missing real attribute reads above VORN_ATTR_MISSING_REAL_TEST, so an angle counts as present
// when it is at or below that limit. Both must be present: a start of 0 without an end leaves
// HasAngles false, and the lone angle is then ignored by the callers that test it.
RevolutionAttrs RevolutionOf(const VPObjectStruct *Obj)
{
    const int flag = AttrIDGetIntAttrib(Obj->Attr, kRevPolynomialAttr);
    RevolutionAttrs r;
    r.Polynomial = flag == VORN_ATTR_MISSING_INT || flag == 0 ? TRUE : FALSE;
    r.Start = AttrIDGetRealAttrib(Obj->Attr, kRevStartAngleAttr);
    r.End = AttrIDGetRealAttrib(Obj->Attr, kRevEndAngleAttr);
    r.HasAngles = r.Start <= VORN_ATTR_MISSING_REAL_TEST && r.End <= VORN_ATTR_MISSING_REAL_TEST;
    return r;
}

// Passes a kernel failure on as a null object; a non-null trivariate goes into the new object.
VPObjectStruct *TVOrNull(TrivTVStruct *TV) { return TV ? VPGenTRIVARObject(TV) : nullptr; }

// A surface, or every member of a list of them, revolved by Revolve; a
// member of another kind makes the whole result null.
template <typename Revolve> VPObjectStruct *EachSurface(VPObjectStruct *Obj, Revolve &&Rev)
{
    // Rev receives the object, not its surface, because GenTVPREVObject reads attributes from it.
    // Nested lists recurse with the same Rev.
    if (Obj->ObjType == VP_OBJ_SURFACE)
        return TVOrNull(Rev(Obj));
    if (Obj->ObjType != VP_OBJ_LIST_OBJ)
        return nullptr;
    return VornBindEachMember(Obj, [&](VPObjectStruct *Member) { return EachSurface(Member, Rev); });
}

// The surfaces of a list, copied and linked in list order, or null after
// the built-in's message.
VornSrfPtr SurfaceChain(const VPObjectStruct *List, const char *Name)
{
    // The head owns the chain, so an early return drops the copies gathered so far. An empty list
    // ends with a null head and no message, which callers treat like a failure.
    VornSrfPtr head;
    CagdSrfStruct *tail = nullptr;
    for (const VPObjectStruct *member : VornBindListMembers(List)) {
        if (member->ObjType != VP_OBJ_SURFACE) {
            VornNonFatalError("%s: List contains non surface object(s).", Name);
            return nullptr;
        }
        // A member may itself hold a chain of surfaces. CagdSrfCopy takes one surface only, so the
        // rest of such a chain would be lost silently if it were let through.
        if (member->U.Srfs->Pnext != nullptr) {
            VornNonFatalError("%s: nested surface lists are disallowed.", Name);
            return nullptr;
        }
        CagdSrfStruct *copy = CagdSrfCopy(member->U.Srfs);
        if (copy == nullptr)
            return nullptr;
        VornBindAppend(head, tail, copy);
    }
    return head;
}

// The end condition a script knot kind names, or -1.
int EndConditionOf(int Kind)
{
    // Callers test for a negative result and return null, so an unknown knot kind does not reach
    // the kernel as an end condition.
    switch (Kind) {
    case kVornKvOpen: return CAGD_END_COND_OPEN;
    case kVornKvFloat: return CAGD_END_COND_FLOAT;
    case kVornKvPeriodic: return CAGD_END_COND_PERIODIC;
    default: return -1;
    }
}

// The contours of TRMSRFS's second argument, each member's in front of
// those gathered before.
VPPolygonStruct *Contours(const VPObjectStruct *Obj, VPPolygonStruct *Gathered)
{
    // Recursion threads Gathered through the members, so each call returns the whole collection so
    // far. What is collected are copies or fresh polylines, leaving the script's own objects
    // untouched.
    switch (Obj->ObjType) {
    case VP_OBJ_POLY:
        return VPAppendPolyLists(VPCopyPolygonList(Obj->U.Pl), Gathered);
    case VP_OBJ_CURVE: {
        // The resolution is raised to at least 2 and then scaled by the object's attribute, if it
        // has one: resolution 20 with a scale of 1.5 gives 30 samples. One scale serves all curves
        // chained in the object.
        double samples = std::max(2, VornBindTrunc(GetResolution()));
        const double scale = AttrIDGetRealAttrib(Obj->Attr, kContourSamplesAttr);
        if (scale <= VORN_ATTR_MISSING_REAL_TEST)
            samples = VornBindRound(samples * scale);
        VPPolygonStruct *pls = nullptr;
        for (const CagdCrvStruct *crv = Obj->U.Crvs; crv != nullptr; crv = crv->Pnext) {
            // Each curve is copied and unlinked so that the conversion and the free below deal
            // with this curve alone and not with the rest of its chain.
            CagdCrvStruct *one = CagdCrvCopy(crv);
            if (one == nullptr)
                continue;
            one->Pnext = nullptr;
            pls = VPAppendPolyLists(pls, VPCurve2Polylines(one, samples, FALSE));
            CagdCrvFree(one);
        }
        return VPAppendPolyLists(pls, Gathered);
    }
    case VP_OBJ_LIST_OBJ:
        for (const VPObjectStruct *member : VornBindListMembers(Obj))
            Gathered = Contours(member, Gathered);
        return Gathered;
    default:
        // An object of a wrong kind is reported and skipped; contours gathered before it, and
        // those of later list members, still count.
        VornInterpPrintFunc("TRMSRFS: expected polylines/gons, curves, or a list of them\n");
        return Gathered;
    }
}

} // namespace

// Works on copies, since TrimSrfNew2 takes over both the surface and the trimming curves. A single
// curve object brings its whole chain, a list gives one curve per member.
VPObjectStruct *GenTrimmedSurface(VPObjectStruct *SrfObj, VPObjectStruct *Crvs,
                                  const double *HasTopLevel)
{
    VornCrvPtr uv;
    if (Crvs->ObjType == VP_OBJ_CURVE) {
        uv.reset(CagdCrvCopyList(Crvs->U.Crvs));
    } else {
        for (const VPObjectStruct *member : VornBindListMembers(Crvs)) {
            if (member->ObjType != VP_OBJ_CURVE) {
                VornNonFatalError("GenTSrf: Non curve object as a trimmed curve");
                return nullptr;
            }
            CagdCrvStruct *copy = CagdCrvCopy(member->U.Crvs);
            if (copy == nullptr)
                return nullptr;
            // Each copy goes in front, so members a, b, c end up chained as c, b, a. Releasing
            // into Pnext before the reset keeps exactly one owner for the chain.
            copy->Pnext = uv.release();
            uv.reset(copy);
        }
    }
    VornSrfPtr srf(CagdSrfCopy(SrfObj->U.Srfs));
    if (!srf)
        return nullptr;
    // Both pointers are released only here, after the surface copy is known to exist; until then
    // an early return still frees the curves.
    TrimSrfStruct *ts = TrimSrfNew2(srf.release(), uv.release(), VornBindRound(*HasTopLevel));
    return ts != nullptr ? VPGenTRIMSRFObject(ts) : nullptr;
}

VPObjectStruct *GenTrimmedSurfaces2(VPObjectStruct *SrfObj, VPObjectStruct *ContourObj)
{
    // The kernel only borrows the contours, so this pointer frees them on return. The surface is
    // lent directly, without a copy.
    VornPolyPtr contours(Contours(ContourObj, nullptr));
    TrimSrfStruct *pieces = TrimSrfsFromContours(SrfObj->U.Srfs, contours.get());
    if (pieces == nullptr)
        return nullptr;
    // A single piece comes back as a bare trimmed surface, several as a list, so a script has to
    // expect either form.
    if (pieces->Pnext == nullptr)
        return VPGenTRIMSRFObject(pieces);
    return VornBindPiecesList(pieces, nullptr);
}

VPObjectStruct *GetSrfFromTrimmedSrf(VPObjectStruct *TrimSrfObj)
{
    // Takes the underlying surface alone, without its trimming curves, and copies it because the
    // original still belongs to TrimSrfObj.
    CagdSrfStruct *srf = CagdSrfCopy(TrimSrfObj->U.TrimSrfs->Srf);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

VPObjectStruct *GetTrimCrvsFromTrimmedSrf(VPObjectStruct *TrimSrfObj, const double *ParamSpace)
{
    CagdCrvStruct *crvs =
        TrimGetTrimmingCurves(TrimSrfObj->U.TrimSrfs, VornBindRound(*ParamSpace), TRUE);
    return VornBindPiecesList(crvs, nullptr);
}

VPObjectStruct *InterpolateTrivar(VPObjectStruct *Data, const double *A2, const double *A3,
                                  const double *A4, const double *A5, const double *A6,
                                  const double *A7)
{
    const int a2 = VornBindRound(*A2), a3 = VornBindRound(*A3), a4 = VornBindRound(*A4);
    const int a5 = VornBindRound(*A5), a6 = VornBindRound(*A6), a7 = VornBindRound(*A7);
    // The three sizes multiply into the control mesh: each under the ceiling
    // still makes a mesh no memory holds.
    int meshSize = 0;
    // The product is formed in double because it can exceed an int: sizes of 2000 each give 8e9.
    // Absolute values keep a negative size from turning a huge product into a small-looking one.
    if (!VornCountWithinCeiling(std::fabs(*A5) * std::fabs(*A6) * std::fabs(*A7), "TINTERP",
                                "control points", meshSize))
        return nullptr;
    if (Data->ObjType == VP_OBJ_TRIVAR)
        return TVOrNull(TrivTVInterpPts(Data->U.Trivars, a2, a3, a4, a5, a6, a7));
    // Scattered (u, v, w, value ...) points of a common Euclidean dimension.
    const std::vector<VPObjectStruct *> members = VornBindListMembers(Data);
    // Four is the least that holds u, v, w and one value. Control points with more coordinates
    // raise it, and the shorter ones are later coerced up to the same dimension.
    int dim = 4;
    for (const VPObjectStruct *m : members) {
        if (m->ObjType != VP_OBJ_POINT && m->ObjType != VP_OBJ_VECTOR &&
            m->ObjType != VP_OBJ_CTLPT)
            return nullptr;
        if (m->ObjType == VP_OBJ_CTLPT)
            dim = std::max(dim, CAGD_NUM_OF_PT_COORD(m->U.CtlPt.PtType));
    }
    // Point types alternate between Euclidean and projective, so one more dimension is two steps
    // on. For dim 4 this is E1 plus 6, which is E4.
    const auto ptType = static_cast<CagdPointType>(CAGD_PT_E1_TYPE + 2 * (dim - 1));
    VornOwned<CagdCtlPtStruct> pts;
    for (const VPObjectStruct *m : members) {
        // Coercion has two stages: first to a control point of whatever type the member yields,
        // then to the common ptType if that differs. A failure in either leaves nothing to copy
        // and ends the call with null.
        VornObjPtr ctl(VPCoerceObjectTo(m, VP_OBJ_CTLPT));
        if (ctl && ctl->U.CtlPt.PtType != ptType)
            ctl.reset(VPCoerceObjectPtTypeTo(ctl.get(), ptType));
        CagdCtlPtStruct *copy = ctl ? CagdCtlPtCopy(&ctl->U.CtlPt) : nullptr;
        if (copy == nullptr)
            return nullptr;
        copy->Pnext = pts.release();
        pts.reset(copy);
    }
    // Here the sizes come before the orders, the reverse of the TrivTVInterpPts call above.
    // Swapping the two groups would still compile, as all six are ints.
    return TVOrNull(TrivTVInterpScatPts(pts.get(), a5, a6, a7, a2, a3, a4, nullptr, nullptr,
                                        nullptr));
}

VPObjectStruct *GenTVFromSrfsObject(VPObjectStruct *SrfList, const double *Order,
                                    VPObjectStruct *KnotKind)
{
    VornSrfPtr srfs = SurfaceChain(SrfList, "TFROMSRF");
    if (!srfs)
        return nullptr;
    const int order = VornBindRound(*Order);
    // A number names an end condition and the kernel makes the knots; otherwise KnotKind is read
    // as an explicit knot vector.
    if (KnotKind->ObjType == VP_OBJ_NUMERIC) {
        const int cond = EndConditionOf(VornBindRound(KnotKind->U.R));
        if (cond < 0)
            return nullptr;
        return TVOrNull(TrivTVFromSrfs(srfs.get(), order, cond, nullptr));
    }
    // Built with open end conditions first, because WOrder and WLength of the result are needed to
    // check the script's knots. Those knots then overwrite the ones made here.
    VornTVPtr tv(TrivTVFromSrfs(srfs.get(), order, CAGD_END_COND_OPEN, nullptr));
    if (!tv)
        return nullptr;
    int count = 0;
    for (const CagdSrfStruct *s = srfs.get(); s != nullptr; s = s->Pnext)
        ++count;
    std::vector<double> knots;
    std::string error;
    // Goes in as the number of surfaces and is compared below as the number of knots.
    int length = count;
    if (!GetKnotVector(KnotKind, tv->WOrder, length, knots, error, true)) {
        VornNonFatalError("TFROMSRFS: prescribed KV is invalid - %s.\n", error.c_str());
        return nullptr;
    }
    // Only a knot vector that fits the trivariate's w direction replaces it.
    if (length != tv->WLength + tv->WOrder) {
        VornNonFatalError("TFROMSRFS: prescribed KV is invalid - %d knots expected.\n",
                          tv->WLength + tv->WOrder);
        return nullptr;
    }
    // The length check makes this copy fill the w knot vector exactly: a w length of 5 with order
    // 3 takes 8 knots. A longer vector would write past its end.
    std::copy(knots.begin(), knots.end(), tv->WKnotVector);
    return VPGenTRIVARObject(tv.release());
}

VPObjectStruct *GenTVInterpolateSrfsObject(VPObjectStruct *SrfList, const double *Order,
                                           const double *KnotKind, const double *Param)
{
    VornSrfPtr srfs = SurfaceChain(SrfList, "TINTPSRF");
    if (!srfs)
        return nullptr;
    // Unlike GenTVFromSrfsObject, this accepts only a numeric knot kind, and an unknown one gives
    // null without a message.
    const int cond = EndConditionOf(VornBindRound(*KnotKind));
    if (cond < 0)
        return nullptr;
    return TVOrNull(TrivTVInterpolateSrfs(
        srfs.get(), VornBindRound(*Order), cond,
        static_cast<CagdParametrizationType>(VornBindRound(*Param)), nullptr));
}

VPObjectStruct *GenTVREVObject(VPObjectStruct *Obj)
{
    // Revolution attributes on the surfaces are not consulted here; GenTVPREVObject is the variant
    // that reads them.
    return EachSurface(Obj, [](const VPObjectStruct *S) { return TrivTVOfRev(S->U.Srfs); });
}

VPObjectStruct *GenTVPREVObject(VPObjectStruct *Obj)
{
    return EachSurface(Obj, [](const VPObjectStruct *S) {
        // Read from each surface separately, so the members of one list may differ in angles and
        // in polynomial or rational form.
        const RevolutionAttrs r = RevolutionOf(S);
        if (!r.HasAngles)
            return r.Polynomial ? TrivTVOfRevPolynomialApprox(S->U.Srfs) : TrivTVOfRev(S->U.Srfs);
        return TrivTVOfRev2(S->U.Srfs, r.Polynomial, r.Start, r.End);
    });
}

VPObjectStruct *GenTVREV2Object(VPObjectStruct *Obj, const double *Start, const double *End)
{
    return EachSurface(Obj, [&](const VPObjectStruct *S) {
        return TrivTVOfRev2(S->U.Srfs, TRUE, *Start, *End);
    });
}

VPObjectStruct *GenTVPREV2Object(VPObjectStruct *Obj, const double *Start, const double *End)
{
    return EachSurface(Obj, [&](const VPObjectStruct *S) {
        return TrivTVOfRev2(S->U.Srfs, FALSE, *Start, *End);
    });
}

VPObjectStruct *GenSURFPREVObject(VPObjectStruct *CrvObj)
{
    const RevolutionAttrs r = RevolutionOf(CrvObj);
    const CagdCrvStruct *crv = CrvObj->U.Crvs;
    CagdSrfStruct *srf = nullptr;
    // Follows the same choice as GenTVPREVObject, for a curve: the two-angle call is used only
    // when both angle attributes are present.
    if (!r.HasAngles)
        srf = r.Polynomial ? CagdSurfaceRevPolynomialApprox(crv) : CagdSurfaceRev(crv);
    else
        srf = CagdSurfaceRev2(crv, r.Polynomial, r.Start, r.End);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

VPObjectStruct *GenSURFPREV2Object(VPObjectStruct *CrvObj, const double *Start,
                                   const double *End)
{
    // The angles come from the arguments, so only the polynomial flag is taken from the curve's
    // attributes and angle attributes on it have no effect.
    CagdSrfStruct *srf =
        CagdSurfaceRev2(CrvObj->U.Crvs, RevolutionOf(CrvObj).Polynomial, *Start, *End);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

VPObjectStruct *MakeTVArrngmntCompatible(VPObjectStruct *Obj)
{
    if (Obj->ObjType == VP_OBJ_TRIVAR)
        return TVOrNull(TrivMakeTVArrngmntCompatible(Obj->U.Trivars, 0.0));
    int count = 0;
    // Collects the trivariates found in the hierarchy of Obj. They stay owned by Obj, which is why
    // the loop copies them and only the array itself is freed afterwards.
    VPObjectStruct **found = VPHierarchyObjToVector(Obj, VP_OBJ_TRIVAR, &count);
    VornTVPtr chain;
    for (int i = 0; i < count; ++i) {
        TrivTVStruct *copy = TrivTVCopyList(found[i]->U.Trivars);
        if (copy == nullptr)
            continue;
        // A found object may hold a chain, so the earlier chain is hooked on after its last link.
        // With a1, a2 in the first object and b in the second, the result runs b, a1, a2.
        TrivTVStruct *last = copy;
        while (last->Pnext != nullptr)
            last = last->Pnext;
        last->Pnext = chain.release();
        chain.reset(copy);
    }
    VornFree(found);
    // With no trivariate found, or none copied, the chain is empty and the result null. The kernel
    // borrows the chain, which is freed on return.
    return chain ? TVOrNull(TrivMakeTVArrngmntCompatible(chain.get(), 0.0)) : nullptr;
}
