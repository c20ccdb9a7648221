// The 3D puzzles: a polygonal object cut into two interlocking pieces along
// two parallel sheets (a dovetail, a rounded or a custom knob), or into a
// lower piece with a slotted tube and an upper piece whose pin rides in the
// slots. The local data of the four functions and what their units share.
#ifndef KELMO_DLL_PUZZLES_H
#define KELMO_DLL_PUZZLES_H

#include <array>
#include <vector>

#include "KelmoDllExtensions.h"
#include "KelmoDllPuzzleProfiles.h"
#include "VrnMdlrKitData.h"
#include "cagd.h"
#include "vp.h"

inline constexpr double kPzlInfinity = 2.3197171528332553e25;
inline constexpr const char *kPzlAxes = "X axis;Y axis;Z axis";

class VrnMdlrPuzzleLinearSliceLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrPuzzleLinearSliceLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrPuzzleLinearSliceLclClass() override;

    VrnMdlrObjParamStruct Object;
    double TMin, Dt, Spacing;
    int NumPieces;
    double ShapesDistance;
    VrnMdlrOptionsParamStruct ExtrudeDir{kPzlAxes, 2};
    double TransVector[3] = {0.0, 0.0, 0.0};
    double CurveScale;
};

class VrnMdlrPuzzleRoundSliceLclClass : public VrnMdlrKitData
{
  public:
    // Custom: the rows of the custom slice (a second curve after the first).
    VrnMdlrPuzzleRoundSliceLclClass(const VrnMdlrFuncInfoStruct *FI, bool Custom = false);
    ~VrnMdlrPuzzleRoundSliceLclClass() override;

    VrnMdlrObjParamStruct Object;
    VrnMdlrObjParamStruct Curve;
    double TMin, Dt, Spacing;
    VrnMdlrOptionsParamStruct ExtrudeDir{kPzlAxes, 2};
    double TransVector[3] = {0.0, 0.0, 0.0};
    double RoundingRadius, CurveScale;
    int Negate;
};

class VrnMdlrPuzzleCustomSliceLclClass : public VrnMdlrPuzzleRoundSliceLclClass
{
  public:
    explicit VrnMdlrPuzzleCustomSliceLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrPuzzleCustomSliceLclClass() override;

    VrnMdlrObjParamStruct Curve2;
};

class VrnMdlrPuzzleSlottedTubeLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrPuzzleSlottedTubeLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrPuzzleSlottedTubeLclClass() override;

    VrnMdlrObjParamStruct Object;
    double ShiftVector[3] = {0.0, 0.0, 0.0};
    int NumRows, NumCols;
    KelmoMdlrDllListValsClass *Routes = nullptr;
    double Spacing, TubeRadius, SlotsDepth, TubeHeight;
};

// The handlers.
void PzlLinearSlice(VrnMdlrFuncInfoStruct *FI);
void PzlRoundedSlice(VrnMdlrFuncInfoStruct *FI);
void PzlCustomSlice(VrnMdlrFuncInfoStruct *FI);
void PzlSlottedTube(VrnMdlrFuncInfoStruct *FI);

// Shared kernel steps.
// An open polyline curve (order 2) through the points in order.
CagdCrvStruct *PzlPolylineCurve(const std::vector<std::array<double, 3>> &Pts);
// A polygon object of Obj: a copy of a polygon object, the polygons of a
// freeform at tolerance 1e-4; null when there are none.
VPObjectStruct *PzlToPolygons(const VPObjectStruct *Obj);
// A Boolean on two objects (turned into polygons first) with coplanar
// polygons handled and the plug-in's error report installed; both settings
// are put back afterwards. Null when the operation fails.
enum class PzlBoolOp { And, Sub };
VPObjectStruct *PzlBoolean(PzlBoolOp Op, const VPObjectStruct *A, const VPObjectStruct *B);
// The bounding box of Obj.
bool PzlBox(const VPObjectStruct *Obj, double Min[3], double Max[3]);

// The preset rounded knob, an open cubic B-spline.
CagdCrvStruct *PzlSlcRoundKnob();
// The user curve with Knob spliced in between parameters T1 and T2 (of its
// domain made [0, 1]), its corners rounded by Radius, centred on its chord
// and scaled so that the chord is 1.2 Scale times the box's larger extent
// across axis A. Null with the reason shown on the status line.
CagdCrvStruct *PzlSlcSpliceKnob(VrnMdlrFuncInfoStruct *FI, const CagdCrvStruct *Curve,
                                const CagdCrvStruct *Knob, const double Min[3], const double Max[3],
                                int A, double Scale, double T1, double T2, double Radius);
// Sheet 1 reversed when its normal at (0, 0) faces sheet 2, sheet 2 when
// its normal faces sheet 1, so that each faces away from the other.
void PzlSlcOrientSheets(CagdSrfStruct *&Sheet1, CagdSrfStruct *&Sheet2);
// Preview (the two sheets as temporaries) or, on OK and Apply, the cut.
// Takes both sheets over.
void PzlSlcShowOrCut(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Object,
                     CagdSrfStruct *Sheet1, CagdSrfStruct *Sheet2, const char *Name);

#endif
