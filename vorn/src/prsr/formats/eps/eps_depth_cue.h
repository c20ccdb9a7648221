// Depth cue: smaller Z is nearer. The nearest level keeps the full line width
// and colour; the farthest is drawn thinner and lighter.
#ifndef VORN_PRSR_FORMATS_EPS_DEPTH_CUE_H
#define VORN_PRSR_FORMATS_EPS_DEPTH_CUE_H

#include "prsr/formats/eps/eps_scene.h"
#include "prsr/formats/eps/eps_settings.h"

namespace vorn::prsr::formats::eps {

// Width factor of the farthest lines, and how far their colour goes to white.
inline constexpr double kFarthestWidth = 0.25;
inline constexpr double kFarthestLightening = 0.8;

class DepthCue {
public:
    DepthCue(const EpsSettings &Settings, const Scene &Scene);
    bool Active() const { return width_ || gray_; }
    double WidthFactor(double Z) const;
    Rgb Shade(const Rgb &Color, double Z) const;

private:
    // 0 at the near end of the range, 1 at the far end, clamped.
    double Fraction(double Z) const;

    bool width_, gray_;
    double near_ = 0.0, far_ = 0.0;
};

} // namespace vorn::prsr::formats::eps

#endif
