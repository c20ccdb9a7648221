/* Trivariates: freeform volumes. */
#ifndef VORN_TRIV_H
#define VORN_TRIV_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

typedef enum {
    TRIV_TVUNDEF_TYPE = 1220,
    TRIV_TVBEZIER_TYPE = 1221,
    TRIV_TVBSPLINE_TYPE = 1222,
    TRIV_TVPOWER_TYPE = 1223
} TrivGeomType;

typedef struct TrivTVStruct {
    struct TrivTVStruct *Pnext;
    VornAttribStruct *Attr;
    TrivGeomType GType;
    CagdPointType PType;
    int ULength, VLength, WLength;
    int UVPlane; /* ULength * VLength */
    int UOrder, VOrder, WOrder;
    VornBType UPeriodic, VPeriodic, WPeriodic;
    double *Points[CAGD_MAX_PT_SIZE]; /* index = w * UVPlane + v * ULength + u */
    double *UKnotVector, *VKnotVector, *WKnotVector;
} TrivTVStruct;

#define TRIV_MESH_UVW(TV, i, j, k) ((i) + (TV)->ULength * (j) + (TV)->UVPlane * (k))

VORN_API TrivTVStruct *TrivTVNew(TrivGeomType GType, CagdPointType PType, int ULength,
                                 int VLength, int WLength);
VORN_API TrivTVStruct *TrivBzrTVNew(int ULength, int VLength, int WLength, CagdPointType PType);
VORN_API TrivTVStruct *TrivBspTVNew(int ULength, int VLength, int WLength, int UOrder,
                                    int VOrder, int WOrder, CagdPointType PType);
VORN_API TrivTVStruct *TrivBspPeriodicTVNew(int ULength, int VLength, int WLength, int UOrder,
                                            int VOrder, int WOrder, VornBType UPeriodic,
                                            VornBType VPeriodic, VornBType WPeriodic,
                                            CagdPointType PType);
VORN_API TrivTVStruct *TrivPwrTVNew(int ULength, int VLength, int WLength, CagdPointType PType);
VORN_API TrivTVStruct *TrivTVCopy(const TrivTVStruct *TV);
VORN_API TrivTVStruct *TrivTVCopyList(const TrivTVStruct *TVList);
VORN_API void TrivTVFree(TrivTVStruct *TV);
VORN_API void TrivTVFreeList(TrivTVStruct *TVList);

VORN_EXTERN_C_END

#endif /* VORN_TRIV_H */
