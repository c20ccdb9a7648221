// Writes an AVI movie of one uncompressed video stream: open the file,
// describe the stream and its bitmap format, write the frames in order, and
// close (the index is written and every size and count patched then). Every
// call reports failure by returning false, with the reason in LastError().
#ifndef KELMO_PLATFORM_AVI_WRITER_H
#define KELMO_PLATFORM_AVI_WRITER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "AviFormat.h"

namespace avi
{

class AviWriter
{
  public:
    AviWriter() = default;
    // Closes the movie when it is still open.
    ~AviWriter();
    AviWriter(const AviWriter &) = delete;
    AviWriter &operator=(const AviWriter &) = delete;

    // Creates (or empties) the file.
    bool Open(const std::string &Path);
    // The one video stream; its type must be kVideoStream and its rate and
    // scale positive.
    bool CreateVideoStream(const AviStreamHeader &Stream);
    // The format every frame has (uncompressed, 24 bits per pixel, a
    // positive size; SizeImage is set from the size).
    bool SetFormat(const AviBitmapInfoHeader &Format);
    // Frame number Position (the frames are written in order from 0), of
    // exactly the format's image size.
    bool Write(int32_t Position, const void *Data, size_t Bytes, bool KeyFrame);
    // Finishes the file; false when it could not be completed. Nothing
    // happens when no file is open.
    bool Close();

    bool IsOpen() const { return File != nullptr; }
    int32_t FramesWritten() const { return static_cast<int32_t>(Index.size()); }
    const std::string &LastError() const { return Error; }

  private:
    bool Fail(const std::string &Why);
    bool WriteHeaders();
    bool Patch(uint64_t Offset, uint32_t Value);

    std::FILE *File = nullptr;
    std::string FilePath;
    AviStreamHeader Stream;
    AviBitmapInfoHeader Format;
    bool HasStream = false;
    bool HasFormat = false;
    bool HeadersWritten = false;
    uint64_t End = 0; // bytes written so far
    uint32_t LargestFrame = 0;
    std::vector<AviIndexEntry> Index;
    std::string Error;
};

} // namespace avi

#endif
