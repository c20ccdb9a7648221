// Euclidean derivatives of curves.
#include "symb/crv_diff.h"

#include <cmath>

namespace vorn::symb
{

bool CrvDiff::Init(const CagdCrvStruct *C)
{
    Spline check;
    if (!CrvToSpline(C, check))
        return false;
    // The curve is borrowed, not copied, so it must outlive this object and stay unchanged while
    // First and Second are in use.
    Crv = C;
    First.reset(CagdCrvDerive(C));
    if (First)
        Second.reset(CagdCrvDerive(First.get()));
    if (!First || !Second) {
        Report(CAGD_ERR_CRV_FAIL_CMPT);
        return false;
    }
    return true;
}

bool CrvDiff::Eval(double t, double P[3], double D1[3], double D2[3]) const
{
    return CagdCrvEvalToE3(Crv, t, P) && CagdCrvEvalToE3(First.get(), t, D1) &&
           CagdCrvEvalToE3(Second.get(), t, D2);
}

bool CrvDiff::Curvature(double t, bool Signed, double &K) const
{
    double p[3], d1[3], d2[3];
    if (!Eval(t, p, d1, d2))
        return false;
    const double speed2 = d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2];
    // Written as a negation so that a NaN speed is refused as well as a zero one.
    if (!(speed2 > 0.0))
        return false;
    const double cx = d1[1] * d2[2] - d1[2] * d2[1], cy = d1[2] * d2[0] - d1[0] * d2[2],
                 cz = d1[0] * d2[1] - d1[1] * d2[0];
    const double speed3 = speed2 * std::sqrt(speed2);
    // With C' = (0, 2) and C'' = (-2, 0), a circle of radius 2, cz is 4 and speed3 is 8, giving
    // 0.5.
    K = Signed ? cz / speed3 : std::sqrt(cx * cx + cy * cy + cz * cz) / speed3;
    return true;
}

} // namespace vorn::symb
