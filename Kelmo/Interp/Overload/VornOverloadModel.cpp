// The Booleans of models and of volumetric models: surfaces and trimmed
// surfaces take part as models (made once and kept on the operand), and
// trivariates as volumetric models of their own.
#include "VornInterpState.h"
#include <utility>

#include "VornOverload.h"
#include "VornOverloadInternal.h"
#include "attr.h"
#include "mdl_bool.h"
#include "mdl_cnvrt.h"
#include "vmdl_bool.h"

namespace vorn_overload {

namespace {

// Where a surface keeps its model between operators.
constexpr VornAttrIDType kModelCacheAttr = 77;
// Attributes a volume element's trivariate keeps of its own when the
// V-model's attributes are laid over it.
constexpr VornAttrIDType kKeptTVAttrs[] = {682, 328};

// Subtraction and cut keep their order; the symmetric operations take the
// operand of the larger kernel type first.
bool SwapOperands(int Operator, const VPObjectStruct *L, const VPObjectStruct *R)
{
    // Only a strictly larger type on the right swaps, so operands of equal type stay as written.
    return Operator != kOverloadMinus && Operator != kOverloadDiv && R->ObjType > L->ObjType;
}

VPObjectStruct *ModelOrNothing(MdlModelStruct *Model)
{
    return Model != nullptr ? VPGenMODELObject(Model) : nullptr;
}

// The element trivariates' attributes: Attrs copied, with the ids kept of
// their own.
void LayAttributes(TrivTVStruct *TV, const VornAttribStruct *Attrs)
{
    // The operand's attributes are copied for each element, so every trivariate owns a list of its
    // own. The ids kept are then pushed in front: with both present, 328 ends at the head, 682
    // after it, and the laid attributes follow.
    VornAttribStruct *laid = AttrCopyAttributes(Attrs);
    for (VornAttrIDType id : kKeptTVAttrs)
        if (const VornAttribStruct *own = AttrIDFindAttribute(TV->Attr, id)) {
            VornAttribStruct *copy = AttrCopyOneAttribute(own);
            copy->Pnext = laid;
            laid = copy;
        }
    // The old list goes only now, because the attributes copied in the loop were found inside it.
    AttrFreeAttributes(&TV->Attr);
    TV->Attr = laid;
}

} // namespace

bool IsModelOperand(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_SURFACE || Obj->ObjType == VP_OBJ_TRIMSRF ||
           Obj->ObjType == VP_OBJ_MODEL;
}

// One operand must be a MODEL when the operator is "^", since that branch reads U.Mdls of
// whichever operand it takes for the model. The other operators accept any mix, as both sides are
// turned into models first.
Outcome EvalModelBoolean(int Operator, const VPObjectStruct *L, const VPObjectStruct *R)
{
    if (Operator == kOverloadPower) {
        // With two models L is taken as the model and R as the other, which leads to the merge of
        // two models in the last branch.
        const VPObjectStruct *model = L->ObjType == VP_OBJ_MODEL ? L : R;
        const VPObjectStruct *other = model == L ? R : L;
        MdlModelStruct *merged = nullptr;
        if (other->ObjType == VP_OBJ_SURFACE)
            merged = MdlAddSrf2Mdl(model->U.Mdls, other->U.Srfs, TRUE);
        else if (other->ObjType == VP_OBJ_TRIMSRF)
            merged = MdlAddTrimmedSrf2Mdl(model->U.Mdls, other->U.TrimSrfs, TRUE, TRUE);
        else
            merged = MdlBooleanMerge2(L->U.Mdls, R->U.Mdls, FALSE);
        VornInformationMsgPrintf("Merged model is a %s model\n",
                                 MdlModelIsClosed(merged) ? "closed" : "open");
        return merged != nullptr ? Result(VPGenMODELObject(merged)) : Failure(0);
    }
    // The const is cast away because a surface operand may get its new model attached as an
    // attribute; its geometry is not touched here.
    const VPObjectStruct *first = OverLoadGetModel(const_cast<VPObjectStruct *>(L));
    const VPObjectStruct *second = OverLoadGetModel(const_cast<VPObjectStruct *>(R));
    // Code 0 means the rule applied but gave no value, and OverLoadEvalOper then sets no
    // evaluation error for it.
    if (first == nullptr || second == nullptr)
        return Failure(0);
    // The original operands decide the swap. By now first and second are both models, so comparing
    // their types would never swap.
    if (SwapOperands(Operator, L, R))
        std::swap(first, second);
    const MdlModelStruct *a = first->U.Mdls, *b = second->U.Mdls;
    switch (Operator) {
    // A null from the kernel still counts as a fitting rule, with no value and code 0, so no later
    // rule is tried.
    case kOverloadPlus: return Result(ModelOrNothing(MdlBooleanUnion(a, b, FALSE, 0)));
    case kOverloadMinus: return Result(ModelOrNothing(MdlBooleanSubtraction(a, b, FALSE, 0)));
    case kOverloadMult: return Result(ModelOrNothing(MdlBooleanIntersection(a, b, FALSE, 0)));
    case kOverloadDiv: return Result(ModelOrNothing(MdlBooleanCut(a, b, FALSE, 0)));
    default: return NoFit();
    }
}

Outcome EvalVModelBoolean(int Operator, const VPObjectStruct *L, const VPObjectStruct *R)
{
    // Refused before any volumetric model is built, so this return has nothing to free.
    if (Operator != kOverloadPlus && Operator != kOverloadMinus && Operator != kOverloadMult)
        return NoFit();
    // The operand objects are swapped before conversion, which keeps each model paired with the
    // object its attributes are read from below.
    const VPObjectStruct *firstObj = L, *secondObj = R;
    if (SwapOperands(Operator, L, R))
        std::swap(firstObj, secondObj);
    // Both models are made for this call alone and are freed below whether or not the operation
    // succeeds.
    VMdlVModelStruct *first = OverLoadGetVModel(firstObj);
    VMdlVModelStruct *second = OverLoadGetVModel(secondObj);
    VMdlVModelStruct *result = nullptr;
    if (first != nullptr && second != nullptr) {
        VMdlParamsStruct params = VMdlDefaultParams();
        VornStateBoolFreeform(&params.BoolSubdivTol, &params.BoolNumerTol, &params.BoolTraceTol);
        const VornAttrIDType info = AttrIDGetAttribID("MVMSInfo");
        // Slot 0 belongs to the first operand after the swap, matching the order of the arguments
        // to the kernel call.
        params.MVMSInfo[0] = AttrIDGetObjectObjAttrib(firstObj, info);
        params.MVMSInfo[1] = AttrIDGetObjectObjAttrib(secondObj, info);
        switch (Operator) {
        case kOverloadPlus: result = VMdlVModelUnion(first, second, &params); break;
        case kOverloadMinus: result = VMdlVModelSubtract(first, second, &params); break;
        default: result = VMdlVModelIntersect(first, second, &params); break;
        }
    }
    VMdlVModelFreeList(first);
    VMdlVModelFreeList(second);
    return result != nullptr ? Result(VPGenVMODELObject(result)) : Failure(0);
}

} // namespace vorn_overload

// Gives the operand itself unless it is a surface or trimmed surface, which gets a model built on
// first use. The caller only borrows the result: EvalModelBoolean reads it and never frees it.
const VPObjectStruct *OverLoadGetModel(VPObjectStruct *Operand)
{
    if (Operand->ObjType != VP_OBJ_SURFACE && Operand->ObjType != VP_OBJ_TRIMSRF)
        return Operand;
    // An attribute of another kind under this id is not accepted as a model; the code goes on to
    // build one and sets it under the same id.
    if (const VPObjectStruct *kept = AttrIDGetObjectObjAttrib(Operand, vorn_overload::kModelCacheAttr);
        kept != nullptr && kept->ObjType == VP_OBJ_MODEL)
        return kept;
    MdlModelStruct *model = Operand->ObjType == VP_OBJ_SURFACE
                                ? MdlCnvrtSrf2Mdl(Operand->U.Srfs, TRUE)
                                : MdlCnvrtTrimmedSrf2Mdl(Operand->U.TrimSrfs, TRUE);
    // A failed conversion is not recorded, so the next operator on this operand tries again.
    if (model == nullptr)
        return nullptr;
    VPObjectStruct *holder = VPGenMODELObject(model);
    AttrIDSetObjectObjAttrib(Operand, vorn_overload::kModelCacheAttr, holder, FALSE);
    return holder;
}

// Unlike OverLoadGetModel this keeps nothing on the operand: each call builds or copies a model
// that the caller must free. Operands other than TRIVAR and VMODEL give null.
VMdlVModelStruct *OverLoadGetVModel(const VPObjectStruct *Operand)
{
    VMdlVModelStruct *vm = nullptr;
    if (Operand->ObjType == VP_OBJ_TRIVAR)
        vm = VMdlCnvrtTrivar2VMdl(nullptr, Operand->U.Trivars, 0);
    else if (Operand->ObjType == VP_OBJ_VMODEL)
        vm = VMdlVModelCopy(Operand->U.VMdls);
    if (vm == nullptr)
        return nullptr;
    // Elements without a trivariate are passed over; the others take on the operand's attributes,
    // whether the model was converted or copied.
    for (VMdlVolumeElementStruct *e = vm->VolElements; e != nullptr; e = e->Pnext)
        if (e->TV != nullptr)
            vorn_overload::LayAttributes(e->TV, Operand->Attr);
    return vm;
}
