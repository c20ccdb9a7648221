// Arc geometry of G2 / G3 moves.
#include "prsr/formats/gcode/gcode_arc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace vorn::prsr::formats::gcode {

namespace {

// Turns the two ways of giving an arc, by centre or by radius, into one GcodeArc, and cuts that
// into points. ArcFromCenter and ArcFromRadius check their input first and fill Arc only once it
// has passed, so a failed call leaves Arc untouched and sets Error. Both work in the two in-plane
// coordinates chosen by AxesOf, while the third runs linearly from start to end. SampleArc then
// relies on the signed sweep and the two radii they stored.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Radius mismatch allowed between the start and the end of an arc: files
// round their coordinates, so the two never agree exactly.
constexpr double kRadiusAbsoluteTolerance = 0.005; // mm
constexpr double kRadiusRelativeTolerance = 1e-3;

// The absolute part rules up to a radius of 5 mm and the relative part beyond it: radius 2 allows
// 0.005, radius 100 allows 0.1.
double RadiusTolerance(double Radius)
{
    return std::max(kRadiusAbsoluteTolerance, kRadiusRelativeTolerance * Radius);
}

std::string Text(double Value)
{
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.6g", Value);
    return buf;
}

void SetEnds(const Point3 &Start, const Point3 &End, PlaneAxes Axes, GcodeArc &Arc)
{
    Arc.Axes = Axes;
    Arc.StartNormal = Start[Axes.Normal];
    Arc.EndNormal = End[Axes.Normal];
    Arc.End = End;
}

} // namespace

// Each triple is a cyclic shift of X, Y, Z, which keeps positive angles counter-clockwise seen
// from the positive normal. For ZX the first coordinate is therefore Z, and centres must be passed
// in that order.
PlaneAxes AxesOf(ArcPlane Plane)
{
    switch (Plane) {
    case ArcPlane::ZX:
        return {2, 0, 1};
    case ArcPlane::YZ:
        return {1, 2, 0};
    case ArcPlane::XY:
    default:
        return {0, 1, 2};
    }
}

bool ArcFromCenter(const Point3 &Start, const Point3 &End, ArcPlane Plane, bool Clockwise,
                   double CenterFirst, double CenterSecond, GcodeArc &Arc, std::string &Error)
{
    const PlaneAxes axes = AxesOf(Plane);
    const double s0 = Start[axes.First] - CenterFirst, s1 = Start[axes.Second] - CenterSecond;
    const double e0 = End[axes.First] - CenterFirst, e1 = End[axes.Second] - CenterSecond;
    const double startRadius = std::hypot(s0, s1), endRadius = std::hypot(e0, e1);
    // This has to come first: a NaN radius makes the comparisons below false and would slip
    // through them.
    if (!std::isfinite(startRadius) || !std::isfinite(endRadius)) {
        Error = "arc radius out of range";
        return false;
    }
    if (startRadius <= 1e-9) {
        Error = "arc centre at its start point";
        return false;
    }
    if (std::fabs(startRadius - endRadius) > RadiusTolerance(std::max(startRadius, endRadius))) {
        Error = "arc radius differs at start (" + Text(startRadius) + ") and end (" +
                Text(endRadius) + ")";
        return false;
    }
    SetEnds(Start, End, axes, Arc);
    Arc.Center[0] = CenterFirst;
    Arc.Center[1] = CenterSecond;
    Arc.StartRadius = startRadius;
    Arc.EndRadius = endRadius;
    Arc.StartAngle = std::atan2(s1, s0);
    const double closeTogether = 1e-9 * (1.0 + startRadius);
    // Only in-plane distance counts, so ends that differ just along the normal give one full
    // helical turn. Angles cannot settle this case, as their difference would be about zero.
    if (std::hypot(e0 - s0, e1 - s1) <= closeTogether) {
        Arc.Sweep = Clockwise ? -kTwoPi : kTwoPi;
        return true;
    }
    // The raw difference may have the wrong sign for the direction and is shifted by full turns.
    // From pi/2 to 0 it is -pi/2: clockwise keeps that, counter-clockwise gets 3 pi/2.
    double sweep = std::atan2(e1, e0) - Arc.StartAngle;
    if (Clockwise) {
        while (sweep >= 0.0)
            sweep -= kTwoPi;
    } else {
        while (sweep <= 0.0)
            sweep += kTwoPi;
    }
    Arc.Sweep = sweep;
    return true;
}

bool ArcFromRadius(const Point3 &Start, const Point3 &End, ArcPlane Plane, bool Clockwise,
                   double Radius, GcodeArc &Arc, std::string &Error)
{
    const PlaneAxes axes = AxesOf(Plane);
    const double d0 = End[axes.First] - Start[axes.First];
    const double d1 = End[axes.Second] - Start[axes.Second];
    const double chord = std::hypot(d0, d1);
    const double radius = std::fabs(Radius);
    if (chord <= 1e-9 * (1.0 + radius)) {
        Error = "arc by radius R with coinciding ends";
        return false;
    }
    if (radius <= 1e-9) {
        Error = "arc of zero radius";
        return false;
    }
    const double half = 0.5 * chord;
    if (!std::isfinite(chord) || !std::isfinite(radius * radius)) {
        Error = "arc radius out of range";
        return false;
    }
    // Half a chord slightly over the radius is accepted as rounding. With R 10 and chord 20.01,
    // half is 10.005 against a limit of 10.01; the height is then clamped to 0, the centre falls
    // on the midpoint, the stored radius becomes 10.005 and the sweep is pi.
    if (half > radius + RadiusTolerance(radius)) {
        Error = "arc radius " + Text(radius) + " is shorter than half the chord (" +
                Text(half) + ")";
        return false;
    }
    // The centre lies on the chord's bisector, to the left of the travel for
    // a counter-clockwise short arc and to the right for a clockwise one; the
    // long arc takes the other side.
    const double height = std::sqrt(std::max(0.0, radius * radius - half * half));
    // From (0,0) to (6,0) with R 5, half is 3 and height 4. Counter-clockwise takes the left side,
    // centre (3,4), and sweeps 1.287; R -5 takes centre (3,-4) and sweeps 2 pi - 1.287 = 4.996.
    const bool leftSide = (Clockwise == (Radius < 0.0));
    const double side = leftSide ? 1.0 : -1.0;
    const double mid0 = Start[axes.First] + 0.5 * d0, mid1 = Start[axes.Second] + 0.5 * d1;
    const double center0 = mid0 - side * height * d1 / chord;
    const double center1 = mid1 + side * height * d0 / chord;
    SetEnds(Start, End, axes, Arc);
    Arc.Center[0] = center0;
    Arc.Center[1] = center1;
    Arc.StartRadius = Arc.EndRadius = std::max(radius, half);
    Arc.StartAngle =
        std::atan2(Start[axes.Second] - center1, Start[axes.First] - center0);
    const double shortSweep = 2.0 * std::asin(std::min(1.0, half / radius));
    const double magnitude = Radius < 0.0 ? kTwoPi - shortSweep : shortSweep;
    Arc.Sweep = Clockwise ? -magnitude : magnitude;
    return true;
}

// The tolerance is relative to the radius, so one largest step, about 0.0895 radians, fits all
// arcs: a quarter turn gets 18 segments and a full one 71. The start point is left out because the
// path already holds it.
void SampleArc(const GcodeArc &Arc, std::vector<Point3> &Out)
{
    // A chord of angle a has the error r (1 - cos(a / 2)).
    static const double maxStep = 2.0 * std::acos(1.0 - kArcChordTolerance);
    const int segments = std::clamp(
        static_cast<int>(std::floor(std::fabs(Arc.Sweep) / maxStep)) + 1, 1, kMaxArcSegments);
    for (int k = 1; k < segments; ++k) {
        const double t = static_cast<double>(k) / segments;
        const double angle = Arc.StartAngle + t * Arc.Sweep;
        // Blending the radius spreads a small mismatch between the ends over the whole arc instead
        // of leaving a jump at its end.
        const double radius = Arc.StartRadius + t * (Arc.EndRadius - Arc.StartRadius);
        Point3 p{};
        p[Arc.Axes.First] = Arc.Center[0] + radius * std::cos(angle);
        p[Arc.Axes.Second] = Arc.Center[1] + radius * std::sin(angle);
        p[Arc.Axes.Normal] = Arc.StartNormal + t * (Arc.EndNormal - Arc.StartNormal);
        Out.push_back(p);
    }
    Out.push_back(Arc.End);
}

} // namespace vorn::prsr::formats::gcode
