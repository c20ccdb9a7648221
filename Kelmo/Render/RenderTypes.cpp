/*
 * Batches are stamped with the buffer's current mode, record and shared flag as they are appended,
 * so set these first; later changes affect only later batches.
 */
#include "RenderTypes.h"

#include <cstring>

namespace gr
{

RenderElementInfo RenderElementInfo::Fresh()
{
    RenderElementInfo info;
    std::memset(&info, 0, sizeof(info));
    info.CullMode = kGlBack;
    return info;
}

void RenderBuildBuffer::Reset()
{
    Batches.clear();
    SharedVertices.clear();
    // clear() keeps the capacity; this asks for the memory back.
    SharedVertices.shrink_to_fit();
    Mode = kGlTriangles;
    Info = RenderElementInfo::Fresh();
    Extra = 0;
    UseShared = false;
    PrimitiveCount = 0;
}

void RenderBuildBuffer::AddBatch(const Vertex *Vertices, size_t VertexCount,
                                 const int32_t *Indices, size_t IndexCount)
{
    auto batch = std::make_unique<RenderBatch>();
    batch->Mode = Mode;
    batch->Info = Info;
    batch->Extra = Extra;
    batch->UsesSharedVertices = UseShared;
    // With the shared flag set, Vertices and VertexCount are ignored; null Vertices without it
    // leaves an empty batch that is still appended.
    if (!UseShared && Vertices != nullptr)
        batch->Vertices.assign(Vertices, Vertices + VertexCount);
    if (Indices != nullptr)
        batch->Indices.assign(Indices, Indices + IndexCount);
    Batches.push_back(std::move(batch));
}

} // namespace gr
