// The jog scroll bar of the panels: a horizontal scroll bar whose thumb rests
// at its centre edits a real value by how far the thumb is pulled, and a
// label beside it shows the value.
#ifndef VRN_DSP_JOG_SCROLL_BAR_H
#define VRN_DSP_JOG_SCROLL_BAR_H

class wxScrollBar;
class wxStaticText;

// One jog step from the thumb's position (VrnDspJogValue), then the label
// shows Value in the printf Format (one conversion of a real) and
// LastPosition becomes the thumb's position. Without scroll bar or label
// "VrnDspScrollUpdate: NULL Parameters.\n" is logged at level 2.
void VrnDspScrollUpdate(wxScrollBar *ScrollBar, wxStaticText *Label, int *LastPosition,
                        double *Value, const char *Format, double Step, double Minimum,
                        double Maximum);

// Puts the thumb back at its rest position (19) and records it.
void VrnDspScrollReset(wxScrollBar *ScrollBar, int *LastPosition);

#endif
