// The local data the four query functions share: the result name and the
// chosen object.
#ifndef KELMO_DLL_QUERY_LOCAL_DATA_H
#define KELMO_DLL_QUERY_LOCAL_DATA_H

#include "VrnMdlrKit.h"

class VrnMdlrQueryLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrQueryLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        Bind(1, &QueryObj);
    }
    VrnMdlrObjParamStruct QueryObj;
};

#endif
