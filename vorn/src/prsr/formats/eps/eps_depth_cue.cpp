// Depth-cue levels.
#include "prsr/formats/eps/eps_depth_cue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorn::prsr::formats::eps {

// Fixes a near and a far Z once, from the scene's points or the settings, then turns each queried
// Z into a fraction of that range to thin or lighten a line.
DepthCue::DepthCue(const EpsSettings &Settings, const Scene &Scene)
    : width_(Settings.DepthCueWidth), gray_(Settings.DepthCueGray)
{
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (const Primitive &primitive : Scene.Primitives) {
        for (const Point3 &p : primitive.Points) {
            lowest = std::min(lowest, p[2]);
            highest = std::max(highest, p[2]);
        }
    }
    // Without points, lowest is still plus infinity and highest minus infinity; both become 0.
    if (!(lowest <= highest))
        lowest = highest = 0.0;
    near_ = Settings.OwnZNear ? lowest : Settings.ZNear;
    far_ = Settings.OwnZFar ? highest : Settings.ZFar;
}

double DepthCue::Fraction(double Z) const
{
    const double range = far_ - near_;
    // A flat range (a planar drawing) is all nearest.
    if (!(std::fabs(range) > 1e-12 * std::max(1.0, std::fabs(near_))))
        return 0.0;
    // The ends may be reversed: near 10 and far 0 put Z 8 at 0.2.
    return std::clamp((Z - near_) / range, 0.0, 1.0);
}

double DepthCue::WidthFactor(double Z) const
{
    // Halfway along the range this gives 1 - 0.75 * 0.5 = 0.625.
    return width_ ? 1.0 - (1.0 - kFarthestWidth) * Fraction(Z) : 1.0;
}

Rgb DepthCue::Shade(const Rgb &Color, double Z) const
{
    if (!gray_)
        return Color;
    const double toWhite = kFarthestLightening * Fraction(Z);
    Rgb shaded;
    for (int k = 0; k < 3; ++k)
        shaded[k] = Color[k] + (1.0 - Color[k]) * toWhite;
    return shaded;
}

} // namespace vorn::prsr::formats::eps
