// A popup menu of choices (labels separated by ";", "-" a separator) on the
// main frame, for plug-ins and the frame's own questions.
#ifndef VRN_DSP_CHOICE_POPUP_H
#define VRN_DSP_CHOICE_POPUP_H

#include <wx/string.h>

class wxWindow;

// Shows the choices at (X, Y) of Frame's client area (at the mouse when both
// are -1) and waits: the chosen item's index (separators not counted), -1
// when nothing was chosen or Labels is empty (then nothing is shown). In
// test mode nothing is shown: the queued answer is the index chosen.
int VrnDspPopupMenuFromList(wxWindow *Frame, const wxString &Labels, int X, int Y);

#endif
