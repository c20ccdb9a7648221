// Whole images as records: read, grey copies, written safely, freed.
#include <cmath>
#include <cstring>
#include <sys/stat.h>

#include "common/exception_guard.h"
#include "img_prcss.h"
#include "img_rgb.h"

namespace {

// Holds an image as a record that owns a separate block of packed pixels, one or three bytes each.
// VornImgPrcssReadImg and VornImgPrcssToGrayScale hand out new records, which the caller gives
// back through VornImgPrcssDeleteImg. VornImgPrcssWriteImg picks the format from the file name and
// passes the rows to the image writer one by one. Grey conversion and writing first check the
// record with Valid.
VornImgPrcssImgStruct *NewImage(int Width, int Height, int NumChannels)
{
    const size_t bytes = static_cast<size_t>(Width) * static_cast<size_t>(Height) *
                         static_cast<size_t>(NumChannels);
    auto *img = static_cast<VornImgPrcssImgStruct *>(VornMalloc(sizeof(VornImgPrcssImgStruct)));
    // At least one byte is requested, so that a null result can only mean a failed allocation and
    // not an empty image.
    auto *pixels = static_cast<unsigned char *>(VornMalloc(bytes > 0 ? bytes : 1));
    if (img == nullptr || pixels == nullptr) {
        VornFree(img);
        VornFree(pixels);
        return nullptr;
    }
    img->Width = Width;
    img->Height = Height;
    img->NumChannels = NumChannels;
    img->Pixels = pixels;
    return img;
}

// Other channel counts are refused because the loops below index pixels as either one or three
// bytes.
bool Valid(const VornImgPrcssImgStruct *Img)
{
    return Img != nullptr && Img->Pixels != nullptr && Img->Width > 0 && Img->Height > 0 &&
           (Img->NumChannels == 1 || Img->NumChannels == 3);
}

} // namespace

extern "C" {

VornImgPrcssImgStruct *VornImgPrcssReadImg(const char *FileName)
try {
    if (FileName == nullptr || *FileName == '\0')
        return nullptr;
    int maxX = 0, maxY = 0, alpha = 0;
    unsigned char *rgb = VrnImgReadImage2(FileName, &maxX, &maxY, &alpha);
    if (rgb == nullptr)
        return nullptr;
    auto *img = static_cast<VornImgPrcssImgStruct *>(VornMalloc(sizeof(VornImgPrcssImgStruct)));
    if (img == nullptr) {
        VornFree(rgb);
        return nullptr;
    }
    // The reader returns the highest indices, so a picture 640 pixels wide comes back with maxX =
    // 639.
    img->Width = maxX + 1;
    img->Height = maxY + 1;
    img->NumChannels = 3;
    // The record takes over the reader's buffer without copying it; VornImgPrcssDeleteImg frees it
    // later.
    img->Pixels = rgb;
    return img;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornImgPrcssImgStruct *VornImgPrcssToGrayScale(const VornImgPrcssImgStruct *Img)
try {
    if (!Valid(Img))
        return nullptr;
    VornImgPrcssImgStruct *grey = NewImage(Img->Width, Img->Height, 1);
    if (grey == nullptr)
        return nullptr;
    const size_t count = static_cast<size_t>(Img->Width) * static_cast<size_t>(Img->Height);
    // An image that is already grey is still copied, so the caller always gets a record of its own
    // to free.
    if (Img->NumChannels == 1) {
        std::memcpy(grey->Pixels, Img->Pixels, count);
        return grey;
    }
    for (size_t i = 0; i < count; i++) {
        const unsigned char *p = Img->Pixels + 3 * i;
        // The usual luma weights, which add up to 1: (10, 200, 30) gives 2.99 + 117.4 + 3.42 =
        // 123.81, stored as 124. The cap at 255 keeps a rounding excess from wrapping in the byte.
        const double y = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        grey->Pixels[i] = static_cast<unsigned char>(std::lround(y > 255.0 ? 255.0 : y));
    }
    return grey;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType VornImgPrcssWriteImg(const VornImgPrcssImgStruct *Img, const char *FileName)
try {
    if (!Valid(Img) || FileName == nullptr || *FileName == '\0') {
        VornFatalError("VornImgPrcssWriteImg: no image or no file name\n");
        return FALSE;
    }
    // The replacement writes devices and pipes in place; an image file name
    // that names one is a mistake (or a trap), never a wish.
    struct stat st;
    // A name for which stat fails, such as a file that does not exist yet, passes this test.
    if (stat(FileName, &st) == 0 && !S_ISREG(st.st_mode)) {
        VornFatalErrorPrintf("VornImgPrcssWriteImg: \"%s\" is not a regular file\n", FileName);
        return FALSE;
    }
    int type = VRN_IMG_TYPE_UNKNOWN;
    const char *dot = std::strrchr(FileName, '.');
    const char *slash = std::strrchr(FileName, '/');
    // A dot counts only after the last slash: in "shots.v2/frame" it belongs to the folder, so the
    // type stays unknown and PNG is used.
    if (dot != nullptr && (slash == nullptr || dot > slash))
        type = VrnImgWriteGetType(dot + 1);
    if (type == VRN_IMG_TYPE_UNKNOWN)
        type = VRN_IMG_TYPE_PNG;
    // The row first: a writer once opened always replaces the target on close.
    auto *row = static_cast<unsigned char *>(VornMalloc(static_cast<size_t>(Img->Width) * 3));
    if (row == nullptr)
        return FALSE;
    VrnImgWriterStruct *writer =
        VrnImgWriteOpenFile(nullptr, FileName, type, 0, Img->Width, Img->Height);
    if (writer == nullptr) {
        VornFree(row);
        return FALSE;
    }
    for (int y = 0; y < Img->Height; y++) {
        const unsigned char *from =
            Img->Pixels + static_cast<size_t>(y) * static_cast<size_t>(Img->Width) *
                              static_cast<size_t>(Img->NumChannels);
        for (int x = 0; x < Img->Width; x++)
            for (int c = 0; c < 3; c++)
                row[3 * x + c] = from[Img->NumChannels == 1 ? x : 3 * x + c];
        VrnImgWritePutLine(writer, nullptr, row);
    }
    VornFree(row);
    // The result of the whole write is what closing the writer reports.
    return VrnImgWriteCloseFile(writer);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void VornImgPrcssDeleteImg(VornImgPrcssImgStruct *Img)
{
    if (Img == nullptr)
        return;
    // The pixels go first, as their address is held in the record.
    VornFree(Img->Pixels);
    VornFree(Img);
}

} // extern "C"
