/*
 * Loads the thumbnail library from the running program's folder and drives it through its exported
 * COM entry points. The constructor opens it, and each operation then looks up its entry with
 * Find, which returns null when there is no library or no such export; the operation then answers
 * E_FAIL. Thumbnail goes from class factory to initialised object to provider, each step running
 * only if the one before succeeded.
 */
#include "ThumbServerClient.h"

#include <dlfcn.h>

#include <filesystem>

#include "ComStreams.h"
#include "ThumbIds.h"

namespace
{

// Releases an interface when the call ends, whichever way it ends.
template <typename Interface>
struct Held {
    Interface *Pointer = nullptr;
    ~Held()
    {
        if (Pointer != nullptr)
            Pointer->Release();
    }
    // COM calls store their result through this address without releasing an earlier one, so it is
    // meant for a holder that is still empty.
    void **Out() { return reinterpret_cast<void **>(&Pointer); }
};

} // namespace

VrnThumbServerClient::VrnThumbServerClient()
{
    std::error_code error;
    // The link names the running executable whatever the working directory or the way the program
    // was started.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        Why = "cannot find this program's folder";
        return;
    }
    const std::filesystem::path library = self.parent_path() / kVrnThumbLibraryName;
    // RTLD_NOW makes an unresolved function fail here, where Error() can report it, rather than at
    // a later call.
    Library = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (Library == nullptr) {
        const char *reason = dlerror();
        Why = reason != nullptr ? reason : library.string();
    }
}

VrnThumbServerClient::~VrnThumbServerClient()
{
    // S_OK means the library has no live objects. On any other answer it stays mapped, since
    // unloading would pull the code from under them.
    auto canUnload = reinterpret_cast<ComCanUnloadNowFunction>(Find("DllCanUnloadNow"));
    if (Library != nullptr && canUnload != nullptr && canUnload() == S_OK)
        dlclose(Library);
}

void *VrnThumbServerClient::Find(const char *Name)
{
    if (Library == nullptr)
        return nullptr;
    void *entry = dlsym(Library, Name);
    if (entry == nullptr)
        Why = std::string("the library exports no ") + Name;
    return entry;
}

HRESULT VrnThumbServerClient::Register()
{
    auto entry = reinterpret_cast<ComRegisterServerFunction>(Find("DllRegisterServer"));
    return entry != nullptr ? entry() : E_FAIL;
}

HRESULT VrnThumbServerClient::Unregister()
{
    auto entry = reinterpret_cast<ComRegisterServerFunction>(Find("DllUnregisterServer"));
    return entry != nullptr ? entry() : E_FAIL;
}

HRESULT VrnThumbServerClient::Thumbnail(const std::string &Input, unsigned Size, ComBitmap **Bitmap)
{
    *Bitmap = nullptr;
    auto getClassObject = reinterpret_cast<ComGetClassObjectFunction>(Find("DllGetClassObject"));
    if (getClassObject == nullptr)
        return E_FAIL;
    // Holders are destroyed in reverse order, so the provider and the initialised object are
    // released before the factory, and the stream they read from goes last.
    Held<IStream> stream{ComCreateFileStream(Input)};
    if (stream.Pointer == nullptr)
        return STG_E_ACCESSDENIED;
    Held<IClassFactory> factory;
    Held<IInitializeWithStream> initialize;
    Held<IThumbnailProvider> provider;
    HRESULT result = getClassObject(CLSID_ZizezoThumbProvider, IID_IClassFactory, factory.Out());
    if (ComSucceeded(result))
        result = factory.Pointer->CreateInstance(nullptr, IID_IInitializeWithStream, initialize.Out());
    if (ComSucceeded(result))
        result = initialize.Pointer->Initialize(stream.Pointer, 0);
    // QueryInterface reaches the same object through another interface, so the provider already
    // has the stream given to Initialize.
    if (ComSucceeded(result))
        result = initialize.Pointer->QueryInterface(IID_IThumbnailProvider, provider.Out());
    WTS_ALPHATYPE alpha = WTSAT_UNKNOWN;
    if (ComSucceeded(result))
        result = provider.Pointer->GetThumbnail(Size, Bitmap, &alpha);
    return result;
}
