/* Models: trimmed surfaces glued along shared trimming segments (B-rep). */
#ifndef VORN_MDL_H
#define VORN_MDL_H

#include "trim.h"

VORN_EXTERN_C_BEGIN

struct MdlTrimSrfStruct;

/* A trimming segment shared by at most two surfaces of the model. */
typedef struct MdlTrimSegStruct {
    struct MdlTrimSegStruct *Pnext;
    VornAttribStruct *Attr;
    struct MdlTrimSrfStruct *SrfFirst, *SrfSecond; /* references into the model */
    CagdCrvStruct *UVCrvFirst, *UVCrvSecond;       /* owned, may be null */
    CagdCrvStruct *EucCrv;                          /* owned, may be null */
    int Tags;
} MdlTrimSegStruct;

typedef struct MdlTrimSegRefStruct {
    struct MdlTrimSegRefStruct *Pnext;
    VornAttribStruct *Attr;
    MdlTrimSegStruct *TrimSeg; /* reference into the model's segment list */
    VornBType Reversed;
    int Tags;
} MdlTrimSegRefStruct;

typedef struct MdlLoopStruct {
    struct MdlLoopStruct *Pnext;
    VornAttribStruct *Attr;
    MdlTrimSegRefStruct *SegRefList;
} MdlLoopStruct;

typedef struct MdlTrimSrfStruct {
    struct MdlTrimSrfStruct *Pnext;
    VornAttribStruct *Attr;
    CagdSrfStruct *Srf; /* owned */
    MdlLoopStruct *LoopList;
} MdlTrimSrfStruct;

typedef struct MdlModelStruct {
    struct MdlModelStruct *Pnext;
    VornAttribStruct *Attr;
    MdlTrimSrfStruct *TrimSrfList;
    MdlTrimSegStruct *TrimSegList;
} MdlModelStruct;

VORN_API MdlModelStruct *MdlModelNew(MdlTrimSrfStruct *TrimSrfList, MdlTrimSegStruct *TrimSegList);
/* A model of one surface, trimmed by its own boundary. */
VORN_API MdlModelStruct *MdlModelNewFromSrf(CagdSrfStruct *Srf);
VORN_API MdlTrimSegStruct *MdlTrimSegNew(CagdCrvStruct *UVCrvFirst, CagdCrvStruct *UVCrvSecond,
                                         CagdCrvStruct *EucCrv, MdlTrimSrfStruct *SrfFirst,
                                         MdlTrimSrfStruct *SrfSecond);
VORN_API MdlTrimSegRefStruct *MdlTrimSegRefNew(MdlTrimSegStruct *TrimSeg, VornBType Reversed);
VORN_API MdlLoopStruct *MdlLoopNew(MdlTrimSegRefStruct *SegRefList);
VORN_API MdlTrimSrfStruct *MdlTrimSrfNew(CagdSrfStruct *Srf, MdlLoopStruct *LoopList);
/* Deep copy: the copy's references point into the copy. */
VORN_API MdlModelStruct *MdlModelCopy(const MdlModelStruct *Model);
VORN_API MdlModelStruct *MdlModelCopyList(const MdlModelStruct *ModelList);
VORN_API void MdlModelFree(MdlModelStruct *Model);
VORN_API void MdlModelFreeList(MdlModelStruct *ModelList);
/* Index of a segment in the model's segment list, -1 when absent. */
VORN_API int MdlGetTrimSegIndex(const MdlModelStruct *Model, const MdlTrimSegStruct *Seg);
VORN_API int MdlGetTrimSrfIndex(const MdlModelStruct *Model, const MdlTrimSrfStruct *Srf);
/* Sameness up to a tolerance: the same number of trimmed surfaces and of
 * segments; surface by surface the same surface (CagdSrfsSame) and, loop by loop
 * and reference by reference, the same reversal flag and a segment with the same
 * curves (CagdCrvsSame; a missing curve matches only a missing one) bordering
 * the surfaces at the same positions of the surface lists. Segments correspond
 * one to one (a segment shared by two loops of one model must be shared in the
 * other too); segments no loop uses are compared in list order. Attributes and
 * tags are not compared. */
VORN_API VornBType MdlModelsSame(const MdlModelStruct *Model1, const MdlModelStruct *Model2,
                                 double Eps);

/* ---- Settings of the model Booleans; each setter returns the previous value. */
/* Non-zero: clip the results to the trimming curves. */
VORN_API int MdlBooleanSetClip2Trim(int Value);
/* Non-zero: handle intersections at discontinuities. */
VORN_API int MdlBoolSetHandleInterDiscont(int Value);
/* Non-zero: output the intersection curves only. */
VORN_API int MdlBoolSetOutputInterCrv(int Value);
/* Kind of the output intersection curves. */
VORN_API int MdlBoolSetOutputInterCrvType(int Value);
/* Subdivision, numeric and tracing tolerances of the model Booleans. */
VORN_API void MdlBooleanSetTolerances(double SubdivTol, double NumerTol, double TraceTol);

VORN_EXTERN_C_END

#endif /* VORN_MDL_H */
