// Unsaved work in the scenes: set when a scene's geometry is added, removed,
// renamed or replaced; cleared when the scenes are saved. A load leaves it as
// it was (what a file brings is saved already). Exits ask while it is set.
#ifndef VRN_DSP_UNSAVED_WORK_H
#define VRN_DSP_UNSAVED_WORK_H

bool VrnDspSceneChanged();
void VrnDspSetSceneChanged(bool Changed);

#endif
