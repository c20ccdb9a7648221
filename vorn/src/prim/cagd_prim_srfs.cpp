// The CagdPrim*Srf primitive surfaces (cagd.h): the freeform solids of
// prim_ff_util.h in the standard position, and planar rectangles.
#include <cmath>

#include "cagd.h"
#include "common/knot_vectors.h"
#include "prim/prim_ff_util.h"
#include "common/exception_guard.h"

using namespace vorn::prim;

namespace
{

// Rejects NaN, infinite and zero-width input with a message. Reversed corners pass: MinX = 5 with
// MaxX = 2 is accepted, and the surface then runs the other way along x.
bool ValidRectangle(const char *FuncName, double MinX, double MinY, double MaxX, double MaxY,
                    double ZLevel)
{
    // One sum tests all five values, since a NaN or an infinity in any of them leaves the sum
    // non-finite (opposite infinities add up to NaN).
    if (std::isfinite(MinX + MinY + MaxX + MaxY + ZLevel) && MinX != MaxX && MinY != MaxY)
        return true;
    VornFatalErrorPrintf("%s: the rectangle [%g, %g] x [%g, %g] is empty\n", FuncName, MinX, MaxX,
                         MinY, MaxY);
    return false;
}

// Points of Srf (E3, uniform open knots) placed at the Greville abscissae of
// the rectangle, which makes the map linear in u and v.
void PlaceOnRectangle(CagdSrfStruct *Srf, double MinX, double MinY, double MaxX, double MaxY,
                      double ZLevel)
{
    for (int j = 0; j < Srf->VLength; ++j) {
        // Placing points at these averages of Order - 1 consecutive knots makes the map linear.
        // With order 3 and knots 0 0 0 0.5 1 1 1 they are 0, 0.25, 0.75 and 1, so a side from 0 to
        // 8 gets points at 0, 2, 6 and 8.
        const double gv = vorn::GrevilleAbscissa(Srf->VKnotVector, Srf->VOrder, j);
        for (int i = 0; i < Srf->ULength; ++i) {
            const double gu = vorn::GrevilleAbscissa(Srf->UKnotVector, Srf->UOrder, i);
            // Points are stored row by row with u fastest, and Points[1] to Points[3] hold x, y
            // and z.
            const int k = j * Srf->ULength + i;
            Srf->Points[1][k] = MinX + (MaxX - MinX) * gu;
            Srf->Points[2][k] = MinY + (MaxY - MinY) * gv;
            Srf->Points[3][k] = ZLevel;
        }
    }
}

// A negative height is valid; the callers put it in the axis vector, so the solid then extends
// below Center.
bool ValidHeight(const char *FuncName, double Height)
{
    if (Height != 0.0 && std::isfinite(Height))
        return true;
    VornFatalErrorPrintf("%s: height %g gives no solid\n", FuncName, Height);
    return false;
}

// A band revolved about the z axis from Center up to Height, with a positive
// bottom radius.
CagdSrfStruct *BandAlongZ(const char *FuncName, const double Center[3], double BottomRadius,
                          double TopRadius, double Height, int Caps, VornBType Rational)
{
    if (!ValidHeight(FuncName, Height))
        return nullptr;
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(BottomRadius > 0.0)) {
        VornFatalErrorPrintf("%s: radius %g is not positive\n", FuncName, BottomRadius);
        return nullptr;
    }
    // The axis carries both the direction and the length of the band, which is why a zero height
    // has to be refused first.
    const double axis[3] = {0.0, 0.0, Height};
    return ff::RevolvedBandSrf(FuncName, Center, axis, BottomRadius, TopRadius, Caps,
                               Rational != 0);
}

} // namespace

extern "C" {

CagdSrfStruct *CagdPrimPlaneSrf(double MinX, double MinY, double MaxX, double MaxY, double ZLevel)
try {
    if (!ValidRectangle("CagdPrimPlaneSrf", MinX, MinY, MaxX, MaxY, ZLevel))
        return nullptr;
    // Order 2 in both directions is a bilinear patch, so the four corners are its whole control
    // net.
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    if (srf == nullptr)
        return nullptr;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            // With u fastest, i = 1 and j = 0 is point 1, the corner (MaxX, MinY).
            srf->Points[1][j * 2 + i] = i == 0 ? MinX : MaxX;
            srf->Points[2][j * 2 + i] = j == 0 ? MinY : MaxY;
            srf->Points[3][j * 2 + i] = ZLevel;
        }
    return srf;
} catch (...) {
    // No exception may cross the C interface, so it is reported here and the caller gets a null
    // pointer.
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdPrimPlaneSrfOrderLen(double MinX, double MinY, double MaxX, double MaxY,
                                        double ZLevel, int Order, int Length)
try {
    static const char *const kFunc = "CagdPrimPlaneSrfOrderLen";
    if (!ValidRectangle(kFunc, MinX, MinY, MaxX, MaxY, ZLevel))
        return nullptr;
    // Order and Length serve both directions. A linear map needs at least order 2, and an open
    // knot vector needs at least Order points: order 4 with length 3 is refused.
    if (Order < 2 || Order > CAGD_MAX_ORDER || Length < Order) {
        VornFatalErrorPrintf("%s: order %d and length %d do not make a surface\n", kFunc, Order,
                             Length);
        return nullptr;
    }
    CagdSrfStruct *srf = BspSrfNew(Length, Length, Order, Order, CAGD_PT_E3_TYPE);
    if (srf == nullptr)
        return nullptr;
    // Both knot vectors must be filled before PlaceOnRectangle, which computes the point positions
    // from them.
    vorn::FillUniformOpenKnots(srf->UKnotVector, Length, Order);
    vorn::FillUniformOpenKnots(srf->VKnotVector, Length, Order);
    PlaceOnRectangle(srf, MinX, MinY, MaxX, MaxY, ZLevel);
    return srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdPrimSphereSrf(const double Center[3], double Radius, VornBType Rational)
try {
    const double zAxis[3] = {0.0, 0.0, 1.0};
    return ff::SphereSrf("CagdPrimSphereSrf", Center, zAxis, Radius, Rational != 0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdPrimCylinderSrf(const double Center[3], double Radius, double Height,
                                   VornBType Rational, int Caps)
try {
    return BandAlongZ("CagdPrimCylinderSrf", Center, Radius, Radius, Height, Caps, Rational);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdPrimConeSrf(const double Center[3], double Radius, double Height,
                               VornBType Rational, int Caps)
try {
    // The top radius is zero, so there is no disc to close at the apex and only the bottom bit of
    // Caps is passed on.
    return BandAlongZ("CagdPrimConeSrf", Center, Radius, 0.0, Height, Caps & PRIM_CAP_BOTTOM,
                      Rational);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdPrimCone2Srf(const double Center[3], double BottomRadius, double TopRadius,
                                double Height, VornBType Rational, int Caps)
try {
    static const char *const kFunc = "CagdPrimCone2Srf";
    // Only the height is checked here; unlike the cylinder and the cone, the radii go on to
    // RevolvedBandSrf without the positive bottom radius test of BandAlongZ.
    if (!ValidHeight(kFunc, Height))
        return nullptr;
    const double axis[3] = {0.0, 0.0, Height};
    return ff::RevolvedBandSrf(kFunc, Center, axis, BottomRadius, TopRadius, Caps, Rational != 0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdPrimTorusSrf(const double Center[3], double MajorRadius, double MinorRadius,
                                VornBType Rational)
try {
    const double zAxis[3] = {0.0, 0.0, 1.0};
    return ff::TorusSrf("CagdPrimTorusSrf", Center, zAxis, MajorRadius, MinorRadius,
                        Rational != 0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
