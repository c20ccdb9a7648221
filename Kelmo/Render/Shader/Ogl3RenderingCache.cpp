/*
 * Copies the vertices and indices of render batches into GL buffers and works out how many of them
 * to draw. UploadVertices has to run before elements that share the cache's vertices are built,
 * because Build takes their vertex count from the size of that buffer. Elements refer back to the
 * cache that made them and must not outlive it.
 */
#include "GlHeaders.h"

#include "Ogl3RenderingCache.h"

namespace gr
{

namespace
{

constexpr int64_t kVertexBytes = sizeof(Vertex);
constexpr int64_t kIndexBytes = sizeof(int32_t);

// Replaces the start of Buffer when it holds Bytes and has the usage, else
// makes a new buffer of exactly Bytes.
void Refill(std::unique_ptr<Ogl3Buffer> &Buffer, unsigned Target, const void *Data, int64_t Bytes,
            unsigned Usage, bool SameUsage)
{
    // A 400-byte buffer takes a 300-byte batch in place, for example. Build takes its count from
    // the batch and not from this buffer's size, so what lies past the 300 bytes is not drawn.
    if (Buffer != nullptr && Buffer->Size() >= Bytes && SameUsage) {
        Buffer->Replace(Data, Bytes);
        return;
    }
    Buffer.reset();
    Buffer = std::make_unique<Ogl3Buffer>(Target, Bytes, Usage, Data);
}

} // namespace

const Ogl3Buffer *Ogl3RenderingCacheElement::VertexBuffer() const
{
    // The shared buffer is looked up at each call and not stored, since UploadVertices may replace
    // it.
    return Shared ? Cache.GetSharedVertexBuffer() : Vertices.get();
}

void Ogl3RenderingCacheElement::Build(const RenderBatch &Batch, unsigned Usage)
{
    // This has to be compared before BufferUsage is overwritten below.
    const bool sameUsage = Usage == BufferUsage;
    Info = Batch.Info;
    ExtraValue = Batch.Extra;
    PrimitiveMode = static_cast<unsigned>(Batch.Mode);
    BufferUsage = Usage;

    int vertexCount = 0;
    if (Batch.UsesSharedVertices) {
        Vertices.reset();
        Shared = true;
        const Ogl3Buffer *shared = Cache.GetSharedVertexBuffer();
        vertexCount = shared != nullptr ? static_cast<int>(shared->Size() / kVertexBytes) : 0;
    } else {
        Shared = false;
        vertexCount = static_cast<int>(Batch.Vertices.size());
        Refill(Vertices, GL_ARRAY_BUFFER, Batch.Vertices.data(), vertexCount * kVertexBytes, Usage,
               sameUsage);
    }
    const int indexCount = static_cast<int>(Batch.Indices.size());
    if (indexCount > 0) {
        Refill(Indices, GL_ELEMENT_ARRAY_BUFFER, Batch.Indices.data(), indexCount * kIndexBytes,
               Usage, sameUsage);
        Count = indexCount;
    } else {
        // Without indices the old index buffer is dropped and Count holds vertices instead of
        // indices.
        Indices.reset();
        Count = vertexCount;
    }
}

void Ogl3RenderingCache::UploadVertices(int Usage)
{
    const auto &vertices = Buffer.SharedVertices;
    const int64_t bytes = static_cast<int64_t>(vertices.size()) * kVertexBytes;
    // With no shared vertices the buffer becomes null, which Build counts as zero vertices.
    if (bytes == 0) {
        SharedVertices.reset();
        return;
    }
    // The size has to match exactly, unlike in Refill: Build divides it by the vertex size, so a
    // buffer for 100 vertices reused for 60 would still count as 100.
    if (SharedVertices != nullptr && SharedVertices->Size() == bytes &&
        SharedVertices->Usage() == static_cast<unsigned>(Usage)) {
        SharedVertices->Replace(vertices.data(), bytes);
        return;
    }
    SharedVertices.reset();
    SharedVertices = std::make_unique<Ogl3Buffer>(GL_ARRAY_BUFFER, bytes, Usage, vertices.data());
}

std::unique_ptr<IOglRenderingCacheElement> Ogl3RenderingCache::NewElement()
{
    return std::make_unique<Ogl3RenderingCacheElement>(*this);
}

void Ogl3RenderingCache::BuildElement(IOglRenderingCacheElement &Element, const RenderBatch &Batch,
                                      int Usage)
{
    // The cast holds for elements made by NewElement, so elements of another kind of cache must
    // not be passed in.
    static_cast<Ogl3RenderingCacheElement &>(Element).Build(Batch, static_cast<unsigned>(Usage));
}

} // namespace gr
