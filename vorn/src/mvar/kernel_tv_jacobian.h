// Whether a trivariate provably keeps the sign of its Jacobian determinant,
// read off the control coefficients of the determinant as a spline.
#ifndef VORN_MVAR_KERNEL_TV_JACOBIAN_H
#define VORN_MVAR_KERNEL_TV_JACOBIAN_H

#include "triv.h"

namespace vorn::kernel
{

// +1 when every coefficient of det(Tu, Tv, Tw) (of its homogeneous form
// det(H, Hu, Hv, Hw) for a rational TV, positive weights required) has the
// sign Expected (+1 or -1) - strictly, or allowing zeros when Singular - and
// they are not all zero; 0 when not proved; -2 when the determinant could not
// be formed. TV has three coordinates (E3 or P3).
int TVJacobianProved(const TrivTVStruct *TV, double Expected, bool Singular);

} // namespace vorn::kernel

#endif
