// What the shader renderer draws around the scene objects: the grid (lines in
// static buffers, translucent planes, the planes' stencil mask), the
// four-corner gradient background, the window border, the outlines or fills
// of picked polygons, and the multisampled sRGB framebuffer every frame is
// drawn into and resolved from.
#ifndef KELMO_RENDER_SHADER_OGL3_AUXILIARIES_H
#define KELMO_RENDER_SHADER_OGL3_AUXILIARIES_H

#include <array>
#include <memory>

#include "Ogl3Buffer.h"
#include "Ogl3Program.h"
#include "Ogl3SharedUniforms.h"
#include "RendererInterfaces.h"

namespace gr
{

class Ogl3GridRenderer : public IOglGridRenderer
{
  public:
    explicit Ogl3GridRenderer(Ogl3SharedUniforms &Uniforms);
    ~Ogl3GridRenderer() override;
    void DrawGrid(const GridPlanesRecord &Planes) override;
    void MarkStencil(const GridPlanesRecord &Planes) override;

    // Minor and major line vertices of a plane's buffer (for the checks).
    int MinorVertices(int Plane) const { return MinorCount[Plane]; }
    int MajorVertices(int Plane) const { return MajorCount[Plane]; }
    int Rebuilds() const { return RebuildCount; }

  private:
    bool Matches(const GridPlanesRecord &Planes) const;
    void Rebuild(const GridPlanesRecord &Planes);
    void DrawPlanes(const GridPlanesRecord &Planes);

    Ogl3SharedUniforms &Shared;
    // Lines.
    Ogl3PlainProgram LineProgram;
    Ogl3Buffer LineTransform; // World
    Ogl3Buffer LineColouring; // Color
    std::array<unsigned, 3> LineArrays{};
    std::array<std::unique_ptr<Ogl3Buffer>, 3> LineBuffers;
    std::array<int, 3> MinorCount{};
    std::array<int, 3> MajorCount{};
    float BuiltSizes[3][2] = {};
    float BuiltSpacing = 0.0f;
    int BuiltPeriod = 0;
    bool Built = false;
    int RebuildCount = 0;
    // Planes.
    Ogl3PlainProgram PlaneProgram;
    Ogl3Buffer PlaneTransform; // World, WorldInverseTranspose
    Ogl3Buffer PlaneColouring;
    Ogl3Buffer Square;
    unsigned SquareArray = 0;
};

class Ogl3BackgroundRenderer
{
  public:
    Ogl3BackgroundRenderer();
    virtual ~Ogl3BackgroundRenderer();
    Ogl3BackgroundRenderer(const Ogl3BackgroundRenderer &) = delete;
    Ogl3BackgroundRenderer &operator=(const Ogl3BackgroundRenderer &) = delete;
    // The four corner colours as the bytes / 255, written unconverted.
    virtual void Draw(const float TopLeft[4], const float TopRight[4], const float BottomLeft[4],
                      const float BottomRight[4]);

  private:
    Ogl3PlainProgram Program;
    Ogl3Buffer Vertices;
    Ogl3Buffer Indices;
    unsigned VertexArray = 0;
};

class Ogl3BorderRenderer
{
  public:
    Ogl3BorderRenderer();
    virtual ~Ogl3BorderRenderer();
    Ogl3BorderRenderer(const Ogl3BorderRenderer &) = delete;
    Ogl3BorderRenderer &operator=(const Ogl3BorderRenderer &) = delete;
    // A frame 0.0075 of the half-size wide along every edge.
    virtual void Draw(const float Colour[4]);

  private:
    Ogl3PlainProgram Program;
    Ogl3Buffer Colouring;
    Ogl3Buffer Vertices;
    Ogl3Buffer Indices;
    unsigned VertexArray = 0;
};

class Ogl3SelectedPolygonsRenderer : public IOglSelectedPolygonsRenderer
{
  public:
    explicit Ogl3SelectedPolygonsRenderer(Ogl3SharedUniforms &Uniforms);
    ~Ogl3SelectedPolygonsRenderer() override;
    void Draw(const VrnDspSelectionListClass &Selection, const float Colour[4]) override;

    // The streaming buffer's capacity in vertices (it only grows).
    int Capacity() const { return StreamCapacity; }

  private:
    void Reserve(int Vertices);

    Ogl3PlainProgram Program;
    Ogl3SharedUniforms &Shared;
    Ogl3Buffer Transform; // World
    std::unique_ptr<Ogl3Buffer> Stream;
    int StreamCapacity = 0;
    unsigned VertexArray = 0;
};

// Every frame is drawn into this framebuffer (multisampled when samples are
// asked for, sRGB-encoding) and blitted into the window at the end.
class Ogl3AntiAliasing : public IOglAntiAliasing
{
  public:
    explicit Ogl3AntiAliasing(int Samples);
    ~Ogl3AntiAliasing() override;
    int GetPassCount() override { return 1; }
    void Resize(int Width, int Height) override;
    void BeginPass(int) override {}
    void EndPass() override {}
    void Finish() override;

    int SampleCount() const { return Samples; }
    int AllocatedWidth() const { return AllocWidth; }
    int AllocatedHeight() const { return AllocHeight; }

  private:
    unsigned Framebuffer = 0;
    unsigned ColourBuffer = 0;
    unsigned DepthStencilBuffer = 0;
    int Samples = 0;
    int AllocWidth = 0, AllocHeight = 0;
    int CurrentWidth = 0, CurrentHeight = 0;
};

} // namespace gr

#endif
