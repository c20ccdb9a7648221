// The local data of every curve function: one object per open panel (or
// direct call), its members the places the host writes the parameters into
// (ParamPtr[i] -> member of parameter i).
#ifndef KELMO_DLL_CURVES_LOCAL_DATA_H
#define KELMO_DLL_CURVES_LOCAL_DATA_H

#include "VrnMdlrKit.h"

// A value-holder member of a table parameter, freed with its owner.
class VrnMdlrCrvTable
{
  public:
    // The list is created with the holder, so a class with such a member can already pass Get() to
    // Bind in its constructor body.
    explicit VrnMdlrCrvTable(VrnMdlrExprType Type) : List(new KelmoMdlrDllListValsClass(Type, 0)) {}
    ~VrnMdlrCrvTable() { delete List; }
    // Copying is ruled out because two holders would delete the same list. Classes with a table
    // member thereby become non-copyable too.
    VrnMdlrCrvTable(const VrnMdlrCrvTable &) = delete;
    VrnMdlrCrvTable &operator=(const VrnMdlrCrvTable &) = delete;
    // A const holder still gives a modifiable list, since only the pointer is const, not what it
    // points to.
    KelmoMdlrDllListValsClass *operator->() const { return List; }
    // Lends the pointer for binding and for the shared table routines; the holder keeps ownership,
    // so callers must not delete it.
    KelmoMdlrDllListValsClass *Get() const { return List; }

  private:
    KelmoMdlrDllListValsClass *List;
};

// ---- Parameter 1 is the curve the function works on.
class VrnMdlrCrvOneCurveLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrCrvOneCurveLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        // Binding hands out the member's address, so the object has to stay where it was built
        // while the host writes parameters. Derived classes continue from index 2.
        Bind(1, &Crv);
    }
    // The frame templates in KelmoDllCurves.h read this member as data->Crv, so its name is part
    // of their contract.
    VrnMdlrObjParamStruct Crv;
};

// ---- Constructors.
class VrnMdlrCrvCreateBTypeLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrCrvCreateBTypeLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrKitData(FI), CtlPts(VRN_MDLR_CTLPT_TABLE_EXPR)
    {
        // Binds the list itself, not the address of the holder around it.
        Bind(1, CtlPts.Get());
    }
    VrnMdlrCrvTable CtlPts;
    // Dragging, PickedIndex and PickFilters have the types that VrnMdlrCrvDragState points to.
    // They live here so that a drag can span several mouse events.
    int Dragging = 0;
    // -1 stands for no point, because 0 is a valid table index.
    int PickedIndex = -1;
    VrnMdlrPickFilters PickFilters;
};

class VrnMdlrCrvCreateBezierLclClass : public VrnMdlrCrvCreateBTypeLclClass
{
  public:
    using VrnMdlrCrvCreateBTypeLclClass::VrnMdlrCrvCreateBTypeLclClass;
};

class VrnMdlrCrvCreateBsplineLclClass : public VrnMdlrCrvCreateBTypeLclClass
{
  public:
    explicit VrnMdlrCrvCreateBsplineLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvCreateBTypeLclClass(FI)
    {
        // The base class has already bound the control points to 1, so Order becomes parameter 2
        // and EndConditions parameter 3.
        BindInOrder(2, &Order, &EndConditions);
    }
    // Has no initial value here, like the other bound numbers without one; read it only after the
    // parameters have been written.
    int Order;
    int EndConditions;
    int SpatialRun = 0;
    int DisableEndCond = 1;
};

class VrnMdlrCrvCreateHermiteLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrCrvCreateHermiteLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        // The arrays are passed without an ampersand because they decay to pointers to their first
        // coordinate. They take parameters 1 to 4 in this order.
        BindInOrder(1, StartPos, EndPos, StartTan, EndTan);
    }
    // For a cubic Hermite segment these defaults describe an arch: its midpoint is the mean of the
    // ends plus an eighth of StartTan - EndTan, (0.5, 0, 0) + (0, 0.25, 0) = (0.5, 0.25, 0).
    double StartPos[3] = {0, 0, 0};
    double EndPos[3] = {1, 0, 0};
    double StartTan[3] = {1, 1, 0};
    double EndTan[3] = {1, -1, 0};
};

class VrnMdlrCrvCreateInterpolLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrCrvCreateInterpolLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrKitData(FI), Points(VRN_MDLR_CTLPT_TABLE_EXPR)
    {
        // The argument order sets the indices: Order is 1, Percent 2, Periodic 3, Parametrization
        // 4, the point table 5 and InterpEndPts 6.
        BindInOrder(1, &Order, &Percent, &Periodic, &Parametrization, Points.Get(), &InterpEndPts);
    }
    int Order;
    int Percent;
    int Periodic;
    int Parametrization;
    VrnMdlrCrvTable Points;
    int InterpEndPts;
    int SpatialRun = 0;
    int DisablePeriodic = 1;
};

// Spiral, sine and helix: the number of loops (the sine's cycles) is
// parameter 1, the function's own lengths follow, then the sampling and the
// control points per loop from parameter SamplingParam on.
class VrnMdlrCrvCreateApproxLclClass : public VrnMdlrKitData
{
  public:
    // SamplingParam tells the base where the derived class's own lengths end. Inside the
    // constructor the name means the argument, which holds the same value as the member.
    VrnMdlrCrvCreateApproxLclClass(const VrnMdlrFuncInfoStruct *FI, int SamplingParam)
        : VrnMdlrKitData(FI), SamplingParam(SamplingParam)
    {
        Bind(1, &NumLoops);
        BindInOrder(SamplingParam, &Sampling, &CtlPtsPerLoop);
    }
    const int SamplingParam;
    double NumLoops;
    int Sampling;
    int CtlPtsPerLoop;
};

class VrnMdlrCrvCreateSpiralLclClass : public VrnMdlrCrvCreateApproxLclClass
{
  public:
    // Passing 3 leaves slot 2 free for Pitch; sampling and control points per loop then fall on 3
    // and 4.
    explicit VrnMdlrCrvCreateSpiralLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvCreateApproxLclClass(FI, 3)
    {
        Bind(2, &Pitch);
    }
    double Pitch;
};

class VrnMdlrCrvCreateSineLclClass : public VrnMdlrCrvCreateApproxLclClass
{
  public:
    // With no lengths of its own, sampling follows the cycle count directly at 2.
    explicit VrnMdlrCrvCreateSineLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvCreateApproxLclClass(FI, 2)
    {
    }
};

class VrnMdlrCrvCreateHelixLclClass : public VrnMdlrCrvCreateApproxLclClass
{
  public:
    // Two lengths, Radius at 2 and Pitch at 3, push the sampling to 4 and the control points per
    // loop to 5.
    explicit VrnMdlrCrvCreateHelixLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvCreateApproxLclClass(FI, 4)
    {
        BindInOrder(2, &Radius, &Pitch);
    }
    double Radius;
    double Pitch;
};

// ---- Editing.
class VrnMdlrCrvEditPtLclClass : public VrnMdlrCrvOneCurveLclClass
{
  public:
    explicit VrnMdlrCrvEditPtLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvOneCurveLclClass(FI)
    {
        CtlPt.PtType = CAGD_PT_E3_TYPE;
        // Coords[0] is the weight's place in a kernel point, so x, y and z start at Coords[1]: an
        // entered (2, 3, 5) lands in Coords[1] to Coords[3].
        BindInOrder(2, &Index, &CtlPt.Coords[1]);
    }
    int Index;
    // The braces zero the whole point before the constructor body runs, so the point type set
    // there is kept.
    CagdCtlPtStruct CtlPt{};
};

class VrnMdlrCrvEditCrvLclClass : public VrnMdlrCrvOneCurveLclClass
{
  public:
    explicit VrnMdlrCrvEditCrvLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvOneCurveLclClass(FI), Knots(VRN_MDLR_NUMERIC_TABLE_EXPR),
          CtlPts(VRN_MDLR_CTLPT_TABLE_EXPR)
    {
        // Order, EndConditions and ShowBasis are parameters 2 to 4, the knot table 5 and the
        // control point table 6.
        BindInOrder(2, &Order, &EndConditions, &ShowBasis, Knots.Get(), CtlPts.Get());
    }
    int Order;
    int EndConditions;
    int ShowBasis;
    VrnMdlrCrvTable Knots;
    VrnMdlrCrvTable CtlPts;
    int Dragging = 0;
    int IsBspline = 0;
    int PickedCtlPt = -1;
    // Kept apart from PickedCtlPt because the two index different tables; -1 is also what
    // VrnMdlrCrvEditPickKnot returns when it finds no knot.
    int PickedKnot = -1;
    VrnMdlrPickFilters PickFilters;
    // VrnMdlrCrvEditDragKnot takes a distance of this name. At 0.02, a knot moved to 0.51 would
    // snap to another at 0.5, and one moved to 0.53 would not.
    double SelectionDist = 0.02;
    // Start and end coincide at first, so the knot line has no length until both are set.
    double KnotLineStart[3] = {0, 0, 0};
    double KnotLineEnd[3] = {0, 0, 0};
    double CursorOnPlane[3] = {0, 0, 0};
};

// ---- Edit operations.
// Parameter 2 is a parameter location on the curve.
class VrnMdlrCrvAtParamLclClass : public VrnMdlrCrvOneCurveLclClass
{
  public:
    explicit VrnMdlrCrvAtParamLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvOneCurveLclClass(FI)
    {
        // Takes slot 2, so classes derived from this one bind from 3 on.
        Bind(2, &Param);
    }
    double Param;
};
using VrnMdlrCrvDivideLclClass = VrnMdlrCrvAtParamLclClass;

class VrnMdlrCrvRaiseLclClass : public VrnMdlrCrvOneCurveLclClass
{
  public:
    explicit VrnMdlrCrvRaiseLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvOneCurveLclClass(FI)
    {
        Bind(2, &NewOrder);
    }
    int NewOrder;
};

class VrnMdlrCrvNewParamLclClass : public VrnMdlrCrvOneCurveLclClass
{
  public:
    explicit VrnMdlrCrvNewParamLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvOneCurveLclClass(FI)
    {
        BindInOrder(2, &Start, &End);
    }
    double Start;
    double End;
};

class VrnMdlrCrvRefineLclClass : public VrnMdlrCrvOneCurveLclClass
{
  public:
    explicit VrnMdlrCrvRefineLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvOneCurveLclClass(FI)
    {
        BindInOrder(2, &Knot, &RefineAll, &NumRefineAll);
    }
    double Knot;
    int RefineAll;
    int NumRefineAll;
};

// A curve taken from a surface (parameter 1) at a place (2: a parameter
// value, or a control mesh line's index) along a direction (3).
template <class Place> class VrnMdlrCrvOfSrfLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrCrvOfSrfLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        // Place fixes the pointer type bound for At, and it has to match the type of parameter 2
        // in the function's table: a double for a parameter value, an int for a mesh line's index.
        BindInOrder(1, &Srf, &At, &Dir);
    }
    VrnMdlrObjParamStruct Srf;
    Place At;
    int Dir;
};
using VrnMdlrCrvFromSrfLclClass = VrnMdlrCrvOfSrfLclClass<double>;
using VrnMdlrCrvFromMeshLclClass = VrnMdlrCrvOfSrfLclClass<int>;

class VrnMdlrCrvOffsetLclClass : public VrnMdlrCrvOneCurveLclClass
{
  public:
    explicit VrnMdlrCrvOffsetLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvOneCurveLclClass(FI)
    {
        // Distance is parameter 2 and Tolerance 3, although the members are declared the other way
        // round. Both are doubles, so swapping them here would compile and exchange the two
        // values.
        BindInOrder(2, &Distance, &Tolerance, &XYOffset, &BezierApprox);
    }
    double Tolerance;
    double Distance;
    int XYOffset;
    int BezierApprox;
};

class VrnMdlrCrvMergeLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrCrvMergeLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrKitData(FI), Kind1("Local Point;Point/Curve Object", 0),
          Kind2("Local Point;Point/Curve Object", 0),
          Joint("Sharp;Rounded;Chamfered;Discontinuous", 0)
    {
        // Each end takes four slots, kind, object, reversal and point: 1 to 4 for the first and 5
        // to 8 for the second. Joint is 9 and Radius 10.
        BindInOrder(1, &Kind1, &Obj1, &Reverse1, Pt1, &Kind2, &Obj2, &Reverse2, Pt2, &Joint,
                    &Radius);
    }
    VrnMdlrOptionsParamStruct Kind1;
    VrnMdlrObjParamStruct Obj1;
    int Reverse1;
    double Pt1[3] = {1, 0, 0};
    VrnMdlrOptionsParamStruct Kind2;
    VrnMdlrObjParamStruct Obj2;
    int Reverse2;
    double Pt2[3] = {0, 1, 0};
    VrnMdlrOptionsParamStruct Joint;
    double Radius;
};

class VrnMdlrCrvRoundChamferLclClass : public VrnMdlrCrvOneCurveLclClass
{
  public:
    // Rounded stands first in this list but second in the list of VrnMdlrCrvMergeLclClass, so a
    // choice index from one class must not be used with the other.
    explicit VrnMdlrCrvRoundChamferLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvOneCurveLclClass(FI), Joint("Rounded;Chamfered", 0)
    {
        BindInOrder(2, &Joint, &Radius);
    }
    VrnMdlrOptionsParamStruct Joint;
    double Radius;
};

// ---- Evaluation.
using VrnMdlrCrvEvalDomainLclClass = VrnMdlrCrvOneCurveLclClass;
using VrnMdlrCrvEvalLclClass = VrnMdlrCrvAtParamLclClass;

class VrnMdlrCrvEvalVectorLclClass : public VrnMdlrCrvAtParamLclClass
{
  public:
    explicit VrnMdlrCrvEvalVectorLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvAtParamLclClass(FI)
    {
        Bind(3, &UnitLength);
    }
    int UnitLength;
};

// Parameters 1 and 2 are two curves.
class VrnMdlrCrvSymbCrvBinaryLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrCrvSymbCrvBinaryLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        // VrnMdlrCrvTwoCurvesFrame reads both members by these names and yields null if either
        // curve is missing.
        BindInOrder(1, &Crv1, &Crv2);
    }
    VrnMdlrObjParamStruct Crv1;
    VrnMdlrObjParamStruct Crv2;
};

class VrnMdlrCrvEvalIntersectionLclClass : public VrnMdlrCrvSymbCrvBinaryLclClass
{
  public:
    explicit VrnMdlrCrvEvalIntersectionLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvSymbCrvBinaryLclClass(FI)
    {
        // Continues after the two curves, with Tolerance at 3 and Euclidean at 4.
        BindInOrder(3, &Tolerance, &Euclidean);
    }
    double Tolerance;
    int Euclidean;
};

class VrnMdlrCrvEvalBlendLclClass : public VrnMdlrCrvSymbCrvBinaryLclClass
{
  public:
    explicit VrnMdlrCrvEvalBlendLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvSymbCrvBinaryLclClass(FI)
    {
        Bind(3, &Factor);
    }
    double Factor;
};

// ---- Symbolic operations.
using VrnMdlrCrvSymbCrvUnaryLclClass = VrnMdlrCrvOneCurveLclClass;

class VrnMdlrCrvSymbSrfComposeLclClass : public VrnMdlrCrvOneCurveLclClass
{
  public:
    explicit VrnMdlrCrvSymbSrfComposeLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrCrvOneCurveLclClass(FI)
    {
        // These slots follow the order of kCrvSrfComposeParams, surface at 2 and flag at 3.
        BindInOrder(2, &Srf, &Periodic);
    }
    VrnMdlrObjParamStruct Srf;
    // An int that holds a boolean parameter; in VrnMdlrCrvSrfCompose a nonzero value selects the
    // periodic kernel routine.
    int Periodic;
};

#endif
