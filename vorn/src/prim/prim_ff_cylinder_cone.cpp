// Freeform cylinder and cones: the side is the revolution of a segment about
// the axis, the caps flat disks; the chain is the side, then the bottom cap
// (at Center), then the top cap (at Center + Axis): callers take the pieces
// in that order.
#include <cmath>

#include "prim.h"
#include "prim/prim_ff_util.h"
#include "common/exception_guard.h"

using namespace vorn::prim;

namespace
{

// Builds cylinders and cones as chains of surfaces, sized by a radius at each end of the axis. The
// entry points call RevolvedBandSrf, which checks its input, revolves a profile about Z, appends
// the caps and only then moves the whole chain to the requested centre and axis. Smart pointers
// hold the pieces until the finished chain is released to the caller, so an early return leaks
// nothing.
bool ValidRadius(const char *FuncName, double Radius)
{
    if (Radius >= 0.0 && std::isfinite(Radius))
        return true;
    VornFatalErrorPrintf("%s: radius %g is negative\n", FuncName, Radius);
    return false;
}

// Stricter than ValidRadius in refusing 0, for the shapes whose single radius must span an area;
// NaN and infinity fail in both.
bool PositiveRadius(const char *FuncName, double Radius)
{
    if (Radius > 0.0 && std::isfinite(Radius))
        return true;
    VornFatalErrorPrintf("%s: radius %g is not positive\n", FuncName, Radius);
    return false;
}

} // namespace

namespace vorn::prim::ff
{

CagdSrfStruct *RevolvedBandSrf(const char *FuncName, const double Center[3], const double Axis[3],
                               double R0, double R1, int Caps, bool Rational)
{
    // The pointers are tested first and give null without a message; a bad radius is reported by
    // ValidRadius, and R0 is tested before R1.
    if (Center == nullptr || Axis == nullptr || !ValidRadius(FuncName, R0) ||
        !ValidRadius(FuncName, R1))
        return nullptr;
    // A single zero radius is a cone's tip, but two would leave a bare line with no surface.
    if (!(R0 > 0.0 || R1 > 0.0)) {
        VornFatalErrorPrintf("%s: both radii are zero\n", FuncName);
        return nullptr;
    }
    Frame frame;
    if (!MakeFrame(Center, Axis, frame)) {
        VornFatalErrorPrintf("%s: the axis has no direction\n", FuncName);
        return nullptr;
    }
    // Axis carries the height in its length: (0, 3, 4) gives 5.
    const double height = std::sqrt(Axis[0] * Axis[0] + Axis[1] * Axis[1] + Axis[2] * Axis[2]);
    CrvPtr profile(ProfileSegment(R0, R1, height));
    // Revolving is skipped when the profile could not be made, and the test below then covers both
    // failures.
    SrfPtr chain(profile ? RevolveAboutZ(profile.get(), Rational) : nullptr);
    if (!chain)
        return nullptr;
    // A tip gets no cap even if one is asked for, so the chain's length varies: with R0 = 0 and
    // both flags set, the top cap comes second.
    if ((Caps & PRIM_CAP_BOTTOM) && R0 > 0.0) {
        CagdSrfStruct *bottom = Disk(R0, 0.0, false, Rational);
        if (bottom == nullptr)
            return nullptr;
        Append(chain, bottom);
    }
    if ((Caps & PRIM_CAP_TOP) && R1 > 0.0) {
        // Still in local coordinates, where the top lies at z = height.
        CagdSrfStruct *top = Disk(R1, height, true, Rational);
        if (top == nullptr)
            return nullptr;
        Append(chain, top);
    }
    // Must come after the caps are appended, as they too are built about the local Z axis.
    PlaceInFrame(chain.get(), frame);
    return chain.release();
}

} // namespace vorn::prim::ff

extern "C" {

CagdSrfStruct *PrimGenCYLINSrf(const VornVecType Center, const VornVecType Axis, double Radius,
                               int Caps)
try {
    static const char *const kFunc = "PrimGenCYLINSrf";
    if (!PositiveRadius(kFunc, Radius))
        return nullptr;
    return ff::RevolvedBandSrf(kFunc, Center, Axis, Radius, Radius, Caps, ff::RationalCircles());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *PrimGenCONESrf(const VornVecType Center, const VornVecType Axis, double Radius,
                              int Caps)
try {
    static const char *const kFunc = "PrimGenCONESrf";
    if (!PositiveRadius(kFunc, Radius))
        return nullptr;
    // The tip is at Center + Axis, where the radius is 0, so only the bottom cap flag is passed
    // on.
    return ff::RevolvedBandSrf(kFunc, Center, Axis, Radius, 0.0, Caps & PRIM_CAP_BOTTOM,
                               ff::RationalCircles());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *PrimGenCONE2Srf(const VornVecType Center, const VornVecType Axis, double Radius1,
                               double Radius2, int Caps)
try {
    // Either radius may be 0 here, so the checks are left to RevolvedBandSrf.
    return ff::RevolvedBandSrf("PrimGenCONE2Srf", Center, Axis, Radius1, Radius2, Caps,
                               ff::RationalCircles());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
