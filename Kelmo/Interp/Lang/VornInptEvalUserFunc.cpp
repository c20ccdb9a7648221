// Definition of user functions and procedures, and FNFREE.
#include <cstring>
#include <string>

#include "VornInptEvalInternal.h"
#include "VornInptTypeCheck.h"
#include "VornInterpErrors.h"
#include "VornObjDB.h"
#include "VrnDspFormat.h"

namespace
{

constexpr const char *kReturnName = "RETURN";
constexpr const char *kFuncListName = "USR_FN_LIST";

VornUserFuncStruct *FuncList = nullptr;

// Empties the record but keeps its name and its place in FuncList, so a redefinition can refill it
// and call nodes holding it in UserFuncRec reach the new definition.
void FreeContents(VornUserFuncStruct *Rec)
{
    InptEvalDropSpareFrame(Rec);
    // A call still running while its function is redefined finds this number different from its
    // frame's, so it frees the frame instead of leaving it as the spare.
    ++Rec->Generation;
    VPFreeObjectList(Rec->Params);
    VPFreeObjectList(Rec->Locals);
    InptPrsrFreeTree(Rec->Body);
    // A redefinition that fails later comes through here a second time by way of Discard, so no
    // freed pointer may stay behind.
    Rec->Params = Rec->Locals = nullptr;
    Rec->Body = nullptr;
    Rec->NumParams = 0;
}

// Walks the links rather than the records, so the head needs no special case. A record not yet
// listed, as in a first definition that failed, leaves the list unchanged.
void Unlink(VornUserFuncStruct *Rec)
{
    for (VornUserFuncStruct **link = &FuncList; *link != nullptr; link = &(*link)->Pnext)
        if (*link == Rec) {
            *link = Rec->Pnext;
            return;
        }
}

void Discard(VornUserFuncStruct *Rec)
{
    Unlink(Rec);
    FreeContents(Rec);
    delete Rec;
}

bool ChainHasName(const VPObjectStruct *Chain, const char *Name)
{
    for (; Chain != nullptr; Chain = Chain->Pnext)
        if (std::strcmp(VPGetObjectName(Chain), Name) == 0)
            return true;
    return false;
}

VPObjectStruct *NewUndefined(const char *Name)
{
    return VPAllocObject(Name, VP_OBJ_UNDEF, nullptr);
}

// Always false, so that callers can return it directly. Rec is gone afterwards, which is why the
// message is built from its name first.
bool Duplicated(VornUserFuncStruct *Rec, const char *Name)
{
    InptEvalRaise(IE_ERR_FUNC_VAR_DUPLICATED,
                  VrnDspFormatText("Func \"%s\", Variable \"%s\"", Rec->Name, Name));
    Discard(Rec);
    return false;
}

// On false the record has already been discarded, and the caller must not touch it again.
bool TakeParameters(VornUserFuncStruct *Rec, VornInptPrsrTreeStruct *FuncNode)
{
    // Appends through the last link to keep the written order: a call pairs its argument k with
    // the k-th object of this chain.
    VPObjectStruct **tail = &Rec->Params;
    int count = InptPrsrCountArgs(FuncNode);
    for (int k = 0; k < count; ++k) {
        VornInptPrsrTreeStruct *arg = InptPrsrGetArg(FuncNode, k, count);
        if (arg == nullptr || arg->Kind != VORN_TKN_NAME || arg->ValueObj == nullptr) {
            // Every parameter must be a name, so the count matches the list.
            InptEvalRaise(IE_ERR_FATAL_ERROR,
                          VrnDspFormatText("Func \"%s\", parameter %d is not a name", Rec->Name,
                                           k + 1));
            Discard(Rec);
            return false;
        }
        const char *name = VPGetObjectName(arg->ValueObj);
        if (ChainHasName(Rec->Params, name))
            return Duplicated(Rec, name);
        *tail = NewUndefined(name);
        tail = &(*tail)->Pnext;
        VornDBRemoveUndefinedByName(name);
        ++Rec->NumParams;
    }
    // Exactly kVornUserFuncMaxParams parameters still pass.
    if (Rec->NumParams > kVornUserFuncMaxParams) {
        InptEvalRaise(IE_ERR_TOO_MANY_PARAMS,
                      VrnDspFormatText("Func \"%s\", has %d parameters (Max %d)", Rec->Name,
                                       Rec->NumParams, kVornUserFuncMaxParams));
        Discard(Rec);
        return false;
    }
    return true;
}

// The name of a FREE's argument when it is a parameter or local of Rec.
const char *FreedLocal(const VornUserFuncStruct *Rec, const VornInptPrsrTreeStruct *Node)
{
    if (Node == nullptr)
        return nullptr;
    // The left side is searched first, so the leftmost match is the one reported. Only commas and
    // colons are followed; a FREE below another kind of node is not looked for.
    if (Node->Kind == VORN_TKN_COMMA || Node->Kind == VORN_TKN_COLON) {
        const char *name = FreedLocal(Rec, Node->LeftArg);
        return name != nullptr ? name : FreedLocal(Rec, Node->RightArg);
    }
    if (Node->Kind != VORN_TKN_FREE || Node->RightArg == nullptr)
        return nullptr;
    const VPObjectStruct *obj = Node->RightArg->ValueObj;
    // Not null, so the caller still warns although there is no name to give.
    if (obj == nullptr)
        return "Unknown";
    const char *name = VPGetObjectName(obj);
    return ChainHasName(Rec->Params, name) || ChainHasName(Rec->Locals, name) ? name : nullptr;
}

void AppendToFuncList(const char *Name)
{
    VPObjectStruct *list = VornDBFindObject(kFuncListName);
    if (list != nullptr && list->ObjType == VP_OBJ_LIST_OBJ)
        VPListObjectAppend(list, VPGenSTRObject(Name));
}

void RemoveFromFuncList(const char *Name)
{
    VPObjectStruct *list = VornDBFindObject(kFuncListName);
    if (list == nullptr || list->ObjType != VP_OBJ_LIST_OBJ)
        return;
    // Backwards, because a deletion shifts only the entries already visited.
    for (int i = VPListObjectLength(list) - 1; i >= 0; --i) {
        const VPObjectStruct *entry = VPListObjectGet(list, i);
        if (entry->ObjType == VP_OBJ_STRING && VornStrICmp(entry->U.Str, Name) == 0)
            VPListObjectDelete(list, i, TRUE);
    }
}

// Definitions look up the exact spelling, FNFREE ignores case. New records go to the head, so the
// latest added match wins.
VornUserFuncStruct *FindFunc(const char *Name, bool IgnoreCase)
{
    for (VornUserFuncStruct *rec = FuncList; rec != nullptr; rec = rec->Pnext)
        if (IgnoreCase ? VornStrICmp(rec->Name, Name) == 0 : std::strcmp(rec->Name, Name) == 0)
            return rec;
    return nullptr;
}

} // namespace

VornUserFuncStruct *VornUserFuncList() { return FuncList; }

// Expects a sequence node with the assignment "name = function(parameters)" on its left, and the
// locals followed by the body on its right. On success the record owns the body; on false the
// record is gone, even if it held an earlier definition.
bool InptEvalDefineFunc(VornInptPrsrTreeStruct *Sequence)
{
    VornInptPrsrTreeStruct *assignment = Sequence->LeftArg;
    VornInptPrsrTreeStruct *target = assignment->LeftArg;
    VornInptPrsrTreeStruct *funcNode = assignment->RightArg;
    std::string name = target != nullptr && target->ValueObj != nullptr
                           ? VPGetObjectName(target->ValueObj)
                           : "";
    VornUserFuncStruct *rec = FindFunc(name.c_str(), false);
    bool isNew = rec == nullptr;
    if (isNew)
        rec = new VornUserFuncStruct();
    else
        FreeContents(rec);
    rec->IsFunction = funcNode->Kind == VORN_TKN_FUNCTION ? 1 : 0;
    std::memset(rec->Name, 0, sizeof rec->Name);
    std::strncpy(rec->Name, name.c_str(), kVornUserFuncNameLen);

    if (target->ValueObj != nullptr && target->ValueObj->ObjType == VP_OBJ_UNDEF) {
        VPFreeObject(target->ValueObj);
        target->ValueObj = nullptr;
    }
    VornDBRemoveUndefinedByName(rec->Name);
    VornDBRemoveUndefinedByName(kReturnName);

    if (!TakeParameters(rec, funcNode))
        return false;

    // Being in the chain first, RETURN makes a declared local of that name a duplicate. Calls copy
    // this object with the other locals and read a function's result from the copy.
    rec->Locals = NewUndefined(kReturnName);
    // The node whose RightArg is rest: Sequence itself without locals, otherwise the colon after
    // the last local. The body is cut off there.
    VornInptPrsrTreeStruct *parent = Sequence;
    VornInptPrsrTreeStruct *rest = Sequence->RightArg;
    // Leading bare names are locals, up to the first other statement: "x : y : z = x" gives locals
    // x and y and the body "z = x". A name with no colon after it is the body, not a local.
    while (rest != nullptr && rest->Kind == VORN_TKN_COLON && rest->LeftArg != nullptr &&
           rest->LeftArg->Kind == VORN_TKN_NAME) {
        const char *local = VPGetObjectName(rest->LeftArg->ValueObj);
        if (ChainHasName(rec->Params, local) || ChainHasName(rec->Locals, local))
            return Duplicated(rec, local);
        VPObjectStruct *obj = NewUndefined(local);
        obj->Pnext = rec->Locals;
        rec->Locals = obj;
        VornDBRemoveUndefinedByName(local);
        parent = rest;
        rest = rest->RightArg;
    }
    rec->Body = rest;
    parent->RightArg = nullptr; // the statement's tree no longer frees the body
    InptPrsrNoteShapeChange();

    InptPrsrMarkToBeAssigned(rec->Body);
    // The body already belongs to the record here, so Discard frees it too.
    if (InptPrsrTypeCheck(rec->Body, 0) == TYPE_MASK_ERROR) {
        Discard(rec);
        return false;
    }
    // Linked only once every check has passed, so a failed first definition is never found by
    // name. A redefined record is still in the list.
    if (isNew) {
        rec->Pnext = FuncList;
        FuncList = rec;
        AppendToFuncList(rec->Name);
    }
    // Only a warning: the function stays defined.
    if (const char *freed = FreedLocal(rec, rec->Body); freed != nullptr)
        VornNonFatalError("Free of local variable \"%s\" may result in unpredictable results.",
                          freed);
    return true;
}

// A null or empty name frees the functions named in USR_FN_LIST; without such a list nothing
// happens.
void InptEvalFreeFunc(const char *Name)
{
    if (Name != nullptr && Name[0] != '\0') {
        VornUserFuncStruct *rec = FindFunc(Name, true);
        if (rec == nullptr) {
            VornNonFatalError("Function to free named \"%s\" not found.\n", Name);
            return;
        }
        // Must come before Discard, since the name passed lives in the record.
        RemoveFromFuncList(rec->Name);
        Discard(rec);
        return;
    }
    VPObjectStruct *list = VornDBFindObject(kFuncListName);
    if (list == nullptr || list->ObjType != VP_OBJ_LIST_OBJ)
        return;
    for (int i = VPListObjectLength(list) - 1; i >= 0; --i) {
        const VPObjectStruct *entry = VPListObjectGet(list, i);
        if (entry->ObjType != VP_OBJ_STRING)
            continue;
        if (VornUserFuncStruct *rec = FindFunc(entry->U.Str, true); rec != nullptr)
            Discard(rec);
        // Deleted only after the lookup, which reads the entry's string. An entry that matches no
        // function is removed as well.
        VPListObjectDelete(list, i, TRUE);
    }
}

void InptEvalFreeAllFuncs()
{
    // Clears the functions together with their entries in USR_FN_LIST; the loop then takes those
    // the list did not name. Each Discard unlinks the head, which is what ends the loop.
    InptEvalFreeFunc("");
    while (FuncList != nullptr)
        Discard(FuncList);
}
