// The local data of every conic function: one object per open panel (or
// direct call), its members the places the host writes the parameters into
// (ParamPtr[i] -> member of parameter i).
#ifndef KELMO_DLL_CONICS_LOCAL_DATA_H
#define KELMO_DLL_CONICS_LOCAL_DATA_H

#include "KelmoDllExtensions.h"
#include "VrnMdlrKitData.h"
#include "VrnMdlrPickFilters.h"

struct VrnMdlrConicsMouseDataStruct;

// Picks the parameter a Ctrl+Shift drag moves (-1: none) and writes a
// dragged position into a parameter.
using VrnMdlrConicsPickFuncType = int (*)(VrnMdlrMouseEventStruct *Event);
using VrnMdlrConicsSetPointFuncType = int (*)(VrnMdlrFuncInfoStruct *FI, const double *Point,
                                              int Index);

struct VrnMdlrConicsMouseDataStruct {
    VrnMdlrFuncInfoStruct *FI;
    VrnMdlrConicsPickFuncType Pick;
    VrnMdlrConicsSetPointFuncType SetPoint;
};

// The common base of the functions whose points are dragged in the view.
class VrnMdlrConicsMouseCallBackLclClass : public VrnMdlrKitData
{
  public:
    using VrnMdlrKitData::VrnMdlrKitData;
    ~VrnMdlrConicsMouseCallBackLclClass() override { delete MouseData; }

    VrnMdlrConicsMouseDataStruct *MouseData = nullptr;
    int Dragging = 0;
    int PickedParam = -1;
    double DragPos[3] = {0, 0, 0};
    // The pick filters before the panel made temporary points pickable.
    VrnMdlrPickFilters PickFilters;
};

inline void VrnMdlrConicsSetPt(double Dst[3], double X, double Y, double Z)
{
    Dst[0] = X, Dst[1] = Y, Dst[2] = Z;
}

// ---- Arcs.
class VrnMdlrArcStartEndCntrPtsLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    explicit VrnMdlrArcStartEndCntrPtsLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI)
    {
        BindInOrder(1, Start, End, Center, &Clockwise);
    }
    double Start[3] = {1, 0, 0}, End[3] = {0, 1, 0}, Center[3] = {0, 0, 0};
    int Clockwise;
};

class VrnMdlrArcStartEndRadiusLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    explicit VrnMdlrArcStartEndRadiusLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI)
    {
        BindInOrder(1, Start, End, &Radius, &Clockwise);
    }
    double Start[3] = {-1, 0, 0}, End[3] = {1, 0, 0};
    double Radius;
    int Clockwise;
};

class VrnMdlrArcStartEndMidLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    explicit VrnMdlrArcStartEndMidLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI)
    {
        BindInOrder(1, Start, End, Mid);
    }
    double Start[3] = {1, 0, 0}, End[3] = {-1, 0, 0}, Mid[3] = {0, 1, 0};
};

class VrnMdlrArc2TangentRadiusLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrArc2TangentRadiusLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        BindInOrder(1, &Crv1, &Crv2, &Radius, &Clockwise, &SubdivTol);
    }
    VrnMdlrObjParamStruct Crv1, Crv2;
    double Radius;
    int Clockwise;
    double SubdivTol;
};

class VrnMdlrArc2AnglesRadiusLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    explicit VrnMdlrArc2AnglesRadiusLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI)
    {
        BindInOrder(1, &StartAngle, &EndAngle, &Radius, Center);
    }
    double StartAngle;
    double EndAngle;
    double Radius;
    double Center[3] = {0, 0, 0};
};

class VrnMdlrArcBiArcsLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrArcBiArcsLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        BindInOrder(1, &Crv, &Tolerance, &MaxAngle);
    }
    VrnMdlrObjParamStruct Crv;
    double Tolerance;
    double MaxAngle;
};

// ---- Circles.
class VrnMdlrCrvCntrRadCircleLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    explicit VrnMdlrCrvCntrRadCircleLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI)
    {
        BindInOrder(1, Center, &Radius, &Rational);
    }
    double Center[3] = {0, 0, 0};
    double Radius;
    int Rational;
};

class VrnMdlrCrv3PtsCircleLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    explicit VrnMdlrCrv3PtsCircleLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI)
    {
        BindInOrder(1, P1, P2, P3, &Rational);
    }
    double P1[3] = {1, 0, 0}, P2[3] = {0, 1, 0}, P3[3] = {-1, 0, 0};
    int Rational;
};

class VrnMdlrCrvLstSqrCircleLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    explicit VrnMdlrCrvLstSqrCircleLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI),
          Points(new KelmoMdlrDllListValsClass(VRN_MDLR_PT_VEC_TABLE_EXPR, 0))
    {
        BindInOrder(1, &Rational, Points);
    }
    ~VrnMdlrCrvLstSqrCircleLclClass() override { delete Points; }
    int Rational;
    KelmoMdlrDllListValsClass *Points;
};

class VrnMdlrCrv2PtsDiamCircleLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    explicit VrnMdlrCrv2PtsDiamCircleLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI)
    {
        BindInOrder(1, P1, P2, &Rational);
    }
    double P1[3] = {1, 0, 0}, P2[3] = {0, 1, 0};
    int Rational;
};

class VrnMdlrCrv2PtsRadiusCircleLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    explicit VrnMdlrCrv2PtsRadiusCircleLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI)
    {
        BindInOrder(1, P1, P2, &Radius, &Rational);
    }
    double P1[3] = {1, 0, 0}, P2[3] = {0, 1, 0};
    double Radius;
    int Rational;
};

class VrnMdlrCrv2TanCrvsCircleLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrCrv2TanCrvsCircleLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        BindInOrder(1, &Crv1, &Crv2, &Radius, &Rational, &SubdivTol);
    }
    VrnMdlrObjParamStruct Crv1, Crv2;
    double Radius;
    int Rational;
    double SubdivTol;
};

class VrnMdlrCrv3TanCrvsCircleLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrCrv3TanCrvsCircleLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        BindInOrder(1, &Crv1, &Crv2, &Crv3, &Rational);
    }
    VrnMdlrObjParamStruct Crv1, Crv2, Crv3;
    int Rational;
};

// ---- Ellipses and conics.
class VrnMdlrEllipseDiamsLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrEllipseDiamsLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        BindInOrder(1, Center, &Major, &Minor, &Rational);
    }
    double Center[3] = {0, 0, 0};
    double Major;
    double Minor;
    int Rational;
};

class VrnMdlrEllipse3PtsLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    explicit VrnMdlrEllipse3PtsLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI)
    {
        BindInOrder(1, P1, P2, P3, &Rational);
    }
    double P1[3] = {0, 0.5, 0}, P2[3] = {-0.5, 0, 0}, P3[3] = {0.5, 0, 0};
    int Rational;
};

class VrnMdlrEllipse4PtsLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    explicit VrnMdlrEllipse4PtsLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI)
    {
        BindInOrder(1, P1, P2, P3, P4, &Rational);
    }
    double P1[3] = {0, 0.5, 0}, P2[3] = {-1, 0.1, 0}, P3[3] = {1, 0, 0}, P4[3] = {0.1, -0.5, 0};
    int Rational;
};

class VrnMdlrEllipse6CoefsLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrEllipse6CoefsLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        for (int i = 0; i < 6; i++)
            ParamPtr[i + 1] = &Coefs[i];
    }
    double Coefs[6] = {-0.1, -0.1, -0.1, 0.1, 0.1, 0};
};

#endif
