// Files dropped on the main window: the frame's side of the drop rules (test
// scripts, Ant Nest documents and geometry go to the shell's loaders).
#ifndef VRN_DSP_FRAME_DROPS_H
#define VRN_DSP_FRAME_DROPS_H

#include <memory>

#include "VrnDspFileDrops.h"

class VrnDspFrameClass;

// Makes the frame's drop host and sets the frame's file drop target on it;
// the frame keeps the host as long as it lives.
std::unique_ptr<VrnDspFileDropHost> VrnDspInstallFrameFileDrops(VrnDspFrameClass &Frame);

#endif
