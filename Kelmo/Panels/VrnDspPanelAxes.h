// The axes panel: which of the loaded axes variants the scene shows, whether
// it is shown and its uniform scale. Every change writes the whole state into
// the scene database's record through the host, which applies it and redraws
// the views. GUI thread only.
#ifndef VRN_DSP_PANEL_AXES_H
#define VRN_DSP_PANEL_AXES_H

#include <string>
#include <vector>

#include "VrnDspPropertyPanel.h"
#include "VrnDspSettingsRecords.h"

class wxCheckBox;
class wxChoice;

class VrnDspPanelAxesClass : public VrnDspPropertyPanelClass
{
  public:
    static constexpr int kPanelId = 10000;

    // Variants: the entry of each axes variant, in the database's order.
    // Target: the record every change is written to (not owned; may be null).
    VrnDspPanelAxesClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host,
                         const std::vector<std::string> &Variants,
                         VrnDspAxesPropsStruct *Target);
    // Shows State; writes nothing.
    void SetAxes(const VrnDspAxesPropsStruct &State);
    const VrnDspAxesPropsStruct &State() const { return Axes; }

    // A request from the notebook tab asks first; the Cancel button does not.
    void CancelAndClose(wxEvent &Event) override;

  private:
    void Apply();

    VrnDspAxesPropsStruct Axes{0, 1, {0, 0, 0}, 1.0};
    VrnDspAxesPropsStruct *Target;
    wxChoice *TypeChoice;
    wxCheckBox *VisibleBox;
    VrnDspWxRealSpinCtrlClass *ScaleField;
    bool Filled = false;
};

// The entry of the I-th variant (from 1): its text attribute 416 when it has
// a non-empty one, else its display name, else "Axes I".
std::string VrnDspAxesVariantEntry(const char *TextAttribute, bool HasTextAttribute,
                                   const std::string &DisplayName, int I);

#endif
