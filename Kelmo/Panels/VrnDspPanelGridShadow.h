// The grid and shadow panel: which axis planes are drawn, where and how
// large, their colours and transparency, the shadows' colours and
// projection, and the snapping steps of picks and interactive transforms.
// It edits a working copy of the settings and publishes it into the scene
// database's record after every change; the frame keeps the copy Cancel
// restores. One such panel at a time.
#ifndef VRN_DSP_PANEL_GRID_SHADOW_H
#define VRN_DSP_PANEL_GRID_SHADOW_H

#include <array>

#include "VrnDspPropertyPanel.h"
#include "VrnDspSettingsRecords.h"

class wxCheckBox;
class wxSpinCtrl;
class VrnDspWxBitmapButton;

class VrnDspPanelGridShadowClass : public VrnDspPropertyPanelClass
{
  public:
    static constexpr int kWindowId = 13500;
    // Control ids.
    enum : int {
        kXYPlaneId = 13501,
        kXZPlaneId,
        kYZPlaneId,
        kAllPlanesId,
        kRelativeId,
        kFixedSizeId,
        kXYPositionId,
        kYZPositionId,
        kXZPositionId,
        kAllPositionsId,
        kTransparencyId,
        kPlaneSizeId,
        kXYColourId,
        kYZColourId,
        kXZColourId,
        kAllColoursId,
        kXYShadowId,
        kYZShadowId,
        kXZShadowId,
        kAllShadowsId,
        kOrthogonalId,
        kSnapId,
        kTranslationStepId,
        kRotationStepId,
        kScaleFactorId,
        kScaleStepsId,
        kScaleStepId,
        kHighlightId,
        kHighlightEveryId,
        kGridColourId
    };
    static_assert(kGridColourId == 13530, "the ids run without a gap");

    // Published: the scene database's record that every change is copied to.
    VrnDspPanelGridShadowClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host,
                               VrnDspGridShadowPropsStruct &Published);

    // Shows Record; a copy becomes the working record.
    void SetGridShadow(const VrnDspGridShadowPropsStruct &Record);
    const VrnDspGridShadowPropsStruct &Working() const { return Record; }
    VrnDspWxRealSpinCtrlClass *TranslationStepField() const { return Real(kTranslationStepId); }
    // 0-3: the "XY", "XZ", "YZ" and "All" plane boxes.
    wxCheckBox *PlaneBox(int Index) const;
    VrnDspWxRealSpinCtrlClass *Real(int Id) const;
    wxSpinCtrl *Integer(int Id) const;
    wxCheckBox *Box(int Id) const;
    VrnDspWxBitmapButton *ColourButton(int Id) const;

    // Ok keeps what was published; Cancel from the page's tab asks first.
    void CancelAndClose(wxEvent &Event) override;

  private:
    VrnDspWxRealSpinCtrlClass *MakeReal(int Id, double Minimum, double Maximum, double Small,
                                        double Large);
    wxSpinCtrl *MakeInteger(int Id);
    wxCheckBox *MakeBox(int Id, const char *Label);
    VrnDspWxBitmapButton *MakeSwatch(int Id);
    void OnCheckBox(wxCommandEvent &Event);
    void OnTextChange(int Id);
    void OnBtnColor(wxCommandEvent &Event);
    VrnDspRGBColorStruct MeanOfRow(int FirstId);
    void ShowSwatchRow(int FirstId);
    void ShowSwatches();
    void ShowScaleStep();
    void Publish();

    VrnDspGridShadowPropsStruct &Published;
    VrnDspGridShadowPropsStruct Record{};
};

#endif
