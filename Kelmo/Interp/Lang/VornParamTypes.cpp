// Conversions between kernel objects and type masks.
#include "VornParamTypes.h"

#include <cstdio>
#include <string>

#include "VornInptLexer.h"
#include "VornInterpErrors.h"
#include "VornObjDB.h"

namespace {

// Instances may name instances; a chain this long can only be a cycle.
constexpr int kMaxInstanceChain = 100;

} // namespace

VornParamTypeMask VornObjectToParamTypeMask(const VPObjectStruct *Obj,
                                            const VornInptPrsrTreeStruct *Node)
{
    // The step limit ends a cycle: if A names B and B names A, the loop stops after 100 steps with
    // Obj still an instance, and the report at the end gives the error.
    for (int Step = 0; Obj != nullptr && Step < kMaxInstanceChain; ++Step) {
        const int Type = Obj->ObjType;
        // This needs the mask bits in the order of the kernel types: type 13 gives 1 << 12, or
        // 0x1000.
        if (Type >= VP_OBJ_POLY && Type <= VP_OBJ_TRIVAR)
            return VornParamTypeMask{1} << (Type - 1);
        // Counted from its own first bit, as the instance bit 0x2000 lies between the ranges: two
        // types past VP_OBJ_TRISRF gives 0x10000.
        if (Type >= VP_OBJ_TRISRF && Type <= VP_OBJ_VXL_VMODEL)
            return TYPE_MASK_TRISRF << (Type - VP_OBJ_TRISRF);
        if (Type != VP_OBJ_INSTANCE)
            break;
        const char *Name = Obj->U.Instance != nullptr ? Obj->U.Instance->Name : nullptr;
        Obj = Name != nullptr ? VornDBFindObject(Name) : nullptr;
        if (Obj == nullptr) {
            InptEvalSetError(IE_ERR_UNDEF_INSTANCE,
                             Node != nullptr ? InptPrsrTokenName(Node->Kind, Node) : "");
            return TYPE_MASK_ERROR;
        }
    }
    if (Obj != nullptr && Obj->ObjType == VP_OBJ_UNDEF &&
        (Obj->Tags & VORN_OBJ_TO_BE_ASSIGNED_TAG) != 0)
        return TYPE_MASK_ANY;
    // Obj is null here only when the caller passed null; the report then shows an empty name and
    // type 0.
    const std::string Name = Obj != nullptr ? VPGetObjectName(Obj) : "";
    const int Type = Obj != nullptr ? static_cast<int>(Obj->ObjType) : 0;
    const int Length = std::snprintf(nullptr, 0, "Object = %s, Type %d", Name.c_str(), Type);
    // One character more than the measured length, for the terminator snprintf writes; pop_back
    // then drops it.
    std::string Text(static_cast<std::size_t>(Length) + 1, '\0');
    std::snprintf(Text.data(), Text.size(), "Object = %s, Type %d", Name.c_str(), Type);
    Text.pop_back();
    InptEvalSetError(IE_ERR_NO_OBJ_DEFINED, Text);
    return TYPE_MASK_ERROR;
}

int VornParamTypeMaskToObjType(VornParamTypeMask Mask)
{
    // The whole mask is compared, so a union such as 0xC (point or vector) matches no type.
    for (int Type = VP_OBJ_POLY; Type <= VP_OBJ_TRIVAR; ++Type)
        if (Mask == VornParamTypeMask{1} << (Type - 1))
            return Type;
    for (int Type = VP_OBJ_TRISRF; Type <= VP_OBJ_VMODEL; ++Type)
        if (Mask == TYPE_MASK_TRISRF << (Type - VP_OBJ_TRISRF))
            return Type;
    return VP_OBJ_UNDEF;
}
