// A few images that must share one size, read as packed RGB: the pixels of
// images drawn side by side (dithering several images by curves) index them
// alike, so a size that differs is refused before any of them is used.
#include "img_rgb.h"
#include "common/exception_guard.h"

extern "C" {

int VrnImgReadImagesOfOneSize(const char *const *FileNames, int NumImages, unsigned char **Pixels,
                              int *MaxX, int *MaxY, int *BadIndex)
{
    return vorn::GuardedEntry("VrnImgReadImagesOfOneSize", VRN_IMG_SET_UNREADABLE, [&]() -> int {
        int bad = -1, result = VRN_IMG_SET_OK, maxX0 = 0, maxY0 = 0;
        if (FileNames == nullptr || Pixels == nullptr || NumImages < 1 || NumImages > 3) {
            VornFatalError("VrnImgReadImagesOfOneSize: expected one to three images.\n");
            result = VRN_IMG_SET_UNREADABLE;
        } else {
            for (int i = 0; i < NumImages; i++)
                Pixels[i] = nullptr;
        }
        for (int i = 0; result == VRN_IMG_SET_OK && i < NumImages; i++) {
            int maxX = 0, maxY = 0;
            if (FileNames[i] == nullptr ||
                (Pixels[i] = VrnImgReadImage2(FileNames[i], &maxX, &maxY, nullptr)) == nullptr) {
                result = VRN_IMG_SET_UNREADABLE;
                bad = i;
            } else if (i == 0) {
                maxX0 = maxX;
                maxY0 = maxY;
            } else if (maxX != maxX0 || maxY != maxY0) {
                result = VRN_IMG_SET_SIZES;
                bad = i;
            }
        }
        if (result != VRN_IMG_SET_OK && Pixels != nullptr) {
            for (int i = 0; i <= bad && i < NumImages; i++) {
                VornFree(Pixels[i]);
                Pixels[i] = nullptr;
            }
        } else {
            if (MaxX != nullptr)
                *MaxX = maxX0;
            if (MaxY != nullptr)
                *MaxY = maxY0;
        }
        if (BadIndex != nullptr)
            *BadIndex = bad;
        return result;
    });
}

} // extern "C"
