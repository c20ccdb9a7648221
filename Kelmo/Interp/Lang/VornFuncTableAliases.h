// Short names used only inside the table sources, so that each row fits on
// one readable line.
#ifndef KELMO_INTERP_VORN_FUNC_TABLE_ALIASES_H
#define KELMO_INTERP_VORN_FUNC_TABLE_ALIASES_H

#include "VornFuncTables.h"
#include "VornFuncTrampoline.h"

namespace {

constexpr VornParamTypeMask PL = TYPE_MASK_POLY;
constexpr VornParamTypeMask NM = TYPE_MASK_NUMERIC;
constexpr VornParamTypeMask PT = TYPE_MASK_POINT;
constexpr VornParamTypeMask VC = TYPE_MASK_VECTOR;
constexpr VornParamTypeMask PN = TYPE_MASK_PLANE;
constexpr VornParamTypeMask MT = TYPE_MASK_MATRIX;
constexpr VornParamTypeMask CV = TYPE_MASK_CURVE;
constexpr VornParamTypeMask SF = TYPE_MASK_SURFACE;
constexpr VornParamTypeMask ST = TYPE_MASK_STRING;
constexpr VornParamTypeMask LS = TYPE_MASK_LIST;
constexpr VornParamTypeMask CP = TYPE_MASK_CTLPT;
constexpr VornParamTypeMask TS = TYPE_MASK_TRIMSRF;
constexpr VornParamTypeMask TV = TYPE_MASK_TRIVAR;
constexpr VornParamTypeMask TR = TYPE_MASK_TRISRF;
constexpr VornParamTypeMask MD = TYPE_MASK_MODEL;
constexpr VornParamTypeMask MV = TYPE_MASK_MULTIVAR;
constexpr VornParamTypeMask VM = TYPE_MASK_VMODEL;
constexpr VornParamTypeMask VX = TYPE_MASK_VXL_VMODEL;
constexpr VornParamTypeMask ANY = TYPE_MASK_ANY;
constexpr VornParamTypeMask NONE = TYPE_MASK_NONE;
// Every type but NUMERIC, PLANE, MATRIX, STRING and VXL_VMODEL.
constexpr VornParamTypeMask GEOM = 0x3fecd;
constexpr int VAR = VORN_VAR_FUNC_PARAMS;

// A handler of any signature as its row keeps it.
template <auto Handler> constexpr VornFuncHandlerType H()
{
    return &VornFuncTrampoline<Handler>;
}

// A control statement's handler, which the evaluator calls itself.
template <auto Handler> constexpr VornFuncHandlerType HDirect()
{
    return &VornFuncEvaluatedInPlace<Handler>;
}

const VornFuncHandlerType NUM_NA = H<&VornNumFuncNotAvailable>();
const VornFuncHandlerType OBJ_NA = H<&VornObjFuncNotAvailable>();
const VornFuncHandlerType GEN_NA = H<&VornGenFuncNotAvailable>();

} // namespace

#endif
