// The graph of one object: its animated display properties, then its
// key-frame animation as the item "Transform".
#include <algorithm>

#include "VrnDspAnimGraph.h"
#include "VrnDspAnimGraphItems.h"
#include "VrnDspDbObject.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspLog.h"
#include "attr.h"
#include "vp.h"

namespace
{

// Items are numbered with the display properties first: with two entries in Names, 0 and 1 are
// properties and 2, equal to Names.size(), is "Transform". The methods that take an index rely on
// this split. A null Subject is allowed and gives a graph without items.
class SingleObjectGraph : public VrnDspAnimGraphClass
{
  public:
    SingleObjectGraph(VrnDspAnimGraphHost &Owner, VrnDspDbObjectClass *Object)
        : VrnDspAnimGraphClass(Owner), Subject(Object)
    {
        if (Subject == nullptr)
            return;
        // Only names are kept, taken once. Later uses look the member up again in OglProps, and a
        // change to the set of animated properties shows only in a newly built graph.
        for (VrnDspAnimatableObjectClass *member : Subject->ListAnimatedProps())
            Names.push_back(member->Name());
    }
    std::vector<std::string> GetItemNames() override
    {
        // A copy is extended, since Names must hold properties alone for the index split to work.
        std::vector<std::string> names = Names;
        if (!VrnDspAnimStoredKeyTimes(Subject).empty())
            names.push_back(kVrnDspAnimTransformItem);
        return names;
    }
    std::vector<VrnDspAnimTimeRange> GetItemTimeRanges() override
    {
        std::vector<VrnDspAnimTimeRange> ranges;
        for (const std::string &name : Names)
            ranges.push_back(VrnDspAnimPropertyRange(Member(Subject->OglProps.Edit(), name)));
        // Both lists test the stored key times for the extra item, so they stay the same length.
        // The ends are searched for with min and max, not taken from the first and last key.
        const std::vector<double> keys = VrnDspAnimStoredKeyTimes(Subject);
        if (!keys.empty())
            ranges.push_back({*std::min_element(keys.begin(), keys.end()),
                              *std::max_element(keys.begin(), keys.end())});
        return ranges;
    }
    std::string GetName() const override { return Subject != nullptr ? Subject->GetName() : ""; }
    int GetKind() const override { return kVrnDspAnimGraphSingleObject; }
    bool CanAddDisplayPropAnimation() const override { return true; }
    void AddDisplayPropAnimation() override
    {
        if (Subject == nullptr)
            return;
        for (VrnDspAnimatableObjectClass *member : Subject->OglProps.Edit().Members())
            member->SetOwnerObject(Subject);
        Host.OpenObjectRenderPanel(Subject);
        Host.FocusFrame();
        Host.ReopenManager(kVrnDspAnimGraphSingleObject, Subject);
    }
    bool CanAddTransformAnimation() const override { return true; }
    // Stored key frames or a non-empty list of curves each count as a transform animation, so the
    // answer is true only when both are missing. A curves attribute that is not a list counts as
    // missing.
    bool LacksTransformAnimation() const override
    {
        if (!VrnDspAnimStoredKeyTimes(Subject).empty())
            return false;
        const VPObjectStruct *curves =
            Subject != nullptr && Subject->KernelObj != nullptr
                ? AttrIDGetObjectObjAttrib(Subject->KernelObj, kVrnDspAttrAnimCurves)
                : nullptr;
        return curves == nullptr || !VP_IS_OLST_OBJ(curves) || VPListObjectLength(curves) < 1;
    }
    void AddTransformAnimation() override
    {
        if (Subject != nullptr)
            Host.OpenKeyFrameEditor(Subject);
    }
    void EditAnimation(std::vector<int> Selection) override
    {
        const int index = SingleSelection(Selection, "Please select animation curve to edit first.");
        const int n = static_cast<int>(Names.size());
        // An index equal to n is let through because it stands for "Transform".
        if (Subject == nullptr || index < 0 || index > n)
            return;
        if (index < n) {
            VrnDspAnimatableObjectClass *member = Member(Subject->OglProps.Edit(), Names[index]);
            if (member == nullptr)
                return;
            Host.EditPropertyAnimation(*member);
            // RefOglProps is brought level with the edited OglProps, so the two do not differ
            // after the dialog.
            Subject->RefOglProps = Subject->OglProps;
            Subject->HasAnimatedProps();
        } else {
            Host.OpenKeyFrameEditor(Subject);
        }
        Host.ReopenManager(kVrnDspAnimGraphSingleObject, Subject);
    }
    void RemoveAnimation(std::vector<int> Selection) override
    {
        if (Selection.empty()) {
            Host.Information("Please select animation curve to remove first.");
            return;
        }
        if (Subject == nullptr)
            return;
        const int n = static_cast<int>(Names.size());
        // Names is not changed inside the loop, so removing one item does not shift the indices
        // still to come. An index out of range is skipped and the others are still handled.
        for (int index : Selection) {
            if (index < 0 || index > n)
                continue;
            if (index < n) {
                if (VrnDspAnimatableObjectClass *member = Member(Subject->OglProps.Edit(), Names[index]))
                    member->SetAnimation(nullptr);
                Subject->RefOglProps = Subject->OglProps;
                Subject->HasAnimatedProps();
            } else if (Host.EditingKeyFrames()) {
                // While the transform panel is editing, only this item is refused; selected
                // properties are still cleared.
                KelmoLogPrintMsg("Cannot delete animation while editing it.\n", kKelmoLogWarning);
            } else if (Subject->KernelObj != nullptr) {
                // Keys and curves go together, because LacksTransformAnimation would still see an
                // animation if either stayed.
                AttrIDFreeOneAttribute(&Subject->KernelObj->Attr, kVrnDspAttrAnimKeys);
                AttrIDFreeOneAttribute(&Subject->KernelObj->Attr, kVrnDspAttrAnimCurves);
                Host.RefreshAll();
            }
        }
        Host.ReopenManager(kVrnDspAnimGraphSingleObject, Subject);
    }
    bool CanChangeDomain() const override { return true; }
    bool HasPropertyItems() const override { return true; }
    void SetItemDomain(int Index, double Start, double End) override
    {
        const int n = static_cast<int>(Names.size());
        // The negated test turns away reversed, empty and NaN intervals.
        if (Subject == nullptr || Index < 0 || Index > n || !(Start < End))
            return;
        if (Index < n) {
            if (VrnDspAnimSetPropertyDomain(Member(Subject->OglProps.Edit(), Names[Index]), Start, End))
                Subject->RefOglProps = Subject->OglProps;
            return;
        }
        // The key frames are read into a separate object, re-timed there and written back to
        // Subject. Unlike the edit and remove requests, this one does not reopen the manager, so
        // the graph stays alive and can be called again.
        std::unique_ptr<VrnDspKeyFrameAnimClass> animation = VrnDspAnimReadKeyFrames(Subject);
        if (animation == nullptr)
            return;
        animation->SetTimeDomain(Start, End);
        VrnDspAnimWriteKeyFrames(Subject, animation.get());
    }
    VrnDspDbObjectClass *Object() const override { return Subject; }

  private:
    static VrnDspAnimatableObjectClass *Member(VrnDspOglObjectPropsClass &Props,
                                               const std::string &Name)
    {
        return Props.FindMember(Name.c_str());
    }
    VrnDspDbObjectClass *Subject;
    std::vector<std::string> Names;
};

} // namespace

std::unique_ptr<VrnDspAnimGraphClass> VrnDspNewSingleObjectGraph(VrnDspAnimGraphHost &Host,
                                                                 VrnDspDbObjectClass *Object)
{
    return std::make_unique<SingleObjectGraph>(Host, Object);
}
