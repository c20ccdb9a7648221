// Curve sketching: the local data, the modelling function and its mouse and
// spatial handlers.
#ifndef KELMO_DLL_CRV_SKETCH_H
#define KELMO_DLL_CRV_SKETCH_H

#include "KelmoDllCrvSketchFit.h"
#include "KelmoDllExtensions.h"
#include "VrnMdlrPickFilters.h"

// States of a stroke.
inline constexpr int kSketchIdle = 0;
inline constexpr int kSketchDrawing = 1;
inline constexpr int kSketchEnded = 2;
inline constexpr int kSketchResumable = 3;
inline constexpr int kSketchMouseWarp = 4096;

class VrnMdlrCrvSketchLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvSketchLclClass(const VrnMdlrFuncInfoStruct *FI);
    int Order = 4;
    int EndCond = 1;
    double ParamAccuracy = 0.2;
    double EuclidAccuracy = 0;
    int Parametrization = 1502;
    VrnMdlrCrvSketchClass Sketch{3, 1, 1502, 1.0, 0, "None"};
    int State = kSketchIdle;
    VrnMdlrPickFilters PickFilters;
    int HandGrabbing = 0;
    int HandReleased = 0;
    int EndCondLockPending = 1;
    // Set while a spatial event without surface parameters is handled.
    bool NoParameters = false;

    // The panel's values into the sketch.
    void HandToSketch();
};

bool VrnMdlrCrvSketchRegister();
void VrnMdlrCrvSketch(VrnMdlrFuncInfoStruct *FI);
int VrnMdlrCrvSketchMouseCB(VrnMdlrMouseEventStruct *Event);
int VrnMdlrCrvSketchSpatialCB(VrnMdlrGenericEventStruct *Event);

#endif
