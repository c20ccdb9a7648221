// The local data the four query functions share: the result name and the
// chosen object.
#ifndef KELMO_DLL_QUERY_LOCAL_DATA_H
#define KELMO_DLL_QUERY_LOCAL_DATA_H

#include "KelmoDllExtensions.h"

class VrnMdlrQueryLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrQueryLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &QueryObj;
    }
    VrnMdlrObjParamStruct QueryObj;
};

// The local data of a call after event 1, or null when the call ends here
// (event 1 made it, the parameters did not read, or Cancel).
VrnMdlrQueryLclClass *QueryLocalData(VrnMdlrFuncInfoStruct *FI);

#endif
