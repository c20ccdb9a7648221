// The graph of the active view window's animated display properties.
#include "VrnDspAnimGraph.h"
#include "VrnDspAnimGraphItems.h"
#include "VrnDspAnimatable.h"
#include "VrnDspOglWindowProps.h"

namespace
{

// Keeps the names of the properties that were animated at construction and finds the window's
// properties again through the host when it needs them, so it holds no pointer into a window that
// may have changed or gone.
class WindowPropsGraph : public VrnDspAnimGraphClass
{
  public:
    explicit WindowPropsGraph(VrnDspAnimGraphHost &Owner) : VrnDspAnimGraphClass(Owner)
    {
        // Without an active window the graph has no items.
        if (VrnDspOglWindowPropsClass *props = Host.ActiveWindowProps())
            for (VrnDspAnimatableObjectClass *member : props->Members())
                if (member->IsAnimated())
                    Names.push_back(member->Name());
    }
    std::vector<std::string> GetItemNames() override { return Names; }
    std::vector<VrnDspAnimTimeRange> GetItemTimeRanges() override
    {
        std::vector<VrnDspAnimTimeRange> ranges;
        // A name no longer found gives a null member and so the interval {0, 0}; the list keeps
        // the length of the names.
        for (const std::string &name : Names)
            ranges.push_back(VrnDspAnimPropertyRange(Member(name)));
        return ranges;
    }
    std::string GetName() const override { return "Global OGL Window Properties"; }
    int GetKind() const override { return kVrnDspAnimGraphWindowProps; }
    bool CanAddDisplayPropAnimation() const override { return true; }
    void AddDisplayPropAnimation() override
    {
        Host.OpenActiveWindowOglPanel();
        Host.FocusFrame();
    }
    bool CanAddTransformAnimation() const override { return false; }
    bool LacksTransformAnimation() const override { return false; }
    void AddTransformAnimation() override
    {
        Host.Information("Cannot perform this operation for this type of graph.");
    }
    void EditAnimation(std::vector<int> Selection) override
    {
        const int index = SingleSelection(Selection);
        if (index < 0 || !InRange(index))
            return;
        // The name is passed as a pointer into Names, which lives until ReopenManager deletes the
        // graph, so the dialog comes first.
        Host.EditWindowPropAnimation(Names[static_cast<size_t>(index)].c_str());
        Host.ReopenManager(kVrnDspAnimGraphWindowProps, nullptr);
    }
    void RemoveAnimation(std::vector<int> Selection) override
    {
        if (Selection.empty()) {
            Host.Information(kVrnDspAnimSelectFirst);
            return;
        }
        // Names stays as it is during the loop, so each index keeps its meaning; a repeated index
        // only clears the same member again.
        for (int index : Selection)
            if (InRange(index))
                if (VrnDspAnimatableObjectClass *member = Member(Names[static_cast<size_t>(index)]))
                    member->SetAnimation(nullptr);
        // One repaint serves the whole selection and comes before the call that deletes this
        // graph.
        Host.RepaintActiveWindow();
        Host.ReopenManager(kVrnDspAnimGraphWindowProps, nullptr);
    }
    bool CanChangeDomain() const override { return true; }
    bool HasPropertyItems() const override { return true; }
    void SetItemDomain(int Index, double Start, double End) override
    {
        if (!InRange(Index))
            return;
        // The repaint depends on success: a missing member, a property without a curve, or Start
        // not below End leaves the window as it was.
        if (VrnDspAnimSetPropertyDomain(Member(Names[static_cast<size_t>(Index)]), Start, End))
            Host.RepaintActiveWindow();
    }

  private:
    bool InRange(int Index) const { return Index >= 0 && static_cast<size_t>(Index) < Names.size(); }
    VrnDspAnimatableObjectClass *Member(const std::string &Name)
    {
        VrnDspOglWindowPropsClass *props = Host.ActiveWindowProps();
        return props != nullptr ? props->FindMember(Name.c_str()) : nullptr;
    }
    std::vector<std::string> Names;
};

} // namespace

std::unique_ptr<VrnDspAnimGraphClass> VrnDspNewWindowPropsGraph(VrnDspAnimGraphHost &Host)
{
    return std::make_unique<WindowPropsGraph>(Host);
}
