// The fixed-function cache: dynamic elements draw their batch from client
// memory every frame; static ones compile it into a display list.
#include "GlHeaders.h"

#include "Ogl1Renderer.h"

namespace gr
{

void DrawBatchImmediate(const RenderBatch &Batch, const std::vector<Vertex> &SharedVertices)
{
    const std::vector<Vertex> &vertices = Batch.UsesSharedVertices ? SharedVertices : Batch.Vertices;
    if (vertices.empty())
        return;
    const GLsizei stride = sizeof(Vertex);
    const char *base = reinterpret_cast<const char *>(vertices.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(Vertex, Position));
    glNormalPointer(GL_FLOAT, stride, base + offsetof(Vertex, Normal));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(Vertex, TexCoord));
    const bool colours = Batch.Info.VertexColours != 0;
    if (colours) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, stride, base + offsetof(Vertex, Colour));
    }
    const GLenum mode = static_cast<GLenum>(Batch.Mode);
    if (!Batch.Indices.empty())
        glDrawElements(mode, static_cast<GLsizei>(Batch.Indices.size()), GL_UNSIGNED_INT,
                       Batch.Indices.data());
    else
        glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    if (colours)
        glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

Ogl1RenderingCacheElement::~Ogl1RenderingCacheElement()
{
    if (DisplayList != 0)
        glDeleteLists(DisplayList, 1);
}

void Ogl1RenderingCacheElement::DrawContents() const
{
    if (DisplayList != 0)
        glCallList(DisplayList);
    else if (Batch != nullptr && SharedVertices != nullptr)
        DrawBatchImmediate(*Batch, *SharedVertices);
}

std::unique_ptr<IOglRenderingCacheElement> Ogl1RenderingCache::NewElement()
{
    return std::make_unique<Ogl1RenderingCacheElement>();
}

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
    element.Count = static_cast<int>(!Batch.Indices.empty()    ? Batch.Indices.size()
                                     : !Batch.UsesSharedVertices ? Batch.Vertices.size()
                                                                 : Buffer.SharedVertices.size());
    element.Batch = nullptr;
    element.SharedVertices = nullptr;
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
    element.Batch = &Batch;
    element.SharedVertices = &Buffer.SharedVertices;
}

} // namespace gr
