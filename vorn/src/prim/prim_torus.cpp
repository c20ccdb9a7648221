// The polygonal torus: n x n quadrilaterals.
#include <cmath>

#include "prim/prim_ff_util.h"
#include "prim/prim_mesh.h"
#include "common/exception_guard.h"

extern "C" {

// Builds a torus around Normal, as a freeform surface or as polygons according to the primitive
// type setting; the polygonal path checks the normal and radii, then lets AddTorus fill a face
// builder whose object is returned.
VPObjectStruct *PrimGenTORUSObject(const VornVecType Center, const VornVecType Normal,
                                   double Rmajor, double Rminor)
try {
    static const char *const kFunc = "PrimGenTORUSObject";
    if (!vorn::prim::PolygonalPrimitives())
        return vorn::prim::FreeformPrimitive(
            kFunc, vorn::prim::ff::TorusSrf(kFunc, Center, Normal, Rmajor, Rminor,
                                            vorn::prim::ff::RationalCircles()));
    vorn::prim::Frame frame;
    if (!vorn::prim::MakeFrame(Center, Normal, frame)) {
        VornFatalErrorPrintf("%s: zero normal\n", kFunc);
        return nullptr;
    }
    // The negated test also rejects NaN, and the finite sum rules out an infinite radius.
    if (!(Rmajor > 0.0 && Rminor > 0.0) || !std::isfinite(Rmajor + Rminor)) {
        VornFatalErrorPrintf("%s: radii %g and %g are not positive\n", kFunc, Rmajor, Rminor);
        return nullptr;
    }
    const vorn::prim::CircleTable circle(vorn::prim::CircleSegments());
    vorn::prim::FaceBuilder faces;
    // One circle table serves both directions, so the ring and the tube get the same number of
    // segments.
    vorn::prim::AddTorus(faces, frame, Rmajor, Rminor, circle, circle);
    return faces.TakeObject(kFunc);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
