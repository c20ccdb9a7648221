// The shader renderer's per-object drawing state and the four shadings
// behind it. The context keeps the GL state of the last item (culling, line
// width, lighting buffer, texture, depth offset) so that consecutive items
// change only what differs; each shading owns its program and sets the GL
// state of its passes.
#ifndef KELMO_RENDER_SHADER_OGL3_OBJECT_CONTEXT_H
#define KELMO_RENDER_SHADER_OGL3_OBJECT_CONTEXT_H

#include <array>
#include <memory>

#include "Ogl3Buffer.h"
#include "Ogl3Program.h"
#include "Ogl3SharedUniforms.h"
#include "OglTexture2D.h"
#include "RendererInterfaces.h"

namespace gr
{

class Ogl3ObjectRenderingContext;

class Ogl3Shading
{
  public:
    Ogl3Shading(Ogl3ObjectRenderingContext &Owner, std::unique_ptr<Ogl3ObjectsProgram> Program);
    virtual ~Ogl3Shading();
    Ogl3Shading(const Ogl3Shading &) = delete;
    Ogl3Shading &operator=(const Ogl3Shading &) = delete;

    // Once per frame, before the passes: one pass.
    virtual void Prepare();
    virtual void Begin();
    virtual void End();
    virtual void ApplyItem(VrnDspDbObjectClass *Object, const RenderElementInfo &Item);
    // The shading's program becomes the context's current one.
    virtual void UseProgram();

    Ogl3ObjectsProgram *Program() const { return ShadingProgram.get(); }

  protected:
    std::unique_ptr<Ogl3ObjectsProgram> ShadingProgram;
    Ogl3ObjectRenderingContext &Context;
};

class Ogl3ShadingDefault : public Ogl3Shading
{
  public:
    explicit Ogl3ShadingDefault(Ogl3ObjectRenderingContext &Owner);
};

// Quantised diffuse light, hard highlights and outlines: the object's own
// pixels are marked in stencil bit 4 and its blown-up copy is drawn only
// outside them.
class Ogl3ShadingCrtn : public Ogl3Shading
{
  public:
    explicit Ogl3ShadingCrtn(Ogl3ObjectRenderingContext &Owner);
    void Begin() override;
    void End() override;
    void ApplyItem(VrnDspDbObjectClass *Object, const RenderElementInfo &Item) override;

  private:
    Ogl3Buffer ShaderData;
};

// Pen and ink from six stroke images of the auxiliary folder; without all
// six it draws like Default.
class Ogl3ShadingHatching : public Ogl3Shading
{
  public:
    static constexpr int kLevels = 6;
    explicit Ogl3ShadingHatching(Ogl3ObjectRenderingContext &Owner);
    void Begin() override;
    void End() override;
    void ApplyItem(VrnDspDbObjectClass *Object, const RenderElementInfo &Item) override;
    // Whether the six images were read (else the Default program serves).
    bool HasImages() const { return ImagesRead; }

  private:
    std::array<std::unique_ptr<OglTexture2D>, kLevels> Textures;
    Ogl3Buffer ShaderData;
    bool ImagesRead = false;
};

// Wires as screen-space ribbons in three passes through a framebuffer of its
// own: 0 lays down the depth of the surfaces, 1 marks the screen around the
// wires in front, 2 draws the wires into the view, hidden ones in the second
// colour.
class Ogl3ShadingLineDrawing : public Ogl3Shading
{
  public:
    static constexpr int kDepthUnit = 10;
    static constexpr int kMarkUnit = 11;
    explicit Ogl3ShadingLineDrawing(Ogl3ObjectRenderingContext &Owner);
    ~Ogl3ShadingLineDrawing() override;
    void Prepare() override;
    void Begin() override;
    void End() override;
    void ApplyItem(VrnDspDbObjectClass *Object, const RenderElementInfo &Item) override;

    int TextureWidth() const { return Width; }
    int TextureHeight() const { return Height; }
    // How many times the textures and framebuffer were made.
    int Rebuilds() const { return RebuildCount; }

  private:
    void Rebuild(int NewWidth, int NewHeight);
    void DeleteTargets();

    std::unique_ptr<Ogl3ObjectsProgram> HiddenSurfaceProgram;
    Ogl3Buffer ShaderData;
    std::unique_ptr<OglTexture2D> DepthTexture;
    std::unique_ptr<OglTexture2D> ColourTexture;
    unsigned Framebuffer = 0;
    int Width = 0, Height = 0;
    int PreviousReadFramebuffer = 0, PreviousDrawFramebuffer = 0;
    int RebuildCount = 0;
};

class Ogl3ObjectRenderingContext : public IOglObjectRenderingContext
{
  public:
    explicit Ogl3ObjectRenderingContext(Ogl3SharedUniforms &Uniforms);
    ~Ogl3ObjectRenderingContext() override;

    void Begin() override;
    void End() override;
    void SetWindowProps(const VrnDspOglWindowPropsClass *Props) override { WindowProps = Props; }
    void SetAspectRatio(float) override {}
    void SetIgnoreTransform(bool On) override;
    void SetBlending(bool On) override;
    void SetPassCount(int Count) override { PassCount = Count; }
    void SetPass(int Index) override;
    void SetIdentityTransform(VrnDspDbObjectClass *Object) override;
    void SetTransform(VrnDspDbObjectClass *Object, const float Matrix[16]) override;
    void BindElement(IOglRenderingCacheElement &Element) override;
    void ApplyElementState(VrnDspDbObjectClass *Object, const RenderElementInfo &Info) override;
    void BeginShadow() override;
    void SetOpacity(float Value) override { Opacity = Value; }
    void SetHighlight(bool On) override { HighlightOn = On ? 1 : 0; }
    void SetHighlightStyle(const float Colour[4], float Width) override;
    bool IsHighlighted() const override { return HighlightOn != 0; }
    float GetHighlightWidth() const override { return HighlightWidth; }
    int GetPassCount() const override { return PassCount; }
    int GetPass() const override { return Pass; }
    void SetTexture(unsigned TextureName) override { RequestedTexture = TextureName; }
    void Draw(IOglRenderingCacheElement &Element) override;

    // Makes shading Index (0 Default, 1 Cartoon, 2 Hatching, 3 Line Drawing)
    // current; an index above 3 is reported and changes nothing.
    void SelectShading(int Index);
    Ogl3Shading *CurrentShading() const { return Current; }
    // The index of the current shading, -1 while none is.
    int CurrentShadingNumber() const;
    Ogl3Shading *Shading(int Index) const;
    Ogl3ObjectsProgram *CurrentProgram() const { return Program; }

  private:
    friend class Ogl3Shading;
    friend class Ogl3ShadingCrtn;
    friend class Ogl3ShadingHatching;
    friend class Ogl3ShadingLineDrawing;

    // Default, with a warning, when no shading is current.
    Ogl3Shading &ShadingOrDefault();
    void WriteAdditionalTransform(float DepthOffset, float NormalCoeff);
    void SetCulling(bool On, int Face);
    void SetLighting(bool Lit);
    void SetLineWidth(float Width);
    void BindTextureUnit0(unsigned Name);
    void WriteMaterial(const float Colour[4], float Factor, float SpecularPower,
                       float SpecularIntensity, bool UseTexture);

    Ogl3ObjectsProgram *Program = nullptr;
    std::array<std::unique_ptr<Ogl3Shading>, 4> Shadings;
    Ogl3Shading *Current = nullptr;
    unsigned VertexArray = 0;
    Ogl3SharedUniforms &Shared;
    Ogl3Buffer Transform;
    Ogl3Buffer AdditionalTransform;
    Ogl3Buffer UnlitLighting;
    Ogl3Buffer Material;
    const VrnDspOglWindowPropsClass *WindowProps = nullptr;

    // The GL state of the last item.
    int LastKind = 0;
    float DepthOffset = 0.0f;
    float LineWidth = 1.0f;
    int CullFace = kGlBack;
    bool LightingOn = false;
    bool VertexColoursOn = false;
    bool CullingOn = false;
    unsigned RequestedTexture = 0;
    unsigned BoundTexture = 0;
    float NormalCoeff = 1.0f;
    // Line Drawing's outline passes draw lines only (their geometry stage
    // takes lines): other primitives are skipped there.
    bool LinesOnly = false;

    float Opacity = 1.0f;
    float HighlightColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float HighlightWidth = 1.0f;
    int HighlightOn = 0;
    int PassCount = 1;
    int Pass = 0;
};

} // namespace gr

#endif
