// Data streams: a table of open files (or caller FILE*s) read or written one
// object at a time. Handles are small indices; closed slots are reused.
#include <cerrno>
#include <memory>
#include <mutex>
#include <vector>

#include "prsr/binary_layout.h"
#include "prsr/binary_source.h"
#include "prsr/byte_io.h"
#include "prsr/callback_io.h"
#include "prsr/codec.h"
#include "prsr/file_names.h"
#include "prsr/stream_encoder.h"
#include "prsr/object_framer.h"
#include "prsr/object_sink.h"
#include "prsr/read_errors.h"
#include "prsr/vp_settings.h"
#include "common/exception_guard.h"

namespace vorn::prsr {

namespace {

// The state of one open stream. Reading decides which of In and Out is set; the other stays null.
// Text reading advances Line and binary reading advances Offset, so that messages can name the
// place in the whole stream and not in the current chunk.
struct Stream {
    std::string Name;
    bool Reading = false;
    bool Binary = false;
    bool FlushEach = false;      // a caller's FILE* (maybe a pipe): deliver every object
    bool Callback = false;       // over a caller's callbacks
    FILE *CallerFile = nullptr;  // closed by VPCloseStream only when asked to
    std::unique_ptr<ByteInput> In;
    std::unique_ptr<ByteOutput> Out;
    // Binary reading only: the header is consumed once, by the first VPGetObjects and not when the
    // stream is opened.
    bool HeaderRead = false;
    int Line = 1;
    uint64_t Offset = 0;
    std::string Chunk; // the current object's bytes, reused
    std::unique_ptr<StreamEncoder> Encoder; // a foreign format: it writes the objects
};

// Guards the slots of the table, not the streams in them. A handle must therefore not be closed
// while another thread is still reading or writing through it.
std::mutex TableGuard;
// The index is the handle and a null entry is a free slot. Entries are never erased, because that
// would shift the handles of streams still open.
std::vector<std::unique_ptr<Stream>> Table;

// Takes the lowest free slot before growing the table: with 0, 1 and 2 open, closing 1 makes the
// next stream 1 again. An old handle may thus come to mean another stream.
int AddStream(std::unique_ptr<Stream> S)
{
    std::lock_guard<std::mutex> lock(TableGuard);
    for (size_t i = 0; i < Table.size(); ++i) {
        if (Table[i] == nullptr) {
            Table[i] = std::move(S);
            return static_cast<int>(i);
        }
    }
    Table.push_back(std::move(S));
    return static_cast<int>(Table.size() - 1);
}

// Lends the stream, which the table still owns; null for a handle out of range or already closed.
// The address survives growth of the table because each Stream is allocated on its own.
Stream *FindStream(int Handler)
{
    std::lock_guard<std::mutex> lock(TableGuard);
    if (Handler < 0 || static_cast<size_t>(Handler) >= Table.size())
        return nullptr;
    return Table[Handler].get();
}

// Moves the stream out, which leaves the slot null and so free for reuse. A second close of the
// same handle finds null, and the slow work of finishing the file runs outside the lock.
std::unique_ptr<Stream> TakeStream(int Handler)
{
    std::lock_guard<std::mutex> lock(TableGuard);
    if (Handler < 0 || static_cast<size_t>(Handler) >= Table.size())
        return nullptr;
    return std::move(Table[Handler]);
}

// A native text stream has no header, so there is nothing to write and nothing to fail.
bool StartWriting(Stream &S)
{
    if (!S.Binary)
        return true;
    std::string header;
    AppendBinaryHeader(header);
    return S.Out->Write(header.data(), header.size());
}

// The header of a binary read stream, checked before its first object; false
// at an empty stream (Failed stays false) or a bad header (Failed set).
bool ReadHeader(Stream &S, bool &Failed)
{
    unsigned char header[vbd::kHeaderSize];
    const size_t got = S.In->Read(header, sizeof(header));
    // Counting the header keeps the offsets of later objects relative to the start of the stream.
    S.Offset += got;
    S.HeaderRead = true;
    if (got == 0)
        return false;
    std::string problem;
    // A header cut short is passed on with the length it has, so it is reported as a bad header
    // and not taken for an empty stream.
    if (!CheckBinaryHeader(header, got, problem)) {
        ReportFormatError(S.Name.c_str(), "byte 0", problem);
        Failed = true;
        return false;
    }
    return true;
}

} // namespace

int OpenEncodedStream(const char *FileName, std::unique_ptr<StreamEncoder> Encoder, bool Report)
{
    if (FileName == nullptr || Encoder == nullptr) {
        SetFileError("OpenEncodedStream: no file name\n", Report);
        return -1;
    }
    auto stream = std::make_unique<Stream>();
    stream->Name = FileName;
    stream->Out = OpenOutputFile(FileName, SenseFile(FileName).Compression == Packing::Gzip);
    if (stream->Out == nullptr) {
        // errno is read directly after the failed open, before another call can change it.
        SetFileError(WriteFailureText(FileName, errno, true), Report);
        return -1;
    }
    // The encoder opens the file with its own bytes; StartWriting is not used here, so no native
    // header gets in front of them. Only a stream whose header was written enters the table.
    const std::string header = Encoder->Header();
    if (!stream->Out->Write(header.data(), header.size())) {
        SetFileError(std::string(FileName) + ": cannot write the file\n", Report);
        return -1;
    }
    stream->Encoder = std::move(Encoder);
    return AddStream(std::move(stream));
}

} // namespace vorn::prsr

using namespace vorn::prsr;

extern "C" {

int VPOpenDataFile(const char *FileName, VornBType Read, VornBType Messages)
try {
    ClearFileError();
    const FileKind kind = SenseFile(FileName);
    if (!CheckSupported(FileName, kind, Read != FALSE, Messages != FALSE))
        return -1;
    auto stream = std::make_unique<Stream>();
    stream->Name = FileName;
    stream->Reading = Read != FALSE;
    stream->Binary = kind.Type == VP_FILE_TYPE_VBD;
    const bool gzip = kind.Compression == Packing::Gzip;
    // Kept apart from a failed open so that a directory or device gets its own message.
    bool notRegular = false;
    if (stream->Reading)
        stream->In = OpenRegularInputFile(FileName, gzip, notRegular);
    else
        stream->Out = OpenOutputFile(FileName, gzip);
    // Saved at once, since building the messages below may change errno.
    const int openError = errno;
    if (notRegular) {
        SetFileError(std::string(FileName) + " is not a regular file\n", Messages != FALSE);
        return -1;
    }
    // Only one of the two opens was tried, so both being null means that it failed.
    if (stream->In == nullptr && stream->Out == nullptr) {
        SetFileError(stream->Reading ? std::string(FileName) + ": cannot open the file for reading\n"
                                     : WriteFailureText(FileName, openError, true),
                     Messages != FALSE);
        return -1;
    }
    // A binary header is written at opening, so even a stream that never gets an object carries
    // one. On failure the stream is destroyed without ever having had a handle.
    if (!stream->Reading && !StartWriting(*stream)) {
        SetFileError(std::string(FileName) + ": cannot write the file\n", Messages != FALSE);
        return -1;
    }
    return AddStream(std::move(stream));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return -1;
}

int VPOpenStreamFromFile(FILE *f, VornBType Read, VornBType IsBinary, VornBType IsPipe)
try {
    ClearFileError();
    if (f == nullptr) {
        ReportFileError("VPOpenStreamFromFile: no file\n");
        return -1;
    }
    auto stream = std::make_unique<Stream>();
    // IsPipe changes nothing but the name shown in messages.
    stream->Name = IsPipe ? "(pipe)" : "(stream)";
    stream->Reading = Read != FALSE;
    stream->Binary = IsBinary != FALSE;
    stream->FlushEach = true;
    // Remembered so that VPCloseStream can close it when asked; until then the caller keeps the
    // FILE.
    stream->CallerFile = f;
    if (stream->Reading)
        stream->In = InputFromFile(f, false);
    else
        stream->Out = OutputToFile(f, false);
    if (!stream->Reading && !StartWriting(*stream)) {
        ReportFileError("VPOpenStreamFromFile: cannot write the stream\n");
        return -1;
    }
    return AddStream(std::move(stream));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return -1;
}

int VPOpenStreamFromCallBackIO(VPStreamReadCharFuncType Reader, VPStreamWriteBlockFuncType Writer,
                               int Format, VornBType Messages, VornBType FlushEach)
try {
    ClearFileError();
    constexpr int kTextFormat = 2; // blocks end at a NUL: text only
    // The two null tests are equal when both callbacks are given or neither is, so exactly one has
    // to be present.
    if ((Reader == nullptr) == (Writer == nullptr) || Format != kTextFormat) {
        SetFileError("VPOpenStreamFromCallBackIO: one callback and format 2 (text) expected\n",
                     Messages != FALSE);
        return -1;
    }
    auto stream = std::make_unique<Stream>();
    stream->Name = "(callback)";
    stream->Reading = Reader != nullptr;
    stream->Callback = true;
    stream->FlushEach = FlushEach != FALSE;
    if (stream->Reading)
        stream->In = InputFromCallback(Reader);
    else
        stream->Out = OutputToCallback(Writer);
    // The handle exists only after AddStream, which takes the stream away, so the output's address
    // is fetched first. Moving the owning pointer does not move the output, and the address stays
    // valid.
    ByteOutput *out = stream->Out.get();
    const int handler = AddStream(std::move(stream));
    if (out != nullptr)
        SetCallbackHandler(*out, handler);
    return handler;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return -1;
}

// A file being written replaces its target only here, and only when every
// write of the stream succeeded; otherwise the previous file stays and
// VPHasError tells why.
void VPCloseStream(int Handler, VornBType Free)
try {
    // The handle is given up before anything can fail, so it is free again even when finishing the
    // file fails. An unknown handle returns before ClearFileError and leaves the pending error
    // alone.
    std::unique_ptr<Stream> stream = TakeStream(Handler);
    if (stream == nullptr)
        return;
    ClearFileError();
    // The trailer has to go out before Finish. Its result is not tested here, because Finish
    // answers for all writes of the stream.
    if (stream->Out != nullptr && stream->Encoder != nullptr) {
        const std::string trailer = stream->Encoder->Trailer();
        stream->Out->Write(trailer.data(), trailer.size());
    }
    // A failed write anywhere in the stream keeps the previous file; the
    // reason is the pending error a caller checks with VPHasError.
    if (stream->Out != nullptr && !stream->Out->Finish())
        ReportFileError(WriteFailureText(stream->Name, stream->Out->Reason(), false));
    // Both wrappers go before fclose, because they may still use the caller's FILE while being
    // destroyed.
    stream->In.reset();
    stream->Out.reset();
    if (Free && stream->CallerFile != nullptr)
        std::fclose(stream->CallerFile);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Returns the next object of the stream. A framer first cuts out the bytes of one object into
// Chunk, then the parser reads them, so the parser never runs past that object. Null stands for
// the end as well as for an error; VPHasError tells them apart.
VPObjectStruct *VPGetObjects(int Handler)
try {
    ClearFileError();
    Stream *s = FindStream(Handler);
    if (s == nullptr || !s->Reading) {
        ReportFileError("VPGetObjects: " + std::to_string(Handler) + " is not a read stream\n");
        return nullptr;
    }
    VPObjectStruct *objects = nullptr;
    // An object cut at the decompressed limit is dropped, not parsed as a
    // shorter one.
    const auto refuseOversized = [&] {
        // Shared by the text and binary branches; true means that the error is already reported
        // and the caller returns null.
        if (!s->In->Oversized())
            return false;
        ReportFileError(s->Callback ? s->Name + " sent an object of more than " +
                                          std::to_string(s->In->Limit()) +
                                          " bytes; nothing is read\n"
                                    : OversizedText(s->Name, *s->In) + "\n");
        return true;
    };
    // The count starts afresh for each object, so the limit applies to one object and not to the
    // whole stream.
    if (s->Callback)
        ResetCallbackCount(*s->In);
    if (s->Binary) {
        bool failed = false;
        // An empty stream ends here with null and no error; for a bad header ReadHeader has
        // already reported one.
        if (!s->HeaderRead && !ReadHeader(*s, failed))
            return nullptr;
        uint64_t start = 0;
        const bool framed = FrameBinaryObject(*s->In, s->Chunk, s->Offset, start);
        // The size test comes first, so that an object cut at the limit is reported whether or not
        // the framer took it for complete.
        if (refuseOversized() || !framed)
            return nullptr;
        // The header is already consumed, so the parser is told not to expect one; start is where
        // this object lies in the stream.
        if (!ParseBinary(reinterpret_cast<const unsigned char *>(s->Chunk.data()), s->Chunk.size(),
                         s->Name.c_str(), false, start, true, &objects))
            return nullptr;
    } else {
        int start = 0;
        // The framer moves Line past the object and sets start to the object's own first line,
        // which the parser then counts from.
        const bool framed = FrameTextObject(*s->In, s->Chunk, s->Line, start);
        if (refuseOversized() || !framed)
            return nullptr;
        if (!ParseText(s->Chunk, s->Name.c_str(), start, true, &objects))
            return nullptr;
    }
    // Applied to each object as it is read, according to the setting at that moment.
    return vorn::FlattenObjects() ? FlattenLists(objects) : objects;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType VPPutObjectToHandler(int Handler, const VPObjectStruct *Obj)
try {
    ClearFileError();
    Stream *s = FindStream(Handler);
    if (s == nullptr || s->Reading) {
        ReportFileError("VPPutObjectToHandler: " + std::to_string(Handler) +
                        " is not a write stream\n");
        return FALSE;
    }
    // The object is encoded completely before the first byte goes out, so one that cannot be
    // written leaves no partial bytes in the stream.
    std::string bytes;
    bool made = false;
    // An encoder takes precedence over the native formats, whose Binary flag means nothing for
    // such a stream.
    if (s->Encoder != nullptr)
        made = s->Encoder->Encode(Obj, bytes);
    else
        made = s->Binary ? AppendBinary(bytes, Obj, "VPPutObjectToHandler")
                         : AppendText(bytes, Obj, 0, nullptr, "VPPutObjectToHandler");
    if (!made) {
        // Nothing was written, yet the stream now lacks an object. Marking it failed makes Finish
        // fail at closing, so the previous file is kept; EINVAL becomes the reason reported there.
        s->Out->MarkFailed(EINVAL);
        return FALSE;
    }
    // The flush is tried only after a successful write, and either failure is reported the same
    // way.
    if (!s->Out->Write(bytes.data(), bytes.size()) || (s->FlushEach && !s->Out->Flush())) {
        ReportFileError(s->Name + ": cannot write the file\n");
        return FALSE;
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
