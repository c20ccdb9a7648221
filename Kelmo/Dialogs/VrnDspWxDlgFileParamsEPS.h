// The EPS save parameter dialog: font, background colour, colour output,
// clip box, widened polyline ends, line and point sizes, print size and depth
// cueing. Controls that a cleared box makes meaningless are disabled.
#ifndef VRN_DSP_WX_DLG_FILE_PARAMS_EPS_H
#define VRN_DSP_WX_DLG_FILE_PARAMS_EPS_H

#include <vector>

#include "VrnDspWxDlgFileParams.h"

class VrnDspWxBitmapButton;

class VrnDspWxDlgSaveEPSFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    explicit VrnDspWxDlgSaveEPSFileParamsClass(wxWindow *Parent = nullptr);

  protected:
    void UpdateMoreControls() override;

  private:
    void OnFont(wxCommandEvent &Event);
    void OnColour(wxCommandEvent &Event);
    void ApplyEnablingRules();
    void ShowBackgroundSwatch();

    wxTextCtrl *FontNameCtrl = nullptr;
    wxCheckBox *ColorPSCheck = nullptr;
    VrnDspWxBitmapButton *ColourButton = nullptr;
    std::vector<wxWindow *> ClipFields;
    std::vector<wxWindow *> WidenFields;
    std::vector<wxWindow *> DepthFields;
};

#endif
