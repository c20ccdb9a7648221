// What the freeform primitives share: the rational/polynomial setting,
// circles and profiles in the standard position (axis Z through the origin),
// flat round caps, and the move into the primitive's frame.
#ifndef VORN_PRIM_PRIM_FF_UTIL_H
#define VORN_PRIM_PRIM_FF_UTIL_H

#include <memory>

#include "cagd.h"
#include "prim/prim_mesh.h"

namespace vorn::prim::ff
{

struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvDeleter>;
struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;

// PrimSetSurfacePrimitiveRational's current value: exact rational circles.
bool RationalCircles();

// The circle of Radius about (CenterX, 0, 0) in the XZ plane, counter-clockwise
// seen from -Y (so that a profile of a solid of revolution faces out).
CagdCrvStruct *ProfileCircle(double CenterX, double Radius, bool Rational);
// The right half of the circle of Radius about the origin in the XZ plane,
// from the south pole (0, 0, -Radius) to the north pole.
CagdCrvStruct *ProfileHalfCircle(double Radius, bool Rational);
// The segment from (R0, 0, 0) to (R1, 0, Height).
CagdCrvStruct *ProfileSegment(double R0, double R1, double Height);

// The surface of revolution of Profile about Z (rational exact or polynomial).
CagdSrfStruct *RevolveAboutZ(const CagdCrvStruct *Profile, bool Rational);
// The flat disk of Radius at height Z about the Z axis, its normal +Z when Up.
CagdSrfStruct *Disk(double Radius, double Z, bool Up, bool Rational);

// Moves every surface of Chain from the standard position into the frame F
// (x, y, z -> F.Origin + x U + y V + z W).
void PlaceInFrame(CagdSrfStruct *Chain, const Frame &F);

// Appends Srf (owned) to the chain held by Head.
void Append(SrfPtr &Head, CagdSrfStruct *Srf);

// The solids every freeform primitive entry point is built on (the PrimGen*Srf
// forms pass PrimSetSurfacePrimitiveRational's value, the CagdPrim*Srf forms
// their own flag). Arguments are checked and failures reported under FuncName.
// The sphere about Center with its poles on Axis (only its direction counts).
CagdSrfStruct *SphereSrf(const char *FuncName, const double Center[3], const double Axis[3],
                         double Radius, bool Rational);
// Side from R0 at Center to R1 at Center + Axis, then the caps Caps asks for.
CagdSrfStruct *RevolvedBandSrf(const char *FuncName, const double Center[3], const double Axis[3],
                               double R0, double R1, int Caps, bool Rational);
CagdSrfStruct *TorusSrf(const char *FuncName, const double Center[3], const double Normal[3],
                        double Rmajor, double Rminor, bool Rational);
// Six bilinear patches of the parallelepiped Pt + a A + b B + c C (a, b, c in
// [0, 1]), normals out whatever the handedness of A, B, C.
CagdSrfStruct *ParallelepipedSrf(const char *FuncName, const double Pt[3], const double A[3],
                                 const double B[3], const double C[3]);

} // namespace vorn::prim::ff

#endif
