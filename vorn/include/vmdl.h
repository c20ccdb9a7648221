/* Volumetric models: trivariate volume elements with their trimming boundary;
 * and voxel volumetric models. */
#ifndef VORN_VMDL_H
#define VORN_VMDL_H

#include "trim.h"
#include "triv.h"

VORN_EXTERN_C_BEGIN

typedef struct VMdlVolumeElementStruct {
    struct VMdlVolumeElementStruct *Pnext;
    VornAttribStruct *Attr;
    TrivTVStruct *TV;          /* the element's volume; owned */
    TrimSrfStruct *BndrySrfs;  /* trimmed boundary surfaces; owned, may be null */
} VMdlVolumeElementStruct;

typedef struct VMdlVModelStruct {
    struct VMdlVModelStruct *Pnext;
    VornAttribStruct *Attr;
    VMdlVolumeElementStruct *VolElements;
} VMdlVModelStruct;

/* Voxel pixel types: bytes per voxel in the lowest 12 bits. */
#define VMDL_VXL_PIXEL_UINT8 0x101001
#define VMDL_VXL_PIXEL_UINT8X4 0x201004
#define VMDL_VXL_PIXEL_UINT8X8 0x301008
#define VMDL_VXL_PIXEL_FLOAT 0x104004
#define VMDL_VXL_PIXEL_FLOATX4 0x204010
#define VMDL_VXL_PIXEL_FLOATX8 0x304020
#define VMDL_VXL_PIXEL_SIZE(PixelType) ((PixelType) & 0xfff)
#define VMDL_VXL_EMPTY_SLICE ((int)0x80000001)

typedef struct VMdlVoxelVModelStruct {
    struct VMdlVoxelVModelStruct *Pnext;
    VornAttribStruct *Attr;
    int PixelType;
    int Size[3];      /* voxels in x, y, z */
    double Min[3], Max[3];
    unsigned char *Data; /* Size[0] * Size[1] * Size[2] * pixel size bytes, x fastest */
} VMdlVoxelVModelStruct;

VORN_API VMdlVolumeElementStruct *VMdlVolumeElementNew(TrivTVStruct *TV, TrimSrfStruct *BndrySrfs);
VORN_API VMdlVolumeElementStruct *VMdlVolumeElementCopy(const VMdlVolumeElementStruct *VE);
VORN_API void VMdlVolumeElementFree(VMdlVolumeElementStruct *VE);
VORN_API VMdlVModelStruct *VMdlVModelNew(VMdlVolumeElementStruct *VolElements);
/* A volumetric model of one trivariate (takes ownership). */
VORN_API VMdlVModelStruct *VMdlVModelFromTV(TrivTVStruct *TV);
VORN_API VMdlVModelStruct *VMdlVModelCopy(const VMdlVModelStruct *VModel);
VORN_API VMdlVModelStruct *VMdlVModelCopyList(const VMdlVModelStruct *VModelList);
VORN_API void VMdlVModelFree(VMdlVModelStruct *VModel);
VORN_API void VMdlVModelFreeList(VMdlVModelStruct *VModelList);

VORN_API VMdlVoxelVModelStruct *VMdlVoxelVModelNew(int PixelType, const int Size[3],
                                                   const double Min[3], const double Max[3]);
VORN_API VMdlVoxelVModelStruct *VMdlVoxelVModelCopy(const VMdlVoxelVModelStruct *VxlModel);
VORN_API VMdlVoxelVModelStruct *VMdlVoxelVModelCopyList(const VMdlVoxelVModelStruct *VxlList);
VORN_API void VMdlVoxelVModelFree(VMdlVoxelVModelStruct *VxlModel);
VORN_API void VMdlVoxelVModelFreeList(VMdlVoxelVModelStruct *VxlList);

/* Parameters of the operations on volumetric models (sameness, Booleans,
 * fillets, slicing). VMdlDefaultParams returns a fresh record of defaults that
 * the caller changes field by field. */
typedef struct VMdlParamsStruct {
    double Tolerance;  /* geometric tolerance: sameness, fillet accuracy */
    double NumericTol; /* accuracy of numeric steps (marching, fillet fitting) */
    double BoolSubdivTol, BoolNumerTol, BoolTraceTol; /* as MdlBooleanSetTolerances */
    /* Per operand of a two-operand operation, its "MVMSInfo" object attribute
     * (not owned; null when none). */
    const struct VPObjectStruct *MVMSInfo[2];
} VMdlParamsStruct;

VORN_API VMdlParamsStruct VMdlDefaultParams(void);

/* Sameness up to Params->Tolerance (the default tolerance when Params is null):
 * the same number of volume elements, pairwise the same trivariate (TrivTVsSame)
 * and the same chain of trimmed boundary surfaces (TrimSrfsSame). Attributes are
 * not compared. */
VORN_API VornBType VMdlVModelsSame(const VMdlVModelStruct *VModel1,
                                   const VMdlVModelStruct *VModel2,
                                   const VMdlParamsStruct *Params);

/* ---- Settings of volumetric models; each setter returns the previous value. */
/* Non-zero: periodic trivariates are split. */
VORN_API int VMdlSetSplitPeriodicTV(int Value);

/* ---- Volumetric models extruded from trimmed surfaces. */
/* The trimmed surface swept along Vec (not zero) as one volume element, as
 * the revolved, ruled and swept ones below are made (TrivExtrudeTV, walls
 * CagdExtrudeSrf). Number is not read. */
VORN_API VMdlVModelStruct *VMdlExtrudeTrimSrf(const TrimSrfStruct *TrimSrf, const VornVecType Vec,
                                              double Number);
/* The boundary of volume element Index of VModel as a model: a face per
 * trimmed boundary surface, every trimming segment a segment bordering that
 * face alone (the faces are not glued). Made once and kept with the element
 * (owned by the V-model: do not free it); null (reported) for an index out
 * of range. */
VORN_API struct MdlModelStruct *VMdlGetBndryVElement(const VMdlVModelStruct *VModel, int Index);

/* ---- Measures of voxel models. A voxel is inside when the value of its first
 * channel (0..255 for byte pixels, the float itself for float pixels) is at
 * least the level; voxels are boxes of (Max - Min) / Size. Both report and
 * return 0 for a model without voxels. */
/* The volume of the inside voxels at the middle level (127.5 or 0.5). */
VORN_API double VMdlVxlVolumeVxlVMdl(const VMdlVoxelVModelStruct *Vxl);
/* The area of the faces between inside voxels and the rest (outside voxels or
 * the outside of the block) at Level. */
VORN_API double VMdlVxlAreaVxlVMdl(const VMdlVoxelVModelStruct *Vxl, double Level);
/* The volumetric model cut at the parameter t of direction Dir
 * (CAGD_CONST_U_DIR, _V_DIR, _W_DIR) of its trivariates: each volume element
 * whose domain holds t strictly inside is subdivided there, the others go
 * whole to the side they lie on. Returns the model below t linked to the one
 * above (both carrying the argument's attributes); null (reported) when
 * either would be empty. Elements with trimmed boundary surfaces are not
 * available yet. Params may be null. */
VORN_API VMdlVModelStruct *VMdlSubdivideVModel(const VMdlParamsStruct *Params,
                                               const VMdlVModelStruct *VModel,
                                               CagdSrfDirType Dir, double t);

/* ---- Volumetric models from trimmed surfaces. Each makes one volume
 * element: the trivariate of the untrimmed surface (its u and v those of
 * the surface, w the third direction), bounded by a chain of trimmed
 * surfaces: the iso-surfaces at the two ends of w carrying the trimming
 * loops, then, for every trimming segment in loop order, the untrimmed
 * surface that segment sweeps out (boundary orientation is not adjusted).
 * The inputs are only read; null (reported) on bad geometry.
 * VMdlOfRevAxisTrimSrf: turned about the line through AxisPt along AxisDir
 * (not zero) from StartAngle to EndAngle degrees, counter-clockwise about
 * AxisDir; exact rational circles when Rational, cubic arcs otherwise.
 * VMdlRuledTrimSrf: ruled from TSrf to Srf as TrivRuledTV (w of order
 * OtherOrder with OtherLength points), the walls ruled between the trimming
 * curves on both end surfaces.
 * VMdlSweepTrimSrf: swept as TrivSweepTV, the walls the trimming curves
 * swept by CagdSweepSrf with the same axis, scale and frame. */
VORN_API VMdlVModelStruct *VMdlOfRevAxisTrimSrf(const TrimSrfStruct *TSrf, const double AxisPt[3],
                                                const double AxisDir[3], double StartAngle,
                                                double EndAngle, VornBType Rational);
VORN_API VMdlVModelStruct *VMdlRuledTrimSrf(const TrimSrfStruct *TSrf, const CagdSrfStruct *Srf,
                                            int OtherOrder, int OtherLength);
VORN_API VMdlVModelStruct *VMdlSweepTrimSrf(const TrimSrfStruct *TSrf, const CagdCrvStruct *Axis,
                                            const CagdCrvStruct *ScaleCrv, double Scale,
                                            const void *Frame, int FrameKind);
/* Voxel models grown (Dist > 0) or shrunk (Dist < 0) by a ball of |Dist|
 * voxels (at most 64): BW makes a voxel solid (every channel at its full
 * value, 255 or 1.0) when any voxel of the ball around it is solid (a
 * non-zero channel) when growing, when all are when shrinking (outside the
 * grid is empty); Gray gives every channel the largest or smallest value in
 * the ball. A new model of the same size; null (reported) otherwise. */
VORN_API VMdlVoxelVModelStruct *VMdlVxlVoxelOffsetBW(const VMdlVoxelVModelStruct *VxlModel,
                                                     int Dist);
VORN_API VMdlVoxelVModelStruct *VMdlVxlVoxelOffsetGray(const VMdlVoxelVModelStruct *VxlModel,
                                                       int Dist);

VORN_EXTERN_C_END

#endif /* VORN_VMDL_H */
