// Curves the plug-ins' tests build and read back: a straight line between
// two points, the curve a scene object holds, and parameters spread evenly
// over a curve's domain.
#ifndef KELMO_HARNESS_CURVES_H
#define KELMO_HARNESS_CURVES_H

#include <array>
#include <vector>

#include "cagd.h"
#include "vp.h"

// The Bezier line from A to B (the caller owns it).
inline CagdCrvStruct *KelmoHarnessLine(const std::array<double, 3> &A,
                                       const std::array<double, 3> &B)
{
    CagdCrvStruct *crv = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 3; j++)
        crv->Points[j + 1][0] = A[j], crv->Points[j + 1][1] = B[j];
    return crv;
}

// The curve Obj holds; null when Obj is null or no curve.
inline const CagdCrvStruct *KelmoHarnessCurveOf(const VPObjectStruct *Obj)
{
    return Obj != nullptr && VP_IS_CRV_OBJ(Obj) ? Obj->U.Crvs : nullptr;
}

// N + 1 parameters evenly spaced over Crv's domain, ends included.
inline std::vector<double> KelmoHarnessEvenParams(const CagdCrvStruct *Crv, int N)
{
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    std::vector<double> ts;
    for (int i = 0; i <= N; i++)
        ts.push_back(t0 + (t1 - t0) * i / N);
    return ts;
}

#endif
