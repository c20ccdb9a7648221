/*
 * Copies one control point between a mesh and a point record, in the direction Write selects; a
 * write coerces a temporary copy first, so a failed coercion leaves the mesh unchanged.
 */
#include "common/ctl_pt_edit.h"

namespace vorn
{

bool EditCtlPt(double *const Points[CAGD_MAX_PT_SIZE], CagdPointType PType, int Index,
               CagdCtlPtStruct *CtlPt, bool Write, void (*Report)(int))
{
    const int first = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
    const int last = CAGD_NUM_OF_PT_COORD(PType);
    if (Write) {
        CagdCtlPtStruct *coerced = CagdCoerceCtlPtTo(CtlPt, PType);
        if (coerced == nullptr) {
            Report(CAGD_ERR_WRONG_PT_TYPE);
            return false;
        }
        for (int k = first; k <= last; ++k)
            Points[k][Index] = coerced->Coords[k];
        CagdCtlPtFree(coerced);
        return true;
    }
    CtlPt->PtType = PType;
    for (int k = 0; k < CAGD_MAX_PT_SIZE; ++k)
        CtlPt->Coords[k] = 0.0;
    // A non-rational type has no weight array, so its weight reads as 1; a rational one overwrites
    // this below.
    CtlPt->Coords[0] = 1.0;
    for (int k = first; k <= last; ++k)
        CtlPt->Coords[k] = Points[k][Index];
    return true;
}

} // namespace vorn
