// The parameter dialogs that are a grid of check boxes (and, for saving STL,
// a real-number format): IGES load, STL load and save, OBJ load and save.
#ifndef VRN_DSP_WX_DLG_FILE_PARAMS_CHECKS_H
#define VRN_DSP_WX_DLG_FILE_PARAMS_CHECKS_H

#include "VrnDspWxDlgFileParams.h"

class VrnDspWxDlgLoadIGESFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    explicit VrnDspWxDlgLoadIGESFileParamsClass(wxWindow *Parent = nullptr);
};

class VrnDspWxDlgLoadSTLFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    explicit VrnDspWxDlgLoadSTLFileParamsClass(wxWindow *Parent = nullptr);
};

class VrnDspWxDlgSaveSTLFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    explicit VrnDspWxDlgSaveSTLFileParamsClass(wxWindow *Parent = nullptr);
};

class VrnDspWxDlgLoadOBJFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    explicit VrnDspWxDlgLoadOBJFileParamsClass(wxWindow *Parent = nullptr);
};

class VrnDspWxDlgSaveOBJFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    explicit VrnDspWxDlgSaveOBJFileParamsClass(wxWindow *Parent = nullptr);
};

#endif
