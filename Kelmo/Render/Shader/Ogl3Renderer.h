// The OpenGL 3 renderer: everything drawn with GLSL programs, vertex array
// objects, vertex and element buffers and std140 uniform buffers, into a
// multisampled sRGB framebuffer. Needs a 3.2 (or later) context made current
// by the view, with GLEW started. The frame sequence is the base's; this
// class fills in its GL operations and owns the shared uniform buffers, the
// border and background renderers, and through the base the grid,
// selected-polygon renderers and the object context with its four shadings.
#ifndef KELMO_RENDER_SHADER_OGL3_RENDERER_H
#define KELMO_RENDER_SHADER_OGL3_RENDERER_H

#include <memory>

#include "Ogl3Auxiliaries.h"
#include "Ogl3ObjectContext.h"
#include "Ogl3SharedUniforms.h"
#include "OglRendererBase.h"

namespace gr
{

class OglThreeRendererClass : public OglRendererBaseClass
{
  public:
    OglThreeRendererClass();
    ~OglThreeRendererClass() override;

    int GetRendererVersion() const override { return 3; }
    void BeginFrame() override;
    std::unique_ptr<IOglAntiAliasing> NewAntiAliasing(int Samples, int Requested) override;
    void Clear(const VrnDspRGBColorStruct &Colour) override;
    void SetCamera(const float ViewMatrix[16], const float ProjectionMatrix[16],
                   const float EyePoint[3], const float ViewDirection[3], float Aspect,
                   bool Perspective) override;
    void SetLights(const VrnDspDbObjectList &Lights) override;
    void SetFog() override;
    bool CacheFits(const OglRenderingCacheBase &Cache) const override;
    std::unique_ptr<OglRenderingCacheBase> NewRenderingCache() override;
    void DrawBorder(const float Colour[4]) override;
    void DrawBackground(bool Gradient, const VrnDspRGBColorStruct &TopLeft,
                        const VrnDspRGBColorStruct &TopRight, const VrnDspRGBColorStruct &BottomLeft,
                        const VrnDspRGBColorStruct &BottomRight) override;
    // Lights, cameras and axes, always in the Default shading.
    void RenderScene(const float ViewMatrix[16], float Aspect, int *PrimitiveCount) override;

    Ogl3ObjectRenderingContext &ObjectContext() const;
    Ogl3GridRenderer &GridRenderer() const;
    Ogl3SelectedPolygonsRenderer &SelectedPolygonsRenderer() const;
    // The anti-aliasing object of a sample count once a frame has used it.
    Ogl3AntiAliasing *AntiAliasingFor(int Samples) const;
    // The shading style of the last frame (5 before the first).
    int ShadingIndex() const { return CurrentShadingIndex; }

  protected:
    // Small objects share batches in the default shading, whose items take
    // only what the batch keys hold (colour and material); the other
    // shadings read more of each object.
    bool BatchesSmallObjects() const override { return CurrentShadingIndex == 0; }

  private:
    std::unique_ptr<Ogl3SharedUniforms> Shared;
    std::unique_ptr<Ogl3BorderRenderer> Border;
    std::unique_ptr<Ogl3BackgroundRenderer> Background;
    int CurrentShadingIndex = 5;
};

// Whether the current GL context can run the shader renderer (3.2 or later).
bool ShaderRendererSupported();
// Installs the shader renderer's maker (see SetShaderRendererMaker): views
// then make it when the display state asks for OpenGL 3 and the context
// allows it, and make their contexts with the core profile.
void RegisterShaderRenderer();

} // namespace gr

#endif
