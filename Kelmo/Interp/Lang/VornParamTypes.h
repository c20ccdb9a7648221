// The value types of the script language as a bit set, one bit per kernel
// object type, and the two conversions between objects and masks.
#ifndef KELMO_INTERP_VORN_PARAM_TYPES_H
#define KELMO_INTERP_VORN_PARAM_TYPES_H

#include <cstdint>

#include "vp.h"

struct VornInptPrsrTreeStruct;

using VornParamTypeMask = std::uint32_t;

constexpr VornParamTypeMask TYPE_MASK_POLY = 0x1;
constexpr VornParamTypeMask TYPE_MASK_NUMERIC = 0x2;
constexpr VornParamTypeMask TYPE_MASK_POINT = 0x4;
constexpr VornParamTypeMask TYPE_MASK_VECTOR = 0x8;
constexpr VornParamTypeMask TYPE_MASK_PLANE = 0x10;
constexpr VornParamTypeMask TYPE_MASK_MATRIX = 0x20;
constexpr VornParamTypeMask TYPE_MASK_CURVE = 0x40;
constexpr VornParamTypeMask TYPE_MASK_SURFACE = 0x80;
constexpr VornParamTypeMask TYPE_MASK_STRING = 0x100;
constexpr VornParamTypeMask TYPE_MASK_LIST = 0x200;
constexpr VornParamTypeMask TYPE_MASK_CTLPT = 0x400;
constexpr VornParamTypeMask TYPE_MASK_TRIMSRF = 0x800;
constexpr VornParamTypeMask TYPE_MASK_TRIVAR = 0x1000;
constexpr VornParamTypeMask TYPE_MASK_INSTANCE = 0x2000;
constexpr VornParamTypeMask TYPE_MASK_TRISRF = 0x4000;
constexpr VornParamTypeMask TYPE_MASK_MODEL = 0x8000;
constexpr VornParamTypeMask TYPE_MASK_MULTIVAR = 0x10000;
constexpr VornParamTypeMask TYPE_MASK_VMODEL = 0x20000;
constexpr VornParamTypeMask TYPE_MASK_VXL_VMODEL = 0x40000;
constexpr VornParamTypeMask TYPE_MASK_ANY = 0x7ffff;
constexpr VornParamTypeMask TYPE_MASK_NONE = 0x10000000;
constexpr VornParamTypeMask TYPE_MASK_ERROR = 0x20000000;

// The object tag bit that lets an undefined name pass the type check because
// the statement assigns it.
constexpr int VORN_OBJ_TO_BE_ASSIGNED_TAG = 0x10;

// The mask of an object's type. Instances are followed to the object they
// name; an instance whose object is missing (eval error 34, with the token text
// of Node) and an undefined object without the to-be-assigned mark (eval
// error 18) give TYPE_MASK_ERROR. Node may be null.
VornParamTypeMask VornObjectToParamTypeMask(const VPObjectStruct *Obj,
                                            const VornInptPrsrTreeStruct *Node);

// The kernel type of a single-bit mask; 0 (undefined) for anything else,
// 0x2000 and 0x40000 included.
int VornParamTypeMaskToObjType(VornParamTypeMask Mask);

#endif
