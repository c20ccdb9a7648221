// Surfaces of revolution: the tensor product of a circle (or arc) with the
// profile curve. With the circle's control points c_i read as complex numbers,
// turning a profile point p by the circle is c_i * p in the XY plane, linear in
// c_i, so the product of the two control polygons is exact for the rational
// circle. u runs around the axis (counter-clockwise), v along the profile, so
// S_u x S_v points away from the axis where the profile rises.
#include <algorithm>
#include <cmath>
#include <memory>

#include "cagd.h"
#include "cagd/srf_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;
namespace tensor = vorn::tensor;

namespace
{

struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvDeleter>;

constexpr double kDegree = M_PI / 180.0;

// The profile as a three-dimensional B-spline or Bezier curve (power curves
// converted), rational when it was.
CagdCrvStruct *PrepareProfile(const CagdCrvStruct *Crv)
{
    double a, b;
    if (!CagdCrvDomain(Crv, &a, &b))
        return nullptr;
    const CagdPointType ptype = CAGD_MAKE_PT_TYPE(CAGD_IS_RATIONAL_PT(Crv->PType), 3);
    CrvPtr coerced(CagdCoerceCrvTo(Crv, ptype, FALSE));
    if (!coerced)
        return nullptr;
    if (CAGD_IS_POWER_CRV(coerced.get()))
        return CagdCnvrtPwr2BzrCrv(coerced.get());
    return coerced.release();
}

// The circle (or arc) Circle, a B-spline in the XY plane, swept by the
// profile Profile (three coordinates).
CagdSrfStruct *Revolve(const CagdCrvStruct *Circle, const CagdCrvStruct *Profile)
{
    const bool rational = CAGD_IS_RATIONAL_PT(Circle->PType) || CAGD_IS_RATIONAL_PT(Profile->PType);
    const CagdPointType ptype = CAGD_MAKE_PT_TYPE(rational, 3);
    const bool profileBsp = CAGD_IS_BSPLINE_CRV(Profile);
    CagdSrfStruct *srf =
        BspPeriodicSrfNew(Circle->Length, Profile->Length, Circle->Order, Profile->Order, FALSE,
                          profileBsp ? Profile->Periodic : FALSE, ptype);
    if (srf == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    std::copy(Circle->KnotVector, Circle->KnotVector + CAGD_CRV_KV_LEN(Circle), srf->UKnotVector);
    if (profileBsp) {
        std::copy(Profile->KnotVector, Profile->KnotVector + CAGD_CRV_KV_LEN(Profile),
                  srf->VKnotVector);
    } else {
        for (int i = 0; i < Profile->Order; ++i) {
            srf->VKnotVector[i] = 0.0;
            srf->VKnotVector[Profile->Order + i] = 1.0;
        }
    }
    const bool circleRational = CAGD_IS_RATIONAL_PT(Circle->PType);
    const bool profileRational = CAGD_IS_RATIONAL_PT(Profile->PType);
    for (int j = 0; j < Profile->Length; ++j) {
        const double pw = profileRational ? Profile->Points[0][j] : 1.0;
        const double px = Profile->Points[1][j], py = Profile->Points[2][j],
                     pz = Profile->Points[3][j];
        for (int i = 0; i < Circle->Length; ++i) {
            // Homogeneous circle point (cw, cx, cy) times homogeneous profile point.
            const double cw = circleRational ? Circle->Points[0][i] : 1.0;
            const double cx = Circle->Points[1][i], cy = Circle->Points[2][i];
            const int index = j * Circle->Length + i;
            if (rational)
                srf->Points[0][index] = cw * pw;
            srf->Points[1][index] = cx * px - cy * py;
            srf->Points[2][index] = cx * py + cy * px;
            srf->Points[3][index] = cw * pz;
        }
    }
    return srf;
}

// Counter-clockwise polynomial arc of the unit circle: cubic spans of at most
// 90 degrees whose inner points lie along the end tangents at 4/3 tan(span/4),
// joined with matching tangents; domain [0, 1].
CagdCrvStruct *PolynomialUnitArc(double StartAngle, double EndAngle)
{
    double sweep = EndAngle - StartAngle;
    if (sweep <= 0.0)
        sweep += 360.0 * std::ceil(-sweep / 360.0);
    if (sweep <= 0.0 || sweep > 360.0)
        sweep = 360.0;
    if (sweep == 360.0 && StartAngle == 0.0)
        return BspCrvCreateUnitPCircle();
    const int spans = std::max(1, static_cast<int>(std::ceil(sweep / 90.0 - 1e-9)));
    const double span = sweep * kDegree / spans, kappa = 4.0 / 3.0 * std::tan(span / 4.0);
    CagdCrvStruct *arc = BspCrvNew(3 * spans + 1, 4, CAGD_PT_E3_TYPE);
    if (arc == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    for (int s = 0; s <= spans; ++s) {
        const double angle = StartAngle * kDegree + s * span;
        const double c = std::cos(angle), sn = std::sin(angle);
        const int at = 3 * s;
        arc->Points[1][at] = c;
        arc->Points[2][at] = sn;
        // Tangent of (cos, sin) counter-clockwise is (-sin, cos).
        if (s < spans) {
            arc->Points[1][at + 1] = c - kappa * sn;
            arc->Points[2][at + 1] = sn + kappa * c;
        }
        if (s > 0) {
            arc->Points[1][at - 1] = c + kappa * sn;
            arc->Points[2][at - 1] = sn - kappa * c;
        }
    }
    for (int i = 0; i < arc->Length; ++i)
        arc->Points[3][i] = 0.0;
    double *kv = arc->KnotVector;
    for (int i = 0; i < 4; ++i) {
        kv[i] = 0.0;
        kv[3 * spans + 1 + i] = 1.0;
    }
    for (int s = 1; s < spans; ++s)
        for (int i = 0; i < 3; ++i)
            kv[4 + 3 * (s - 1) + i] = static_cast<double>(s) / spans;
    return arc;
}

CagdCrvStruct *UnitArc(VornBType Polynomial, double StartAngle, double EndAngle)
{
    if (!std::isfinite(StartAngle) || !std::isfinite(EndAngle)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    if (Polynomial)
        return PolynomialUnitArc(StartAngle, EndAngle);
    const double origin[3] = {0.0, 0.0, 0.0};
    return CagdCrvCreateArc(origin, 1.0, StartAngle, EndAngle);
}

CagdSrfStruct *RevolveByArc(const CagdCrvStruct *Crv, VornBType Polynomial, double StartAngle,
                            double EndAngle)
{
    CrvPtr profile(PrepareProfile(Crv));
    if (!profile)
        return nullptr;
    CrvPtr arc(UnitArc(Polynomial, StartAngle, EndAngle));
    if (!arc)
        return nullptr;
    return Revolve(arc.get(), profile.get());
}

// Rows of an orthonormal right-handed frame whose third row is Axis / |Axis|.
bool AxisFrame(const double Axis[3], double Frame[3][3])
{
    const double len = std::sqrt(Axis[0] * Axis[0] + Axis[1] * Axis[1] + Axis[2] * Axis[2]);
    if (!(len > 0.0) || !std::isfinite(len)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    double *u = Frame[0], *v = Frame[1], *w = Frame[2];
    for (int i = 0; i < 3; ++i)
        w[i] = Axis[i] / len;
    // Start from the coordinate axis least aligned with w.
    const int least = std::fabs(w[0]) <= std::fabs(w[1]) && std::fabs(w[0]) <= std::fabs(w[2]) ? 0
                      : std::fabs(w[1]) <= std::fabs(w[2])                                     ? 1
                                                                                               : 2;
    double e[3] = {0.0, 0.0, 0.0};
    e[least] = 1.0;
    const double dot = e[0] * w[0] + e[1] * w[1] + e[2] * w[2];
    double ulen = 0.0;
    for (int i = 0; i < 3; ++i) {
        u[i] = e[i] - dot * w[i];
        ulen += u[i] * u[i];
    }
    ulen = std::sqrt(ulen);
    for (int i = 0; i < 3; ++i)
        u[i] /= ulen;
    v[0] = w[1] * u[2] - w[2] * u[1];
    v[1] = w[2] * u[0] - w[0] * u[2];
    v[2] = w[0] * u[1] - w[1] * u[0];
    return true;
}

// Applies the linear map M (or its transpose) to the x, y, z coordinates of
// NumPts points; homogeneous coordinates map the same way.
void MapPoints(double *const *Points, int NumPts, const double M[3][3], bool Transpose)
{
    for (int i = 0; i < NumPts; ++i) {
        const double p[3] = {Points[1][i], Points[2][i], Points[3][i]};
        for (int r = 0; r < 3; ++r)
            Points[r + 1][i] = Transpose ? M[0][r] * p[0] + M[1][r] * p[1] + M[2][r] * p[2]
                                         : M[r][0] * p[0] + M[r][1] * p[1] + M[r][2] * p[2];
    }
}

} // namespace

extern "C" {

CagdSrfStruct *CagdSurfaceRev2(const CagdCrvStruct *Crv, VornBType Polynomial, double StartAngle,
                               double EndAngle)
try {
    return RevolveByArc(Crv, Polynomial, StartAngle, EndAngle);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSurfaceRev(const CagdCrvStruct *Crv)
try {
    return RevolveByArc(Crv, FALSE, 0.0, 360.0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSurfaceRevPolynomialApprox(const CagdCrvStruct *Crv)
try {
    return RevolveByArc(Crv, TRUE, 0.0, 360.0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSurfaceRevAxis(const CagdCrvStruct *Crv, const double Axis[3])
try {
    double frame[3][3];
    if (Axis == nullptr) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    if (!AxisFrame(Axis, frame))
        return nullptr;
    CrvPtr profile(PrepareProfile(Crv));
    if (!profile)
        return nullptr;
    // Into the frame where the axis is Z, revolve, and back.
    MapPoints(profile->Points, profile->Length, frame, false);
    CrvPtr circle(BspCrvCreateUnitCircle());
    if (!circle)
        return nullptr;
    SrfPtr srf(Revolve(circle.get(), profile.get()));
    if (!srf)
        return nullptr;
    MapPoints(srf->Points, srf->ULength * srf->VLength, frame, true);
    return srf.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
