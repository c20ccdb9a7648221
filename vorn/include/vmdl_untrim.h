/* Volumetric models as plain trivariates. */
#ifndef VORN_VMDL_UNTRIM_H
#define VORN_VMDL_UNTRIM_H

#include "vmdl.h"

VORN_EXTERN_C_BEGIN

/* The volume elements of VModel as a chain of trivariates in element order,
 * each cut into Splits pieces along every direction (at equal parameter
 * steps) when ParamsGiven and Splits > 1 (Splits at most 64). The three
 * pointers are reserved (pass null); MinSize is reserved too. Elements with
 * trimmed boundary surfaces are not available yet (reported; null). */
VORN_API TrivTVStruct *VMdlUntrimVModel(const void *Reserved1, const VMdlVModelStruct *VModel,
                                        const void *Reserved2, const void *Reserved3,
                                        int ParamsGiven, int Splits, double MinSize);

VORN_EXTERN_C_END

#endif /* VORN_VMDL_UNTRIM_H */
