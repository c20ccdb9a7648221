// Euclidean derivatives of curves (first and second) for pointwise
// differential geometry, from the exact derivative curves.
#ifndef VORN_SYMB_CRV_DIFF_H
#define VORN_SYMB_CRV_DIFF_H

#include "symb/symb_records.h"

namespace vorn::symb
{

class CrvDiff
{
  public:
    // False (reported) for an invalid curve.
    bool Init(const CagdCrvStruct *Crv);
    // Point, first and second derivative in three dimensions (missing
    // coordinates 0).
    bool Eval(double t, double P[3], double D1[3], double D2[3]) const;
    // Curvature (the signed one in the XY plane for planar point types when
    // Signed) at t; false where the tangent vanishes.
    bool Curvature(double t, bool Signed, double &K) const;
    const CagdCrvStruct *Curve() const { return Crv; }
    void Domain(double &T0, double &T1) const { CagdCrvDomain(Crv, &T0, &T1); }

  private:
    const CagdCrvStruct *Crv = nullptr;
    CrvPtr First, Second;
};

} // namespace vorn::symb

#endif
