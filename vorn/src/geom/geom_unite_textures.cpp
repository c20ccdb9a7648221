// Textures of several objects united into one image, side by side, with the
// objects' texture coordinates mapped into it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "attr.h"
#include "attr_object_get.h"
#include "common/exception_guard.h"
#include "geom_textures.h"
#include "img_rgb.h"

namespace {

// The pixels come from the image reader and are released with VornFree, so unique_ptr's default
// delete must not be used on them.
struct PixelsFree {
    void operator()(unsigned char *P) const { VornFree(P); }
};

// X is the column in the united image where this texture's own W columns begin.
struct Texture {
    std::string File;
    std::unique_ptr<unsigned char, PixelsFree> Rgb;
    int W = 0, H = 0, X = 0;
};

bool Textured(const VPObjectStruct *Obj)
{
    return Obj != nullptr && VP_IS_POLY_OBJ(Obj) &&
           AttrGetObjectStrAttrib(Obj, "ptexture") != nullptr;
}

// Only the part before the first comma names the file, and blanks before the comma are cut:
// "wood.ppm , 2" gives "wood.ppm". Call it only after Textured has said yes, since a null
// attribute cannot become a string.
std::string TextureFile(const VPObjectStruct *Obj)
{
    std::string s = AttrGetObjectStrAttrib(Obj, "ptexture");
    const size_t comma = s.find(',');
    if (comma != std::string::npos)
        s.erase(comma);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The vertices' coordinates of a copy mapped into the texture's place.
void MapUV(VPObjectStruct *Obj, const Texture &T, int Width, int Height)
{
    // With X = 100, W = 50 and a united width of 200, u = 0.5 becomes (100 + 25) / 200 = 0.625.
    // The clamp keeps coordinates outside 0..1 from reaching into a neighbour's pixels, so a
    // repeating texture is not repeated. Both values are read before the attribute is set again.
    for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *v = pl->PVertex;
        for (int n = 0; v != nullptr && n < 1 << 20; v = v->Pnext, n++) {
            if (const float *uv = AttrIDGetUVAttrib(v->Attr, VORN_ATTR_ID_VERTEX_UV)) {
                const double u = std::clamp(static_cast<double>(uv[0]), 0.0, 1.0),
                             w = std::clamp(static_cast<double>(uv[1]), 0.0, 1.0);
                AttrIDSetUVAttrib(&v->Attr, VORN_ATTR_ID_VERTEX_UV,
                                  (T.X + u * T.W) / Width, w * T.H / Height);
            }
            // Going round a second time would map coordinates that are already mapped. The count
            // in the loop ends a list that loops back to some vertex other than the first.
            if (v->Pnext == pl->PVertex)
                break; // a circular vertex list
        }
    }
}

} // namespace

extern "C" {

// The input stays as it is: the result is a copy, a list if Obj was a list and a single object
// otherwise. The image is written first, and the copies are then pointed at it.
VPObjectStruct *GMUniteTextures(const VPObjectStruct *Obj, const char *FileName)
try {
    if (Obj == nullptr || FileName == nullptr || *FileName == '\0') {
        VornFatalError("GMUniteTextures: no object or no file name\n");
        return nullptr;
    }
    std::vector<const VPObjectStruct *> members;
    // Only the direct members are looked at. A list inside the list does not pass Textured and is
    // copied with its textures unchanged.
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            members.push_back(m);
    } else {
        members.push_back(Obj);
    }
    // One image per file, in the order met.
    std::vector<Texture> textures;
    // Index into textures for each member; -1 marks one without a texture.
    std::vector<int> of(members.size(), -1);
    int width = 0, height = 0;
    for (size_t i = 0; i < members.size(); i++) {
        if (!Textured(members[i]))
            continue;
        const std::string file = TextureFile(members[i]);
        // Members naming the same file share one image and one place in the result.
        auto same = std::find_if(textures.begin(), textures.end(),
                                 [&](const Texture &T) { return T.File == file; });
        if (same == textures.end()) {
            Texture t;
            t.File = file;
            int maxX = 0, maxY = 0;
            t.Rgb.reset(VrnImgReadImage2(file.c_str(), &maxX, &maxY, nullptr));
            if (!t.Rgb)
                return nullptr;
            // The reader gives the largest indices, not the sizes. Images of widths 64 and 32 get
            // X = 0 and X = 64, for a total width of 96.
            t.W = maxX + 1;
            t.H = maxY + 1;
            t.X = width;
            width += t.W;
            height = std::max(height, t.H);
            textures.push_back(std::move(t));
            same = textures.end() - 1;
        }
        of[i] = static_cast<int>(same - textures.begin());
    }
    if (textures.empty()) {
        VornFatalError("GMUniteTextures: no member has a texture\n");
        return nullptr;
    }
    // 2^28 pixels at four bytes each make a buffer of 1 GiB at most.
    if (width > 32768 || height > 32768 ||
        static_cast<long long>(width) * height > (1LL << 28)) {
        VornFatalError("GMUniteTextures: the united image would be too large\n");
        return nullptr;
    }
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 0);
    // Opaque alpha everywhere, including the black area left below images shorter than the
    // tallest.
    for (size_t p = 3; p < rgba.size(); p += 4)
        rgba[p] = 255;
    // Three colour bytes go into each four-byte pixel, so the alpha set above survives. Each image
    // starts at row 0, which is why MapUV scales the second coordinate without an offset.
    for (const Texture &t : textures)
        for (int y = 0; y < t.H; y++)
            for (int x = 0; x < t.W; x++)
                std::memcpy(&rgba[(static_cast<size_t>(y) * width + t.X + x) * 4],
                            t.Rgb.get() + (static_cast<size_t>(y) * t.W + x) * 3, 3);
    // Writing before copying means a failed write has no copies to free.
    if (!VrnImgWriteImg(FileName, rgba.data(), width, height, 0))
        return nullptr;

    std::vector<VPObjectStruct *> copies;
    for (size_t i = 0; i < members.size(); i++) {
        VPObjectStruct *c = VPCopyObject(nullptr, members[i], TRUE);
        if (c == nullptr) {
            // The copies are not yet in a list, so each must be freed on its own.
            for (VPObjectStruct *o : copies)
                VPFreeObject(o);
            return nullptr;
        }
        if (of[i] >= 0) {
            MapUV(c, textures[static_cast<size_t>(of[i])], width, height);
            // The whole attribute is replaced, so anything after a comma in the old value is
            // dropped from the copy.
            AttrSetObjectStrAttrib(c, "ptexture", FileName);
        }
        copies.push_back(c);
    }
    if (!VP_IS_OLST_OBJ(Obj))
        return copies[0];
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (size_t i = 0; i < copies.size(); i++)
        VPListObjectInsert(list, static_cast<int>(i), copies[i]);
    // The null entry after the last copy marks the end of the list, where loops such as the one
    // over VPListObjectGet above stop.
    VPListObjectInsert(list, static_cast<int>(copies.size()), nullptr);
    return list;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
