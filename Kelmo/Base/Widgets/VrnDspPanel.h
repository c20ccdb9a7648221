// The base class of every docked panel and modelling-function panel: a
// scrolled panel with the layout units that derived panels size their
// controls in, the two close requests that the notebook's tabs and the
// panels' own OK and Cancel buttons send, and the shared question before
// dropping edited settings.
#ifndef VRN_DSP_PANEL_H
#define VRN_DSP_PANEL_H

#include <wx/event.h>
#include <wx/scrolwin.h>

class VrnDspPanelClass : public wxScrolledWindow
{
  public:
    // A style with neither wxHSCROLL nor wxVSCROLL gets both; the window name
    // is "panel". The layout units are measured here, once, with the font the
    // panel has now.
    VrnDspPanelClass(wxWindow *Parent, wxWindowID Id, const wxPoint &Position, const wxSize &Size,
                     long Style);
    ~VrnDspPanelClass() override = default;

    // Keep the edited settings and close the panel; the base class does nothing.
    virtual void AcceptAndClose(wxEvent &Event);
    // Drop the edited settings, restore those from when the panel opened and
    // close it; the base class does nothing.
    virtual void CancelAndClose(wxEvent &Event);

    // Asks "Are you sure you want to cancel new settings and close panel?";
    // true only when the user answers "Yes".
    bool ConfirmCancel();

    // The character height plus 3, and the average character width, in pixels.
    int GetLineHeight() const { return LineHeight; }
    int GetLayoutCharWidth() const { return CharWidth; }

  protected:
    int LineHeight;
    int CharWidth;
};

#endif
