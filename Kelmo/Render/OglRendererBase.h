// The frame sequence both renderers share: depth state, anti-aliasing
// passes, camera, lights, fog, background, auxiliary objects, the scene's
// geometry (gathered, classified, transparent objects sorted back to front),
// the transform controller, the grid and the window border. Everything that
// touches OpenGL goes through the renderer's pure operations and its
// companions.
#ifndef KELMO_RENDER_OGL_RENDERER_BASE_H
#define KELMO_RENDER_OGL_RENDERER_BASE_H

#include <array>
#include <memory>

#include "ObjectBatches.h"
#include "RendererInterfaces.h"
#include "VrnDspDbObject.h"

class VrnDspDbObjectSceneClass;

namespace gr
{

class OglRendererBaseClass : public IRenderer
{
  public:
    OglRendererBaseClass();
    ~OglRendererBaseClass() override;
    OglRendererBaseClass(const OglRendererBaseClass &) = delete;
    OglRendererBaseClass &operator=(const OglRendererBaseClass &) = delete;

    void RenderFrame(const VrnDspOglWindowPropsClass &WindowProps, int Width, int Height,
                     const float ViewMatrix[16], const float ProjectionMatrix[16],
                     const float EyePoint[3], const float ViewDirection[3], bool WindowActive,
                     bool Dragging, bool ForceRebuild, int *PrimitiveCount) override;

    // 1 for the fixed-function renderer, 3 for the shader renderer.
    virtual int GetRendererVersion() const = 0;
    virtual void BeginFrame() = 0;
    virtual std::unique_ptr<IOglAntiAliasing> NewAntiAliasing(int Samples, int Requested) = 0;
    virtual void Clear(const VrnDspRGBColorStruct &Colour) = 0;
    virtual void SetCamera(const float ViewMatrix[16], const float ProjectionMatrix[16],
                           const float EyePoint[3], const float ViewDirection[3], float Aspect,
                           bool Perspective) = 0;
    virtual void SetLights(const VrnDspDbObjectList &Lights) = 0;
    virtual void SetFog() = 0;
    virtual bool CacheFits(const OglRenderingCacheBase &Cache) const = 0;
    virtual std::unique_ptr<OglRenderingCacheBase> NewRenderingCache() = 0;
    virtual void DrawBorder(const float Colour[4]) = 0;
    virtual void DrawBackground(bool Gradient, const VrnDspRGBColorStruct &TopLeft,
                                const VrnDspRGBColorStruct &TopRight,
                                const VrnDspRGBColorStruct &BottomLeft,
                                const VrnDspRGBColorStruct &BottomRight) = 0;
    // The active scene's lights, cameras and axes.
    virtual void RenderScene(const float ViewMatrix[16], float Aspect, int *PrimitiveCount);

    // The slot of a sample count: 1 for 2, 2 for 4, 3 for 8, 4 for 12, 5 for
    // 16, 0 (no anti-aliasing) for any other count.
    static int SelectAntiAliasing(int Samples);
    // Planar projection from a point light onto the plane of axis PlaneAxis
    // (0 XY, 1 YZ, 2 ZX) at Position, with the plane's normal sign;
    // row-major for column vectors.
    static void ShadowMatrix(const double LightPoint[3], int PlaneAxis, double NormalSign,
                             double Position, float Out[16]);
    // The frame of a movie texture at animation time Now: the normalised time
    // in [Start, End), wrapped when Loop, else held on the last frame; the
    // first frame for an empty or reversed range or a time that is not finite.
    static int MovieFrameIndex(double Now, double Start, double End, int Count, bool Loop);
    // Hands projection x view to the kernel's graphics state, whose
    // view-dependent curves (silhouettes, isophotes) follow the view.
    static void PublishViewToKernel(const float ViewMatrix[16], const float ProjectionMatrix[16]);
    // The database's grid settings turned into this frame's grid planes.
    void ComputeFrameGridPlanes(const float ViewMatrix[16]);
    const GridPlanesRecord &FrameGridPlanes() const { return GridPlanes; }

  protected:
    void DrawObjectLists(const float ViewMatrix[16], float Aspect, int *PrimitiveCount,
                         bool Auxiliary);
    void DrawObject(VrnDspDbObjectClass *Object, bool Rebuild, int *PrimitiveCount);
    // The opaque objects drawn in the world's frame: small ones from shared
    // batches when the renderer batches them, the others one by one.
    // Replay draws the plan of the last checked frame without reading the
    // objects' state.
    void DrawOpaqueObjects(const VrnDspDbObjectList &Objects, int *PrimitiveCount, bool Replay = false);
    virtual bool BatchesSmallObjects() const { return false; }
    void UpdateObjectCache(VrnDspDbObjectClass *Object, bool Rebuild);
    void DrawObjectElements(VrnDspDbObjectClass *Object);
    void UpdateObjectTexture(VrnDspDbObjectClass *Object);
    void DrawTransformController();
    // Farthest first: ascending eye-space depth of each object's origin,
    // stored on its kernel object as real attribute 172.
    static void SortByDepth(VrnDspDbObjectList &Objects, const float ViewMatrix[16]);

    std::array<std::unique_ptr<IOglAntiAliasing>, 6> AntiAliasings;
    std::unique_ptr<IOglObjectRenderingContext> Context;
    std::unique_ptr<IOglSelectedPolygonsRenderer> SelectedPolygons;
    std::unique_ptr<IOglGridRenderer> Grid;
    const VrnDspOglWindowPropsClass *WindowProps = nullptr;
    GridPlanesRecord GridPlanes{};
    bool WindowActive = false;
    bool Dragging = false;
    bool ForceRebuild = false;
    uint64_t FrameNumber = 0;

  private:
    enum class SmallObjectFit { No, Yes };
    SmallObjectFit FitsBatch(VrnDspDbObjectClass *Object, const GatheredLeaf &Leaf);
    void BuildBatchRun(BatchRun &Run, const std::vector<VrnDspDbObjectClass *> &Objects,
                       std::vector<VrnDspDbObjectClass *> &Solo, int *PrimitiveCount);
    void DrawBatchRun(BatchRun &Run);
    std::unique_ptr<ObjectBatchStore> BatchStore = std::make_unique<ObjectBatchStore>();

    unsigned MovieTexture(VPObjectStruct *Kernel);
    void DrawReflectionsAndShadows(VrnDspDbObjectClass *Object, IOglRenderingCacheElement &Element,
                                   const RenderElementInfo &Info);
    void DrawShadows(VrnDspDbObjectClass *Object, IOglRenderingCacheElement &Element);
};

// The renderer a view makes on its first paint: the shader renderer when the
// display state asks for OpenGL 3 and one is registered, else the
// fixed-function one. The shader renderer registers its maker here.
using RendererMaker = std::unique_ptr<OglRendererBaseClass> (*)();
void SetShaderRendererMaker(RendererMaker Maker);
bool HasShaderRendererMaker();
std::unique_ptr<OglRendererBaseClass> NewRenderer(bool UseOpenGL32);

} // namespace gr

#endif
