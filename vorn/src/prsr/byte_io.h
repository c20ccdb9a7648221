// Bytes in and out of plain or gzip-compressed files (and, read only,
// compress's ".Z" files), and of FILE* streams handed in by callers.
#ifndef VORN_PRSR_BYTE_IO_H
#define VORN_PRSR_BYTE_IO_H

#include <cstdio>
#include <memory>
#include <string>

namespace vorn::prsr {

// How a file's bytes are packed: plain, gzip, or compress's LZW (".Z").
enum class Packing { None, Gzip, Lzw };

class ByteInput {
public:
    virtual ~ByteInput() = default;
    // The next byte, or -1 at the end (or on a read error).
    virtual int Get() = 0;
    // Up to Size bytes; fewer only at the end.
    virtual size_t Read(void *Dst, size_t Size) = 0;
    // True once a read failed (as opposed to reaching the end): an I/O error
    // or corrupt compressed data.
    virtual bool Failed() const = 0;
    // True once a compressed input passed the decompressed limit (Failed is
    // then true too): what was read is incomplete and is to be dropped.
    virtual bool Oversized() const { return false; }
    // The most bytes a compressed input gives (0 for a plain one).
    virtual long long Limit() const { return 0; }
};

class ByteOutput {
public:
    virtual ~ByteOutput() = default;
    virtual bool Write(const void *Data, size_t Size) = 0;
    virtual bool Flush() = 0;
    // Closes what this object owns; false when the final write failed. A
    // file output replaces its target here, and only when nothing failed.
    virtual bool Finish() = 0;
    // The content is incomplete (Errno the reason): a file output keeps its
    // target as it was.
    virtual void MarkFailed(int Errno) { (void)Errno; }
    // Why the last Finish failed (errno style), 0 when unknown.
    virtual int Reason() const { return 0; }
};

// Null when the file cannot be opened.
std::unique_ptr<ByteInput> OpenInputFile(const char *Name, bool Gzip);
// As OpenInputFile, for a regular file only (a folder or a device opens on
// Linux but cannot be read as data), unpacked as How says. Null otherwise,
// NotRegular telling whether the name exists but is no regular file.
std::unique_ptr<ByteInput> OpenRegularInputFile(const char *Name, Packing How, bool &NotRegular);
// The size in bytes of the regular file Name, or -1.
long long RegularFileSize(const char *Name);
// Null (errno set) when the file cannot be made. The target is replaced only
// by a successful Finish; destroying the output earlier keeps it unchanged.
std::unique_ptr<ByteOutput> OpenOutputFile(const char *Name, bool Gzip);
// Over a caller's FILE*, closed with fclose at the end only when Owned.
std::unique_ptr<ByteInput> InputFromFile(FILE *File, bool Owned);
std::unique_ptr<ByteOutput> OutputToFile(FILE *File, bool Owned);

// "<Name>: cannot write the file (<reason>)\n", or "cannot open the file for
// writing" when Opening; Reason is errno style (0: no reason given).
std::string WriteFailureText(const std::string &Name, int Reason, bool Opening);

// "<Name> decompresses to more than <limit> bytes; nothing is read", for an
// In whose Oversized() is true.
std::string OversizedText(const std::string &Name, const ByteInput &In);

// The rest of In, read in large blocks.
void ReadAll(ByteInput &In, std::string &Out);

} // namespace vorn::prsr

#endif
