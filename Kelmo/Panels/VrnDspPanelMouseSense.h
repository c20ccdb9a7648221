// The mouse sensitivity panel: three jog bars that scale the mouse, wheel
// and alternative factors of every view window, and the alternative mode.
// Each change takes effect at once and stays; there is no Cancel, only
// "Close". GUI thread only.
#ifndef VRN_DSP_PANEL_MOUSE_SENSE_H
#define VRN_DSP_PANEL_MOUSE_SENSE_H

#include <array>

#include "VrnDspPropertyPanel.h"
#include "VrnDspSettingsRecords.h"

class wxCheckBox;
class wxScrollBar;
class wxScrollEvent;
class wxStaticText;

class VrnDspPanelMouseSenseClass : public VrnDspPropertyPanelClass
{
  public:
    static constexpr int kPanelId = 16500;

    // Target: the database's record the mode check box writes (not owned).
    VrnDspPanelMouseSenseClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host,
                               VrnDspMouseSensePropsStruct *Target);
    // Shows Record; changes neither the database nor the views.
    void SetSensitivity(const VrnDspMouseSensePropsStruct &Record);
    const VrnDspMouseSensePropsStruct &Values() const { return Panel; }
    wxScrollBar *Bar(VrnDspMouseFactor Which) const { return Bars[Index(Which)]; }
    wxStaticText *Label(VrnDspMouseFactor Which) const { return Labels[Index(Which)]; }
    wxCheckBox *ModeBox() const { return Mode; }

    // The tab's cancel request does nothing: edits are kept as made.
    void CancelAndClose(wxEvent &Event) override;

  private:
    static size_t Index(VrnDspMouseFactor Which) { return static_cast<size_t>(Which); }
    void OnScroll(wxScrollEvent &Event);
    double &Factor(size_t Index);

    VrnDspMouseSensePropsStruct Panel{1.0, 1.0, 0.1, 0, {0, 0, 0, 0}};
    VrnDspMouseSensePropsStruct *Target;
    std::array<wxScrollBar *, 3> Bars{};
    std::array<wxStaticText *, 3> Labels{};
    std::array<int, 3> Positions{};
    wxCheckBox *Mode;
};

#endif
