// Batches of small opaque objects: curves, polylines, point lists and meshes
// of at most 256 polygons drawn in the world's frame are merged, by the
// drawing state of each element (kind, mode, colour, width, lighting,
// material), into shared display lists or buffers, so that a scene of many
// such objects costs a few draws a frame instead of one per object.
//
// The opaque objects of a frame are cut, in their drawing order, into runs
// of a fixed number of objects; the batchable objects of a run share one
// cache, rebuilt only when one of them changes (another object in its
// place, a new kernel object, its cache marked for an update, a colour or
// material of its elements) or a rebuild is forced. Selected, highlighted,
// transformed, animated, textured, reflected or shadowed objects, view
// dependent ones and those in the screen's frame are still drawn one by one,
// as are all objects of scenes smaller than the threshold.
//
// Within a run the merged elements are drawn together, so two different
// elements that cover a pixel at exactly the same depth may settle in
// another order than object by object; nothing else in the picture changes.
#ifndef KELMO_RENDER_OBJECT_BATCHES_H
#define KELMO_RENDER_OBJECT_BATCHES_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "RenderingCache.h"
#include "VrnDspOglObjectProps.h"

class VrnDspDbObjectClass;
struct VPObjectStruct;

namespace gr
{

// Objects per run: a change rebuilds at most this many objects.
inline constexpr size_t kObjectsPerBatchRun = 1024;

// Frames with fewer opaque objects than this draw them one by one. 0 batches
// every frame, SIZE_MAX none (the tests compare both ways).
void SetObjectBatchingThreshold(size_t MinObjects);
size_t ObjectBatchingThreshold();

// Counts since the process started, for tests and benchmarks.
struct ObjectBatchCounts {
    uint64_t RunsBuilt = 0;    // runs whose cache was (re)built
    uint64_t ObjectsBuilt = 0; // objects tessellated into a run's cache
    uint64_t ObjectsDrawnBatched = 0;
    uint64_t RecordsRead = 0; // leaves' display records read by frames
};
ObjectBatchCounts GetObjectBatchCounts();

struct BatchMember {
    VrnDspDbObjectClass *Object;
    const VPObjectStruct *Kernel;
    uint64_t Signature; // the colours and material of its element kinds
    uint32_t KindMask;  // the element kinds it has
    uint32_t Stamp;     // its display record's stamp when Signature was taken
};

struct BatchRun {
    std::vector<BatchMember> Members;
    std::unique_ptr<OglRenderingCacheBase> Cache;
    // Per element of the cache: the member whose properties it is drawn with.
    std::vector<VrnDspDbObjectClass *> Representatives;
    int64_t Primitives = 0;
    bool Valid = false;
};

// What a frame reads of a leaf's display record (and of its kernel
// object's animated visibility), kept with the stamp of the record it was
// read at: a frame reads the record again only when the stamp, the kernel
// object or the scene's change count moved, or while the record is animated.
enum LeafKeyFlags : uint8_t {
    kLeafShown = 1,     // visible, and not hidden by an animation
    kLeafOpaque = 2,    // no transparency
    kLeafFixed = 4,     // drawn in the screen's frame
    kLeafPropsFit = 8,  // its properties allow a batch (see FitsBatch)
    kLeafAnimated = 16, // some property follows the clock: read every frame
};

// A leaf of the scene's geometry as last gathered: its top-level object and
// what only a change to the tree, a kernel object or a matrix alters (each
// reported through the scene's change count), with the key of what its
// display record said when last read.
struct GatheredLeaf {
    VrnDspDbObjectClass *Object;
    const VPObjectStruct *KeyKernel = nullptr; // the kernel object when read
    uint32_t Top;           // index of its top-level object
    uint32_t KeyStamp = 0;  // the record's stamp when read; 0 never read
    bool WorldUnit;         // drawn in the world's frame
    bool SmallKind;         // a curve, polyline, point list or small mesh
    uint8_t KeyFlags = 0;   // LeafKeyFlags
};

// The objects of a frame by how they are drawn: opaque or transparent, in
// the world's frame or fixed to the screen.
struct FrameGroups {
    std::vector<VrnDspDbObjectClass *> OpaqueFixed, Opaque, TransparentFixed, Transparent;
    void Clear()
    {
        OpaqueFixed.clear();
        Opaque.clear();
        TransparentFixed.clear();
        Transparent.clear();
    }
};

struct ObjectBatchStore {
    std::vector<BatchRun> Runs;
    // Per run, the opaque objects of its stretch drawn one by one.
    std::vector<std::vector<VrnDspDbObjectClass *>> Solo;
    // The plan of the last checked frame: its groups, runs and solo objects.
    // It is drawn again without reading any object for the further passes
    // of the same frame, and for the frames of a drag of the view while
    // the scene's change count stays (the frame after the drag checks
    // every object again).
    FrameGroups Groups;
    uint64_t PlanFrame = 0;
    uint64_t PlanGeneration = 0;
    bool PlanDragged = false;
    bool PlanValid = false;
    // The geometry's leaves, kept while the scene's change count and its
    // top-level objects stay the same, so a frame does not walk the tree.
    std::vector<GatheredLeaf> Gathered;
    std::vector<VrnDspDbObjectClass *> GatheredTop;
    std::vector<size_t> GatheredTopChildren;
    uint64_t GatheredGeneration = 0;
    std::vector<VrnDspDbObjectClass *> Collected; // the frame's top-level objects
    // Per opaque object of the frame, in order: the leaf it came from.
    std::vector<const GatheredLeaf *> OpaqueLeaves;
    // Objects found unfit when built (view dependent, textured), by the
    // kernel object they had: drawn one by one until it changes.
    std::unordered_map<const VrnDspDbObjectClass *, const VPObjectStruct *> Declined;
    std::vector<VrnDspDbObjectClass *> Scratch;
    void Clear()
    {
        Runs.clear();
        Solo.clear();
        Declined.clear();
    }
    void ForgetGathered()
    {
        Gathered.clear();
        GatheredTop.clear();
        GatheredTopChildren.clear();
        GatheredGeneration = 0;
    }
};

// Curves, polylines, point lists and meshes of a few polygons.
bool IsSmallBatchKind(const VPObjectStruct *Kernel);

// A property's value now. A property without animation is read in place:
// the frame reads a few of them for each of many objects, and the
// animation clock is not free.
inline bool PropNow(const VrnDspAnimatableBoolClass &P)
{
    return P.IsAnimated() ? P.GetValue() : P.Value != 0;
}
inline double PropNow(const VrnDspAnimatableRealClass &P)
{
    return P.IsAnimated() ? P.GetValue() : P.Value;
}
inline int32_t PropNow(const VrnDspAnimatableEnumClass &P)
{
    return P.IsAnimated() ? P.GetValue() : P.Value;
}

// Asks the processor to bring in what the frame reads of an object while it
// still works on earlier ones (the objects of a large scene are spread over
// far more memory than the caches hold): the object's own fields, not its
// display record, which a frame reads only when its stamp moved.
void PrefetchBatchState(const VrnDspDbObjectClass *Object);

// Whether the properties of a display record allow drawing its object from
// a batch (what FitsBatch reads of the record).
bool PropsFitBatch(const VrnDspOglObjectPropsClass &Props);

// The signature of an object's element colours and material for the kinds of
// KindMask (what a run compares each frame).
uint64_t BatchSignature(const VrnDspDbObjectClass &Object, uint32_t KindMask);

// Counting hooks of the renderer.
void CountBatchRunBuilt(size_t Objects);
void CountObjectsDrawnBatched(size_t Objects);
void CountRecordsRead(size_t Records);

} // namespace gr

#endif
