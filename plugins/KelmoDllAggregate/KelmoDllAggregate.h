// The aggregation plug-in's handlers, their local data and the helpers the
// four rows share.
#ifndef KELMO_DLL_AGGREGATE_H
#define KELMO_DLL_AGGREGATE_H

#include <cstdint>

#include "VrnMdlrKit.h"
#include "cagd.h"

class VrnMdlrAgrgtObjGridLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrAgrgtObjGridLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        PointParams(1, &Object, &Steps[0], &Steps[1], &Steps[2], &Times[0], &Times[1], &Times[2]);
    }
    VrnMdlrObjParamStruct Object;
    double Steps[3] = {1, 1, 1};
    int Times[3] = {1, 1, 1};
};

class VrnMdlrAgrgtObjCrvLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrAgrgtObjCrvLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, &Object, &Curve);
        BindInOrder(3, &Times, &Orient);
    }
    VrnMdlrObjParamStruct Object, Curve;
    double Times;
    int Orient;
};

class VrnMdlrAgrgtObjSrfLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrAgrgtObjSrfLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, &Base, &Tile);
        Bind(3, &TileTolerance);
        PointParams(4, &Times[0], &Times[1]);
        BindInOrder(6, &ZBase, &ZScale, &TileUV, &Random);
    }
    VrnMdlrObjParamStruct Base, Tile;
    double TileTolerance;
    int Times[2] = {2, 2};
    double ZBase;
    double ZScale;
    int TileUV;
    int Random;
};

class VrnMdlrAgrgtObjVolLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrAgrgtObjVolLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, &Base, &Tile, &TilingType, &Times[0], &Times[1], &Times[2]);
        BindInOrder(7, &GlobalPlacement, &Precise);
        PointParams(9, &Shelling, &Capping);
        BindInOrder(11, &WallThickness, &ApproxOrder, &MaxEdgeLength);
    }
    VrnMdlrObjParamStruct Base, Tile;
    VrnMdlrOptionsParamStruct TilingType{"Regular;Random;Implict", 0};
    int Times[3] = {2, 2, 2};
    int GlobalPlacement;
    int Precise;
    VrnMdlrMultiOptionsStruct Shelling{"U Min:0,V Min:0,W Min:0;U Max:0,V Max:0,W Max:0", 8};
    VrnMdlrMultiOptionsStruct Capping{"U Min:0,V Min:0,W Min:0;U Max:0,V Max:0,W Max:0", 8};
    double WallThickness;
    int LastApproxOrder = 0;
    int ApproxOrder;
    double MaxEdgeLength;
};

void VrnMdlrAgrgtObjGrid(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrAgrgtObjCrv(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrAgrgtObjSrf(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrAgrgtObjVol(VrnMdlrFuncInfoStruct *FI);

// The rotation turning an instance to Crv's orientation frame at t (its x
// axis along the tangent); false, the matrix untouched, where the frame
// fails (with a message) or its Z vector vanishes (silently).
bool VrnMdlrAgrgtOrientMatrix(VrnMdlrFuncInfoStruct *FI, const CagdCrvStruct *Crv, double t,
                              double **Nrmls, int *NumNrmls, VornHmgnMatType Mat);
// The mask of the requested shelling and capping boundaries; 0 with a
// message when a boundary is asked for both.
int VrnMdlrAgrgtBoundaryMask(VrnMdlrFuncInfoStruct *FI, const uint8_t *Shell, const uint8_t *Cap);
// True when neither Obj nor any member of it carries a transformation.
bool VrnMdlrAgrgtHasNoTransform(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj);
// The surface and volume rows' common reading: parameters read, then their
// base and tile. False (nothing to do) when a parameter does not read, an
// object is missing or the tile carries a transformation (said so).
bool VrnMdlrAgrgtBaseAndTile(VrnMdlrFuncInfoStruct *FI, const VrnMdlrObjParamStruct &Base,
                             const VrnMdlrObjParamStruct &Tile, VPObjectStruct *&BaseObj,
                             VPObjectStruct *&TileObj);

// The first run of the grid, surface and volume rows: their counts of
// copies (parameters FirstCount..LastCount) take whole numbers from one up,
// and the panel asks for Ok and Apply quickly.
void VrnMdlrAgrgtFirstPanel(VrnMdlrFuncInfoStruct *FI, int FirstCount, int LastCount);

// Names a kernel result by Name (none when empty), its list members
// "<Name>_<i>" from 1, and hands it to the scene.
void VrnMdlrAgrgtInsertNamed(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Result, const char *Name);
// A new list object named Name of the placed copies, closed and handed to the scene.
void VrnMdlrAgrgtInsertList(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *List, const char *Name);

#endif
