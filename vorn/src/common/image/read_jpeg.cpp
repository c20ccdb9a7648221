// JPEG through libjpeg. libjpeg reports errors by calling error_exit, which
// must not return: it jumps back into DecodeJpeg, whose locals between the
// jump and its target are plain data only (no destructors are skipped).
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "common/image/image.h"

namespace vorn::image {

namespace {

struct JpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr Info)
{
    auto *error = reinterpret_cast<JpegError *>(Info->err);
    (*Info->err->format_message)(Info, error->Message);
    std::longjmp(error->Jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// Decodes into Pixels (allocated here with malloc, freed by the caller);
// false with Message filled on an error.
bool DecodeJpeg(std::FILE *File, unsigned char **Pixels, int *Width, int *Height, char *Message)
{
    jpeg_decompress_struct info;
    JpegError error;
    *Pixels = nullptr;
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = OnJpegError;
    error.Manager.output_message = IgnoreJpegMessage;
    std::strcpy(error.Message, "damaged JPEG");
    if (setjmp(error.Jump)) {
        jpeg_destroy_decompress(&info);
        std::free(*Pixels);
        *Pixels = nullptr;
        std::strcpy(Message, error.Message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, File);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (!SizeAcceptable(info.output_width, info.output_height) || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        std::strcpy(Message, "JPEG of an unsupported size or colour layout");
        return false;
    }
    *Width = static_cast<int>(info.output_width);
    *Height = static_cast<int>(info.output_height);
    const size_t row = static_cast<size_t>(*Width) * 3;
    *Pixels = static_cast<unsigned char *>(std::malloc(row * *Height));
    if (*Pixels == nullptr) {
        jpeg_destroy_decompress(&info);
        std::strcpy(Message, "not enough memory");
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = *Pixels + row * info.output_scanline;
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool ReadJpeg(std::FILE *File, Image &Out, std::string &Error)
{
    unsigned char *pixels = nullptr;
    int width = 0, height = 0;
    char message[JMSG_LENGTH_MAX];
    if (!DecodeJpeg(File, &pixels, &width, &height, message)) {
        Error = message;
        return false;
    }
    Out.Width = width;
    Out.Height = height;
    Out.Alpha = false;
    Out.Pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 3);
    std::free(pixels);
    return true;
}

} // namespace vorn::image
