// Knot clean-up and removal, blossoms, exact integrals (enclosed area,
// volumes, moments, arc length), bi-arc, cubic and quadratic approximations,
// control-point extremes and multi-resolution decompositions.
#include "VornBindKnots.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "mvar.h"
#include "symb.h"
#include "symb_crv_cubics.h"
#include "triv.h"

namespace {

// The kernel's infinity: no limit on a piece's length.
constexpr double kNoLengthLimit = 2.3197171528332553e25;

// A null from the kernel stays null here, so a kernel call can be wrapped directly and its failure
// passes on as a null object.
VPObjectStruct *CrvOrNull(CagdCrvStruct *Crv) { return Crv ? VPGenCRVObject(Crv) : nullptr; }
// The same rule for surfaces.
VPObjectStruct *SrfOrNull(CagdSrfStruct *Srf) { return Srf ? VPGenSRFObject(Srf) : nullptr; }

// The numbers of a list, or false after the blossom's messages.
bool BlossomValues(const VPObjectStruct *List, std::vector<double> &Values)
{
    // Null is an accepted argument: BlossomEvaluation passes it when the list for u or for v is
    // absent, and it is then reported as not being a list.
    if (List == nullptr || List->ObjType != VP_OBJ_LIST_OBJ) {
        VornNonFatalError("Expecting a LIST of numeric values.");
        return false;
    }
    // Cleared here and filled as the members are read, so after a false return the vector may hold
    // the numbers that came before the bad member. Callers use it on true alone.
    Values.clear();
    for (const VPObjectStruct *m : VornBindListMembers(List)) {
        if (m->ObjType != VP_OBJ_NUMERIC) {
            VornNonFatalError("Expecting a list of NUMERIC values.");
            return false;
        }
        Values.push_back(m->U.R);
    }
    return true;
}

// A control point from data with the weight slot first (set to 1 when the
// type has no weight).
VPObjectStruct *CtlPtFromSlots(CagdPointType PType, const double *Slots)
{
    // Slots[0] is the weight. A type without a weight starts one slot later: for {1, 4, 7, 2} a
    // polynomial 3D point is read from the 4, a rational one from the 1.
    return VPGenCTLPTObject(PType, CAGD_IS_RATIONAL_PT(PType) ? Slots : Slots + 1);
}

// No curves gives an empty list, not null, so the two Bezier approximations that end here do not
// tell a failure from an empty result. CrvCubicApprox returns null instead.
VPObjectStruct *ChainList(CagdCrvStruct *Crvs)
{
    return Crvs != nullptr ? VPLnkListToListObject(Crvs, VP_OBJ_CURVE) : VornBindList({});
}

} // namespace

VPObjectStruct *CleanRefinedKnots(VPObjectStruct *Obj)
{
    // The object's type picks the kernel routine. Anything but a curve or a surface gives a
    // warning and null.
    if (Obj->ObjType == VP_OBJ_CURVE)
        return CrvOrNull(SymbRmKntBspCrvCleanKnots(Obj->U.Crvs));
    if (Obj->ObjType == VP_OBJ_SURFACE)
        return SrfOrNull(SymbRmKntBspSrfCleanKnots(Obj->U.Srfs));
    VornWarningMsg("KnotClean: Only support freeform curves and surfaces.\n");
    return nullptr;
}

// Unlike CleanRefinedKnots this takes a tolerance, handed to the kernel as given, so knots can be
// removed that do alter the shape a little.
VPObjectStruct *RemoveKnots(VPObjectStruct *Obj, const double *Tolerance)
{
    if (Obj->ObjType == VP_OBJ_CURVE)
        return CrvOrNull(SymbRmKntBspCrvRemoveKnots(Obj->U.Crvs, *Tolerance));
    if (Obj->ObjType == VP_OBJ_SURFACE)
        return SrfOrNull(SymbRmKntBspSrfRemoveKnots(Obj->U.Srfs, *Tolerance));
    VornWarningMsg("KnotRemove: Only support freeform curves and surfaces.\n");
    return nullptr;
}

// A curve takes one flat list of numbers, a surface a list of two such lists, u first. Fewer
// values than the degree are let through to the kernel, an empty list included.
VPObjectStruct *BlossomEvaluation(VPObjectStruct *Obj, VPObjectStruct *Values)
{
    double out[CAGD_MAX_PT_SIZE] = {};
    if (Obj->ObjType == VP_OBJ_CURVE) {
        const CagdCrvStruct *crv = Obj->U.Crvs;
        std::vector<double> v;
        if (!BlossomValues(Values, v))
            return nullptr;
        // The degree is Order - 1, so a cubic of order 4 takes up to 3 values and a fourth is
        // refused. The check must come before the kernel call, which gets no other guard on the
        // count.
        if (static_cast<int>(v.size()) >= crv->Order) {
            VornNonFatalError("Blossom LIST length larger than degree.");
            return nullptr;
        }
        if (!CagdCrvBlossomEvalToData(crv, v.data(), static_cast<int>(v.size()), out, FALSE))
            return nullptr;
        // The blossom's result is handed over from its first slot, without the shift of
        // CtlPtFromSlots that the control-point extremes need.
        return VPGenCTLPTObject(crv->PType, out);
    }
    if (Obj->ObjType == VP_OBJ_SURFACE) {
        const CagdSrfStruct *srf = Obj->U.Srfs;
        const std::vector<VPObjectStruct *> two = VornBindListMembers(Values);
        std::vector<double> u, v;
        // A missing member becomes null and so ends in the list message. The u list is read first
        // and a failure there skips v, so one bad call gives one message. Members after the second
        // are ignored.
        if (!BlossomValues(two.size() > 0 ? two[0] : nullptr, u) ||
            !BlossomValues(two.size() > 1 ? two[1] : nullptr, v))
            return nullptr;
        // Each direction is held to its own order: with UOrder 4 and VOrder 3, up to 3 values in u
        // and 2 in v pass.
        if (static_cast<int>(u.size()) >= srf->UOrder ||
            static_cast<int>(v.size()) >= srf->VOrder) {
            VornNonFatalError("Blossom LIST length larger than degree.");
            return nullptr;
        }
        if (!CagdSrfBlossomEvalToData(srf, u.data(), static_cast<int>(u.size()), v.data(),
                                      static_cast<int>(v.size()), out, FALSE))
            return nullptr;
        return VPGenCTLPTObject(srf->PType, out);
    }
    VornNonFatalError("Only curve or surface can be blossomed.");
    return nullptr;
}

// The result is a curve object, not a number. The argument's type is not tested here, so it must
// already be a curve.
VPObjectStruct *CrvAreaIntergal(VPObjectStruct *CrvObj)
{
    return CrvOrNull(SymbCrvEnclosedArea(CrvObj->U.Crvs));
}

// Method 1 picks the first volume formula and any other value the second. A nonzero Integrate
// returns the volume as a number; zero returns the surface that stands for the integral.
VPObjectStruct *SrfVolumeIntergal(VPObjectStruct *SrfObj, const double *Method,
                                  const double *Integrate)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    const bool first = VornBindRound(*Method) == 1;
    if (VornBindRound(*Integrate) != 0)
        return VPGenNUMValObject(first ? SymbSrfVolume1(srf) : SymbSrfVolume2(srf));
    return SrfOrNull(first ? SymbSrfVolume1Srf(srf, TRUE) : SymbSrfVolume2Srf(srf, TRUE));
}

// Integrate works as in SrfVolumeIntergal: nonzero gives a number, zero a surface. Moment 2 with I
// = 1, J = 2 and Integrate = 1 calls SymbSrfSecondMoment(srf, 1, 2). The axes are rounded but not
// range-checked here.
VPObjectStruct *SrfMomentIntergal(VPObjectStruct *SrfObj, const double *Moment, const double *I,
                                  const double *J, const double *Integrate)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    const int i = VornBindRound(*I), j = VornBindRound(*J);
    const bool number = VornBindRound(*Integrate) != 0;
    switch (VornBindRound(*Moment)) {
    // A first moment has a single axis, so J is ignored.
    case 1:
        return number ? VPGenNUMValObject(SymbSrfFirstMoment(srf, i))
                      : SrfOrNull(SymbSrfFirstMomentSrf(srf, i, TRUE));
    case 2:
        return number ? VPGenNUMValObject(SymbSrfSecondMoment(srf, i, j))
                      : SrfOrNull(SymbSrfSecondMomentSrf(srf, i, j, TRUE));
    default:
        VornNonFatalError("Invalid moment - only first or second.");
        return nullptr;
    }
}

// M chooses both the method and the kind of result: -1 and 0 give the length as a number by two
// different routines, while another value, such as 3, is passed on and gives a curve.
VPObjectStruct *CrvArcLenApprox(VPObjectStruct *CrvObj, const double *Tolerance, const double *M)
{
    const CagdCrvStruct *crv = CrvObj->U.Crvs;
    const int m = VornBindRound(*M);
    if (m == -1)
        return VPGenNUMValObject(SymbCrvArcLen(crv, *Tolerance));
    if (m == 0)
        return VPGenNUMValObject(SymbCrvArcLen2(crv, *Tolerance));
    return CrvOrNull(SymbCrvArcLenCrv(crv, *Tolerance, m));
}

// The kernel's chain of arcs and straight pieces becomes a list of curve objects in the same
// order. A piece whose curve cannot be built is left out, so the list can be shorter than the
// chain.
VPObjectStruct *CrvBiArcApprox(VPObjectStruct *CrvObj, const double *A, const double *B)
{
    SymbArcStruct *arcs = SymbCrvBiArcApprox(CrvObj->U.Crvs, *A, *B);
    std::vector<VPObjectStruct *> pieces;
    for (const SymbArcStruct *arc = arcs; arc != nullptr; arc = arc->Pnext) {
        if (arc->Arc) {
            CagdCrvStruct *crv = BzrCrvCreateArc(arc->Pt1, arc->Cntr, arc->Pt2);
            if (crv == nullptr)
                continue;
            VPObjectStruct *obj = VPGenCRVObject(crv);
            // The centre travels with the curve as an attribute, so that a script can read it
            // without deriving it from the control points.
            AttrIDSetObjAttrib(&obj->Attr, VORN_ATTR_ID_CENTER_POINT,
                               VPGenPTObject(&arc->Cntr[0], &arc->Cntr[1], &arc->Cntr[2]), FALSE);
            pieces.push_back(obj);
        } else {
            // The chain keeps bare coordinates while CagdMergePtPt takes point structures, so both
            // ends are copied into zeroed ones first.
            CagdPtStruct p1 = {}, p2 = {};
            std::copy(arc->Pt1, arc->Pt1 + 3, p1.Pt);
            std::copy(arc->Pt2, arc->Pt2 + 3, p2.Pt);
            CagdCrvStruct *line = CagdMergePtPt(&p1, &p2);
            if (line != nullptr)
                pieces.push_back(VPGenCRVObject(line));
        }
    }
    // The chain belongs to this function and is freed once the loop has read its last point.
    SymbArcFreeList(arcs);
    return VornBindList(pieces);
}

// A is the tolerance argument and B the longest piece. A B of 0 or below, such as -1, becomes
// kNoLengthLimit; 0.5 is passed as it is.
VPObjectStruct *ApproxCrvAsCubics(VPObjectStruct *CrvObj, const double *A, const double *B)
{
    return ChainList(SymbApproxCrvAsBzrCubics(CrvObj->U.Crvs, *A, *B <= 0.0 ? kNoLengthLimit : *B));
}

// No length limit here, and a null from the kernel stays null.
VPObjectStruct *CrvCubicApprox(VPObjectStruct *CrvObj, const double *Tolerance)
{
    CagdCrvStruct *cubics = SymbCrvCubicApprox(CrvObj->U.Crvs, *Tolerance);
    return cubics != nullptr ? VPLnkListToListObject(cubics, VP_OBJ_CURVE) : nullptr;
}

// B is treated as in ApproxCrvAsCubics.
VPObjectStruct *ApproxCrvAsQuadratics(VPObjectStruct *CrvObj, const double *A, const double *B)
{
    return ChainList(
        SymbApproxCrvAsBzrQuadratics(CrvObj->U.Crvs, *A, *B <= 0.0 ? kNoLengthLimit : *B));
}

// Works on the control points alone and does not evaluate the shape, so the result need not be a
// point that the shape reaches. The switch brings the three kinds to one form: coordinate arrays,
// a point count and a point type.
VPObjectStruct *ExtremumControlPointVals(VPObjectStruct *Obj, const double *Maximum)
{
    double *const *points = nullptr;
    int count = 0;
    CagdPointType ptype = CAGD_PT_NONE;
    switch (Obj->ObjType) {
    case VP_OBJ_CURVE:
        points = Obj->U.Crvs->Points, count = Obj->U.Crvs->Length, ptype = Obj->U.Crvs->PType;
        break;
    case VP_OBJ_SURFACE:
        points = Obj->U.Srfs->Points;
        // The mesh is stored as one flat array per coordinate, so a 4 by 3 surface has 12 points;
        // a 4 by 3 by 2 trivariate has 24.
        count = Obj->U.Srfs->ULength * Obj->U.Srfs->VLength;
        ptype = Obj->U.Srfs->PType;
        break;
    case VP_OBJ_TRIVAR: {
        const TrivTVStruct *tv = Obj->U.Trivars;
        points = tv->Points, count = tv->ULength * tv->VLength * tv->WLength, ptype = tv->PType;
        break;
    }
    default:
        VornNonFatalError("Extremum allowed on curves/surfaces/trivars only");
        return nullptr;
    }
    double out[CAGD_MAX_PT_SIZE] = {};
    if (!SymbExtremumCntPtValsToData(points, count, VornBindRound(*Maximum), out))
        return nullptr;
    // The kernel is not told the point type and fills the slots with the weight first, so a
    // polynomial type needs the shift.
    return CtlPtFromSlots(ptype, out);
}

// Level -1 asks for a single B-wavelet, with A3 as a whole-number argument. For other levels A3 is
// a switch: near zero takes SymbCrvMultiResDecomp2, anything else SymbCrvMultiResDecomp.
VPObjectStruct *CurveMultiResDecomp(VPObjectStruct *CrvObj, const double *Level, const double *A3)
{
    const CagdCrvStruct *crv = CrvObj->U.Crvs;
    if (std::fabs(*Level + 1.0) < 1e-5) {
        // The wavelet is built from the knots, so a curve without a knot vector, such as a Bezier
        // curve, is refused.
        if (crv->KnotVector == nullptr) {
            VornNonFatalError("Multi resolution decomposition failed.");
            return nullptr;
        }
        // Order + Length is the number of knots of a non-periodic curve: order 4 with 7 control
        // points gives 11.
        return CrvOrNull(SymbCrvMultiResBWavelet(crv->KnotVector, crv->Order,
                                                 crv->Order + crv->Length, VornBindRound(*A3)));
    }
    SymbMultiResCrvStruct *mr = std::fabs(*A3) < 1e-5
                                    ? SymbCrvMultiResDecomp2(crv, VornBindRound(*Level), FALSE)
                                    : SymbCrvMultiResDecomp(crv, VornBindRound(*Level));
    if (mr == nullptr) {
        VornNonFatalError("Multi resolution decomposition failed.");
        return nullptr;
    }
    std::vector<VPObjectStruct *> levels;
    for (int i = 0; i < mr->Levels; ++i) {
        // SymbCrvMultiResFree releases the hierarchy below, so the list needs its own copies.
        CagdCrvStruct *copy = CagdCrvCopy(mr->HieCrv[i]);
        if (copy != nullptr)
            levels.push_back(VPGenCRVObject(copy));
    }
    SymbCrvMultiResFree(mr);
    return VornBindList(levels);
}

// Brings the input to one multivariate form and finds its extreme points. Without Euclidean they
// come back as parameter locations, otherwise as the points of the shape there.
VPObjectStruct *ExtremaOfFreeforms(VPObjectStruct *Obj, const double *Euclidean)
{
    VornMVPtr mv;
    switch (Obj->ObjType) {
    case VP_OBJ_CURVE: mv.reset(MvarCnvrtCrvToMV(Obj->U.Crvs)); break;
    case VP_OBJ_SURFACE: mv.reset(MvarCnvrtSrfToMV(Obj->U.Srfs)); break;
    case VP_OBJ_TRIVAR: mv.reset(MvarCnvrtTVToMV(Obj->U.Trivars)); break;
    // Copied even though it is a multivariate already, because mv frees what it holds and the
    // argument must survive.
    case VP_OBJ_MULTIVAR: mv.reset(MvarMVCopy(Obj->U.MultiVars)); break;
    default:
        VornNonFatalError("Extremum allowed on curves/surfaces/trivars only");
        return nullptr;
    }
    if (!mv)
        return nullptr;
    VornOwned<MvarPtStruct> pts(MvarCalculateExtremePoints(mv.get()));
    // No extreme points gives null, not an empty list. An empty list can still come from the
    // Euclidean branch, when no location could be evaluated.
    if (!pts)
        return nullptr;
    if (VornBindRound(*Euclidean) == 0)
        return MvarCnvrtMVPtsToCtlPts(pts.get(), -1.0);
    std::vector<VPObjectStruct *> points;
    for (const MvarPtStruct *p = pts.get(); p != nullptr; p = p->Pnext) {
        double value[CAGD_MAX_PT_SIZE] = {};
        if (!MvarMVEvalToData(mv.get(), p->Pt, value))
            continue;
        VornObjPtr ctl(VPGenCTLPTObject(mv->PType, value));
        // The evaluated value may carry a weight; the coercion turns it into a plain point. ctl is
        // freed at the end of each round, also when the coercion fails.
        VornObjPtr point(ctl ? VPCoerceObjectTo(ctl.get(), VP_OBJ_POINT) : nullptr);
        if (!point)
            continue;
        // The integer attribute 313 is carried over from the kernel's point to the new object, and
        // left unset when the source has none.
        const int tag = AttrIDGetIntAttrib(p->Attr, 313);
        if (tag != VORN_ATTR_MISSING_INT)
            AttrIDSetIntAttrib(&point->Attr, 313, tag);
        // Ownership moves to the result list; without the release the point would be freed at the
        // end of this round.
        points.push_back(point.release());
    }
    return VornBindList(points);
}
