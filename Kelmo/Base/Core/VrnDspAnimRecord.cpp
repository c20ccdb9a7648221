/*
 * Hands out one process-wide animation record, reset once on first call.
 */
#include "VrnDspAnimRecord.h"

GMAnimationStruct &VrnDspProgramAnimRecord()
{
    static GMAnimationStruct record = [] {
        GMAnimationStruct defaults;
        GMAnimResetAnimStruct(&defaults);
        return defaults;
    }();
    return record;
}
