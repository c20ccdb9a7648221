// Texture and movie-texture images kept on objects for the renderers:
// VGInitSrfTexture, VGInitSrfTextureFromImage, VGInitSrfMovie,
// VGClearObjTextureMovieAttr.
#include <cstring>
#include <string>
#include <vector>

#include "common/image/image.h"
#include "vg.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace {

// Loads texture and movie images and keeps them as attributes on an object for the renderers. The
// two file loaders follow the same path: return at once if pixels are already stored, take the
// file name from an attribute, skip a name that failed before, then read, pack and store.
// VGInitSrfTextureFromImage stores pixels the caller supplies instead, and
// VGClearObjTextureMovieAttr removes everything again. Stored blocks belong to the object, which
// frees them with the attribute.
constexpr VornAttrIDType kAttrTextureFile = 521;   // "ptexture": "name" or "name, S sx sy"
constexpr VornAttrIDType kAttrTextureName = 49;    // the renderer's GL texture
constexpr VornAttrIDType kAttrTexturePixels = 51;  // owned block
constexpr VornAttrIDType kAttrTextureWidth = 53;
constexpr VornAttrIDType kAttrTextureHeight = 46;
constexpr VornAttrIDType kAttrTextureAlpha = 45;
constexpr VornAttrIDType kAttrMovieFile = 508;     // "pmovie"
constexpr VornAttrIDType kAttrMovieFrames = 87;    // owned block: pointers, then the frames
constexpr VornAttrIDType kAttrMovieWidth = 89;
constexpr VornAttrIDType kAttrMovieHeight = 80;
constexpr VornAttrIDType kAttrMovieAlpha = 79;
// The renderer's GL names of the frames (owned block) and their count.
constexpr VornAttrIDType kAttrMovieTextureNames = 86;
constexpr VornAttrIDType kAttrMovieFrameCount = 82;
// The file name that could not be read: reported once, not at every frame.
constexpr const char *kTextureFailed = "_VgTextureFailed";
constexpr const char *kMovieFailed = "_VgMovieFailed";

// The image file of a "ptexture" value: the text before the first ','.
std::string ImageFileOf(const char *Value)
{
    // Everything from the first comma on is dropped, so "wood.png, S 2 3" gives "wood.png"; a file
    // name cannot itself contain a comma.
    std::string name(Value);
    const size_t comma = name.find(',');
    if (comma != std::string::npos)
        name.erase(comma);
    const size_t first = name.find_first_not_of(" \t");
    const size_t last = name.find_last_not_of(" \t");
    // A value with nothing but blanks before the comma gives an empty name, which the callers
    // treat as having no image.
    return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

// The file as named, else found through the search path.
std::string Locate(const std::string &Name)
{
    // Opening the file is only a test that it can be read. A file that opens under the given name
    // is preferred to one on the search path.
    if (std::FILE *f = std::fopen(Name.c_str(), "rb")) {
        std::fclose(f);
        return Name;
    }
    char full[1024];
    // When the search finds nothing the name is returned unchanged, so the reader fails on it and
    // its error message is the one reported.
    return searchpath(Name.c_str(), full) != nullptr ? std::string(full) : Name;
}

// True when Name failed before (nothing is reported again); a different
// name forgets the earlier failure.
bool FailedBefore(VPObjectStruct *Obj, const char *Marker, const std::string &Name)
{
    // The marker holds the bare file name, so changing only the text after the comma does not
    // cause another attempt.
    const char *failed = AttrGetStrAttrib(Obj->Attr, Marker);
    if (failed != nullptr && Name == failed)
        return true;
    if (failed != nullptr)
        AttrFreeOneAttribute(&Obj->Attr, Marker);
    return false;
}

// Hands Pixels over to Obj, so it must be a separately allocated block that the caller neither
// frees nor reuses afterwards.
void StoreTexture(VPObjectStruct *Obj, unsigned char *Pixels, int Width, int Height, bool Alpha)
{
    AttrIDSetObjectPtrAttrib(Obj, kAttrTexturePixels, Pixels);
    AttrIDSetObjectIntAttrib(Obj, kAttrTextureWidth, Width);
    AttrIDSetObjectIntAttrib(Obj, kAttrTextureHeight, Height);
    AttrIDSetObjectIntAttrib(Obj, kAttrTextureAlpha, Alpha ? 1 : 0);
}

} // namespace

extern "C" {

VornBType VGInitSrfTexture(VPObjectStruct *Obj)
try {
    if (Obj == nullptr)
        return FALSE;
    // Stored pixels count as done without a look at the file name, so a changed name takes effect
    // only after the old pixels have been cleared.
    if (AttrIDGetObjectPtrAttrib(Obj, kAttrTexturePixels) != nullptr)
        return TRUE;
    const char *value = AttrIDGetObjectStrAttrib(Obj, kAttrTextureFile);
    if (value == nullptr)
        return FALSE;
    const std::string name = ImageFileOf(value);
    if (name.empty() || FailedBefore(Obj, kTextureFailed, name))
        return FALSE;
    vorn::image::Image image;
    std::string error;
    if (!vorn::image::ReadImageFile(Locate(name).c_str(), image, error)) {
        VornWarningMsgPrintf("VGInitSrfTexture: texture image \"%s\": %s.\n", name.c_str(),
                             error.c_str());
        // Remembers the name so that the next call with it returns FALSE without reading the file
        // or warning again.
        AttrSetStrAttrib(&Obj->Attr, kTextureFailed, name.c_str());
        return FALSE;
    }
    // Texture rows are kept packed: the renderers upload them as they are.
    unsigned char *pixels = vorn::image::ToKernelLayout(image, 1);
    if (pixels == nullptr)
        return FALSE;
    StoreTexture(Obj, pixels, image.Width, image.Height, image.Alpha);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType VGInitSrfTextureFromImage(VPObjectStruct *Obj, int HasAlpha, const unsigned char *Pixels,
                                    int Width, int Height, int RowAlign)
try {
    // The size is checked before it enters the byte counts below, and only row alignments of 1, 2,
    // 4 and 8 are accepted.
    if (Obj == nullptr || Pixels == nullptr || !vorn::image::SizeAcceptable(Width, Height) ||
        (RowAlign != 1 && RowAlign != 2 && RowAlign != 4 && RowAlign != 8)) {
        VornFatalErrorPrintf("VGInitSrfTextureFromImage: no object, no pixels, or a bad size.\n");
        return FALSE;
    }
    const int channels = HasAlpha ? 4 : 3;
    // packed is the row length without padding, 5 * 3 = 15 bytes for five RGB pixels, while stride
    // is the step between source rows and takes RowAlign into account.
    const size_t packed = static_cast<size_t>(Width) * channels;
    const size_t stride = vorn::image::RowBytes(Width, channels, RowAlign);
    auto *pixels = static_cast<unsigned char *>(VornMalloc(packed * Height));
    if (pixels == nullptr)
        return FALSE;
    // Copies only the pixel bytes of each row and leaves the padding behind. The object gets its
    // own copy, so the caller keeps ownership of Pixels.
    for (int y = 0; y < Height; y++)
        std::memcpy(pixels + packed * y, Pixels + stride * y, packed);
    // This function replaces pixels that are already stored, so the renderer's texture made from
    // the earlier ones is dropped with them.
    AttrIDFreeObjectAttribute(Obj, kAttrTextureName);
    StoreTexture(Obj, pixels, Width, Height, HasAlpha != 0);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType VGInitSrfMovie(VPObjectStruct *Obj)
try {
    if (Obj == nullptr)
        return FALSE;
    // As with textures, frames already stored are kept and the file name is not looked at again.
    if (AttrIDGetObjectPtrAttrib(Obj, kAttrMovieFrames) != nullptr)
        return TRUE;
    const char *value = AttrIDGetObjectStrAttrib(Obj, kAttrMovieFile);
    if (value == nullptr)
        return FALSE;
    const std::string name = ImageFileOf(value);
    if (name.empty() || FailedBefore(Obj, kMovieFailed, name))
        return FALSE;
    std::vector<vorn::image::Image> frames;
    std::string error;
    if (!vorn::image::ReadMovieFile(Locate(name).c_str(), frames, error)) {
        VornWarningMsgPrintf("VGInitSrfMovie: movie \"%s\": %s.\n", name.c_str(), error.c_str());
        AttrSetStrAttrib(&Obj->Attr, kMovieFailed, name.c_str());
        return FALSE;
    }
    // One block: the null-ended pointer array, then every frame, packed.
    const vorn::image::Image &first = frames.front();
    const size_t frameBytes = static_cast<size_t>(first.Width) * first.Height * first.Channels();
    // One slot more than there are frames, for the closing null. Three frames with 8-byte pointers
    // need 32 bytes, so frame i begins at 32 + i * frameBytes.
    const size_t table = (frames.size() + 1) * sizeof(unsigned char *);
    auto *block = static_cast<unsigned char *>(VornMalloc(table + frameBytes * frames.size()));
    if (block == nullptr)
        return FALSE;
    auto **pointers = reinterpret_cast<unsigned char **>(block);
    for (size_t i = 0; i < frames.size(); i++) {
        unsigned char *laid = vorn::image::ToKernelLayout(frames[i], 1);
        // Nothing has been set on Obj yet, so freeing the block is all the cleanup needed and the
        // object stays as it was.
        if (laid == nullptr) {
            VornFree(block);
            return FALSE;
        }
        pointers[i] = block + table + frameBytes * i;
        std::memcpy(pointers[i], laid, frameBytes);
        // ToKernelLayout returns a separate block for each frame, which is no longer needed once
        // its bytes are in the common one.
        VornFree(laid);
    }
    pointers[frames.size()] = nullptr;
    // The attributes are set only after all frames are in place. As table and frames share one
    // block, freeing this one attribute releases the whole movie.
    AttrIDSetObjectPtrAttrib(Obj, kAttrMovieFrames, block);
    AttrIDSetObjectIntAttrib(Obj, kAttrMovieWidth, first.Width);
    AttrIDSetObjectIntAttrib(Obj, kAttrMovieHeight, first.Height);
    AttrIDSetObjectIntAttrib(Obj, kAttrMovieAlpha, first.Alpha ? 1 : 0);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Removes the file name attributes as well as the loaded data, so a later load returns FALSE until
// a new name is set.
void VGClearObjTextureMovieAttr(VPObjectStruct *Obj)
try {
    if (Obj == nullptr)
        return;
    // Pointer attributes free their blocks as they go.
    for (VornAttrIDType id : {kAttrTextureFile, kAttrTextureName, kAttrTexturePixels, kAttrTextureWidth,
                              kAttrTextureHeight, kAttrTextureAlpha, kAttrMovieFile, kAttrMovieFrames,
                              kAttrMovieWidth, kAttrMovieHeight, kAttrMovieAlpha, kAttrMovieTextureNames,
                              kAttrMovieFrameCount})
        AttrIDFreeObjectAttribute(Obj, id);
    // The failure markers go too, so a name that failed earlier is tried and reported afresh if it
    // is set again.
    AttrFreeOneAttribute(&Obj->Attr, kTextureFailed);
    AttrFreeOneAttribute(&Obj->Attr, kMovieFailed);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
