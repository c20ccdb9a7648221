/* Volumetric models as plain trivariates. */
#ifndef VORN_VMDL_UNTRIM_H
#define VORN_VMDL_UNTRIM_H

#include "vmdl.h"

VORN_EXTERN_C_BEGIN

/* The volume elements of VModel as a chain of trivariates in element order,
 * each cut into Splits pieces along every direction (at equal parameter
 * steps) when ParamsGiven and Splits > 1 (Splits at most 64). An element
 * without trimmed boundary surfaces gives its trivariate. A trimmed element
 * is untrimmed exactly when its trimming is a planar region swept along one
 * parameter of its trivariate: two boundary surfaces are the iso-surfaces at
 * both ends of that parameter, with the same uv trimming loops, and every
 * other one lies on the walls those loops sweep through the trivariate (a
 * box with a hole through it, the models of VMdlExtrudeTrimSrf,
 * VMdlOfRevAxisTrimSrf and the like). The region is cut into four-sided
 * patches (TrimUntrimTrimSrf) and each patch, swept along one knot span of
 * the trivariate at a time, is composed with the trivariate
 * (TrivComposeTVTV), so the trivariates fill the element and their faces lie
 * on its boundary. Any other trimmed element (different trimming at the two
 * ends, a pocket or void, a periodic trivariate) is refused with a message
 * naming the reason; nothing is returned then. The three pointers are
 * reserved (pass null); MinSize is reserved too. */
VORN_API TrivTVStruct *VMdlUntrimVModel(const void *Reserved1, const VMdlVModelStruct *VModel,
                                        const void *Reserved2, const void *Reserved3,
                                        int ParamsGiven, int Splits, double MinSize);

VORN_EXTERN_C_END

#endif /* VORN_VMDL_UNTRIM_H */
