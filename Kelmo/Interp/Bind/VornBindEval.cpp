// Evaluation of freeforms at parameters, their normals, tangents and moments,
// and the volume of trivariates.
#include "VornBindEval.h"

#include "VornBindConventions.h"
#include "VornInterpErrors.h"

namespace {

// The surface a surface or trimmed-surface argument is evaluated through.
const CagdSrfStruct *SurfaceOf(const VPObjectStruct *Obj)
{
    // Trimming curves are not consulted, so parameters in a trimmed-away region are evaluated like
    // any others.
    return Obj->ObjType == VP_OBJ_TRIMSRF ? Obj->U.TrimSrfs->Srf : Obj->U.Srfs;
}

VPObjectStruct *Vector(const double V[3])
{
    return VPGenVECObject(&V[0], &V[1], &V[2]);
}

} // namespace

VPObjectStruct *EvalCurveObject(VPObjectStruct *CrvObj, const double *t)
{
    // Sized for the largest point type, since the number of coordinates written depends on the
    // type of the curve.
    double point[CAGD_MAX_PT_SIZE];
    const CagdCrvStruct *crv = CrvObj->U.Crvs;
    // A failed evaluation returns null without a message, unlike the normals and tangents below,
    // which report it.
    if (!CagdCrvEvalToData(crv, *t, point))
        return nullptr;
    // The point type of the curve says how the raw coordinates are to be read, so it must come
    // from the same curve that was evaluated.
    return VPGenCTLPTObject(crv->PType, point);
}

VPObjectStruct *EvalSurfaceObject(VPObjectStruct *SrfObj, const double *u, const double *v)
{
    double point[CAGD_MAX_PT_SIZE];
    const CagdSrfStruct *srf = SurfaceOf(SrfObj);
    if (!CagdSrfEvalToData(srf, *u, *v, point))
        return nullptr;
    return VPGenCTLPTObject(srf->PType, point);
}

VPObjectStruct *EvalTrivarObject(VPObjectStruct *TVObj, const double *u, const double *v,
                                 const double *w)
{
    double point[CAGD_MAX_PT_SIZE];
    const TrivTVStruct *tv = TVObj->U.Trivars;
    if (!TrivTVEvalToData(tv, *u, *v, *w, point))
        return nullptr;
    return VPGenCTLPTObject(tv->PType, point);
}

double EvalTrivarVolume(VPObjectStruct *TVObj, const double *Absolute)
{
    // The flag is rounded before the zero test, so a value that rounds to 0 counts as off.
    return TrivTVVolume(TVObj->U.Trivars, VornBindRound(*Absolute) != 0);
}

VPObjectStruct *NormalSurfaceObject(VPObjectStruct *SrfObj, const double *u, const double *v)
{
    double normal[3];
    // A normal may not exist, for instance where the partial derivatives vanish or are parallel.
    // The array is then not used, and the script gets a message and no object.
    if (!CagdSrfNormalToData(SurfaceOf(SrfObj), *u, *v, TRUE, normal)) {
        VornNonFatalError("SNORMAL: unable to compute normal to the surface");
        return nullptr;
    }
    return Vector(normal);
}

VPObjectStruct *NormalCurveObject(VPObjectStruct *CrvObj, const double *t)
{
    double normal[3];
    if (!CagdCrvNormalToData(CrvObj->U.Crvs, *t, TRUE, normal)) {
        VornNonFatalError("CNORMAL: unable to compute normal to the curve");
        return nullptr;
    }
    return Vector(normal);
}

VPObjectStruct *TangentSurfaceObject(VPObjectStruct *SrfObj, const double *Dir, const double *u,
                                     const double *v, const double *Normalize)
{
    double tangent[3];
    // Dir is rounded and cast unchecked; the tangent call receives whatever number results.
    const auto dir = static_cast<CagdSrfDirType>(VornBindRound(*Dir));
    // Normalize is a script number as well: any value that does not round to zero turns it on.
    if (!CagdSrfTangentToData(SurfaceOf(SrfObj), *u, *v, dir, VornBindRound(*Normalize) != 0,
                              tangent)) {
        VornNonFatalError("STANGENT: unable to compute tangent to the surface");
        return nullptr;
    }
    return Vector(tangent);
}

VPObjectStruct *TangentCurveObject(VPObjectStruct *CrvObj, const double *t,
                                   const double *Normalize)
{
    double tangent[3];
    if (!CagdCrvTangentToData(CrvObj->U.Crvs, *t, VornBindRound(*Normalize) != 0, tangent)) {
        VornNonFatalError("CTANGENT: unable to compute tangent to the curve");
        return nullptr;
    }
    return Vector(tangent);
}

VPObjectStruct *ComputeCrvMoments(VPObjectStruct *CrvObj, const double *Order)
{
    // The sample count is fixed, so a script cannot trade accuracy for speed.
    constexpr int kSamples = 1000;
    double point[3], axis[3];
    // One call yields both moments, before Order is looked at. If it fails, the result is null
    // without a message, even for an unsupported order.
    if (!CagdCrvFirstMoments(CrvObj->U.Crvs, kSamples, point, axis))
        return nullptr;
    // Order 0 gives a point and order 1 a vector; an order of 2 is reported and gives nothing.
    switch (VornBindRound(*Order)) {
    case 0:
        return VPGenPTObject(&point[0], &point[1], &point[2]);
    case 1:
        return Vector(axis);
    default:
        VornNonFatalError("Moment: Only moments of order zero or one");
        return nullptr;
    }
}
