// The class factory the server hands out for each class of its class table.
#ifndef KELMO_SHELL_THUMBNAIL_CLASS_FACTORY_H
#define KELMO_SHELL_THUMBNAIL_CLASS_FACTORY_H

#include <atomic>

#include "ComInterfaces.h"

// Makes an object of one class and asks it for an interface.
using VrnThumbCreateFunction = HRESULT (*)(const IID &Iid, void **Object);

class CClassFactory final : public IClassFactory
{
  public:
    // One reference, held by the caller; the module is locked while it lives.
    explicit CClassFactory(VrnThumbCreateFunction Create);

    HRESULT QueryInterface(const IID &Iid, void **Object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateInstance(IUnknown *Outer, const IID &Iid, void **Object) override;
    HRESULT LockServer(bool Lock) override;

  private:
    ~CClassFactory();

    std::atomic<ULONG> References{1};
    VrnThumbCreateFunction Create;
};

#endif
