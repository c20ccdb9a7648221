/* Booleans of volumetric models, and trivariates as volumetric models (the
 * VMdl family; the declarations join vmdl.h when the kernel is next rebuilt
 * as a whole). */
#ifndef VORN_VMDL_BOOL_H
#define VORN_VMDL_BOOL_H

#include "vmdl.h"

VORN_EXTERN_C_BEGIN

/* A volumetric model of one volume element per trivariate of the chain TV:
 * a copy of it (its attributes along), with no trimmed boundary (the whole
 * trivariate).
 * Params and Reserved are not read. Null (reported) for a null trivariate. */
VORN_API VMdlVModelStruct *VMdlCnvrtTrivar2VMdl(const VMdlParamsStruct *Params,
                                                const TrivTVStruct *TV, int Reserved);

/* Booleans of volumetric models. The trivariates are kept whole; what an
 * element keeps of its volume is said by its trimmed boundary surfaces,
 * which are the model Boolean (mdl_bool.h, at the tolerances of
 * MdlBooleanSetTolerances; Params' Bool* fields are not read) of
 * the element's boundary (its trimmed boundary surfaces, else the six faces
 * of its trivariate facing out) with the other operand's elements, one after
 * the other:
 * - Union: VModel1's elements, then each element of VModel2 less every
 *   element of VModel1 (an element left empty is dropped).
 * - Subtract: each element of VModel1 less every element of VModel2.
 * - Intersect: each element of VModel1 with each of VModel2 (an element per
 *   pair that meets).
 * Each element keeps a copy of its source element's attributes. Null for a
 * null operand (reported) and when nothing is left. Params may be null (the
 * defaults). When a callback is set (VMdlSetBoolOpCBFunc) it computes the
 * Boolean instead and its result is returned. */
VORN_API VMdlVModelStruct *VMdlVModelUnion(const VMdlVModelStruct *VModel1,
                                           const VMdlVModelStruct *VModel2,
                                           const VMdlParamsStruct *Params);
VORN_API VMdlVModelStruct *VMdlVModelSubtract(const VMdlVModelStruct *VModel1,
                                              const VMdlVModelStruct *VModel2,
                                              const VMdlParamsStruct *Params);
VORN_API VMdlVModelStruct *VMdlVModelIntersect(const VMdlVModelStruct *VModel1,
                                               const VMdlVModelStruct *VModel2,
                                               const VMdlParamsStruct *Params);

/* The operations a Boolean callback is asked for. */
typedef enum VMdlBoolOpType {
    VMDL_BOOL_OP_UNION = 1,
    VMDL_BOOL_OP_SUBTRACT = 2,
    VMDL_BOOL_OP_INTERSECT = 3
} VMdlBoolOpType;
typedef VMdlVModelStruct *(*VMdlBoolOpCBFuncType)(const VMdlVModelStruct *VModel1,
                                                  const VMdlVModelStruct *VModel2,
                                                  VMdlBoolOpType Op,
                                                  const VMdlParamsStruct *Params);
/* Sets the Boolean callback of the volumetric models (null: the built-in
 * Booleans); returns the previous one. Process-wide. */
VORN_API VMdlBoolOpCBFuncType VMdlSetBoolOpCBFunc(VMdlBoolOpCBFuncType Func);

VORN_EXTERN_C_END

#endif /* VORN_VMDL_BOOL_H */
