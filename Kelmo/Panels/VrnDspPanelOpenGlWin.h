// The graphics-window properties panel: projection, transformation space,
// fog, anti-aliasing, background colours and gradient, ambient light, two
// lights, display lists, clipping planes and (with the shader renderer) the
// shading style of the active view window. The panel edits its own copy of
// the window's record; every change is pushed at once to the active window
// through the host. GUI thread only.
#ifndef VRN_DSP_PANEL_OPEN_GL_WIN_H
#define VRN_DSP_PANEL_OPEN_GL_WIN_H

#include <array>

#include "VrnDspOglWindowProps.h"
#include "VrnDspPropertyPanel.h"

class wxCheckBox;
class wxChoice;
class wxRadioBox;
class VrnDspAnimatableRGBAClass;
class VrnDspWxRefBitmapButton;
class VrnDspWxRefRealSpinCtrl;

class VrnDspPanelOpenGlWinClass : public VrnDspPropertyPanelClass
{
  public:
    static constexpr int kPanelId = 19500;

    // The bound controls stand for the members of the panel's own record,
    // which lives as long as they do (a view window may close first).
    VrnDspPanelOpenGlWinClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host);

    // Shows Props (copied into the panel's record); Apply: the record is
    // then pushed to the active window. Does nothing while it runs already.
    void SetWindowProps(const VrnDspOglWindowPropsClass &Props, bool Apply);
    // The first background swatch is "Top Lft" and the three corner buttons
    // enabled exactly when On.
    void SetGradientMode(bool On);

    const VrnDspOglWindowPropsClass &Record() const { return Props; }
    // 0 Z near, 1 Z far, 2 field of view, 3 fog density.
    VrnDspWxRefRealSpinCtrl *Field(int Index) const { return Fields[static_cast<size_t>(Index)]; }
    // Null while the shader renderer is off.
    wxChoice *ShadingChoice() const { return Shading; }

    // A request from the notebook tab asks first; the Cancel button does not.
    void CancelAndClose(wxEvent &Event) override;

  private:
    void BuildControls();
    void OnRadio(wxCommandEvent &Event);
    void OnColourButton(wxCommandEvent &Event);
    void Apply();
    void ShowSwatch(int Id);
    // The member a colour button stands for, and its label now.
    VrnDspAnimatableRGBAClass *ColourMember(int Id);
    const char *ColourLabel(int Id) const;

    VrnDspOglWindowPropsClass Props;
    bool Ready = false;
    wxRadioBox *View = nullptr;
    wxRadioBox *Space = nullptr;
    wxRadioBox *DepthCue = nullptr;
    wxRadioBox *AntiAlias = nullptr;
    wxRadioBox *TwoLights = nullptr;
    wxRadioBox *DisplayLists = nullptr;
    wxCheckBox *Gradient = nullptr;
    wxChoice *Shading = nullptr;
    std::array<VrnDspWxRefRealSpinCtrl *, 4> Fields{};
    std::array<VrnDspWxRefBitmapButton *, 6> Swatches{}; // 19501-19504, ambient, fog
};

#endif
