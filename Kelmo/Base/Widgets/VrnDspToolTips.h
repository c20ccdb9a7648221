// Tool tips of controls from the help-text table (VrnDspToolTipTable.h): a
// control that has a tool tip of its own keeps it.
#ifndef VRN_DSP_TOOL_TIPS_H
#define VRN_DSP_TOOL_TIPS_H

#include <wx/window.h>

// The table's text for the control's window id, when it has no tool tip yet.
void VrnDspSetToolTipFromTable(wxWindow *Control);
// Every window of the list and, depth first, all their children.
void VrnDspSetToolTipsOfList(const wxWindowList &Windows);
// The window's children and theirs (not the window itself).
void VrnDspSetToolTipsOfChildren(wxWindow *Window);

#endif
