// The polygonal Booleans of the operators: surfaces and trimmed surfaces take
// part through their polygons (converted once and kept on the operand),
// instances through the polygons of the object they name, moved.
#include <utility>

#include "VornBindPolygons.h"
#include "VornObjDB.h"
#include "VornOverload.h"
#include "VornOverloadInternal.h"
#include "bool.h"
#include "geom.h"

namespace vorn_overload {

namespace {

// An operand's polygons: borrowed (kept on the operand) or owned.
struct Polygons {
    const VPObjectStruct *Obj = nullptr;
    VPObjectStruct *Owned = nullptr;
    ~Polygons() { VPFreeObject(Owned); }
};

bool OperandPolygons(const VPObjectStruct *Operand, Polygons &Out)
{
    switch (Operand->ObjType) {
    case VP_OBJ_POLY:
        Out.Obj = Operand;
        return true;
    case VP_OBJ_SURFACE:
    case VP_OBJ_TRIMSRF:
        // Converted once and kept on the operand, as GPOLYGON does.
        Out.Obj = GetObjectPolygonsCached(const_cast<VPObjectStruct *>(Operand));
        return Out.Obj != nullptr;
    case VP_OBJ_INSTANCE: {
        const VPObjectStruct *named = VornDBFindObject(Operand->U.Instance->Name);
        if (named == nullptr || named->ObjType == VP_OBJ_INSTANCE)
            return false;
        Polygons source;
        if (!OperandPolygons(named, source))
            return false;
        Out.Owned = GMTransformObject(source.Obj, Operand->U.Instance->Mat);
        Out.Obj = Out.Owned;
        return Out.Obj != nullptr;
    }
    default:
        return false;
    }
}

} // namespace

bool IsPolygonalOperand(const VPObjectStruct *Obj)
{
    switch (Obj->ObjType) {
    case VP_OBJ_POLY:
    case VP_OBJ_SURFACE:
    case VP_OBJ_TRIMSRF:
    case VP_OBJ_INSTANCE:
        return true;
    default:
        return false;
    }
}

Outcome EvalPolygonalBoolean(int Operator, const VPObjectStruct *L, const VPObjectStruct *R)
{
    Polygons left, right;
    if (!OperandPolygons(L, left) || !OperandPolygons(R, right))
        return Failure(IE_ERR_BOOLEAN_ERR);
    // Subtraction and cut keep their order; the symmetric operations take the
    // operand of the larger kernel type first.
    const VPObjectStruct *first = left.Obj, *second = right.Obj;
    if (Operator != kOverloadMinus && Operator != kOverloadDiv && R->ObjType > L->ObjType)
        std::swap(first, second);
    VPObjectStruct *result = nullptr;
    switch (Operator) {
    case kOverloadPlus: result = BooleanOR(first, second); break;
    case kOverloadMinus: result = BooleanSUB(first, second); break;
    case kOverloadMult: result = BooleanAND(first, second); break;
    case kOverloadDiv: result = BooleanCUT(first, second); break;
    case kOverloadPower: result = BooleanMERGE(first, second); break;
    default: return NoFit();
    }
    return result != nullptr ? Result(result) : Failure(IE_ERR_BOOLEAN_ERR);
}

} // namespace vorn_overload
