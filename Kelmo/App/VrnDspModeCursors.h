// The built-in pictures of the view windows' eight interaction-mode cursors.
#ifndef VRN_DSP_MODE_CURSORS_H
#define VRN_DSP_MODE_CURSORS_H

// The 32 x 32 XPM picture of mode 1 to 8 (grey 128, 128, 128 is
// transparent), null for any other mode.
const char *const *VrnDspModeCursorXpm(int Mode);

#endif
