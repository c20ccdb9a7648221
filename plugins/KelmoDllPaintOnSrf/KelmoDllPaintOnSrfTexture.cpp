// Texture images read and written through the kernel's image code.
#include "KelmoDllPaintOnSrfTexture.h"

#include <cstring>

#include "img_rgb.h"

namespace
{

// Keeps a texture as unpadded rows of three bytes per pixel and moves it between memory and image
// files. Loading first clears the image to its rounded size and then copies the file's rows over
// it, so the padding keeps the background. Saving hands the rows to the writer one at a time. Both
// naming functions and saving split the name in the same way.
int RoundUp4(int N)
{
    // Integer division drops the remainder: 61 gives 64 / 4 * 4 = 64, and 64 gives 67 / 4 * 4 =
    // 64.
    return (N + 3) / 4 * 4;
}

// Base and extension split at the last '.' of the file-name part.
void Split(const std::string &Name, std::string &Base, std::string &Ext)
{
    const size_t slash = Name.find_last_of('/');
    const size_t dot = Name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        Base = Name;
        Ext = "ppm";
    } else {
        Base = Name.substr(0, dot);
        Ext = Name.substr(dot + 1);
    }
}

} // namespace

void PaintClearTexture(PaintImage &Image, int Width, int Height,
                       const std::array<unsigned char, 3> &Background)
{
    Image.Width = Width;
    Image.Height = Height;
    // Both sides are widened before multiplying, so the product is not formed in int.
    Image.Pixels.resize(3 * static_cast<size_t>(Width) * static_cast<size_t>(Height));
    for (size_t p = 0; p < Image.Pixels.size(); p += 3)
        std::memcpy(&Image.Pixels[p], Background.data(), 3);
}

bool PaintLoadTexture(PaintImage &Image, int *HasAlpha, const std::string &File,
                      const std::array<unsigned char, 3> &Background)
{
    VrnImgReadClrCache();
    int maxX = 0, maxY = 0, alpha = 0;
    unsigned char *rgb = VrnImgReadImage2(File.c_str(), &maxX, &maxY, &alpha);
    if (rgb == nullptr)
        return false;
    // The reader reports the largest column and row index, hence the + 1.
    const int w0 = maxX + 1, h0 = maxY + 1;
    PaintClearTexture(Image, RoundUp4(w0), RoundUp4(h0), Background);
    // The row lengths can differ, so one block copy would shear the picture: a file 10 wide has
    // rows 30 bytes apart, its 12-wide texture 36.
    for (int i = 0; i < h0; i++)
        std::memcpy(&Image.Pixels[3 * static_cast<size_t>(i) * Image.Width],
                    rgb + 3 * static_cast<size_t>(i) * w0, 3 * static_cast<size_t>(w0));
    VornFree(rgb);
    if (HasAlpha != nullptr)
        *HasAlpha = alpha;
    return true;
}

std::string PaintSaveTexture(const PaintImage &Image, int HasAlpha, const std::string &File)
{
    if (File.size() < 3 || Image.Width <= 0 || Image.Height <= 0)
        return "";
    std::string base, ext, path = File;
    Split(File, base, ext);
    int type = VrnImgWriteGetType(ext.c_str());
    if (type == VRN_IMG_TYPE_UNKNOWN) {
        path = base + ".ppm";
        type = VRN_IMG_TYPE_PPM;
    }
    VrnImgWriterStruct *writer = VrnImgWriteOpenFile(nullptr, path.c_str(), type, HasAlpha,
                                                     Image.Width, Image.Height);
    if (writer == nullptr)
        return "";
    for (int i = 0; i < Image.Height; i++)
        VrnImgWritePutLine(writer, nullptr, &Image.Pixels[3 * static_cast<size_t>(i) * Image.Width]);
    // A failed close also yields "", so a returned path means that the writer finished.
    return VrnImgWriteCloseFile(writer) ? path : "";
}

std::string PaintTextureFileName(const std::string &TextureName, int N)
{
    std::string base, ext;
    Split(TextureName, base, ext);
    return base + "_" + std::to_string(N) + "." + ext;
}

std::string PaintGeometryFileName(const std::string &TextureName)
{
    std::string base, ext;
    Split(TextureName, base, ext);
    return base + ".vtd";
}
