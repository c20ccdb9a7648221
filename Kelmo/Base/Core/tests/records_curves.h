// Test helper: small kernel curve objects to animate properties with.
#ifndef RECORDS_CURVES_H
#define RECORDS_CURVES_H

#include <vector>

#include "vp.h"

// A linear B-spline curve object over [T0, T1] from Start to End (one to
// four coordinates each); the caller owns it.
inline VPObjectStruct *LinearCurveObject(double T0, double T1, const std::vector<double> &Start,
                                         const std::vector<double> &End, const char *Name = "anim")
{
    const int coordinates = static_cast<int>(Start.size());
    CagdCrvStruct *curve = BspCrvNew(2, 2, CAGD_MAKE_PT_TYPE(false, coordinates));
    for (int c = 0; c < coordinates; c++) {
        curve->Points[c + 1][0] = Start[c];
        curve->Points[c + 1][1] = End[c];
    }
    CagdCrvSetDomain(curve, T0, T1);
    return VPGenCrvObject(Name, curve, nullptr);
}

// A scalar curve that holds Value over [0, 1].
inline VPObjectStruct *ConstantCurveObject(double Value)
{
    return LinearCurveObject(0.0, 1.0, {Value}, {Value});
}

#endif
