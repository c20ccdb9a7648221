// The title line at the top of every panel: a read-only, centred, bold text
// whose tooltip is its help text. The mouse cannot select or focus it; a left
// double click opens the panel's help.
#ifndef VRN_DSP_WIDGETS_PANEL_TITLE_H
#define VRN_DSP_WIDGETS_PANEL_TITLE_H

#include <wx/textctrl.h>

// The help text without its embedded references: every part from a \' pair up
// to and including the next \' pair is removed; a lone \' pair by itself.
wxString VrnDspStripHelpReferences(const wxString &HelpText);

class VrnDspWxPanelTitleTextCtrlClass : public wxTextCtrl
{
  public:
    // FunctionTitle: the title of a modelling-function panel. Light: the light
    // grey background (230, 230, 230) instead of (210, 210, 240). DarkText:
    // text colour (70, 70, 0) instead of (120, 70, 0). The id, position and
    // style arguments are not used.
    VrnDspWxPanelTitleTextCtrlClass(bool FunctionTitle, bool Light, bool DarkText,
                                    wxWindow *Parent, wxWindowID UnusedId, const wxString &Title,
                                    const wxString &HelpText, const wxPoint &UnusedPosition,
                                    const wxSize &Size, long UnusedStyle, const wxString &Name);
    ~VrnDspWxPanelTitleTextCtrlClass() override = default;

    bool IsFunctionTitle() const { return FunctionTitle; }
    bool IsLight() const { return Light; }
    const wxString &GetHelpText() const { return HelpText; }

  private:
    void OnMouseEvent(wxMouseEvent &Event);

    bool FunctionTitle;
    bool Light;
    wxString HelpText;

    wxDECLARE_EVENT_TABLE();
};

#endif
