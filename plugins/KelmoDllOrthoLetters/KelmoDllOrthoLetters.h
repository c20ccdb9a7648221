// Ortho letters: two texts turned into a row of sculptures, each showing a
// character of the first text from the front and the paired character of
// the second from the side.
#ifndef KELMO_DLL_ORTHO_LETTERS_H
#define KELMO_DLL_ORTHO_LETTERS_H

#include "KelmoDllExtensions.h"
#include "KelmoMdlrDllListVals.h"
#include "VrnMdlrKitData.h"

class VrnMdlrOrthoLettersLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrOrthoLettersLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrOrthoLettersLclClass() override;

    VrnMdlrOptionsParamStruct OutputType;
    VrnMdlrOptionsParamStruct Joints; // read, used by no computation
    wchar_t *Text1 = nullptr;
    char *Font1 = nullptr;
    VrnMdlrOptionsParamStruct Style1;
    double Spacing1 = 0;
    wchar_t *Text2 = nullptr;
    char *Font2 = nullptr;
    VrnMdlrOptionsParamStruct Style2;
    double Spacing2 = 0;
    double Tolerances[3] = {0.25, 1e-8, 0.1}; // subdivision, numeric, step size
    int ZScaling = 0;
    KelmoMdlrDllListValsClass *Matcher; // owned
    VrnMdlrFuncInfoStruct *FuncInfo = nullptr;
};

void VrnMdlrOrthoLetters(VrnMdlrFuncInfoStruct *FI);

#endif
