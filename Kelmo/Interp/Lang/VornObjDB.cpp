// The stack of scopes that holds the script variables.
#include "VornObjDB.h"

#include <cstring>

#include "VornInterpErrors.h"

namespace
{

VornObjDBStack Database;

VPObjectStruct *&Innermost() { return Database.Scopes[Database.NumScopes - 1]; }

// Takes Obj out of the chain Head; true when it was there.
bool UnlinkFromChain(VPObjectStruct *&Head, VPObjectStruct *Obj)
{
    for (VPObjectStruct **link = &Head; *link != nullptr; link = &(*link)->Pnext) {
        if (*link == Obj) {
            *link = Obj->Pnext;
            Obj->Pnext = nullptr;
            return true;
        }
    }
    return false;
}

} // namespace

VornObjDBStack &VornObjDB() { return Database; }

VPObjectStruct *VornDBFindObject(const char *Name)
{
    if (Name == nullptr)
        return nullptr;
    for (int i = Database.NumScopes - 1; i >= 0; --i)
        if (VPObjectStruct *obj = VPGetObjectByName(Name, Database.Scopes[i], TRUE))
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
    obj->Pnext = Innermost();
    Innermost() = obj;
    return obj;
}

void VornDBLinkObject(VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return;
    Obj->Pnext = Innermost();
    Innermost() = Obj;
    ++Obj->Count;
}

bool VornDBDetachObject(VPObjectStruct *Obj)
{
    for (int i = Database.NumScopes - 1; i >= 0; --i)
        if (UnlinkFromChain(Database.Scopes[i], Obj))
            return true;
    return false;
}

bool VornDBUnlinkObject(VPObjectStruct *Obj)
{
    if (Obj == nullptr || !VornDBDetachObject(Obj))
        return false;
    VPFreeObject(Obj);
    return true;
}

void VornDBRemoveUndefinedByName(const char *Name)
{
    VPObjectStruct *obj = VornDBFindObject(Name);
    if (obj != nullptr && obj->ObjType == VP_OBJ_UNDEF)
        VornDBUnlinkObject(obj);
}

bool VornDBPushScope(VPObjectStruct *ObjList)
{
    if (Database.NumScopes >= kVornObjDBMaxScopes) {
        VornInterpPutStr("Error: Stack of Object DB is full.\n");
        return false;
    }
    Database.Scopes[Database.NumScopes++] = ObjList;
    return true;
}

void VornDBPopScope()
{
    if (Database.NumScopes <= 1)
        return;
    VPObjectStruct *&scope = Innermost();
    VPFreeObjectList(scope);
    scope = nullptr;
    --Database.NumScopes;
}

VPObjectStruct *VornDBTakeScope()
{
    if (Database.NumScopes <= 1)
        return nullptr;
    VPObjectStruct *&scope = Innermost();
    VPObjectStruct *chain = scope;
    scope = nullptr;
    --Database.NumScopes;
    return chain;
}

void VornDBClearAll()
{
    for (int i = Database.NumScopes - 1; i >= 0; --i) {
        VPFreeObjectList(Database.Scopes[i]);
        Database.Scopes[i] = nullptr;
    }
    Database.NumScopes = 1;
}

void VornDBRemoveUndefined()
{
    for (int i = 0; i < Database.NumScopes; ++i) {
        VPObjectStruct **link = &Database.Scopes[i];
        while (*link != nullptr) {
            VPObjectStruct *obj = *link;
            if (obj->ObjType != VP_OBJ_UNDEF) {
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
