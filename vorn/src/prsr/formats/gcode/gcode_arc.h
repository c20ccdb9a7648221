// Circular and helical moves (G2 / G3) of a tool path: the arc from its centre
// or its radius, and its sampling into points.
#ifndef VORN_PRSR_FORMATS_GCODE_GCODE_ARC_H
#define VORN_PRSR_FORMATS_GCODE_GCODE_ARC_H

#include <array>
#include <string>
#include <vector>

namespace vorn::prsr::formats::gcode {

using Point3 = std::array<double, 3>;

// The plane of an arc (G17, G18, G19): the arc turns in the (First, Second)
// coordinates, counter-clockwise seen from the positive Normal axis, and moves
// linearly along Normal (a helix).
enum class ArcPlane { XY, ZX, YZ };

struct PlaneAxes {
    int First, Second, Normal;
};
PlaneAxes AxesOf(ArcPlane Plane);

struct GcodeArc {
    PlaneAxes Axes;
    double Center[2];    // in (First, Second)
    double StartAngle;   // radians
    double Sweep;        // signed radians, positive counter-clockwise, |Sweep| <= 2 pi
    double StartRadius;  // the radius at the end may differ a little (within the
    double EndRadius;    // tolerance); it changes linearly along the arc
    double StartNormal;  // the coordinate along Normal at both ends
    double EndNormal;
    Point3 End;          // the exact end point
};

// Relative tolerance of the sampling: the chord error stays below this
// fraction of the radius.
constexpr double kArcChordTolerance = 1e-3;
// The most segments one arc is cut into.
constexpr int kMaxArcSegments = 4096;

// The arc from Start to End about the centre (CenterFirst, CenterSecond) of
// the plane. Start and End at the same place give a full circle. Fails with
// Error when the centre is at the start or the two radii differ by more than
// max(0.005 mm, 1e-3 of the radius).
bool ArcFromCenter(const Point3 &Start, const Point3 &End, ArcPlane Plane, bool Clockwise,
                   double CenterFirst, double CenterSecond, GcodeArc &Arc, std::string &Error);

// The arc of radius |Radius| from Start to End: the shorter one (at most half
// a turn) for a positive Radius, the longer one for a negative. Fails when the
// ends coincide or lie farther apart than the diameter (beyond the tolerance).
bool ArcFromRadius(const Point3 &Start, const Point3 &End, ArcPlane Plane, bool Clockwise,
                   double Radius, GcodeArc &Arc, std::string &Error);

// Appends the points of Arc after its start, ending exactly at Arc.End.
void SampleArc(const GcodeArc &Arc, std::vector<Point3> &Out);

} // namespace vorn::prsr::formats::gcode

#endif
