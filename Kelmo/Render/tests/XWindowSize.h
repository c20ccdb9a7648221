// The size of an X window as the X server has it, kept apart from the
// toolkit's headers (Xlib's macros clash with their names).
#ifndef KELMO_RENDER_X_WINDOW_SIZE_H
#define KELMO_RENDER_X_WINDOW_SIZE_H

// Display is the toolkit's X display (null without one), Window the X
// window's id. False, with nothing written, when there is no such window.
bool VrnDspXWindowSize(void *Display, unsigned long Window, int *Width, int *Height);

#endif
