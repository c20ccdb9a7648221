// The main frame's status bar: four fields side by side (the report of the
// last operation, the picked point, the rendering rate, the mouse state),
// proportional at first, and a tool tip that explains them with their
// current texts.
#ifndef VRN_DSP_STATUS_BAR_H
#define VRN_DSP_STATUS_BAR_H

#include <array>

#include <wx/statusbr.h>

class VrnDspStatusBarClass : public wxStatusBar
{
  public:
    static constexpr int kFieldCount = 4;
    static constexpr std::array<int, kFieldCount> kInitialWidths{-35, -25, -20, -10};

    explicit VrnDspStatusBarClass(wxWindow *Frame);

    // Widens the field (to a fixed width) when Text would not fit, and then
    // narrows fixed fields that are more than 10 pixels wider than their
    // texts. Does not set the text.
    void FitFieldToText(const wxString &Text, int Field);
    // The four widths again as they started (proportional).
    void ResetFieldWidths();
    const std::array<int, kFieldCount> &FieldWidths() const { return Widths; }
    const wxString &ToolTipText() const { return TipText; }
    // Rebuilds the tool tip from the fields' texts.
    void RefreshToolTip();

  private:
    void UpdateToolTip(wxMouseEvent &Event);
    int TextWidth(const wxString &Text);
    void ApplyWidths();

    std::array<int, kFieldCount> Widths = kInitialWidths;
    wxString TipText;
};

#endif
