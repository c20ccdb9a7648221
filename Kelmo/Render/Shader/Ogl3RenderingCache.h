// The shader renderer's rendering cache: the object's shared vertex array in
// one vertex buffer, and per element its own vertex buffer (or the shared
// one) and its index buffer. Buffers are reused in place when they are large
// enough and of the same usage.
#ifndef KELMO_RENDER_SHADER_OGL3_RENDERING_CACHE_H
#define KELMO_RENDER_SHADER_OGL3_RENDERING_CACHE_H

#include <memory>

#include "Ogl3Buffer.h"
#include "RenderingCache.h"

namespace gr
{

class IOgl3RenderingCache
{
  public:
    virtual ~IOgl3RenderingCache() = default;
    // The cache-wide vertex buffer, or null.
    virtual const Ogl3Buffer *GetSharedVertexBuffer() const = 0;
};

class Ogl3RenderingCacheElement : public IOglRenderingCacheElement
{
  public:
    explicit Ogl3RenderingCacheElement(const IOgl3RenderingCache &Owner) : Cache(Owner) {}
    const RenderElementInfo &GetInfo() const override { return Info; }

    // The buffer the element draws its vertices from (null when none).
    const Ogl3Buffer *VertexBuffer() const;
    const Ogl3Buffer *IndexBuffer() const { return Indices.get(); }
    unsigned Mode() const { return PrimitiveMode; }
    int DrawCount() const { return Count; }
    int Extra() const { return ExtraValue; }
    bool UsesSharedVertices() const { return Shared; }

    void Build(const RenderBatch &Batch, unsigned Usage);

  private:
    const IOgl3RenderingCache &Cache;
    std::unique_ptr<Ogl3Buffer> Vertices;
    std::unique_ptr<Ogl3Buffer> Indices;
    unsigned PrimitiveMode = kGlTriangles;
    unsigned BufferUsage = kGlDynamicDraw;
    RenderElementInfo Info = RenderElementInfo::Fresh();
    int ExtraValue = 0;
    int Count = 0;
    bool Shared = false;
};

class Ogl3RenderingCache : public OglRenderingCacheBase, public IOgl3RenderingCache
{
  public:
    int GetRendererVersion() const override { return 3; }
    void UploadVertices(int Usage) override;
    std::unique_ptr<IOglRenderingCacheElement> NewElement() override;
    void BuildElement(IOglRenderingCacheElement &Element, const RenderBatch &Batch,
                      int Usage) override;
    const Ogl3Buffer *GetSharedVertexBuffer() const override { return SharedVertices.get(); }

  private:
    std::unique_ptr<Ogl3Buffer> SharedVertices;
};

} // namespace gr

#endif
