// The interfaces through which the lower parts of the program reach the main
// frame (log and configuration, bindings, dialogs, widgets, scene, views'
// modelling calls, interpreter), each served by the frame and installed
// while the frame exists.
#ifndef VRN_DSP_FRAME_HOSTS_H
#define VRN_DSP_FRAME_HOSTS_H

#include <map>
#include <memory>
#include <string>

class VrnDspFrameClass;
class VrnDspWxDlgBindInfoClass;

class VrnDspFrameHostsClass
{
  public:
    explicit VrnDspFrameHostsClass(VrnDspFrameClass &Frame);
    // Uninstalls every host it installed.
    ~VrnDspFrameHostsClass();
    VrnDspFrameHostsClass(const VrnDspFrameHostsClass &) = delete;
    VrnDspFrameHostsClass &operator=(const VrnDspFrameHostsClass &) = delete;

    // The information windows of help pages, by key (reused ones).
    std::map<std::string, VrnDspWxDlgBindInfoClass *> HelpWindows;

  private:
    struct Adapters;
    std::unique_ptr<Adapters> Installed;
};

#endif
