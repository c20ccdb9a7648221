// Bisector surfaces of primitive pairs: each built-in passes its arguments,
// in order, to one kernel function and wraps the surface it builds. Curve
// bisectors come as curves traced by the kernel's solver, or exactly where
// the bisector is rational (a curve and a point, a surface and a point).
#include "VornBindBisectors.h"

#include <algorithm>
#include <cmath>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "mvar_crv_bisect.h"
#include "symb.h"
#include "symb_bisect.h"

namespace
{

VPObjectStruct *Wrap(CagdSrfStruct *Srf) { return Srf != nullptr ? VPGenSRFObject(Srf) : nullptr; }

// The surface over both curves' parameters of the point on both normal lines
// (x, y) and the difference of its squared distances to the two feet (z):
// the bisector is where z = 0.
VPObjectStruct *BisectorSurface(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    // Only the plane of the curves counts.
    auto flat = [](const CagdCrvStruct *Crv) {
        return VornCrvPtr(CagdCoerceCrvTo(Crv, CAGD_IS_RATIONAL_PT(Crv->PType) ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE,
                                          FALSE));
    };
    VornCrvPtr crv1 = flat(Crv1), crv2 = flat(Crv2);
    if (!crv1 || !crv2)
        return nullptr;
    VornMVPtr flat1(MvarCnvrtCrvToMV(crv1.get())), flat2(MvarCnvrtCrvToMV(crv2.get()));
    if (!flat1 || !flat2)
        return nullptr;
    VornMVPtr bisector(MvarMVsBisector(flat1.get(), flat2.get()));
    if (!bisector)
        return nullptr;
    return Wrap(MvarCnvrtMVToSrf(bisector.get(), FALSE));
}

// The surface forms of CBISECTOR2D over both curves' parameters, each
// zero (z) on the bisector: 1 the point on both normal lines with the
// difference of its squared distances to the feet, 2 the point on the first
// normal line as far from both feet with how far it misses the second
// normal line, 3 that miss as a polynomial over the parameter plane
// (t, s, F). Other forms give an empty list.
VPObjectStruct *BisectorSurfaceForm(int Form, const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
{
    switch (Form) {
    case 1:
        return BisectorSurface(Crv1, Crv2);
    case 2:
        return Wrap(SymbCrvCrvBisectorSrf2D(Crv1, Crv2));
    case 3:
        return Wrap(SymbCrvCrvBisectorParams2D(Crv1, Crv2));
    default:
        return VornBindList({});
    }
}

// The bisector on a carrier surface of curves in its parameter space (or
// of a curve and a point whose x and y are parameters): the curves (and
// the point) are carried onto the surface, and the points of the surface
// as far from both are traced.
VPObjectStruct *BisectorOnCarrier(const CagdSrfStruct *Srf, const CagdCrvStruct *Crv1,
                                  const CagdCrvStruct *Crv2, const double *UV)
{
    VornCrvPtr on1(SymbComposeSrfCrv(Srf, Crv1, 0, 0.0));
    VornCrvPtr on2(Crv2 != nullptr ? SymbComposeSrfCrv(Srf, Crv2, 0, 0.0) : nullptr);
    if (!on1 || (Crv2 != nullptr && !on2))
        return nullptr;
    double pt[3] = {0.0, 0.0, 0.0};
    if (UV != nullptr && !CagdSrfEvalToE3(Srf, UV[0], UV[1], pt))
        return nullptr;
    VornOwned<MvarPolylineStruct> polys(
        MvarCrvBisectorOnSrf(Srf, on1.get(), on2.get(), UV != nullptr ? pt : nullptr, 0.0, 0.0, 0.0));
    return polys ? MvarCnvrtMVPolysToVornPolys(polys.get()) : nullptr;
}

// A list whose first member is a curve and whose second a curve or a point;
// reported otherwise.
bool CurveThenCurveOrPoint(const VPObjectStruct *List, const std::vector<VPObjectStruct *> &Members)
{
    if (List->ObjType != VP_OBJ_LIST_OBJ || Members.size() < 2 || Members[0]->ObjType != VP_OBJ_CURVE ||
        (Members[1]->ObjType != VP_OBJ_CURVE && Members[1]->ObjType != VP_OBJ_POINT)) {
        VornNonFatalError("Expecting a list of two curves");
        return false;
    }
    return true;
}

} // namespace

VPObjectStruct *PlanePointBisector(const double *Pt, const double *Size)
{
    return Wrap(SymbPlanePointBisect(Pt, *Size));
}

VPObjectStruct *CylinPointBisector(const double *CylPt, const double *CylDir, const double *CylRad,
                                   const double *Pt, const double *Size)
{
    return Wrap(SymbCylinPointBisect(CylPt, CylDir, *CylRad, Pt, *Size));
}

VPObjectStruct *ConePointBisector(const double *Apex, const double *Dir, const double *Angle,
                                  const double *Pt, const double *Size)
{
    return Wrap(SymbConePointBisect(Apex, Dir, *Angle, Pt, *Size));
}

VPObjectStruct *SpherePointBisector(const double *Cntr, const double *Rad, const double *Pt)
{
    return Wrap(SymbSpherePointBisect(Cntr, *Rad, Pt));
}

VPObjectStruct *TorusPointBisector(const double *Cntr, const double *Dir, const double *Major,
                                   const double *Minor, const double *Pt)
{
    return Wrap(SymbTorusPointBisect(Cntr, Dir, *Major, *Minor, Pt));
}

VPObjectStruct *PlaneLineBisector(const double *LineDir, const double *Size)
{
    return Wrap(SymbPlaneLineBisect(LineDir, *Size));
}

VPObjectStruct *ConeLineBisector(const double *Dir, const double *Angle, const double *LineDir,
                                 const double *Size)
{
    return Wrap(SymbConeLineBisect(Dir, *Angle, LineDir, *Size));
}

VPObjectStruct *SphereLineBisector(const double *Cntr, const double *Rad, const double *Size)
{
    return Wrap(SymbSphereLineBisect(Cntr, *Rad, *Size));
}

VPObjectStruct *SpherePlaneBisector(const double *Cntr, const double *Rad, const double *Size)
{
    return Wrap(SymbSpherePlaneBisect(Cntr, *Rad, *Size));
}

VPObjectStruct *CylinPlaneBisector(const double *CylPt, const double *CylDir, const double *CylRad,
                                   const double *Size)
{
    return Wrap(SymbCylinPlaneBisect(CylPt, CylDir, *CylRad, *Size));
}

VPObjectStruct *ConePlaneBisector(const double *Apex, const double *Dir, const double *Angle,
                                  const double *Size)
{
    return Wrap(SymbConePlaneBisect(Apex, Dir, *Angle, *Size));
}

VPObjectStruct *SphereSphereBisector(const double *Cntr1, const double *Rad1, const double *Cntr2,
                                     const double *Rad2)
{
    return Wrap(SymbSphereSphereBisect(Cntr1, *Rad1, Cntr2, *Rad2));
}

VPObjectStruct *CylinSphereBisector(const double *CylPt, const double *CylDir,
                                    const double *CylRad, const double *Cntr, const double *Rad,
                                    const double *Size)
{
    return Wrap(SymbCylinSphereBisect(CylPt, CylDir, *CylRad, Cntr, *Rad, *Size));
}

VPObjectStruct *ConeConeBisector(const double *Dir1, const double *Angle1, const double *Dir2,
                                 const double *Angle2, const double *Size)
{
    return Wrap(SymbConeConeBisect(Dir1, *Angle1, Dir2, *Angle2, *Size));
}

VPObjectStruct *ConeConeBisector2(const double *Apex1, const double *Dir1, const double *Angle1,
                                  const double *Apex2, const double *Dir2, const double *Angle2)
{
    return Wrap(SymbConeConeBisect2(Apex1, Dir1, *Angle1, Apex2, Dir2, *Angle2));
}

VPObjectStruct *ConeSphereBisector(const double *Apex, const double *Dir, const double *Angle,
                                   const double *Cntr, const double *Rad, const double *Size)
{
    return Wrap(SymbConeSphereBisect(Apex, Dir, *Angle, Cntr, *Rad, *Size));
}

VPObjectStruct *TorusSphereBisector(const double *TrsCntr, const double *TrsDir,
                                    const double *Major, const double *Minor, const double *Cntr,
                                    const double *Rad)
{
    return Wrap(SymbTorusSphereBisect(TrsCntr, TrsDir, *Major, *Minor, Cntr, *Rad));
}

VPObjectStruct *TorusTorusBisector(const double *Cntr1, const double *Dir1, const double *Major1,
                                   const double *Cntr2, const double *Dir2, const double *Major2,
                                   const double *Minor)
{
    return Wrap(SymbTorusTorusBisect(Cntr1, Dir1, *Major1, Cntr2, Dir2, *Major2, *Minor));
}

VPObjectStruct *CylinCylinBisector(const double *Pt1, const double *Dir1, const double *Rad1,
                                   const double *Pt2, const double *Dir2, const double *Rad2)
{
    return Wrap(SymbCylinCylinBisect(Pt1, Dir1, *Rad1, Pt2, Dir2, *Rad2));
}

VPObjectStruct *ConeCylinBisector(const double *Apex, const double *Dir, const double *Angle,
                                  const double *CylPt, const double *CylDir, const double *CylRad)
{
    return Wrap(SymbConeCylinBisect(Apex, Dir, *Angle, CylPt, CylDir, *CylRad));
}

VPObjectStruct *CurveBisectorSkel2D(VPObjectStruct *Obj, const double *A, const double *B,
                                    const double *C, const double *D, const double *E)
{
    (void) D;
    (void) E;
    const int a = VornBindRound(*A), b = VornBindRound(*B);
    // C is the solver's subdivision tolerance of the traced forms.
    if (Obj->ObjType == VP_OBJ_CURVE) {
        if (a != 0)
            return BisectorSurfaceForm(b, Obj->U.Crvs, Obj->U.Crvs);
        return VornBindPiecesList(SymbCrvSelfBisector2D(Obj->U.Crvs, *C, 0.0), nullptr);
    }
    const std::vector<VPObjectStruct *> members = VornBindListMembers(Obj);
    if (Obj->ObjType != VP_OBJ_LIST_OBJ || members.size() < 2 || members[0]->ObjType != VP_OBJ_CURVE) {
        VornNonFatalError("Expecting a list of two curves");
        return nullptr;
    }
    const CagdCrvStruct *crv = members[0]->U.Crvs;
    const VPObjectStruct *second = members[1];
    if (second->ObjType == VP_OBJ_POINT) {
        CagdCrvStruct *bisector = SymbCrvPtBisectorCrv2D(crv, second->U.Pt, 0.5);
        return bisector != nullptr ? VPGenCRVObject(bisector) : nullptr;
    }
    if (second->ObjType != VP_OBJ_CURVE) {
        VornNonFatalError("Expecting a list of two curves");
        return nullptr;
    }
    if (a != 0)
        return VornBindPiecesList(SymbCrvCrvBisectors2D(crv, second->U.Crvs, 0.0, *C, 0.0), nullptr);
    return BisectorSurfaceForm(b, crv, second->U.Crvs);
}

VPObjectStruct *CurveBisectorSkel3D(VPObjectStruct *List, const double *N)
{
    const std::vector<VPObjectStruct *> members = VornBindListMembers(List);
    if (!CurveThenCurveOrPoint(List, members))
        return nullptr;
    const CagdCrvStruct *crv = members[0]->U.Crvs;
    const VPObjectStruct *second = members[1];
    const bool pair = second->ObjType == VP_OBJ_CURVE;
    switch (VornBindRound(*N)) {
    case 1:
        return Wrap(pair ? SymbCrvCrvBisectorSrf3D(crv, second->U.Crvs, 0.5)
                         : SymbCrvPtBisectorSrf3D(crv, second->U.Pt, 0.5));
    case 2:
        // The bisector on a carrier surface, solved on the surface's and the
        // curves' parameters together.
        if (members.size() < 3 || members[2]->ObjType != VP_OBJ_SURFACE) {
            VornNonFatalError("Expecting a surface on which the curve resides as third parameters");
            return nullptr;
        }
        return BisectorOnCarrier(members[2]->U.Srfs, crv, pair ? second->U.Crvs : nullptr,
                                 pair ? nullptr : second->U.Pt);
    case 4:
        // The bisector surface of the pair as the curves come: in space the
        // one on both normal planes (the surface of form 1); two plane
        // curves, whose bisector in space is degenerate, get the plane
        // form over their parameters, zero on the bisector.
        if (pair) {
            const CagdCrvStruct *crv2 = second->U.Crvs;
            if (CAGD_NUM_OF_PT_COORD(crv->PType) == 2 && CAGD_NUM_OF_PT_COORD(crv2->PType) == 2)
                return Wrap(SymbCrvCrvBisectorSrf2D(crv, crv2));
            return Wrap(SymbCrvCrvBisectorSrf3D(crv, crv2, 0.5));
        }
        break;
    default:
        break;
    }
    VornNonFatalError("Invalid bisector function requested");
    return nullptr;
}

VPObjectStruct *CurveAlphaSector(VPObjectStruct *List, const double *Alpha)
{
    const std::vector<VPObjectStruct *> members = VornBindListMembers(List);
    if (!CurveThenCurveOrPoint(List, members))
        return nullptr;
    const CagdCrvStruct *crv = members[0]->U.Crvs;
    // Space curves have three coordinates (with or without a weight).
    auto inSpace = [](const CagdCrvStruct *C) { return CAGD_NUM_OF_PT_COORD(C->PType) == 3; };
    if (members[1]->ObjType == VP_OBJ_CURVE) {
        if (!inSpace(crv) || !inSpace(members[1]->U.Crvs)) {
            VornNonFatalError("Expecting a list of two E3 curves");
            return nullptr;
        }
        return Wrap(SymbCrvCrvBisectorSrf3D(crv, members[1]->U.Crvs, *Alpha));
    }
    if (inSpace(crv))
        return Wrap(SymbCrvPtBisectorSrf3D(crv, members[1]->U.Pt, *Alpha));
    CagdCrvStruct *sector = SymbCrvPtBisectorCrv2D(crv, members[1]->U.Pt, *Alpha);
    return sector != nullptr ? VPGenCRVObject(sector) : nullptr;
}

VPObjectStruct *SphericalBisector(VPObjectStruct *List, const double *X)
{
    const std::vector<VPObjectStruct *> members = VornBindListMembers(List);
    const VPObjectStruct *a = members.size() >= 2 ? members[0] : nullptr;
    const VPObjectStruct *b = members.size() >= 2 ? members[1] : nullptr;
    auto is = [](const VPObjectStruct *Obj, VPObjStructType Type) { return Obj != nullptr && Obj->ObjType == Type; };
    // One curve comes as a curve object, several as a list.
    auto curves = [](CagdCrvStruct *Crvs) -> VPObjectStruct * {
        if (Crvs != nullptr && Crvs->Pnext == nullptr)
            return VPGenCRVObject(Crvs);
        return Crvs != nullptr ? VornBindPiecesList(Crvs, nullptr) : nullptr;
    };
    if (is(a, VP_OBJ_CURVE) && is(b, VP_OBJ_CURVE)) {
        if (std::fabs(*X) < 1e-5)
            return Wrap(SymbCrvCrvBisectOnSphere3(a->U.Crvs, b->U.Crvs));
        if (*X > 0.0)
            return curves(SymbCrvCrvBisectOnSphere2(a->U.Crvs, b->U.Crvs, *X, 0.0, 0.0));
        return Wrap(SymbCrvCrvBisectOnSphere(a->U.Crvs, b->U.Crvs));
    }
    const VPObjectStruct *pt = is(a, VP_OBJ_POINT) ? a : is(b, VP_OBJ_POINT) ? b : nullptr;
    const VPObjectStruct *crv = is(a, VP_OBJ_CURVE) ? a : is(b, VP_OBJ_CURVE) ? b : nullptr;
    if (pt == nullptr || crv == nullptr) {
        VornNonFatalError("Expecting a list of two curves or a point and a curve.");
        return nullptr;
    }
    // X > 0 spaces the samples by X of the domain; otherwise 256 of them.
    const int samples = *X > 0.0 ? VornBindRound(std::min(1.0 / *X, 1e5)) : 256;
    return curves(SymbPtCrvBisectOnSphere(pt->U.Pt, crv->U.Crvs, samples));
}

VPObjectStruct *SurfaceBisectorSkel(VPObjectStruct *SrfObj, const double *Pt)
{
    return Wrap(SymbSrfPtBisectorSrf3D(SrfObj->U.Srfs, Pt));
}
