// Bisector surfaces of primitive pairs: each built-in passes its arguments,
// in order, to one kernel function and wraps the surface it builds.
#include "VornBindBisectors.h"

#include "symb_bisect.h"

namespace
{

VPObjectStruct *Wrap(CagdSrfStruct *Srf) { return Srf != nullptr ? VPGenSRFObject(Srf) : nullptr; }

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
