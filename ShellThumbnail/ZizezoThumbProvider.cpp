/*
 * Serves one scene file's picture through two COM interfaces on one reference-counted object. The
 * order is Create, Initialize with a stream, then GetThumbnail, which reads the stored JPEG,
 * passes it through an image stream and gets back the bitmap for the caller. The object holds a
 * module lock for its whole life and its own reference to the stream until it is destroyed.
 */
#include "ZizezoThumbProvider.h"

#include <new>

#include "ThumbBmp.h"
#include "ThumbExtract.h"
#include "ThumbModule.h"

CZizezoThumbProvider::CZizezoThumbProvider() { VrnThumbModuleLock(); }

CZizezoThumbProvider::~CZizezoThumbProvider()
{
    if (Stream != nullptr)
        Stream->Release();
    VrnThumbModuleUnlock();
}

HRESULT CZizezoThumbProvider::Create(const IID &Iid, void **Object)
{
    CZizezoThumbProvider *provider = new (std::nothrow) CZizezoThumbProvider();
    if (provider == nullptr)
        return E_OUTOFMEMORY;
    const HRESULT result = provider->QueryInterface(Iid, Object);
    // The object starts with one reference. After a successful query the caller's remains; after a
    // failed one this deletes the object.
    provider->Release();
    return result;
}

HRESULT CZizezoThumbProvider::QueryInterface(const IID &Iid, void **Object)
{
    // Each base has its own address inside the object, so the casts must be made here, before the
    // pointers become untyped.
    const ComInterfaceEntry interfaces[] = {
        {&IID_IInitializeWithStream, static_cast<IInitializeWithStream *>(this)},
        {&IID_IThumbnailProvider, static_cast<IThumbnailProvider *>(this)}};
    return ComQISearch(interfaces, 2, Iid, Object);
}

ULONG CZizezoThumbProvider::AddRef() { return ++References; }

ULONG CZizezoThumbProvider::Release()
{
    // The count is kept in a local because the object may be gone when it is returned.
    const ULONG left = --References;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CZizezoThumbProvider::Initialize(IStream *Stream, DWORD)
{
    if (this->Stream != nullptr)
        return E_UNEXPECTED;
    if (Stream == nullptr)
        return E_INVALIDARG;
    void *kept = nullptr;
    // The query yields a reference of our own, which the destructor releases. If it fails, Stream
    // stays null and Initialize may be called again.
    const HRESULT result = Stream->QueryInterface(IID_IStream, &kept);
    if (ComSucceeded(result))
        this->Stream = static_cast<IStream *>(kept);
    return result;
}

HRESULT CZizezoThumbProvider::GetThumbnail(unsigned, ComBitmap **Bitmap, WTS_ALPHATYPE *Alpha)
{
    if (Bitmap == nullptr || Alpha == nullptr)
        return E_POINTER;
    *Bitmap = nullptr;
    // Called before a successful Initialize.
    if (Stream == nullptr)
        return E_UNEXPECTED;
    ComBitmap *decoded = VrnThumbReadIconValue(Stream);
    if (decoded == nullptr)
        return E_FAIL;
    IStream *image = VrnThumbBitmapToStream(decoded);
    if (image == nullptr)
        return E_FAIL;
    const HRESULT result = VrnThumbStreamToBitmap(image, Bitmap, Alpha);
    image->Release();
    *Alpha = WTSAT_ARGB;
    // The alpha type was overwritten above, so it reads WTSAT_ARGB whatever the conversion
    // reported, even when that failed.
    return result;
}
