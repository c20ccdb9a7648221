// The interfaces both renderers implement: the renderer the frame holds, and
// the companions through which the shared frame sequence touches OpenGL
// (anti-aliasing, the per-object drawing context, grid, selected polygons,
// textures). Matrices are 4 x 4 floats stored row by row for column vectors
// (translation in elements 3, 7 and 11); colours as RGBA bytes are the
// five-byte colour of the display properties, colour4f four floats in 0..1.
#ifndef KELMO_RENDER_RENDERER_INTERFACES_H
#define KELMO_RENDER_RENDERER_INTERFACES_H

#include <cstdint>

#include "GridPlanes.h"
#include "RenderingCache.h"
#include "VrnDspSettingsRecords.h"

class VrnDspDbObjectClass;
class VrnDspOglWindowPropsClass;
class VrnDspSelectionListClass;

namespace gr
{

class IRenderer
{
  public:
    virtual ~IRenderer() = default;
    // Draws one frame of a view into the current GL context. EyePoint and
    // ViewDirection (unit, from the eye to the target) are three floats each;
    // the count of every drawn object is added to *PrimitiveCount.
    virtual void RenderFrame(const VrnDspOglWindowPropsClass &WindowProps, int Width, int Height,
                             const float ViewMatrix[16], const float ProjectionMatrix[16],
                             const float EyePoint[3], const float ViewDirection[3],
                             bool WindowActive, bool Dragging, bool ForceRebuild,
                             int *PrimitiveCount) = 0;
};

class IOglAntiAliasing
{
  public:
    virtual ~IOglAntiAliasing() = default;
    virtual int GetPassCount() = 0; // at least 1
    virtual void Resize(int Width, int Height) = 0;
    virtual void BeginPass(int Index) = 0;
    virtual void EndPass() = 0;
    virtual void Finish() = 0;
};

// The drawing state through which every scene object is drawn; it owns the
// material, colour, texture, culling, lighting and line-width state between
// Begin and End.
class IOglObjectRenderingContext
{
  public:
    virtual ~IOglObjectRenderingContext() = default;
    virtual void Begin() = 0;
    virtual void End() = 0;
    virtual void SetWindowProps(const VrnDspOglWindowPropsClass *WindowProps) = 0;
    virtual void SetAspectRatio(float Aspect) = 0;
    // On: objects are drawn in a fixed screen frame, without view and projection.
    virtual void SetIgnoreTransform(bool On) = 0;
    virtual void SetBlending(bool On) = 0;
    virtual void SetPassCount(int Count) = 0;
    // -1 prepares the current shading for the frame.
    virtual void SetPass(int Index) = 0;
    virtual void SetIdentityTransform(VrnDspDbObjectClass *Object) = 0;
    // The model matrix of the next draws: Matrix (a reflection, a shadow or
    // the identity; row-major for column vectors) applied after the object's
    // world matrix.
    virtual void SetTransform(VrnDspDbObjectClass *Object, const float Matrix[16]) = 0;
    virtual void BindElement(IOglRenderingCacheElement &Element) = 0;
    virtual void ApplyElementState(VrnDspDbObjectClass *Object, const RenderElementInfo &Info) = 0;
    virtual void BeginShadow() = 0;
    virtual void SetOpacity(float Opacity) = 0;
    virtual void SetHighlight(bool On) = 0;
    virtual void SetHighlightStyle(const float Colour[4], float Width) = 0;
    virtual bool IsHighlighted() const = 0;
    virtual float GetHighlightWidth() const = 0;
    virtual int GetPassCount() const = 0;
    virtual int GetPass() const = 0;
    // The GL texture for the front faces of the next object (0 for none).
    virtual void SetTexture(unsigned TextureName) = 0;
    virtual void Draw(IOglRenderingCacheElement &Element) = 0;
};

class IOglGridRenderer
{
  public:
    virtual ~IOglGridRenderer() = default;
    virtual void DrawGrid(const GridPlanesRecord &Planes) = 0;
    // Writes the enabled planes into the stencil buffer (value 1) and leaves
    // the stencil test configured to pass there, but disabled.
    virtual void MarkStencil(const GridPlanesRecord &Planes) = 0;
};

class IOglSelectedPolygonsRenderer
{
  public:
    virtual ~IOglSelectedPolygonsRenderer() = default;
    virtual void Draw(const VrnDspSelectionListClass &Selection, const float Colour[4]) = 0;
};

class IOglTexture
{
  public:
    virtual ~IOglTexture() = default;
    virtual unsigned GetTextureId() const = 0;
};

} // namespace gr

#endif
