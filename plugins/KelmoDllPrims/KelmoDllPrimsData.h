// The local data of the panels that interactive input changes (polygon, box,
// sphere), shared by their handlers and their callbacks.
#ifndef KELMO_DLL_PRIMS_DATA_H
#define KELMO_DLL_PRIMS_DATA_H

#include "KelmoDllPrims.h"

class KelmoPrimsPolyData : public VrnMdlrKitData
{
  public:
    explicit KelmoPrimsPolyData(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrKitData(FI), Points(new KelmoMdlrDllListValsClass(VRN_MDLR_PT_VEC_TABLE_EXPR, 0))
    {
        Bind(1, &Polyline);
        ParamPtr[2] = Points;
        Bind(3, &TrianglesOnly);
    }
    ~KelmoPrimsPolyData() override { delete Points; }
    int Polyline;
    KelmoMdlrDllListValsClass *Points;
    int TrianglesOnly;
    VrnMdlrPickFilters PickFilters;
    int Dragging = 0;
    int DraggedIndex = -1;
};

class KelmoPrimsBoxData : public VrnMdlrKitData
{
  public:
    explicit KelmoPrimsBoxData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        ParamPtr[1] = Corner;
        BindInOrder(2, &Width, &Height, &Depth, &TrianglesOnly);
    }
    double Corner[3] = {0, 0, 0};
    double Width;
    double Height;
    double Depth;
    int TrianglesOnly;
    bool SpatialInput = false;
    double SpatialExtent[3] = {1, 1, 1};
};

// The round solids (sphere, cylinder, cones, torus) end their parameters
// with the fineness, starting at the plug-in's setting, and the
// triangles-only box.
class KelmoPrimsRoundData : public VrnMdlrKitData
{
  public:
    KelmoPrimsRoundData(const VrnMdlrFuncInfoStruct *FI, int FinenessParam)
        : VrnMdlrKitData(FI), FinenessParam(FinenessParam)
    {
        ParamPtr[FinenessParam] = &Fineness;
        Bind(FinenessParam + 1, &TrianglesOnly);
    }
    const int FinenessParam;
    int Fineness = KelmoPrimsFineness();
    int TrianglesOnly;
};

class KelmoPrimsSphereData : public KelmoPrimsRoundData
{
  public:
    explicit KelmoPrimsSphereData(const VrnMdlrFuncInfoStruct *FI) : KelmoPrimsRoundData(FI, 3)
    {
        ParamPtr[1] = Center;
        Bind(2, &Radius);
    }
    double Radius;
    double Center[3] = {0, 0, 0};
    bool SpatialInput = false;
    double SpatialOffset[3] = {0, 0, 0};
};

// The callbacks of interactive input (pushed on the panels' first calls).
int KelmoPrimsPolyMouse(VrnMdlrMouseEventStruct *Event);
int KelmoPrimsBoxSpatial(VrnMdlrGenericEventStruct *Event);
int KelmoPrimsSphereSpatial(VrnMdlrGenericEventStruct *Event);

#endif
