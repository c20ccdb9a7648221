// Small widget helpers shared by the panels, dialogs and windows: the blank
// placeholder label, toolkit strings to UTF-8, the static-box sizer with a red
// label and the mixin that gives text-like windows settable colours and font
// size. The panel title and the list popup have files of their own
// (VrnDspWidgetsPanelTitle.h, VrnDspWidgetsListPopup.h).
#ifndef VRN_DSP_WIDGETS_H
#define VRN_DSP_WIDGETS_H

#include <string>

#include <wx/sizer.h>
#include <wx/string.h>

class wxWindow;

// 23 spaces: the label of "nothing chosen" in the object picker and of blank
// menu entries.
inline constexpr const char *kVrnDspBlankPlaceholder = "                       ";
const wxString &VrnDspBlankLabel();

// The text as UTF-8 for the kernel and the C library; empty when it cannot
// be converted (a code point that UTF-8 cannot carry).
std::string VrnDspWxStr2Char(const wxString &Text);

// A static-box sizer whose box label is drawn in red (200, 0, 0); the box's
// own colour, so the children keep theirs.
class VrnDspColoredStaticBoxSizer : public wxStaticBoxSizer
{
  public:
    VrnDspColoredStaticBoxSizer(int Orientation, wxWindow *Parent, const wxString &Label);
};

// Mixed into text-like windows (script editor, hierarchy and dependency
// windows): colours and font size through the toolkit window it belongs to.
// Colours are three bytes red, green, blue, taken with alpha 255.
class VrnDspWxTextBasedWindowClass
{
  public:
    virtual ~VrnDspWxTextBasedWindowClass() = 0;
    virtual void SetBackgroundColour(const unsigned char *Rgb);
    virtual void SetFontSize(int PointSize);
    virtual void SetTextColour(const unsigned char *Rgb);

  private:
    // The toolkit window this mixin is part of; null when it is mixed into
    // something that is no window.
    wxWindow *Window();
};

#endif
