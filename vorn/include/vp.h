/* The kernel object VPObjectStruct, polygons, lists, and the data files. */
#ifndef VORN_VP_H
#define VORN_VP_H

#include "attr.h"
#include "cagd.h"
#include "trim.h"
#include "triv.h"
#include "trng.h"
#include "mvar.h"
#include "mdl.h"
#include "vmdl.h"

VORN_EXTERN_C_BEGIN

typedef enum {
    VP_OBJ_UNDEF = 0,
    VP_OBJ_POLY = 1,
    VP_OBJ_NUMERIC = 2,
    VP_OBJ_POINT = 3,
    VP_OBJ_VECTOR = 4,
    VP_OBJ_PLANE = 5,
    VP_OBJ_MATRIX = 6,
    VP_OBJ_CURVE = 7,
    VP_OBJ_SURFACE = 8,
    VP_OBJ_STRING = 9,
    VP_OBJ_LIST_OBJ = 10,
    VP_OBJ_CTLPT = 11,
    VP_OBJ_TRIMSRF = 12,
    VP_OBJ_TRIVAR = 13,
    VP_OBJ_INSTANCE = 14,
    VP_OBJ_TRISRF = 15,
    VP_OBJ_MODEL = 16,
    VP_OBJ_MULTIVAR = 17,
    VP_OBJ_VMODEL = 18,
    VP_OBJ_VXL_VMODEL = 19,
    VP_OBJ_TYPE_COUNT = 20
} VPObjStructType;

/* Type-mask bit of a kind: 1 << (kind - 1). */
#define VP_OBJ_TYPE_MASK(Type) (1u << ((Type) - 1))

/* ---- Polygons and vertices (byte layout read directly by callers). */
#define VP_VRTX_INTERNAL_TAG 0x01 /* the edge from this vertex to the next is internal */
#define VP_VRTX_NORMAL_TAG 0x02   /* Normal is set */

typedef struct VPVertexStruct {
    struct VPVertexStruct *Pnext;   /* @0 */
    VornAttribStruct *Attr;         /* @8 */
    int Tags;                       /* @16 */
    int IAux;
    struct VPPolygonStruct *PAdj;   /* @24: the polygon across this edge, if known */
    double Coord[3];                /* @32 */
    double Normal[3];               /* @56 */
} VPVertexStruct;

#define VP_POLY_CONVEX_TAG 0x01
#define VP_POLY_PLANE_TAG 0x02 /* Plane is set */
#define VP_POLY_STRIP_TAG 0x04

typedef struct VPPolygonStruct {
    struct VPPolygonStruct *Pnext;  /* @0 */
    VornAttribStruct *Attr;         /* @8 */
    VPVertexStruct *PVertex;        /* @16: a ring or a null-ended chain */
    int Tags;                       /* @24 */
    int IAux, IAux2, IAux3;
    void *PAux;                     /* @40 */
    double Plane[4];                /* @48: A, B, C, D */
} VPPolygonStruct;

/* Object tags: the lowest two bits tell what a POLY object holds. */
#define VP_POLY_TAG_MASK 0x03
#define VP_POLYGON_OBJ 0
#define VP_POLYLINE_OBJ 1
#define VP_POINTLIST_OBJ 2
#define VP_POLYSTRIP_OBJ 3
#define VP_IS_POLYGON_OBJ(Obj) (((Obj)->Tags & VP_POLY_TAG_MASK) == VP_POLYGON_OBJ)
#define VP_IS_POLYLINE_OBJ(Obj) (((Obj)->Tags & VP_POLY_TAG_MASK) == VP_POLYLINE_OBJ)
#define VP_IS_POINTLIST_OBJ(Obj) (((Obj)->Tags & VP_POLY_TAG_MASK) == VP_POINTLIST_OBJ)
#define VP_SET_POLYGON_OBJ(Obj) ((Obj)->Tags = ((Obj)->Tags & ~VP_POLY_TAG_MASK) | VP_POLYGON_OBJ)
#define VP_SET_POLYLINE_OBJ(Obj) \
    ((Obj)->Tags = ((Obj)->Tags & ~VP_POLY_TAG_MASK) | VP_POLYLINE_OBJ)
#define VP_SET_POINTLIST_OBJ(Obj) \
    ((Obj)->Tags = ((Obj)->Tags & ~VP_POLY_TAG_MASK) | VP_POINTLIST_OBJ)

typedef struct VPInstanceStruct {
    char *Name; /* name of the instanced object */
    VornHmgnMatType Mat;
} VPInstanceStruct;

typedef struct VPListObjectStruct {
    struct VPObjectStruct **PObjList; /* closed by a null entry */
    int ListMaxLen;                   /* allocated entries */
} VPListObjectStruct;

/* The kernel object. ObjType sits at byte 32 and the value at byte 88 because
 * plug-ins read both directly. */
typedef struct VPObjectStruct {
    struct VPObjectStruct *Pnext; /* @0 */
    VornAttribStruct *Attr;       /* @8 */
    char *ObjName;                /* @16, VornMalloc'ed, may be null */
    int Count;                    /* @24 reference count */
    int Tags;                     /* @28 */
    VPObjStructType ObjType;      /* @32 */
    VornBType BBoxValid;          /* @36 */
    double BBox[2][3];            /* @40 min, max (cached by the bounding-box code) */
    union {                       /* @88 */
        VPPolygonStruct *Pl;
        double R;
        double Pt[3];
        double Vec[3];
        double Plane[4];
        VornHmgnMatType *Mat;
        CagdCrvStruct *Crvs;
        CagdSrfStruct *Srfs;
        char *Str;
        VPListObjectStruct Lst;
        CagdCtlPtStruct CtlPt;
        TrimSrfStruct *TrimSrfs;
        TrivTVStruct *Trivars;
        VPInstanceStruct *Instance;
        TrngTriangSrfStruct *TriSrfs;
        MdlModelStruct *Mdls;
        MvarMVStruct *MultiVars;
        VMdlVModelStruct *VMdls;
        VMdlVoxelVModelStruct *VxlVMdls;
    } U;
} VPObjectStruct;

#define VP_IS_UNDEF_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_UNDEF)
#define VP_IS_POLY_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_POLY)
#define VP_IS_NUM_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_NUMERIC)
#define VP_IS_POINT_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_POINT)
#define VP_IS_VEC_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_VECTOR)
#define VP_IS_PLANE_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_PLANE)
#define VP_IS_MAT_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_MATRIX)
#define VP_IS_CRV_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_CURVE)
#define VP_IS_SRF_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_SURFACE)
#define VP_IS_STR_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_STRING)
#define VP_IS_OLST_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_LIST_OBJ)
#define VP_IS_CTLPT_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_CTLPT)
#define VP_IS_TRIMSRF_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_TRIMSRF)
#define VP_IS_TRIVAR_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_TRIVAR)
#define VP_IS_INSTNC_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_INSTANCE)
#define VP_IS_TRISRF_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_TRISRF)
#define VP_IS_MODEL_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_MODEL)
#define VP_IS_MVAR_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_MULTIVAR)
#define VP_IS_VMODEL_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_VMODEL)
#define VP_IS_VXL_VMODEL_OBJ(Obj) ((Obj)->ObjType == VP_OBJ_VXL_VMODEL)
#define VP_IS_GEOM_OBJ(Obj) ((Obj)->ObjType != VP_OBJ_UNDEF && (Obj)->ObjType != VP_OBJ_LIST_OBJ)
/* The freeform kinds: curves, surfaces, trimmed surfaces, trivariates,
 * triangular surfaces, models, multivariates and V-models. */
#define VP_IS_FFGEOM_TYPE(Type)                                                                  \
    ((Type) == VP_OBJ_CURVE || (Type) == VP_OBJ_SURFACE || (Type) == VP_OBJ_TRIMSRF ||            \
     (Type) == VP_OBJ_TRIVAR || (Type) == VP_OBJ_TRISRF || (Type) == VP_OBJ_MODEL ||              \
     (Type) == VP_OBJ_MULTIVAR || (Type) == VP_OBJ_VMODEL)
#define VP_IS_FFGEOM_OBJ(Obj) VP_IS_FFGEOM_TYPE((Obj)->ObjType)

/* ---- The object library's fatal errors (codes VPFatalErrorType). */
typedef void (*VPFatalErrorFuncType)(int ErrCode);
VORN_API VPFatalErrorFuncType VPSetFatalErrorFunc(VPFatalErrorFuncType Func);
VORN_API const char *VPDescribeError(int ErrCode);
VORN_API void VPFatalError(int ErrCode);

/* ---- Polygons and vertices. */
VORN_API VPVertexStruct *VPAllocVertex2(VPVertexStruct *Pnext);
VORN_API VPVertexStruct *VPAllocVertex(int Tags, VPPolygonStruct *PAdj, VPVertexStruct *Pnext);
VORN_API VPPolygonStruct *VPAllocPolygon(int Tags, VPVertexStruct *V, VPPolygonStruct *Pnext);
VORN_API VPVertexStruct *VPCopyVertex(const VPVertexStruct *V);
/* Copies a ring or a null-ended chain, keeping its shape. */
VORN_API VPVertexStruct *VPCopyVertexList(const VPVertexStruct *V);
VORN_API VPPolygonStruct *VPCopyPolygon(const VPPolygonStruct *P);
VORN_API VPPolygonStruct *VPCopyPolygonList(const VPPolygonStruct *P);
VORN_API void VPFreeVertex(VPVertexStruct *V);
VORN_API void VPFreeVertexList(VPVertexStruct *VFirst); /* ring or chain */
VORN_API void VPFreePolygon(VPPolygonStruct *P);
VORN_API void VPFreePolygonList(VPPolygonStruct *PList);
VORN_API int VPPolyListLen(const VPPolygonStruct *P);
VORN_API int VPVrtxListLen(const VPVertexStruct *V); /* ring or chain */
VORN_API VPVertexStruct *VPGetLastVrtx(VPVertexStruct *V);

/* ---- Objects. Constructors return reference count 0 and own what they wrap. */
VORN_API VPObjectStruct *VPAllocObject(const char *Name, VPObjStructType ObjType,
                                       VPObjectStruct *Pnext);
VORN_API void VPFreeObject(VPObjectStruct *Obj); /* null-safe; Count > 0 only lowers it */
VORN_API void VPFreeObjectList(VPObjectStruct *ObjList);
/* Frees what the object holds, keeping the record and its attributes. */
VORN_API void VPFreeObjectSlots(VPObjectStruct *Obj);
VORN_API VPObjectStruct *VPCopyObject(VPObjectStruct *Dest, const VPObjectStruct *Src,
                                      VornBType CopyAll);
/* Dest takes a copy of Src's value (type, payload, tags, attributes, bounding
 * box) and keeps its own name, Pnext and reference count: VPCopyObject into
 * Dest and its name restored, without making and freeing names on the way.
 * Returns Dest, or null (reported) when the copy fails. */
VORN_API VPObjectStruct *VPCopyObjectValue(VPObjectStruct *Dest, const VPObjectStruct *Src);
VORN_API VPObjectStruct *VPCopyObjectList(const VPObjectStruct *ObjList, VornBType CopyAll);
/* Changes the object in place into an empty object of another type. */
VORN_API void VPReallocNewTypeObject(VPObjectStruct *Obj, VPObjStructType ObjType);
VORN_API void VPSetObjectName(VPObjectStruct *Obj, const char *Name);
VORN_API const char *VPGetObjectName(const VPObjectStruct *Obj); /* "" when unnamed */

VORN_API VPObjectStruct *VPGenPolyObject(const char *Name, VPPolygonStruct *Pl,
                                         VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenPolylineObject(const char *Name, VPPolygonStruct *Pl,
                                             VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenPointListObject(const char *Name, VPPolygonStruct *Pl,
                                              VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenNumObject(const char *Name, const double *R, VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenPtObject(const char *Name, const double *Pt, VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenVecObject(const char *Name, const double *Vec,
                                        VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenPlaneObject(const char *Name, const double *Plane,
                                          VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenMatObject(const char *Name, VornHmgnMatType Mat,
                                        VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenCrvObject(const char *Name, CagdCrvStruct *Crv,
                                        VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenSrfObject(const char *Name, CagdSrfStruct *Srf,
                                        VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenStrObject(const char *Name, const char *Str, VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenListObject(const char *Name, VPObjectStruct *First,
                                         VPObjectStruct *Pnext);
/* Coords: CAGD_PT_SIZE(PtType) reals, the weight first for a rational type. */
VORN_API VPObjectStruct *VPGenCtlPtObject(const char *Name, CagdPointType PtType,
                                          const double *Coords, VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenTrimSrfObject(const char *Name, TrimSrfStruct *TrimSrf,
                                            VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenTrivarObject(const char *Name, TrivTVStruct *TV,
                                           VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenInstncObject(const char *Name, const char *InstancedName,
                                           VornHmgnMatType Mat, VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenTriSrfObject(const char *Name, TrngTriangSrfStruct *TriSrf,
                                           VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenModelObject(const char *Name, MdlModelStruct *Model,
                                          VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenMultiVarObject(const char *Name, MvarMVStruct *MV,
                                             VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenVModelObject(const char *Name, VMdlVModelStruct *VModel,
                                           VPObjectStruct *Pnext);
VORN_API VPObjectStruct *VPGenVoxelVModelObject(const char *Name, VMdlVoxelVModelStruct *Vxl,
                                                VPObjectStruct *Pnext);

/* Anonymous spellings: one payload argument, no name, no next. */
VORN_API VPObjectStruct *VPGenPOLYObject(VPPolygonStruct *Pl);
VORN_API VPObjectStruct *VPGenPOLYLINEObject(VPPolygonStruct *Pl);
VORN_API VPObjectStruct *VPGenPOINTLISTObject(VPPolygonStruct *Pl);
VORN_API VPObjectStruct *VPGenNUMObject(const double *R);
VORN_API VPObjectStruct *VPGenNUMValObject(double R);
VORN_API VPObjectStruct *VPGenPTObject(const double *x, const double *y, const double *z);
VORN_API VPObjectStruct *VPGenVECObject(const double *x, const double *y, const double *z);
VORN_API VPObjectStruct *VPGenPLANEObject(const double *A, const double *B, const double *C,
                                          const double *D);
VORN_API VPObjectStruct *VPGenMATObject(VornHmgnMatType Mat);
VORN_API VPObjectStruct *VPGenCRVObject(CagdCrvStruct *Crv);
VORN_API VPObjectStruct *VPGenSRFObject(CagdSrfStruct *Srf);
VORN_API VPObjectStruct *VPGenSTRObject(const char *Str);
VORN_API VPObjectStruct *VPGenLISTObject(VPObjectStruct *First);
VORN_API VPObjectStruct *VPGenCTLPTObject(CagdPointType PtType, const double *Coords);
VORN_API VPObjectStruct *VPGenTRIMSRFObject(TrimSrfStruct *TrimSrf);
VORN_API VPObjectStruct *VPGenTRIVARObject(TrivTVStruct *TV);
VORN_API VPObjectStruct *VPGenINSTNCObject(const char *InstancedName, VornHmgnMatType Mat);
VORN_API VPObjectStruct *VPGenTRISRFObject(TrngTriangSrfStruct *TriSrf);
VORN_API VPObjectStruct *VPGenMODELObject(MdlModelStruct *Model);
VORN_API VPObjectStruct *VPGenMULTIVARObject(MvarMVStruct *MV);
VORN_API VPObjectStruct *VPGenVMODELObject(VMdlVModelStruct *VModel);
VORN_API VPObjectStruct *VPGenVXLVMDLObject(VMdlVoxelVModelStruct *Vxl);

/* ---- Lists. Walks stop at the first null element. */
VORN_API VPObjectStruct *VPListObjectGet(const VPObjectStruct *ListObj, int Index);
/* Sets element Index (replacing, not freeing); null ends the list there. */
VORN_API void VPListObjectInsert(VPObjectStruct *ListObj, int Index, VPObjectStruct *Obj);
/* Inserts at Index, shifting the later elements. */
VORN_API void VPListObjectInsert2(VPObjectStruct *ListObj, int Index, VPObjectStruct *Obj);
VORN_API void VPListObjectAppend(VPObjectStruct *ListObj, VPObjectStruct *Obj);
/* Removes element Index, freeing it when FreeObj. */
VORN_API void VPListObjectDelete(VPObjectStruct *ListObj, int Index, VornBType FreeObj);
/* Removes the element Obj, freeing it when FreeObj; false when not a member. */
VORN_API VornBType VPListObjectDelete2(VPObjectStruct *ListObj, VPObjectStruct *Obj,
                                       VornBType FreeObj);
VORN_API int VPListObjectLength(const VPObjectStruct *ListObj);
/* Index of Obj in the list, or -1. */
VORN_API int VPListObjectFind(const VPObjectStruct *ListObj, const VPObjectStruct *Obj);
VORN_API VPObjectStruct *VPAppendListObjects(const VPObjectStruct *ListObj1,
                                             const VPObjectStruct *ListObj2);
/* A chain of objects linked through Pnext -> a list object (the chain is consumed). */
VORN_API VPObjectStruct *VPObjLnkListToListObject(VPObjectStruct *ObjList);
/* A list object -> a chain of copies linked through Pnext. */
VORN_API VPObjectStruct *VPListObjToLinkedList(const VPObjectStruct *ListObj);
/* Same, but with the elements themselves (the list is emptied). */
VORN_API VPObjectStruct *VPListObjToLinkedList2(VPObjectStruct *ListObj);
/* A chain of geometry records (crvs, srfs ...) of ObjType -> a list of objects. */
VORN_API VPObjectStruct *VPLnkListToListObject(void *LnkList, VPObjStructType ObjType);
VORN_API VPObjectStruct *VPGetObjectByName(const char *Name, VPObjectStruct *ObjList,
                                           VornBType TopLevel);
VORN_API void VPPropagateObjectName(VPObjectStruct *Obj, const char *ObjName);

typedef void (*VPTraverseObjFuncType)(VPObjectStruct *Obj, void *Data);
typedef void (*VPTraverseMatFuncType)(VPObjectStruct *Obj, VornHmgnMatType Mat, void *Data);
VORN_API void VPTraverseObjListHierarchy2(VPObjectStruct *ObjList, VPTraverseObjFuncType Func,
                                          void *Data);
VORN_API void VPTraverseObjHierarchy(VPObjectStruct *Obj, VornHmgnMatType Mat,
                                     VPTraverseMatFuncType Func, void *Data);
/* Starts a traversal by VPTraverseObjListHierarchy2 on this thread: with
 * SkipInvisible, objects (leaves and lists alike) carrying a non-zero int
 * attribute VORN_ATTR_ID_INVISIBLE are not visited. Returns the previous
 * setting (off unless set), which the caller puts back when done. */
VORN_API VornBType VPTraverseObjHierarchyInitState(VornBType SkipInvisible);
/* Copies of everything of kind Type in Obj's hierarchy (list members at any
 * depth, in order), as one chain linked through Pnext: the polygons of poly
 * objects (VPPolygonStruct), the freeform records of freeform objects
 * (CagdCrvStruct, CagdSrfStruct, TrimSrfStruct, TrivTVStruct,
 * TrngTriangSrfStruct, MdlModelStruct, MvarMVStruct, VMdlVModelStruct), and
 * for other kinds the objects themselves. Null when there is none. */
VORN_API void *VPHierarchyObjToLinkedList(const VPObjectStruct *Obj, VPObjStructType Type);
/* Replaces instances by copies of the objects they name (searched in ObjList). */
VORN_API VPObjectStruct *VPResolveInstances(VPObjectStruct *ObjList);

/* ---- Type names. */
VORN_API const char *VPGetObjectTypeAsString(const VPObjectStruct *Obj);
VORN_API const char *VPGetObjectTypeAsString2(VPObjStructType ObjType);
VORN_API const char *VPObjTypeAsString(const VPObjectStruct *Obj);

/* ---- Point types. */
/* The point type that holds every point, vector and control point of the list,
 * starting from PType; CAGD_PT_NONE when an element is of another kind. */
VORN_API CagdPointType VPCoerceCommonSpace(const VPObjectStruct *PtObjList, CagdPointType PType);
/* Every point, vector and control point of the list becomes (in place) a
 * control point of VPCoerceCommonSpace(PtObjList, PType), which is returned
 * (so PType E1 gives the list's own common type); CAGD_PT_NONE (reported) on
 * failure, the list then unchanged. */
VORN_API CagdPointType VPCoercePtsListTo(VPObjectStruct *PtObjList, CagdPointType PType);
/* A new object of the same kind whose freeforms / points are of NewType. */
VORN_API VPObjectStruct *VPCoerceObjectPtTypeTo(const VPObjectStruct *Obj, int NewType);
/* A new object converted to NewType: a point type (freeforms keep their kind,
 * points, vectors and control points become control points), VP_OBJ_POINT /
 * VP_OBJ_VECTOR / VP_OBJ_CTLPT from any point-like object, VP_OBJ_CURVE from a
 * polygon object (linear curves); between freeform kinds: VP_OBJ_TRIMSRF from
 * surfaces (trimmed by their whole domain), VP_OBJ_MULTIVAR from curves,
 * surfaces and trivariates and VP_OBJ_CURVE / VP_OBJ_SURFACE / VP_OBJ_TRIVAR
 * from multivariates of dimension 1 / 2 / 3, VP_OBJ_MODEL from surfaces and
 * trimmed surfaces, VP_OBJ_VMODEL from trivariates. Null (reported) otherwise. The two
 * functions accept the same codes. */
VORN_API VPObjectStruct *VPCoerceObjectTo(const VPObjectStruct *Obj, int NewType);

/* ---- Process-wide settings; each returns its previous value. */
VORN_API VornBType VPSetFlattenObjects(VornBType Flag);
VORN_API VornBType VPSetPropagateAttrs(VornBType Flag);
VORN_API VornBType VPSetPolyListCirc(VornBType Flag);
VORN_API VornBType VPSetReadOneObject(VornBType Flag);
VORN_API VornBType VPGetPolyListCirc(void);
/* The most bytes any compressed input file may decompress to (1 GiB unless
 * set); below it a file may give 100 times its own size, and at least 32 MiB.
 * A file that decompresses to more is refused whole. Bytes <= 0 restores the
 * default. */
VORN_API long long VPSetDecompressedLimit(long long Bytes);
/* Validated printf format for reals; an invalid one is refused (previous kept and
 * returned). The returned string is valid until the next call. */
VORN_API const char *VPSetFloatFormat(const char *Format);

/* ---- Printing of objects as text. */
typedef void (*VPPrintFuncType)(const char *Line);
VORN_API VPPrintFuncType VPSetPrintFunc(VPPrintFuncType PrintFunc);

/* Freeform-to-polygon conversion settings (96 bytes; fields read by offset). */
typedef struct VPFFCState {
    int TrimCrvsAsPolylines;   /* @0 */
    int DumpObjsAsPolylines;   /* @4 polylines instead of polygons */
    int DrawFFGeom;            /* @8 convert the freeform itself */
    int DrawFFMesh;            /* @12 convert control meshes */
    int NumOfIsolines[3];      /* @16 */
    int Align28;
    double CrvApproxTolSamples; /* @32 */
    int CrvApproxMethod;       /* @40 */
    int ShowIntrnal;           /* @44 */
    int CubicCrvsAprox;        /* @48 */
    int Align52;
    double FineNess;           /* @56 */
    int ComputeUV;             /* @64 */
    int ComputeNrml;           /* @68 */
    int FourPerFlat;           /* @72 */
    int OptimalPolygons;       /* @76 */
    int BBoxGrid;              /* @80 */
    int LinearOnePolyFlag;     /* @84 */
    int SrfsToBicubicBzr;      /* @88 */
    int Align92;
} VPFFCState;

/* The default record (pointer to kernel storage). */
VORN_API const VPFFCState *VPFFCStateDefault(void);
/* Null: query. Otherwise installs State. Returns the previous state (a pointer to
 * kernel storage valid until the next call). */
VORN_API const VPFFCState *VPFreeForm2PolysSetCState(const VPFFCState *State);

/* ---- Data files. Text ".vtd", binary ".vbd"; ".Z" / ".gz" suffixes are
 * recognised (and ignored for the choice of format). */
typedef enum {
    VP_FILE_TYPE_UNKNOWN = 0,
    VP_FILE_TYPE_VTD,
    VP_FILE_TYPE_VBD,
    VP_FILE_TYPE_VCD,
    VP_FILE_TYPE_VMD
} VPFileType;

VORN_API VPFileType VPSenseFileType(const char *FileName);
/* The type text of the name's extension, lower case ("vtd", "wrl", "stl", "igs",
 * "gcode" ...), or "???" for an extension the kernel does not know; a ".gz" or
 * ".Z" suffix sets *Compressed (when given) and is looked through. The text is
 * static. */
VORN_API const char *VPGetDataFileType(const char *FileName, VornBType *Compressed);
/* Reads NumFiles files into one object: the object of a file with one object,
 * else a list. Null (reported, with file and line) on failure. */
VORN_API VPObjectStruct *VPGetDataFiles(const char * const *FileNames, int NumFiles,
                                        VornBType Messages, VornBType MoreMessages);
VORN_API VPObjectStruct *VPGetDataWFiles(const wchar_t * const *FileNames, int NumFiles,
                                         VornBType Messages, VornBType MoreMessages);
/* Reads every object of a text or binary data file into a chain linked through
 * Pnext; null on failure. */
VORN_API VPObjectStruct *VPGetDataFile(const char *FileName);

/* Streams: a handle >= 0, or negative on failure. */
VORN_API int VPOpenDataFile(const char *FileName, VornBType Read, VornBType Messages);
VORN_API int VPOpenStreamFromFile(FILE *f, VornBType Read, VornBType IsBinary,
                                  VornBType IsPipe);
VORN_API void VPCloseStream(int Handler, VornBType Free);
/* The next object of the stream, or null at the end / on failure. */
VORN_API VPObjectStruct *VPGetObjects(int Handler);
VORN_API VornBType VPPutObjectToHandler(int Handler, const VPObjectStruct *Obj);
/* Matrix files (.vmd): the view matrix and, when HasProjection, the
 * projection matrix (4 x 4 each, row vectors), as kernel text data. Put
 * writes the whole file or, on failure, leaves an existing one alone; Get
 * fills ViewMat, ProjMat (may be null) and *HasProjection (may be null).
 * False (reported, with the file's name) on failure. */
VORN_API VornBType VPPutMatrixFile(const char *FileName, VornHmgnMatType ViewMat,
                                   VornHmgnMatType ProjMat, VornBType HasProjection);
VORN_API VornBType VPGetMatrixFile(const char *FileName, VornHmgnMatType ViewMat,
                                   VornHmgnMatType ProjMat, VornBType *HasProjection);
/* Text of the last read error, or null. */
VORN_API const char *VPHasError(void);

/* Writes one object to a file (format by extension); false on failure. */
VORN_API VornBType VPPutObjectToFile3(const char *FileName, const VPObjectStruct *Obj, int Indent);
/* Writes Obj as text to f at an indentation; with f null, through the print function. */
VORN_API void VPPutObjectToFile(FILE *f, const VPObjectStruct *Obj);
VORN_API void VPPutObjectToFile2(FILE *f, const VPObjectStruct *Obj, int Indent);
/* The text form of an object, VornMalloc'ed (the caller frees it). */
VORN_API char *VPObjectToString(const VPObjectStruct *Obj, int Indent);
/* Parses the text form of objects from memory; null on failure. */
VORN_API VPObjectStruct *VPStringToObjects(const char *Text, const char *SourceName);
/* Binary form in memory (VornMalloc'ed), and back. */
VORN_API unsigned char *VPObjectToBinary(const VPObjectStruct *Obj, size_t *Size);
VORN_API VPObjectStruct *VPBinaryToObjects(const unsigned char *Data, size_t Size,
                                           const char *SourceName);

/* ======================================================================
 * Orientation and mapping
 * ====================================================================== */
/* A reversed copy of Obj (name and attributes kept), or null (reported) for a
 * kind that has no reversal (instances, trivariates, triangular surfaces,
 * multivariates, volumetric models) or on failure:
 * - polygons: each vertex list runs the other way (what a vertex records about
 *   the edge to its successor moves along with that edge), planes and vertex
 *   normals are negated; polylines and point lists only run the other way;
 * - curves: CagdCrvReverse; surfaces: CagdSrfReverse (u reversed, the normal
 *   flips); trimmed surfaces: the surface so, its trimming curves mirrored in u
 *   and run backwards so that each loop keeps its sense; models: every surface
 *   so, every loop run backwards;
 * - numbers, points, vectors, planes (the same plane facing the other way),
 *   control points (the weight kept): negated; matrices: inverted (null for a
 *   singular one); strings: the characters in reverse order;
 * - lists: member by member (null when a member cannot be reversed). */
VORN_API VPObjectStruct *VPReverseObject(const VPObjectStruct *Obj);
/* Reverses Pl's vertex list in place as VPReverseObject does for a polygon,
 * negating its plane when it has one (VP_POLY_PLANE_TAG); vertex normals are
 * left alone. */
VORN_API void VPReverseVrtxList(VPPolygonStruct *Pl);
/* Relinks a vertex ring or chain in reverse order (a ring stays a ring) and
 * returns its new first vertex, the old last. */
VORN_API VPVertexStruct *VPReverseVrtxList2(VPVertexStruct *V);
/* Recomputes Pl's plane from its vertices (as GMUpdatePolygonPlane: unit
 * normal, the vertices counter-clockwise about it) and sets
 * VP_POLY_PLANE_TAG. FALSE, the polygon untouched, for a null or degenerate
 * polygon. */
VORN_API VornBType VPUpdatePolyPlane(VPPolygonStruct *Pl);

/* A polyline object of the control meshes of Srf and the surfaces chained to
 * it: for each surface its rows (v fixed, along u) then its columns (u fixed,
 * along v), through the Euclidean control points; a periodic direction's
 * lines close back to their first point. Null (reported) for no surface. */
VORN_API VPObjectStruct *VPSurface2CtlMesh(const CagdSrfStruct *Srf);

/* Transforms Obj in place by Mat, list members at any depth included
 * (GMTransformObjectInPlace); cached boxes are invalidated. */
VORN_API void VPMapObjectInPlace(VPObjectStruct *Obj, VornHmgnMatType Mat);
/* A transformed copy of the polygon list Pls, vertex for vertex in the same
 * order (so copies pair with the originals). IsPolygon: closed polygons,
 * whose vertex normals and planes are carried along; otherwise polylines or
 * points, of which only the positions move. */
VORN_API VPPolygonStruct *GMTransformPolyList(const VPPolygonStruct *Pls, VornHmgnMatType Mat,
                                              VornBType IsPolygon);
/* Makes every polygon of PolyObj (and of its members, for a list) convex in
 * place, splitting the concave ones (GMConvexPolyObject). FALSE (reported) for
 * a null object or on failure. */
VORN_API VornBType VGConfirmConvexPolys(VPObjectStruct *PolyObj);

/* ---- Dependency records: the variables an object's last assignment read
 * (parameters), the variables that read it (dependents), the assignment's text
 * and the statement bookkeeping of re-evaluation. A record is carried by its
 * object (copied and freed with it, never written to files). */
VORN_API VPObjectStruct *VPODNewDependencies(void);
VORN_API void VPODFreeDependencies(VPObjectStruct *Record);
/* The object's record, or null. */
VORN_API VPObjectStruct *VPODGetDependencies(const VPObjectStruct *Obj);
/* Takes the record off the object (the caller owns it), or null. */
VORN_API VPObjectStruct *VPODDetachDependencies(VPObjectStruct *Obj);
/* Attaches Record (owned by the object from then on), freeing a previous one. */
VORN_API void VPODAttachDependencies(VPObjectStruct *Obj, VPObjectStruct *Record);
/* Add a name to the dependents / parameters (creating the record when missing;
 * a name already there is not added twice). */
VORN_API void VPODAddDependencyToObj(VPObjectStruct *Obj, const char *Name);
VORN_API void VPODAddParameterToObj(VPObjectStruct *Obj, const char *Name);
VORN_API void VPODDelDependencyFromObj(VPObjectStruct *Obj, const char *Name);
/* Empties the parameter list (the parameter count becomes 0). */
VORN_API void VPODFreeParametersOfObj(VPObjectStruct *Obj);
VORN_API int VPODGetNumParameters(const VPObjectStruct *Obj);
VORN_API const char *VPODGetParameter(const VPObjectStruct *Obj, int Index);
VORN_API int VPODGetNumDependents(const VPObjectStruct *Obj);
VORN_API const char *VPODGetDependent(const VPObjectStruct *Obj, int Index);
/* The stored assignment text, or null when none. */
VORN_API const char *VPODGetEvalExpr(const VPObjectStruct *Obj);
VORN_API void VPODSetEvalExpr(VPObjectStruct *Obj, const char *EvalExpr);
VORN_API void VPODGetStatement(const VPObjectStruct *Obj, int *LastStatement, int *Visits);
VORN_API void VPODSetStatement(VPObjectStruct *Obj, int LastStatement, int Visits);

/* ---- Splitting and naming lists. */
/* A new list object with one object per element of Obj's geometry chain
 * (polygons keep the object's kind: polygons, polylines or points), copies;
 * an object of a kind without a chain is copied as the only member; an empty
 * polygon object gives an empty list. Null (reported) for a null object. */
VORN_API VPObjectStruct *VPLinkedListToObjList(const VPObjectStruct *Obj);
/* Names member Index (from 0) of the list object; FALSE (reported) for an
 * index outside the list or an object that is not a list. */
VORN_API VornBType VPSetSubObjectName(VPObjectStruct *ListObj, int Index, const char *Name);

/* ---- Flattening hierarchies. */
/* The leaves of the hierarchy Obj (consumed: lists freed, leaves reused) as a
 * chain linked through Pnext, depth first. */
VORN_API VPObjectStruct *VPFlattenTree(VPObjectStruct *Obj);
/* The leaves of a copy of the list: one object holding all their geometry when
 * they are of one geometric kind (polygons of one kind, curves, surfaces ...),
 * else a flat list of them. Names are dropped unless KeepNames. */
VORN_API VPObjectStruct *VPFlattenForrest2(const VPObjectStruct *ListObj, VornBType KeepNames);

/* ---- Polylines of curves, polygon lists, objects of one kind. */
/* The curve as a polyline: SamplesOrTol samples (ByTolerance FALSE) or
 * within that tolerance (TRUE), as CagdCrv2Polyline makes it. */
VORN_API VPPolygonStruct *VPCurve2Polylines(const CagdCrvStruct *Crv, double SamplesOrTol,
                                            VornBType ByTolerance);
/* PList1 followed by PList2 (PList2 is linked, not copied); PList1 when
 * PList2 is null, PList2 when PList1 is. */
VORN_API VPPolygonStruct *VPAppendPolyLists(VPPolygonStruct *PList1, VPPolygonStruct *PList2);
/* The objects of kind Type in Obj's hierarchy (Obj itself, list members
 * depth first in list order), as a VornMalloc'ed null-ended array of
 * pointers the caller frees with VornFree (the objects are not copied);
 * *Count (when given) receives their number. */
VORN_API VPObjectStruct **VPHierarchyObjToVector(const VPObjectStruct *Obj, VPObjStructType Type,
                                                int *Count);

VORN_EXTERN_C_END

#include "vp_formats.h"

#endif /* VORN_VP_H */
