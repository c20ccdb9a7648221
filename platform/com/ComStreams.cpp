/*
 * Provides IStream over a growable block of memory and, for reading only, over a C file. Both
 * kinds share the reference count, QueryInterface and the position arithmetic of one base class.
 * The create functions return a stream holding one reference, which belongs to the caller, or null
 * on failure; the last Release destroys the stream and, for a file, closes it.
 */
#include "ComStreams.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace
{

// The reference count and the identity every stream shares.
class CountedStream : public IStream
{
  public:
    HRESULT QueryInterface(const IID &Iid, void **Object) override
    {
        // The table holds this, so it is built on each call; its single entry also answers for
        // IUnknown.
        const ComInterfaceEntry interfaces[] = {{&IID_IStream, this}};
        return ComQISearch(interfaces, 1, Iid, Object);
    }
    ULONG AddRef() override { return ++Count; }
    ULONG Release() override
    {
        // The count is kept in a local because the object, and Count with it, may be gone by the
        // return.
        const ULONG left = --Count;
        if (left == 0)
            delete this;
        return left;
    }

  protected:
    // Virtual so that Release, which deletes through this class, also runs the derived destructor;
    // protected so that outside code cannot delete a stream.
    virtual ~CountedStream() = default;

    // The position Move away from Base, or -1 when it would lie before the start.
    static std::int64_t Moved(std::uint64_t Base, std::int64_t Move)
    {
        const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
        if (Base > static_cast<std::uint64_t>(largest))
            return -1;
        const std::int64_t base = static_cast<std::int64_t>(Base);
        // Compares before adding, because a signed overflow would be undefined. A position too
        // large to represent gives -1 as well, like one before the start: base 10 with Move -20.
        if (Move > 0 && base > largest - Move)
            return -1;
        const std::int64_t position = base + Move;
        return position < 0 ? -1 : position;
    }

  private:
    // Starts at 1 for the reference the creator receives.
    std::atomic<ULONG> Count{1};
};

class MemoryStream final : public CountedStream
{
  public:
    explicit MemoryStream(std::vector<unsigned char> Bytes) : Bytes(std::move(Bytes)) {}

    HRESULT Read(void *Buffer, ULONG Bytes, ULONG *BytesRead) override
    {
        if (BytesRead != nullptr)
            *BytesRead = 0;
        if (Buffer == nullptr && Bytes > 0)
            return E_POINTER;
        const std::uint64_t size = this->Bytes.size();
        // Seek may have left the position beyond the end; without this test the unsigned
        // subtraction would wrap to a huge count.
        const std::uint64_t available = Position < size ? size - Position : 0;
        // The parameter Bytes hides the member of the same name, which is therefore reached
        // through this->.
        const ULONG count = static_cast<ULONG>(std::min<std::uint64_t>(Bytes, available));
        if (count > 0)
            std::memcpy(Buffer, this->Bytes.data() + Position, count);
        Position += count;
        if (BytesRead != nullptr)
            *BytesRead = count;
        return count == Bytes ? S_OK : S_FALSE;
    }

    HRESULT Write(const void *Buffer, ULONG Bytes, ULONG *BytesWritten) override
    {
        if (BytesWritten != nullptr)
            *BytesWritten = 0;
        if (Buffer == nullptr && Bytes > 0)
            return E_POINTER;
        try {
            // Writing beyond the end fills the gap with zeros: with 3 bytes held and the position
            // at 5, writing 2 resizes to 7 and leaves bytes 3 and 4 zero.
            const std::uint64_t end = Position + Bytes;
            if (end > this->Bytes.max_size())
                return E_OUTOFMEMORY;
            if (end > this->Bytes.size())
                this->Bytes.resize(static_cast<std::size_t>(end));
        } catch (...) {
            // No exception may cross the interface. The position has not moved yet, so a failed
            // write changes nothing.
            return E_OUTOFMEMORY;
        }
        if (Bytes > 0)
            std::memcpy(this->Bytes.data() + Position, Buffer, Bytes);
        Position += Bytes;
        if (BytesWritten != nullptr)
            *BytesWritten = Bytes;
        return S_OK;
    }

    HRESULT Seek(std::int64_t Move, DWORD Origin, std::uint64_t *NewPosition) override
    {
        std::uint64_t base = 0;
        if (Origin == STREAM_SEEK_CUR)
            base = Position;
        else if (Origin == STREAM_SEEK_END)
            base = Bytes.size();
        else if (Origin != STREAM_SEEK_SET)
            return STG_E_INVALIDFUNCTION;
        // Only the start is a limit; a position past the end is accepted, where Read gives no
        // bytes and Write grows the data.
        const std::int64_t position = Moved(base, Move);
        if (position < 0)
            return STG_E_INVALIDFUNCTION;
        Position = static_cast<std::uint64_t>(position);
        if (NewPosition != nullptr)
            *NewPosition = Position;
        return S_OK;
    }

  private:
    std::vector<unsigned char> Bytes;
    std::uint64_t Position = 0;
};

class FileStream final : public CountedStream
{
  public:
    explicit FileStream(std::FILE *File) : File(File) {}

    HRESULT Read(void *Buffer, ULONG Bytes, ULONG *BytesRead) override
    {
        if (BytesRead != nullptr)
            *BytesRead = 0;
        if (Buffer == nullptr && Bytes > 0)
            return E_POINTER;
        // The count is reported even when the read then fails, so the caller knows how many bytes
        // arrived.
        const std::size_t count = std::fread(Buffer, 1, Bytes, File);
        if (BytesRead != nullptr)
            *BytesRead = static_cast<ULONG>(count);
        if (count == Bytes)
            return S_OK;
        // A short count means either the end or an error. The error flag is cleared so that a
        // later short read at the end is not taken for a failure.
        if (std::ferror(File)) {
            std::clearerr(File);
            return STG_E_READFAULT;
        }
        return S_FALSE;
    }

    HRESULT Write(const void *, ULONG, ULONG *BytesWritten) override
    {
        if (BytesWritten != nullptr)
            *BytesWritten = 0;
        return STG_E_ACCESSDENIED;
    }

    HRESULT Seek(std::int64_t Move, DWORD Origin, std::uint64_t *NewPosition) override
    {
        std::uint64_t base = 0;
        if (Origin == STREAM_SEEK_CUR || Origin == STREAM_SEEK_END) {
            // The file's size is learned by moving to its end and asking for the position there.
            if (Origin == STREAM_SEEK_END && std::fseek(File, 0, SEEK_END) != 0)
                return STG_E_INVALIDFUNCTION;
            const long here = std::ftell(File);
            if (here < 0)
                return STG_E_INVALIDFUNCTION;
            base = static_cast<std::uint64_t>(here);
        } else if (Origin != STREAM_SEEK_SET) {
            return STG_E_INVALIDFUNCTION;
        }
        const std::int64_t position = Moved(base, Move);
        // long may be narrower than 64 bits, so the range is checked before the cast.
        if (position < 0 || position > std::numeric_limits<long>::max() ||
            std::fseek(File, static_cast<long>(position), SEEK_SET) != 0)
            return STG_E_INVALIDFUNCTION;
        if (NewPosition != nullptr)
            *NewPosition = static_cast<std::uint64_t>(position);
        return S_OK;
    }

  private:
    // The stream owns the file, and Release gets here through the base's virtual destructor.
    ~FileStream() override { std::fclose(File); }

    std::FILE *File;
};

} // namespace

IStream *ComCreateMemoryStream(const void *Bytes, std::size_t Count)
{
    try {
        // The stream works on its own copy, so the caller may free Bytes afterwards. A null Bytes
        // gives an empty stream whatever Count says.
        std::vector<unsigned char> copy;
        if (Bytes != nullptr)
            copy.assign(static_cast<const unsigned char *>(Bytes),
                        static_cast<const unsigned char *>(Bytes) + Count);
        return new MemoryStream(std::move(copy));
    } catch (...) {
        return nullptr;
    }
}

IStream *ComCreateFileStream(const std::string &Path)
{
    std::FILE *file = std::fopen(Path.c_str(), "rb");
    return file != nullptr ? ComCreateStreamOnFile(file) : nullptr;
}

// Takes over File in every case: it is closed here if the stream cannot be allocated, so the
// caller must not close it after either result.
IStream *ComCreateStreamOnFile(std::FILE *File)
{
    if (File == nullptr)
        return nullptr;
    IStream *stream = new (std::nothrow) FileStream(File);
    if (stream == nullptr)
        std::fclose(File);
    return stream;
}
