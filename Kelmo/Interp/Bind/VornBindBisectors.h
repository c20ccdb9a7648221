// Bisector surfaces of pairs of simple primitives (points, lines, planes,
// spheres, cylinders, cones, tori): the BSCT* built-ins; bisectors of plane
// curves (CBISECTOR2D), of space curves (CBISECTOR3D, CALPHASECTOR) and of a
// surface and a point (SBISECTOR); bisectors on the unit sphere (SPRBISECT).
#ifndef KELMO_INTERP_VORN_BIND_BISECTORS_H
#define KELMO_INTERP_VORN_BIND_BISECTORS_H

#include "vp.h"

// Declares the built-ins that construct the bisector of two primitives, or of curves and surfaces
// held in script objects. Points, vectors and single numbers are passed by address as doubles, and
// results come back as VPObjectStruct pointers. The functions for primitive pairs take bare
// coordinates, while the last five take script objects and so work on freeforms. Where a primitive
// lacks a parameter, its placement is fixed by the function, and the caller has to bring the other
// primitive into that frame. Some pairs take a Size and others do not, so the signatures are not
// interchangeable.
VPObjectStruct *PlanePointBisector(const double *Pt, const double *Size);
VPObjectStruct *CylinPointBisector(const double *CylPt, const double *CylDir, const double *CylRad,
                                   const double *Pt, const double *Size);
VPObjectStruct *ConePointBisector(const double *Apex, const double *Dir, const double *Angle,
                                  const double *Pt, const double *Size);
VPObjectStruct *SpherePointBisector(const double *Cntr, const double *Rad, const double *Pt);
VPObjectStruct *TorusPointBisector(const double *Cntr, const double *Dir, const double *Major,
                                   const double *Minor, const double *Pt);
// Neither the plane nor a point of the line is a parameter, so a caller can vary the line's
// direction and the size but not where either primitive stands.
VPObjectStruct *PlaneLineBisector(const double *LineDir, const double *Size);
VPObjectStruct *ConeLineBisector(const double *Dir, const double *Angle, const double *LineDir,
                                 const double *Size);
// The line has no parameters at all: a sphere and a line in general position must first be moved
// so that the line falls where this function takes it to be.
VPObjectStruct *SphereLineBisector(const double *Cntr, const double *Rad, const double *Size);
VPObjectStruct *SpherePlaneBisector(const double *Cntr, const double *Rad, const double *Size);
VPObjectStruct *CylinPlaneBisector(const double *CylPt, const double *CylDir, const double *CylRad,
                                   const double *Size);
VPObjectStruct *ConePlaneBisector(const double *Apex, const double *Dir, const double *Angle,
                                  const double *Size);
VPObjectStruct *SphereSphereBisector(const double *Cntr1, const double *Rad1, const double *Cntr2,
                                     const double *Rad2);
VPObjectStruct *CylinSphereBisector(const double *CylPt, const double *CylDir,
                                    const double *CylRad, const double *Cntr, const double *Rad,
                                    const double *Size);
// No apex is passed, so the two cones differ by axis direction and angle alone. Cones with
// separate apexes go to ConeConeBisector2, which takes no Size.
VPObjectStruct *ConeConeBisector(const double *Dir1, const double *Angle1, const double *Dir2,
                                 const double *Angle2, const double *Size);
VPObjectStruct *ConeConeBisector2(const double *Apex1, const double *Dir1, const double *Angle1,
                                  const double *Apex2, const double *Dir2, const double *Angle2);
VPObjectStruct *ConeSphereBisector(const double *Apex, const double *Dir, const double *Angle,
                                   const double *Cntr, const double *Rad, const double *Size);
VPObjectStruct *TorusSphereBisector(const double *TrsCntr, const double *TrsDir,
                                    const double *Major, const double *Minor, const double *Cntr,
                                    const double *Rad);
// One Minor serves both tori, so two tori of different minor radii cannot be expressed here.
VPObjectStruct *TorusTorusBisector(const double *Cntr1, const double *Dir1, const double *Major1,
                                   const double *Cntr2, const double *Dir2, const double *Major2,
                                   const double *Minor);
VPObjectStruct *CylinCylinBisector(const double *Pt1, const double *Dir1, const double *Rad1,
                                   const double *Pt2, const double *Dir2, const double *Rad2);
VPObjectStruct *ConeCylinBisector(const double *Apex, const double *Dir, const double *Angle,
                                  const double *CylPt, const double *CylDir, const double *CylRad);

VPObjectStruct *CurveBisectorSkel2D(VPObjectStruct *Obj, const double *A, const double *B,
                                    const double *C, const double *D, const double *E);
VPObjectStruct *CurveBisectorSkel3D(VPObjectStruct *List, const double *N);
VPObjectStruct *CurveAlphaSector(VPObjectStruct *List, const double *Alpha);
VPObjectStruct *SphericalBisector(VPObjectStruct *List, const double *X);
VPObjectStruct *SurfaceBisectorSkel(VPObjectStruct *SrfObj, const double *Pt);

#endif
