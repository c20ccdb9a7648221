#include "VrnDspPickIndex.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include <Eigen/Geometry>
#include <unsupported/Eigen/BVH>

#include "VrnDspDbObject.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspPickDistance.h"
#include "VrnDspPickRecord.h"
#include "geom.h"
#include "vg.h"
#include "vp.h"

namespace
{

// Reported from any thread that edits the scene (the recorder's too).
std::atomic<uint64_t> SceneGeneration{1};
size_t LastTested = 0;

using Box = Eigen::AlignedBox<double, 3>;
using Tree = Eigen::KdBVH<double, 3, int>; // objects: positions in the folder

bool IsShown(const VrnDspDbObjectClass *Object)
{
    return Object->OglProps->Visible.GetValue();
}

bool IsPickableGeometry(const VrnDspDbObjectClass *Object)
{
    return Object->KernelObj != nullptr && Object->KernelObj->ObjType != VP_OBJ_LIST_OBJ;
}

bool IsExactUnit(const VornHmgnMatType Matrix)
{
    VornHmgnMatType unit;
    MatGenUnitMat(unit);
    return std::memcmp(unit, Matrix, sizeof(VornHmgnMatType)) == 0;
}

// The objects of one folder: those in the tree and those tested one by one.
struct FolderIndex {
    const VrnDspDbObjectClass *Folder = nullptr;
    uint64_t Generation = 0;
    size_t Count = 0;
    VrnDspDbObjectClass *const *Data = nullptr;
    Tree Boxes;
    std::vector<const VPObjectStruct *> Kernels; // by position, what the tree was built from
    std::vector<Box> BoxOf;                      // by position
    std::vector<int> OneByOne;                   // positions, ascending
    std::vector<int> BuildPositions;             // the tree's objects, while it is built
    std::vector<Box> BuildBoxes;                 // and their boxes
    bool Current(const VrnDspDbObjectClass *F) const
    {
        return Folder == F && Generation == VrnDspSceneGeneration() && Count == F->Children.size() &&
               Data == F->Children.data();
    }
};

FolderIndex Index;

void Build(const VrnDspDbObjectClass *Folder)
{
    // The arrays keep their room from one build to the next: a rebuild after
    // a change then writes into memory already mapped.
    std::vector<int> &positions = Index.BuildPositions;
    std::vector<Box> &boxes = Index.BuildBoxes;
    positions.clear();
    boxes.clear();
    positions.reserve(Folder->Children.size());
    boxes.reserve(Folder->Children.size());
    Index.Kernels.assign(Folder->Children.size(), nullptr);
    Index.BoxOf.resize(Folder->Children.size());
    Index.OneByOne.clear();
    for (size_t i = 0; i < Folder->Children.size(); ++i) {
        const VrnDspDbObjectClass *top = Folder->Children[i];
        if (top == nullptr)
            break;
        const int position = static_cast<int>(i);
        if (!top->Children.empty()) {
            Index.OneByOne.push_back(position);
            continue;
        }
        if (!IsPickableGeometry(top))
            continue; // never tested
        const VPObjectStruct *kernel = top->KernelObj;
        VornHmgnMatType world;
        top->GetWorldMatrix(world);
        if (kernel->ObjType == VP_OBJ_STRING || !kernel->BBoxValid || !IsExactUnit(world)) {
            Index.OneByOne.push_back(position);
            continue;
        }
        positions.push_back(position);
        boxes.emplace_back(Eigen::Vector3d(kernel->BBox[0][0], kernel->BBox[0][1], kernel->BBox[0][2]),
                           Eigen::Vector3d(kernel->BBox[1][0], kernel->BBox[1][1], kernel->BBox[1][2]));
        Index.Kernels[i] = kernel;
        Index.BoxOf[i] = boxes.back();
    }
    Index.Boxes.init(positions.begin(), positions.end(), boxes.begin(), boxes.end());
    Index.Folder = Folder;
    Index.Generation = VrnDspSceneGeneration();
    Index.Count = Folder->Children.size();
    Index.Data = Folder->Children.data();
}

// Collects the positions of the boxes that the ray's line passes within
// Margin of (a box holding another is crossed whenever the one inside is).
// The tree tests its inner boxes; each object's own box is tested here.
struct RayNearBoxes {
    VrnDspPickRayStruct Ray;
    double Margin;
    const std::vector<Box> *BoxOf;
    std::vector<int> Found;

    bool intersectVolume(const Box &B) const { return Crosses(B); }
    bool intersectObject(int Position)
    {
        if (Crosses((*BoxOf)[static_cast<size_t>(Position)]))
            Found.push_back(Position);
        return false; // all of them
    }
    bool Crosses(const Box &B) const
    {
        return VrnDspLineCrossesWidenedBox(Ray, B.min().data(), B.max().data(), Margin);
    }
};

void TestTop(VrnDspDbObjectClass *Top, VrnDspPickRecordStruct *Record, VrnDspPickRayCache *Rays,
             VrnDspDbObjectList &Subtree)
{
    if (!IsShown(Top))
        return;
    // A single object is tested as it is: no list of its subtree is built
    // for it (a list per object per pick in a large scene).
    if (Top->Children.empty()) {
        if (IsPickableGeometry(Top))
            Top->PickTest(Record, Rays);
        return;
    }
    VrnDspDbCollectSubtree(Top, Subtree);
    for (VrnDspDbObjectClass *object : Subtree)
        if (IsPickableGeometry(object))
            object->PickTest(Record, Rays);
}

void PickOneByOne(VrnDspDbObjectClass *Folder, VrnDspPickRecordStruct *Record)
{
    VrnDspPickRayCache rays;
    VrnDspDbObjectList subtree;
    for (VrnDspDbObjectClass *top : Folder->Children) {
        if (top == nullptr)
            break;
        TestTop(top, Record, &rays, subtree);
    }
}

} // namespace

void VrnDspNoteSceneChange()
{
    SceneGeneration.fetch_add(1, std::memory_order_relaxed);
}

uint64_t VrnDspSceneGeneration()
{
    return SceneGeneration.load(std::memory_order_relaxed);
}

bool VrnDspRefreshKernelBox(VPObjectStruct *Kernel)
{
    double before[2][3];
    std::memcpy(before, Kernel->BBox, sizeof before);
    const VornBType wasValid = Kernel->BBoxValid;
    const bool valid = VGUpdateObjectBBox(Kernel) != FALSE;
    if (Kernel->BBoxValid != wasValid || std::memcmp(before, Kernel->BBox, sizeof before) != 0)
        VrnDspNoteSceneChange();
    return valid;
}

size_t VrnDspPickIndexLastTested()
{
    return LastTested;
}

void VrnDspPickInGeometryFolder(VrnDspDbObjectClass *Folder, VrnDspPickRecordStruct *Record)
{
    LastTested = 0;
    if (Folder->Children.size() < kVrnDspPickIndexMinObjects) {
        PickOneByOne(Folder, Record);
        return;
    }
    if (!Index.Current(Folder))
        Build(Folder);

    // The ray in the world's frame, as PickTest casts it for the unit matrix.
    VornHmgnMatType unit, view, q;
    MatGenUnitMat(unit);
    std::memcpy(view, Record->Matrix, sizeof(VornHmgnMatType));
    VrnDspPickRayStruct ray;
    double scale = 0.0;
    std::vector<int> positions;
    if (VrnDspPickBuildRay(unit, view, Record->Perspective != 0, Record->X, Record->Y, &ray, q,
                           &scale)) {
        const double threshold = Record->Tolerance / (scale + 1e-5);
        // As the exact test's first step, widened a little so that rounding
        // in the tree's boxes never drops an object the exact test keeps.
        const double margin = (threshold == 0.0 ? 1e-5 : threshold) * (1.0 + 1e-9) + 1e-300;
        RayNearBoxes query{ray, margin, &Index.BoxOf, {}};
        Eigen::BVIntersect(Index.Boxes, query);
        positions = std::move(query.Found);
        std::sort(positions.begin(), positions.end());
    }
    // A kernel object swapped without a report: the tree no longer holds it.
    for (int position : positions)
        if (Folder->Children[static_cast<size_t>(position)]->KernelObj !=
            Index.Kernels[static_cast<size_t>(position)]) {
            Index.Folder = nullptr;
            PickOneByOne(Folder, Record);
            return;
        }

    std::vector<int> order;
    order.reserve(positions.size() + Index.OneByOne.size());
    std::merge(positions.begin(), positions.end(), Index.OneByOne.begin(), Index.OneByOne.end(),
               std::back_inserter(order));
    VrnDspPickRayCache rays;
    VrnDspDbObjectList subtree;
    for (int position : order)
        TestTop(Folder->Children[static_cast<size_t>(position)], Record, &rays, subtree);
    LastTested = order.size();
}
