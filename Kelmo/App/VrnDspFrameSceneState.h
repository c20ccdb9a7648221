// What scene files keep of the frame's windows: each view's display
// properties (named text and curves) and camera, and the scene icon. The
// scene files' hooks call these; they use only what the frame hands out.
#ifndef VRN_DSP_FRAME_SCENE_STATE_H
#define VRN_DSP_FRAME_SCENE_STATE_H

#include <optional>
#include <string>
#include <vector>

#include "VrnDspSceneFileHooks.h"

class VrnDspFrameClass;
class VrnDspViewFrame;
struct VPObjectStruct;

// Each view's display properties as named text with their curves, and its
// camera image, in window order (the caller frees the curve lists).
std::vector<VrnDspWindowStateText> VrnDspEncodeWindowStates(const VrnDspViewFrame &Frame);
// View Window takes the named text and the curves (a bad index: nothing).
void VrnDspDecodeWindowState(const VrnDspViewFrame &Frame, int Window, const std::string &Text,
                             const VPObjectStruct *AnimProps);
// View i takes camera text i ("" keeps its camera); with no text at all the
// active scene's first camera is shown.
void VrnDspDecodeWindowCameras(VrnDspFrameClass &Frame, const std::vector<std::string> &Texts);
// The active view, without lights, cameras, grid and axes, as the scene
// icon's hexadecimal JPEG text; none without a view.
std::optional<std::string> VrnDspEncodeSceneIcon(VrnDspFrameClass &Frame);

#endif
