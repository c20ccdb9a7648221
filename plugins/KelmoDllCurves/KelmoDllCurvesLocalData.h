// The local data of every curve function: one object per open panel (or
// direct call), its members the places the host writes the parameters into
// (ParamPtr[i] -> member of parameter i).
#ifndef KELMO_DLL_CURVES_LOCAL_DATA_H
#define KELMO_DLL_CURVES_LOCAL_DATA_H

#include "KelmoDllExtensions.h"

// The host's default selection filters, which the dragging functions save
// and restore.
inline constexpr int kCrvDefaultGeomMask = 0x3dfff;
inline constexpr int kCrvDefaultKindMask = 51199;

// A value-holder member of a table parameter, freed with its owner.
class VrnMdlrCrvTable
{
  public:
    explicit VrnMdlrCrvTable(VrnMdlrExprType Type) : List(new KelmoMdlrDllListValsClass(Type, 0)) {}
    ~VrnMdlrCrvTable() { delete List; }
    VrnMdlrCrvTable(const VrnMdlrCrvTable &) = delete;
    VrnMdlrCrvTable &operator=(const VrnMdlrCrvTable &) = delete;
    KelmoMdlrDllListValsClass *operator->() const { return List; }
    KelmoMdlrDllListValsClass *Get() const { return List; }

  private:
    KelmoMdlrDllListValsClass *List;
};

// ---- Constructors.
class VrnMdlrCrvCreateBTypeLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvCreateBTypeLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), CtlPts(VRN_MDLR_CTLPT_TABLE_EXPR)
    {
        ParamPtr[1] = CtlPts.Get();
    }
    VrnMdlrCrvTable CtlPts;
    int Dragging = 0;
    int PickedIndex = -1;
    int SavedGeomMask = kCrvDefaultGeomMask;
    int SavedKindMask = kCrvDefaultKindMask;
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
        ParamPtr[2] = &Order;
        ParamPtr[3] = &EndConditions;
    }
    int Order = 4;
    int EndConditions = CAGD_END_COND_OPEN;
    int SpatialRun = 0;
    int DisableEndCond = 1;
};

class VrnMdlrCrvCreateHermiteLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvCreateHermiteLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = StartPos;
        ParamPtr[2] = EndPos;
        ParamPtr[3] = StartTan;
        ParamPtr[4] = EndTan;
    }
    double StartPos[3] = {0, 0, 0};
    double EndPos[3] = {1, 0, 0};
    double StartTan[3] = {1, 1, 0};
    double EndTan[3] = {1, -1, 0};
};

class VrnMdlrCrvCreateInterpolLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvCreateInterpolLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Points(VRN_MDLR_CTLPT_TABLE_EXPR)
    {
        ParamPtr[1] = &Order;
        ParamPtr[2] = &Percent;
        ParamPtr[3] = &Periodic;
        ParamPtr[4] = &Parametrization;
        ParamPtr[5] = Points.Get();
        ParamPtr[6] = &InterpEndPts;
    }
    int Order = 3;
    int Percent = 100;
    int Periodic = 0;
    int Parametrization = CAGD_UNIFORM_PARAM;
    VrnMdlrCrvTable Points;
    int InterpEndPts = 0;
    int SpatialRun = 0;
    int DisablePeriodic = 1;
};

class VrnMdlrCrvCreateSpiralLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvCreateSpiralLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &NumLoops;
        ParamPtr[2] = &Pitch;
        ParamPtr[3] = &Sampling;
        ParamPtr[4] = &CtlPtsPerLoop;
    }
    double NumLoops = 3.0;
    double Pitch = 0.5;
    int Sampling = 100;
    int CtlPtsPerLoop = 10;
};

class VrnMdlrCrvCreateSineLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvCreateSineLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &NumCycles;
        ParamPtr[2] = &Sampling;
        ParamPtr[3] = &CtlPtsPerCycle;
    }
    double NumCycles = 2.0;
    int Sampling = 100;
    int CtlPtsPerCycle = 10;
};

class VrnMdlrCrvCreateHelixLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvCreateHelixLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &NumLoops;
        ParamPtr[2] = &Radius;
        ParamPtr[3] = &Pitch;
        ParamPtr[4] = &Sampling;
        ParamPtr[5] = &CtlPtsPerLoop;
    }
    double NumLoops = 3.0;
    double Radius = 0.5;
    double Pitch = 0.05;
    int Sampling = 100;
    int CtlPtsPerLoop = 10;
};

// ---- Editing.
class VrnMdlrCrvEditPtLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvEditPtLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        CtlPt.PtType = CAGD_PT_E3_TYPE;
        ParamPtr[1] = &Crv;
        ParamPtr[2] = &Index;
        ParamPtr[3] = &CtlPt.Coords[1];
    }
    VrnMdlrObjParamStruct Crv;
    int Index = 0;
    CagdCtlPtStruct CtlPt{};
};

class VrnMdlrCrvEditCrvLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvEditCrvLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Knots(VRN_MDLR_NUMERIC_TABLE_EXPR),
          CtlPts(VRN_MDLR_CTLPT_TABLE_EXPR)
    {
        ParamPtr[1] = &Crv;
        ParamPtr[2] = &Order;
        ParamPtr[3] = &EndConditions;
        ParamPtr[4] = &ShowBasis;
        ParamPtr[5] = Knots.Get();
        ParamPtr[6] = CtlPts.Get();
    }
    VrnMdlrObjParamStruct Crv;
    int Order = 4;
    int EndConditions = CAGD_END_COND_GENERAL;
    int ShowBasis = 0;
    VrnMdlrCrvTable Knots;
    VrnMdlrCrvTable CtlPts;
    int Dragging = 0;
    int IsBspline = 0;
    int PickedCtlPt = -1;
    int PickedKnot = -1;
    int SavedGeomMask = kCrvDefaultGeomMask;
    int SavedKindMask = kCrvDefaultKindMask;
    double SelectionDist = 0.02;
    double KnotLineStart[3] = {0, 0, 0};
    double KnotLineEnd[3] = {0, 0, 0};
    double CursorOnPlane[3] = {0, 0, 0};
};

// ---- Edit operations.
class VrnMdlrCrvDivideLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvDivideLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv;
        ParamPtr[2] = &Param;
    }
    VrnMdlrObjParamStruct Crv;
    double Param = 0;
};

class VrnMdlrCrvRaiseLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvRaiseLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv;
        ParamPtr[2] = &NewOrder;
    }
    VrnMdlrObjParamStruct Crv;
    int NewOrder = 4;
};

class VrnMdlrCrvNewParamLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvNewParamLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv;
        ParamPtr[2] = &Start;
        ParamPtr[3] = &End;
    }
    VrnMdlrObjParamStruct Crv;
    double Start = 0;
    double End = 1.0;
};

class VrnMdlrCrvRefineLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvRefineLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv;
        ParamPtr[2] = &Knot;
        ParamPtr[3] = &RefineAll;
        ParamPtr[4] = &NumRefineAll;
    }
    VrnMdlrObjParamStruct Crv;
    double Knot = 0;
    int RefineAll = 0;
    int NumRefineAll = 1;
};

class VrnMdlrCrvFromSrfLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvFromSrfLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Srf;
        ParamPtr[2] = &Param;
        ParamPtr[3] = &Dir;
    }
    VrnMdlrObjParamStruct Srf;
    double Param = 0;
    int Dir = CAGD_CONST_U_DIR;
};

class VrnMdlrCrvFromMeshLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvFromMeshLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Srf;
        ParamPtr[2] = &Index;
        ParamPtr[3] = &Dir;
    }
    VrnMdlrObjParamStruct Srf;
    int Index = 0;
    int Dir = CAGD_CONST_U_DIR;
};

class VrnMdlrCrvOffsetLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvOffsetLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv;
        ParamPtr[2] = &Distance;
        ParamPtr[3] = &Tolerance;
        ParamPtr[4] = &XYOffset;
        ParamPtr[5] = &BezierApprox;
    }
    VrnMdlrObjParamStruct Crv;
    double Tolerance = 0.1;
    double Distance = 0.1;
    int XYOffset = 1;
    int BezierApprox = 1;
};

class VrnMdlrCrvMergeLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvMergeLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Kind1("Local Point;Point/Curve Object", 0),
          Kind2("Local Point;Point/Curve Object", 0),
          Joint("Sharp;Rounded;Chamfered;Discontinuous", 0)
    {
        ParamPtr[1] = &Kind1;
        ParamPtr[2] = &Obj1;
        ParamPtr[3] = &Reverse1;
        ParamPtr[4] = Pt1;
        ParamPtr[5] = &Kind2;
        ParamPtr[6] = &Obj2;
        ParamPtr[7] = &Reverse2;
        ParamPtr[8] = Pt2;
        ParamPtr[9] = &Joint;
        ParamPtr[10] = &Radius;
    }
    VrnMdlrOptionsParamStruct Kind1;
    VrnMdlrObjParamStruct Obj1;
    int Reverse1 = 0;
    double Pt1[3] = {1, 0, 0};
    VrnMdlrOptionsParamStruct Kind2;
    VrnMdlrObjParamStruct Obj2;
    int Reverse2 = 0;
    double Pt2[3] = {0, 1, 0};
    VrnMdlrOptionsParamStruct Joint;
    double Radius = 0.1;
};

class VrnMdlrCrvRoundChamferLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvRoundChamferLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Joint("Rounded;Chamfered", 0)
    {
        ParamPtr[1] = &Crv;
        ParamPtr[2] = &Joint;
        ParamPtr[3] = &Radius;
    }
    VrnMdlrObjParamStruct Crv;
    VrnMdlrOptionsParamStruct Joint;
    double Radius = 0.1;
};

// ---- Evaluation.
class VrnMdlrCrvEvalDomainLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvEvalDomainLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv;
    }
    VrnMdlrObjParamStruct Crv;
};

class VrnMdlrCrvEvalLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvEvalLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv;
        ParamPtr[2] = &Param;
    }
    VrnMdlrObjParamStruct Crv;
    double Param = 0;
};

class VrnMdlrCrvEvalVectorLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvEvalVectorLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv;
        ParamPtr[2] = &Param;
        ParamPtr[3] = &UnitLength;
    }
    VrnMdlrObjParamStruct Crv;
    double Param = 0;
    int UnitLength = 1;
};

class VrnMdlrCrvEvalIntersectionLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvEvalIntersectionLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv1;
        ParamPtr[2] = &Crv2;
        ParamPtr[3] = &Tolerance;
        ParamPtr[4] = &Euclidean;
    }
    VrnMdlrObjParamStruct Crv1;
    VrnMdlrObjParamStruct Crv2;
    double Tolerance = 1e-6;
    int Euclidean = 1;
};

class VrnMdlrCrvEvalBlendLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvEvalBlendLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv1;
        ParamPtr[2] = &Crv2;
        ParamPtr[3] = &Factor;
    }
    VrnMdlrObjParamStruct Crv1;
    VrnMdlrObjParamStruct Crv2;
    double Factor = 0.5;
};

// ---- Symbolic operations.
class VrnMdlrCrvSymbCrvUnaryLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvSymbCrvUnaryLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv;
    }
    VrnMdlrObjParamStruct Crv;
};

class VrnMdlrCrvSymbCrvBinaryLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvSymbCrvBinaryLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv1;
        ParamPtr[2] = &Crv2;
    }
    VrnMdlrObjParamStruct Crv1;
    VrnMdlrObjParamStruct Crv2;
};

class VrnMdlrCrvSymbSrfComposeLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvSymbSrfComposeLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &Crv;
        ParamPtr[2] = &Srf;
        ParamPtr[3] = &Periodic;
    }
    VrnMdlrObjParamStruct Crv;
    VrnMdlrObjParamStruct Srf;
    int Periodic = 0;
};

#endif
