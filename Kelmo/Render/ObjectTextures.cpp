// The texture of a scene object: a GL texture made from the image the kernel
// prepared (kept as the kernel object's attribute 49), or the frame of a
// movie texture that the animation time chooses.
#include "GlHeaders.h"

#include <algorithm>
#include <cmath>

#include "OglRendererBase.h"
#include "OglTexture2D.h"
#include "VrnDspViewFrame.h"
#include "attr.h"
#include "vg.h"
#include "vp.h"

namespace gr
{

namespace
{

// Chooses the GL texture for an object and hands it to the shared Context before the object is
// drawn. UpdateObjectTexture first deletes a texture the kernel has given up, then tries a still
// image, then a movie, and falls back to texture 0. Textures are made on first use and their names
// stored as attributes of the kernel object, so later frames only look them up. For a movie,
// MovieFrameIndex turns the animation time into an index into those names. A current GL context is
// needed, since textures are created and deleted here.
constexpr int kAttrTextureName = 49;
constexpr int kAttrTextureToDelete = 50;
constexpr int kAttrTexturePixels = 51;
constexpr int kAttrTextureWidth = 53;
constexpr int kAttrTextureHeight = 46;
constexpr int kAttrTextureAlpha = 45;
constexpr int kAttrMovieAlpha = 79;
constexpr int kAttrMovieHeight = 80;
constexpr int kAttrMovieFrameCount = 82;
constexpr int kAttrMovieLoop = 83;
constexpr int kAttrMovieTextureNames = 86;
constexpr int kAttrMovieFrames = 87;
constexpr int kAttrMovieTimeRange = 88;
constexpr int kAttrMovieWidth = 89;

// Puts the caller's default in place of the kernel's marker for an absent attribute, so that the
// marker is never used as a size or a name.
int IntAttribute(const VPObjectStruct *Kernel, int Id, int Missing)
{
    const int value = AttrIDGetObjectIntAttrib(Kernel, Id);
    return value == VORN_ATTR_MISSING_INT ? Missing : value;
}

// Pixels must hold four bytes a pixel with Alpha and three without; the texture is stored as RGBA8
// either way.
unsigned MakeTexture(int Width, int Height, bool Alpha, const void *Pixels, bool Mipmaps)
{
    OglTexture2D texture(Width, Height, GL_RGBA8, Alpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                         Pixels, Mipmaps);
    return texture.Release(); // the kernel object keeps the name
}

// The movie's own time range: a point, vector or control point (its first
// two coordinates) or a list of two numbers.
bool MovieTimeRange(const VPObjectStruct *Kernel, double *Start, double *End)
{
    // Start and End are written only when the result is true, so on failure the caller keeps the
    // range it already had.
    const VPObjectStruct *range = AttrIDGetObjectObjAttrib(Kernel, kAttrMovieTimeRange);
    if (range == nullptr)
        return false;
    switch (range->ObjType) {
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
        *Start = range->U.Pt[0];
        *End = range->U.Pt[1];
        return true;
    case VP_OBJ_CTLPT:
        *Start = range->U.CtlPt.Coords[1];
        *End = range->U.CtlPt.Coords[2];
        return true;
    case VP_OBJ_LIST_OBJ: {
        const VPObjectStruct *a = VPListObjectGet(range, 0), *b = VPListObjectGet(range, 1);
        if (a == nullptr || b == nullptr || a->ObjType != VP_OBJ_NUMERIC ||
            b->ObjType != VP_OBJ_NUMERIC)
            return false;
        *Start = a->U.R;
        *End = b->U.R;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

int OglRendererBaseClass::MovieFrameIndex(double Now, double Start, double End, int Count,
                                          bool Loop)
{
    // Written as a negated comparison so that a NaN bound also gives frame 0, as an empty or
    // reversed range does.
    if (Count <= 1 || !(End > Start))
        return 0;
    double t = (Now - Start) / (End - Start);
    if (!std::isfinite(t))
        return 0;
    // A time before the start wraps around whether or not the movie loops: with 10 frames over 0
    // to 4, time -1 gives -0.25, then 0.75, frame 7. This comes before the next test because a
    // tiny negative value can round up to 1.
    if (t < 0.0)
        t -= std::floor(t);
    // Past the end, a looping movie starts over and another one holds its last frame. With 10
    // frames over 0 to 4, time 5 gives 1.25, so frame 2 with Loop and frame 9 without.
    if (t >= 1.0)
        t = Loop ? t - std::floor(t) : 0.999999;
    return std::clamp(static_cast<int>(Count * t), 0, Count - 1);
}

unsigned OglRendererBaseClass::MovieTexture(VPObjectStruct *Kernel)
{
    const auto *frames = static_cast<unsigned char *const *>(
        AttrIDGetObjectPtrAttrib(Kernel, kAttrMovieFrames));
    auto *names = static_cast<int *>(AttrIDGetObjectPtrAttrib(Kernel, kAttrMovieTextureNames));
    // Runs once per kernel object: every frame is uploaded at the first use, and afterwards the
    // stored names are found.
    if (names == nullptr && frames != nullptr) {
        int count = 0;
        // The frame list ends with a null pointer. The list of names gets one entry more than
        // there are frames, for its closing -1.
        while (frames[count] != nullptr)
            count++;
        names = static_cast<int *>(VornMalloc((count + 1) * sizeof(int)));
        const int width = IntAttribute(Kernel, kAttrMovieWidth, 0);
        const int height = IntAttribute(Kernel, kAttrMovieHeight, 0);
        const bool alpha = IntAttribute(Kernel, kAttrMovieAlpha, 0) == 1;
        for (int i = 0; i < count; i++)
            names[i] = static_cast<int>(
                MakeTexture(width, height, alpha, frames[i], GetRendererVersion() > 1));
        names[count] = -1;
        AttrIDSetObjectIntAttrib(Kernel, kAttrMovieFrameCount, count);
        AttrIDSetObjectPtrAttrib(Kernel, kAttrMovieTextureNames, names);
    }
    if (names == nullptr)
        return 0;
    const int count = IntAttribute(Kernel, kAttrMovieFrameCount, 0);
    if (count < 1)
        return 0;
    double start = 0.0, end = 0.0;
    int frame = 0;
    VrnDspViewFrame *viewFrame = VrnDspGetViewFrame();
    // The animation's range applies unless the movie has its own, which overwrites it. While
    // nothing plays, frame 0 is shown.
    if (viewFrame != nullptr && viewFrame->AnimationPlaying(&start, &end)) {
        MovieTimeRange(Kernel, &start, &end);
        frame = MovieFrameIndex(VrnDspCurrentAnimationTime(), start, end, count,
                                IntAttribute(Kernel, kAttrMovieLoop, 0) == 1);
    }
    return names[frame] > 0 ? static_cast<unsigned>(names[frame]) : 0u;
}

void OglRendererBaseClass::UpdateObjectTexture(VrnDspDbObjectClass *Object)
{
    VPObjectStruct *kernel = Object->KernelObj;
    if (kernel == nullptr) {
        Context->SetTexture(0);
        return;
    }
    // The kernel leaves the name of a discarded texture here. The attribute is freed after the
    // deletion, so a name that GL may hand out again is not deleted twice.
    const int pending = AttrIDGetObjectIntAttrib(kernel, kAttrTextureToDelete);
    if (pending != VORN_ATTR_MISSING_INT) {
        const GLuint name = static_cast<GLuint>(pending);
        glDeleteTextures(1, &name);
        AttrIDFreeObjectAttribute(kernel, kAttrTextureToDelete);
    }
    unsigned texture = 0;
    if (VGInitSrfTexture(kernel)) {
        const void *pixels = AttrIDGetObjectPtrAttrib(kernel, kAttrTexturePixels);
        // Uploads only while no valid name is stored, so an unchanged image is sent to GL once.
        if (IntAttribute(kernel, kAttrTextureName, 0) < 1 && pixels != nullptr)
            AttrIDSetObjectIntAttrib(
                kernel, kAttrTextureName,
                static_cast<int>(MakeTexture(IntAttribute(kernel, kAttrTextureWidth, 0),
                                             IntAttribute(kernel, kAttrTextureHeight, 0),
                                             IntAttribute(kernel, kAttrTextureAlpha, 0) == 1, pixels,
                                             GetRendererVersion() > 1)));
        texture = static_cast<unsigned>(std::max(IntAttribute(kernel, kAttrTextureName, 0), 0));
    } else if (VGInitSrfMovie(kernel)) {
        texture = MovieTexture(kernel);
    }
    // Set even when it is 0, so that an object without a texture does not take over the one of the
    // object drawn before it.
    Context->SetTexture(texture);
}

} // namespace gr
