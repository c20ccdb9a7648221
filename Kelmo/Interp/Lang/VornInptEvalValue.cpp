// Expressions evaluated for a reader that takes a plain number: arithmetic on
// numbers and the numbers user functions return pass up as doubles, so a
// loop of arithmetic and calls makes no object for each value. Whatever is
// not a plain number goes the general way (InptEvalEvalTree, the operator
// overloads), with the operands' numbers given objects first.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "VornInptEvalInternal.h"
#include "VornInterpErrors.h"
#include "VornOverload.h"

namespace
{

bool IsArithmeticToken(VornInptToken Kind)
{
    return Kind >= VORN_TKN_PLUS && Kind <= VORN_TKN_POWER;
}

// Whether the doubles are all +0.0 (bit for bit, as a fresh record has them).
bool ZeroBits(const double *Values, int Count)
{
    std::uint64_t any = 0;
    for (int i = 0; i < Count; ++i) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &Values[i], sizeof bits);
        any |= bits;
    }
    return any == 0;
}

// A binary operator on two numbers as the overloads compute it; false where
// they have more to say (a division by zero is their error).
bool NumberOperator(VornInptToken Kind, double L, double R, double *Out)
{
    switch (Kind) {
    case VORN_TKN_PLUS:
        *Out = L + R;
        return true;
    case VORN_TKN_MINUS:
        *Out = L - R;
        return true;
    case VORN_TKN_MULT:
        *Out = L * R;
        return true;
    case VORN_TKN_DIV:
        if (R == 0.0)
            return false;
        *Out = L / R;
        return true;
    case VORN_TKN_POWER:
        *Out = std::pow(L, R);
        return true;
    default:
        return false;
    }
}

// The node that holds Value, Source's number given an object in Source.
VornInptPrsrTreeStruct *HeldIn(VornInptPrsrTreeStruct *Source, const VornEvalValue &Value)
{
    return Value.IsNumber() ? InptEvalSetNumber(Source, Value.Number()) : Value.Node();
}

} // namespace

bool InptEvalIsPlainNumber(const VPObjectStruct *Obj)
{
    return Obj != nullptr && Obj->ObjType == VP_OBJ_NUMERIC && Obj->Attr == nullptr &&
           Obj->Tags == 0 && Obj->BBoxValid == FALSE && ZeroBits(Obj->BBox[0], 3) &&
           ZeroBits(Obj->BBox[1], 3) && ZeroBits(&Obj->U.Plane[1], 3);
}

const VPObjectStruct *InptEvalPlainNumberObject(VPObjectStruct &Record, double Number)
{
    // The fields a fresh number has and a copy reads; the rest of the value
    // union is never read for a number.
    Record.Pnext = nullptr;
    Record.Attr = nullptr;
    Record.ObjName = nullptr;
    Record.Count = 0;
    Record.Tags = 0;
    Record.ObjType = VP_OBJ_NUMERIC;
    Record.BBoxValid = FALSE;
    for (double(&corner)[3] : Record.BBox)
        corner[0] = corner[1] = corner[2] = 0.0;
    Record.U.Plane[0] = Number;
    Record.U.Plane[1] = Record.U.Plane[2] = Record.U.Plane[3] = 0.0;
    return &Record;
}

namespace
{

bool IsPlainKind(VPObjStructType Kind)
{
    return Kind == VP_OBJ_UNDEF || Kind == VP_OBJ_NUMERIC || Kind == VP_OBJ_POINT ||
           Kind == VP_OBJ_VECTOR || Kind == VP_OBJ_PLANE;
}

bool CopiesHere(const VPObjectStruct *Dest, const VPObjectStruct *Src)
{
    return Dest != nullptr && Src != nullptr && Dest != Src && Src->Attr == nullptr &&
           Dest->Attr == nullptr && IsPlainKind(Src->ObjType) && IsPlainKind(Dest->ObjType);
}

// The value fields of a plain value (the widest, a plane, is four numbers);
// the names, links and counts stay.
void CopyPlainFields(VPObjectStruct *Dest, const VPObjectStruct *Src)
{
    Dest->Tags = Src->Tags;
    Dest->ObjType = Src->ObjType;
    std::memcpy(Dest->U.Plane, Src->U.Plane, sizeof(Dest->U.Plane));
    Dest->BBoxValid = Src->BBoxValid;
    std::memcpy(Dest->BBox, Src->BBox, sizeof(Dest->BBox));
}

} // namespace

VPObjectStruct *InptEvalCopyValue(VPObjectStruct *Dest, const VPObjectStruct *Src)
{
    if (!CopiesHere(Dest, Src))
        return VPCopyObjectValue(Dest, Src);
    CopyPlainFields(Dest, Src);
    return Dest;
}

VPObjectStruct *InptEvalCopyObject(VPObjectStruct *Dest, const VPObjectStruct *Src, bool NamesEqual)
{
    if (!CopiesHere(Dest, Src) ||
        (!NamesEqual && (Dest->ObjName == nullptr || Src->ObjName == nullptr ||
                         std::strcmp(Dest->ObjName, Src->ObjName) != 0)))
        return VPCopyObject(Dest, Src, TRUE);
    CopyPlainFields(Dest, Src);
    return Dest;
}

void InptEvalCopyNumber(VPObjectStruct *Dest, double Number)
{
    if (Dest == nullptr || Dest->Attr != nullptr || !IsPlainKind(Dest->ObjType)) {
        VPObjectStruct plain;
        VPCopyObjectValue(Dest, InptEvalPlainNumberObject(plain, Number));
        return;
    }
    Dest->Tags = 0;
    Dest->ObjType = VP_OBJ_NUMERIC;
    Dest->U.Plane[0] = Number;
    Dest->U.Plane[1] = Dest->U.Plane[2] = Dest->U.Plane[3] = 0.0;
    Dest->BBoxValid = FALSE;
    for (double(&corner)[3] : Dest->BBox)
        corner[0] = corner[1] = corner[2] = 0.0;
}

VornEvalValue InptEvalOperatorValue(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    const VornEvalCtx operand = InptEvalOperandCtx(Ctx);
    if (Node->Kind == VORN_TKN_UNARY_MINUS) {
        // A plain number's reversed copy is the plain negated number; any
        // other operand (a variable keeps its name and attributes in the
        // copy) is reversed by the overloads.
        const VornEvalValue value = InptEvalValue(Node->RightArg, operand);
        if (value.IsNumber())
            return VornEvalValue::Plain(-value.Number());
        if (!value.Ok())
            return VornEvalValue::Failure();
        return VornEvalValue::Held(OverLoadEvalOper(
            Node, value.Node(), nullptr, &VornInterpEvalErrorCode(), &VornInterpTokenText()));
    }
    const VornEvalValue right = InptEvalValue(Node->RightArg, operand);
    if (!right.Ok())
        return VornEvalValue::Failure();
    const VornEvalValue left = InptEvalValue(Node->LeftArg, operand);
    if (!left.Ok())
        return VornEvalValue::Failure();
    double l = 0, r = 0, result = 0;
    if (InptEvalValueNumber(left, &l) && InptEvalValueNumber(right, &r) &&
        NumberOperator(Node->Kind, l, r, &result))
        return VornEvalValue::Plain(result);
    VornInptPrsrTreeStruct *rightNode = HeldIn(Node->RightArg, right);
    VornInptPrsrTreeStruct *leftNode = HeldIn(Node->LeftArg, left);
    return VornEvalValue::Held(OverLoadEvalOper(
        Node, rightNode, leftNode, &VornInterpEvalErrorCode(), &VornInterpTokenText()));
}

VornEvalValue InptEvalValueOfTree(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    if (Node == nullptr)
        return VornEvalValue::Failure();
    // At a depth where the general walk prints what it computes, it is taken.
    if ((Ctx.Depth & kVornEvalExprDepthMask) == 0)
        return VornEvalValue::Held(InptEvalEvalTree(Node, Ctx));
    const VornInptToken kind = Node->Kind;
    if (kind >= VORN_TKN_NUMBER && kind <= VORN_TKN_STRING)
        return VornEvalValue::Held(Node);
    if (IsArithmeticToken(kind) || kind == VORN_TKN_UNARY_MINUS)
        return InptEvalOperatorValue(Node, Ctx);
    if (kind == VORN_TKN_USER_FUNC)
        return InptEvalUserCallValue(Node, Ctx);
    return VornEvalValue::Held(InptEvalEvalTree(Node, Ctx));
}
