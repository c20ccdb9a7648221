// Polynomial circles and approximated spirals, helices and sines: B-splines
// fitted by least squares to the exact curve.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "cagd.h"
#include "cagd/crv_fit.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace {

// Samples per control point of the least-squares fits.
constexpr int kSamplesPerPoint = 8;
// Largest control point count an open fit accepts; FitOpen reports anything above it.
constexpr int kMaxPoints = 4096;
// The tolerance search for circles gives up beyond this many spans.
constexpr int kMaxCircleSpans = 512;

using Curve3 = std::function<void(double t, double P[3])>;

// A B-spline of Order over Spans uniform spans whose breaks have
// Multiplicity, fitted to F on [0, 1], E3.
CagdCrvStruct *FitCurve(const Curve3 &F, int Order, bool Periodic, int Spans, int Multiplicity)
{
    // UniformKnots sets length, which sizes both the sampling and the curve, so it has to run
    // before either.
    int length = 0;
    const std::vector<double> kv = UniformKnots(Spans, Multiplicity, Order, Periodic, length);
    // Short curves still get 64 samples: length 5 would give 40 and is raised to 64, while length
    // 10 gives 80.
    const int samples = std::max(kSamplesPerPoint * length, 64);
    std::vector<double> params, targets;
    for (int s = 0; s < samples; ++s) {
        // A closed curve's last sample would repeat its first.
        const double t = Periodic ? static_cast<double>(s) / samples
                                  : static_cast<double>(s) / (samples - 1);
        double p[3];
        F(t, p);
        params.push_back(t);
        // Targets are stored flat as x, y, z triples, matching the dimension 3 passed to
        // FitPoints.
        targets.insert(targets.end(), p, p + 3);
    }
    // CrvPtr owns the curve until release, so a failed fit frees it on return.
    CrvPtr crv(BspPeriodicCrvNew(length, Order, Periodic, CAGD_PT_E3_TYPE));
    if (!crv)
        return nullptr;
    // The control points are solved for kv, so the default knots from the constructor must be
    // replaced by it or the curve would not match its fit.
    std::copy(kv.begin(), kv.end(), crv->KnotVector);
    // Points + 1 steps over the weight slot, so the solution lands directly in the x, y and z
    // arrays.
    if (!FitPoints(kv.data(), length, Order, Periodic, params, targets, 3, crv->Points + 1))
        return nullptr;
    return crv.release();
}

// An open fit with Length control points (Length >= Order) over uniform knots.
CagdCrvStruct *FitOpen(const Curve3 &F, int Length, int Order)
{
    if (Order < 2 || Order > CAGD_MAX_ORDER || Length < Order || Length > kMaxPoints) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // Simple interior knots give Length - Order + 1 spans: 10 points of order 4 make 7 spans.
    return FitCurve(F, Order, false, Length - Order + 1, 1);
}

// Control points for a number of turns, rounded up: 2.5 turns at 9 per turn is 22.5, giving 23.
// The result is at least Order, the fewest FitOpen takes. Clamping happens in double, before the
// cast, so a huge product cannot overflow int; it becomes kMaxPoints + 1, which FitOpen then
// rejects.
int PointsFor(double Turns, int PerTurn, int Order)
{
    const double n = std::ceil(std::fabs(Turns) * PerTurn);
    return static_cast<int>(std::clamp(n, static_cast<double>(Order),
                                       static_cast<double>(kMaxPoints + 1)));
}

} // namespace

extern "C" {

CagdCrvStruct *BspCrvCreatePCircle(const double Center[3], double Radius)
try {
    // The negated comparison also refuses a NaN radius, which Radius <= 0.0 would let through.
    if (!(Radius > 0.0) || !std::isfinite(Radius)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    CagdCrvStruct *crv = BspCrvCreateUnitPCircle();
    if (crv == nullptr)
        return nullptr;
    // Scaling and shifting the control points moves the whole curve the same way, because
    // polynomial B-spline basis functions sum to one. The curve is changed in place.
    for (int i = 0; i < crv->Length; ++i)
        for (int c = 0; c < 3; ++c)
            crv->Points[c + 1][i] = Center[c] + Radius * crv->Points[c + 1][i];
    return crv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BspCrvCreatePCircleTol(const double Center[3], double Radius, int Order,
                                      int Continuity, double Tolerance)
try {
    // Below a relative 1e-12 rounding decides: no fit can be trusted there.
    if (!(Radius > 0.0) || !(Tolerance > 1e-12 * Radius) || Order < 3 || Order > CAGD_MAX_ORDER) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // A knot of multiplicity m leaves Order - 1 - m continuous derivatives. For order 4,
    // Continuity 2 gives simple knots and Continuity 0 gives triple ones; requests outside 0 to
    // Order - 2 are clamped.
    const int multiplicity = Order - 1 - std::clamp(Continuity, 0, Order - 2);
    const Curve3 circle = [&](double t, double P[3]) {
        P[0] = Center[0] + Radius * std::cos(2 * M_PI * t);
        P[1] = Center[1] + Radius * std::sin(2 * M_PI * t);
        P[2] = Center[2];
    };
    // Spans grow by about a quarter each time, and by at least one: 4, 5, 6, 7, 8, 10, 12, 15, 18
    // and so on. A failed fit ends the search at once.
    for (int spans = 4; spans <= kMaxCircleSpans; spans += std::max(1, spans / 4)) {
        CrvPtr crv(FitCurve(circle, Order, true, spans, multiplicity));
        if (!crv)
            return nullptr;
        // The radial error, checked between the fitted samples too.
        double worst = 0.0;
        // That is 32 checks per control point, four times the usual fitting density. The end value
        // t = 1 is left out because it repeats t = 0 on the closed curve.
        const int checks = 4 * kSamplesPerPoint * crv->Length;
        for (int s = 0; s < checks; ++s) {
            double p[3];
            if (!CagdCrvEvalToE3(crv.get(), static_cast<double>(s) / checks, p))
                return nullptr;
            // Only the distance from the centre in the xy plane is measured, not how evenly t runs
            // around the circle.
            worst = std::max(worst,
                             std::fabs(std::hypot(p[0] - Center[0], p[1] - Center[1]) - Radius));
        }
        // The first fit within tolerance wins, so the result has the fewest spans among those
        // tried.
        if (worst <= Tolerance)
            return crv.release();
    }
    // A tolerance not reached within the span limit is reported with the same code as a bad
    // argument.
    VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
    return nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BspCrvCreateApproxSpiral(double NumLoops, double Pitch, int PtsPerLoop,
                                        int Order)
try {
    if (!(NumLoops > 0.0) || PtsPerLoop < 1) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // Angle and radius both grow linearly from the origin, so the radius gains Pitch per loop: 3
    // loops of pitch 2 end at radius 6.
    const Curve3 spiral = [&](double t, double P[3]) {
        const double angle = 2 * M_PI * NumLoops * t, radius = Pitch * NumLoops * t;
        P[0] = radius * std::cos(angle);
        P[1] = radius * std::sin(angle);
        P[2] = 0.0;
    };
    // Order doubles as the minimum point count, so a small part of a loop still gets enough points
    // for one span.
    return FitOpen(spiral, PointsFor(NumLoops, PtsPerLoop, Order), Order);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BspCrvCreateApproxHelix(double NumLoops, double Pitch, double Radius,
                                       int PtsPerLoop, int Order)
try {
    if (!(NumLoops > 0.0) || PtsPerLoop < 1) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // The helix runs around the z axis from (Radius, 0, 0), rising by Pitch per loop; 3 loops of
    // pitch 2 end at z = 6.
    const Curve3 helix = [&](double t, double P[3]) {
        const double angle = 2 * M_PI * NumLoops * t;
        P[0] = Radius * std::cos(angle);
        P[1] = Radius * std::sin(angle);
        P[2] = Pitch * NumLoops * t;
    };
    return FitOpen(helix, PointsFor(NumLoops, PtsPerLoop, Order), Order);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *BspCrvCreateApproxSine(double NumCycles, int PtsPerCycle, int Order)
try {
    if (!(NumCycles > 0.0) || PtsPerCycle < 1) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // x is the angle in radians and the amplitude is 1, so 2 cycles cover x from 0 to 4 pi.
    const Curve3 sine = [&](double t, double P[3]) {
        const double x = 2 * M_PI * NumCycles * t;
        P[0] = x;
        P[1] = std::sin(x);
        P[2] = 0.0;
    };
    return FitOpen(sine, PointsFor(NumCycles, PtsPerCycle, Order), Order);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
