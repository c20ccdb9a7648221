// The interfaces through which the lower parts reach the frame's view
// windows and scenes: the cameras' view hooks, the scene files' window and
// scene hooks, the input stacks and the hand-over of generic events. The
// frame owns one instance; it installs them and removes them when it goes.
#ifndef VRN_DSP_FRAME_VIEW_HOSTS_H
#define VRN_DSP_FRAME_VIEW_HOSTS_H

#include <memory>

class VrnDspFrameClass;
class VrnDspSceneFileHooks;

class VrnDspFrameViewHostsClass
{
  public:
    explicit VrnDspFrameViewHostsClass(VrnDspFrameClass &Frame);
    ~VrnDspFrameViewHostsClass();
    VrnDspFrameViewHostsClass(const VrnDspFrameViewHostsClass &) = delete;
    VrnDspFrameViewHostsClass &operator=(const VrnDspFrameViewHostsClass &) = delete;

    // The tree windows install scene-file hooks of their own for the tree
    // items; the frame's hooks take their place again and hand the tree
    // items' part to Tree (null: no tree windows).
    void TakeTreeFileHooks(VrnDspSceneFileHooks *Tree);

  private:
    struct Adapters;
    std::unique_ptr<Adapters> Installed;
};

#endif
