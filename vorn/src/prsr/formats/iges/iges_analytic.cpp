// Analytic surfaces as exact rational B-splines: a plane is a bilinear patch,
// the others are profiles (a line or a circular arc in the XZ plane of the
// frame) revolved about the frame's Z axis.
#include "prsr/formats/iges/iges_analytic.h"

#include <algorithm>
#include <cmath>

#include "geom.h"

namespace vorn::prsr::formats::iges {

namespace {

// Angles are radians throughout this code, while the arc and revolution calls take degrees.
constexpr double kRadToDeg = 180.0 / M_PI;
// Each step halves the interval, so 64 of them go beyond the 53 bits of a double's precision.
constexpr int kBisections = 64;

double Dot(const Vec3 &A, const Vec3 &B)
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

// A circular arc of Radius about (CenterX, 0, 0) from angle Start to End in
// the XZ plane: (CenterX + Radius cos a, 0, Radius sin a).
CagdCrvStruct *ProfileArc(double CenterX, double Radius, double Start, double End)
{
    const double center[3] = {CenterX, 0, 0};
    CagdCrvStruct *arc = CagdCrvCreateArc(center, Radius, Start * kRadToDeg, End * kRadToDeg);
    if (arc == nullptr)
        return nullptr;
    // The arc is made in the XY plane and then turned about X. Points are row vectors, so row 1
    // sends Y to Z and row 2 sends Z to -Y, a rotation and not a mirror image.
    VornHmgnMatType yToZ;
    MatGenUnitMat(yToZ);
    yToZ[1][1] = 0;
    yToZ[1][2] = 1;
    yToZ[2][1] = -1;
    yToZ[2][2] = 0;
    CagdCrvMatTransform(arc, yToZ);
    return arc;
}

// The line from (R0, 0, Z0) to (R1, 0, Z1), parameter 0 .. 1.
CagdCrvStruct *ProfileLine(double R0, double Z0, double R1, double Z1)
{
    CagdCrvStruct *line = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    if (line == nullptr)
        return nullptr;
    // Points is indexed by coordinate first (1 to 3 for X, Y, Z) and by control point second.
    line->Points[1][0] = R0;
    line->Points[2][0] = 0;
    line->Points[3][0] = Z0;
    line->Points[1][1] = R1;
    line->Points[2][1] = 0;
    line->Points[3][1] = Z1;
    // Doubled end knots make the line start and end exactly on its two control points.
    const double knots[] = {0, 0, 1, 1};
    std::copy(std::begin(knots), std::end(knots), line->KnotVector);
    return line;
}

} // namespace

// Keeps a unit arc over the same angles, on which Param can look up the parameter that belongs to
// an angle. A rational arc does not run through its angles at an even rate, so linear scaling
// would be wrong between the ends.
AngleParam::AngleParam(double Start, double End) : start_(Start), end_(End)
{
    const double origin[3] = {0, 0, 0};
    arc_ = CagdCrvCreateArc(origin, 1.0, Start * kRadToDeg, End * kRadToDeg);
    if (arc_ != nullptr)
        CagdCrvDomain(arc_, &t0_, &t1_);
}

AngleParam::~AngleParam()
{
    CagdCrvFree(arc_);
}

// Inverts the arc by bisection. Angles outside the range give the nearer end of the domain, and a
// missing arc or a sweep that is not positive gives its start.
double AngleParam::Param(double Angle) const
{
    const double sweep = end_ - start_;
    const double target = Angle - start_;
    if (arc_ == nullptr || !(sweep > 0))
        return t0_;
    if (target <= 1e-15 * sweep)
        return t0_;
    // The ends are answered without a search. On a full circle the end point coincides with the
    // start and its angle would be read as 0.
    if (target >= sweep * (1 - 1e-15))
        return t1_;
    // The angle grows with the parameter; inside the arc it stays below a
    // full turn from the start.
    double low = t0_, high = t1_;
    const double c = std::cos(start_), s = std::sin(start_);
    for (int i = 0; i < kBisections && high - low > 0; ++i) {
        const double mid = 0.5 * (low + high);
        double p[3];
        CagdCrvEvalToE3(arc_, mid, p);
        // The angle of the point measured from the start direction. With a start at 90 degrees,
        // the point (-1, 0) gives atan2(1, 0), a turn of 90 degrees.
        double turned = std::atan2(c * p[1] - s * p[0], c * p[0] + s * p[1]);
        // atan2 returns -pi to pi; moving negative values up by a full turn makes the angle grow
        // steadily along arcs longer than half a circle.
        if (turned < 0)
            turned += 2 * M_PI;
        if (turned < target)
            low = mid;
        else
            high = mid;
    }
    return 0.5 * (low + high);
}

// The inverse of Eval for points on the surface: U is the angle about Z, and V is a height or a
// second angle. On the axis U has no meaning, so Defined is false and U is 0, while V is still
// computed.
Vec2 AnalyticSurface::Native(const Vec3 &P, bool &Defined) const
{
    const Vec3 d = {P[0] - Origin[0], P[1] - Origin[1], P[2] - Origin[2]};
    const double x = Dot(d, X), y = Dot(d, Y), z = Dot(d, Z);
    Defined = true;
    if (Kind == AnalyticKind::Plane)
        return {x, y};
    const double radial = std::hypot(x, y);
    const double size = std::max({Radius, MinorRadius, std::fabs(z), 1e-300});
    // The tolerance scales with the surface: if the largest size is 5, points within 5e-12 of the
    // axis count as lying on it.
    Defined = radial > 1e-12 * size;
    const double angle = Defined ? std::atan2(y, x) : 0.0;
    switch (Kind) {
    case AnalyticKind::Sphere:
        return {angle, std::atan2(z, radial)};
    case AnalyticKind::Torus:
        // Measured about the centre of the tube. With Radius 5, a point at radial distance 5 and
        // height 1 gives pi/2, the top of the tube.
        return {angle, std::atan2(z, radial - Radius)};
    default:
        return {angle, z};
    }
}

Vec3 AnalyticSurface::Eval(double U, double V) const
{
    double x = 0, y = 0, z = 0;
    switch (Kind) {
    case AnalyticKind::Plane:
        x = U;
        y = V;
        break;
    case AnalyticKind::Cylinder:
    case AnalyticKind::Cone: {
        // V is the height along the axis, not the length along the slope. Radius 2 and a half
        // angle of 45 degrees give a radius of 5 at V = 3.
        const double r = Kind == AnalyticKind::Cone ? Radius + V * std::tan(SemiAngle) : Radius;
        x = r * std::cos(U);
        y = r * std::sin(U);
        z = V;
        break;
    }
    case AnalyticKind::Sphere:
        x = Radius * std::cos(V) * std::cos(U);
        y = Radius * std::cos(V) * std::sin(U);
        z = Radius * std::sin(V);
        break;
    case AnalyticKind::Torus:
        x = (Radius + MinorRadius * std::cos(V)) * std::cos(U);
        y = (Radius + MinorRadius * std::cos(V)) * std::sin(U);
        z = MinorRadius * std::sin(V);
        break;
    }
    Vec3 p;
    for (size_t c = 0; c < 3; ++c)
        p[c] = Origin[c] + x * X[c] + y * Y[c] + z * Z[c];
    return p;
}

// The axes are rows 0 to 2 and the origin is row 3, for points taken as row vectors. This gives
// the same Origin + x X + y Y + z Z as Eval.
void FrameMatrix(const AnalyticSurface &Surface, VornHmgnMatType Mat)
{
    const Vec3 *rows[4] = {&Surface.X, &Surface.Y, &Surface.Z, &Surface.Origin};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c)
            Mat[r][c] = (*rows[r])[static_cast<size_t>(c)];
        Mat[r][3] = r == 3 ? 1.0 : 0.0;
    }
}

// Builds the patch for Box in the surface's own frame and moves it into place last. The caller
// receives the new surface, or null if any step failed.
CagdSrfStruct *AnalyticSurface::Spline(const ParamBox &Box) const
{
    CagdSrfStruct *srf = nullptr;
    if (Kind == AnalyticKind::Plane) {
        srf = CagdPrimPlaneSrf(Box.U0, Box.V0, Box.U1, Box.V1, 0.0);
    } else {
        Owned<CagdCrvStruct, CagdCrvFree> profile;
        switch (Kind) {
        case AnalyticKind::Cylinder:
            profile.reset(ProfileLine(Radius, Box.V0, Radius, Box.V1));
            break;
        case AnalyticKind::Cone: {
            const double slope = std::tan(SemiAngle);
            profile.reset(ProfileLine(Radius + Box.V0 * slope, Box.V0, Radius + Box.V1 * slope,
                                      Box.V1));
            break;
        }
        case AnalyticKind::Sphere:
            profile.reset(ProfileArc(0.0, Radius, Box.V0, Box.V1));
            break;
        // Only the torus gets here, as planes were handled above. Its profile is the tube's
        // circle, centred at Radius from the axis.
        default:
            profile.reset(ProfileArc(Radius, MinorRadius, Box.V0, Box.V1));
            break;
        }
        if (profile == nullptr)
            return nullptr;
        // V runs along the profile and U is the angle of revolution, so Box.U0 and Box.U1 bound
        // the turn. The profile stays owned here and is freed on return.
        srf = CagdSurfaceRev2(profile.get(), FALSE, Box.U0 * kRadToDeg, Box.U1 * kRadToDeg);
    }
    if (srf == nullptr)
        return nullptr;
    VornHmgnMatType frame;
    FrameMatrix(*this, frame);
    CagdSrfMatTransform(srf, frame);
    return srf;
}

// Box must be the one Srf was built from, because it ties the native ranges to the spline's
// domain.
SplineParams::SplineParams(const AnalyticSurface &Surface, const ParamBox &Box,
                           const CagdSrfStruct *Srf)
    : surface_(Surface), box_(Box)
{
    CagdSrfDomain(Srf, &s0_, &s1_, &t0_, &t1_);
    if (Surface.PeriodicU())
        uAngle_ = std::make_unique<AngleParam>(Box.U0, Box.U1);
    // Only these two have an arc as profile. The other kinds are straight in V and need no angle
    // lookup.
    if (Surface.Kind == AnalyticKind::Sphere || Surface.Kind == AnalyticKind::Torus)
        vAngle_ = std::make_unique<AngleParam>(Box.V0, Box.V1);
}

// Maps native parameters to spline parameters, by arc lookup for angles and linearly for the rest.
// With V0 = 2 and V1 = 6, V = 3 lands a quarter of the way through the domain. A linear direction
// needs a box of nonzero width.
Vec2 SplineParams::operator()(double U, double V) const
{
    const double s = uAngle_ != nullptr ? uAngle_->Param(U)
                                        : s0_ + (U - box_.U0) / (box_.U1 - box_.U0) * (s1_ - s0_);
    const double t = vAngle_ != nullptr ? vAngle_->Param(V)
                                        : t0_ + (V - box_.V0) / (box_.V1 - box_.V0) * (t1_ - t0_);
    // Rounding, or a point just outside the box, could leave the domain, so both results are held
    // inside it.
    return {std::clamp(s, s0_, s1_), std::clamp(t, t0_, t1_)};
}

} // namespace vorn::prsr::formats::iges
