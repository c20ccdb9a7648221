// The hatching shading: six stroke images from the auxiliary folder, from the
// lightest (0) to the darkest (5), chosen by how dark the lit surface is.
#include "GlHeaders.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Ogl3ObjectContext.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "VrnDspOglObjectProps.h"
#include "img.h"
#include "misc.h"

namespace gr
{

namespace
{

constexpr char kAuxiliaryFolder[] = "KelmoData/Auxiliary";
constexpr char kImageStem[] = "/HatchingShader/hatching";
constexpr size_t kSearchPathSize = 512;

std::string AuxiliaryFolder()
{
    char found[kSearchPathSize];
    return searchpath(kAuxiliaryFolder, found) != nullptr ? std::string(found)
                                                          : std::string(kAuxiliaryFolder);
}

// The texture of one stroke image (an empty one when the image is missing).
std::unique_ptr<OglTexture2D> StrokeTexture(const unsigned char *Pixels, int Width, int Height)
{
    auto texture = std::make_unique<OglTexture2D>(Width, Height, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE,
                                                  Pixels, true);
    glBindTexture(GL_TEXTURE_2D, texture->GetTextureId());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace

Ogl3ShadingHatching::Ogl3ShadingHatching(Ogl3ObjectRenderingContext &Owner)
    : Ogl3Shading(Owner, nullptr),
      ShaderData(GL_UNIFORM_BUFFER, sizeof(HatchingDataBlock), GL_DYNAMIC_DRAW)
{
    const std::string folder = AuxiliaryFolder();
    // The textures take packed rows; the reader's alignment is process-wide,
    // so it is put back afterwards.
    const int previousAlignment = VrnImgReadImageXAlign(1);
    bool allRead = true;
    for (int level = 0; level < kLevels; level++) {
        const std::string path = folder + kImageStem + std::to_string(level) + ".png";
        int maxX = 0, maxY = 0, alpha = 0;
        unsigned char *pixels = VrnImgReadImage(path.c_str(), &maxX, &maxY, &alpha);
        if (pixels != nullptr && alpha != 0) {
            // Stroke images are opaque grey; one with an alpha channel is not ours.
            VornFree(pixels);
            pixels = nullptr;
        }
        if (pixels == nullptr) {
            KelmoLogErrPrintf("Error reading texture file at %s", path.c_str());
            allRead = false;
            Textures[level] = StrokeTexture(nullptr, 1, 1);
            continue;
        }
        Textures[level] = StrokeTexture(pixels, maxX + 1, maxY + 1);
        VornFree(pixels);
    }
    VrnImgReadImageXAlign(previousAlignment);
    ImagesRead = allRead;
    if (allRead)
        ShadingProgram = std::make_unique<Ogl3ObjectsHatchingProgram>();
    else
        ShadingProgram = std::make_unique<Ogl3ObjectsProgram>(0);
}

void Ogl3ShadingHatching::Begin()
{
    Ogl3Shading::Begin();
    for (int level = 0; level < kLevels; level++) {
        glActiveTexture(GL_TEXTURE1 + level);
        glBindTexture(GL_TEXTURE_2D, Textures[level]->GetTextureId());
    }
    glActiveTexture(GL_TEXTURE0);
    ShaderData.BindBase(kBindShaderData);
}

void Ogl3ShadingHatching::End()
{
    Ogl3Shading::End();
    for (int level = 0; level < kLevels; level++) {
        glActiveTexture(GL_TEXTURE1 + level);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

void Ogl3ShadingHatching::ApplyItem(VrnDspDbObjectClass *Object, const RenderElementInfo &Item)
{
    Ogl3Shading::ApplyItem(Object, Item);
    // Without its images the style is Default's, material included.
    if (!ImagesRead)
        return;
    HatchingDataBlock data;
    std::copy(std::begin(Item.HatchTransform), std::end(Item.HatchTransform),
              data.HatchingTransform);
    ShaderData.Write(data);
    // Paper white, greyed while the object is highlighted or selected.
    const bool marked = Object->Highlighted != 0 || Object->Selected;
    const float paper = marked ? 0.5f : 1.0f;
    const float colour[4] = {paper, paper, paper, 1.0f};
    const VrnDspOglObjectPropsClass &p = Object->OglProps;
    Context.WriteMaterial(colour, 0.0f, static_cast<float>(p.SpclPwr.GetValue()),
                          static_cast<float>(p.SpclInt.GetValue()), false);
}

} // namespace gr
