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
    // Installs the scene files' hooks again (the Explorer installs its own
    // when it is built; the frame's keep its tree operations).
    void InstallSceneFileHooks();

  private:
    struct Adapters;
    std::unique_ptr<Adapters> Installed;
};

#endif
