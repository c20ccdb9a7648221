// PNG through libpng's simplified reading interface, which keeps libpng's
// error jumps inside libpng.
#include <png.h>

#include <cstring>

#include "common/image/image.h"

namespace vorn::image {

bool ReadPng(const char *Path, Image &Out, std::string &Error)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, Path)) {
        Error = png.message[0] != '\0' ? png.message : "damaged PNG";
        return false;
    }
    if (!SizeAcceptable(png.width, png.height)) {
        png_image_free(&png);
        Error = "PNG of an unsupported size";
        return false;
    }
    // Palette transparency (tRNS) counts as an alpha channel too.
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    Out.Width = static_cast<int>(png.width);
    Out.Height = static_cast<int>(png.height);
    Out.Alpha = alpha;
    Out.Pixels.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, Out.Pixels.data(), 0, nullptr)) {
        Error = png.message[0] != '\0' ? png.message : "damaged PNG";
        png_image_free(&png);
        return false;
    }
    return true;
}

} // namespace vorn::image
