// The stack of scopes that holds the script variables.
#include "VornObjDB.h"

#include <cstring>

#include "VornInterpErrors.h"

namespace vorn_objdb
{
// See VornDBBindingMark: the count of changes to the chains, and for each
// depth the push that placed its scope (0: global).
unsigned long long Changes = 0;
unsigned long long PushedAs[kVornObjDBMaxScopes] = {};
VornObjDBStack Database;
} // namespace vorn_objdb

namespace
{

// See VornDBBindingMark: the count of pushes.
unsigned long long Pushes = 0;

// The result is a reference to the head slot itself, so callers can assign through it. NumScopes
// never falls below 1, which keeps the index valid.
VPObjectStruct *&Innermost()
{
    return vorn_objdb::Database.Scopes[vorn_objdb::Database.NumScopes - 1];
}

// Takes Obj out of the chain Head; true when it was there.
bool UnlinkFromChain(VPObjectStruct *&Head, VPObjectStruct *Obj)
{
    // link points at the pointer that leads to the current object, so the head of the chain and a
    // later member are taken out the same way.
    for (VPObjectStruct **link = &Head; *link != nullptr; link = &(*link)->Pnext) {
        if (*link == Obj) {
            *link = Obj->Pnext;
            // Cleared so that the object no longer leads into the rest of its old chain.
            Obj->Pnext = nullptr;
            return true;
        }
    }
    return false;
}

} // namespace



VPObjectStruct *VornDBFindObject(const char *Name)
{
    if (Name == nullptr)
        return nullptr;
    // The search runs from the top of the stack down, so a variable of an inner scope hides a
    // global one of the same name.
    for (int i = vorn_objdb::Database.NumScopes - 1; i >= 0; --i)
        if (VPObjectStruct *obj = VPGetObjectByName(Name, vorn_objdb::Database.Scopes[i], TRUE))
            return obj;
    return nullptr;
}

VPObjectStruct *VornDBFindObjectInnermost(const char *Name)
{
    return Name != nullptr ? VPGetObjectByName(Name, Innermost(), TRUE) : nullptr;
}

VPObjectStruct *VornDBCreateUndefined(const char *Name)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_UNDEF, nullptr);
    if (obj == nullptr)
        return nullptr;
    // A fresh object's one holder is the scope: its count stays 0.
    ++vorn_objdb::Changes;
    obj->Pnext = Innermost();
    Innermost() = obj;
    return obj;
}

void VornDBLinkObject(VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return;
    ++vorn_objdb::Changes;
    // Obj must not be in a scope already: its Pnext is overwritten here, which would cut the rest
    // of its old chain off.
    Obj->Pnext = Innermost();
    Innermost() = Obj;
    ++Obj->Count;
}

bool VornDBDetachObject(VPObjectStruct *Obj)
{
    // Counted even when no scope turns out to hold Obj; a needless change only makes holders of a
    // mark search again.
    ++vorn_objdb::Changes;
    for (int i = vorn_objdb::Database.NumScopes - 1; i >= 0; --i)
        if (UnlinkFromChain(vorn_objdb::Database.Scopes[i], Obj))
            return true;
    return false;
}

bool VornDBUnlinkObject(VPObjectStruct *Obj)
{
    if (Obj == nullptr || !VornDBDetachObject(Obj))
        return false;
    // Freed only after it has left its chain, so no scope is left pointing at it.
    VPFreeObject(Obj);
    return true;
}

void VornDBRemoveUndefinedByName(const char *Name)
{
    // Only the first object found counts: a defined one in an inner scope shields an undefined one
    // of the same name further out.
    VPObjectStruct *obj = VornDBFindObject(Name);
    if (obj != nullptr && obj->ObjType == VP_OBJ_UNDEF)
        VornDBUnlinkObject(obj);
}

bool VornDBPushScope(VPObjectStruct *ObjList)
{
    if (vorn_objdb::Database.NumScopes >= kVornObjDBMaxScopes) {
        VornInterpPutStr("Error: Stack of Object DB is full.\n");
        return false;
    }
    // Pushes only grows, so numbers are not reused: if push 5 is popped and another scope takes
    // its place as push 6, marks taken in the first do not match the second.
    vorn_objdb::PushedAs[vorn_objdb::Database.NumScopes] = ++Pushes;
    vorn_objdb::Database.Scopes[vorn_objdb::Database.NumScopes++] = ObjList;
    return true;
}

void VornDBPopScope()
{
    if (vorn_objdb::Database.NumScopes <= 1)
        return;
    // Bound before NumScopes goes down; a call to Innermost() after that would give the next outer
    // scope.
    VPObjectStruct *&scope = Innermost();
    VPFreeObjectList(scope);
    scope = nullptr;
    --vorn_objdb::Database.NumScopes;
}

VPObjectStruct *VornDBTakeScope()
{
    if (vorn_objdb::Database.NumScopes <= 1)
        return nullptr;
    VPObjectStruct *&scope = Innermost();
    VPObjectStruct *chain = scope;
    scope = nullptr;
    --vorn_objdb::Database.NumScopes;
    return chain;
}

void VornDBClearAll()
{
    // The global scope keeps depth 1 and push number 0, so this count alone makes marks taken
    // there before the clearing differ.
    ++vorn_objdb::Changes;
    for (int i = vorn_objdb::Database.NumScopes - 1; i >= 0; --i) {
        VPFreeObjectList(vorn_objdb::Database.Scopes[i]);
        vorn_objdb::Database.Scopes[i] = nullptr;
    }
    vorn_objdb::Database.NumScopes = 1;
}

void VornDBRemoveUndefined()
{
    ++vorn_objdb::Changes;
    for (int i = 0; i < vorn_objdb::Database.NumScopes; ++i) {
        VPObjectStruct **link = &vorn_objdb::Database.Scopes[i];
        while (*link != nullptr) {
            VPObjectStruct *obj = *link;
            if (obj->ObjType != VP_OBJ_UNDEF) {
                // The link advances only past objects that stay; after a removal it already leads
                // to the next one.
                link = &obj->Pnext;
                continue;
            }
            VornInterpPrintf("Error: undefined object \"%s\" has been removed from global data "
                             "base.\n",
                             VPGetObjectName(obj));
            *link = obj->Pnext;
            obj->Pnext = nullptr;
            VPFreeObject(obj);
        }
    }
}
