// The data that travels from the kernel's tessellation to the GPU: 48-byte
// vertices, polygon meshes, element records telling the renderer how to draw
// a batch, and the build buffer that collects the batches of one object.
// Plain records with a fixed byte layout (the shader renderer hands them to
// OpenGL as they are); no OpenGL header is needed here, the few GL enum
// values used are named below.
#ifndef KELMO_RENDER_RENDER_TYPES_H
#define KELMO_RENDER_RENDER_TYPES_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace gr
{

// OpenGL enum values the records carry.
inline constexpr int kGlPoints = 0x0000;
inline constexpr int kGlLines = 0x0001;
inline constexpr int kGlTriangles = 0x0004;
inline constexpr int kGlFront = 0x0404;
inline constexpr int kGlBack = 0x0405;
inline constexpr int kGlStaticDraw = 0x88E4;
inline constexpr int kGlDynamicDraw = 0x88E8;

struct Vertex {
    float Position[3];
    float Normal[3];
    float TexCoord[2];
    float Colour[4]; // 0..1
};
static_assert(sizeof(Vertex) == 48);
static_assert(offsetof(Vertex, Normal) == 12 && offsetof(Vertex, TexCoord) == 24 &&
              offsetof(Vertex, Colour) == 32);

struct PolygonRecord {
    float Colour[4];
    float Normal[3];
    int32_t FirstVertex; // index into the mesh's vertex array
    int32_t VertexCount;
    uint8_t Reversed; // 0 or 1
    uint8_t Padding[3];
};
static_assert(sizeof(PolygonRecord) == 40);
static_assert(offsetof(PolygonRecord, FirstVertex) == 28 && offsetof(PolygonRecord, Reversed) == 36);

// A polygon object turned into arrays: each polygon's vertices are
// consecutive; EdgeFlags[i] is 1 when the edge starting at vertex i is internal.
struct PolygonMesh {
    std::vector<Vertex> Vertices;
    std::vector<uint8_t> EdgeFlags;
    std::vector<PolygonRecord> Polygons;
    bool HasColours = false; // a polygon or vertex carried an RGB colour

    void Clear()
    {
        Vertices.clear();
        EdgeFlags.clear();
        Polygons.clear();
        HasColours = false;
    }
};

// Element kinds: what a batch shows, and so which colour it takes.
enum ElementKind : int32_t {
    kElementFrontFaces = 0, // also the polylines and points of curves, points and vectors
    kElementBackFaces = 1,
    kElementWireframe = 2,
    kElementPoints = 3,
    kElementVertexNormals = 4,
    kElementPolygonNormals = 5,
    kElementIsolines = 6,
    kElementControlMesh = 7,
    kElementSilhouettes = 8,
    kElementBoundary = 9,
    kElementDiscontinuities = 10,
    kElementContours = 11,
    kElementIsophotes = 12,
    kElementKnotLines = 13,
    kElementBoundingBox = 14,
    kElementMirrorSilhouettes = 15, // drawn only reflected
    kElementColouredPolylines = 16,
    kElementOutline = 17 // the faces again, for the cartoon and hatching shadings
};

// How one element is drawn (192 bytes). Bytes 96 to 191 are the line-drawing
// shader's data block.
struct RenderElementInfo {
    int32_t Kind;
    float DepthOffset; // the fixed-function renderer shifts the projection along z by it
    float LineWidth;
    int32_t CullMode; // kGlBack, or kGlFront for back faces
    uint8_t Lit;
    uint8_t VertexColours;
    uint8_t Culling;
    uint8_t RebuildEveryFrame; // view dependent
    uint8_t CastsShadows;
    uint8_t Reserved21[3];
    float OutlineSize;  // cartoon outline size, outline elements only
    float QuantLevel;   // cartoon quantisation level
    float HatchTransform[16]; // row-major
    int32_t WireType;   // 1 for lines of the line-drawing shading
    float LineDrawWidth;
    uint8_t Reserved104[8];
    float LineDrawColour1[4];
    float LineDrawColour2[4];
    float LineDrawNear[4]; // colour and width near, 0, 0
    float LineDrawFar[4];  // colour and width far, 0, 0
    float LineDrawRadius;
    float ScreenSize[2]; // filled by the shader renderer when drawing
    int32_t LineDrawFade;

    // All zero except the cull mode.
    static RenderElementInfo Fresh();
};
static_assert(sizeof(RenderElementInfo) == 192);
static_assert(offsetof(RenderElementInfo, CullMode) == 12 &&
              offsetof(RenderElementInfo, OutlineSize) == 24 &&
              offsetof(RenderElementInfo, HatchTransform) == 32 &&
              offsetof(RenderElementInfo, WireType) == 96 &&
              offsetof(RenderElementInfo, LineDrawColour1) == 112 &&
              offsetof(RenderElementInfo, LineDrawRadius) == 176 &&
              offsetof(RenderElementInfo, LineDrawFade) == 188);

// One element's data: its own vertices, or none when it draws the build
// buffer's shared vertex array; indices may be empty.
struct RenderBatch {
    std::vector<Vertex> Vertices;
    std::vector<int32_t> Indices;
    int Mode = kGlTriangles;
    RenderElementInfo Info = RenderElementInfo::Fresh();
    int Extra = 0;
    bool UsesSharedVertices = false;
};

// The batches of one object while its cache is built, and kept after the
// commit for the elements that draw from client memory.
class RenderBuildBuffer
{
  public:
    // Frees every batch and the shared array and restores the defaults.
    void Reset();
    // Appends a batch with the current mode and record; the vertices are
    // copied unless the shared flag is set; the indices always are.
    void AddBatch(const Vertex *Vertices, size_t VertexCount, const int32_t *Indices,
                  size_t IndexCount);

    std::vector<std::unique_ptr<RenderBatch>> Batches;
    std::vector<Vertex> SharedVertices;
    int Mode = kGlTriangles;
    RenderElementInfo Info = RenderElementInfo::Fresh();
    int Extra = 0;
    bool UseShared = false;
    int64_t PrimitiveCount = 0; // polygons of all meshes added
};

} // namespace gr

#endif
