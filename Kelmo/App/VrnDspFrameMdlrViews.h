// The view services for plug-ins over the frame's view windows: matrices,
// projections, camera, picking, the mouse cursor and offscreen windows of
// the active view.
#ifndef VRN_DSP_FRAME_MDLR_VIEWS_H
#define VRN_DSP_FRAME_MDLR_VIEWS_H

#include <memory>

class VrnDspFrameClass;
class VrnMdlrViewHost;

std::unique_ptr<VrnMdlrViewHost> VrnDspMakeFrameMdlrViews(VrnDspFrameClass &Frame);

#endif
