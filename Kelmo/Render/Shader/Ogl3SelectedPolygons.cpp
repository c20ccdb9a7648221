// Outlines (or fills) the polygons of the polygon selection over the scene,
// through one streaming vertex buffer that grows by powers of two.
#include "GlHeaders.h"

#include <vector>

#include "MatrixUtil.h"
#include "Ogl3Auxiliaries.h"
#include "SelectedPolygonGeometry.h"
#include "ShadingPrograms.h"
#include "VrnDB.h"
#include "VrnDspSelectionList.h"
#include "vp.h"

namespace gr
{

namespace
{

// Stream capacities are this value doubled zero or more times, so 32, 64, 128 and so on.
constexpr int kMinimumCapacity = 32;
constexpr int kStreamVertexFloats = 8; // position (x, y, z, 1), then colour
// Uniform binding points belong to the GL context, not to a program. These two numbers are also
// the object programs' kBindTransform and kBindAdditionalTransform, so Draw replaces those
// bindings, and Ogl3Shading::Begin binds its own buffers there again.
constexpr unsigned kPolygonsTransform = 0, kPolygonsCamera = 1;

struct WorldBlock {
    float World[16];
};

} // namespace

// The vertex array starts without attribute pointers, because no stream buffer exists yet; Reserve
// sets them when it creates one.
Ogl3SelectedPolygonsRenderer::Ogl3SelectedPolygonsRenderer(Ogl3SharedUniforms &Uniforms)
    : Program(AuxiliaryVertexSource(AuxiliaryProgram::SelectedPolygons),
              AuxiliaryFragmentSource(AuxiliaryProgram::SelectedPolygons),
              {{"in_position", 0}, {"in_color", 1}}),
      Shared(Uniforms), Transform(GL_UNIFORM_BUFFER, sizeof(WorldBlock), GL_DYNAMIC_DRAW)
{
    Program.BindBlock("Transform", kPolygonsTransform);
    Program.BindBlock("VertexCamera", kPolygonsCamera);
    VertexArray = NewBoundVertexArray();
    glBindVertexArray(0);
}

Ogl3SelectedPolygonsRenderer::~Ogl3SelectedPolygonsRenderer()
{
    DeleteVertexArray(VertexArray);
}

// Grows the stream and never shrinks it. The old contents are dropped, so the caller has to upload
// after this call. A request for 33 vertices gives a capacity of 64, which is 64 * 8 * 4 = 2048
// bytes.
void Ogl3SelectedPolygonsRenderer::Reserve(int Vertices)
{
    if (Vertices <= StreamCapacity)
        return;
    int capacity = kMinimumCapacity;
    while (capacity < Vertices)
        capacity *= 2;
    Stream.reset();
    Stream = std::make_unique<Ogl3Buffer>(
        GL_ARRAY_BUFFER, static_cast<int64_t>(capacity) * kStreamVertexFloats * sizeof(float),
        GL_DYNAMIC_DRAW);
    StreamCapacity = capacity;
    // Attribute pointers refer to the buffer that was bound when they were set, so each new buffer
    // needs them set again in the vertex array.
    glBindVertexArray(VertexArray);
    Stream->Bind();
    Vec4Attributes(2);
}

void Ogl3SelectedPolygonsRenderer::Draw(const VrnDspSelectionListClass &Selection,
                                        const float Colour[4])
{
    Program.Use();
    Transform.BindBase(kPolygonsTransform);
    Shared.Camera.BindBase(kPolygonsCamera);
    glBindVertexArray(VertexArray);
    // Without culling and depth test, a selected polygon shows from both sides and through
    // whatever lies in front of it. The end of Draw switches both on again, whatever their state
    // was on entry.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    const VrnDBClass *db = VrnDspGetDB();
    const float width =
        db != nullptr ? static_cast<float>(db->ConfigPanelSettings.SelectionLineWidth[0]) : 1.0f;
    std::vector<float> ring, vertices;
    std::vector<int> order;
    for (size_t i = 0; i < Selection.Count(); i++) {
        const VrnDspPickRecordStruct &item = Selection.Item(i);
        if (item.Polygon == nullptr || item.Polygon->PVertex == nullptr ||
            item.SceneObject == nullptr)
            continue;
        // GL rejects a width of zero or less, so anything below 1 is drawn as 1.
        glLineWidth(width >= 1.0f ? width : 1.0f);
        CollectPolygonRing(item.Polygon, ring);
        const int n = static_cast<int>(ring.size() / 3);
        const bool filled = SelectedPolygonFilled(*item.SceneObject);
        if (filled) {
            FilledStripOrder(n, order);
        } else {
            // An outline follows the ring order. A true polygon of three corners becomes 0, 1, 2,
            // 0, four vertices for three segments; other kinds stay open with one segment fewer
            // than corners.
            order.resize(static_cast<size_t>(n));
            for (int k = 0; k < n; k++)
                order[static_cast<size_t>(k)] = k;
            // A polygon proper closes its outline.
            if (IsTruePolygonObject(item.SceneObject->KernelObj) && n > 0)
                order.push_back(0);
        }
        vertices.clear();
        for (int k : order)
            vertices.insert(vertices.end(), {ring[3 * k], ring[3 * k + 1], ring[3 * k + 2], 1.0f,
                                             Colour[0], Colour[1], Colour[2], Colour[3]});
        const int count = static_cast<int>(order.size());
        // Reserve comes before the upload because it may replace the buffer, and the vertices must
        // land in the new one.
        Reserve(count);
        Stream->Replace(vertices.data(), static_cast<int64_t>(vertices.size() * sizeof(float)));
        // An object without a world matrix is drawn with its coordinates unchanged.
        WorldBlock world;
        VornHmgnMatType kernelWorld;
        if (item.SceneObject->GetWorldMatrix(kernelWorld))
            FromKernelMatrix(kernelWorld, world.World);
        else
            SetIdentity(world.World);
        Transform.Write(world);
        glBindVertexArray(VertexArray);
        glDrawArrays(filled ? GL_TRIANGLE_STRIP : GL_LINE_STRIP, 0, count);
    }
    glLineWidth(1.0f);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

} // namespace gr
