// Linear animations of animatable properties: a 2-point, order-2 B-spline
// curve whose parameter runs over the animation's time domain, scalar (E1)
// for the Boolean, enumerated, integer and real kinds, three coordinates (E3)
// for colours (each channel / 255) and three-vectors.
#ifndef VRN_DSP_LINEAR_ANIMATION_H
#define VRN_DSP_LINEAR_ANIMATION_H

#include <array>

struct VPObjectStruct;

// What the animation dialog shows of a property's present curve.
struct VrnDspLinearAnimationStruct {
    double StartTime = 0.0;
    double EndTime = 1.0;
    // The values at both ends, when the present curve is linear (a B-spline
    // of exactly 2 control points); otherwise zeros.
    bool Linear = false;
    std::array<double, 3> StartValue{0.0, 0.0, 0.0};
    std::array<double, 3> EndValue{0.0, 0.0, 0.0};
};

// The times and values of a curve object (times 0 and 1, no values, without one).
VrnDspLinearAnimationStruct VrnDspReadLinearAnimation(const VPObjectStruct *Curve);

// A new curve object with an empty name from Start to End over
// [StartTime, EndTime]; Dimension 1 or 3 values. Null (reported by the
// kernel) for an empty time domain.
VPObjectStruct *VrnDspMakeLinearAnimation(int Dimension, double StartTime, double EndTime,
                                          const std::array<double, 3> &Start,
                                          const std::array<double, 3> &End);

#endif
