// Freeform sphere and torus: surfaces of revolution about the primitive's axis.
#include <cmath>

#include "prim.h"
#include "prim/prim_ff_util.h"
#include "common/exception_guard.h"

using namespace vorn::prim;

namespace
{

// Written as a test for what is wanted, so NaN fails it too, and isfinite turns away infinity. The
// message is issued here, so callers just return null.
bool PositiveRadius(const char *FuncName, const char *What, double Radius)
{
    if (Radius > 0.0 && std::isfinite(Radius))
        return true;
    VornFatalErrorPrintf("%s: %s %g is not positive\n", FuncName, What, Radius);
    return false;
}

} // namespace

namespace vorn::prim::ff
{

// Builds in the standard position and moves last: a half circle in the XZ plane is revolved about
// Z, then carried into the frame. The caller owns the returned surface; null means failure.
CagdSrfStruct *SphereSrf(const char *FuncName, const double Center[3], const double Axis[3],
                         double Radius, bool Rational)
{
    if (Center == nullptr || !PositiveRadius(FuncName, "radius", Radius))
        return nullptr;
    Frame frame;
    if (!MakeFrame(Center, Axis, frame)) {
        VornFatalErrorPrintf("%s: the axis has no direction\n", FuncName);
        return nullptr;
    }
    CrvPtr profile(ProfileHalfCircle(Radius, Rational));
    SrfPtr sphere(profile ? RevolveAboutZ(profile.get(), Rational) : nullptr);
    if (!sphere)
        return nullptr;
    // The move has to follow the revolution, which turns about Z through the origin and knows
    // nothing of Axis.
    PlaceInFrame(sphere.get(), frame);
    return sphere.release();
}

CagdSrfStruct *TorusSrf(const char *FuncName, const double Center[3], const double Normal[3],
                        double Rmajor, double Rminor, bool Rational)
{
    if (Center == nullptr || Normal == nullptr ||
        !PositiveRadius(FuncName, "major radius", Rmajor) ||
        !PositiveRadius(FuncName, "minor radius", Rminor))
        return nullptr;
    Frame frame;
    if (!MakeFrame(Center, Normal, frame)) {
        VornFatalErrorPrintf("%s: the normal has no direction\n", FuncName);
        return nullptr;
    }
    // The profile circle sits Rmajor from the axis: with Rmajor 5 and Rminor 1 it spans x from 4
    // to 6, the inner and outer radii of the ring.
    CrvPtr profile(ProfileCircle(Rmajor, Rminor, Rational));
    SrfPtr torus(profile ? RevolveAboutZ(profile.get(), Rational) : nullptr);
    if (!torus)
        return nullptr;
    PlaceInFrame(torus.get(), frame);
    return torus.release();
}

} // namespace vorn::prim::ff

extern "C" {

CagdSrfStruct *PrimGenSPHERESrf(const VornVecType Center, double Radius)
try {
    // The poles lie at Center plus and minus Radius along Z.
    const double zAxis[3] = {0.0, 0.0, 1.0};
    return ff::SphereSrf("PrimGenSPHERESrf", Center, zAxis, Radius, ff::RationalCircles());
} catch (...) {
    // An exception must not cross the C interface, so it ends here as a null surface.
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *PrimGenTORUSSrf(const VornVecType Center, const VornVecType Normal, double Rmajor,
                               double Rminor)
try {
    return ff::TorusSrf("PrimGenTORUSSrf", Center, Normal, Rmajor, Rminor,
                        ff::RationalCircles());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
