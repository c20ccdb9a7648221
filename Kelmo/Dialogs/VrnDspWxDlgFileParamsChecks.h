// The parameter dialogs that are a grid of check boxes (and, for saving STL,
// a real-number format): IGES load, STL load and save, OBJ load and save.
#ifndef VRN_DSP_WX_DLG_FILE_PARAMS_CHECKS_H
#define VRN_DSP_WX_DLG_FILE_PARAMS_CHECKS_H

#include "VrnDspWxDlgFileParams.h"

class VrnDspWxDlgLoadIGESFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    VrnDspWxDlgLoadIGESFileParamsClass();
};

class VrnDspWxDlgLoadSTLFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    VrnDspWxDlgLoadSTLFileParamsClass();
};

class VrnDspWxDlgSaveSTLFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    VrnDspWxDlgSaveSTLFileParamsClass();
};

class VrnDspWxDlgLoadOBJFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    VrnDspWxDlgLoadOBJFileParamsClass();
};

class VrnDspWxDlgSaveOBJFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  public:
    VrnDspWxDlgSaveOBJFileParamsClass();
};

#endif
