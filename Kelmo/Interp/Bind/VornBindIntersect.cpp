// Intersections of curves, surfaces and multivariates, the regions between
// two crossing curves, contacts of moving freeforms, curve arrangements and
// lower envelopes, and intersections of ruled and ring surfaces.
#include "VornBindIntersect.h"

#include <cmath>
#include <strings.h>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "symb.h"
#include "user.h"
#include "vg.h"

namespace {

// Read from a curve that CagdCrvCrvInterArrangment returns and written under the same id on the
// object made from that curve.
constexpr int kAttrInterParams = 363;
// Real attribute on each region object of CrvCrvInterProps, holding the region's area without
// sign.
constexpr int kAttrEnclosedArea = 192;

// The curves of a chain as a list, one object per curve (the chain is consumed).
VPObjectStruct *CurvesList(CagdCrvStruct *Crvs)
{
    return VornBindPiecesList(Crvs, nullptr);
}

// A point of the solver's points as control points; null stays null.
VPObjectStruct *PointsAsCtlPts(MvarPtStruct *Pts)
{
    // Takes ownership of the solver's list, which is released on return, after the conversion has
    // read it. Callers must not use the points again.
    VornOwned<MvarPtStruct> owned(Pts);
    return owned != nullptr ? MvarCnvrtMVPtsToCtlPts(owned.get(), -1.0) : nullptr;
}

using RingFunc = CagdCrvStruct *(*)(const CagdCrvStruct *, const CagdCrvStruct *,
                                    const CagdCrvStruct *, const CagdCrvStruct *, double,
                                    CagdCrvStruct **, CagdCrvStruct **);
using ZeroSetFunc = CagdSrfStruct *(*)(const CagdCrvStruct *, const CagdCrvStruct *,
                                       const CagdCrvStruct *, const CagdCrvStruct *);

// Shared body of RuledRuledInter and RingRingInter, which differ just in the two kernel functions
// they pass. A ZeroSet that rounds to non-zero gives the zero set function as a surface and leaves
// Tol unused. Otherwise the result is a list of three lists: the intersection curves, then the two
// further curve chains that InterOf hands back through its last arguments.
VPObjectStruct *FourCurvesInter(VPObjectStruct *C1, VPObjectStruct *C2, VPObjectStruct *C3,
                                VPObjectStruct *C4, const double *Tol, const double *ZeroSet,
                                ZeroSetFunc ZeroSetOf, RingFunc InterOf)
{
    const CagdCrvStruct *c1 = C1->U.Crvs, *c2 = C2->U.Crvs, *c3 = C3->U.Crvs, *c4 = C4->U.Crvs;
    if (VornBindRound(*ZeroSet) != 0) {
        CagdSrfStruct *srf = ZeroSetOf(c1, c2, c3, c4);
        return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
    }
    CagdCrvStruct *out1 = nullptr, *out2 = nullptr;
    CagdCrvStruct *inter = InterOf(c1, c2, c3, c4, *Tol, &out1, &out2);
    // No intersection gives an empty list, while a zero set that can't be made gives null. The two
    // output chains are freed here because no object has taken them over yet.
    if (inter == nullptr) {
        CagdCrvFreeList(out1);
        CagdCrvFreeList(out2);
        return VornBindList({});
    }
    return VornBindList({CurvesList(inter), CurvesList(out1), CurvesList(out2)});
}

} // namespace

// The sign of Eps picks the kind of result. Zero or less gives the distance function of the two
// curves as a surface over its parameter domain, and a positive value gives a list of intersection
// points found to that tolerance. SelfInter matters just in the second case.
VPObjectStruct *CrvCrvInter(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Eps,
                            const double *SelfInter)
{
    const CagdCrvStruct *c1 = Crv1->U.Crvs, *c2 = Crv2->U.Crvs;
    if (*Eps <= 0.0) {
        // The call hands back the setting it replaces, which is restored right after the distance
        // surface is made and before the first return. Restoring it later would let the early null
        // return leave method 0 on for other code.
        const int method = BspMultComputationMethod(0);
        VornSrfPtr dist(SymbSrfDistCrvCrv(c1, c2, 1));
        BspMultComputationMethod(method);
        double umin, umax, vmin, vmax;
        if (dist == nullptr || !CagdSrfDomain(dist.get(), &umin, &umax, &vmin, &vmax))
            return nullptr;
        CagdSrfStruct *srf = SymbPrmtSclrSrfTo3D(dist.get(), umin, umax, vmin, vmax);
        return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
    }
    // SelfInter is compared as a real number, not rounded: 0 or 0.000001 takes CagdCrvCrvInter,
    // while 1, -1 or even 0.01 takes SymbCrvCrvInter.
    VornOwned<CagdPtStruct> pts(std::fabs(*SelfInter) < 1e-5
                                    ? CagdCrvCrvInter(c1, c2, *Eps)
                                    : SymbCrvCrvInter(c1, c2, *Eps, TRUE));
    // When the curves don't meet, the loop adds nothing and the result is an empty list, not null.
    std::vector<VPObjectStruct *> members;
    for (const CagdPtStruct *p = pts.get(); p != nullptr; p = p->Pnext)
        members.push_back(VPGenPTObject(&p->Pt[0], &p->Pt[1], &p->Pt[2]));
    return VornBindList(members);
}

// Builds a list whose first member is the gradient, itself a list of numbers, followed by one
// closed region curve per member with its area attached. Code that reads the result has to skip
// the first member to reach the regions.
VPObjectStruct *CrvCrvInterProps(VPObjectStruct *Crv1, VPObjectStruct *Crv2, const double *Eps)
{
    const CagdCrvStruct *c1 = Crv1->U.Crvs, *c2 = Crv2->U.Crvs;
    VornCrvPtr regions(SymbGet2CrvsIntersectionRegions(c1, c2, *Eps));
    // Without regions the list is wholly empty and lacks even the gradient, so its length has to
    // be tested before the first member is taken.
    if (regions == nullptr)
        return VornBindList({});
    int numRegions = 0;
    // Both arrays are allocated by the kernel and freed below. The values in areas are not used:
    // each region's area is evaluated from its own curve in the loop.
    double *areas = nullptr, *gradient = nullptr;
    if (!SymbGet2CrvsInterDAreaDCtlPts(c1, c2, *Eps, &numRegions, &areas, &gradient))
        return nullptr;
    std::vector<VPObjectStruct *> members;
    // There are two numbers for each control point of both curves: with 4 and 3 control points the
    // list has 2 * (4 + 3) = 14 numbers. The list is built before the array is freed.
    members.push_back(VornBindNumberList(gradient, 2 * (c1->Length + c2->Length)));
    VornFree(areas);
    VornFree(gradient);
    // The owner lets go of the chain here, since each curve is about to pass to an object of its
    // own.
    CagdCrvStruct *chain = regions.release();
    while (chain != nullptr) {
        CagdCrvStruct *next = chain->Pnext;
        // Cut from the chain before it is wrapped, because a curve object holds whatever is linked
        // behind its curve. Without this the first object would own the regions that later objects
        // own too.
        chain->Pnext = nullptr;
        // The sign of an enclosed area follows the direction in which the curve runs, so just its
        // size is kept.
        const double area = std::fabs(SymbCrvEnclosedAreaEval(chain));
        VPObjectStruct *obj = VPGenCRVObject(chain);
        AttrIDSetObjectRealAttrib(obj, kAttrEnclosedArea, area);
        members.push_back(obj);
        chain = next;
    }
    return VornBindList(members);
}

// Operations 1 and 2 compute the arrangement, with 2 setting the kernel's flag. Operation 3 gives
// the lower envelope and 4 the radial lower envelope around Origin, the one case in which Origin
// is looked at. The result is a list with one object per curve.
VPObjectStruct *CrvCrvInterArrangment(VPObjectStruct *Crvs, const double *Eps,
                                      const double *Operation, VPObjectStruct *Origin)
{
    // Copies, each put in front of the earlier ones.
    CagdCrvStruct *chain = nullptr;
    // The chain ends up in reverse: a list A, B, C becomes C, B, A. Working on copies matters
    // because Pnext is rewritten. A curve that can't be copied is left out without a message, but
    // a member that isn't a curve ends the call, and the chain is then freed by hand as it has no
    // owner yet.
    for (const VPObjectStruct *m : VornBindListMembers(Crvs)) {
        if (m->ObjType != VP_OBJ_CURVE) {
            CagdCrvFreeList(chain);
            VornNonFatalError("Non curve object found in list");
            return nullptr;
        }
        CagdCrvStruct *copy = CagdCrvCopy(m->U.Crvs);
        if (copy == nullptr)
            continue;
        copy->Pnext = chain;
        chain = copy;
    }
    VornCrvPtr curves(chain);
    int op = VornBindRound(*Operation);
    // An operation out of range doesn't fail: 7, for example, is reported and then handled as 1
    // throughout, including the parameters attached to the results below.
    if (op < 1 || op > 4) {
        VornInterpPutStr(
            "CARRANGMNT: invalid operation requested, intersections are computed instead.");
        op = 1;
    }
    VornCrvPtr result;
    switch (op) {
    case 1:
    case 2:
        result.reset(CagdCrvCrvInterArrangment(curves.get(), op == 2, *Eps));
        break;
    case 3:
        result.reset(SymbCrvsLowerEnvelop(curves.get(), nullptr, *Eps));
        break;
    default:
        // The kind is tested before U.Pt is read, since U holds a point just for a point object.
        if (Origin->ObjType != VP_OBJ_POINT) {
            curves.reset();
            VornNonFatalError("CARRANGMNT: for radial lower envelop, expects a point of origin.");
            return nullptr;
        }
        result.reset(SymbCrvsLowerEnvelop(curves.get(), Origin->U.Pt, *Eps));
        break;
    }
    curves.reset();
    std::vector<VPObjectStruct *> members;
    CagdCrvStruct *crv = result.release();
    while (crv != nullptr) {
        CagdCrvStruct *next = crv->Pnext;
        crv->Pnext = nullptr;
        // The sorted intersection parameters move from the curve to its object.
        VPObjectStruct *params = op == 1 ? AttrIDGetObjAttrib(crv->Attr, kAttrInterParams) : nullptr;
        // The copy has to be made before the attribute is freed from the curve. Freeing it there
        // keeps the parameters from being stored twice, on the curve and on the object around it.
        VPObjectStruct *paramsCopy = params != nullptr ? VPCopyObject(nullptr, params, TRUE) : nullptr;
        if (params != nullptr)
            AttrIDFreeOneAttribute(&crv->Attr, kAttrInterParams);
        VPObjectStruct *obj = VPGenCRVObject(crv);
        if (paramsCopy != nullptr)
            AttrIDSetObjectObjAttrib(obj, kAttrInterParams, paramsCopy, FALSE);
        members.push_back(obj);
        crv = next;
    }
    return VornBindList(members);
}

// Returns two lists, made from the kernel's first and second output chain. A3 and A5 are rounded
// to integers, and A4 is passed as it is. On failure both chains are freed, in case one was
// already filled, and the result is null.
VPObjectStruct *SrfSrfInter(VPObjectStruct *Srf1, VPObjectStruct *Srf2, const double *A3,
                            const double *A4, const double *A5)
{
    CagdCrvStruct *crvs1 = nullptr, *crvs2 = nullptr;
    if (!UserSrfSrfInter(Srf1->U.Srfs, Srf2->U.Srfs, VornBindRound(*A3), *A4, VornBindRound(*A5),
                         &crvs1, &crvs2)) {
        CagdCrvFreeList(crvs1);
        CagdCrvFreeList(crvs2);
        return nullptr;
    }
    return VornBindList({CurvesList(crvs1), CurvesList(crvs2)});
}

// Picks the solver by the number and kinds of the members: two curves, two surfaces or three
// surfaces. A mix such as a curve and a surface gets past the first test, fits no branch and ends
// in the incompatible geometry error.
VPObjectStruct *MultiVarsInter(VPObjectStruct *Geoms, const double *SubdivTol,
                               const double *NumericTol, const double *Flag)
{
    std::vector<VPObjectStruct *> members;
    // A single object is treated as a list of one. It still ends in an error, since each solver
    // needs at least two members.
    if (Geoms->ObjType == VP_OBJ_LIST_OBJ)
        members = VornBindListMembers(Geoms);
    else
        members.push_back(Geoms);
    // The test for an empty list must come first, as it guards members[0]. Just the first member's
    // kind is tested here; the branches below test the others.
    if (members.empty() ||
        (members[0]->ObjType != VP_OBJ_CURVE && members[0]->ObjType != VP_OBJ_SURFACE)) {
        VornNonFatalError("MVInter: Expecting curves and surfaces.");
        return nullptr;
    }
    auto kindIs = [&](size_t i, VPObjStructType Kind) {
        return i < members.size() && members[i]->ObjType == Kind;
    };
    // Reads U.Srfs without a test of its own, so it may be called just after kindIs has confirmed
    // a surface. The order of the && terms below ensures this.
    auto spatial = [&](size_t i) {
        return CAGD_NUM_OF_PT_COORD(members[i]->U.Srfs->PType) >= 3;
    };
    const double sub = *SubdivTol, num = *NumericTol;
    if (members.size() == 2 && kindIs(0, VP_OBJ_CURVE) && kindIs(1, VP_OBJ_CURVE))
        return PointsAsCtlPts(MvarCrvCrvInter(members[0]->U.Crvs, members[1]->U.Crvs, sub, num,
                                              VornBindRound(*Flag)));
    if (members.size() == 2 && kindIs(0, VP_OBJ_SURFACE) && kindIs(1, VP_OBJ_SURFACE) &&
        spatial(0) && spatial(1)) {
        // For two surfaces the flag has no effect beyond this message, whereas the other two
        // solvers receive it.
        if (VornBindRound(*Flag) != 0)
            VornInterpPutStr("MVInter: Surface-Surface univariate intersection does not support "
                             "expression trees - using regular multivariates.");
        // The first of the three numbers is a tenth of the subdivision tolerance: with 0.01 it is
        // 0.001. When no polylines come back the result is null, without an error message.
        VornOwned<MvarPolylineStruct> polys(
            MvarSrfSrfInter(members[0]->U.Srfs, members[1]->U.Srfs, 0.1 * sub, sub, num));
        return polys != nullptr ? MvarCnvrtMVPolysToVornPolys(polys.get()) : nullptr;
    }
    if (members.size() == 3 && kindIs(0, VP_OBJ_SURFACE) && kindIs(1, VP_OBJ_SURFACE) &&
        kindIs(2, VP_OBJ_SURFACE) && spatial(0) && spatial(1) && spatial(2))
        return PointsAsCtlPts(MvarSrfSrfSrfInter(members[0]->U.Srfs, members[1]->U.Srfs,
                                                 members[2]->U.Srfs, sub, num,
                                                 VornBindRound(*Flag)));
    VornNonFatalError("MVInter: Incompatible geometry.");
    return nullptr;
}

// The motion curves are recognised by their object names, regardless of letter case, so their
// order in the list doesn't matter. Curves with other names and members that aren't curves are
// passed over, and if a name occurs twice the last one counts. One of the two motions may be
// missing and is then passed to the solver as null.
VPObjectStruct *MultiVarsContact(VPObjectStruct *FF1, VPObjectStruct *FF2,
                                 VPObjectStruct *Motions, const double *A4, const double *A5,
                                 const double *A6)
{
    const bool curves = FF1->ObjType == VP_OBJ_CURVE && FF2->ObjType == VP_OBJ_CURVE;
    const bool surfaces = FF1->ObjType == VP_OBJ_SURFACE && FF2->ObjType == VP_OBJ_SURFACE;
    if (!curves && !surfaces) {
        VornNonFatalError("Expected either two curves or two surfaces.");
        return nullptr;
    }
    const CagdCrvStruct *translation = nullptr, *scaling = nullptr;
    for (const VPObjectStruct *m : VornBindListMembers(Motions)) {
        if (m->ObjType != VP_OBJ_CURVE)
            continue;
        const char *name = VPGetObjectName(m);
        if (strcasecmp(name, "MOV_XYZ") == 0)
            translation = m->U.Crvs;
        else if (strcasecmp(name, "SCL") == 0)
            scaling = m->U.Crvs;
    }
    if (translation == nullptr && scaling == nullptr) {
        VornNonFatalError("No motion curves detected.");
        return nullptr;
    }
    const int reserved = VornBindRound(*A6);
    return PointsAsCtlPts(
        curves ? MvarCrvCrvContact(FF1->U.Crvs, FF2->U.Crvs, translation, scaling, *A4, *A5,
                                   reserved)
               : MvarSrfSrfContact(FF1->U.Srfs, FF2->U.Srfs, translation, scaling, *A4, *A5,
                                   reserved));
}

// C1 and C2 come first in the kernel call and C3 and C4 after them; the order is kept as given.
VPObjectStruct *RuledRuledInter(VPObjectStruct *C1, VPObjectStruct *C2, VPObjectStruct *C3,
                                VPObjectStruct *C4, const double *Tol, const double *ZeroSet)
{
    return FourCurvesInter(C1, C2, C3, C4, Tol, ZeroSet, SymbRuledRuledZeroSetFunc,
                           SymbRuledRuledIntersection);
}

VPObjectStruct *RingRingInter(VPObjectStruct *C1, VPObjectStruct *C2, VPObjectStruct *C3,
                              VPObjectStruct *C4, const double *Tol, const double *ZeroSet)
{
    return FourCurvesInter(C1, C2, C3, C4, Tol, ZeroSet, SymbRingRingZeroSetFunc,
                           SymbRingRingIntersection);
}
