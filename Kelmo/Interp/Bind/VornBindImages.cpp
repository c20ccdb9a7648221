// Colours sampled from an image kept between calls, and statues whose views
// along the axes draw two or three images (the kernel builds them).
#include "VornBindImages.h"

#include <memory>

#include "VornBindConventions.h"
#include "img.h"
#include "misc.h"
#include "user_statues.h"

namespace
{

struct PixelsDeleter {
    void operator()(unsigned char *P) const { VornFree(P); }
};

// IMAGEFUNC's image: read when a name is given, looked up with an empty
// one, dropped by a look-up outside it. Freed at exit with the process.
struct CachedImage {
    std::unique_ptr<unsigned char, PixelsDeleter> Pixels;
    int MaxX = 0, MaxY = 0, Alpha = 0;
};
CachedImage Cache;

// The statue's permutation or pairing code: 2..8 name 1..7, others 0.
int OptionCode(double N)
{
    const int n = VornBindRound(N);
    return n >= 2 && n <= 8 ? n - 1 : 0;
}

// How the statue is coloured: 2 grey, 3 the pixels' colours, others none.
int ViewKindCode(double N)
{
    const int n = VornBindRound(N);
    return n == 2 ? 1 : n == 3 ? 2 : 0;
}

const VPObjectStruct *BlobOf(const VPObjectStruct *Obj)
{
    return Obj != nullptr && (VP_IS_POLY_OBJ(Obj) || VP_IS_OLST_OBJ(Obj)) ? Obj : nullptr;
}

} // namespace

void VornBindFreeImageCache()
{
    Cache.Pixels.reset();
}

VPObjectStruct *VrnImageFunction(const char *FileName, const double *U, const double *V)
{
    double rgb[3] = {-1.0, -1.0, -1.0};
    if (FileName != nullptr && *FileName != '\0') {
        Cache.Pixels.reset();
        Cache.Pixels.reset(VrnImgReadImage(FileName, &Cache.MaxX, &Cache.MaxY, &Cache.Alpha));
    }
    if (Cache.Pixels) {
        if (*U < 0.0 || *U > 1.0 || *V < 0.0 || *V > 1.0) {
            Cache.Pixels.reset();
        } else {
            // Rows are packed (the reader's default alignment); a file with
            // alpha has four bytes per pixel.
            const long stride = Cache.Alpha != 0 ? 4 : 3;
            const long column = static_cast<long>(Cache.MaxX * *U),
                       row = static_cast<long>(Cache.MaxY * *V);
            const unsigned char *p =
                Cache.Pixels.get() + (row * (Cache.MaxX + 1L) + column) * stride;
            for (int i = 0; i < 3; i++)
                rgb[i] = p[i] / 255.0;
        }
    }
    return VPGenVECObject(&rgb[0], &rgb[1], &rgb[2]);
}

VPObjectStruct *Model3DFrom2Images(const char *Image1, const char *Image2, const double *A,
                                   VPObjectStruct *Blob, const double *B, const double *C,
                                   const double *D, const double *E, const double *F,
                                   const double *G, const double *H)
{
    return UserMake3DStatueFrom2Images(Image1, Image2, VornBindRound(*A), BlobOf(Blob),
                                       OptionCode(*B), ViewKindCode(*C), VornBindRound(*D),
                                       VornBindRound(*E), *F, *G, VornBindRound(*H));
}

VPObjectStruct *Model3DFrom3Images(const char *Image1, const char *Image2, const char *Image3,
                                   const double *A, VPObjectStruct *Blob, const double *B,
                                   const double *C, const double *D, const double *E,
                                   const double *F, const double *G, const double *H)
{
    return UserMake3DStatueFrom3Images(Image1, Image2, Image3, VornBindRound(*A), BlobOf(Blob),
                                       OptionCode(*B), ViewKindCode(*C), VornBindRound(*D),
                                       VornBindRound(*E), *F, *G, VornBindRound(*H));
}
