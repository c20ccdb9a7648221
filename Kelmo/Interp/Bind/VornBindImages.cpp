// Colours sampled from an image kept between calls, images drawn by the
// strokes of a dithering database, statues and dithered
// point sets whose views along the axes draw two or three images, wire
// designs whose shadows draw two images, depth layers seen from +Z, a
// trivariate fitted between two meshes, the guards of a closed curve and
// textures united into one image (the kernel builds them all).
#include "VornBindImages.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornFFToPolysParams.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "geom.h"
#include "geom_textures.h"
#include "geom_zpeel.h"
#include "img_dither.h"
#include "img_prcss.h"
#include "img_rgb.h"
#include "misc.h"
#include "mvar_art_gallery.h"
#include "prim.h"
#include "triv_fit_mesh.h"
#include "user_dither_crvs.h"
#include "user_statues.h"
#include "user_wire_dither.h"

namespace
{

// Implements script functions that turn images into colours, curves, models or files, mostly by
// converting script arguments and handing them to the kernel. Numbers arrive as pointers to double
// and are rounded, truncated or mapped to small codes before a kernel call, and buffers and images
// the kernel returns go into owning pointers so that early returns release them. Results are new
// script objects, while a null result generally follows a printed message. The colour look-up is
// the one function that shares state between calls, through a single cached image; the others work
// from their arguments alone.
struct PixelsDeleter {
    void operator()(unsigned char *P) const { VornFree(P); }
};

// IMAGEFUNC's image: read when a name is given, looked up with an empty
// one, dropped by a look-up outside it. Freed at exit with the process.
struct CachedImage {
    // The bytes come from the kernel's image reader, so they go back through its own release
    // function rather than delete. A null pointer means that no image is loaded, and the two sizes
    // below mean nothing then.
    std::unique_ptr<unsigned char, PixelsDeleter> Pixels;
    // These are the largest valid column and row, not the width and height: an image 100 pixels
    // wide has MaxX 99, and a row holds MaxX + 1 pixels.
    int MaxX = 0, MaxY = 0;
};
// There is one image for the whole process, so reading a new name replaces the image that earlier
// look-ups used.
CachedImage Cache;

struct ImgDeleter {
    void operator()(VornImgPrcssImgStruct *Img) const { VornImgPrcssDeleteImg(Img); }
};
using ImgPtr = std::unique_ptr<VornImgPrcssImgStruct, ImgDeleter>;

// The statue's permutation or pairing code: 2..8 name 1..7, others 0.
int OptionCode(double N)
{
    const int n = VornBindRound(N);
    // For example 2 gives 1 and 8 gives 7, while 1 and 9 both fall back to 0.
    return n >= 2 && n <= 8 ? n - 1 : 0;
}

// How the statue is coloured: 2 grey, 3 the pixels' colours, others none.
int ViewKindCode(double N)
{
    const int n = VornBindRound(N);
    return n == 2 ? 1 : n == 3 ? 2 : 0;
}

// Returns null for anything but a polygonal object or a list, so a script can pass some other
// object, such as a number, to mean that no blob is given. The object is passed on as it is,
// without a copy.
const VPObjectStruct *BlobOf(const VPObjectStruct *Obj)
{
    return Obj != nullptr && (VP_IS_POLY_OBJ(Obj) || VP_IS_OLST_OBJ(Obj)) ? Obj : nullptr;
}

// The blobs' primitives follow RESOLUTION, held even (2 at least) so that
// their poles and equators fall on vertices.
void SetBlobResolution()
{
    const int r = VornBindTrunc(GetResolution());
    // A resolution of 7 becomes 6, and anything up to 3, negative values included, becomes 2. The
    // setting belongs to the primitives module and is not put back afterwards.
    PrimSetResolution(r <= 3 ? 2 : r - r % 2);
}

} // namespace

void VornBindFreeImageCache()
{
    // The sizes may stay stale here, because they are read only while Pixels is set.
    Cache.Pixels.reset();
}

// Reads the image when a name is given, then does the look-up in the same call, so a single call
// can both load and sample. The result is a vector of red, green and blue in 0..1, or (-1, -1, -1)
// when there is no image or the position is outside it.
VPObjectStruct *VrnImageFunction(const char *FileName, const double *U, const double *V)
{
    double rgb[3] = {-1.0, -1.0, -1.0};
    if (FileName != nullptr && *FileName != '\0') {
        // The old image goes before the new one is read, so a failed read leaves the cache empty
        // rather than answering with colours of the previous image.
        Cache.Pixels.reset();
        // Packed RGB whatever the file holds (an alpha channel dropped), so
        // the look-up below needs no stride of its own.
        Cache.Pixels.reset(VrnImgReadImage2(FileName, &Cache.MaxX, &Cache.MaxY, nullptr));
    }
    if (Cache.Pixels) {
        // Written as a negated range test so that a NaN coordinate also counts as outside, since
        // each comparison with NaN is false.
        if (!(*U >= 0.0 && *U <= 1.0 && *V >= 0.0 && *V <= 1.0)) {
            Cache.Pixels.reset();
        } else {
            // Scaling by the largest index keeps both ends in range: with MaxX 99, U = 0.5 gives
            // 49.5, cut to column 49, and U = 1 gives column 99.
            const long column = static_cast<long>(Cache.MaxX * *U),
                       row = static_cast<long>(Cache.MaxY * *V);
            // With MaxX 99, row 2 and column 5 start at byte (2 * 100 + 5) * 3 = 615. The 1L makes
            // the product a long.
            const unsigned char *p = Cache.Pixels.get() + (row * (Cache.MaxX + 1L) + column) * 3;
            for (int i = 0; i < 3; i++)
                rgb[i] = p[i] / 255.0;
        }
    }
    return VPGenVECObject(&rgb[0], &rgb[1], &rgb[2]);
}

namespace
{
struct DitherDBDeleter {
    void operator()(UserDitherByCurvesDBStruct *DB) const { UserDitherImagesByCurvesFreeDB(DB); }
};
} // namespace

// Checks the names and the database name first, then loads the database, then the images, so that
// bad arguments cost no file access. The image count n must be the same for the database, the
// record and the reader.
VPObjectStruct *VornDitherImagesByCurves(VPObjectStruct *Names, VPObjectStruct *DB,
                                         const double *M1, const double *M2, const double *M3,
                                         const double *M4)
{
    const int n = VPListObjectLength(Names);
    if (n != 2 && n != 3) {
        VornInterpPrintf("DtrByCrvs: invalid number of images (expected 2 or 3).\n");
        return nullptr;
    }
    // These point into the strings of the list's members, so Names has to outlive the reading and
    // the error message that uses them.
    const char *names[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < n; i++) {
        const VPObjectStruct *name = VPListObjectGet(Names, i);
        if (!VP_IS_STR_OBJ(name) || name->U.Str == nullptr || name->U.Str[0] == '\0') {
            VornInterpPrintf("DtrByCrvs: image name %d is invalid\n", i);
            return nullptr;
        }
        names[i] = name->U.Str;
    }
    if (!VP_IS_STR_OBJ(DB) || DB->U.Str == nullptr || DB->U.Str[0] == '\0') {
        VornInterpPrintf("DtrByCrvs: No dithering curves DB was specified - aborted.\n");
        return nullptr;
    }
    UserDitherByCurvesDBStruct *loaded = nullptr;
    if (!UserDitherImagesByCurvesGetDB(DB->U.Str, n, &loaded)) {
        VornInterpPrintf("Failed to load dither by curves data base for %d image.s\n", n);
        return nullptr;
    }
    // Owned from here on, so each later return frees the database.
    std::unique_ptr<UserDitherByCurvesDBStruct, DitherDBDeleter> db(loaded);

    // About 24 MB, most of it the kernel's working area: on the heap, zeroed.
    auto record = std::make_unique<UserDitherByCurvesParamStruct>();
    // The script's second number sets the noise and its third the merging, so the arguments do not
    // follow the order of these assignments.
    record->NumImages = n;
    record->DiffuseDithering = VornBindRound(*M1);
    record->MergeCurves = VornBindRound(*M3);
    record->RoundedDisk = VornBindRound(*M4);
    record->AddNoise = VornBindRound(*M2);
    int maxX = 0, maxY = 0, bad = -1;
    switch (VrnImgReadImagesOfOneSize(names, n, record->Images, &maxX, &maxY, &bad)) {
    case VRN_IMG_SET_OK:
        break;
    case VRN_IMG_SET_SIZES:
        VornInterpPrintf("Images of different sizes detected, quitting\".\n");
        return nullptr;
    default:
        // The reader reports the index of the failing image through bad; it starts at -1, which
        // prints an empty name instead of indexing the array.
        VornInterpPrintf("Failed to read image file \"%s\".\n", bad >= 0 ? names[bad] : "");
        return nullptr;
    }
    // Packed RGB whatever the files hold: the kernel reads three bytes a
    // pixel, so an image with alpha is dithered as its colours.
    std::unique_ptr<unsigned char, PixelsDeleter> pixels[3] = {
        std::unique_ptr<unsigned char, PixelsDeleter>(record->Images[0]),
        std::unique_ptr<unsigned char, PixelsDeleter>(record->Images[1]),
        std::unique_ptr<unsigned char, PixelsDeleter>(record->Images[2])};
    // The reader gives the largest indices, while the record wants sizes in pixels.
    record->Width = maxX + 1;
    record->Height = maxY + 1;
    VPObjectStruct *result = UserDitherImagesByCurves(db.get(), record.get());
    if (result == nullptr) {
        VornInterpPrintf("Failed to dither the given images.\n");
        return nullptr;
    }
    // The cells are unit squares: the image's height becomes 1.
    VornHmgnMatType scale;
    // A result from images 200 wide and 100 high is scaled by 0.01, which makes it 2 by 1; one
    // factor for all axes keeps the proportions.
    MatGenMatUnifScale(1.0 / record->Height, scale);
    GMTransformObjectInPlace(result, scale);
    return result;
}

VPObjectStruct *Model3DFrom2Images(const char *Image1, const char *Image2, const double *A,
                                   VPObjectStruct *Blob, const double *B, const double *C,
                                   const double *D, const double *E, const double *F,
                                   const double *G, const double *H)
{
    // A, D, E and H are rounded to integers and B and C go through the code tables, while F and G
    // reach the kernel as real numbers. Blob may be of another type, which BlobOf turns into null.
    return UserMake3DStatueFrom2Images(Image1, Image2, VornBindRound(*A), BlobOf(Blob),
                                       OptionCode(*B), ViewKindCode(*C), VornBindRound(*D),
                                       VornBindRound(*E), *F, *G, VornBindRound(*H));
}

VPObjectStruct *Model3DFrom3Images(const char *Image1, const char *Image2, const char *Image3,
                                   const double *A, VPObjectStruct *Blob, const double *B,
                                   const double *C, const double *D, const double *E,
                                   const double *F, const double *G, const double *H)
{
    // The numbers are converted just as for two images, so a change to one call's conversions most
    // likely belongs in the other as well.
    return UserMake3DStatueFrom3Images(Image1, Image2, Image3, VornBindRound(*A), BlobOf(Blob),
                                       OptionCode(*B), ViewKindCode(*C), VornBindRound(*D),
                                       VornBindRound(*E), *F, *G, VornBindRound(*H));
}

// The kernel reports the number of points it placed (not a matching
// penalty); it is printed only when points came back.
VPObjectStruct *MicroBlobsDither3DFrom2Images(const char *Image1, const char *Image2,
                                              const double *M1, const double *M2,
                                              const double *M3, const double *M4,
                                              const double *M5, const double *M6)
{
    // Has to come before the kernel call, as the blobs are built with whatever resolution is set
    // at that moment.
    SetBlobResolution();
    int points = 0;
    // M5 is an option code and M6 stays a real number; the other four are rounded.
    VPObjectStruct *result = User3DDither2Images(
        Image1, Image2, VornBindRound(*M1), VornBindRound(*M2), VornBindRound(*M3),
        VornBindRound(*M4), OptionCode(*M5), *M6, &points);
    if (result == nullptr) {
        VornNonFatalError("BFrom2Img: invalid input (images of different sizes!?)");
        return nullptr;
    }
    VornInterpPrintf("BFrom2Img: %d points placed\n", points);
    return result;
}

VPObjectStruct *MicroBlobsDither3DFrom3Images(const char *Image1, const char *Image2,
                                              const char *Image3, const double *M1,
                                              const double *M2, const double *M3,
                                              const double *M4, const double *M5,
                                              const double *M6)
{
    // The same preparation as for two images, so that both variants build their blobs at equal
    // fineness.
    SetBlobResolution();
    int points = 0;
    VPObjectStruct *result = User3DDither3Images(
        Image1, Image2, Image3, VornBindRound(*M1), VornBindRound(*M2), VornBindRound(*M3),
        VornBindRound(*M4), OptionCode(*M5), *M6, &points);
    if (result == nullptr) {
        VornNonFatalError("BFrom3Img: invalid input (images of different sizes!?)");
        return nullptr;
    }
    VornInterpPrintf("BFrom3Img: %d points placed\n", points);
    return result;
}

// Loads both images, unpacks the parameters, runs the kernel routine the mode selects and writes
// the two output images it hands back. The design itself is returned and belongs to the caller.
VPObjectStruct *VornDitherByWire(const double *Mode, const char *Image1, const char *Image2,
                                 const char *Out1, const char *Out2, VPObjectStruct *Params)
{
    ImgPtr img1(VornImgPrcssReadImg(Image1));
    if (!img1) {
        VornNonFatalError("DitherByWire: Invalid first image - failed to load.\n");
        return nullptr;
    }
    ImgPtr img2(VornImgPrcssReadImg(Image2));
    if (!img2) {
        VornNonFatalError("DitherByWire: Invalid second image - failed to load.\n");
        return nullptr;
    }
    static const int kNumbers[6] = {VP_OBJ_NUMERIC, VP_OBJ_NUMERIC, VP_OBJ_NUMERIC,
                                    VP_OBJ_NUMERIC, VP_OBJ_NUMERIC, VP_OBJ_NUMERIC};
    // The owning pointer frees only the fetched array; the number objects in it still belong to
    // Params. The list holds, in order, lines, pins, intensity, feature size and two fairness
    // weights, whereas the kernel calls below take the feature size last.
    std::unique_ptr<VPObjectStruct *[]> p(FetchTypedListParams(Params, kNumbers, -6, "DitherWire"));
    if (!p)
        return nullptr;
    const int lines = VornBindTrunc(p[0]->U.R), pins = VornBindTrunc(p[1]->U.R);
    const float intensity = static_cast<float>(p[2]->U.R),
                feature = static_cast<float>(p[3]->U.R),
                fair1 = static_cast<float>(p[4]->U.R), fair2 = static_cast<float>(p[5]->U.R);
    // The seed is an optional seventh member, so it is looked up apart from the six required ones;
    // when it is absent or not a number, 0 is used.
    const VPObjectStruct *seventh = VPListObjectGet(Params, 6);
    const int seed = seventh != nullptr && VP_IS_NUM_OBJ(seventh) ? VornBindTrunc(seventh->U.R) : 0;

    VornImgPrcssImgStruct *out1 = nullptr, *out2 = nullptr;
    VornObjPtr result;
    switch (VornBindRound(*Mode)) {
    case 1: {
        // The grey copies live only for this case, while the loaded images are released when the
        // function returns.
        ImgPtr grey1(VornImgPrcssToGrayScale(img1.get())), grey2(VornImgPrcssToGrayScale(img2.get()));
        result.reset(UserWDDitherCombiBW(grey1.get(), grey2.get(), lines, pins, intensity, &out1,
                                         &out2, fair1, fair2, feature));
        break;
    }
    case 2:
        result.reset(UserWDDitherCombiRGB(img1.get(), img2.get(), lines, pins, intensity, &out1,
                                          &out2, fair1, fair2, feature));
        break;
    // Modes 3 and 4 share one routine and differ in a single flag, true for 3. Modes 5 and 6 are
    // paired the same way for colour, with the flag true for 5.
    case 3:
    case 4:
        result.reset(UserWDDitherStochasticBW(img1.get(), img2.get(), lines, pins, seed, intensity,
                                              &out1, &out2, fair1, fair2,
                                              VornBindRound(*Mode) == 3, feature));
        break;
    case 5:
    case 6:
        result.reset(UserWDDitherStochasticRGB(img1.get(), img2.get(), lines, pins, seed,
                                               intensity, &out1, &out2, fair1, fair2,
                                               VornBindRound(*Mode) == 5, feature));
        break;
    default:
        VornNonFatalError("DitherByWire: Invalid mode.");
        return nullptr;
    }
    // Taken over before the result is tested, so that output images are freed even when no design
    // came back.
    ImgPtr owned1(out1), owned2(out2);
    if (result) {
        // A file that cannot be written is reported by the writer; the
        // design is still the result.
        if (owned1)
            VornImgPrcssWriteImg(owned1.get(), Out1);
        if (owned2)
            VornImgPrcssWriteImg(owned2.get(), Out2);
    }
    return result.release();
}

// Dithers Input into Output, with a palette if Colors supplies one. K carries two values: 100 or
// more asks for a listing of the output's colours, and the rest selects the kernel, so 103 means
// kernel 3 with a listing and 100 means kernel 0 with a listing.
void VornDitherImage(const char *Input, const char *Output, const double *M1, const double *M2,
                     VPObjectStruct *Colors, const double *K)
{
    double k = *K;
    const bool listColors = k >= 100.0;
    if (listColors)
        k -= 100.0;
    const int kernel = VornBindRound(k);

    // Four bytes a colour; only the members that are lists of three make an
    // entry, so the count is the number of entries filled.
    std::vector<unsigned char> palette;
    // A list of a single member is treated as no palette. A flat list of three numbers yields none
    // either, because its members are not lists themselves.
    if (VP_IS_OLST_OBJ(Colors) && VPListObjectLength(Colors) > 1) {
        static const int kRgb[3] = {VP_OBJ_NUMERIC, VP_OBJ_NUMERIC, VP_OBJ_NUMERIC};
        for (VPObjectStruct *member : VornBindListMembers(Colors)) {
            if (!VP_IS_OLST_OBJ(member) || VPListObjectLength(member) != 3)
                continue;
            std::unique_ptr<VPObjectStruct *[]> rgb(
                FetchTypedListParams(member, kRgb, 3, "ImageDither"));
            if (!rgb) {
                VornNonFatalError("DitherImage: Expected a list of size 3 - RGB color.");
                return;
            }
            for (int c = 0; c < 3; c++) {
                const double v = rgb[c]->U.R;
                // Clamped before the cast, since converting a double outside the byte range is
                // undefined: 300 becomes 255, -5 and NaN become 0, and 127.9 is cut to 127.
                palette.push_back(static_cast<unsigned char>(v >= 255.0 ? 255.0 : v > 0.0 ? v : 0.0));
            }
            palette.push_back(255);
        }
    }
    // Twelve bytes make three colours.
    const int numColors = static_cast<int>(palette.size() / 4);
    // The kernel variant needs both a palette and a nonzero kernel, and it ignores M1 and M2. In
    // the other cases the two numbers are used, with a null palette if no colour was collected.
    const VornBType ok =
        numColors > 0 && kernel != 0
            ? VrnImgDitherImage3(Input, Output, numColors, palette.data(), kernel)
            : VrnImgDitherImage2(Input, Output, VornBindRound(*M1), VornBindRound(*M2), numColors,
                                 numColors > 0 ? palette.data() : nullptr);
    if (!ok) {
        VornNonFatalError("DitherImage: Failed to dither input image.");
        return;
    }
    if (!listColors)
        return;
    int width = 0, height = 0, alpha = 0, count = 0;
    // The listing reads back the file just written, so it shows the colours as stored there. If it
    // cannot be read, the listing is skipped without a message.
    std::unique_ptr<unsigned char, PixelsDeleter> pixels(
        VrnImgReadImage3(Output, &width, &height, &alpha));
    if (!pixels)
        return;
    std::unique_ptr<unsigned char, PixelsDeleter> colors(
        VrnImgGetColorsInImage(pixels.get(), width, height, alpha, &count));
    std::fprintf(stderr, "Color in the dithered image:\n");
    for (int i = 0; i < count; i++) {
        // Entries are four bytes apart with alpha and three without, matching the layout of the
        // pixels they were gathered from.
        const unsigned char *c = colors.get() + (alpha ? 4 : 3) * i;
        if (alpha)
            std::fprintf(stderr, "\tColor[%d] = (%d, %d, %d, %d)\n", i, c[0], c[1], c[2], c[3]);
        else
            std::fprintf(stderr, "\tColor[%d] = (%d, %d, %d)\n", i, c[0], c[1], c[2]);
    }
}

namespace
{
// The viewing window a scene object carries, "(x0, y0) x (x1, y1)".
constexpr VornAttrIDType kPeelWindowAttr = 280;

struct LayersDeleter {
    void operator()(GMZPeelLayerStruct *L) const { GMZPeelFreeList(L); }
};
} // namespace

// Peels the object into depth layers, writes each as a numbered grey image and returns either the
// number of layers or a list of meshes built from them. A failed peel gives the number 0, whereas
// a file name without a usable dot gives null.
VPObjectStruct *VornOglDepthPeel(VPObjectStruct *Obj, const char *FileName, const double *Mode)
{
    const char *window = AttrIDGetObjectStrAttrib(Obj, kPeelWindowAttr);
    // Only the low byte of the mode counts, so 0 and 256 both ask for the number of layers and 1
    // asks for meshes.
    const bool counting = (VornBindRound(*Mode) & 0xff) == 0;
    std::unique_ptr<GMZPeelLayerStruct, LayersDeleter> layers(GMOglZPeel(Obj, 0));
    if (!layers) {
        VornWarningMsg("DepthPeel: failed to compute the depth peel.\n");
        return VPGenNUMValObject(0.0);
    }
    const std::string name = std::string(FileName).substr(0, 511);
    // The first dot splits the name: "peel.png" gives "peel" and "png", and the layers go to
    // peel0.png, peel1.png and so on. A dot in first place leaves no base and is refused.
    const size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0) {
        VornNonFatalError("DepthPeel: Expected a file name/type - found none.\n");
        return nullptr;
    }
    const std::string base = name.substr(0, dot), type = name.substr(dot + 1);

    GMBBBboxStruct box;
    GMBBComputeBboxObject(Obj, &box, FALSE);
    double x0, y0, x1, y1;
    // The window replaces the X and Y limits only if all four numbers parse; otherwise the
    // object's own box stands. The Z limits come from the object in both cases.
    if (window != nullptr &&
        std::sscanf(window, "(%lf, %lf) x (%lf, %lf)", &x0, &y0, &x1, &y1) == 4) {
        box.Min[0] = x0;
        box.Min[1] = y0;
        box.Max[0] = x1;
        box.Max[1] = y1;
    }

    int count = 0;
    std::vector<VPObjectStruct *> meshes;
    int i = 0;
    // The index advances for each layer, even one that yields no mesh, so the number in a file
    // name and the index given to the tessellation agree.
    for (const GMZPeelLayerStruct *l = layers.get(); l != nullptr; l = l->Pnext, i++) {
        // Widened before multiplying, so that the product is not computed in int.
        const size_t n = static_cast<size_t>(l->Width) * static_cast<size_t>(l->Height);
        std::vector<unsigned char> pixels(4 * n);
        for (size_t p = 0; p < n; p++) {
            // A depth of 0.5 gives 127.5, cut to grey 127.
            const auto grey = static_cast<unsigned char>(static_cast<int>(255.0f * l->Depth[p]));
            pixels[4 * p] = pixels[4 * p + 1] = pixels[4 * p + 2] = grey;
            pixels[4 * p + 3] = 255;
        }
        const std::string file = base + std::to_string(i) + "." + type;
        VrnImgWriteImg(file.c_str(), pixels.data(), l->Width, l->Height, 0);
        if (counting)
            count++;
        else if (VPObjectStruct *mesh = GMOglZPeelTesselate(l, &box, i))
            meshes.push_back(mesh);
    }
    VPObjectStruct *result = counting ? VPGenNUMValObject(count) : VornBindList(meshes);
    const std::string objName = Obj->ObjName != nullptr ? Obj->ObjName : "";
    // An object named "part" yields "part_num_layers" or "part_peel"; an unnamed one yields the
    // suffix alone.
    VPSetObjectName(result, (objName + (counting ? "_num_layers" : "_peel")).c_str());
    return result;
}

VPObjectStruct *VornFitTV2PolyMesh(VPObjectStruct *Mesh1, VPObjectStruct *Mesh2, const double *X,
                                   const double *Y)
{
    // Both arguments must be polygonal objects, since their polygon lists are read from the union
    // without a type check.
    TrivTVStruct *tv =
        TrivFitTV2PolyMesh(Mesh1->U.Pl, Mesh2->U.Pl, VornBindRound(*X), VornBindRound(*Y));
    return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
}

VPObjectStruct *ArtGallerySol(VPObjectStruct *Crv, VPObjectStruct *Params)
{
    static const int kNumbers[3] = {VP_OBJ_NUMERIC, VP_OBJ_NUMERIC, VP_OBJ_NUMERIC};
    std::unique_ptr<VPObjectStruct *[]> p(FetchTypedListParams(Params, kNumbers, 3, "Art2Glry"));
    if (!p)
        return nullptr;
    // The first parameter is passed as a real number and the other two are rounded. Crv must hold
    // curves, because its union is read directly.
    return MvarCrvArtGalleryPoint(Crv->U.Crvs, p[0]->U.R, VornBindRound(p[1]->U.R),
                                  VornBindRound(p[2]->U.R));
}

VPObjectStruct *VrnUniteTextureInObjs(VPObjectStruct *Obj, const char *FileName)
{
    return GMUniteTextures(Obj, FileName);
}
