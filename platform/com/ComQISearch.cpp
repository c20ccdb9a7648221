/*
 * Finds an interface by its id in an object's table and hands it out with a reference added for
 * the caller.
 */
#include "ComInterfaces.h"

HRESULT ComQISearch(const ComInterfaceEntry *Interfaces, int Count, const IID &Iid, void **Object)
{
    if (Object == nullptr)
        return E_POINTER;
    *Object = nullptr;
    for (int i = 0; i < Count; i++)
        if (*Interfaces[i].Iid == Iid || (i == 0 && Iid == IID_IUnknown)) {
            Interfaces[i].Interface->AddRef();
            *Object = Interfaces[i].Interface;
            return S_OK;
        }
    return E_NOINTERFACE;
}
