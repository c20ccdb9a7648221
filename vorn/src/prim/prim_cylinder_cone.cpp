// Cylinders and cones: a side of revolution about the axis with flat caps.
#include <cmath>

#include "prim/prim_ff_util.h"
#include "prim/prim_mesh.h"
#include "common/exception_guard.h"

namespace
{

// Makes cylinders, cones and truncated cones through one routine, which takes a radius at each end
// of the axis. The C entry points check or fix the radii and caps, then call it with their own
// name for error messages. It returns a freeform object or a polygon mesh, depending on the
// current primitive mode. Errors are reported and give null.
VPObjectStruct *GenRevolved(const char *FuncName, const double Center[3], const double Axis[3],
                            double R0, double R1, int Caps)
{
    // The freeform path leaves before the checks below, as RevolvedBandSrf makes its own.
    if (!vorn::prim::PolygonalPrimitives())
        return vorn::prim::FreeformPrimitive(
            FuncName, vorn::prim::ff::RevolvedBandSrf(FuncName, Center, Axis, R0, R1, Caps,
                                                      vorn::prim::ff::RationalCircles()));
    vorn::prim::Frame frame;
    if (!vorn::prim::MakeFrame(Center, Axis, frame)) {
        VornFatalErrorPrintf("%s: zero axis\n", FuncName);
        return nullptr;
    }
    // One radius may be 0, which makes a tip, but not both. The negated form also turns down NaN,
    // and the sum is infinite if either radius is.
    if (!(R0 >= 0.0 && R1 >= 0.0 && (R0 > 0.0 || R1 > 0.0)) || !std::isfinite(R0 + R1)) {
        VornFatalErrorPrintf("%s: radii %g and %g are not valid\n", FuncName, R0, R1);
        return nullptr;
    }
    const vorn::prim::CircleTable circle(vorn::prim::CircleSegments());
    vorn::prim::FaceBuilder faces;
    // The length of Axis is the height, so Axis must not be normalized beforehand.
    vorn::prim::AddRevolvedBand(faces, frame, circle, R0, R1, GMVecLength(Axis), Caps);
    return faces.TakeObject(FuncName);
}

} // namespace

extern "C" {

VPObjectStruct *PrimGenCYLINObject(const VornVecType Center, const VornVecType Axis, double Radius,
                                   int Caps)
try {
    // NaN fails this test as well; an infinite radius passes and is turned down further on.
    if (!(Radius > 0.0)) {
        VornFatalErrorPrintf("PrimGenCYLINObject: radius %g is not positive\n", Radius);
        return nullptr;
    }
    return GenRevolved("PrimGenCYLINObject", Center, Axis, Radius, Radius, Caps);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *PrimGenCONEObject(const VornVecType Center, const VornVecType Axis, double Radius,
                                  int Caps)
try {
    if (!(Radius > 0.0)) {
        VornFatalErrorPrintf("PrimGenCONEObject: radius %g is not positive\n", Radius);
        return nullptr;
    }
    // The top radius is 0, so a top cap would have no area and its flag is masked off.
    return GenRevolved("PrimGenCONEObject", Center, Axis, Radius, 0.0, Caps & PRIM_CAP_BOTTOM);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *PrimGenCONE2Object(const VornVecType Center, const VornVecType Axis, double Radius1,
                                   double Radius2, int Caps)
try {
    // No radius check here: either end may be a tip, and GenRevolved judges the pair together.
    return GenRevolved("PrimGenCONE2Object", Center, Axis, Radius1, Radius2, Caps);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
