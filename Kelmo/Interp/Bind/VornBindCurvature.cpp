// Pointwise curvature, curvature extremes and inflections, signed-curvature
// functions, evolutes, curvature fields and bounds, fundamental forms and the
// curvature of a scalar trivariate's iso-surfaces.
#include "VornBindCurvature.h"

#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "symb.h"
#include "attr.h"
#include "mvar.h"
#include "triv.h"
#include "user.h"

namespace {

// Answers curvature questions about curves, surfaces and trivariates by unpacking the script's
// object, rounding its option numbers, calling the kernel and wrapping the result. Null stands for
// a refused argument or a failed computation, while some point and direction queries return an
// empty list when nothing is found. Kernel results that are only intermediate sit in owning
// pointers, so early returns free them. The trivariate queries alone share state: a handle that
// one call must prepare before others can evaluate with it.
bool PlanarOrSpatial(CagdPointType PType)
{
    // This is a range test on the enum, so it holds only while the types from E2 to P3 lie
    // together with no others among them; reordering the enum would change what the callers
    // accept.
    return PType >= CAGD_PT_E2_TYPE && PType <= CAGD_PT_P3_TYPE;
}

VPObjectStruct *SrfOrNull(CagdSrfStruct *Srf) { return Srf ? VPGenSRFObject(Srf) : nullptr; }
VPObjectStruct *CrvOrNull(CagdCrvStruct *Crv) { return Crv ? VPGenCRVObject(Crv) : nullptr; }

VPObjectStruct *Vec(const double D[3]) { return VPGenVECObject(&D[0], &D[1], &D[2]); }

// The built-in's flag: 0 asks for directions in the parameter plane.
VornBType InUVFlag(const double *Flag) { return VornBindRound(*Flag) == 0 ? TRUE : FALSE; }

// What CCRVTR and CINFLECT share: op 1 the scalar function over the curve's
// domain as a planar curve, op 2 the parameters, other ops the curve cut there.
VPObjectStruct *CurveAtParams(const CagdCrvStruct *Crv, CagdCrvStruct *Scalar,
                              CagdPtStruct *Params, int Op, double Epsilon, bool KeepAttrs)
{
    // Takes over the point list, so it is freed on every path out, whichever op is chosen. The raw
    // pointer Params stays usable until the function returns.
    VornOwned<CagdPtStruct> params(Params);
    if (Op == 1) {
        // Scalar is taken over only in this branch. Both callers compute it just for op 1 and pass
        // null otherwise; a scalar curve passed with another op would not be freed.
        VornCrvPtr scalar(Scalar);
        if (!scalar)
            return nullptr;
        double t0 = 0.0, t1 = 1.0;
        // The range comes from the original curve, so the planar result is laid out over the
        // parameters the script already uses for that curve.
        CagdCrvDomain(Crv, &t0, &t1);
        return CrvOrNull(SymbPrmtSclrCrvTo2D(scalar.get(), t0, t1));
    }
    if (Op == 2) {
        std::vector<VPObjectStruct *> numbers;
        for (const CagdPtStruct *pt = Params; pt != nullptr; pt = pt->Pnext) {
            VPObjectStruct *number = VPGenNUMValObject(pt->Pt[0]);
            // The attributes are copied because the points that hold them are freed on return,
            // while the numbers live on in the list.
            if (KeepAttrs && pt->Attr != nullptr)
                number->Attr = AttrCopyAttributes(pt->Attr);
            numbers.push_back(number);
        }
        // With no points found the script gets an empty list here, not null.
        return VornBindList(numbers);
    }
    int count = 0;
    // The cut uses ten times the epsilon with which the callers searched for the points: 0.001 in
    // the search becomes 0.01 here.
    CagdCrvStruct *pieces = CagdCrvSubdivAtParams(Crv, Params, 10.0 * Epsilon, TRUE, &count);
    return pieces != nullptr ? VPLnkListToListObject(pieces, VP_OBJ_CURVE) : nullptr;
}

// The trivariate's differential fields, kept between calls.
TrivTVCurvatureStruct *&TVCurvatureHandle()
{
    // Handed out by reference, so TrivIsoContourCurvature can replace or clear the handle itself.
    // It stays null until fields are prepared, and there is one for the whole program, not one for
    // each trivariate.
    static TrivTVCurvatureStruct *handle = nullptr;
    return handle;
}

} // namespace

VPObjectStruct *EvalCurveCurvature(VPObjectStruct *CrvObj, const double *t)
{
    double k = 0.0;
    if (!SymbEvalCrvCurvature(CrvObj->U.Crvs, *t, &k, nullptr, nullptr))
        return nullptr;
    return VPGenNUMValObject(k);
}

VPObjectStruct *EvalSurfaceCurvature(VPObjectStruct *SrfObj, const double *u, const double *v,
                                     const double *InUV)
{
    double k1 = 0.0, k2 = 0.0, d1[3] = {0.0, 0.0, 0.0}, d2[3] = {0.0, 0.0, 0.0};
    if (!SymbEvalSrfCurvature(SrfObj->U.Srfs, *u, *v, InUVFlag(InUV), &k1, &k2, d1, d2))
        return nullptr;
    // Each curvature is followed by its own direction: k1, d1, k2, d2. Scripts pick the members by
    // position, so the order is part of the interface; TrivIsoContourCurvature uses the same one.
    return VornBindList({VPGenNUMValObject(k1), Vec(d1), VPGenNUMValObject(k2), Vec(d2)});
}

VPObjectStruct *EvalSurfaceAsympDir(VPObjectStruct *SrfObj, const double *u, const double *v,
                                    const double *InUV)
{
    double d1[3] = {0.0, 0.0, 0.0}, d2[3] = {0.0, 0.0, 0.0};
    // The kernel's count decides how many directions are listed. Any count below one gives an
    // empty list, so this handler does not report failure with null.
    const int n = SymbEvalSrfAsympDir(SrfObj->U.Srfs, *u, *v, InUVFlag(InUV), d1, d2);
    std::vector<VPObjectStruct *> dirs;
    if (n >= 1)
        dirs.push_back(Vec(d1));
    if (n >= 2)
        dirs.push_back(Vec(d2));
    return VornBindList(dirs);
}

VPObjectStruct *CrvCurvaturePts(VPObjectStruct *CrvObj, const double *Epsilon, const double *Op)
{
    const CagdCrvStruct *crv = CrvObj->U.Crvs;
    if (!PlanarOrSpatial(crv->PType)) {
        VornNonFatalError("CCRVTR: Only 2 or 3 dimensional curves are supported.");
        return nullptr;
    }
    const int op = VornBindRound(*Op);
    // Only the input that the op needs is computed: op 1 takes the squared curvature and no
    // points, other ops take the extreme points and no scalar curve. Being squared, the op 1
    // function carries no sign.
    if (op == 1)
        return CurveAtParams(crv, SymbCrv3DCurvatureSqr(crv), nullptr, op, *Epsilon, true);
    return CurveAtParams(crv, nullptr, SymbCrvExtremCrvtrPts(crv, *Epsilon, FALSE), op,
                         *Epsilon, true);
}

VPObjectStruct *CrvInflectionPts(VPObjectStruct *CrvObj, const double *Epsilon, const double *Op)
{
    const CagdCrvStruct *crv = CrvObj->U.Crvs;
    const int op = VornBindRound(*Op);
    // Same split as in CrvCurvaturePts, but op 1 gives a function whose sign tells the bending
    // side, and the attributes of the points are not passed on to the numbers.
    if (op == 1)
        return CurveAtParams(crv, SymbCrv2DCurvatureSign(crv), nullptr, op, *Epsilon, false);
    return CurveAtParams(crv, nullptr, SymbCrv2DInflectionPts(crv, *Epsilon), op, *Epsilon,
                         false);
}

VPObjectStruct *CrvCurvatureFunction(VPObjectStruct *CrvObj, const double *A, const double *B,
                                     const double *C)
{
    const CagdCrvStruct *crv = CrvObj->U.Crvs;
    int samples = 0;
    // The three numbers change roles with the point type. For a scalar curve, A is used as a real,
    // B is rounded and C is the sample count; for other curves A is the sample count, while B and
    // C are rounded.
    if (crv->PType == CAGD_PT_E1_TYPE || crv->PType == CAGD_PT_P1_TYPE) {
        if (!VornCountWithinCeiling(*C, "CFNCRVTR", "samples", samples))
            return nullptr;
        return CrvOrNull(SymbSignedCrvtrGenCrv(crv, *A, VornBindRound(*B), samples));
    }
    // The count is tested before the kernel is called, so a refused number of samples costs no
    // computation.
    if (!VornCountWithinCeiling(*A, "CFNCRVTR", "samples", samples))
        return nullptr;
    return CrvOrNull(SymbCrvGenSignedCrvtr(crv, samples, VornBindRound(*B), VornBindRound(*C)));
}

VPObjectStruct *FreeformEvolute(VPObjectStruct *Obj)
{
    // Whatever is not a curve is read as a surface below, so the caller must pass only these two
    // kinds.
    if (Obj->ObjType == VP_OBJ_CURVE) {
        const CagdCrvStruct *crv = Obj->U.Crvs;
        if (!PlanarOrSpatial(crv->PType)) {
            VornNonFatalError("EVOLUTE: Only 2 or 3 dimensional curves are supported.");
            return nullptr;
        }
        VornCrvPtr radius(SymbCrv3DRadiusNormal(crv));
        // Adding the vector along the normal, as long as the radius of curvature, moves each point
        // to its centre of curvature. On a circle of radius 2 about the origin, the point (2, 0)
        // gets (-2, 0) and lands on (0, 0).
        return radius ? CrvOrNull(SymbCrvAdd(crv, radius.get())) : nullptr;
    }
    const CagdSrfStruct *srf = Obj->U.Srfs;
    if (!PlanarOrSpatial(srf->PType)) {
        VornNonFatalError("EVOLUTE: Only 2 or 3 dimensional surfaces are supported.");
        return nullptr;
    }
    VornSrfPtr evolute(SymbSrfMeanEvolute(srf));
    // The surface case has the same shape: the mean evolute is an offset vector, added to the
    // surface point by point and freed afterwards.
    return evolute ? SrfOrNull(SymbSrfAdd(srf, evolute.get())) : nullptr;
}

VPObjectStruct *SrfCurvatureBounds(VPObjectStruct *SrfObj, const double *PtType,
                                   const double *Dir)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    if (!PlanarOrSpatial(srf->PType)) {
        VornNonFatalError("SCRVTR: Only 2 or 3 dimensional curves are supported.");
        return nullptr;
    }
    const int dir = VornBindRound(*Dir);
    // U or V bounds the normal curvature along that parameter direction. Every other number is
    // accepted as well and selects the overall upper bound.
    VornSrfPtr bound(dir == CAGD_CONST_U_DIR || dir == CAGD_CONST_V_DIR
                         ? SymbSrfIsoDirNormalCurvatureBound(srf, static_cast<CagdSrfDirType>(dir))
                         : SymbSrfCurvatureUpperBound(srf));
    if (!bound)
        return nullptr;
    const int ptType = VornBindRound(*PtType);
    // The bound itself is handed over for P1. The three other accepted types get a converted
    // surface, and the bound is freed on return.
    switch (ptType) {
    case CAGD_PT_P1_TYPE:
        return VPGenSRFObject(bound.release());
    case CAGD_PT_E1_TYPE: case CAGD_PT_E3_TYPE: case CAGD_PT_P3_TYPE:
        return SrfOrNull(CagdCoerceSrfTo(bound.get(), static_cast<CagdPointType>(ptType), TRUE));
    default:
        VornNonFatalError("SCRVTR: Wrong point type coercion.");
        return nullptr;
    }
}

VPObjectStruct *SrfGaussCurvature(VPObjectStruct *SrfObj, const double *NumerOnly)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    if (!PlanarOrSpatial(srf->PType)) {
        VornNonFatalError("SGauss: Only 2 or 3 dimensional surfaces are supported.");
        return nullptr;
    }
    // Any number that rounds to non-zero asks for the numerator only; 0.4 rounds to 0 and still
    // gives the full curvature.
    return SrfOrNull(SymbSrfGaussCurvature(srf, VornBindRound(*NumerOnly) != 0));
}

VPObjectStruct *SrfMeanCurvature(VPObjectStruct *SrfObj, const double *Numer)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    if (!PlanarOrSpatial(srf->PType)) {
        VornNonFatalError("SMean: Only 2 or 3 dimensional surfaces are supported.");
        return nullptr;
    }
    // Zero gives the square of the mean curvature, not the mean curvature itself; other numbers
    // give the numerator alone.
    return SrfOrNull(VornBindRound(*Numer) == 0 ? SymbSrfMeanCurvatureSqr(srf)
                                                : SymbSrfMeanNumer(srf));
}

VPObjectStruct *SrfIsoFocalSrf(VPObjectStruct *SrfObj, const double *Dir)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    if (!PlanarOrSpatial(srf->PType)) {
        VornNonFatalError("IsoFocal: Only 2 or 3 dimensional surfaces are supported.");
        return nullptr;
    }
    return SrfOrNull(SymbSrfIsoFocalSrf(srf, static_cast<CagdSrfDirType>(VornBindRound(*Dir))));
}

VPObjectStruct *SrfFundamentalForms(VPObjectStruct *SrfObj, const double *Form)
{
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    CagdSrfStruct *a = nullptr, *b = nullptr, *c = nullptr;
    switch (VornBindRound(*Form)) {
    case 1: {
        CagdSrfStruct *du = nullptr, *dv = nullptr;
        SymbSrfFff(srf, &du, &dv, &a, &b, &c);
        // The first derivatives are a by-product of this call and are not part of the answer, so
        // they are freed at once.
        CagdSrfFree(du);
        CagdSrfFree(dv);
        break;
    }
    case 2: {
        VornSrfPtr du(CagdSrfDerive(srf, CAGD_CONST_U_DIR)), dv(CagdSrfDerive(srf, CAGD_CONST_V_DIR));
        CagdSrfStruct *normal = nullptr;
        // The second form is built from derivatives made here. If either is missing the call is
        // skipped, a, b and c stay null, and the common test after the switch returns null.
        if (du && dv)
            SymbSrfSff(du.get(), dv.get(), &a, &b, &c, &normal);
        CagdSrfFree(normal);
        break;
    }
    case 3:
        SymbSrfTff(srf, &a, &b, &c);
        break;
    default:
        VornNonFatalError("Only 1/2/3 for first/second/third fundamental forms");
        return nullptr;
    }
    // All three coefficient surfaces are owned before the test, so an incomplete set is freed as a
    // whole and the script gets either three surfaces or null.
    VornSrfPtr first(a), second(b), third(c);
    if (!first || !second || !third)
        return nullptr;
    return VornBindList({VPGenSRFObject(first.release()), VPGenSRFObject(second.release()),
                         VPGenSRFObject(third.release())});
}

VPObjectStruct *TrivIsoContourCurvature(VPObjectStruct *TVObj, const double *Pt,
                                        const double *Op)
{
    TrivTVCurvatureStruct *&handle = TVCurvatureHandle();
    const double *uvw = Pt; // the interpreter hands over the coordinates
    switch (VornBindRound(*Op)) {
    case -1:
        // Preparing again first releases the earlier fields, so repeated -1 calls do not pile up.
        // If preparation fails the handle is left null, and ops 1 to 3 then report failure.
        if (handle != nullptr)
            TrivEvalTVCurvaturePostlude(handle);
        handle = TrivEvalTVCurvaturePrelude(TVObj->U.Trivars);
        if (handle == nullptr) {
            VornInterpPutStr("Failed to initialized trivariate's auxiliary differential fields.");
            return nullptr;
        }
        return VPGenNUMValObject(1.0);
    case 0:
        if (handle != nullptr)
            TrivEvalTVCurvaturePostlude(handle);
        // Without this reset a later op 0 or -1 would release the same fields twice. With no
        // fields prepared, op 0 does nothing and still answers 1.
        handle = nullptr;
        return VPGenNUMValObject(1.0);
    case 1: {
        double g[3] = {0.0, 0.0, 0.0};
        // Evaluation reads only the kept handle, not TVObj, so ops 1 to 3 describe the trivariate
        // last prepared with op -1 even when another one is passed.
        if (handle == nullptr || !TrivEvalGradient(handle, uvw, g)) {
            VornInterpPutStr("Failed to compute gradient (not initialized!?).");
            return nullptr;
        }
        return Vec(g);
    }
    case 2: {
        double h[3][3] = {};
        if (handle == nullptr || !TrivEvalHessian(handle, uvw, h)) {
            VornInterpPutStr("Failed to compute Hessian (not initialized!?).");
            return nullptr;
        }
        // The Hessian is returned as three vectors, one for each row of h.
        return VornBindList({Vec(h[0]), Vec(h[1]), Vec(h[2])});
    }
    case 3: {
        double k1 = 0.0, k2 = 0.0, d1[3] = {0.0, 0.0, 0.0}, d2[3] = {0.0, 0.0, 0.0};
        if (handle == nullptr || !TrivEvalCurvature(handle, uvw, &k1, &k2, d1, d2)) {
            VornInterpPutStr("Failed to compute Principal curvatures/directions (not initialized!?).");
            return nullptr;
        }
        return VornBindList({VPGenNUMValObject(k1), Vec(d1), VPGenNUMValObject(k2), Vec(d2)});
    }
    default:
        VornInterpPutStr("Wrong curvature property to evaluate.\n");
        return nullptr;
    }
}

VPObjectStruct *CrvCrvtrByOneCtlPt(VPObjectStruct *CrvObj, const double *A, const double *B,
                                   const double *C, const double *D, const double *E,
                                   const double *F)
{
    return UserCrvCrvtrByOneCtlPt(CrvObj->U.Crvs, VornBindRound(*A), *B, *C, *D, *E,
                                  VornBindRound(*F));
}

VPObjectStruct *SrfRadialCurvature(VPObjectStruct *SrfObj, const double *ViewDir,
                                   const double *A, const double *B, const double *C)
{
    VornOwned<MvarPtStruct> pts(MvarSrfRadialCurvature(SrfObj->U.Srfs, ViewDir, *A, *B));
    // No points gives null here, whereas SrfUmbilicPts returns an empty list for the same outcome.
    return pts ? MvarCnvrtMVPtsToCtlPts(pts.get(), *C) : nullptr;
}

VPObjectStruct *ImplicitCrvExtreme(VPObjectStruct *SrfObj, const double *Dir, const double *A,
                                   const double *B)
{
    VornOwned<MvarPtStruct> pts(
        MvarImplicitCrvExtreme(SrfObj->U.Srfs, VornBindRound(*Dir), *A, *B));
    // The last conversion argument is fixed here, while SrfRadialCurvature takes it from the
    // script.
    return pts ? MvarCnvrtMVPtsToCtlPts(pts.get(), -1.0) : nullptr;
}

VPObjectStruct *ParabolicCurvesOnSrf(VPObjectStruct *SrfObj, const double *A, const double *B,
                                     const double *C, const double *D)
{
    // One script number feeds two kernel arguments: an A of 0.1 arrives as 0.01 followed by 0.1.
    return UserSrfParabolicLines(SrfObj->U.Srfs, *A / 10.0, *A, *B, VornBindRound(*C),
                                 VornBindRound(*D));
}

VPObjectStruct *SrfUmbilicPts(VPObjectStruct *SrfObj, const double *A, const double *B)
{
    VornOwned<MvarPtStruct> pts(UserSrfUmbilicalPts(SrfObj->U.Srfs, *A, *B));
    std::vector<VPObjectStruct *> points;
    // The points carry two surface parameters, so the third coordinate is filled with zero. It is
    // a variable because the object is built from addresses.
    const double z = 0.0;
    for (const MvarPtStruct *p = pts.get(); p != nullptr; p = p->Pnext)
        points.push_back(VPGenPTObject(&p->Pt[0], &p->Pt[1], &z));
    return VornBindList(points);
}

VPObjectStruct *SrfFixedCurvatureLines(VPObjectStruct *SrfObj, const double *A, const double *B,
                                       const double *C, const double *D, const double *E)
{
    // The second and third numbers change places on the way to the kernel.
    return UserSrfFixedCurvatureLines(SrfObj->U.Srfs, *A, *C, *B, *D, VornBindRound(*E));
}
