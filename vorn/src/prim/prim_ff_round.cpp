// Freeform sphere and torus: surfaces of revolution about the primitive's axis.
#include <cmath>

#include "prim.h"
#include "prim/prim_ff_util.h"

using namespace vorn::prim;

namespace
{

bool PositiveRadius(const char *FuncName, const char *What, double Radius)
{
    if (Radius > 0.0 && std::isfinite(Radius))
        return true;
    VornFatalErrorPrintf("%s: %s %g is not positive\n", FuncName, What, Radius);
    return false;
}

} // namespace

extern "C" {

CagdSrfStruct *PrimGenSPHERESrf(const VornVecType Center, double Radius)
{
    static const char *const kFunc = "PrimGenSPHERESrf";
    if (Center == nullptr || !PositiveRadius(kFunc, "radius", Radius))
        return nullptr;
    const double zAxis[3] = {0.0, 0.0, 1.0};
    Frame frame;
    MakeFrame(Center, zAxis, frame);
    const bool rational = ff::RationalCircles();
    ff::CrvPtr profile(ff::ProfileHalfCircle(Radius, rational));
    ff::SrfPtr sphere(profile ? ff::RevolveAboutZ(profile.get(), rational) : nullptr);
    if (!sphere)
        return nullptr;
    ff::PlaceInFrame(sphere.get(), frame);
    return sphere.release();
}

CagdSrfStruct *PrimGenTORUSSrf(const VornVecType Center, const VornVecType Normal, double Rmajor,
                               double Rminor)
{
    static const char *const kFunc = "PrimGenTORUSSrf";
    if (Center == nullptr || Normal == nullptr || !PositiveRadius(kFunc, "major radius", Rmajor) ||
        !PositiveRadius(kFunc, "minor radius", Rminor))
        return nullptr;
    Frame frame;
    if (!MakeFrame(Center, Normal, frame)) {
        VornFatalErrorPrintf("%s: the normal has no direction\n", kFunc);
        return nullptr;
    }
    const bool rational = ff::RationalCircles();
    ff::CrvPtr profile(ff::ProfileCircle(Rmajor, Rminor, rational));
    ff::SrfPtr torus(profile ? ff::RevolveAboutZ(profile.get(), rational) : nullptr);
    if (!torus)
        return nullptr;
    ff::PlaceInFrame(torus.get(), frame);
    return torus.release();
}

} // extern "C"
