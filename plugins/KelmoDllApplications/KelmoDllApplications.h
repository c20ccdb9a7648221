// The applied-geometry plug-in: its functions' local data and handlers. Each
// function is a thin client of one kernel computation; the shared habits
// (domains, results, messages) are in KelmoDllApplicationsCommon.h.
#ifndef KELMO_DLL_APPLICATIONS_H
#define KELMO_DLL_APPLICATIONS_H

#include "KelmoDllExtensions.h"
#include "KelmoMdlrDllListVals.h"
#include "VrnMdlrKitData.h"
#include "VrnMdlrPickFilters.h"

// ---- Ray traps and cyclic paths.
class VrnMdlrRayTrapsLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrRayTrapsLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrRayTrapsLclClass() override;

    // No default initialiser: the constructor has to set this pointer before anything reads it,
    // the destructor included.
    KelmoMdlrDllListValsClass *Curves; // object names, owned
    double SubdivTol = 0.0, NumericTol = 0.0;
    int ProperOrientation = 0, PlotPaths = 0;
};

class VrnMdlrCyclicPathLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrCyclicPathLclClass(const VrnMdlrFuncInfoStruct *FI);

    // What the parameter's object pointer refers to differs between classes: a bare curve here, a
    // whole VPObjectStruct for the antipodal points. A cast copied from one handler to the other
    // would read the wrong type.
    VrnMdlrObjParamStruct Curve; // the kernel curve
    int CycleLength = 0;
    double SubdivTol = 0.0, NumericTol = 0.0;
    int SolutionNumber = 0;
};

void VrnMdlrRayTraps(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrCtrlCyclicPath(VrnMdlrFuncInfoStruct *FI);

// ---- Circle packing in a triangle.
class VrnMdlrPk3CircTriLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrPk3CircTriLclClass(const VrnMdlrFuncInfoStruct *FI);

    // Starts as a triangle in the plane z = 0 with base 2 and height 1, so the corner at (0, 1, 0)
    // is a right angle.
    double Pts[3][3] = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    int OnlyInterior = 0;
    double SubdivTol = 0.0, NumericTol = 0.0;
};

class VrnMdlrPk6CircTriLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrPk6CircTriLclClass(const VrnMdlrFuncInfoStruct *FI);

    // The starting sides are all different, about 2.00, 2.15 and 2.06 long, so the triangle has no
    // symmetry.
    double Pts[3][3] = {{-1, -0.8, 0}, {1, -0.9, 0}, {0, 1, 0}};
    double SubdivTol = 0.0, NumericTol = 0.0;
};

void VrnMdlrPack3CircInTri(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrPack6CircInTri(VrnMdlrFuncInfoStruct *FI);

// ---- Convex hull and bi-tangents.
class VrnMdlrCrvCnvxHullLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrCrvCnvxHullLclClass(const VrnMdlrFuncInfoStruct *FI);

    int ConvexHull = 0;
    VrnMdlrObjParamStruct Curve; // the kernel curve
    double Fineness = 0.0;
};

void VrnMdlrCrvCnvxHull(VrnMdlrFuncInfoStruct *FI);

// ---- Belt curve.
class VrnMdlrBeltCrvLclClass : public VrnMdlrKitData
{
  public:
    // Creates the table before binding it, because the binding takes the pointer itself. The
    // binding order fixes the input numbers: the handler limits inputs 2 and 3, Thickness and
    // BoundingArcs, to non-negative values by position.
    explicit VrnMdlrBeltCrvLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrBeltCrvLclClass() override;

    // R keeps its sign for the belt while the preview draws radius |R|; an R of 0 goes to the belt
    // as 1e-5.
    KelmoMdlrDllListValsClass *Circles; // rows (X, Y, R), owned
    double Thickness = 0.0, BoundingArcs = 0.0;
    // DragIndex is a row of Circles, or -1 when no drag runs. It is checked against the table's
    // length at each move, since the number of rows may have changed.
    int Dragging = 0, DragIndex = -1;
    // The program's pick filters as they were when the panel opened.
    VrnMdlrPickFilters PickFilters;
};

// A cancel puts the pick filters back and returns before any other work. The first run installs
// the mouse handler and saves the filters, and a belt is built only from two rows on.
void VrnMdlrBeltCurve(VrnMdlrFuncInfoStruct *FI);
// A move rewrites X and Y of the dragged row and keeps R with its sign: a circle with R = -2
// dropped at (3, 4) becomes (3, 4, -2). It then requests an intermediate update so that the belt
// follows.
int BeltCurveMouseEvent(VrnMdlrMouseEventStruct *Event);

// ---- Antipodal points.
class VrnMdlrAntipodalPtsLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrAntipodalPtsLclClass(const VrnMdlrFuncInfoStruct *FI);

    VrnMdlrObjParamStruct First, Second; // the VPObjectStructs
    // Tangential is tested first and accepts two curves only. Euclidean picks points and segments
    // in space over parameter points for the result; the binormal preview is in space either way
    // and appears only on intermediate events.
    int Tangential = 0, Euclidean = 0, DrawBinormals = 0;
};

// Parameters follow the order of the inputs. For a curve and then a surface the kernel's (u, v, t)
// is rotated to (t, u, v), or the pair would be evaluated at the wrong parameters.
void VrnMdlrAntipodalPts(VrnMdlrFuncInfoStruct *FI);

// ---- Freeform duality.
class VrnMdlrFreeformDualityLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrFreeformDualityLclClass(const VrnMdlrFuncInfoStruct *FI);

    VrnMdlrObjParamStruct Shape; // the VPObjectStruct
};

void VrnMdlrFFDuality(VrnMdlrFuncInfoStruct *FI);

// ---- Surface layout, ruled approximation and iso-curve coverage.
class VrnMdlrLayoutPrisaLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrLayoutPrisaLclClass(const VrnMdlrFuncInfoStruct *FI);

    VrnMdlrObjParamStruct Surface; // the VPObjectStruct
    int Sampling = 0;
    double Tolerance = 0.0;
    int Direction = 1301;
    double Spacing[3] = {0, 1, 0};
};

class VrnMdlrPiecewiseRuledSrfLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrPiecewiseRuledSrfLclClass(const VrnMdlrFuncInfoStruct *FI);

    VrnMdlrObjParamStruct Surface; // the VPObjectStruct
    double Tolerance = 0.0;
    int Direction = 1301;
};

class VrnMdlrIsoCrvSrfCoverageLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrIsoCrvSrfCoverageLclClass(const VrnMdlrFuncInfoStruct *FI);

    // Holds the surface itself, unlike the two classes above, whose parameter holds the enclosing
    // VPObjectStruct.
    VrnMdlrObjParamStruct Surface; // the kernel surface
    int Direction = 1301;
    double Tolerance = 0.0;
    int MinLevel = 0, FullIsos = 0, SinglePath = 0, SkewIsoDistance = 0;
};

void VrnMdlrLayoutPrisa(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrPiecewiseRuledSrf(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrIsoCrvSrfCoverage(VrnMdlrFuncInfoStruct *FI);

// ---- Stewart platform.
struct MvarPtStruct;

class VrnMdlrStewartPlatformLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrStewartPlatformLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrStewartPlatformLclClass() override;

    double Tolerances[3] = {0.01, 1e-8, 0};
    // An equilateral triangle on the unit circle in the plane z = 0, with sides of about 1.732.
    double BottomPts[3][3] = {{0, 1, 0}, {-0.86602540378444, -0.5, 0}, {0.86602540378444, -0.5, 0}};
    // Three lengths close into a triangle only if each is less than the sum of the other two; the
    // defaults give 1.5 < 3.
    double TopEdgeLens[3] = {1.5, 1.5, 1.5};
    double RodLens[6] = {1.5, 1.5, 1.5, 1.5, 1.5, 1.5};
    int SolutionNumber = 0;
    // A list chained by Pnext, null until a solve stores one. Being owned, the old list has to be
    // freed before a new one replaces it.
    MvarPtStruct *Solutions = nullptr; // of the last solve, owned
};

void VrnMdlrStewartPlatform(VrnMdlrFuncInfoStruct *FI);

// ---- Statues from images.
class VrnMdlr3DStatueImgLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlr3DStatueImgLclClass(const VrnMdlrFuncInfoStruct *FI);

    VrnMdlrFileParamStruct Image1, Image2, Image3;
    VrnMdlrOptionsParamStruct Coloring, Shape;
    VrnMdlrObjParamStruct OtherBlob; // the VPObjectStruct
    VrnMdlrOptionsParamStruct Spread;
    int TextureMapping = 0, Resolution = 0, Negate = 0;
    double Intensity = 0.0, MinIntensity = 0.0;
};

class VrnMdlr3DPixelsImgLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlr3DPixelsImgLclClass(const VrnMdlrFuncInfoStruct *FI);

    VrnMdlrFileParamStruct Image1, Image2, Image3;
    int DitherSize = 0, MatchingWidth = 0, Negate = 0, Contrast = 0;
    VrnMdlrOptionsParamStruct Spread;
    double DefaultPtSize = 1.0; // the program's, taken at the first call
};

void VrnMdlr3DStatueImages(VrnMdlrFuncInfoStruct *FI);
void VrnMdlr3DPixelsImages(VrnMdlrFuncInfoStruct *FI);

// ---- Dithering images by curves.
class VrnMdlrDitherByCurvesLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrDitherByCurvesLclClass(const VrnMdlrFuncInfoStruct *FI);

    VrnMdlrFileParamStruct Image1, Image2, Image3;
    int NumImages = 0, MergeCurves = 0;
    double AddNoise = 0.0;
    int DiffuseDithering = 0, RoundedDisk = 0;
};

void VrnMdlrDitherByCrvs(VrnMdlrFuncInfoStruct *FI);

#endif
