/*
 * Turns an RGBA image into PNG bytes in memory, with libpng writing through a callback instead of
 * to a file. VrnThumbEncodePng prepares the row pointers and the string, Encode drives libpng, and
 * Append collects the bytes as they come. An allocation failure in Append becomes a libpng error,
 * which Encode turns into false and the caller into an empty string.
 */
#include "ThumbPng.h"

#include <csetjmp>
#include <new>
#include <vector>

#include <png.h>

namespace
{

struct Output {
    std::string *Bytes;
    bool Failed;
};

void Append(png_structp Png, png_bytep Data, png_size_t Length)
{
    Output *output = static_cast<Output *>(png_get_io_ptr(Png));
    try {
        output->Bytes->append(reinterpret_cast<const char *>(Data), Length);
    } catch (const std::bad_alloc &) {
        output->Failed = true;
    }
    // png_error leaves by longjmp, so it is called only after the catch block has ended; a jump
    // from inside would skip the end of the exception's handling.
    if (output->Failed)
        png_error(Png, "out of memory");
}

void FlushNothing(png_structp) {}

// libpng reports errors by a jump back here; this frame holds no object
// that needs destroying, and Rows stays alive in the caller.
bool Encode(const VrnThumbRgbaImage &Image, png_bytep *Rows, Output *Into)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the direct call and non-zero when a libpng call below fails and jumps
    // back, so a late failure shares the cleanup of a missing info struct.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, Into, Append, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(Image.Width),
                 static_cast<png_uint_32>(Image.Height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, Rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::string VrnThumbEncodePng(const VrnThumbRgbaImage &Image)
{
    if (Image.Width <= 0 || Image.Height <= 0)
        return {};
    try {
        std::vector<png_bytep> rows(static_cast<size_t>(Image.Height));
        // The const_cast only suits libpng's parameter type; writing reads the rows without
        // changing them.
        for (int y = 0; y < Image.Height; y++)
            rows[y] = const_cast<png_bytep>(Image.Pixels.data()) + static_cast<size_t>(y) * Image.Width * 4;
        std::string bytes;
        Output output{&bytes, false};
        // A failure midway may leave part of a PNG in bytes, which is dropped here.
        if (!Encode(Image, rows.data(), &output))
            return {};
        return bytes;
    } catch (const std::bad_alloc &) {
        return {};
    }
}
