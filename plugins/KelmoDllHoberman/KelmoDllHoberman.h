// The expanding scissor structure function: its local data and handler.
#ifndef KELMO_DLL_HOBERMAN_H
#define KELMO_DLL_HOBERMAN_H

#include "KelmoDllExtensions.h"
#include "VrnMdlrKitData.h"
#include "VrnMdlrParamValues.h"

// Parameter indices of the row.
enum {
    HOBERMAN_NAME = 0,
    HOBERMAN_CURVE,
    HOBERMAN_TYPE,
    HOBERMAN_OFFSET,
    HOBERMAN_NUM_SCISSORS,
    HOBERMAN_REFINE,
    HOBERMAN_PIN_DIAMS,
    HOBERMAN_THICKNESS,
    HOBERMAN_REL_WIDTH,
    HOBERMAN_ROUND_RAD,
    HOBERMAN_COLOR_CODES,
    HOBERMAN_TOL
};

// The structure types, as the type choice lists them.
enum { HOBERMAN_CONST_RADIUS = 0, HOBERMAN_CONST_ANGLE = 1 };

class VrnMdlrHobermanLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrHobermanLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrHobermanLclClass() override;

    VrnMdlrObjParamStruct CurveParam;
    VrnMdlrOptionsParamStruct HoberType;
    double Offset = 0.0;
    int NumOfScissors = 0;
    int RefineCycles = 0;
    double PinsHolesDiams[3] = {0.015, 0.02, 0.017}; // pin, pin head, hole
    double ScissorThickness = 0.0;
    double ScissorRelWidth = 0.0;
    double ScissorRoundRad = 0.0;
    int AddColorCodes = 0;
    double Tol = 0.0;
};

void VrnMdlrHoberman(VrnMdlrFuncInfoStruct *FI);

#endif
