// Fitting the drawing into the frame.
#include "prsr/formats/eps/eps_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorn::prsr::formats::eps {

Frame::Frame(const Scene &Scene, double FrameSize) : half_(FrameSize / 2.0)
{
    double low[2] = {std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::infinity()};
    double high[2] = {-low[0], -low[1]};
    for (const Primitive &primitive : Scene.Primitives) {
        for (const Point3 &p : primitive.Points) {
            for (int k = 0; k < 2; ++k) {
                low[k] = std::min(low[k], p[k]);
                high[k] = std::max(high[k], p[k]);
            }
        }
    }
    if (!(low[0] <= high[0]))
        return;
    const double side = std::max(high[0] - low[0], high[1] - low[1]);
    for (int k = 0; k < 2; ++k)
        center_[k] = low[k] / 2.0 + high[k] / 2.0;
    // An extent too small to scale up (or too large to measure) collapses.
    if (side > 0.0 && std::isfinite(FrameSize / side))
        scale_ = FrameSize / side;
}

} // namespace vorn::prsr::formats::eps
