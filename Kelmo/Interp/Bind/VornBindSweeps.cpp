// Ruled surfaces and trivariates, Coons-type Boolean sums of boundary curves
// and surfaces, and sweeps of cross sections along an axis with scale,
// orientation frame, axis refinement and an error estimate.
#include "VornBindSweeps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "VornBindConventions.h"
#include "VornBindKernelBased.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "mvar.h"
#include "prim.h"
#include "triv.h"

namespace {

// Builds surfaces and trivariates by ruling, by Boolean sums of boundaries and by sweeping
// sections along an axis. Where a mode is given, its type picks the route: a list of five numbers
// leads to the kernel-based construction, numeric zero to the direct kernel call, and other modes
// to null. Sweeps fold their optional arguments into one SweepSetup and then run a shared template
// that copies the sections, chooses the axis, builds and wraps the result, and may attach an error
// estimate. The surface and trivariate sweeps differ in the section type and in the callables
// handed to that template.
constexpr VornAttrIDType kFrameKindAttr = 357; // int: 1 keeps the start frame

// The kernel-based constructions take a list of five numbers (mode, distance
// ratio, limit, subdivision epsilon, singular), checked before any record is
// made; false after the message.
bool KernelBasedParams(const VPObjectStruct *List, const char *Name, const char *Short,
                       const char *Kind, std::vector<double> &P)
{
    // The length is tested before the values are read, so P[3] below is sure to exist once the
    // reader succeeds.
    if (VornBindListMembers(List).size() != 5) {
        VornNonFatalError("%s: Expected a list of 5 numeric parameters.", Short);
        return false;
    }
    // Name labels the numeric reader and Short the messages made here; the trivariate Boolean sum
    // passes two different names.
    if (!VornBindNumericParams(List, Name, 5, P))
        return false;
    // The bound is a tiny positive number rather than zero: 0, negatives and 1e-15 are refused,
    // and 1e-14 itself passes.
    if (P[3] < 1e-14) {
        VornNonFatalError("%s: Kernel based %s - SubEps must be bigger than zero.", Short, Kind);
        return false;
    }
    return true;
}

// The planar kernel-based surface of up to four boundary curves (null where
// absent).
VPObjectStruct *KernelBasedSrf(const std::vector<double> &P, const CagdCrvStruct *const Crvs[4],
                               int Kind)
{
    MvarPlnrKrnlSrfInptStruct *record = MvarPlnrKrnlSrfInptStructAlloc();
    if (record == nullptr)
        return nullptr;
    // The record is given copies, so the interpreter objects keep their own curves. Absent sides
    // stay null, and their position in the array is kept.
    for (int i = 0; i < 4; ++i)
        record->Crvs[i] = Crvs[i] != nullptr ? CagdCrvCopy(Crvs[i]) : nullptr;
    // The settings must be in the record before the surface is created. The mode comes back from
    // the same call, and 10 or more raises the last flag: 12 gives TRUE, 9 gives FALSE.
    const int mode = VornBindFillKernelSettings(record, P);
    CagdSrfStruct *srf = MvarCreatePlnrKrnlSrf(record, Kind, mode >= 10 ? TRUE : FALSE);
    // Released before the result is tested, so the record goes away on failure as well as on
    // success.
    MvarPlnrKrnlSrfInptStructFree(record);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

VPObjectStruct *SrfOrNull(CagdSrfStruct *Srf) { return Srf ? VPGenSRFObject(Srf) : nullptr; }
VPObjectStruct *TVOrNull(TrivTVStruct *TV) { return TV ? VPGenTRIVARObject(TV) : nullptr; }

// Reads an optional boundary: an argument that is not a surface counts as absent, not as an error.
const CagdSrfStruct *SrfOf(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_SURFACE ? Obj->U.Srfs : nullptr;
}

// Cross sections of a sweep: curves for surfaces, surfaces for trivariates.
const CagdCrvStruct *FirstOf(const VPObjectStruct *Obj, const CagdCrvStruct *)
{
    return Obj->ObjType == VP_OBJ_CURVE ? Obj->U.Crvs : nullptr;
}
// The unnamed pointer is never read. Its type alone selects the overload, because both take the
// same object and C++ cannot choose by return type.
const CagdSrfStruct *FirstOf(const VPObjectStruct *Obj, const CagdSrfStruct *)
{
    return Obj->ObjType == VP_OBJ_SURFACE ? Obj->U.Srfs : nullptr;
}
CagdCrvStruct *CopyOne(const CagdCrvStruct *C) { return CagdCrvCopy(C); }
CagdSrfStruct *CopyOne(const CagdSrfStruct *S) { return CagdSrfCopy(S); }

// Copies the sections, in member order, into a new chain owned by the returned pointer. Null
// stands for failure and also for an empty list, so callers need a single test. Message is
// reported only for a list member of the wrong type; a lone object of the wrong type gives null
// without it.
template <typename Section>
VornOwned<Section> CrossSections(const VPObjectStruct *Obj, const char *Message)
{
    VornOwned<Section> head;
    Section *tail = nullptr;
    // Head and tail are captured by reference and persist between calls, so each copy joins the
    // same chain. The result is false when the copy could not be made.
    auto append = [&](const Section *one) {
        Section *copy = CopyOne(one);
        if (copy != nullptr)
            VornBindAppend(head, tail, copy);
        return copy != nullptr;
    };
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (const VPObjectStruct *member : VornBindListMembers(Obj)) {
            const Section *one = FirstOf(member, static_cast<const Section *>(nullptr));
            // One unsuitable member rejects the whole list. The copies made so far belong to head
            // and go with it.
            if (one == nullptr) {
                VornNonFatalError("%s", Message);
                return nullptr;
            }
            if (!append(one))
                return nullptr;
        }
        return head;
    }
    const Section *one = FirstOf(Obj, static_cast<const Section *>(nullptr));
    if (one == nullptr || !append(one))
        return nullptr;
    return head;
}

// The defaults describe a plain sweep: unit scale, no frame, no refinement, no estimate. The
// pointers are borrowed from the interpreter objects, so a setup must not outlive them.
struct SweepSetup {
    // When a scale curve is given, Scale keeps its 1.0, and both are passed to the kernel.
    const CagdCrvStruct *ScaleCrv = nullptr;
    double Scale = 1.0;
    // Untyped because it may point to a curve or to a vector; FrameKind must always agree with it,
    // or the kernel would read the wrong layout.
    const void *Frame = nullptr;
    // SetupOf uses 2 for a curve and 0 or 1 for a vector; 1 with a null Frame means that no frame
    // was given.
    int FrameKind = 1;
    int Refine = 0;
    int Continuity = 0;
    bool Estimate = false;
    double Tolerance = 0.01;
};

// Gathers the sweep options from the arguments and from attributes. Scale, Refine and Continuity
// may be null and then keep their defaults, whereas Axis and Frame are always dereferenced, so a
// missing frame has to be an object of some other type.
SweepSetup SetupOf(const VPObjectStruct *Axis, const VPObjectStruct *Scale,
                   const VPObjectStruct *Frame, const double *Refine, const double *Continuity)
{
    SweepSetup s;
    if (Frame->ObjType == VP_OBJ_CURVE) {
        s.Frame = Frame->U.Crvs;
        s.FrameKind = 2;
    } else if (Frame->ObjType == VP_OBJ_VECTOR) {
        s.Frame = Frame->U.Vec;
        // An attribute value of 1 becomes kind 0, and any other value becomes kind 1. The numbers
        // are not the same code, so the attribute cannot be passed straight through.
        s.FrameKind = AttrIDGetIntAttrib(Frame->Attr, kFrameKindAttr) == 1 ? 0 : 1;
    }
    if (Scale != nullptr) {
        if (Scale->ObjType == VP_OBJ_CURVE)
            s.ScaleCrv = Scale->U.Crvs;
        else if (Scale->ObjType == VP_OBJ_NUMERIC)
            s.Scale = Scale->U.R;
    }
    if (Refine != nullptr) {
        // The sign is split from the count: -3 gives three refinements with an estimate, 3 gives
        // three without one, and 0 gives neither.
        const int refine = VornBindRound(*Refine);
        s.Refine = std::abs(refine);
        s.Estimate = refine < 0;
    }
    // Only the magnitude is kept. Zero selects the ordinary sweep and anything else the C1
    // variant.
    if (Continuity != nullptr)
        s.Continuity = std::abs(VornBindRound(*Continuity));
    // The tolerance travels as an attribute of the axis object. A reading above the threshold
    // marks a missing attribute, which leaves 0.01 in force.
    const double tol = AttrIDGetRealAttrib(Axis->Attr, VORN_ATTR_ID_SWEEP_TOLERANCE);
    if (tol <= VORN_ATTR_MISSING_REAL_TEST)
        s.Tolerance = tol;
    return s;
}

// The error estimate of a sweep: the square root of the largest magnitude
// at the ends of the error field's first coordinate range.
void SetErrorEstimate(VPObjectStruct *Result, CagdSrfStruct *ErrorField)
{
    // Ownership is taken first, so the field is released on the early return too. In that case the
    // result simply has no error attribute.
    VornSrfPtr field(ErrorField);
    CagdBBoxStruct box;
    if (!field || !CagdSrfBBox(field.get(), &box))
        return;
    // Both ends are compared by magnitude because the range may reach below zero: from -0.04 to
    // 0.01, m is 0.04 and the stored error is 0.2.
    const double m = std::max(std::fabs(box.Min[0]), std::fabs(box.Max[0]));
    AttrIDSetRealAttrib(&Result->Attr, VORN_ATTR_ID_SWEEP_SCALE_ERROR, std::sqrt(m));
}

// A sweep of cross sections of type Section (curves or surfaces): Build
// makes the result record from the sections and the (refined) axis, Error
// its error field, Wrap the result object.
template <typename Section, typename Build, typename Error, typename Wrap>
VPObjectStruct *Sweep(const VPObjectStruct *Secs, const VPObjectStruct *AxisObj,
                      const char *Message, Build &&Make, Error &&ErrorField, Wrap &&WrapResult)
{
    // These copies are needed twice, for the construction and again for the estimate, so they are
    // held until the function ends.
    VornOwned<Section> secs = CrossSections<Section>(Secs, Message);
    if (!secs)
        return nullptr;
    VornCrvPtr refined; // the refined axis lives until the estimate is made
    // Make also fills refined when a refinement is asked for, and notes the axis it used for the
    // later ErrorField call.
    auto record = Make(secs.get(), AxisObj->U.Crvs, refined);
    if (record == nullptr)
        return nullptr;
    // The record is wrapped first and still read through the raw pointer on the next step, so the
    // object must keep that same record alive.
    VPObjectStruct *result = WrapResult(record);
    // A null field means that no estimate was requested or that none came back; the sweep itself
    // still counts as a success.
    if (CagdSrfStruct *field = ErrorField(record, secs.get()))
        SetErrorEstimate(result, field);
    return result;
}

// The axis a sweep follows: refined when asked (the copy kept in Refined).
const CagdCrvStruct *SweepAxis(const CagdCrvStruct *Axis, const SweepSetup &S,
                               VornCrvPtr &Refined)
{
    // Without refinement the caller's own axis is returned and Refined stays empty. Either way the
    // returned pointer is borrowed and must not be freed by its user.
    if (S.Refine < 1)
        return Axis;
    // If the refinement fails, Refined holds null and so does the return value, which stops the
    // sweep before anything is built.
    Refined.reset(CagdSweepAxisRefine(Axis, nullptr, S.Refine));
    return Refined.get();
}

VPObjectStruct *SweepSrf(const VPObjectStruct *Secs, const VPObjectStruct *AxisObj,
                         const SweepSetup &S)
{
    // Shared by the two lambdas below: the first stores the axis it really used and the second
    // reads it. This relies on Sweep calling them in that order, and makes the estimate use the
    // refined axis instead of the original.
    const CagdCrvStruct *axis = nullptr;
    return Sweep<CagdCrvStruct>(
        Secs, AxisObj, "SWEEPSRF: Cross section list contains non curve object(s).",
        [&](const CagdCrvStruct *Secs, const CagdCrvStruct *Axis, VornCrvPtr &Refined) {
            axis = SweepAxis(Axis, S, Refined);
            // The typed null gives both returns of the lambda the same type, which return type
            // deduction requires.
            if (axis == nullptr)
                return static_cast<CagdSrfStruct *>(nullptr);
            // The tolerance takes part only in the C1 call, so setting it on the axis changes
            // nothing when continuity is zero.
            return S.Continuity != 0
                       ? CagdSweepSrfC1(Secs, axis, S.ScaleCrv, S.Scale, S.Frame, S.FrameKind,
                                        S.Continuity, S.Tolerance)
                       : CagdSweepSrf(Secs, axis, S.ScaleCrv, S.Scale, S.Frame, S.FrameKind,
                                      nullptr);
        },
        [&](const CagdSrfStruct *Srf, const CagdCrvStruct *Secs) {
            return S.Estimate ? CagdSweepSrfError(Srf, Secs, axis, S.ScaleCrv, S.Scale) : nullptr;
        },
        [](CagdSrfStruct *Srf) { return VPGenSRFObject(Srf); });
}

VPObjectStruct *SweepTV(const VPObjectStruct *Secs, const VPObjectStruct *AxisObj,
                        const SweepSetup &S)
{
    // Carries the chosen axis from the first lambda to the second, as in SweepSrf.
    const CagdCrvStruct *axis = nullptr;
    return Sweep<CagdSrfStruct>(
        Secs, AxisObj, "SWEEPTV: Cross section list contains non surface object(s).",
        [&](const CagdSrfStruct *Secs, const CagdCrvStruct *Axis, VornCrvPtr &Refined) {
            axis = SweepAxis(Axis, S, Refined);
            if (axis == nullptr)
                return static_cast<TrivTVStruct *>(nullptr);
            return S.Continuity != 0
                       ? TrivSweepTVC1(Secs, axis, S.ScaleCrv, S.Scale, S.Frame, S.FrameKind,
                                       S.Continuity, S.Tolerance)
                       : TrivSweepTV(Secs, axis, S.ScaleCrv, S.Scale, S.Frame, S.FrameKind);
        },
        [&](const TrivTVStruct *TV, const CagdSrfStruct *Secs) {
            // The error field of a trivariate sweep is a surface as well, which is why Sweep can
            // treat both kinds with one SetErrorEstimate.
            return S.Estimate ? TrivSweepTVError(TV, Secs, axis, S.ScaleCrv, S.Scale) : nullptr;
        },
        [](TrivTVStruct *TV) { return VPGenTRIVARObject(TV); });
}

} // namespace

VPObjectStruct *GenRuledSrfObject(VPObjectStruct *Mode, VPObjectStruct *Obj1,
                                  VPObjectStruct *Obj2)
{
    // A pair of polygonal objects is handled before Mode is looked at, so the mode has no effect
    // on it.
    if (Obj1->ObjType == VP_OBJ_POLY && Obj2->ObjType == VP_OBJ_POLY)
        return PrimGenRULEDObject(Obj1, Obj2);
    // Mixed pairs, such as a polygon with a curve, also end here. From this point on both U.Crvs
    // members can be read.
    if (Obj1->ObjType != VP_OBJ_CURVE || Obj2->ObjType != VP_OBJ_CURVE) {
        VornFatalError("RuledSrf: improper input geometry to ruled surface!");
        return nullptr;
    }
    if (Mode->ObjType == VP_OBJ_LIST_OBJ) {
        std::vector<double> p;
        if (!KernelBasedParams(Mode, "RuledSrf", "RuledSrf", "ruling", p))
            return nullptr;
        // A ruling has two boundaries; the other two slots are explicitly null, which the record
        // filling accepts.
        const CagdCrvStruct *const crvs[4] = {Obj1->U.Crvs, Obj2->U.Crvs, nullptr, nullptr};
        return KernelBasedSrf(p, crvs, 3);
    }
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
    if (Mode->ObjType == VP_OBJ_LIST_OBJ) {
        std::vector<double> p;
        if (!KernelBasedParams(Mode, "RuledTV", "RuledTV", "ruling", p))
            return nullptr;
        // Only two of the six entries are given; aggregate initialization sets the remaining four
        // to null.
        const CagdSrfStruct *const srfs[6] = {Srf1->U.Srfs, Srf2->U.Srfs};
        return VornBindKernelBasedTV(p, srfs, 4);
    }
    if (Mode->ObjType != VP_OBJ_NUMERIC)
        return nullptr;
    if (Mode->U.R != 0.0) {
        VornNonFatalError("RuledTV: non zero mode requested and not supported.");
        return nullptr;
    }
    return TVOrNull(TrivRuledTV(Srf1->U.Srfs, Srf2->U.Srfs, 2, 2));
}

VPObjectStruct *GenBoolOneSrfObject(VPObjectStruct *CrvObj)
{
    return SrfOrNull(CagdSrfFromNBndryCrvs(CrvObj->U.Crvs, FALSE));
}

VPObjectStruct *GenBoolSumSrfObject(VPObjectStruct *Mode, VPObjectStruct *Crv1,
                                    VPObjectStruct *Crv2, VPObjectStruct *Crv3,
                                    VPObjectStruct *Crv4)
{
    // Both extra curves are needed for the four-sided form. With a numeric mode, a lone third or
    // fourth curve leads to the two-curve construction, which does not use it.
    const bool fourSided = Crv3->ObjType == VP_OBJ_CURVE && Crv4->ObjType == VP_OBJ_CURVE;
    if (Mode->ObjType == VP_OBJ_LIST_OBJ) {
        std::vector<double> p;
        if (!KernelBasedParams(Mode, "BoolSum", "BoolSum", "Boolean", p))
            return nullptr;
        const CagdCrvStruct *const crvs[4] = {
            Crv1->U.Crvs, Crv2->U.Crvs,
            Crv3->ObjType == VP_OBJ_CURVE ? Crv3->U.Crvs : nullptr,
            Crv4->ObjType == VP_OBJ_CURVE ? Crv4->U.Crvs : nullptr};
        // The kind follows the number of sides: 1 for four curves, otherwise 2. Rulings use 3
        // through the same helper.
        return KernelBasedSrf(p, crvs, fourSided ? 1 : 2);
    }
    if (Mode->ObjType != VP_OBJ_NUMERIC)
        return nullptr;
    if (Mode->U.R != 0.0) {
        VornNonFatalError("BoolSum: non zero mode requested and not supported.");
        return nullptr;
    }
    if (fourSided)
        return SrfOrNull(
            CagdBoolSumSrf2(Crv1->U.Crvs, Crv2->U.Crvs, Crv3->U.Crvs, Crv4->U.Crvs));
    return SrfOrNull(CagdOneSidedBoolSumSrf(Crv1->U.Crvs, Crv2->U.Crvs));
}

VPObjectStruct *GenTrivBoolOneSrfObject(VPObjectStruct *SrfObj)
{
    return TVOrNull(MvarTrivarBoolOne(SrfObj->U.Srfs));
}

VPObjectStruct *GenTrivBoolSumSrfObject(VPObjectStruct *Mode, VPObjectStruct *Srf1,
                                        VPObjectStruct *Srf2, VPObjectStruct *Srf3,
                                        VPObjectStruct *Srf4, VPObjectStruct *Srf5,
                                        VPObjectStruct *Srf6)
{
    // These two decide which construction is used; the fifth and sixth surfaces never influence
    // the choice.
    const CagdSrfStruct *s3 = SrfOf(Srf3), *s4 = SrfOf(Srf4);
    if (Mode->ObjType == VP_OBJ_LIST_OBJ) {
        std::vector<double> p;
        // The typed-list messages carry the surface form's name.
        if (!KernelBasedParams(Mode, "BoolSum", "TBoolSum", "Boolean", p))
            return nullptr;
        const CagdSrfStruct *const srfs[6] = {Srf1->U.Srfs, Srf2->U.Srfs, s3, s4,
                                              SrfOf(Srf5), SrfOf(Srf6)};
        // No third surface gives kind 2, a third without a fourth gives 3, and both together give
        // 1.
        return VornBindKernelBasedTV(p, srfs, s3 == nullptr ? 2 : s4 == nullptr ? 3 : 1);
    }
    if (Mode->ObjType != VP_OBJ_NUMERIC)
        return nullptr;
    if (Mode->U.R != 0.0) {
        VornNonFatalError("TVBoolSum: non zero mode requested and not supported.");
        return nullptr;
    }
    // The direct calls make the same choice as the kinds above, in the same order, so s3 is known
    // to be present when s4 is tested.
    if (s3 == nullptr)
        return TVOrNull(MvarTrivarOneSidedBoolSum2Srfs(Srf1->U.Srfs, Srf2->U.Srfs));
    if (s4 == nullptr)
        return TVOrNull(MvarTrivarOneSidedBoolSum3Srfs(Srf1->U.Srfs, Srf2->U.Srfs, s3));
    return TVOrNull(
        MvarTrivarBoolSum3(Srf1->U.Srfs, Srf2->U.Srfs, s3, s4, SrfOf(Srf5), SrfOf(Srf6)));
}

VPObjectStruct *GenSweepSrfObject(VPObjectStruct *CrossSecs, VPObjectStruct *Axis,
                                  VPObjectStruct *Frame)
{
    // The null arguments leave unit scale, no refinement and the ordinary sweep, so no estimate is
    // made.
    return SweepSrf(CrossSecs, Axis, SetupOf(Axis, nullptr, Frame, nullptr, nullptr));
}

VPObjectStruct *GenSweepScaleSrfObject(VPObjectStruct *CrossSecs, VPObjectStruct *Axis,
                                       VPObjectStruct *Scale, VPObjectStruct *Frame,
                                       const double *Refine, const double *Continuity)
{
    // A negative count refines as much and asks for the error estimate too.
    int refine = 0;
    // The ceiling applies to the magnitude, so -500 is checked as 500. The count written to refine
    // is not used further; SetupOf reads the signed number again to keep the request for an
    // estimate.
    if (!VornCountWithinCeiling(std::fabs(*Refine), "SWPSCLSRF", "refinements", refine))
        return nullptr;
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
    int refine = 0;
    // Checked before any section is copied, so an excessive count costs no geometry work.
    if (!VornCountWithinCeiling(std::fabs(*Refine), "SWPSCLTV", "refinements", refine))
        return nullptr;
    return SweepTV(CrossSecs, Axis, SetupOf(Axis, Scale, Frame, Refine, Continuity));
}
