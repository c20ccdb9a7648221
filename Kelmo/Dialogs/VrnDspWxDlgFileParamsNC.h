// The G-code load and save parameter dialogs.
#ifndef VRN_DSP_WX_DLG_FILE_PARAMS_NC_H
#define VRN_DSP_WX_DLG_FILE_PARAMS_NC_H

#include "VrnDspWxDlgFileParams.h"

// These two dialogs add only a constructor with an optional parent to the shared file-parameter
// dialog, one for loading and one for saving.
class VrnDspWxDlgLoadNCFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    explicit VrnDspWxDlgLoadNCFileParamsClass(wxWindow *Parent = nullptr);
};

class VrnDspWxDlgSaveNCFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    explicit VrnDspWxDlgSaveNCFileParamsClass(wxWindow *Parent = nullptr);
};

#endif
