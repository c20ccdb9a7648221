// The local data of a function that revolves an object into a freeform one
// direction higher (a curve into a surface, a surface into a trivariate):
// the object (parameter 1), rational or a polynomial approximation, and the
// start and end angles.
#ifndef VRN_MDLR_REVOLUTION_DATA_H
#define VRN_MDLR_REVOLUTION_DATA_H

#include <utility>

#include "VrnMdlrKitData.h"

class VrnMdlrRevolutionData : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrRevolutionData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        ParamPtr[1] = &Profile;
        BindInOrder(2, &Rational, &StartAngle, &EndAngle);
    }

    // Angles given the wrong way round are swapped; the panel shows them so
    // after its next update.
    void OrderAngles()
    {
        if (StartAngle > EndAngle)
            std::swap(StartAngle, EndAngle);
    }

    VrnMdlrObjParamStruct Profile;
    int Rational;
    double StartAngle;
    double EndAngle;
};

#endif
