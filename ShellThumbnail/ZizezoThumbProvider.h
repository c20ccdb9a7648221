// The thumbnail provider object: initialised once with the content of a
// scene file as a stream, it answers with the picture the file carries.
#ifndef KELMO_SHELL_THUMBNAIL_ZIZEZO_THUMB_PROVIDER_H
#define KELMO_SHELL_THUMBNAIL_ZIZEZO_THUMB_PROVIDER_H

#include <atomic>

#include "ComInterfaces.h"

class CZizezoThumbProvider final : public IInitializeWithStream, public IThumbnailProvider
{
  public:
    // The creation function of the class table: a new provider asked for
    // Iid; E_OUTOFMEMORY when none could be made.
    static HRESULT Create(const IID &Iid, void **Object);

    HRESULT QueryInterface(const IID &Iid, void **Object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // E_UNEXPECTED when a stream is already kept (the first one stays).
    HRESULT Initialize(IStream *Stream, DWORD Mode) override;
    // The picture of the kept stream's icon attribute: 32 bits per pixel,
    // top row first, alpha type WTSAT_ARGB, at the size it was stored
    // (Size is not used). E_FAIL and no bitmap when there is none.
    HRESULT GetThumbnail(unsigned Size, ComBitmap **Bitmap, WTS_ALPHATYPE *Alpha) override;

  private:
    CZizezoThumbProvider();
    ~CZizezoThumbProvider();

    std::atomic<ULONG> References{1};
    IStream *Stream = nullptr;
};

#endif
