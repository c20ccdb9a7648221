// The local data of a blend (metamorphosis) between two freeforms of one
// kind, surfaces or trivariates: the two objects (parameters 1 and 2) and
// the blend factor, 0 at the first and 1 at the second.
#ifndef VRN_MDLR_BLEND_DATA_H
#define VRN_MDLR_BLEND_DATA_H

#include "VrnMdlrKitData.h"

class VrnMdlrBlendData : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrBlendData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, &First, &Second);
        Bind(3, &Factor);
    }

    VrnMdlrObjParamStruct First, Second;
    double Factor;
};

#endif
