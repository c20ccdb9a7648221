// Reading or writing one control point of a freeform's coordinate arrays
// (weight first for rational types) as a control point record.
#ifndef VORN_COMMON_CTL_PT_EDIT_H
#define VORN_COMMON_CTL_PT_EDIT_H

#include "cagd.h"

namespace vorn
{

// Write: Points[.][Index] takes CtlPt's coordinates (coerced to PType first).
// Read: CtlPt becomes point Index of type PType. False (reported) when a
// written point cannot be coerced.
bool EditCtlPt(double *const Points[CAGD_MAX_PT_SIZE], CagdPointType PType, int Index,
               CagdCtlPtStruct *CtlPt, bool Write, void (*Report)(int));

} // namespace vorn

#endif
