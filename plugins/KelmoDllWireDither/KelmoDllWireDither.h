// Wire dither: two images knitted into a cube of straight lines whose
// shadows on the XY and ZY planes draw them.
#ifndef KELMO_DLL_WIRE_DITHER_H
#define KELMO_DLL_WIRE_DITHER_H

#include "KelmoDllExtensions.h"
#include "VrnMdlrKitData.h"

// The images' dialog filter, shared by the four file parameters.
extern const char *const kWireDitherImageFilter;

class VrnMdlrWireDitherLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrWireDitherLclClass(const VrnMdlrFuncInfoStruct *FI);

    VrnMdlrFileParamStruct Image1{kWireDitherImageFilter, ""};
    VrnMdlrFileParamStruct Image2{kWireDitherImageFilter, ""};
    VrnMdlrOptionsParamStruct Method;
    int NumLines = 0;
    double Intensity = 0.0, FeatureImportance = 0.0;
    int NumPins = 0;
    double Fairness1 = 0.0, Fairness2 = 0.0;
    VrnMdlrFileParamStruct Projection1{kWireDitherImageFilter, ""};
    VrnMdlrFileParamStruct Projection2{kWireDitherImageFilter, ""};
};

// The methods, as the choice lists them.
enum WireDitherMethod {
    WIRE_DITHER_COMBINATORIAL = 0,
    WIRE_DITHER_COMBINATORIAL_CLR = 1,
    WIRE_DITHER_STOCHASTIC = 2,
    WIRE_DITHER_STOCH_UNBOUND = 3
};

void VrnMdlrWireDither(VrnMdlrFuncInfoStruct *FI);

#endif
