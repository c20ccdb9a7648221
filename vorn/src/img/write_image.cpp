// Images written row by row, bottom row first: the rows are kept until the
// writer closes, because every format here stores its top row first.
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include <unistd.h>

#include "common/exception_guard.h"
#include "common/image/image.h"
#include "img.h"
#include "misc_file_replace.h"

// Collects an image's rows in memory and encodes them as PPM, PNG or JPEG when the writer is
// closed. The calls run in order: VrnImgWriteOpenFile checks the request and opens the replacement
// file, VrnImgWritePutLine stores one row at a time, and VrnImgWriteCloseFile encodes, commits or
// abandons the file and deletes the writer. The encoders all take their pixels from TopDown, which
// turns the rows over and drops the alpha byte when it is not wanted.
struct VrnImgWriterStruct {
    std::string Path;
    // The new image goes to a file beside the target, renamed over it only
    // when complete, so a failed write keeps the previous image.
    VornFileReplaceStruct *Replace = nullptr;
    std::FILE *File = nullptr;
    int Type = VRN_IMG_TYPE_UNKNOWN;
    bool Alpha = false;
    int Width = 0, Height = 0;
    int RowsPut = 0;
    // Rows bottom to top, 4 bytes per pixel (the alpha 255 unless given).
    std::vector<unsigned char> Pixels;
};

namespace
{

constexpr int kJpegQuality = 95;

// Only A is lowered, so B has to be given in lower case.
bool SameLetters(const char *A, const char *B)
{
    for (; *A != '\0' && *B != '\0'; A++, B++)
        if (std::tolower(static_cast<unsigned char>(*A)) != *B)
            return false;
    // The loop stops at the end of the shorter string; "pn" against "png" compares the terminator
    // with 'g' here and fails.
    return *A == *B;
}

// Rows top to bottom, packed, with Channels bytes per pixel.
std::vector<unsigned char> TopDown(const VrnImgWriterStruct &W, int Channels)
{
    std::vector<unsigned char> out(static_cast<size_t>(W.Width) * W.Height * Channels);
    for (int row = 0; row < W.Height; row++) {
        // With a height of 3, output row 0 comes from stored row 2 and output row 2 from stored
        // row 0.
        const unsigned char *from = &W.Pixels[static_cast<size_t>(W.Height - 1 - row) * W.Width * 4];
        unsigned char *to = &out[static_cast<size_t>(row) * W.Width * Channels];
        // The source always steps by 4 bytes and the target by Channels; with 3 channels the alpha
        // byte is passed over.
        for (int x = 0; x < W.Width; x++)
            std::memcpy(to + x * Channels, from + x * 4, Channels);
    }
    return out;
}

bool WritePpm(VrnImgWriterStruct &W)
{
    const std::vector<unsigned char> rgb = TopDown(W, 3);
    std::fprintf(W.File, "P6\n%d %d\n255\n", W.Width, W.Height);
    // This catches a short write only as far as the stream has passed the data on; what is still
    // buffered is checked by the flush in VrnImgWriteCloseFile.
    return std::fwrite(rgb.data(), 1, rgb.size(), W.File) == rgb.size();
}

bool WritePng(VrnImgWriterStruct &W)
{
    // The channel count and png.format below must agree, since libpng works out the row length
    // from the format.
    const int channels = W.Alpha ? 4 : 3;
    const std::vector<unsigned char> pixels = TopDown(W, channels);
    png_image png;
    // libpng requires the structure's opaque pointer to be null before the write, and the clearing
    // sees to that.
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(W.Width);
    png.height = static_cast<png_uint_32>(W.Height);
    png.format = W.Alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_stdio(&png, W.File, 0, pixels.data(), 0, nullptr) != 0;
    // Needed after a failure as well as a success, so the result is kept in a variable first.
    png_image_free(&png);
    return written;
}

// Manager has to stay the first member: OnJpegError gets a pointer to it and casts that back to
// the whole JpegError.
struct JpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

// libjpeg does not expect its error_exit to return, and the default one ends the process; the jump
// gives control back to EncodeJpeg instead.
[[noreturn]] void OnJpegError(j_common_ptr Info)
{
    std::longjmp(reinterpret_cast<JpegError *>(Info->err)->Jump, 1);
}

// libjpeg reports errors by jumping back here; between the jump and its
// target there are only plain locals (no destructors are skipped).
bool EncodeJpeg(std::FILE *File, const unsigned char *Rgb, int Width, int Height)
{
    jpeg_compress_struct info;
    JpegError error;
    // The error manager must be in place before jpeg_create_compress, which can itself report an
    // error.
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = OnJpegError;
    // The first pass gets zero and goes on; a jump from OnJpegError arrives here again with 1 and
    // ends as a failed write.
    if (setjmp(error.Jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, File);
    info.image_width = static_cast<JDIMENSION>(Width);
    info.image_height = static_cast<JDIMENSION>(Height);
    // jpeg_set_defaults chooses its settings from the input colour space, so that is set before
    // the call, and the quality after it.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kJpegQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop. At scanline 2 of
    // an image 100 wide, the row starts at byte 600.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(Rgb + static_cast<size_t>(info.next_scanline) * Width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// The pixel vector is held here, outside the function that is jumped back into, so it is released
// normally after an encoding error.
bool WriteJpeg(VrnImgWriterStruct &W)
{
    const std::vector<unsigned char> rgb = TopDown(W, 3);
    return EncodeJpeg(W.File, rgb.data(), W.Width, W.Height);
}

} // namespace

int VrnImgWriteGetType(const char *Extension)
{
    if (Extension == nullptr)
        return VRN_IMG_TYPE_UNKNOWN;
    // The dot is optional: ".PNG" and "png" give the same type.
    if (*Extension == '.')
        Extension++;
    if (SameLetters(Extension, "ppm"))
        return VRN_IMG_TYPE_PPM;
    if (SameLetters(Extension, "png"))
        return VRN_IMG_TYPE_PNG;
    if (SameLetters(Extension, "jpg") || SameLetters(Extension, "jpeg"))
        return VRN_IMG_TYPE_JPEG;
    return VRN_IMG_TYPE_UNKNOWN;
}

VrnImgWriterStruct *VrnImgWriteOpenFile(const void *, const char *FileName, int Type, int Alpha,
                                        int Width, int Height)
try {
    if (FileName == nullptr || *FileName == '\0') {
        VornFatalError("VrnImgWriteOpenFile: no file name");
        return nullptr;
    }
    // The size is checked before the replacement file is opened, so a refused size leaves nothing
    // on disk.
    if (Width < 1 || Height < 1 || !vorn::image::SizeAcceptable(Width, Height)) {
        VornFatalErrorPrintf("VrnImgWriteOpenFile: unsupported size %d x %d", Width, Height);
        return nullptr;
    }
    if (Type == VRN_IMG_TYPE_UNKNOWN) {
        const char *dot = std::strrchr(FileName, '.');
        const char *slash = std::strrchr(FileName, '/');
        // A dot counts only after the last slash: "out.png/shot" has no extension, and the request
        // is refused below if its type was unknown.
        if (dot != nullptr && (slash == nullptr || dot > slash))
            Type = VrnImgWriteGetType(dot + 1);
    }
    if (Type != VRN_IMG_TYPE_PPM && Type != VRN_IMG_TYPE_PNG && Type != VRN_IMG_TYPE_JPEG) {
        VornFatalErrorPrintf("VrnImgWriteOpenFile: unknown image type for \"%s\"", FileName);
        return nullptr;
    }
    VornFileReplaceStruct *replace = VornFileReplaceOpen(FileName);
    if (replace == nullptr) {
        VornFatalErrorPrintf("VrnImgWriteOpenFile: cannot write \"%s\": %s", FileName,
                             std::strerror(errno));
        return nullptr;
    }
    // The stream writes through a copy of the descriptor, which the commit
    // syncs and renames after the stream is closed.
    const int fd = dup(VornFileReplaceFd(replace));
    std::FILE *file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (file == nullptr) {
        // Saved at once, because close and VornFileReplaceAbandon may change errno before the
        // message is made.
        const int reason = errno;
        // When fdopen fails the descriptor still belongs to this function; once it succeeds,
        // fclose closes it with the stream.
        if (fd >= 0)
            close(fd);
        VornFileReplaceAbandon(replace);
        VornFatalErrorPrintf("VrnImgWriteOpenFile: cannot write \"%s\": %s", FileName,
                             std::strerror(reason));
        return nullptr;
    }
    VrnImgWriterStruct *writer = vorn::GuardedEntry("VrnImgWriteOpenFile", [&] {
        auto *made = new VrnImgWriterStruct;
        made->Pixels.assign(static_cast<size_t>(Width) * Height * 4, 0);
        return made;
    });
    // The writer does not hold the stream or the replacement yet, so both are released through the
    // local variables.
    if (writer == nullptr) {
        std::fclose(file);
        VornFileReplaceAbandon(replace);
        return nullptr;
    }
    writer->Path = FileName;
    writer->Replace = replace;
    writer->File = file;
    writer->Type = Type;
    // Alpha is kept for PNG alone; the other two formats are written with three channels whatever
    // the caller asked.
    writer->Alpha = Alpha != 0 && Type == VRN_IMG_TYPE_PNG;
    writer->Width = Width;
    writer->Height = Height;
    // Alpha bytes sit at 3, 7, 11 and so on. Together with the zero fill this makes a row that is
    // never put come out opaque black.
    for (size_t i = 3; i < writer->Pixels.size(); i += 4)
        writer->Pixels[i] = 255;
    return writer;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void VrnImgWritePutLine(VrnImgWriterStruct *Writer, const unsigned char *AlphaRow,
                        const unsigned char *RGB)
{
    if (Writer == nullptr || RGB == nullptr) {
        VornFatalError("VrnImgWritePutLine: no writer or no row");
        return;
    }
    // A surplus row is reported and dropped, since storing it would run past the end of Pixels.
    if (Writer->RowsPut >= Writer->Height) {
        VornFatalErrorPrintf("VrnImgWritePutLine: more than %d rows for \"%s\"", Writer->Height,
                             Writer->Path.c_str());
        return;
    }
    // With a width of 100, the third row put (RowsPut 2) starts at byte 800.
    unsigned char *to = &Writer->Pixels[static_cast<size_t>(Writer->RowsPut) * Writer->Width * 4];
    for (int x = 0; x < Writer->Width; x++) {
        std::memcpy(to + x * 4, RGB + x * 3, 3);
        to[x * 4 + 3] = AlphaRow != nullptr ? AlphaRow[x] : 255;
    }
    Writer->RowsPut++;
}

VornBType VrnImgWriteCloseFile(VrnImgWriterStruct *Writer)
try {
    if (Writer == nullptr) {
        VornFatalError("VrnImgWriteCloseFile: no writer");
        return 0;
    }
    // The encoders allocate through TopDown and may throw; the guard is placed here so that the
    // stream and the writer are still dealt with below.
    bool written = vorn::GuardedEntry("VrnImgWriteCloseFile", [&] {
        switch (Writer->Type) {
        case VRN_IMG_TYPE_PPM: return WritePpm(*Writer);
        case VRN_IMG_TYPE_PNG: return WritePng(*Writer);
        default: return WriteJpeg(*Writer);
        }
    });
    // Flushed apart from the close, so that errno can be read while it still tells why the data
    // did not go out.
    const bool flushed = std::fflush(Writer->File) == 0;
    int reason = flushed ? 0 : errno;
    // fclose stands first in the chain so that it runs even when encoding or flushing has failed.
    // It must also come before the commit, which expects a closed stream.
    written = std::fclose(Writer->File) == 0 && flushed && written;
    if (!written) {
        VornFileReplaceAbandon(Writer->Replace);
        // An encoder can fail without leaving a reason, with the flush succeeding after it; EIO
        // then stands in, so the message does not report success.
        VornFatalErrorPrintf("VrnImgWriteCloseFile: writing \"%s\" failed: %s",
                             Writer->Path.c_str(), std::strerror(reason != 0 ? reason : EIO));
    } else if ((reason = VornFileReplaceCommit(Writer->Replace)) != 0) {
        // The commit gives zero on success. Its other codes are put into words by
        // VornFileReplaceDescribe, not by strerror.
        written = false;
        VornFatalErrorPrintf("VrnImgWriteCloseFile: writing \"%s\" failed: %s",
                             Writer->Path.c_str(), VornFileReplaceDescribe(reason));
    }
    // The writer is gone whether or not the image was written, so the caller must not use it
    // again.
    delete Writer;
    return written ? 1 : 0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
