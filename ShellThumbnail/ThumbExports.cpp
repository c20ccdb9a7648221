// The four entry points of the in-process server, exported by name.
#include <dlfcn.h>

#include <filesystem>

#include "ClassFactory.h"
#include "ComInterfaces.h"
#include "ThumbIds.h"
#include "ThumbModule.h"
#include "ThumbRegistration.h"
#include "ZizezoThumbProvider.h"

// C linkage keeps the names unmangled, and default visibility keeps them findable when the library
// is built with hidden symbols.
#define VRN_THUMB_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{

struct ClassEntry {
    const CLSID *Clsid;
    VrnThumbCreateFunction Create;
};
// DllGetClassObject walks this table, so a further class needs only another row here.
const ClassEntry kClassTable[] = {{&CLSID_ZizezoThumbProvider, &CZizezoThumbProvider::Create}};

// The full path of this library, from the loader's record of it.
std::filesystem::path LibraryPath()
{
    Dl_info info{};
    // The address of a function inside this library makes the loader name this file rather than
    // the host program.
    if (dladdr(reinterpret_cast<void *>(&LibraryPath), &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::error_code error;
    // The loader may report a relative name or one through symbolic links; the registration needs
    // a full path that holds from other folders.
    const std::filesystem::path path = std::filesystem::weakly_canonical(info.dli_fname, error);
    return error ? std::filesystem::path() : path;
}

} // namespace

VRN_THUMB_EXPORT HRESULT DllGetClassObject(const CLSID &Clsid, const IID &Iid, void **Object)
{
    if (Object == nullptr)
        return E_POINTER;
    *Object = nullptr;
    for (const ClassEntry &entry : kClassTable) {
        if (!(*entry.Clsid == Clsid))
            continue;
        CClassFactory *factory = new (std::nothrow) CClassFactory(entry.Create);
        if (factory == nullptr)
            return E_OUTOFMEMORY;
        const HRESULT result = factory->QueryInterface(Iid, Object);
        // Gives up the creator's reference whether or not the query succeeded, so a successful
        // caller holds the remaining one.
        factory->Release();
        return result;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

VRN_THUMB_EXPORT HRESULT DllCanUnloadNow() { return VrnThumbModuleLocks() == 0 ? S_OK : S_FALSE; }

VRN_THUMB_EXPORT HRESULT DllRegisterServer()
{
    const std::filesystem::path library = LibraryPath();
    // An unknown path ends here, before anything is written.
    return library.empty() ? E_FAIL : VrnThumbRegisterServer(library);
}

VRN_THUMB_EXPORT HRESULT DllUnregisterServer() { return VrnThumbUnregisterServer(); }
