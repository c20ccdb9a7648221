/* Trimmed surfaces: a surface with trimming loops in its parameter space. */
#ifndef VORN_TRIM_H
#define VORN_TRIM_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

typedef struct TrimCrvSegStruct {
    struct TrimCrvSegStruct *Pnext;
    VornAttribStruct *Attr;
    CagdCrvStruct *UVCrv;  /* in the surface's parameter space; owned */
    CagdCrvStruct *EucCrv; /* optional Euclidean image; owned, may be null */
} TrimCrvSegStruct;

/* One closed trimming loop made of segments. */
typedef struct TrimCrvStruct {
    struct TrimCrvStruct *Pnext;
    VornAttribStruct *Attr;
    TrimCrvSegStruct *TrimCrvSegList;
} TrimCrvStruct;

typedef struct TrimSrfStruct {
    struct TrimSrfStruct *Pnext;
    VornAttribStruct *Attr;
    int Tags;
    CagdSrfStruct *Srf;          /* owned */
    TrimCrvStruct *TrimCrvList;  /* owned */
} TrimSrfStruct;

VORN_API TrimCrvSegStruct *TrimCrvSegNew(CagdCrvStruct *UVCrv, CagdCrvStruct *EucCrv);
VORN_API TrimCrvSegStruct *TrimCrvSegCopy(const TrimCrvSegStruct *Seg);
VORN_API TrimCrvSegStruct *TrimCrvSegCopyList(const TrimCrvSegStruct *SegList);
VORN_API void TrimCrvSegFree(TrimCrvSegStruct *Seg);
VORN_API void TrimCrvSegFreeList(TrimCrvSegStruct *SegList);
VORN_API TrimCrvStruct *TrimCrvNew(TrimCrvSegStruct *SegList);
VORN_API TrimCrvStruct *TrimCrvCopy(const TrimCrvStruct *TrimCrv);
VORN_API TrimCrvStruct *TrimCrvCopyList(const TrimCrvStruct *TrimCrvList);
VORN_API void TrimCrvFree(TrimCrvStruct *TrimCrv);
VORN_API void TrimCrvFreeList(TrimCrvStruct *TrimCrvList);
/* Takes ownership of Srf and TrimCrvList. A null TrimCrvList makes the loop of
 * the domain's boundary (HasTopLvlTrim is ignored then). */
VORN_API TrimSrfStruct *TrimSrfNew(CagdSrfStruct *Srf, TrimCrvStruct *TrimCrvList,
                                   VornBType HasTopLvlTrim);
/* Same from a list of uv curves (each one a loop of one segment). */
VORN_API TrimSrfStruct *TrimSrfNew2(CagdSrfStruct *Srf, CagdCrvStruct *UVCrvList,
                                    VornBType HasTopLvlTrim);
VORN_API TrimSrfStruct *TrimSrfCopy(const TrimSrfStruct *TrimSrf);
VORN_API TrimSrfStruct *TrimSrfCopyList(const TrimSrfStruct *TrimSrfList);
VORN_API void TrimSrfFree(TrimSrfStruct *TrimSrf);
VORN_API void TrimSrfFreeList(TrimSrfStruct *TrimSrfList);

VORN_EXTERN_C_END

#endif /* VORN_TRIM_H */
