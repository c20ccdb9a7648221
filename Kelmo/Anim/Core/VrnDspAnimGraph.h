// The animation manager's graph: a list of items, each with a time interval,
// that the graph window draws as strips, and the user's requests on them
// (add, edit, remove an animation, re-time an item). Three graphs, one per
// view mode of the manager: the active window's display properties, all
// animated objects of the scene, one object (its display properties and its
// key-frame "Transform"). A graph reaches the program only through its host.
#ifndef VRN_DSP_ANIM_GRAPH_H
#define VRN_DSP_ANIM_GRAPH_H

#include <memory>
#include <string>
#include <vector>

class VrnDspAnimatableObjectClass;
class VrnDspDbObjectClass;
class VrnDspDbObjectSceneClass;
class VrnDspOglWindowPropsClass;

// What a graph asks of the program.
class VrnDspAnimGraphHost
{
  public:
    virtual ~VrnDspAnimGraphHost() = default;
    // An animation is being played or tested.
    virtual bool AnimationActive() const = 0;
    // The transform panel edits key frames.
    virtual bool EditingKeyFrames() const = 0;
    virtual VrnDspDbObjectSceneClass *ActiveScene() = 0;
    // The active view window's display properties (changed in place), or
    // null without a window; RepaintActiveWindow shows a change.
    virtual VrnDspOglWindowPropsClass *ActiveWindowProps() = 0;
    virtual void RepaintActiveWindow() = 0;
    // The animation dialog on a display property of the active window.
    virtual void EditWindowPropAnimation(const char *Name) = 0;
    // The animation dialog on Property (modal); it edits it in place.
    virtual void EditPropertyAnimation(VrnDspAnimatableObjectClass &Property) = 0;
    virtual void OpenActiveWindowOglPanel() = 0;
    virtual void OpenObjectRenderPanel(VrnDspDbObjectClass *Object) = 0;
    // Hides Object, puts it under interactive transformation and opens the
    // transform panel editing its key frames.
    virtual void OpenKeyFrameEditor(VrnDspDbObjectClass *Object) = 0;
    // Reopens the manager in a view mode (VrnDspAnimGraphKind); Object for
    // the single-object view. The current graph is deleted by it.
    virtual void ReopenManager(int Kind, VrnDspDbObjectClass *Object) = 0;
    virtual void Information(const std::string &Text) = 0;
    // "Attention!" with up to three lines; true for OK.
    virtual bool Confirm(const std::string &First, const std::string &Second,
                         const std::string &Third) = 0;
    virtual void FocusFrame() = 0;
    virtual void RefreshAll() = 0;
};

enum VrnDspAnimGraphKind : int {
    kVrnDspAnimGraphSingleObject = 1,
    kVrnDspAnimGraphAllObjects = 2,
    kVrnDspAnimGraphWindowProps = 3
};

struct VrnDspAnimTimeRange {
    double Start = 0.0;
    double End = 0.0;
};

inline constexpr const char *kVrnDspAnimSelectFirst = "Please select an interval first.";
inline constexpr const char *kVrnDspAnimMultipleIntervals =
    "Editing multiple intervals is currently not supported.";
inline constexpr const char *kVrnDspAnimTransformItem = "Transform";

class VrnDspAnimGraphClass
{
  public:
    explicit VrnDspAnimGraphClass(VrnDspAnimGraphHost &Host) : Host(Host) {}
    virtual ~VrnDspAnimGraphClass() = default;
    VrnDspAnimGraphClass(const VrnDspAnimGraphClass &) = delete;
    VrnDspAnimGraphClass &operator=(const VrnDspAnimGraphClass &) = delete;

    // Names and intervals in item order, the two lists of the same length.
    virtual std::vector<std::string> GetItemNames() = 0;
    virtual std::vector<VrnDspAnimTimeRange> GetItemTimeRanges() = 0;
    virtual std::string GetName() const = 0;
    virtual int GetKind() const = 0;
    virtual bool CanAddDisplayPropAnimation() const = 0;
    virtual void AddDisplayPropAnimation() = 0;
    virtual bool CanAddTransformAnimation() const = 0;
    virtual bool LacksTransformAnimation() const = 0;
    virtual void AddTransformAnimation() = 0;
    // Selection: item indices. Requests that change animations end by
    // reopening the manager, which deletes this graph: nothing of it is
    // touched afterwards.
    virtual void EditAnimation(std::vector<int> Selection) = 0;
    virtual void RemoveAnimation(std::vector<int> Selection) = 0;
    virtual bool CanChangeDomain() const = 0;
    virtual bool HasPropertyItems() const = 0;
    virtual void SetItemDomain(int Index, double Start, double End) = 0;
    // The object of a single-object graph, else null.
    virtual VrnDspDbObjectClass *Object() const { return nullptr; }

  protected:
    // Editing takes one interval: its index, or -1 after telling the user
    // that none (NoneText) or several were selected.
    int SingleSelection(const std::vector<int> &Selection,
                        const char *NoneText = kVrnDspAnimSelectFirst)
    {
        if (Selection.empty()) {
            Host.Information(NoneText);
            return -1;
        }
        if (Selection.size() > 1) {
            Host.Information(kVrnDspAnimMultipleIntervals);
            return -1;
        }
        return Selection.front();
    }

    VrnDspAnimGraphHost &Host;
};

std::unique_ptr<VrnDspAnimGraphClass> VrnDspNewWindowPropsGraph(VrnDspAnimGraphHost &Host);
std::unique_ptr<VrnDspAnimGraphClass> VrnDspNewAllObjectsGraph(VrnDspAnimGraphHost &Host);
std::unique_ptr<VrnDspAnimGraphClass> VrnDspNewSingleObjectGraph(VrnDspAnimGraphHost &Host,
                                                                 VrnDspDbObjectClass *Object);

// The times of the key frames stored on Object (attribute 190), in order;
// empty when it has none.
std::vector<double> VrnDspAnimStoredKeyTimes(const VrnDspDbObjectClass *Object);

#endif
