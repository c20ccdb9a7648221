// The two-dimensional GL texture both renderers make from images.
#ifndef KELMO_RENDER_OGL_TEXTURE_2D_H
#define KELMO_RENDER_OGL_TEXTURE_2D_H

#include "RendererInterfaces.h"

namespace gr
{

// A two-dimensional texture made from an image; deleted with its GL name.
class OglTexture2D : public IOglTexture
{
  public:
    OglTexture2D(int Width, int Height, int InternalFormat, int PixelFormat, int PixelType,
                 const void *Pixels, bool Mipmaps);
    ~OglTexture2D() override;
    OglTexture2D(const OglTexture2D &) = delete;
    OglTexture2D &operator=(const OglTexture2D &) = delete;
    unsigned GetTextureId() const override { return Name; }
    // Leaves the GL texture alive (the kernel object keeps its name).
    unsigned Release();

  private:
    unsigned Name = 0;
};

} // namespace gr

#endif
