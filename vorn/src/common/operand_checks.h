// The checks every operation on a curve, surface or trivariate record relies
// on: a known geometry and point type, orders within 1..CAGD_MAX_ORDER, enough
// points, allocated arrays and, for B-splines, a non-empty domain. With Scan
// the whole knot vectors are checked to be non-decreasing (and, for surfaces
// and trivariates, every coordinate finite and no weight zero); without it
// only what evaluation cannot check as it goes. The first problem is reported
// through the record family's handler, passed in as Report, and false returned.
#ifndef VORN_COMMON_OPERAND_CHECKS_H
#define VORN_COMMON_OPERAND_CHECKS_H

#include "cagd.h"
#include "triv.h"

namespace vorn
{

using OperandReport = void (*)(int ErrCode);

bool CheckCrvOperand(OperandReport Report, const CagdCrvStruct *Crv, bool Scan);
bool CheckSrfOperand(OperandReport Report, const CagdSrfStruct *Srf, bool Scan);
bool CheckTVOperand(OperandReport Report, const TrivTVStruct *TV, bool Scan);

} // namespace vorn

#endif
