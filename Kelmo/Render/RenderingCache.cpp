/*
 * Sizes the element list to the batch count, keeping elements that already exist, and builds each
 * one after the vertices are uploaded.
 */
#include "RenderingCache.h"

namespace gr
{

void OglRenderingCacheBase::Commit(int NewUsage)
{
    Usage = NewUsage;
    UploadVertices(NewUsage);
    const size_t batches = Buffer.Batches.size();
    while (Elements.size() < batches)
        Elements.push_back(NewElement());
    Elements.resize(batches);
    for (size_t i = 0; i < batches; i++)
        BuildElement(*Elements[i], *Buffer.Batches[i], NewUsage);
}

} // namespace gr
