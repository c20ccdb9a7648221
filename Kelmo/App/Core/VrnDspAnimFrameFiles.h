// The files one playback writes: their numbered names (frame images and
// geometry; the number goes before the prefix's last '.' with at least four
// digits, or is appended as it is when the prefix has no '.') and the
// geometry of one step.
#ifndef VRN_DSP_ANIM_FRAME_FILES_H
#define VRN_DSP_ANIM_FRAME_FILES_H

#include <string>

// "shot.png", 7 -> "shot0007.png"; "out/frame", 2 -> "out/frame2". A '.' in
// a folder name counts as well ("a.d/frame", 1 -> "a0001.d/frame").
std::string VrnDspAnimFrameFileName(const std::string &Prefix, int Number);

class VrnDspDbObjectSceneClass;

// Writes the scene's top-level objects, each evaluated at Time, to the data
// file FileName; logs "Saved geometry file into ..." or, when the file
// cannot be opened, the error "Failed to open geometry file ..." and
// returns false.
bool VrnDspAnimWriteGeometryFrame(VrnDspDbObjectSceneClass *Scene, const std::string &FileName,
                                  double Time);

#endif
