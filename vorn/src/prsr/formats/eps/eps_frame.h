// The model's XY fitted, with one scale and centred, into the square frame of
// FrameSize points whose lower-left corner is the origin.
#ifndef VORN_PRSR_FORMATS_EPS_FRAME_H
#define VORN_PRSR_FORMATS_EPS_FRAME_H

#include "prsr/formats/eps/eps_page.h"
#include "prsr/formats/eps/eps_scene.h"

namespace vorn::prsr::formats::eps {

class Frame {
public:
    Frame(const Scene &Scene, double FrameSize);
    Point2 Map(const Point3 &P) const
    {
        return {(P[0] - center_[0]) * scale_ + half_, (P[1] - center_[1]) * scale_ + half_};
    }

private:
    double center_[2] = {0.0, 0.0};
    double scale_ = 1.0; // a drawing of one point keeps 1: any scale centres it
    double half_;
};

} // namespace vorn::prsr::formats::eps

#endif
