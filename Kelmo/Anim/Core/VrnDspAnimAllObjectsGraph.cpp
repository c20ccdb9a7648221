// The graph of every animated object of the active scene, one strip each.
#include "VrnDspAnimGraph.h"
#include "VrnDspAnimGraphItems.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspKeyFrameAnim.h"
#include "attr.h"
#include "vp.h"

namespace
{

constexpr const char *kNotFromThisGraph =
    "Cannot perform this operation from animations graph.\nPlease create an object explicitly "
    "via the main application window.";

// The constructor fills Objects once, and an item's index is its place in that vector, so names,
// ranges and selections refer to the same object by number. The pointers are borrowed from the
// scene and are not deleted here, so the graph must not be used after the objects are gone.
class AllObjectsGraph : public VrnDspAnimGraphClass
{
  public:
    explicit AllObjectsGraph(VrnDspAnimGraphHost &Owner) : VrnDspAnimGraphClass(Owner)
    {
        VrnDspDbObjectSceneClass *scene = Host.ActiveScene();
        // With no scene or no geometry root the graph stays empty, and both item lists come back
        // empty.
        if (scene == nullptr || scene->GeomRoot == nullptr)
            return;
        VrnDspDbObjectList all;
        VrnDspDbForEachObject(scene->GeomRoot.get(), &VrnDspDbCollectObjectCB, &all, false);
        for (VrnDspDbObjectClass *object : all) {
            // Either source is enough: animation curves attached to the kernel object, or an
            // animated display property. The curves are looked up only when there is a kernel
            // object.
            const bool animated =
                (object->KernelObj != nullptr &&
                 AttrIDGetObjectObjAttrib(object->KernelObj, kVrnDspAttrAnimCurves) != nullptr) ||
                object->HasAnimatedProps();
            // An object without a range has no strip, so names and ranges
            // stay paired.
            double start = 0.0, end = 0.0;
            if (animated && object->GetOwnAnimationTimeRange(&start, &end))
                Objects.push_back(object);
        }
    }
    std::vector<std::string> GetItemNames() override
    {
        std::vector<std::string> names;
        for (VrnDspDbObjectClass *object : Objects)
            names.push_back(object->GetName());
        return names;
    }
    std::vector<VrnDspAnimTimeRange> GetItemTimeRanges() override
    {
        std::vector<VrnDspAnimTimeRange> ranges;
        for (VrnDspDbObjectClass *object : Objects) {
            VrnDspAnimTimeRange range;
            // The result can be dropped because the constructor kept only objects that reported a
            // range. One entry is pushed per object whatever the call returns, which keeps this
            // list as long as the names.
            object->GetOwnAnimationTimeRange(&range.Start, &range.End);
            ranges.push_back(range);
        }
        return ranges;
    }
    std::string GetName() const override { return "Geometry"; }
    int GetKind() const override { return kVrnDspAnimGraphAllObjects; }
    bool CanAddDisplayPropAnimation() const override { return false; }
    void AddDisplayPropAnimation() override { Host.Information(kNotFromThisGraph); }
    bool CanAddTransformAnimation() const override { return false; }
    bool LacksTransformAnimation() const override { return false; }
    void AddTransformAnimation() override { Host.Information(kNotFromThisGraph); }
    void EditAnimation(std::vector<int> Selection) override
    {
        // SingleSelection has already told the user when it returns -1. A valid pick edits nothing
        // in place: the manager reopens on that object alone, where its separate animations can be
        // chosen.
        const int index = SingleSelection(Selection);
        if (index >= 0 && InRange(index))
            Host.ReopenManager(kVrnDspAnimGraphSingleObject, Objects[static_cast<size_t>(index)]);
    }
    void RemoveAnimation(std::vector<int> Selection) override
    {
        if (Selection.empty()) {
            Host.Information(kVrnDspAnimSelectFirst);
            return;
        }
        // Cancelling returns before the loop, so nothing has been changed by then.
        if (!Host.Confirm("Are you sure you want", "to remove all animations from",
                          Selection.size() < 2 ? "this object?" : "these objects?"))
            return;
        for (int index : Selection) {
            if (!InRange(index))
                return;
            VrnDspDbObjectClass *object = Objects[static_cast<size_t>(index)];
            object->ClearAnimations();
            object->HasAnimatedProps();
            // The key frames go too: the next load would rebuild the curves
            // from them.
            if (object->KernelObj != nullptr)
                AttrIDFreeOneAttribute(&object->KernelObj->Attr, kVrnDspAttrAnimKeys);
        }
        // Refreshing has to come first: ReopenManager deletes this graph, and the Host reference
        // goes with it.
        Host.RefreshAll();
        Host.ReopenManager(kVrnDspAnimGraphAllObjects, nullptr);
    }
    bool CanChangeDomain() const override { return false; }
    bool HasPropertyItems() const override { return false; }
    void SetItemDomain(int, double, double) override {}

  private:
    bool InRange(int Index) const
    {
        // The sign is checked before the cast, since -1 as size_t would become a huge number. With
        // three objects, 0 to 2 pass.
        return Index >= 0 && static_cast<size_t>(Index) < Objects.size();
    }
    std::vector<VrnDspDbObjectClass *> Objects;
};

} // namespace

std::unique_ptr<VrnDspAnimGraphClass> VrnDspNewAllObjectsGraph(VrnDspAnimGraphHost &Host)
{
    return std::make_unique<AllObjectsGraph>(Host);
}
