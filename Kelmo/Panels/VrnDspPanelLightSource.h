// The light source panel: one light object's switches (active, ambient,
// diffuse, specular), its three colours and its homogeneous position. Every
// change is applied through the frame at once; a switch or a colour refills
// every panel showing the light, a typed position none. Several light panels
// may be open; their controls share ids and each handles only its own.
#ifndef VRN_DSP_PANEL_LIGHT_SOURCE_H
#define VRN_DSP_PANEL_LIGHT_SOURCE_H

#include <array>

#include "VrnDspDbLightParams.h"
#include "VrnDspPropertyPanel.h"

class wxCheckBox;
class VrnDspWxBitmapButton;

class VrnDspPanelLightSourceClass : public VrnDspPropertyPanelClass
{
  public:
    // Control ids, the same in every light panel.
    static constexpr int kActiveId = 14001; // 14001-14004: active, ambient, diffuse, specular
    static constexpr int kAmbientColourId = 14005; // 14005-14007: ambient, diffuse, specular
    static constexpr int kXId = 14008;             // 14008-14011: x, y, z, w

    // WindowId is the panel's own window id.
    VrnDspPanelLightSourceClass(wxWindow *Parent, int WindowId, VrnDspPropertyPanelHost &Host);

    // Shows Record (a copy becomes the working record) and edits Light from now on.
    void SetLight(VrnDspDbObjectLightClass *Light, const VrnDspLightParamsStruct &Record);
    VrnDspDbObjectClass *EditedObject() const override;
    VrnDspDbObjectLightClass *Light() const { return Shown; }
    void ForgetObject() override;
    const VrnDspLightParamsStruct &Working() const { return Record; }
    // 0-3: x, y, z, w.
    VrnDspWxRealSpinCtrlClass *Field(int Index) const { return Fields[static_cast<size_t>(Index)]; }
    // 0-3: active, ambient, diffuse, specular.
    wxCheckBox *Box(int Index) const { return Boxes[static_cast<size_t>(Index)]; }
    // 0-2: ambient, diffuse, specular.
    VrnDspWxBitmapButton *ColourButton(int Index) const
    {
        return ColourButtons[static_cast<size_t>(Index)];
    }

    // Cancel from the page's tab asks first.
    void CancelAndClose(wxEvent &Event) override;

  private:
    void OnCheckBox(wxCommandEvent &Event);
    void OnBtnColor(wxCommandEvent &Event);
    void OnFieldChange();
    void ShowSwatches();

    VrnDspDbObjectLightClass *Shown = nullptr;
    VrnDspLightParamsStruct Record = VrnDspLightParamsDefault();
    std::array<VrnDspWxRealSpinCtrlClass *, 4> Fields{};
    std::array<wxCheckBox *, 4> Boxes{};
    std::array<VrnDspWxBitmapButton *, 3> ColourButtons{};
};

#endif
