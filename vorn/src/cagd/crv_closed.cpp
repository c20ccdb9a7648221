// Whether a curve, or a chain of curves in a surface's parameter space,
// closes on itself.
#include <algorithm>
#include <array>
#include <cmath>

#include "cagd_srf_extra.h"
#include "common/exception_guard.h"

namespace
{

// Decides closure by comparing end points within a tolerance scaled to the size of the data. A
// single curve is compared in its own space, while a chain of parameter-space curves is followed
// from the end of one piece to the start of the next and finally back to the first. For chains,
// CagdSrfSeamPeriods first finds in which directions the surface closes, so that points on
// opposite sides of a seam count as the same.
std::array<double, 3> ClosedCrvEndPoint(const CagdCrvStruct *Crv, bool AtEnd)
{
    double t0 = 0, t1 = 1;
    CagdCrvDomain(Crv, &t0, &t1);
    // The weight first when rational; a polynomial point's coordinates from 0.
    double buf[CAGD_MAX_PT_SIZE] = {};
    CagdCrvEvalToData(Crv, AtEnd ? t1 : t0, buf);
    const int n = CAGD_NUM_OF_PT_COORD(Crv->PType);
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    std::array<double, 3> out = {0, 0, 0};
    // Coordinates that the curve lacks stay 0 and so compare equal, and a zero weight yields 0
    // instead of a division by zero.
    for (int c = 0; c < n && c < 3; ++c)
        out[static_cast<size_t>(c)] = rational ? (buf[0] != 0 ? buf[c + 1] / buf[0] : 0) : buf[c];
    return out;
}

// The longest side of the box round the control points, used to scale the closing tolerance; it
// needs at least one control point.
double ClosedCrvPolygonExtent(const CagdCrvStruct *Crv)
{
    const int n = std::min(CAGD_NUM_OF_PT_COORD(Crv->PType), 3);
    double extent = 0;
    for (int c = 1; c <= n; ++c) {
        const auto [lo, hi] = std::minmax_element(Crv->Points[c], Crv->Points[c] + Crv->Length);
        extent = std::max(extent, *hi - *lo);
    }
    return extent;
}

// Two parameter-space points meet: equal within Tol, where a coordinate may
// also differ by a whole period of a seam (u1 - u0 when the surface closes
// in u).
bool ClosedCrvUVMeet(const std::array<double, 3> &A, const std::array<double, 3> &B,
                     const double Period[2], double Tol)
{
    for (int c = 0; c < 2; ++c) {
        const double d = std::fabs(A[static_cast<size_t>(c)] - B[static_cast<size_t>(c)]);
        if (d <= Tol)
            continue;
        // A period of 0 means no seam in that direction. With periods 1 and 0, u = 0 and u = 1
        // meet, but v = 0 and v = 1 do not.
        if (Period[c] > 0 && std::fabs(d - Period[c]) <= Tol)
            continue;
        return false;
    }
    return true;
}

// The surface's two boundaries across one direction coincide (sampled).
bool ClosedCrvSrfSeam(const CagdSrfStruct *Srf, CagdSrfDirType Dir, double Tol)
{
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return false;
    const bool inU = Dir == CAGD_CONST_U_DIR;
    if ((inU && Srf->UPeriodic) || (!inU && Srf->VPeriodic))
        return true;
    const int n = CAGD_NUM_OF_PT_COORD(Srf->PType);
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    // Compares nine pairs of points at equal parameters along the two boundaries, so boundaries
    // that cover the same path in opposite directions do not count as a seam.
    for (int i = 0; i <= 8; ++i) {
        const double s = (inU ? v0 + (v1 - v0) * i / 8 : u0 + (u1 - u0) * i / 8);
        double a[CAGD_MAX_PT_SIZE] = {}, b[CAGD_MAX_PT_SIZE] = {};
        if (!CagdSrfEvalToData(Srf, inU ? u0 : s, inU ? s : v0, a) ||
            !CagdSrfEvalToData(Srf, inU ? u1 : s, inU ? s : v1, b))
            return false;
        for (int c = 0; c < n; ++c) {
            const double pa = rational ? a[c + 1] / a[0] : a[c];
            const double pb = rational ? b[c + 1] / b[0] : b[c];
            if (std::fabs(pa - pb) > Tol)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" VornBType CagdIsClosedCrv(const CagdCrvStruct *Crv)
{
    if (Crv == nullptr)
        return FALSE;
    if (Crv->Periodic)
        return TRUE;
    // The tolerance grows with the curve but does not drop below 1e-6: an extent of 500 gives
    // 5e-4.
    const double tol = 1e-6 * std::max(1.0, ClosedCrvPolygonExtent(Crv));
    const auto a = ClosedCrvEndPoint(Crv, false), b = ClosedCrvEndPoint(Crv, true);
    for (size_t c = 0; c < 3; ++c)
        if (std::fabs(a[c] - b[c]) > tol)
            return FALSE;
    return TRUE;
}

// The pieces must be listed in order and all run the same way, since an end is compared with the
// next start and no piece is tried reversed.
extern "C" VornBType CagdAreClosedCrvs(const CagdCrvStruct *Crvs, const CagdSrfStruct *Srf)
try {
    if (Crvs == nullptr || Srf == nullptr)
        return FALSE;
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return FALSE;
    const double tol = 1e-6 * std::max({1.0, u1 - u0, v1 - v0});
    double period[2];
    CagdSrfSeamPeriods(Srf, 1e-9, period);
    const CagdCrvStruct *last = Crvs;
    for (const CagdCrvStruct *c = Crvs; c->Pnext != nullptr; c = c->Pnext) {
        if (c->Periodic)
            return FALSE; // a periodic piece cannot join a chain
        if (!ClosedCrvUVMeet(ClosedCrvEndPoint(c, true), ClosedCrvEndPoint(c->Pnext, false), period,
                             tol))
            return FALSE;
        last = c->Pnext;
    }
    // Crvs equals last when the list holds a single curve, and a periodic one needs no end point
    // test.
    if (Crvs == last && Crvs->Periodic)
        return TRUE;
    // Closes the loop from the last piece to the first. A single open curve is tested against
    // itself, so one running from one side of a seam to the other counts as closed.
    return ClosedCrvUVMeet(ClosedCrvEndPoint(last, true), ClosedCrvEndPoint(Crvs, false), period,
                           tol)
               ? TRUE
               : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

extern "C" VornBType CagdSrfSeamPeriods(const CagdSrfStruct *Srf, double Tol, double Period[2])
try {
    // Cleared before the checks, so a null surface still leaves zeros behind; Period itself must
    // point to two values.
    Period[0] = Period[1] = 0;
    double u0, u1, v0, v1;
    if (Srf == nullptr || !CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return FALSE;
    if (ClosedCrvSrfSeam(Srf, CAGD_CONST_U_DIR, Tol))
        Period[0] = u1 - u0;
    if (ClosedCrvSrfSeam(Srf, CAGD_CONST_V_DIR, Tol))
        Period[1] = v1 - v0;
    // TRUE means that the surface could be examined, not that it has a seam; the caller has to
    // look for a nonzero period.
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
