// A foreign file read in bounded blocks, as lines or as bytes, so that a
// reader holds the objects it builds and never the whole file.
#ifndef VORN_PRSR_FORMATS_INPUT_FILE_H
#define VORN_PRSR_FORMATS_INPUT_FILE_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "prsr/byte_io.h"

namespace vorn::prsr::formats {

class InputFile {
public:
    // The longest line NextLine gives; a longer one fails the reading.
    static constexpr size_t kMaxLine = size_t(16) << 20;

    // Opens a regular file; a name ending in ".gz" (any case) or ".Z" is
    // decompressed while it is read. Null when it cannot be opened, with Problem set to
    // "<FileName> is not a regular file" or "cannot read \"<FileName>\"".
    static std::unique_ptr<InputFile> Open(const char *FileName, std::string &Problem);

    // The number of bytes the reader will see: the file's size, or for a
    // compressed file the size after decompression (it is read through once
    // to count, in blocks). -1 when that reading fails.
    long long ContentSize();

    // The next line without its end ("\n", "\r\n" or a lone "\r"); the view
    // stays valid until the next call. False at the end of the file and when
    // reading fails or a line is longer than kMaxLine (Failed() then tells).
    bool NextLine(std::string_view &Line);
    // The number of lines NextLine has given.
    long Line() const { return line_; }

    // Up to Size bytes (fewer at the end only); mixes with NextLine.
    size_t Read(void *Dst, size_t Size);
    // The next bytes without taking them: Data points at up to Size of them
    // (fewer at the end only), valid until the next call. Size at most 64 KiB.
    size_t Peek(const char *&Data, size_t Size);

    // Why reading stopped early ("" when it did not): a read error, corrupt
    // compressed data, a line too long, a compressed file that decompresses
    // past the kernel's limit.
    const std::string &Failed() const { return failed_; }

private:
    InputFile(std::unique_ptr<ByteInput> In, std::string Name, Packing How);
    // Reads more after what the buffer holds; false at the end.
    bool Fill();
    // Sets failed_ after in_ failed.
    void NoteFailure();

    std::unique_ptr<ByteInput> in_;
    std::string name_;
    Packing packing_;
    std::vector<char> buffer_;
    size_t begin_ = 0, end_ = 0; // unread bytes
    bool atEnd_ = false;
    bool skipNewline_ = false; // a line ended in "\r" at the end of a block
    long line_ = 0;
    std::string failed_;
};

// Whether FileName ends in ".gz", ignoring case.
bool IsGzipName(std::string_view FileName);
// Gzip for ".gz", LZW for ".Z" (either case), else none.
Packing PackingOfName(std::string_view FileName);

} // namespace vorn::prsr::formats

#endif
