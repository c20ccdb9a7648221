// The INP and MSH save parameter dialogs (finite-element files): samples,
// tolerance, real-number format, Bezier conversion and, for MSH, element kinds.
#ifndef VRN_DSP_WX_DLG_FILE_PARAMS_FEM_H
#define VRN_DSP_WX_DLG_FILE_PARAMS_FEM_H

#include "VrnDspWxDlgFileParams.h"

struct VrnDspSaveINPFileParamsStruct;

// What the two dialogs share.
class VrnDspWxDlgSaveFEMFileParamsClass : public VrnDspWxDlgFileParamsClass
{
  protected:
    using VrnDspWxDlgFileParamsClass::VrnDspWxDlgFileParamsClass;
    // The samples row (with "Bezier Only" when BezierInSamplesRow) and the
    // tolerance and real-format row.
    void AddSharedRows(VrnDspSaveINPFileParamsStruct &Block, bool BezierInSamplesRow);
};

class VrnDspWxDlgSaveINPFileParamsClass : public VrnDspWxDlgSaveFEMFileParamsClass
{
  public:
    explicit VrnDspWxDlgSaveINPFileParamsClass(wxWindow *Parent = nullptr);
};

class VrnDspWxDlgSaveMSHFileParamsClass : public VrnDspWxDlgSaveFEMFileParamsClass
{
  public:
    explicit VrnDspWxDlgSaveMSHFileParamsClass(wxWindow *Parent = nullptr);
};

#endif
