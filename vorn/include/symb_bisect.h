/* Bisector surfaces of two simple primitives: the points equally far from
 * a point, line, plane, sphere, cylinder, cone or torus and another one.
 *
 * Conventions shared by every function:
 * - The plane is the XY plane (z = 0). The line of SymbPlaneLineBisect and
 *   SymbConeLineBisect passes through the origin along LineDir; that of
 *   SymbSphereLineBisect is the Z axis. The cones of SymbConeConeBisect and
 *   SymbConeLineBisect have their apex at the origin.
 * - A cylinder is its axis (a point on it and a direction) and its radius; a
 *   cone is its apex, its axis direction (it opens toward +Dir) and its half
 *   opening angle in degrees (strictly between 0 and 90); a torus is its
 *   centre, its axis, its major and its minor radius (0 < minor < major).
 *   Cones are single and infinite, cylinders, lines and planes infinite.
 * - The surface is traced by the feet on the first primitive: a foot F with
 *   unit normal n gives the point F + t n at distance |t| from both
 *   primitives. Size bounds the feet along infinite directions: the square
 *   [-Size, Size]^2 of the plane around the other primitive, the axial range
 *   [-Size, Size] of lines and cylinders, the heights (0, Size] of cones.
 *   Functions without Size take the length of the first primitive's
 *   direction vector instead. Of the foot rectangle, the largest part where
 *   the bisector exists, the foot is nearest and |t| stays below ten times
 *   the configuration's size is kept, on the sheet that covers most of it.
 * - A bisector whose distance to the second primitive is a rational
 *   function of the foot (the second primitive a point, a plane or a
 *   sphere) is an exact rational B-spline surface; the others (second
 *   primitive a line, cylinder, cone or torus) are interpolating B-spline
 *   surfaces of order 6 refined until they are within 1e-8 of the
 *   configuration's size (a warning states a larger error if the refinement
 *   stops first).
 * - A new surface; null (reported) on degenerate input (zero direction,
 *   radius or size, an angle outside (0, 90), a primitive through which no
 *   bisector sheet exists). */
#ifndef VORN_SYMB_BISECT_H
#define VORN_SYMB_BISECT_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

VORN_API CagdSrfStruct *SymbPlanePointBisect(const double Pt[3], double Size);
VORN_API CagdSrfStruct *SymbCylinPointBisect(const double CylPt[3], const double CylDir[3],
                                             double CylRad, const double Pt[3], double Size);
VORN_API CagdSrfStruct *SymbConePointBisect(const double ConeApex[3], const double ConeDir[3],
                                            double ConeAngle, const double Pt[3], double Size);
VORN_API CagdSrfStruct *SymbSpherePointBisect(const double SprCntr[3], double SprRad,
                                              const double Pt[3]);
VORN_API CagdSrfStruct *SymbTorusPointBisect(const double TrsCntr[3], const double TrsDir[3],
                                             double TrsMajor, double TrsMinor, const double Pt[3]);
VORN_API CagdSrfStruct *SymbPlaneLineBisect(const double LineDir[3], double Size);
VORN_API CagdSrfStruct *SymbConeLineBisect(const double ConeDir[3], double ConeAngle,
                                           const double LineDir[3], double Size);
VORN_API CagdSrfStruct *SymbSphereLineBisect(const double SprCntr[3], double SprRad,
                                             double Size);
VORN_API CagdSrfStruct *SymbSpherePlaneBisect(const double SprCntr[3], double SprRad,
                                              double Size);
VORN_API CagdSrfStruct *SymbCylinPlaneBisect(const double CylPt[3], const double CylDir[3],
                                             double CylRad, double Size);
VORN_API CagdSrfStruct *SymbConePlaneBisect(const double ConeApex[3], const double ConeDir[3],
                                            double ConeAngle, double Size);
VORN_API CagdSrfStruct *SymbSphereSphereBisect(const double SprCntr1[3], double SprRad1,
                                               const double SprCntr2[3], double SprRad2);
VORN_API CagdSrfStruct *SymbCylinSphereBisect(const double CylPt[3], const double CylDir[3],
                                              double CylRad, const double SprCntr[3],
                                              double SprRad, double Size);
VORN_API CagdSrfStruct *SymbConeConeBisect(const double ConeDir1[3], double ConeAngle1,
                                           const double ConeDir2[3], double ConeAngle2,
                                           double Size);
VORN_API CagdSrfStruct *SymbConeConeBisect2(const double ConeApex1[3], const double ConeDir1[3],
                                            double ConeAngle1, const double ConeApex2[3],
                                            const double ConeDir2[3], double ConeAngle2);
VORN_API CagdSrfStruct *SymbConeSphereBisect(const double ConeApex[3], const double ConeDir[3],
                                             double ConeAngle, const double SprCntr[3],
                                             double SprRad, double Size);
VORN_API CagdSrfStruct *SymbTorusSphereBisect(const double TrsCntr[3], const double TrsDir[3],
                                              double TrsMajor, double TrsMinor,
                                              const double SprCntr[3], double SprRad);
/* Two tori of major radii TrsMajor1 and TrsMajor2 and the one minor radius
 * TrsMinor. */
VORN_API CagdSrfStruct *SymbTorusTorusBisect(const double TrsCntr1[3], const double TrsDir1[3],
                                             double TrsMajor1, const double TrsCntr2[3],
                                             const double TrsDir2[3], double TrsMajor2,
                                             double TrsMinor);
VORN_API CagdSrfStruct *SymbCylinCylinBisect(const double CylPt1[3], const double CylDir1[3],
                                             double CylRad1, const double CylPt2[3],
                                             const double CylDir2[3], double CylRad2);
VORN_API CagdSrfStruct *SymbConeCylinBisect(const double ConeApex[3], const double ConeDir[3],
                                            double ConeAngle, const double CylPt[3],
                                            const double CylDir[3], double CylRad);

VORN_EXTERN_C_END

#endif
