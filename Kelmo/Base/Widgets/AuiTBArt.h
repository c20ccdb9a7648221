// The art of a menu-tab tool bar that has a background colour of its own:
// its background is a horizontal gradient from the start colour at the left
// edge to the end colour at the right; everything else is the platform's art.
#ifndef KELMO_BASE_WIDGETS_AUI_TB_ART_H
#define KELMO_BASE_WIDGETS_AUI_TB_ART_H

#include <wx/aui/auibar.h>
#include <wx/colour.h>

class AuiTBArt : public wxAuiDefaultToolBarArt
{
  public:
    AuiTBArt() = default;

    // A new art with the default colours (the colours are not copied).
    wxAuiToolBarArt *Clone() override;
    void DrawBackground(wxDC &Dc, wxWindow *Window, const wxRect &Rect) override;
    // The same colour twice gives a plain fill.
    void SetColours(wxColour Start, wxColour End);

  private:
    wxColour StartColour{192, 192, 192};
    wxColour EndColour{192, 192, 192};
};

#endif
