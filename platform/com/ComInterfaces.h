// The interfaces of our COM-style ABI. An object hands out interface
// pointers through QueryInterface, each counted by AddRef and Release; the
// object ends itself when its count reaches zero, so no caller deletes one
// (the destructors are protected). Every method reports through its HRESULT
// and lets no C++ exception out.
#ifndef KELMO_PLATFORM_COM_INTERFACES_H
#define KELMO_PLATFORM_COM_INTERFACES_H

#include <cstdint>

#include "ComBitmap.h"
#include "ComTypes.h"

class IUnknown
{
  public:
    // Sets *Object to the interface Iid of this object (one reference added)
    // or to null with E_NOINTERFACE.
    virtual HRESULT QueryInterface(const IID &Iid, void **Object) = 0;
    virtual ULONG AddRef() = 0;
    // The count after the release; the object is gone when it is 0.
    virtual ULONG Release() = 0;

  protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown
{
  public:
    // A new object of the factory's class, asked for Iid. Outer is the
    // controlling object of an aggregate; factories that do not aggregate
    // answer CLASS_E_NOAGGREGATION when it is not null.
    virtual HRESULT CreateInstance(IUnknown *Outer, const IID &Iid, void **Object) = 0;
    // Keeps the server loaded (Lock true) or lets it go again (false).
    virtual HRESULT LockServer(bool Lock) = 0;

  protected:
    ~IClassFactory() = default;
};

enum : DWORD { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };

class IStream : public IUnknown
{
  public:
    // Up to Bytes bytes from the current position; *BytesRead (when not
    // null) says how many came. S_OK when all came, S_FALSE when the end came
    // first, a failure when reading failed.
    virtual HRESULT Read(void *Buffer, ULONG Bytes, ULONG *BytesRead) = 0;
    virtual HRESULT Write(const void *Buffer, ULONG Bytes, ULONG *BytesWritten) = 0;
    // Moves the position by Move from the start, the current position or the
    // end (STREAM_SEEK_*); the new position in *NewPosition when not null. A
    // position before the start fails with STG_E_INVALIDFUNCTION.
    virtual HRESULT Seek(std::int64_t Move, DWORD Origin, std::uint64_t *NewPosition) = 0;

  protected:
    ~IStream() = default;
};

class IInitializeWithStream : public IUnknown
{
  public:
    // Hands the object the content it is to work on; Mode is the access
    // the caller opened it with.
    virtual HRESULT Initialize(IStream *Stream, DWORD Mode) = 0;

  protected:
    ~IInitializeWithStream() = default;
};

enum WTS_ALPHATYPE : DWORD { WTSAT_UNKNOWN = 0, WTSAT_RGB = 1, WTSAT_ARGB = 2 };

class IThumbnailProvider : public IUnknown
{
  public:
    // A picture of the content for a square of Size pixels (the provider may
    // answer with another size). The caller owns *Bitmap and frees it with
    // ComDeleteBitmap.
    virtual HRESULT GetThumbnail(unsigned Size, ComBitmap **Bitmap, WTS_ALPHATYPE *Alpha) = 0;

  protected:
    ~IThumbnailProvider() = default;
};

// The entry points an in-process server exports by name (extern "C").
using ComGetClassObjectFunction = HRESULT (*)(const CLSID &Clsid, const IID &Iid, void **Object);
using ComCanUnloadNowFunction = HRESULT (*)();
using ComRegisterServerFunction = HRESULT (*)();

// Table-driven QueryInterface: Interfaces lists the object's interface
// pointers with their ids; IUnknown is answered with the first entry.
struct ComInterfaceEntry {
    const IID *Iid;
    IUnknown *Interface;
};
HRESULT ComQISearch(const ComInterfaceEntry *Interfaces, int Count, const IID &Iid, void **Object);

#endif
