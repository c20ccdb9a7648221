// Ruled surfaces and trivariates, Coons-type Boolean sums of boundary curves
// and surfaces, and sweeps of cross sections along an axis with scale,
// orientation frame, axis refinement and an error estimate.
#include "VornBindSweeps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "mvar.h"
#include "prim.h"
#include "triv.h"

namespace {

// Turns script objects into kernel calls and wraps the resulting surface or trivariate in a new
// object, with null standing for failure. The ruled and Boolean-sum functions pick a kernel call
// by mode and by the types of their arguments. A sweep first gathers its options in SetupOf;
// SweepSrf or SweepTV then copies the sections into one chain, refines the axis if asked, and
// calls the kernel. The SweepSetup holds pointers into the script's objects, so these must outlive
// the sweep. Nothing is remembered from one call to the next.
constexpr VornAttrIDType kFrameKindAttr = 357; // int: 1 keeps the start frame

// The kernel-based constructions take a list of five numbers; the list is
// checked as they would read it, and the construction is reported missing.
VPObjectStruct *KernelBasedMode(const VPObjectStruct *List, const char *Name, const char *Short,
                                const char *Kind, const char *Function)
{
    // The length is tested first so that a list of the wrong size gets the message that states the
    // expected count.
    if (VornBindListMembers(List).size() != 5) {
        VornNonFatalError("%s: Expected a list of 5 numeric parameters.", Short);
        return nullptr;
    }
    std::vector<double> p;
    if (!VornBindNumericParams(List, Name, 5, p))
        return nullptr;
    // The fourth number has to be at least 1e-14: 0 and negative values are refused, while 1e-6
    // passes on to the final report. Both outcomes return null.
    if (p[3] < 1e-14) {
        VornNonFatalError("%s: Kernel based %s - SubEps must be bigger than zero.", Short, Kind);
        return nullptr;
    }
    VornNonFatalError("%s: not available", Function);
    return nullptr;
}

// A null from the kernel stays null, so a failed construction never becomes an object with no
// geometry inside.
VPObjectStruct *SrfOrNull(CagdSrfStruct *Srf) { return Srf ? VPGenSRFObject(Srf) : nullptr; }
VPObjectStruct *TVOrNull(TrivTVStruct *TV) { return TV ? VPGenTRIVARObject(TV) : nullptr; }

const CagdSrfStruct *SrfOf(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_SURFACE ? Obj->U.Srfs : nullptr;
}

// Cross sections of a sweep: curves for surfaces, surfaces for trivariates.
const CagdCrvStruct *FirstOf(const VPObjectStruct *Obj, const CagdCrvStruct *)
{
    // The second parameter is never read; its type alone lets the CrossSections template choose
    // between the two overloads. The result still belongs to Obj.
    return Obj->ObjType == VP_OBJ_CURVE ? Obj->U.Crvs : nullptr;
}
const CagdSrfStruct *FirstOf(const VPObjectStruct *Obj, const CagdSrfStruct *)
{
    return Obj->ObjType == VP_OBJ_SURFACE ? Obj->U.Srfs : nullptr;
}
CagdCrvStruct *CopyOne(const CagdCrvStruct *C) { return CagdCrvCopy(C); }
CagdSrfStruct *CopyOne(const CagdSrfStruct *S) { return CagdSrfCopy(S); }

template <typename Section>
VornOwned<Section> CrossSections(const VPObjectStruct *Obj, const char *Message)
{
    // The chain is owned by head, while tail only marks where the next copy is linked, so
    // appending needs no walk from the start.
    VornOwned<Section> head;
    Section *tail = nullptr;
    auto append = [&](const Section *one) {
        Section *copy = CopyOne(one);
        if (copy == nullptr)
            return false;
        // The link is cleared because the source may itself be part of a chain. Each object thus
        // gives exactly one section: a list of curves a, b, c becomes copies a, b, c linked in
        // that order.
        copy->Pnext = nullptr;
        if (tail == nullptr)
            head.reset(copy);
        else
            tail->Pnext = copy;
        tail = copy;
        return true;
    };
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (const VPObjectStruct *member : VornBindListMembers(Obj)) {
            const Section *one = FirstOf(member, static_cast<const Section *>(nullptr));
            // One unsuitable member rejects the whole list, and the sections copied so far are
            // dropped with head.
            if (one == nullptr) {
                VornNonFatalError("%s", Message);
                return nullptr;
            }
            if (!append(one))
                return nullptr;
        }
        // For an empty list head is still null, which callers treat like a failure.
        return head;
    }
    // A single object is accepted as a chain of one section. Message is reserved for list members,
    // so a single object of the wrong type yields null without a report.
    const Section *one = FirstOf(Obj, static_cast<const Section *>(nullptr));
    if (one == nullptr || !append(one))
        return nullptr;
    return head;
}

// The options of one sweep, with defaults that mean constant scale 1, no frame, no axis
// refinement, the plain sweep and no error estimate. ScaleCrv and Frame are borrowed pointers.
// Frame is untyped, so FrameKind must be set along with it: 2 goes with a curve, 0 or 1 with a
// vector.
struct SweepSetup {
    const CagdCrvStruct *ScaleCrv = nullptr;
    double Scale = 1.0;
    const void *Frame = nullptr;
    int FrameKind = 1;
    int Refine = 0;
    int Continuity = 0;
    bool Estimate = false;
    double Tolerance = 0.01;
};

SweepSetup SetupOf(const VPObjectStruct *Axis, const VPObjectStruct *Scale,
                   const VPObjectStruct *Frame, const double *Refine, const double *Continuity)
{
    SweepSetup s;
    // Frame itself must not be null; an object of any type other than curve or vector simply
    // leaves the defaults.
    if (Frame->ObjType == VP_OBJ_CURVE) {
        s.Frame = Frame->U.Crvs;
        s.FrameKind = 2;
    } else if (Frame->ObjType == VP_OBJ_VECTOR) {
        s.Frame = Frame->U.Vec;
        // A vector whose attribute equals 1 gives kind 0; a vector with another value, or without
        // the attribute, gives kind 1.
        s.FrameKind = AttrIDGetIntAttrib(Frame->Attr, kFrameKindAttr) == 1 ? 0 : 1;
    }
    // A curve and a number exclude each other here, so whichever is not given keeps its default
    // when both fields go to the kernel.
    if (Scale != nullptr) {
        if (Scale->ObjType == VP_OBJ_CURVE)
            s.ScaleCrv = Scale->U.Crvs;
        else if (Scale->ObjType == VP_OBJ_NUMERIC)
            s.Scale = Scale->U.R;
    }
    if (Refine != nullptr) {
        const int refine = VornBindRound(*Refine);
        // The sign and the size carry separate requests: -3 refines the axis by 3 and asks for the
        // error estimate, 3 refines only.
        s.Refine = std::abs(refine);
        s.Estimate = refine < 0;
    }
    if (Continuity != nullptr)
        s.Continuity = std::abs(VornBindRound(*Continuity));
    const double tol = AttrIDGetRealAttrib(Axis->Attr, VORN_ATTR_ID_SWEEP_TOLERANCE);
    // A missing real attribute reads as a value above the test limit, so only a value that is
    // really set replaces the default 0.01. The tolerance matters only when Continuity is not 0.
    if (tol <= VORN_ATTR_MISSING_REAL_TEST)
        s.Tolerance = tol;
    return s;
}

// The error estimate of a sweep: the square root of the largest magnitude
// at the ends of the error field's first coordinate range.
void SetErrorEstimate(VPObjectStruct *Result, CagdSrfStruct *ErrorField)
{
    // Ownership is taken before any test, so the field is freed on every way out. With a null
    // field or a failed bounding box, Result simply carries no error attribute.
    VornSrfPtr field(ErrorField);
    CagdBBoxStruct box;
    if (!field || !CagdSrfBBox(field.get(), &box))
        return;
    // Both ends count because the range may reach further below zero than above: for -0.04 to 0.01
    // the magnitude is 0.04 and the stored error 0.2. It also keeps the square root's argument
    // from being negative.
    const double m = std::max(std::fabs(box.Min[0]), std::fabs(box.Max[0]));
    AttrIDSetRealAttrib(&Result->Attr, VORN_ATTR_ID_SWEEP_SCALE_ERROR, std::sqrt(m));
}

VPObjectStruct *SweepSrf(const VPObjectStruct *Secs, const VPObjectStruct *AxisObj,
                         const SweepSetup &S)
{
    VornCrvPtr secs = CrossSections<CagdCrvStruct>(
        Secs, "SWEEPSRF: Cross section list contains non curve object(s).");
    if (!secs)
        return nullptr;
    // Declared outside the block below because axis may point into it until the last kernel call;
    // the script's own axis curve is left as it is.
    VornCrvPtr refined;
    const CagdCrvStruct *axis = AxisObj->U.Crvs;
    if (S.Refine >= 1) {
        refined.reset(CagdSweepAxisRefine(axis, nullptr, S.Refine));
        if (!refined)
            return nullptr;
        axis = refined.get();
    }
    // Continuity 0 selects the plain sweep, which takes no tolerance; any other value selects the
    // C1 variant, which gets both the continuity and the tolerance.
    CagdSrfStruct *srf =
        S.Continuity != 0
            ? CagdSweepSrfC1(secs.get(), axis, S.ScaleCrv, S.Scale, S.Frame, S.FrameKind,
                             S.Continuity, S.Tolerance)
            : CagdSweepSrf(secs.get(), axis, S.ScaleCrv, S.Scale, S.Frame, S.FrameKind, nullptr);
    if (srf == nullptr)
        return nullptr;
    VPObjectStruct *result = VPGenSRFObject(srf);
    // The estimate needs the surface after it was wrapped and uses the same sections and the same,
    // possibly refined, axis as the sweep. The result object must exist first, as it receives the
    // attribute.
    if (S.Estimate)
        SetErrorEstimate(result, CagdSweepSrfError(srf, secs.get(), axis, S.ScaleCrv, S.Scale));
    return result;
}

VPObjectStruct *SweepTV(const VPObjectStruct *Secs, const VPObjectStruct *AxisObj,
                        const SweepSetup &S)
{
    // Follows the same steps as SweepSrf with surfaces as sections, so a change to the order or
    // the failure handling of one usually belongs in both.
    VornSrfPtr secs = CrossSections<CagdSrfStruct>(
        Secs, "SWEEPTV: Cross section list contains non surface object(s).");
    if (!secs)
        return nullptr;
    VornCrvPtr refined;
    const CagdCrvStruct *axis = AxisObj->U.Crvs;
    if (S.Refine >= 1) {
        refined.reset(CagdSweepAxisRefine(axis, nullptr, S.Refine));
        if (!refined)
            return nullptr;
        axis = refined.get();
    }
    TrivTVStruct *tv =
        S.Continuity != 0
            ? TrivSweepTVC1(secs.get(), axis, S.ScaleCrv, S.Scale, S.Frame, S.FrameKind,
                            S.Continuity, S.Tolerance)
            : TrivSweepTV(secs.get(), axis, S.ScaleCrv, S.Scale, S.Frame, S.FrameKind);
    if (tv == nullptr)
        return nullptr;
    VPObjectStruct *result = VPGenTRIVARObject(tv);
    if (S.Estimate)
        SetErrorEstimate(result, TrivSweepTVError(tv, secs.get(), axis, S.ScaleCrv, S.Scale));
    return result;
}

} // namespace

VPObjectStruct *GenRuledSrfObject(VPObjectStruct *Mode, VPObjectStruct *Obj1,
                                  VPObjectStruct *Obj2)
{
    // Two poly objects are ruled directly and Mode is not looked at. A poly object paired with a
    // curve falls through to the error below.
    if (Obj1->ObjType == VP_OBJ_POLY && Obj2->ObjType == VP_OBJ_POLY)
        return PrimGenRULEDObject(Obj1, Obj2);
    if (Obj1->ObjType != VP_OBJ_CURVE || Obj2->ObjType != VP_OBJ_CURVE) {
        VornFatalError("RuledSrf: improper input geometry to ruled surface!");
        return nullptr;
    }
    if (Mode->ObjType == VP_OBJ_LIST_OBJ)
        return KernelBasedMode(Mode, "RuledSrf", "RuledSrf", "ruling", "MvarCreatePlnrKrnlSrf");
    // A mode that is neither a list nor a number gives null without a message.
    if (Mode->ObjType != VP_OBJ_NUMERIC)
        return nullptr;
    if (Mode->U.R != 0.0) {
        VornNonFatalError("Ruling: non zero mode requested and not supported.");
        return nullptr;
    }
    return SrfOrNull(CagdRuledSrf(Obj1->U.Crvs, Obj2->U.Crvs, 2, 2));
}

VPObjectStruct *GenRuledTVObject(VPObjectStruct *Mode, VPObjectStruct *Srf1,
                                 VPObjectStruct *Srf2)
{
    if (Mode->ObjType == VP_OBJ_LIST_OBJ)
        return KernelBasedMode(Mode, "RuledTV", "RuledTV", "ruling", "MvarCreateKrnlTV");
    if (Mode->ObjType != VP_OBJ_NUMERIC)
        return nullptr;
    if (Mode->U.R != 0.0) {
        VornNonFatalError("RuledTV: non zero mode requested and not supported.");
        return nullptr;
    }
    // The surfaces are read without a type check, so the caller must have made sure that both
    // arguments are surface objects.
    return TVOrNull(TrivRuledTV(Srf1->U.Srfs, Srf2->U.Srfs, 2, 2));
}

VPObjectStruct *GenRuledVMdlObject(VPObjectStruct *, VPObjectStruct *, const double *)
{
    VornNonFatalError("VMdlRuledTrimSrf: not available");
    return nullptr;
}

VPObjectStruct *GenBoolOneSrfObject(VPObjectStruct *CrvObj)
{
    return SrfOrNull(CagdSrfFromNBndryCrvs(CrvObj->U.Crvs, FALSE));
}

VPObjectStruct *GenBoolSumSrfObject(const double *Mode, VPObjectStruct *Crv1,
                                    VPObjectStruct *Crv2, VPObjectStruct *Crv3,
                                    VPObjectStruct *Crv4)
{
    // The comparison is exact, so 0.5 is refused just like 1.
    if (*Mode != 0.0) {
        VornNonFatalError("BoolSum: non zero mode requested and not supported.");
        return nullptr;
    }
    // The four-curve form needs both optional curves. If only one of Crv3 and Crv4 is a curve, it
    // is ignored and the first two curves alone are used.
    if (Crv3->ObjType == VP_OBJ_CURVE && Crv4->ObjType == VP_OBJ_CURVE)
        return SrfOrNull(
            CagdBoolSumSrf2(Crv1->U.Crvs, Crv2->U.Crvs, Crv3->U.Crvs, Crv4->U.Crvs));
    return SrfOrNull(CagdOneSidedBoolSumSrf(Crv1->U.Crvs, Crv2->U.Crvs));
}

VPObjectStruct *GenTrivBoolOneSrfObject(VPObjectStruct *SrfObj)
{
    return TVOrNull(MvarTrivarBoolOne(SrfObj->U.Srfs));
}

VPObjectStruct *GenTrivBoolSumSrfObject(const double *Mode, VPObjectStruct *Srf1,
                                        VPObjectStruct *Srf2, VPObjectStruct *Srf3,
                                        VPObjectStruct *Srf4, VPObjectStruct *Srf5,
                                        VPObjectStruct *Srf6)
{
    if (*Mode != 0.0) {
        VornNonFatalError("TVBoolSum: non zero mode requested and not supported.");
        return nullptr;
    }
    // The optional surfaces count only up to the first gap: without a surface in Srf3 the
    // two-surface form is used, even if Srf4 holds one.
    const CagdSrfStruct *s3 = SrfOf(Srf3), *s4 = SrfOf(Srf4);
    if (s3 == nullptr)
        return TVOrNull(MvarTrivarOneSidedBoolSum2Srfs(Srf1->U.Srfs, Srf2->U.Srfs));
    if (s4 == nullptr)
        return TVOrNull(MvarTrivarOneSidedBoolSum3Srfs(Srf1->U.Srfs, Srf2->U.Srfs, s3));
    // Srf5 and Srf6 may be absent here, in which case the kernel receives null for them.
    return TVOrNull(
        MvarTrivarBoolSum3(Srf1->U.Srfs, Srf2->U.Srfs, s3, s4, SrfOf(Srf5), SrfOf(Srf6)));
}

VPObjectStruct *GenSweepSrfObject(VPObjectStruct *CrossSecs, VPObjectStruct *Axis,
                                  VPObjectStruct *Frame)
{
    // With no scale, refinement or continuity given, the setup keeps scale 1 and leads to the
    // plain sweep along the unrefined axis.
    return SweepSrf(CrossSecs, Axis, SetupOf(Axis, nullptr, Frame, nullptr, nullptr));
}

VPObjectStruct *GenSweepScaleSrfObject(VPObjectStruct *CrossSecs, VPObjectStruct *Axis,
                                       VPObjectStruct *Scale, VPObjectStruct *Frame,
                                       const double *Refine, const double *Continuity)
{
    return SweepSrf(CrossSecs, Axis, SetupOf(Axis, Scale, Frame, Refine, Continuity));
}

VPObjectStruct *GenSweepTVObject(VPObjectStruct *CrossSecs, VPObjectStruct *Axis,
                                 VPObjectStruct *Frame)
{
    return SweepTV(CrossSecs, Axis, SetupOf(Axis, nullptr, Frame, nullptr, nullptr));
}

VPObjectStruct *GenSweepScaleTVObject(VPObjectStruct *CrossSecs, VPObjectStruct *Axis,
                                      VPObjectStruct *Scale, VPObjectStruct *Frame,
                                      const double *Refine, const double *Continuity)
{
    // Scale, Refine and Continuity may each be null, which SetupOf reads as the default.
    return SweepTV(CrossSecs, Axis, SetupOf(Axis, Scale, Frame, Refine, Continuity));
}
