// FILE*, zlib and libarchive's compress filter behind one small interface.
#include "prsr/byte_io.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <archive.h>
#include <unistd.h>
#include <zlib.h>

#include "misc_file_replace.h"
#include "prsr/vp_settings.h"

namespace vorn::prsr {

namespace {

// Shared by the LZW reader's chunks, libarchive's reads of the descriptor and the stack buffer in
// ReadAll.
constexpr size_t kBlockSize = 64 * 1024;

class FileInput final : public ByteInput {
public:
    // Owned decides only who closes the stream: with false, the caller must keep File open as long
    // as this object reads from it and close it afterwards.
    FileInput(FILE *File, bool Owned) : file_(File), owned_(Owned) {}
    ~FileInput() override
    {
        if (owned_)
            std::fclose(file_);
    }
    // The unlocked call skips stdio's per-character lock, so one thread at a time may use the
    // stream.
    int Get() override { return getc_unlocked(file_); }
    size_t Read(void *Dst, size_t Size) override { return std::fread(Dst, 1, Size, file_); }
    bool Failed() const override { return std::ferror(file_) != 0; }

private:
    FILE *file_;
    bool owned_;
};

// Counts what it gives against the decompressed limit taken at opening: past
// it, reading stops as a failure (Oversized tells), so a small compressed file
// cannot make a reader take gigabytes.
class GzipInput final : public ByteInput {
public:
    // limit_ keeps the starting value for messages, while left_ counts down as bytes are given
    // out.
    GzipInput(gzFile File, long long Limit) : file_(File), limit_(Limit), left_(Limit) {}
    ~GzipInput() override { gzclose(file_); }
    int Get() override
    {
        if (oversized_)
            return -1;
        // A byte that arrives with left_ already at 0 is the first one past the limit. With a
        // limit of 3, three bytes bring left_ from 3 to 0 and the fourth is refused; an input that
        // ends after exactly three gives -1 from gzgetc and is no failure.
        const int c = gzgetc(file_);
        if (c < 0)
            CheckError();
        else if (left_-- == 0)
            return Overflow();
        return c;
    }
    size_t Read(void *Dst, size_t Size) override
    {
        size_t done = 0;
        auto *dst = static_cast<unsigned char *>(Dst);
        while (done < Size && !oversized_) {
            // One byte beyond what is left shows the limit passed without
            // inflating much past it.
            const unsigned long long room = static_cast<unsigned long long>(left_) + 1;
            // INT_MAX / 2 keeps the count within what gzread can return as an int. With left_ at
            // 10 and 100 bytes wanted, room is 11: eleven bytes back prove the limit passed, ten
            // or fewer are accepted.
            const unsigned chunk = static_cast<unsigned>(
                std::min<unsigned long long>({Size - done, INT_MAX / 2, room}));
            int n = gzread(file_, dst + done, chunk);
            // gzread gives 0 at the end and -1 on an error, but a truncated stream can also end in
            // a 0, so both cases ask CheckError.
            if (n <= 0) {
                CheckError();
                break;
            }
            // The chunk that crosses the limit is not added to done, although its bytes already
            // lie in Dst.
            if (static_cast<long long>(n) > left_) {
                Overflow();
                break;
            }
            left_ -= n;
            done += static_cast<size_t>(n);
        }
        return done;
    }
    bool Failed() const override { return failed_; }
    bool Oversized() const override { return oversized_; }
    long long Limit() const override { return limit_; }

private:
    // Any error counts, Z_BUF_ERROR too: a compressed stream cut short.
    void CheckError()
    {
        int code = Z_OK;
        gzerror(file_, &code);
        if (code != Z_OK)
            failed_ = true;
    }
    // Sets both flags, so later calls to Get and Read stop before touching zlib. The -1 lets Get
    // return this result directly.
    int Overflow()
    {
        oversized_ = failed_ = true;
        left_ = 0;
        return -1;
    }

    gzFile file_;
    long long limit_;
    // Stays at zero or above between calls, which the unsigned conversion in Read relies on.
    long long left_; // decompressed bytes still allowed
    bool failed_ = false;
    bool oversized_ = false;
};

// compress's LZW stream (".Z") through libarchive's filter, under the same
// decompressed limit as gzip.
class LzwInput final : public ByteInput {
public:
    // Takes over both handles; the destructor frees the archive first, while its descriptor is
    // still open.
    LzwInput(archive *Archive, int Fd, long long Limit)
        : archive_(Archive), fd_(Fd), limit_(Limit), left_(Limit)
    {
    }
    ~LzwInput() override
    {
        archive_read_free(archive_);
        ::close(fd_); // libarchive leaves a descriptor it was handed open
    }
    // A copy would free the archive and close the descriptor a second time.
    LzwInput(const LzwInput &) = delete;
    LzwInput &operator=(const LzwInput &) = delete;
    // Goes through Read so that the limit, the end and failures are handled in one place.
    int Get() override
    {
        unsigned char c;
        return Read(&c, 1) == 1 ? c : -1;
    }
    size_t Read(void *Dst, size_t Size) override
    {
        size_t done = 0;
        auto *dst = static_cast<unsigned char *>(Dst);
        // The end is remembered in atEnd_, so libarchive is not asked for more data once it has
        // returned 0.
        while (done < Size && !failed_ && !atEnd_) {
            const unsigned long long room = static_cast<unsigned long long>(left_) + 1;
            const size_t chunk = static_cast<size_t>(
                std::min<unsigned long long>({Size - done, kBlockSize, room}));
            const la_ssize_t n = archive_read_data(archive_, dst + done, chunk);
            // libarchive's warning and retry codes are negative too, so they count as failures
            // like a fatal error.
            if (n < 0) {
                failed_ = true;
                break;
            }
            if (n == 0) {
                atEnd_ = true;
                break;
            }
            if (static_cast<long long>(n) > left_) {
                oversized_ = failed_ = true;
                left_ = 0;
                break;
            }
            left_ -= n;
            done += static_cast<size_t>(n);
        }
        return done;
    }
    bool Failed() const override { return failed_; }
    bool Oversized() const override { return oversized_; }
    long long Limit() const override { return limit_; }

    // The reader over the descriptor Fd (closed with the reader), or null
    // when libarchive has no reader (Fd closed then too). Data that is not
    // compress's gives a reader that fails at once: the file cannot be read.
    static std::unique_ptr<ByteInput> Open(int Fd, long long CompressedSize)
    {
        archive *a = archive_read_new();
        if (a == nullptr) {
            ::close(Fd);
            return nullptr;
        }
        // From here on the reader owns the archive and the descriptor, so a failure in the setup
        // below needs no cleanup of its own.
        auto in = std::make_unique<LzwInput>(a, Fd, DecompressedLimit(CompressedSize));
        archive_entry *entry = nullptr;
        // The steps must run in this order, and the first that fails skips the rest. The raw
        // format presents the unpacked stream as one entry, whose header has to be read before its
        // data. Raw also accepts data that no filter recognised, so the last test makes sure that
        // compress's filter is really in use.
        in->failed_ = archive_read_support_filter_compress(a) != ARCHIVE_OK ||
                      archive_read_support_format_raw(a) != ARCHIVE_OK ||
                      archive_read_open_fd(a, Fd, kBlockSize) != ARCHIVE_OK ||
                      archive_read_next_header(a, &entry) != ARCHIVE_OK ||
                      archive_filter_code(a, 0) != ARCHIVE_FILTER_COMPRESS;
        return in;
    }

private:
    archive *archive_;
    int fd_;
    long long limit_;
    long long left_;
    bool failed_ = false;
    bool oversized_ = false;
    bool atEnd_ = false;
};

// A null file_ means finished: Write and Flush then fail, while a further Finish, such as the
// destructor's, does nothing and returns true.
class FileOutput final : public ByteOutput {
public:
    FileOutput(FILE *File, bool Owned) : file_(File), owned_(Owned) {}
    ~FileOutput() override { Finish(); }
    bool Write(const void *Data, size_t Size) override
    {
        return file_ != nullptr && std::fwrite(Data, 1, Size, file_) == Size;
    }
    bool Flush() override { return file_ != nullptr && std::fflush(file_) == 0; }
    bool Finish() override
    {
        if (file_ == nullptr)
            return true;
        // ferror brings back a write that failed earlier, even when the last flush succeeds.
        bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
        // fclose stands first in the condition so that the stream is closed even when ok is
        // already false. A stream that is not owned is only flushed and stays open for its caller.
        if (owned_)
            ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
        return ok;
    }

private:
    FILE *file_;
    bool owned_;
};

class GzipOutput final : public ByteOutput {
public:
    explicit GzipOutput(gzFile File) : file_(File) {}
    ~GzipOutput() override { Finish(); }
    bool Write(const void *Data, size_t Size) override
    {
        const auto *src = static_cast<const unsigned char *>(Data);
        while (file_ != nullptr && Size > 0) {
            // gzwrite reports its count as an int, so large blocks are split: 3000000000 bytes go
            // out as 1073741823, 1073741823 and 852516354.
            const unsigned chunk = static_cast<unsigned>(std::min<size_t>(Size, INT_MAX / 2));
            if (gzwrite(file_, src, chunk) != static_cast<int>(chunk))
                return false;
            src += chunk;
            Size -= chunk;
        }
        return file_ != nullptr;
    }
    // A sync flush makes everything written so far readable to a decompressor without ending the
    // stream, at some cost in compression.
    bool Flush() override { return file_ != nullptr && gzflush(file_, Z_SYNC_FLUSH) == Z_OK; }
    bool Finish() override
    {
        if (file_ == nullptr)
            return true;
        // gzclose writes the remaining data and the gzip trailer, so a full disk may show only
        // here. The handle is gone whatever it returns, hence the unconditional null.
        bool ok = gzclose(file_) == Z_OK;
        file_ = nullptr;
        return ok;
    }

private:
    gzFile file_;
};

// Writes through Inner into a replacement of the target, renamed over it at
// Finish only when every write succeeded; dropped otherwise.
class ReplacingOutput final : public ByteOutput {
public:
    ReplacingOutput(std::unique_ptr<ByteOutput> Inner, VornFileReplaceStruct *Replacement)
        : inner_(std::move(Inner)), replacement_(Replacement)
    {
    }
    // A replacement still held here means Finish was never called. The inner output is closed
    // first, its result ignored, and the replacement is then abandoned so that the target stays as
    // it was.
    ~ReplacingOutput() override
    {
        if (replacement_ != nullptr) {
            inner_->Finish();
            VornFileReplaceAbandon(replacement_);
        }
    }
    bool Write(const void *Data, size_t Size) override
    {
        if (inner_->Write(Data, Size))
            return true;
        // errno has to be taken right after the failed write, before another call can change it.
        MarkFailed(errno);
        return false;
    }
    bool Flush() override { return inner_->Flush(); }
    void MarkFailed(int Errno) override
    {
        if (replacement_ != nullptr)
            VornFileReplaceFail(replacement_, Errno);
    }
    int Reason() const override { return reason_; }
    bool Finish() override
    {
        // A repeated Finish gives the result of the first one again.
        if (replacement_ == nullptr)
            return reason_ == 0;
        // The inner output must be finished before the commit, because its buffers may still hold
        // data that belongs in the new file. A failure at this point is recorded in the
        // replacement, so the commit that follows knows of it.
        if (!inner_->Finish())
            VornFileReplaceFail(replacement_, errno);
        reason_ = VornFileReplaceCommit(replacement_);
        // The commit ends the replacement's life whether it succeeded or not; clearing the pointer
        // keeps the destructor from abandoning it as well.
        replacement_ = nullptr;
        return reason_ == 0;
    }

private:
    std::unique_ptr<ByteOutput> inner_;
    VornFileReplaceStruct *replacement_;
    int reason_ = 0;
};

} // namespace

std::unique_ptr<ByteInput> OpenInputFile(const char *Name, bool Gzip)
{
    // gzopen also reads a file that is not gzip, passing its bytes through unchanged; the
    // decompressed limit applies to those bytes too.
    if (Gzip) {
        gzFile file = gzopen(Name, "rb");
        return file != nullptr ? std::make_unique<GzipInput>(
                                     file, DecompressedLimit(RegularFileSize(Name)))
                               : nullptr;
    }
    FILE *file = std::fopen(Name, "rb");
    return file != nullptr ? std::make_unique<FileInput>(file, true) : nullptr;
}

std::unique_ptr<ByteInput> OpenRegularInputFile(const char *Name, Packing How, bool &NotRegular)
{
    // A name that cannot be opened at all leaves this false, so the caller can tell a missing file
    // from a folder.
    NotRegular = false;
    // The check is made on the opened descriptor, so the file read is the one checked.
    const int fd = Name != nullptr ? ::open(Name, O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0)
        return nullptr;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        NotRegular = true;
        return nullptr;
    }
    // Open takes charge of the descriptor even when it returns null, so nothing is closed here.
    if (How == Packing::Lzw)
        return LzwInput::Open(fd, static_cast<long long>(info.st_size));
    if (How == Packing::Gzip) {
        // On success the gzFile owns the descriptor and gzclose closes it; on failure it is still
        // ours to close. The same holds for fdopen below.
        gzFile file = gzdopen(fd, "rb");
        if (file == nullptr)
            ::close(fd);
        return file != nullptr ? std::make_unique<GzipInput>(
                                     file, DecompressedLimit(static_cast<long long>(info.st_size)))
                               : nullptr;
    }
    FILE *file = ::fdopen(fd, "rb");
    if (file == nullptr)
        ::close(fd);
    return file != nullptr ? std::make_unique<FileInput>(file, true) : nullptr;
}

long long RegularFileSize(const char *Name)
{
    // stat follows symbolic links, so a link to a regular file gives the size of that file.
    struct stat info;
    if (Name == nullptr || ::stat(Name, &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<long long>(info.st_size);
}

std::unique_ptr<ByteOutput> OpenOutputFile(const char *Name, bool Gzip)
{
    VornFileReplaceStruct *replacement = Name != nullptr ? VornFileReplaceOpen(Name)
                                                         : nullptr;
    if (replacement == nullptr)
        return nullptr;
    // The compressor or the stdio buffer gets a descriptor of its own to
    // close; the replacement keeps the original one for the commit.
    const int fd = dup(VornFileReplaceFd(replacement));
    // A failed dup leaves file null in either branch and so ends in the common cleanup below.
    if (Gzip) {
        gzFile file = fd >= 0 ? gzdopen(fd, "wb") : nullptr;
        if (file != nullptr)
            return std::make_unique<ReplacingOutput>(
                std::make_unique<GzipOutput>(file), replacement);
    } else {
        FILE *file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        if (file != nullptr)
            return std::make_unique<ReplacingOutput>(
                std::make_unique<FileOutput>(file, true), replacement);
    }
    // Reached only on failure, when no stream has taken over fd. The error is saved because close
    // and the abandon may overwrite errno, which the caller reads for the reason.
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    VornFileReplaceAbandon(replacement);
    errno = error;
    return nullptr;
}

std::unique_ptr<ByteInput> InputFromFile(FILE *File, bool Owned)
{
    return std::make_unique<FileInput>(File, Owned);
}

std::unique_ptr<ByteOutput> OutputToFile(FILE *File, bool Owned)
{
    return std::make_unique<FileOutput>(File, Owned);
}

std::string WriteFailureText(const std::string &Name, int Reason, bool Opening)
{
    std::string text = Name + (Opening ? ": cannot open the file for writing"
                                       : ": cannot write the file");
    // Reason 0 leaves out the parentheses: "a: cannot write the file" and the newline are then the
    // whole text.
    if (Reason != 0)
        text += std::string(" (") + VornFileReplaceDescribe(Reason) + ")";
    return text + "\n";
}

// Has no newline at its end, unlike WriteFailureText.
std::string OversizedText(const std::string &Name, const ByteInput &In)
{
    return Name + " decompresses to more than " + std::to_string(In.Limit()) +
           " bytes; nothing is read";
}

void ReadAll(ByteInput &In, std::string &Out)
{
    // Small blocks appended as they come: a small file costs a small read,
    // and the string grows geometrically for a large one.
    char block[kBlockSize];
    // A short block ends the loop, which relies on Read giving fewer bytes only at the end or on a
    // failure. 150000 bytes come as 65536, 65536 and 18928; an exact multiple of the block size
    // takes one more read that gives 0. After a failure Out keeps what was read, so the caller has
    // to check Failed.
    for (;;) {
        const size_t n = In.Read(block, sizeof block);
        Out.append(block, n);
        if (n < sizeof block)
            break;
    }
}

} // namespace vorn::prsr
