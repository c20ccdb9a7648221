// The EPS writer's parameters, checked once and put in the units it draws in.
#ifndef VORN_PRSR_FORMATS_EPS_SETTINGS_H
#define VORN_PRSR_FORMATS_EPS_SETTINGS_H

#include <array>
#include <string>

#include "vp.h"

namespace vorn::prsr::formats::eps {

inline constexpr const char *kSaveCaller = "VPEPSSaveFile";
inline constexpr const char *kDefaultFont = "Times-Roman";
inline constexpr double kPointsPerInch = 72.0;

using Rgb = std::array<double, 3>; // 0..1 each

enum class PointMark { Cross = 0, FullCircle = 1, HollowCircle = 2 };

struct EpsSettings {
    std::string Title;
    std::string FontName;
    double FrameSize = 0.0; // points: the side of the square the drawing is fitted into
    // Lengths below are fractions of FrameSize (the normalised drawing frame).
    double LineWidth = 0.0;
    double PointSize = 0.0;
    bool WidenEnds = false;
    double WidenEndLength = 0.0;
    double WidenEndWidthScale = 1.0;
    bool BackGround = false;
    Rgb BackGroundColor{1.0, 1.0, 1.0};
    bool ColorPS = false;
    bool Clip = false;
    std::array<double, 4> ClipBox{0.0, 0.0, 1.0, 1.0}; // XMin, YMin, XMax, YMax
    bool DepthCueWidth = false;
    bool DepthCueGray = false;
    bool OwnZNear = true, OwnZFar = true; // take the range end from the objects
    double ZNear = 0.0, ZFar = 0.0;
    PointMark Mark = PointMark::FullCircle;
};

// Params checked and converted; a value the drawing cannot use is reported
// and gives false. A font name that is not a PostScript name is reported as
// a warning and replaced by Times-Roman.
bool ReadSettings(const VPEPSSaveParamsStruct &Params, EpsSettings &Settings);

} // namespace vorn::prsr::formats::eps

#endif
