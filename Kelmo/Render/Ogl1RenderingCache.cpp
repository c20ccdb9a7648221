// The fixed-function cache: dynamic elements draw their batch from client
// memory every frame; static ones compile it into a display list, or, for a
// big mesh, draw from a vertex buffer: compiling millions of triangles into
// a list takes as long as several frames and keeps a second copy of them.
#include "GlHeaders.h"

#include <atomic>
#include <cstdint>

#include "Ogl1Renderer.h"

namespace gr
{

namespace
{

size_t BufferedThreshold = 65536;
// Counts successful calls of UploadVertices that filled a buffer, not index buffers.
std::atomic<uint64_t> Uploads{0};

// The buffer functions are pointers here, and a null one means they cannot be called.
// PrefersStatic asks this first, so the code that creates buffers is not reached without them.
bool BuffersAvailable()
{
    return glGenBuffers != nullptr && glBufferData != nullptr && glBindBuffer != nullptr &&
           glDeleteBuffers != nullptr;
}

// Base is the address of the vertices in client memory, or null while a vertex buffer is bound,
// when GL reads the pointers as byte offsets into it. The binding must therefore be right before
// this call. Without Colours the current glColor applies to all vertices.
void SetPointers(const char *Base, bool Colours)
{
    const GLsizei stride = sizeof(Vertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, Base + offsetof(Vertex, Position));
    glNormalPointer(GL_FLOAT, stride, Base + offsetof(Vertex, Normal));
    glTexCoordPointer(2, GL_FLOAT, stride, Base + offsetof(Vertex, TexCoord));
    if (Colours) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, stride, Base + offsetof(Vertex, Colour));
    }
}

// Needs the same flag as SetPointers: a colour array left enabled would override glColor in the
// next draw and read through an old pointer.
void ClearPointers(bool Colours)
{
    if (Colours)
        glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace

size_t BufferedMeshThreshold()
{
    return BufferedThreshold;
}

void SetBufferedMeshThreshold(size_t Vertices)
{
    BufferedThreshold = Vertices;
}

uint64_t BufferedMeshUploads()
{
    return Uploads.load();
}

// Draws from client memory, so no vertex buffer may be bound. Inside glNewList GL reads the arrays
// at once and stores the values, so the list does not depend on the vectors afterwards. Without
// indices the vertices are drawn in their stored order.
void DrawBatchImmediate(const RenderBatch &Batch, const std::vector<Vertex> &SharedVertices)
{
    const std::vector<Vertex> &vertices = Batch.UsesSharedVertices ? SharedVertices : Batch.Vertices;
    if (vertices.empty())
        return;
    const bool colours = Batch.Info.VertexColours != 0;
    SetPointers(reinterpret_cast<const char *>(vertices.data()), colours);
    const GLenum mode = static_cast<GLenum>(Batch.Mode);
    if (!Batch.Indices.empty())
        glDrawElements(mode, static_cast<GLsizei>(Batch.Indices.size()), GL_UNSIGNED_INT,
                       Batch.Indices.data());
    else
        glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    ClearPointers(colours);
}

// VertexBuffer is not deleted here because it belongs to the cache and is shared by its elements.
Ogl1RenderingCacheElement::~Ogl1RenderingCacheElement()
{
    if (DisplayList != 0)
        glDeleteLists(DisplayList, 1);
    if (IndexBuffer != 0)
        glDeleteBuffers(1, &IndexBuffer);
}

// BuildElement leaves one source set: vertex buffer, display list or batch. An element not yet
// built has none and draws nothing.
void Ogl1RenderingCacheElement::DrawContents() const
{
    if (VertexBuffer != 0) {
        const bool colours = Info.VertexColours != 0;
        glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
        SetPointers(nullptr, colours);
        const GLenum mode = static_cast<GLenum>(Mode);
        if (IndexBuffer != 0) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
            glDrawElements(mode, Count, GL_UNSIGNED_INT, nullptr);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        } else {
            glDrawArrays(mode, 0, Count);
        }
        ClearPointers(colours);
        // Unbinding matters: with a buffer still bound, the client addresses of a later
        // DrawBatchImmediate would be taken as offsets into it.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    } else if (DisplayList != 0)
        glCallList(DisplayList);
    else if (Batch != nullptr && SharedVertices != nullptr)
        DrawBatchImmediate(*Batch, *SharedVertices);
}

Ogl1RenderingCache::~Ogl1RenderingCache()
{
    // The elements name the vertex buffer: they go first.
    Elements.clear();
    if (VertexBuffer != 0)
        glDeleteBuffers(1, &VertexBuffer);
}

bool Ogl1RenderingCache::PrefersStatic() const
{
    // The limit is inclusive: by default 65536 vertices qualify and 65535 do not. The test for an
    // empty array matters when the threshold is set to 0.
    return !Buffer.SharedVertices.empty() && Buffer.SharedVertices.size() >= BufferedThreshold &&
           BuffersAvailable();
}

// Must run before BuildElement, which reads VertexBuffer to choose how an element is drawn. When
// the mesh no longer qualifies the buffer is deleted, and elements that still hold its name have
// to be rebuilt before they are drawn.
void Ogl1RenderingCache::UploadVertices(int NewUsage)
{
    const bool buffered = NewUsage == kGlStaticDraw && PrefersStatic();
    if (!buffered) {
        if (VertexBuffer != 0)
            glDeleteBuffers(1, &VertexBuffer);
        VertexBuffer = 0;
        return;
    }
    // An existing buffer keeps its name, and glBufferData replaces its contents.
    if (VertexBuffer == 0)
        glGenBuffers(1, &VertexBuffer);
    // With no buffer to be had, VertexBuffer stays 0 and BuildElement compiles display lists
    // instead.
    if (VertexBuffer == 0)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(Buffer.SharedVertices.size() * sizeof(Vertex)),
                 Buffer.SharedVertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    ++Uploads;
}

std::unique_ptr<IOglRenderingCacheElement> Ogl1RenderingCache::NewElement()
{
    return std::make_unique<Ogl1RenderingCacheElement>();
}

// Can be called again on the same element, so the old list and index buffer are deleted first. It
// then tries the shared vertex buffer, next a display list, and last the batch itself. Base must
// come from NewElement of this class, as the cast is unchecked.
void Ogl1RenderingCache::BuildElement(IOglRenderingCacheElement &Base, const RenderBatch &Batch,
                                      int NewUsage)
{
    auto &element = static_cast<Ogl1RenderingCacheElement &>(Base);
    if (element.DisplayList != 0) {
        glDeleteLists(element.DisplayList, 1);
        element.DisplayList = 0;
    }
    element.Usage = NewUsage;
    element.Info = Batch.Info;
    element.Extra = Batch.Extra;
    // Indices decide if there are any: 900 indices into 70000 shared vertices give 900. Otherwise
    // it is the number of vertices, the batch's own or the shared ones.
    element.Count = static_cast<int>(!Batch.Indices.empty()    ? Batch.Indices.size()
                                     : !Batch.UsesSharedVertices ? Batch.Vertices.size()
                                                                 : Buffer.SharedVertices.size());
    element.Batch = nullptr;
    element.SharedVertices = nullptr;
    element.Mode = Batch.Mode;
    element.VertexBuffer = 0;
    if (element.IndexBuffer != 0) {
        glDeleteBuffers(1, &element.IndexBuffer);
        element.IndexBuffer = 0;
    }
    // A batch with its own vertices is not in the shared buffer and goes on to the display list.
    if (NewUsage == kGlStaticDraw && VertexBuffer != 0 && Batch.UsesSharedVertices) {
        if (!Batch.Indices.empty()) {
            glGenBuffers(1, &element.IndexBuffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, element.IndexBuffer);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(Batch.Indices.size() * sizeof(int32_t)),
                         Batch.Indices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        }
        // If the index buffer could not be created, the element must not use the vertex buffer:
        // DrawContents would take IndexBuffer 0 to mean unindexed and draw the vertices in the
        // wrong order.
        if (Batch.Indices.empty() || element.IndexBuffer != 0) {
            element.VertexBuffer = VertexBuffer;
            return;
        }
    }
    if (NewUsage == kGlStaticDraw) {
        element.DisplayList = glGenLists(1);
        if (element.DisplayList != 0) {
            glNewList(element.DisplayList, GL_COMPILE);
            DrawBatchImmediate(Batch, Buffer.SharedVertices);
            glEndList();
            return;
        }
    }
    // Dynamic, or no display list could be made: drawn from the build buffer,
    // which the cache then keeps.
    if (NewUsage == kGlStaticDraw)
        Usage = element.Usage = kGlDynamicDraw;
    // Addresses are stored, not copies, so the batch and the shared vertices must stay in place
    // for as long as the element may be drawn.
    element.Batch = &Batch;
    element.SharedVertices = &Buffer.SharedVertices;
}

} // namespace gr
