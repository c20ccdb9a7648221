/*
 * Fills in missing tool tips by window id, walking the window tree recursively. A control that
 * keeps its own tip still has its children visited.
 */
#include "VrnDspToolTips.h"

#include <wx/tooltip.h>

#include "VrnDspToolTipTable.h"

void VrnDspSetToolTipFromTable(wxWindow *Control)
{
    if (Control == nullptr || Control->GetToolTip() != nullptr)
        return;
    // An id without text is left alone. Bytes are decoded with the current converter, or the C
    // library's.
    if (const char *text = VrnDspToolTipText(Control->GetId()))
        Control->SetToolTip(wxString(text, wxConvCurrent != nullptr ? *wxConvCurrent : wxConvLibc));
}

void VrnDspSetToolTipsOfList(const wxWindowList &Windows)
{
    for (wxWindow *window : Windows) {
        VrnDspSetToolTipFromTable(window);
        if (!window->GetChildren().empty())
            VrnDspSetToolTipsOfList(window->GetChildren());
    }
}

void VrnDspSetToolTipsOfChildren(wxWindow *Window)
{
    if (Window != nullptr)
        VrnDspSetToolTipsOfList(Window->GetChildren());
}
