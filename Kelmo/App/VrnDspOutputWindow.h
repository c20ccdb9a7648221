// One of the frame's three output windows: a read-only text window that
// log texts are appended to in their level's colour, scrolled to the end and
// repainted at once. Text that arrives while the page is not in front of its
// notebook marks the page title with "*" until the page is selected.
#ifndef VRN_DSP_OUTPUT_WINDOW_H
#define VRN_DSP_OUTPUT_WINDOW_H

#include <string>

#include <wx/textctrl.h>

class VrnDspOutputWindowClass : public wxTextCtrl
{
  public:
    VrnDspOutputWindowClass(wxWindow *Parent, int Id, const wxSize &Size);

    // Appends Text (UTF-8) in Colour (an unset colour keeps the default) and
    // scrolls to it.
    void AppendColouredText(const std::string &Text, const wxColour &Colour);
    // The line before the last one (the last being what follows the final
    // line break); empty while the window holds a single line.
    const std::string &PreviousLine() const { return LineBeforeLast; }
    // Everything appended, as UTF-8.
    std::string AllText() const;
    // Adds or drops the "*" at the end of the page title.
    void SetUnread(bool Unread);

  private:
    std::string LineBeforeLast;
    std::string LastLine;
};

#endif
