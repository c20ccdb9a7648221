/*
 * Holds one process-wide pointer to the installed host and hands callers that host, or a static
 * default when none is installed. The default's confirmation dialog merges its lines into one
 * message and maps the yes/no answer to the program's dialog ids.
 */
#include "VrnDspWidgetsHost.h"

#include "VrnDspBindingsPromptsWx.h"
#include "VrnDspWidgets.h"

namespace
{

VrnDspWidgetsHost *&InstalledHost()
{
    static VrnDspWidgetsHost *host = nullptr;
    return host;
}

} // namespace

int VrnDspWidgetsHost::ShowConfirmDialog(wxWindow *Parent, const wxString &Line1,
                                         const wxString &Line2, const wxString &Line3, bool YesNo)
{
    wxString text;
    // Empty lines leave no gap: "A", "" and "B" become "A", a newline and "B".
    for (const wxString *line : {&Line1, &Line2, &Line3})
        if (!line->empty())
            text += (text.empty() ? wxString() : wxString("\n")) + *line;
    return VrnDspAskConfirmIn(Parent, VrnDspWxStr2Char(text), YesNo) ? kVrnDspDialogOk
                                                                     : kVrnDspDialogCancel;
}

VrnDspWidgetsHost &VrnDspGetWidgetsHost()
{
    static VrnDspWidgetsHost defaults;
    VrnDspWidgetsHost *host = InstalledHost();
    return host != nullptr ? *host : defaults;
}

void VrnDspSetWidgetsHost(VrnDspWidgetsHost *Host)
{
    // Only the pointer is stored, so the host must clear it before it is destroyed.
    InstalledHost() = Host;
}
