/* Attributes: values hung on kernel objects and their sub-records, addressed by
 * a numeric id from a fixed table (so ids survive a write and a read) or, for a
 * name without an id, by the name itself. */
#ifndef VORN_ATTR_H
#define VORN_ATTR_H

#include "misc.h"

VORN_EXTERN_C_BEGIN

struct VPObjectStruct;

typedef enum {
    VORN_ATTR_NONE = 0,
    VORN_ATTR_INT,
    VORN_ATTR_REAL,
    VORN_ATTR_UV,
    VORN_ATTR_STR,
    VORN_ATTR_OBJ,    /* owns its object */
    VORN_ATTR_PTR,    /* owned block of memory, freed with VornFree */
    VORN_ATTR_REFPTR, /* reference only: never copied, never freed */
    VORN_ATTR_KEPT_STATE /* a kept state shared by the copies (see below) */
} VornAttribType;

/* The shared owner of a kept state (opaque). */
typedef struct VornKeptStateStruct VornKeptStateStruct;

typedef int VornAttrIDType;

/* Ids with a meaning to the kernel itself. */
#define ATTRIB_ID_NONE 0
#define ATTRIB_NAME_BY_STRING 2 /* AttrIDGetAttribID of a name without an id */

/* Ids that several parts of the kernel and the program read or write, each
 * with its value type and its name in files. (The animation's ids are in
 * anim.h: GM_ANIM_ATTR_*.) */
#define VORN_ATTR_ID_STRING_GEOMETRY 43 /* object: "VRN_ATTR_STRING_GEOMETRY", a string's strokes */
#define VORN_ATTR_ID_POLYLINE_CACHE 63  /* object: "VRN_ATTR_POLYLINE_CACHE", isolines / curve polylines */
#define VORN_ATTR_ID_POLYGON_CACHE 110  /* object: "VRN_ATTR_POLYGON_CACHE", the face tessellation */
#define VORN_ATTR_ID_INVISIBLE 367      /* int: "invisible", the program hides the object */
#define VORN_ATTR_ID_AUX_PARAMS 380     /* string: "VRN_DSP_ATTR_AUX_PARAMS", further objects used */
#define VORN_ATTR_ID_PARAMS 382         /* string: "VRN_DSP_ATTR_PARAMS", the creator's parameter coding */
#define VORN_ATTR_ID_OGL_OBJ_PROPS 484  /* string: "OGL_OBJ_PROPS", encoded display properties */
#define VORN_ATTR_ID_RGB 544            /* string: "rgb", the colour as "r,g,b" */
#define VORN_ATTR_ID_TRANSP 620         /* real: "transp", transparency */
#define VORN_ATTR_ID_VERTEX_UV 660      /* uv: "VRN_ATTR_VERTEX_UV", a vertex's surface parameters */
#define VORN_ATTR_ID_COLOR 711          /* int: "color", a colour index */
/* Ids the construction and analysis functions read or set. */
#define VORN_ATTR_ID_CURVATURE_PREP 40      /* ref pointer: pointwise curvature data */
#define VORN_ATTR_ID_SWEEP_TOLERANCE 221    /* real: a sweep axis's tolerance */
#define VORN_ATTR_ID_CENTER_POINT 230       /* object: a circle's or arc's centre */
#define VORN_ATTR_ID_INTERP_POINT_TAG 268   /* int: a data point the fit passes through */
#define VORN_ATTR_ID_INTERP_CURVE_TAG 395   /* int: a fitted curve keeps its parameters */
#define VORN_ATTR_ID_FIT_ERROR 405          /* real: the error a fit achieved */
#define VORN_ATTR_ID_SWEEP_SCALE_ERROR 596  /* real: a sweep's error estimate */

#define VORN_ATTR_MISSING_INT ((int)0x80049804)
#define VORN_ATTR_MISSING_REAL 1e30
#define VORN_ATTR_MISSING_REAL_TEST 1e29 /* callers test value > this */

typedef struct VornAttribStruct {
    struct VornAttribStruct *Pnext;
    VornAttrIDType ID;
    VornAttribType Type;
    char *Name; /* only for ID == ATTRIB_NAME_BY_STRING */
    union {
        int I;
        double R;
        float UV[2];
        char *Str;
        struct VPObjectStruct *PObj;
        void *Ptr;
        void *RefPtr;
        VornKeptStateStruct *Kept;
    } U;
} VornAttribStruct;

/* ---- Id <-> name table. */
VORN_API VornAttrIDType AttrIDGetAttribID(const char *Name);
/* Name of an id, or null for an id the table does not have. */
VORN_API const char *AttrIDGetAttribName(VornAttrIDType ID);
/* The name an attribute is written under: its table name, its own name, or "_id<n>". */
VORN_API const char *AttrGetAttribName(const VornAttribStruct *Attr);

/* ---- Attribute lists (polygons, vertices, geometry records). */
VORN_API VornAttribStruct *AttrIDFindAttribute(const VornAttribStruct *Attrs, VornAttrIDType ID);
VORN_API VornAttribStruct *AttrFindAttribute(const VornAttribStruct *Attrs, const char *Name);

VORN_API void AttrIDSetIntAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, int Value);
VORN_API int AttrIDGetIntAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID);
VORN_API void AttrIDSetRealAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, double Value);
VORN_API double AttrIDGetRealAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID);
VORN_API void AttrIDSetUVAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, double U, double V);
VORN_API float *AttrIDGetUVAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID);
VORN_API void AttrIDSetStrAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, const char *Value);
VORN_API const char *AttrIDGetStrAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID);
VORN_API void AttrIDSetObjAttrib(VornAttribStruct **Attrs, VornAttrIDType ID,
                                 struct VPObjectStruct *Obj, VornBType CopyObj);
VORN_API struct VPObjectStruct *AttrIDGetObjAttrib(const VornAttribStruct *Attrs,
                                                   VornAttrIDType ID);
VORN_API void AttrIDSetPtrAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, void *Ptr);
VORN_API void *AttrIDGetPtrAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID);
VORN_API void AttrIDSetRefPtrAttrib(VornAttribStruct **Attrs, VornAttrIDType ID, void *Ptr);
VORN_API void *AttrIDGetRefPtrAttrib(const VornAttribStruct *Attrs, VornAttrIDType ID);
VORN_API void AttrIDSetRGBColor(VornAttribStruct **Attrs, int Red, int Green, int Blue);
VORN_API VornBType AttrIDGetRGBColor(const VornAttribStruct *Attrs, int *Red, int *Green,
                                     int *Blue);
VORN_API void AttrIDFreeOneAttribute(VornAttribStruct **Attrs, VornAttrIDType ID);

/* By name (a name with an id is stored under its id). */
VORN_API void AttrSetIntAttrib(VornAttribStruct **Attrs, const char *Name, int Value);
VORN_API int AttrGetIntAttrib(const VornAttribStruct *Attrs, const char *Name);
VORN_API void AttrSetRealAttrib(VornAttribStruct **Attrs, const char *Name, double Value);
VORN_API double AttrGetRealAttrib(const VornAttribStruct *Attrs, const char *Name);
VORN_API void AttrSetUVAttrib(VornAttribStruct **Attrs, const char *Name, double U, double V);
VORN_API float *AttrGetUVAttrib(const VornAttribStruct *Attrs, const char *Name);
VORN_API void AttrSetStrAttrib(VornAttribStruct **Attrs, const char *Name, const char *Value);
VORN_API const char *AttrGetStrAttrib(const VornAttribStruct *Attrs, const char *Name);
VORN_API void AttrSetObjAttrib(VornAttribStruct **Attrs, const char *Name,
                               struct VPObjectStruct *Obj, VornBType CopyObj);
VORN_API struct VPObjectStruct *AttrGetObjAttrib(const VornAttribStruct *Attrs, const char *Name);
VORN_API void AttrSetRefPtrAttrib(VornAttribStruct **Attrs, const char *Name, void *Ptr);
VORN_API void *AttrGetRefPtrAttrib(const VornAttribStruct *Attrs, const char *Name);
VORN_API void AttrFreeOneAttribute(VornAttribStruct **Attrs, const char *Name);

/* Whole lists. Copies skip reference pointers, share kept states and honour
 * the copy filter. */
VORN_API VornAttribStruct *AttrCopyAttributes(const VornAttribStruct *Src);
VORN_API VornAttribStruct *AttrCopyOneAttribute(const VornAttribStruct *Src);
VORN_API void AttrFreeAttributes(VornAttribStruct **Attrs);
VORN_API void AttrFreeOneAttributeRec(VornAttribStruct *Attr);
/* Sets the ids that copies leave out (Ids ends with ATTRIB_ID_NONE or is null for
 * none); returns the previous filter (owned by the caller of the next set). */
VORN_API const VornAttrIDType *AttrIDCopyValidAttrIDList(const VornAttrIDType *Ids);

/* ---- The object forms. */
VORN_API void AttrIDSetObjectIntAttrib(struct VPObjectStruct *Obj, VornAttrIDType ID, int Value);
VORN_API int AttrIDGetObjectIntAttrib(const struct VPObjectStruct *Obj, VornAttrIDType ID);
VORN_API void AttrIDSetObjectRealAttrib(struct VPObjectStruct *Obj, VornAttrIDType ID,
                                        double Value);
VORN_API double AttrIDGetObjectRealAttrib(const struct VPObjectStruct *Obj, VornAttrIDType ID);
VORN_API void AttrIDSetObjectUVAttrib(struct VPObjectStruct *Obj, VornAttrIDType ID, double U,
                                      double V);
VORN_API float *AttrIDGetObjectUVAttrib(const struct VPObjectStruct *Obj, VornAttrIDType ID);
VORN_API void AttrIDSetObjectStrAttrib(struct VPObjectStruct *Obj, VornAttrIDType ID,
                                       const char *Value);
VORN_API const char *AttrIDGetObjectStrAttrib(const struct VPObjectStruct *Obj,
                                              VornAttrIDType ID);
/* The attribute takes ownership of Value (no copy). */
VORN_API void AttrIDSetObjectObjAttrib(struct VPObjectStruct *Obj, VornAttrIDType ID,
                                       struct VPObjectStruct *Value, VornBType CopyVal);
VORN_API struct VPObjectStruct *AttrIDGetObjectObjAttrib(const struct VPObjectStruct *Obj,
                                                         VornAttrIDType ID);
VORN_API void AttrIDSetObjectPtrAttrib(struct VPObjectStruct *Obj, VornAttrIDType ID, void *Ptr);
VORN_API void *AttrIDGetObjectPtrAttrib(const struct VPObjectStruct *Obj, VornAttrIDType ID);
VORN_API void AttrIDSetObjectRefPtrAttrib(struct VPObjectStruct *Obj, VornAttrIDType ID,
                                          void *Ptr);
VORN_API void *AttrIDGetObjectRefPtrAttrib(const struct VPObjectStruct *Obj, VornAttrIDType ID);
VORN_API void AttrIDSetObjectRGBColor(struct VPObjectStruct *Obj, int Red, int Green, int Blue);
VORN_API VornBType AttrIDGetObjectRGBColor(const struct VPObjectStruct *Obj, int *Red,
                                           int *Green, int *Blue);
VORN_API void AttrIDFreeObjectAttribute(struct VPObjectStruct *Obj, VornAttrIDType ID);
VORN_API void AttrFreeObjectAttribute(struct VPObjectStruct *Obj, const char *Name);

/* ---- Kept states: a record a caller keeps on an object between its calls
 * (a curve arrangement, prepared blending data) under attribute id ID.
 * Copies of the object share the state; the last object that lets it go
 * (freed, attribute removed or replaced) frees it with FreeState. Ending it
 * through any carrier hands the record back to the caller and leaves every
 * carrier an ended attribute, read as null, so no copy ever points at a freed
 * record. Kept states are never written to files. */
typedef void (*VornKeptStateFreeFuncType)(void *State);

/* Hangs State on Obj (replacing what ID held); the attribute owns it from now
 * on, and frees it when it cannot be kept (an invalid id, no memory; both
 * reported). A null Obj, State or FreeState is reported and changes nothing. */
VORN_API void AttrIDSetObjectKeptState(struct VPObjectStruct *Obj, VornAttrIDType ID, void *State,
                                       VornKeptStateFreeFuncType FreeState);
/* The state Obj keeps under ID, or null when it keeps none or it was ended. */
VORN_API void *AttrIDGetObjectKeptState(const struct VPObjectStruct *Obj, VornAttrIDType ID);
/* TRUE when Obj carries a kept state under ID that was ended. */
VORN_API VornBType AttrIDObjectKeptStateEnded(const struct VPObjectStruct *Obj,
                                              VornAttrIDType ID);
/* Dst carries Src's kept state ID too (nothing when Src keeps none). */
VORN_API void AttrIDShareObjectKeptState(struct VPObjectStruct *Dst,
                                         const struct VPObjectStruct *Src, VornAttrIDType ID);
/* Ends Obj's kept state ID for every carrier and returns the record, which
 * the caller owns now; null when there is none (or it was already ended). */
VORN_API void *AttrIDEndObjectKeptState(struct VPObjectStruct *Obj, VornAttrIDType ID);

/* Spreads attribute Name of Obj onto its list elements and parts. */
VORN_API void AttrPropagateAttr(struct VPObjectStruct *Obj, const char *Name);
/* Index 0..15 of the kernel colour table -> RGB 0..255. */
VORN_API void AttrGetIndexColor(int Index, int *Red, int *Green, int *Blue);

/* ---- The object forms by name (a name with an id is stored under its id). */
VORN_API void AttrSetObjectIntAttrib(struct VPObjectStruct *Obj, const char *Name, int Value);
VORN_API void AttrSetObjectRealAttrib(struct VPObjectStruct *Obj, const char *Name, double Value);
VORN_API void AttrSetObjectStrAttrib(struct VPObjectStruct *Obj, const char *Name,
                                     const char *Value);
/* Stores Value itself (CopyVal 0, the attribute then owns it) or a copy. */
VORN_API void AttrSetObjectObjAttrib(struct VPObjectStruct *Obj, const char *Name,
                                     struct VPObjectStruct *Value, VornBType CopyVal);

/* ---- Attributes as script values: a number (integers and reals), a point
 * (u, v, 0) (UV), a string, a copy of the object, or the marker strings
 * "_PTR_ATTR_NOT_CNVRTED_" / "_REFPTR_ATTR_NOT_CNVRTED_" for pointers (the
 * latter also for kept states); null for
 * an empty record. A new object. */
VORN_API struct VPObjectStruct *Attr2VornObject(const VornAttribStruct *Attr);
/* The colour of the string attribute Name (or id ID) in the form "R,G,B";
 * FALSE when there is none or it is not of that form. */
VORN_API VornBType AttrGetRGBColor2(const VornAttribStruct *Attrs, const char *Name, int *Red,
                                    int *Green, int *Blue);
VORN_API VornBType AttrIDGetRGBColor2(const VornAttribStruct *Attrs, VornAttrIDType ID, int *Red,
                                      int *Green, int *Blue);
/* The first attribute of id ID on the records of Obj's geometry (its
 * polygons, curves, surfaces ... in chain order), or null. */
VORN_API VornAttribStruct *AttrGetObjectGeomAttr(const struct VPObjectStruct *Obj,
                                                 VornAttrIDType ID);
/* Every vertex of the polygon objects in Obj (list members at any depth)
 * takes the RGB colour of the attribute Name of its object, or else of the
 * nearest list above it that has one. */
VORN_API void AttrPropagateRGB2Vrtx(struct VPObjectStruct *Obj, const char *Name);
/* The members of the list object (members of nested lists in their place,
 * depth first) that carry attribute Name: with Value, only those whose
 * attribute equals it (numbers by value, strings exactly); without Value,
 * numeric attributes must lie in [Min, Max] unless Min > Max (then any value
 * of any kind matches). A VornMalloc'ed array ended by null (the caller frees
 * the array, not the members), or null when nothing matches. */
VORN_API struct VPObjectStruct **AttrFindObjsWithAttr(const struct VPObjectStruct *ObjList,
                                                      const char *Name,
                                                      const struct VPObjectStruct *Value, int Min,
                                                      int Max);
/* A new list: the polygon members of the list object that share a value of
 * attribute Name (equal numbers or strings) and a kind (polygons, polylines,
 * points) joined into one copy of the first of them, in the order values first
 * appear; other members are copied in their places when KeepOthers, else left
 * out. */
VORN_API struct VPObjectStruct *AttrMergeGeomSimilarAttrs(const struct VPObjectStruct *ObjList,
                                                          const char *Name, int KeepOthers);

VORN_EXTERN_C_END

#endif /* VORN_ATTR_H */
