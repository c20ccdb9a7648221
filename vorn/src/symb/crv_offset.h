// Offsets of curves in the XY plane: the exact offset point and derivative
// at a parameter, for the approximations that refine until a tolerance holds.
#ifndef VORN_SYMB_CRV_OFFSET_H
#define VORN_SYMB_CRV_OFFSET_H

#include "symb/crv_diff.h"

namespace vorn::symb
{

// O(t) = C(t) + d(t) N(t), N the tangent turned by +90 degrees about Z in the
// XY plane (z carried along); d constant or a scalar curve over its own
// domain, mapped onto the curve's.
class ExactOffset
{
  public:
    bool Init(const CagdCrvStruct *Crv, double Dist, const CagdCrvStruct *DistCrv);
    // Point and derivative (Deriv may be null); false where the tangent
    // vanishes.
    bool Eval(double t, double P[3], double Deriv[3]) const;
    double Dist(double t) const;
    void Domain(double &T0, double &T1) const { Diff.Domain(T0, T1); }
    const CrvDiff &Curve() const { return Diff; }

  private:
    CrvDiff Diff;
    double Constant = 0.0;
    const CagdCrvStruct *DistCrv = nullptr;
    CrvPtr DistDeriv;
};

} // namespace vorn::symb

#endif
