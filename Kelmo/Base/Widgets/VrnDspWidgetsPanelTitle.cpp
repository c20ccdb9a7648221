/*
 * Builds a panel's title line and answers double clicks on it. The help text is kept in two forms:
 * the tooltip shows it without its embedded references, while the stored original goes to the
 * host, which uses it to open the help page.
 */
#include "VrnDspWidgetsPanelTitle.h"

#include "VrnDspWidgetsHost.h"

wxString VrnDspStripHelpReferences(const wxString &HelpText)
{
    const wxString marker("\\'");
    wxString result;
    size_t position = 0;
    for (;;) {
        // Each round copies the text before a marker and moves past the next one. In Size\'box\'
        // of it the markers are at 4 and 9, so "Size" is copied and the search resumes at 11 with
        // " of it". With a single marker, as in a\'b, only its two characters go and "ab" remains.
        const size_t start = HelpText.find(marker, position);
        if (start == wxString::npos) {
            result += HelpText.substr(position);
            return result;
        }
        result += HelpText.substr(position, start - position);
        const size_t end = HelpText.find(marker, start + marker.length());
        position = (end == wxString::npos ? start : end) + marker.length();
    }
}

wxBEGIN_EVENT_TABLE(VrnDspWxPanelTitleTextCtrlClass, wxTextCtrl)
    EVT_MOUSE_EVENTS(VrnDspWxPanelTitleTextCtrlClass::OnMouseEvent)
wxEND_EVENT_TABLE()

VrnDspWxPanelTitleTextCtrlClass::VrnDspWxPanelTitleTextCtrlClass(
    bool FunctionTitle, bool Light, bool DarkText, wxWindow *Parent, wxWindowID UnusedId,
    const wxString &Title, const wxString &HelpText, const wxPoint &UnusedPosition,
    const wxSize &Size, long UnusedStyle, const wxString &Name)
    : wxTextCtrl(Parent, wxID_ANY, Title, wxDefaultPosition, Size,
                 wxTE_READONLY | wxTE_CENTRE | wxTE_RICH | wxTE_RICH2, wxDefaultValidator, Name),
      FunctionTitle(FunctionTitle), Light(Light), HelpText(HelpText)
{
    (void)UnusedId;
    (void)UnusedPosition;
    (void)UnusedStyle;
    wxFont font = GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    SetFont(font);
    SetBackgroundColour(Light ? wxColour(230, 230, 230) : wxColour(210, 210, 240));
    const wxColour textColour = DarkText ? wxColour(70, 70, 0) : wxColour(120, 70, 0);
    SetForegroundColour(textColour);
    // Styles apply to text already present; the title was passed to the base constructor, so the
    // range covers all of it.
    SetStyle(0, GetLastPosition(), wxTextAttr(textColour));
    SetToolTip(VrnDspStripHelpReferences(HelpText));
}

// No mouse event goes on: the title cannot be selected or focused with the mouse.
void VrnDspWxPanelTitleTextCtrlClass::OnMouseEvent(wxMouseEvent &Event)
{
    if (Event.GetEventType() != wxEVT_LEFT_DCLICK)
        return;
    // A function title with the light background takes the general route, like the title of any
    // other panel.
    if (FunctionTitle && !Light)
        VrnDspGetWidgetsHost().ShowActiveMdlrFuncHelp();
    else
        VrnDspGetWidgetsHost().ShowPanelHelp(GetValue(), HelpText);
}
