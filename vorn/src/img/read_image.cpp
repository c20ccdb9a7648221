// VrnImgReadImage: the format by the file's first bytes, the decoded image in
// the public layout (bottom-up rows, padded to the configured alignment).
#include <atomic>
#include <string>

#include "common/image/image.h"
#include "img.h"
#include "common/exception_guard.h"

namespace {

// Reads an image file into a buffer of bottom-up rows and reports its largest indices and whether
// it has alpha. The row alignment is state shared by all callers: VrnImgReadImageXAlign sets it,
// and VrnImgReadImage applies the current value when it lays out the pixels.
std::atomic<int> RowAlign{1};

} // namespace

extern "C" {

int VrnImgReadImageXAlign(int Align)
{
    // The old value is returned even when the new one is refused, so a caller can put it back
    // afterwards.
    const int previous = RowAlign.load();
    if (Align != 1 && Align != 2 && Align != 4 && Align != 8) {
        VornWarningMsgPrintf("VrnImgReadImageXAlign: alignment %d ignored (1, 2, 4 or 8).\n", Align);
        return previous;
    }
    RowAlign.store(Align);
    return previous;
}

unsigned char *VrnImgReadImage(const char *FileName, int *MaxX, int *MaxY, int *Alpha)
try {
    if (FileName == nullptr) {
        VornFatalErrorPrintf("VrnImgReadImage: no file name.\n");
        return nullptr;
    }
    vorn::image::Image image;
    std::string error;
    if (!vorn::image::ReadImageFile(FileName, image, error)) {
        VornFatalErrorPrintf("VrnImgReadImage: \"%s\": %s.\n", FileName, error.c_str());
        return nullptr;
    }
    unsigned char *pixels = vorn::image::ToKernelLayout(image, RowAlign.load());
    if (pixels == nullptr)
        return nullptr;
    // Largest indices, not sizes: a 640 x 480 image gives 639 and 479.
    if (MaxX != nullptr)
        *MaxX = image.Width - 1;
    if (MaxY != nullptr)
        *MaxY = image.Height - 1;
    if (Alpha != nullptr)
        *Alpha = image.Alpha ? 1 : 0;
    return pixels;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
