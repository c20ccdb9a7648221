// The fixed-function renderer (OpenGL 1.x with display lists and the
// accumulation buffer) and its companions. Needs a compatibility-profile
// context made current by the view.
#ifndef KELMO_RENDER_OGL1_RENDERER_H
#define KELMO_RENDER_OGL1_RENDERER_H

#include <memory>

#include "OglRendererBase.h"

namespace gr
{

class OglOneRendererClass : public OglRendererBaseClass
{
  public:
    OglOneRendererClass();

    int GetRendererVersion() const override { return 1; }
    bool BatchesSmallObjects() const override { return true; }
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
};

class Ogl1RenderingCache;

class Ogl1RenderingCacheElement : public IOglRenderingCacheElement
{
  public:
    ~Ogl1RenderingCacheElement() override;
    const RenderElementInfo &GetInfo() const override { return Info; }
    // Static: the vertex buffer or the display list; dynamic: the batch in
    // immediate mode.
    void DrawContents() const;

    const RenderBatch *Batch = nullptr;              // dynamic usage only
    const std::vector<Vertex> *SharedVertices = nullptr; // dynamic usage only
    unsigned DisplayList = 0;
    // Static elements of a big mesh: the cache's vertex buffer (not owned)
    // and this element's index buffer (0: drawn as arrays).
    unsigned VertexBuffer = 0;
    unsigned IndexBuffer = 0;
    int Mode = kGlTriangles;
    RenderElementInfo Info = RenderElementInfo::Fresh();
    int Extra = 0;
    int Usage = kGlDynamicDraw;
    int Count = 0;
};

class Ogl1RenderingCache : public OglRenderingCacheBase
{
  public:
    ~Ogl1RenderingCache() override;
    int GetRendererVersion() const override { return 1; }
    // A big mesh goes static at once: its vertices into one vertex buffer,
    // each batch's indices into an index buffer, uploaded again only when
    // the cache is rebuilt (the object or its resolution changed).
    bool PrefersStatic() const override;
    void UploadVertices(int Usage) override;
    std::unique_ptr<IOglRenderingCacheElement> NewElement() override;
    void BuildElement(IOglRenderingCacheElement &Element, const RenderBatch &Batch,
                      int Usage) override;

    unsigned VertexBuffer = 0; // the shared vertices of a big mesh, or 0
};

// Caches whose shared vertex array holds at least this many vertices
// (65 536 by default) draw from vertex buffers; tests lower it.
size_t BufferedMeshThreshold();
void SetBufferedMeshThreshold(size_t Vertices);
// Vertex buffers uploaded so far (one per rebuild of a big mesh's cache).
uint64_t BufferedMeshUploads();

// Immediate-mode drawing of a batch (also what a display list holds).
void DrawBatchImmediate(const RenderBatch &Batch, const std::vector<Vertex> &SharedVertices);

class Ogl1ObjectRenderingContext : public IOglObjectRenderingContext
{
  public:
    void Begin() override;
    void End() override;
    void SetWindowProps(const VrnDspOglWindowPropsClass *Props) override { WindowProps = Props; }
    void SetAspectRatio(float Aspect) override { AspectRatio = Aspect; }
    void SetIgnoreTransform(bool On) override { IgnoreTransform = On; }
    void SetBlending(bool On) override;
    void SetPassCount(int) override {}
    void SetPass(int) override {}
    void SetIdentityTransform(VrnDspDbObjectClass *Object) override;
    void SetTransform(VrnDspDbObjectClass *Object, const float Matrix[16]) override;
    void BindElement(IOglRenderingCacheElement &) override {}
    void ApplyElementState(VrnDspDbObjectClass *Object, const RenderElementInfo &Info) override;
    void BeginShadow() override;
    void SetOpacity(float Value) override { Opacity = Value; }
    void SetHighlight(bool On) override { HighlightOn = On ? 1 : 0; }
    void SetHighlightStyle(const float Colour[4], float Width) override;
    bool IsHighlighted() const override { return HighlightOn != 0; }
    float GetHighlightWidth() const override { return HighlightWidth; }
    int GetPassCount() const override { return 1; }
    int GetPass() const override { return 0; }
    void SetTexture(unsigned TextureName) override { FrontTexture = TextureName; }
    void Draw(IOglRenderingCacheElement &Element) override;

  private:
    void SetCulling(bool On, int Mode);
    void SetLighting(bool On);
    void SetLineWidth(float Width);
    void SetMaterial(int Face, float Specular, float Shininess);
    void BindTexture(unsigned Name);

    const VrnDspOglWindowPropsClass *WindowProps = nullptr;
    bool CullingOn = false;
    int CullMode = kGlBack;
    bool LightingOn = false;
    unsigned BoundTexture = 0;
    float Specular = 0.0f, Shininess = 0.0f, LineWidth = 1.0f;
    unsigned FrontTexture = 0;
    float AspectRatio = 1.0f, Opacity = 1.0f;
    float HighlightColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float HighlightWidth = 1.0f;
    int HighlightOn = 0;
    float DepthOffset = 0.0f;
    bool IgnoreTransform = false;
    float ModelMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // GL order
};

class Ogl1AntiAliasing : public IOglAntiAliasing
{
  public:
    explicit Ogl1AntiAliasing(int SampleCount);
    int GetPassCount() override;
    void Resize(int Width, int Height) override;
    void BeginPass(int Index) override;
    void EndPass() override;
    void Finish() override;
    // The jitter offset of a pass in pixels ((0, 0) for a count without a table).
    static void Jitter(int SampleCount, int Index, float *Dx, float *Dy);

  private:
    int Samples;
    int ViewportWidth = 0, ViewportHeight = 0;
};

class Ogl1GridRenderer : public IOglGridRenderer
{
  public:
    ~Ogl1GridRenderer() override;
    void DrawGrid(const GridPlanesRecord &Planes) override;
    void MarkStencil(const GridPlanesRecord &Planes) override;

  private:
    void Rebuild(const GridPlanesRecord &Planes);
    bool Matches(const GridPlanesRecord &Planes) const;

    unsigned Lists[3] = {0, 0, 0};
    float Sizes[3][2] = {};
    float Spacing = 0.0f;
    int MajorPeriod = 0;
    bool Valid = false;
};

class Ogl1SelectedPolygonsRenderer : public IOglSelectedPolygonsRenderer
{
  public:
    void Draw(const VrnDspSelectionListClass &Selection, const float Colour[4]) override;
};

} // namespace gr

#endif
