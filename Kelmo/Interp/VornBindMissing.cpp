// Built-ins that wait for their kernel functions: each says which function
// is missing, so that a script learns why it got nothing.
#include "VornBindMissing.h"

#include "VornInterpErrors.h"

namespace {

// Stands in for eleven geometry built-ins with one shared reply. A handler passes the literal name
// of its kernel function to Missing, which puts the name into the message and gives back the null
// that the handler returns. EvalDDMForSrf is the one handler that reads an argument, since its
// reply depends on the type of the object. No state is kept between calls, so their order does not
// matter.
VPObjectStruct *Missing(const char *Function)
{
    VornNonFatalError("%s: not available", Function);
    return nullptr;
}

} // namespace

VPObjectStruct *GenVMODELREVObject(VPObjectStruct *, VPObjectStruct *, VPObjectStruct *,
                                   const double *, const double *, const double *)
{
    // The parameters are unnamed and unread, so the reply is the same for whatever the script
    // passes.
    return Missing("VMdlOfRevAxisTrimSrf");
}

VPObjectStruct *GenVMODELSWEEPObject(VPObjectStruct *, VPObjectStruct *, VPObjectStruct *,
                                     VPObjectStruct *, const double *)
{
    return Missing("VMdlSweepTrimSrf");
}

VPObjectStruct *VornExplodeObject(VPObjectStruct *, const double *, VPObjectStruct *,
                                  const double *, VPObjectStruct *, const double *)
{
    return Missing("GMObjExplodeObject");
}

VPObjectStruct *CrvCrvtrByOneCtlPt(VPObjectStruct *, const double *, const double *,
                                   const double *, const double *, const double *,
                                   const double *)
{
    return Missing("UserCrvCrvtrByOneCtlPt");
}

VPObjectStruct *SrfRadialCurvature(VPObjectStruct *, VPObjectStruct *, const double *,
                                   const double *, const double *)
{
    return Missing("MvarSrfRadialCurvature");
}

VPObjectStruct *ImplicitCrvExtreme(VPObjectStruct *, const double *, const double *,
                                   const double *)
{
    return Missing("MvarImplicitCrvExtreme");
}

VPObjectStruct *ParabolicCurvesOnSrf(VPObjectStruct *, const double *, const double *,
                                     const double *, const double *)
{
    return Missing("UserSrfParabolicLines");
}

VPObjectStruct *SrfUmbilicPts(VPObjectStruct *, const double *, const double *)
{
    return Missing("UserSrfUmbilicalPts");
}

VPObjectStruct *SrfFixedCurvatureLines(VPObjectStruct *, const double *, const double *,
                                       const double *, const double *, const double *)
{
    return Missing("UserSrfFixedCurvatureLines");
}

VPObjectStruct *EvalDDMForSrf(VPObjectStruct *Obj, VPObjectStruct *, const double *,
                              const double *, const double *)
{
    // Obj is read here without a null check, so the caller must pass a real object.
    switch (Obj->ObjType) {
    case VP_OBJ_SURFACE: return Missing("UserDDMPolysOverSrf");
    case VP_OBJ_TRIMSRF: return Missing("UserDDMPolysOverTrimmedSrf");
    case VP_OBJ_POLY:
        // A VP_OBJ_POLY object can hold something other than polygons; such an object leaves the
        // switch and gets the type error below instead of a function name.
        if (VP_IS_POLYGON_OBJ(Obj))
            return Missing("UserDDMPolysOverPolys");
        break;
    default: break;
    }
    // Reached by every type without a case of its own and by non-polygon VP_OBJ_POLY objects.
    VornNonFatalError("Expecting either a polygonal mesh or a (trimmed) surface.");
    return nullptr;
}

VPObjectStruct *ExtremaOfFreeforms(VPObjectStruct *, const double *)
{
    return Missing("MvarCalculateExtremePoints");
}
