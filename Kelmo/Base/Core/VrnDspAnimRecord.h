// The program's animation playback record, reset after every command-line
// parse and driven by the animation player.
#ifndef VRN_DSP_ANIM_RECORD_H
#define VRN_DSP_ANIM_RECORD_H

#include "anim.h"

GMAnimationStruct &VrnDspProgramAnimRecord();

#endif
