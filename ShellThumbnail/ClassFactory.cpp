/*
 * Creates objects of one class through the function given to the constructor, and keeps the module
 * locked from construction until the last Release deletes the factory. LockServer adds or removes
 * further locks on the same module, independent of the factory's own reference count.
 */
#include "ClassFactory.h"

#include "ThumbModule.h"

CClassFactory::CClassFactory(VrnThumbCreateFunction Create) : Create(Create)
{
    VrnThumbModuleLock();
}

CClassFactory::~CClassFactory() { VrnThumbModuleUnlock(); }

HRESULT CClassFactory::QueryInterface(const IID &Iid, void **Object)
{
    const ComInterfaceEntry interfaces[] = {{&IID_IClassFactory, this}};
    return ComQISearch(interfaces, 1, Iid, Object);
}

ULONG CClassFactory::AddRef() { return ++References; }

ULONG CClassFactory::Release()
{
    // The decremented value is kept in a local because the member is gone after the delete.
    const ULONG left = --References;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CClassFactory::CreateInstance(IUnknown *Outer, const IID &Iid, void **Object)
{
    if (Object == nullptr)
        return E_POINTER;
    *Object = nullptr;
    if (Outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    return Create(Iid, Object);
}

HRESULT CClassFactory::LockServer(bool Lock)
{
    if (Lock)
        VrnThumbModuleLock();
    else
        VrnThumbModuleUnlock();
    return S_OK;
}
