// Drawing the opaque objects of a frame, small ones from shared batches.
#include "GlHeaders.h"

#include "ObjectBatches.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "ElementColours.h"
#include "OglRendererBase.h"
#include "RenderCacheBuild.h"
#include "VrnDspViewFrame.h"
#include "vg.h"
#include "vp.h"

namespace gr
{

namespace
{

constexpr size_t kDefaultBatchThreshold = 64;
// Atomic, so the threshold may be set on one thread while another reads it.
std::atomic<size_t> BatchThreshold{kDefaultBatchThreshold};
ObjectBatchCounts BatchCounts;
constexpr size_t kSmallMeshPolygons = 256;

// Mixes Size bytes (a multiple of 4) into Hash, a word at a time.
uint64_t HashBytes(uint64_t Hash, const void *Data, size_t Size)
{
    const auto *bytes = static_cast<const unsigned char *>(Data);
    for (size_t i = 0; i + 4 <= Size; i += 4) {
        uint32_t word;
        // Copying the word avoids an unaligned read through a cast pointer.
        std::memcpy(&word, bytes + i, 4);
        Hash = (Hash ^ word) * 0x100000001b3ull;
        // Multiplication carries changes only towards the high bits; the shift brings them back to
        // the low ones.
        Hash ^= Hash >> 29;
    }
    return Hash;
}

// One animated property here keeps an object out of the batches, because a run's merged vertices
// and states stay fixed once built. Other element colours may be animated, since BatchSignature is
// compared again for those.
bool AnyPropertyAnimated(const VrnDspOglObjectPropsClass &P)
{
    // What DrawObject re-applies or rebuilds every frame while animated.
    return P.FFaceClr.IsAnimated() || P.ObjTransp.IsAnimated() || P.NrmlLen.IsAnimated() ||
           P.PlgnFnns.IsAnimated() || P.PtSize.IsAnimated() || P.PllnFnns.IsAnimated();
}

// Selection is inherited: an object counts as selected when it or any ancestor is.
bool SelectedOrInSelection(const VrnDspDbObjectClass *Object)
{
    for (const VrnDspDbObjectClass *o = Object; o != nullptr; o = o->Parent)
        if (o->Selected)
            return true;
    return false;
}

// The drawing state of one element: what the draw of a merged element sets.
struct ElementKey {
    RenderElementInfo Info;
    int Mode;
    int Extra;
    float Colour[4];
    float Specular, Shininess;
    bool operator==(const ElementKey &Other) const
    {
        // Comparing raw bytes, padding included, can at worst keep equal states in separate
        // groups; it cannot join different ones.
        return std::memcmp(&Info, &Other.Info, sizeof(Info)) == 0 && Mode == Other.Mode && Extra == Other.Extra &&
               std::memcmp(Colour, Other.Colour, sizeof(Colour)) == 0 &&
               Specular == Other.Specular && Shininess == Other.Shininess;
    }
};

// The objects of a run whose elements have the same drawing states in the
// same order: each element merged across them, drawn in that order, so an
// element still covers the later elements of its own object where they
// coincide (a curve's edges over its isolines), as when drawn alone.
struct MergedGroup {
    std::vector<ElementKey> Keys;
    // Parallel to Keys: batch i collects the vertices drawn with state i.
    std::vector<std::unique_ptr<RenderBatch>> Batches;
    // The first object of the group. Its properties are applied for all the others, which works
    // because their keys are equal.
    VrnDspDbObjectClass *Representative;
};

// Appends Batch's primitives to Out as plain arrays (points, segments and
// triangles stay what they were when their indices are expanded).
void AppendBatchPrimitives(const RenderBatch &Batch, const std::vector<Vertex> &Shared,
                      std::vector<Vertex> &Out)
{
    // Expanding the indices lets the vertices of several objects be joined without index offsets.
    // Indices 0, 1, 2, 2, 1, 3 append six vertices, and an index outside the array is left out.
    const std::vector<Vertex> &vertices = Batch.UsesSharedVertices ? Shared : Batch.Vertices;
    if (Batch.Indices.empty()) {
        Out.insert(Out.end(), vertices.begin(), vertices.end());
        return;
    }
    for (const int32_t index : Batch.Indices)
        if (index >= 0 && static_cast<size_t>(index) < vertices.size())
            Out.push_back(vertices[static_cast<size_t>(index)]);
}

} // namespace

// Curves qualify whatever their size, and a mesh qualifies with up to 256 polygons. The count
// stops at the 257th, so a large mesh is not walked to its end.
bool IsSmallBatchKind(const VPObjectStruct *Kernel)
{
    if (Kernel == nullptr)
        return false;
    if (Kernel->ObjType == VP_OBJ_CURVE)
        return true;
    if (Kernel->ObjType != VP_OBJ_POLY)
        return false;
    size_t polygons = 0;
    for (const VPPolygonStruct *pl = Kernel->U.Pl; pl != nullptr; pl = pl->Pnext)
        if (++polygons > kSmallMeshPolygons)
            return false;
    return true;
}

void SetObjectBatchingThreshold(size_t MinObjects)
{
    BatchThreshold = MinObjects;
}

size_t ObjectBatchingThreshold()
{
    return BatchThreshold;
}

ObjectBatchCounts GetObjectBatchCounts()
{
    return BatchCounts;
}

void CountBatchRunBuilt(size_t Objects)
{
    BatchCounts.RunsBuilt++;
    BatchCounts.ObjectsBuilt += Objects;
}

void CountObjectsDrawnBatched(size_t Objects)
{
    BatchCounts.ObjectsDrawnBatched += Objects;
}

void CountRecordsRead(size_t Records)
{
    BatchCounts.RecordsRead += Records;
}

// Hashes only what the run's drawing state depends on. Bit k of KindMask selects element kind k,
// so a mask of 5 covers kinds 0 and 2, and a colour change of a kind the object does not draw
// causes no rebuild.
uint64_t BatchSignature(const VrnDspDbObjectClass &Object, uint32_t KindMask)
{
    const VrnDspOglObjectPropsClass &p = Object.OglProps;
    uint64_t hash = 14695981039346656037ull;
    for (int kind = 0; KindMask != 0; kind++, KindMask >>= 1) {
        if ((KindMask & 1u) == 0)
            continue;
        const VrnDspAnimatableRGBAClass *property = ElementKindProperty(p, kind);
        if (property == nullptr)
            continue;
        // The bytes the element's colour is made of (ElementKindColour).
        const VrnDspRGBColorStruct colour =
            property->IsAnimated()
                ? property->GetValue()
                : VrnDspRGBColorStruct{property->Red, property->Green, property->Blue, property->Alpha, 1};
        // Only the four colour bytes are hashed, in a plain array, so neither the struct's last
        // member nor any padding gets in.
        const unsigned char bytes[4] = {colour.Red, colour.Green, colour.Blue, colour.Alpha};
        hash = HashBytes(hash, bytes, sizeof(bytes));
        // ElementKindColour takes the box's alpha from BBTransp, so a change there must alter the
        // signature too.
        if (kind == kElementBoundingBox) {
            const double transparency = PropNow(p.BBTransp);
            hash = HashBytes(hash, &transparency, sizeof(transparency));
        }
    }
    const double material[2] = {PropNow(p.SpclInt), PropNow(p.SpclPwr)};
    return HashBytes(hash, material, sizeof(material));
}

void PrefetchBatchState(const VrnDspDbObjectClass *Object)
{
    // The fields a frame reads lie together at the object's start (their
    // first and last byte are on at most two cache lines).
    __builtin_prefetch(&Object->OglProps);
    __builtin_prefetch(&Object->KernelObj);
}

bool PropsFitBatch(const VrnDspOglObjectPropsClass &P)
{
    return PropNow(P.Shading) != 1 && !PropNow(P.DrwRflctn) && !PropNow(P.DrwShdw) && !PropNow(P.SbtrctBlnd) &&
           !PropNow(P.IgnrTrns) && !AnyPropertyAnimated(P);
}

OglRendererBaseClass::SmallObjectFit OglRendererBaseClass::FitsBatch(VrnDspDbObjectClass *Object,
                                                                     const GatheredLeaf &Leaf)
{
    // The record's part comes from the leaf's key, read in this frame's
    // classification (again only if the record changed).
    const VPObjectStruct *kernel = Object->KernelObj;
    if (kernel == nullptr || !Leaf.SmallKind || !Leaf.WorldUnit || (Leaf.KeyFlags & kLeafPropsFit) == 0 ||
        Object->Highlighted != 0 || SelectedOrInSelection(Object))
        return SmallObjectFit::No;
    // Declined remembers objects that BuildBatchRun built and then found unfit; without it they
    // would be built in vain each frame. An entry holds only while the kernel object is the same
    // and no update is pending. After that it is erased and the object gets another try.
    if (!BatchStore->Declined.empty()) {
        const auto declined = BatchStore->Declined.find(Object);
        if (declined != BatchStore->Declined.end()) {
            if (declined->second == kernel && !Object->DrawState.LstNeedsUpd)
                return SmallObjectFit::No;
            BatchStore->Declined.erase(declined);
        }
    }
    return SmallObjectFit::Yes;
}

// Cuts the list into runs of fixed length. In each run the objects that do not fit are drawn one
// by one as they are met, then the rest from one merged cache, which is rebuilt only when its
// members changed. Keeping the runs short limits a rebuild to the neighbours of the changed
// object. A replay repeats the stored runs without testing the objects again, so it must follow a
// normal pass over the same list.
void OglRendererBaseClass::DrawOpaqueObjects(const VrnDspDbObjectList &Objects, int *PrimitiveCount,
                                             bool Replay)
{
    ObjectBatchStore &store = *BatchStore;
    if (Replay && !store.Runs.empty() && store.Solo.size() == store.Runs.size()) {
        for (size_t r = 0; r < store.Runs.size(); r++) {
            for (VrnDspDbObjectClass *object : store.Solo[r])
                DrawObject(object, ForceRebuild, PrimitiveCount);
            DrawBatchRun(store.Runs[r]);
            if (PrimitiveCount != nullptr)
                *PrimitiveCount += static_cast<int>(std::min<int64_t>(store.Runs[r].Primitives, INT32_MAX));
        }
        return;
    }
    const std::vector<const GatheredLeaf *> &leaves = store.OpaqueLeaves;
    // Leaves and objects are paired by index, so differing sizes rule batching out. A replay that
    // gets here has no usable runs and draws object by object.
    if (Replay || !BatchesSmallObjects() || WindowProps == nullptr || Objects.size() < ObjectBatchingThreshold() ||
        leaves.size() != Objects.size()) {
        // Dropping the old runs keeps a later replay from drawing them in place of this pass's
        // objects.
        if (!BatchStore->Runs.empty())
            BatchStore->Clear();
        for (VrnDspDbObjectClass *object : Objects)
            DrawObject(object, ForceRebuild, PrimitiveCount);
        return;
    }
    // How far ahead the objects' state is fetched.
    constexpr size_t kAhead = 8;
    // Rounds up: if a run held 100 objects, 250 objects would need (250 + 99) / 100 = 3 runs.
    const size_t runCount = (Objects.size() + kObjectsPerBatchRun - 1) / kObjectsPerBatchRun;
    // Resizing keeps the existing runs, and with them the caches that are compared below.
    BatchStore->Runs.resize(runCount);
    BatchStore->Solo.resize(runCount);
    std::vector<VrnDspDbObjectClass *> &batchable = BatchStore->Scratch;
    for (size_t r = 0; r < runCount; r++) {
        BatchRun &run = BatchStore->Runs[r];
        std::vector<VrnDspDbObjectClass *> &solo = BatchStore->Solo[r];
        solo.clear();
        batchable.clear();
        const size_t end = std::min(Objects.size(), (r + 1) * kObjectsPerBatchRun);
        // Whether the run's objects are the ones its cache holds, unchanged:
        // checked as they come, so each object's state is read once.
        bool current = run.Valid && !ForceRebuild;
        for (size_t i = r * kObjectsPerBatchRun; i < end; i++) {
            if (i + kAhead < Objects.size())
                PrefetchBatchState(Objects[i + kAhead]);
            VrnDspDbObjectClass *object = Objects[i];
            const GatheredLeaf &leaf = *leaves[i];
            if (FitsBatch(object, leaf) != SmallObjectFit::Yes) {
                DrawObject(object, ForceRebuild, PrimitiveCount);
                solo.push_back(object);
                continue;
            }
            // The slot counts batchable objects only, matching Members, which has no entry for
            // objects drawn alone.
            const size_t slot = batchable.size();
            batchable.push_back(object);
            // After the first mismatch the remaining objects are still collected, since
            // BuildBatchRun needs the whole list.
            if (!current)
                continue;
            if (slot >= run.Members.size()) {
                current = false;
                continue;
            }
            // The colours and material are compared only when the record
            // changed since the run took them (or follows the clock).
            BatchMember &member = run.Members[slot];
            current = member.Object == object && member.Kernel == object->KernelObj &&
                      !object->DrawState.LstNeedsUpd;
            const uint32_t stamp = object->OglProps.Stamp();
            if (current && (member.Stamp != stamp || (leaf.KeyFlags & kLeafAnimated) != 0)) {
                current = BatchSignature(*object, member.KindMask) == member.Signature;
                // Taking over the new stamp spares the hash next frame when the change did not
                // touch the drawing state.
                if (current)
                    member.Stamp = stamp;
            }
        }
        // Catches objects that have left the end of the run: with five members and four matching
        // objects the loop alone finds no difference.
        current = current && run.Members.size() == batchable.size();
        if (!current)
            BuildBatchRun(run, batchable, solo, PrimitiveCount);
        DrawBatchRun(run);
        if (PrimitiveCount != nullptr)
            *PrimitiveCount += static_cast<int>(std::min<int64_t>(run.Primitives, INT32_MAX));
    }
}

// Builds each object into a temporary buffer and appends its primitives to the group with the same
// drawing states. Objects that prove unfit are drawn at once and added to Solo, so that a replay
// draws them as well.
void OglRendererBaseClass::BuildBatchRun(BatchRun &Run, const std::vector<VrnDspDbObjectClass *> &Objects,
                                         std::vector<VrnDspDbObjectClass *> &Solo, int *PrimitiveCount)
{
    Run.Members.clear();
    Run.Representatives.clear();
    Run.Cache.reset();
    Run.Primitives = 0;
    // Set even if no member remains, so an empty run counts as current next frame instead of being
    // built again.
    Run.Valid = true;
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    std::vector<MergedGroup> groups;
    std::vector<ElementKey> keys;
    RenderBuildBuffer one;
    size_t built = 0;
    for (VrnDspDbObjectClass *object : Objects) {
        const VrnDspOglObjectPropsClass &p = object->OglProps;
        VPObjectStruct *kernel = object->KernelObj;
        if (object->DrawState.LstNeedsUpd) {
            // The flag must be cleared, because DrawOpaqueObjects takes a set flag as a mismatch
            // and would rebuild the run every frame.
            object->DrawState.LstNeedsUpd = false;
            VGActiveFreePolyIsoAttribute(kernel, 1, 1, 1, 1);
        }
        one.Reset();
        VrnDspBuildRenderCache(object, GridPlanes, *WindowProps, one);
        built++;
        // DrawBatchRun draws with texture 0 and fixed vertices, which rules out textures, movies
        // and elements rebuilt each frame. Kinds outside 0 to 31 have no bit in the 32-bit mask.
        bool fits = !VGInitSrfTexture(kernel) && !VGInitSrfMovie(kernel);
        for (const auto &batch : one.Batches)
            fits = fits && !batch->Info.RebuildEveryFrame && batch->Info.Kind >= 0 && batch->Info.Kind < 32;
        if (!fits) {
            // Drawn on its own from now on; its cache is built there.
            BatchStore->Declined[object] = kernel;
            // The flag may have been cleared above; it is set again so that DrawObject builds the
            // object's own cache.
            object->DrawState.LstNeedsUpd = true;
            DrawObject(object, ForceRebuild, PrimitiveCount);
            Solo.push_back(object);
            continue;
        }
        // Its own cache would only hold memory now.
        object->RenderCache.reset();
        object->RenderedPolygons = static_cast<int>(std::min<int64_t>(one.PrimitiveCount, INT32_MAX));
        Run.Primitives += object->RenderedPolygons;
        if (frame != nullptr)
            frame->SetHierarchyItemColour(object, 255, 255, 255);
        uint32_t mask = 0;
        keys.clear();
        for (const auto &batch : one.Batches) {
            ElementKey key{};
            key.Info = batch->Info;
            key.Mode = batch->Mode;
            key.Extra = batch->Extra;
            // Opacity is 1 here to agree with the opacity DrawBatchRun sets.
            ElementKindColour(p, batch->Info.Kind, 1.0f, key.Colour);
            key.Specular = static_cast<float>(p.SpclInt.GetValue());
            key.Shininess = static_cast<float>(p.SpclPwr.GetValue());
            mask |= 1u << batch->Info.Kind;
            keys.push_back(key);
        }
        // The keys must agree in number and order as well as in content, so an object with edges
        // and isolines does not join one with edges alone.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const MergedGroup &g) { return g.Keys == keys; });
        if (group == groups.end()) {
            // A new group starts with empty batches that carry only the states; the loop below
            // adds the first object's vertices like those of any later one.
            MergedGroup fresh{keys, {}, object};
            for (const auto &batch : one.Batches) {
                auto merged = std::make_unique<RenderBatch>();
                merged->Mode = batch->Mode;
                merged->Info = batch->Info;
                merged->Extra = batch->Extra;
                fresh.Batches.push_back(std::move(merged));
            }
            groups.push_back(std::move(fresh));
            group = groups.end() - 1;
        }
        // Equal keys mean equally many batches in the same order, so index i is the same element
        // on both sides.
        for (size_t i = 0; i < one.Batches.size(); i++)
            AppendBatchPrimitives(*one.Batches[i], one.SharedVertices, group->Batches[i]->Vertices);
        // Members follow the order of Objects without the declined ones, which is the order in
        // which the next frame's slots are counted.
        Run.Members.push_back({object, kernel, BatchSignature(*object, mask), mask, object->OglProps.Stamp()});
    }
    CountBatchRunBuilt(built);
    // The cache stays null, which DrawBatchRun takes as nothing to draw.
    if (groups.empty())
        return;
    Run.Cache = NewRenderingCache();
    for (MergedGroup &group : groups)
        for (auto &batch : group.Batches) {
            // Batch and representative are added together because DrawBatchRun looks both up with
            // the same index.
            Run.Cache->Buffer.Batches.push_back(std::move(batch));
            Run.Representatives.push_back(group.Representative);
        }
    Run.Cache->Commit(kGlStaticDraw);
    // The buffer's own copy of the vertices is dropped only if the cache is still static after the
    // commit.
    if (Run.Cache->Usage == kGlStaticDraw)
        Run.Cache->Buffer.Reset();
}

void OglRendererBaseClass::DrawBatchRun(BatchRun &Run)
{
    if (Run.Cache == nullptr)
        return;
    IOglObjectRenderingContext &context = *Context;
    // One setting serves the whole run: FitsBatch keeps out highlighted objects, and BuildBatchRun
    // declines textured ones.
    context.SetOpacity(1.0f);
    context.SetHighlight(false);
    context.SetTexture(0);
    for (size_t i = 0; i < Run.Cache->Elements.size(); i++) {
        IOglRenderingCacheElement &element = *Run.Cache->Elements[i];
        // A merged element holds vertices of several objects and can have only one transform,
        // which is why FitsBatch requires WorldUnit.
        context.SetIdentityTransform(nullptr);
        context.BindElement(element);
        context.ApplyElementState(Run.Representatives[i], element.GetInfo());
        context.Draw(element);
    }
    CountObjectsDrawnBatched(Run.Members.size());
}

} // namespace gr
