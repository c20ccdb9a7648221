// Small 3-vector helpers shared by the kernel.
#include "geom.h"

#include <cmath>

namespace {

// Shorter vectors have no usable direction.
constexpr double kMinNormalizeLength = 1e-30;

} // namespace

extern "C" {

double GMVecLength(const double V[3])
{
    return std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
}

void GMVecNormalize(double V[3])
{
    const double length = GMVecLength(V);
    // The negated comparison also catches a NaN length, which a plain less-than test would let
    // through. V is left unchanged in either case.
    if (!(length >= kMinNormalizeLength)) {
        VornWarningMsg("Attempt to normalize a zero length vector\n");
        return;
    }
    V[0] /= length;
    V[1] /= length;
    V[2] /= length;
}

void GMVecCrossProd(double Res[3], const double V1[3], const double V2[3])
{
    // All three components are computed before Res is written, so Res may be the same array as V1
    // or V2.
    const double x = V1[1] * V2[2] - V1[2] * V2[1];
    const double y = V1[2] * V2[0] - V1[0] * V2[2];
    const double z = V1[0] * V2[1] - V1[1] * V2[0];
    Res[0] = x;
    Res[1] = y;
    Res[2] = z;
}

double GMVecDotProd(const double V1[3], const double V2[3])
{
    return V1[0] * V2[0] + V1[1] * V2[1] + V1[2] * V2[2];
}

} // extern "C"
