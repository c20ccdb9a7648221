// Analytic surfaces (planes, cylinders, cones, spheres, tori) in closed form:
// their own parameters of a point, and exact rational B-splines over a box
// of those parameters, with the map from them to the B-spline's.
#ifndef VORN_PRSR_FORMATS_IGES_IGES_ANALYTIC_H
#define VORN_PRSR_FORMATS_IGES_IGES_ANALYTIC_H

#include <array>

#include "cagd.h"
#include "prsr/owned.h"

namespace vorn::prsr::formats::iges {

using Vec3 = std::array<double, 3>;
using Vec2 = std::array<double, 2>;

// The arc parameter of angles on an exact rational arc from Start to End
// (radians, End - Start at most a full turn), as CagdCrvCreateArc and the
// surfaces of revolution parametrise it.
class AngleParam {
public:
    AngleParam(double Start, double End);
    ~AngleParam();
    AngleParam(const AngleParam &) = delete;
    AngleParam &operator=(const AngleParam &) = delete;

    // The parameter at Angle, clamped to the arc.
    double Param(double Angle) const;

private:
    double start_, end_;
    CagdCrvStruct *arc_;
    double t0_ = 0, t1_ = 1;
};

enum class AnalyticKind { Plane, Cylinder, Cone, Sphere, Torus };

// A box of the surface's own parameters.
struct ParamBox {
    double U0, U1, V0, V1;
};

// An analytic surface in model space: a right-handed orthonormal frame
// (Origin, X, Y, Z: the axis or the normal) and its sizes. Its own
// parameters are
//   plane     (x, y) in the frame,
//   cylinder  (angle about Z from X, height along Z),
//   cone      (angle, height), the radius Radius + height tan(SemiAngle),
//   sphere    (longitude from X, latitude from the XY plane),
//   torus     (angle about Z, angle about the tube's centre circle).
struct AnalyticSurface {
    AnalyticKind Kind = AnalyticKind::Plane;
    Vec3 Origin{0, 0, 0}, X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    double Radius = 0, MinorRadius = 0, SemiAngle = 0;

    // Which parameters go once around (angles).
    bool PeriodicU() const { return Kind != AnalyticKind::Plane; }
    bool PeriodicV() const { return Kind == AnalyticKind::Torus; }
    // The parameters of P (a point on or near the surface). Defined is false
    // where an angle has no value (on the axis of a sphere or at a cone's
    // apex): that angle is then 0.
    Vec2 Native(const Vec3 &P, bool &Defined) const;
    Vec3 Eval(double U, double V) const;
    // An exact rational B-spline of the surface over Box (angles at most a
    // full turn), its directions along the two parameters; null on failure.
    CagdSrfStruct *Spline(const ParamBox &Box) const;
};

// Maps own parameters into those of AnalyticSurface::Spline(Box).
class SplineParams {
public:
    SplineParams(const AnalyticSurface &Surface, const ParamBox &Box, const CagdSrfStruct *Srf);
    Vec2 operator()(double U, double V) const;

private:
    AnalyticSurface surface_;
    ParamBox box_;
    double s0_, s1_, t0_, t1_;
    std::unique_ptr<AngleParam> uAngle_, vAngle_;
};

// The frame as a kernel matrix: local (x, y, z) to model space.
void FrameMatrix(const AnalyticSurface &Surface, VornHmgnMatType Mat);

} // namespace vorn::prsr::formats::iges

#endif
