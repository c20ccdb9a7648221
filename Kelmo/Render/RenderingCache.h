// The rendering cache a scene object keeps: its geometry in the form of one
// renderer kind, as elements each drawing one batch of the build buffer.
// The fixed-function cache compiles display lists or draws from client
// memory; the shader cache uploads vertex buffers.
#ifndef KELMO_RENDER_RENDERING_CACHE_H
#define KELMO_RENDER_RENDERING_CACHE_H

#include <memory>
#include <vector>

#include "RenderTypes.h"
#include "VrnDspSceneHooks.h"

namespace gr
{

class IObjectRenderingCache : public VrnDspDbRenderCacheBase
{
  public:
    ~IObjectRenderingCache() override = default;
};

class IOglRenderingCacheElement
{
  public:
    virtual ~IOglRenderingCacheElement() = default;
    virtual const RenderElementInfo &GetInfo() const = 0;
};

class OglRenderingCacheBase : public IObjectRenderingCache
{
  public:
    // 1 for the fixed-function renderer, 3 for the shader renderer.
    virtual int GetRendererVersion() const = 0;
    // Whether a freshly built cache should be committed static at once
    // (drawn from GPU memory from its first frame) rather than after a run
    // of unchanged frames.
    virtual bool PrefersStatic() const { return false; }
    // Makes the shared vertex array available to the GPU.
    virtual void UploadVertices(int Usage) = 0;
    virtual std::unique_ptr<IOglRenderingCacheElement> NewElement() = 0;
    virtual void BuildElement(IOglRenderingCacheElement &Element, const RenderBatch &Batch,
                              int Usage) = 0;

    // One element per batch, in order, with Usage (kGlStaticDraw or kGlDynamicDraw).
    void Commit(int Usage);

    std::vector<std::unique_ptr<IOglRenderingCacheElement>> Elements;
    RenderBuildBuffer Buffer;
    int FrameCounter = 0; // frames since the last rebuild
    int Usage = kGlDynamicDraw;
};

} // namespace gr

#endif
