/* Foreign geometry file formats: VRML 2.0, IGES, STL, OBJ, Gmsh MSH, Abaqus
 * INP and NC G-code. Included by vp.h.
 *
 * Writers convert what the format cannot hold (freeforms in STL, OBJ, VRML,
 * G-code) with the installed freeform-to-polygon conversion state
 * (VPFreeForm2PolysSetCState). Every reader and writer reports its failures
 * through the kernel's message handler with the file name (and line, for text
 * formats) and returns null / FALSE; nothing is left half-written silently.
 * Readers take regular files only ("<name> is not a regular file"), read them
 * in bounded blocks and decompress names ending in ".gz" as they read. */
#ifndef VORN_VP_FORMATS_H
#define VORN_VP_FORMATS_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* ---- VRML 2.0 (write only). A write stream for VPPutObjectToHandler /
 * VPCloseStream whose objects are written as VRML nodes: polygons as
 * IndexedFaceSet, polylines as IndexedLineSet, point lists as PointSet,
 * freeforms converted first; Resolution (even, >= 2) is the isoline sample
 * count of curves. Negative on failure. */
VORN_API int VPOpenVrmlFile(const char *FileName, VornBType Messages, double Resolution);

/* ---- STL. */
typedef struct VPSTLLoadParamsStruct {
    int BinarySTL;  /* @0 read as binary STL; otherwise the file's own form decides */
    int EndianSwap; /* @4 binary words are big-endian */
    int NormalFlip; /* @8 reverse every triangle (and its normal) */
    int Messages;   /* @12 report what was read and what failed */
} VPSTLLoadParamsStruct;

/* The reader's defaults, changed by VPSTLLoadFileSetDefaultParameters. */
VORN_API extern VPSTLLoadParamsStruct VPSTLLoadDfltParams;
VORN_API void VPSTLLoadFileSetDefaultParameters(int BinarySTL, int EndianSwap, int NormalFlip,
                                                int Messages);
/* One polygon object of the file's triangles (a list of them for a text file
 * of several solids), or null. Params null: VPSTLLoadDfltParams. A file is
 * binary when it does not start with "solid" or when its size fits its
 * triangle count (84 + 50 x count bytes, up to 49 more). */
VORN_API VPObjectStruct *VPSTLLoadFile(const char *FileName, const VPSTLLoadParamsStruct *Params);

typedef struct VPSTLSaveParamsStruct {
    int BinarySTL;          /* @0 */
    int EndianSwap;         /* @4 */
    int ReverseOrientation; /* @8 */
    int RegularTriangles;   /* @12 split polygons at T junctions first */
    int MultipleObjects;    /* @16 one file per object: <base><index>.stl */
    int Reserved20;         /* @20 */
    const char *RealFormat; /* @24 printf format of one real (text files); null: "%.6f" */
    int Messages;           /* @32 */
    int Reserved36;         /* @36 */
} VPSTLSaveParamsStruct;

/* Writes the polygons of Obj (freeforms converted, non-triangles split) after
 * transforming by Mat (null: identity). Params null: text, one file. */
VORN_API VornBType VPSTLSaveFile(const VPObjectStruct *Obj, VornHmgnMatType Mat,
                                 const char *FileName, const VPSTLSaveParamsStruct *Params);

/* ---- OBJ (Wavefront). */
typedef struct VPOBJLoadParamsStruct {
    int Messages;         /* @0 */
    int SplitGroups;      /* @4 every "o"/"g" group its own object of a list */
    int IgnoreFullTransp; /* @8 a material with d 0 keeps its colour opaque */
    int ForceSmoothing;   /* @12 compute vertex normals where the file has none */
} VPOBJLoadParamsStruct;

VORN_API extern VPOBJLoadParamsStruct VPOBJLoadDfltParams;
VORN_API void VPOBJLoadFileSetDefaultParameters(int Messages, int SplitGroups,
                                                int IgnoreFullTransp, int ForceSmoothing);
/* Params null: VPOBJLoadDfltParams. */
VORN_API VPObjectStruct *VPOBJLoadFile(const char *FileName, const VPOBJLoadParamsStruct *Params);
/* PolygonMode: 1 polygons as they are, 2 triangles. UniqueVertices: equal
 * positions share one "v" line. */
VORN_API VornBType VPOBJSaveFile(const VPObjectStruct *Obj, const char *FileName,
                                 VornBType Messages, int PolygonMode, VornBType UniqueVertices);

/* ---- IGES 5.3 (fixed 80-column ASCII form). */
typedef struct VPIgesLoadParamsStruct {
    int ClipTrimmedSrfs; /* @0 clip surfaces of trimmed surfaces to the trimmed domain */
    int DumpAll;         /* @4 also return dependent (subordinate) entities */
    int IgnoreGrouping;  /* @8 return one flat list; otherwise groups (402) become lists */
    int ConvertApprox;   /* @12 approximate entities without an exact B-spline form */
    int ParamTrimCrvs;   /* @16 prefer parameter-space trimming curves when both are given */
    int Messages;        /* @20 */
} VPIgesLoadParamsStruct;

VORN_API extern VPIgesLoadParamsStruct VPIgesLoadDfltParams;
VORN_API void VPIgesLoadFileSetDefaultParameters(int ClipTrimmedSrfs, int DumpAll,
                                                 int IgnoreGrouping, int ConvertApprox,
                                                 int ParamTrimCrvs, int Messages);
/* Params null: VPIgesLoadDfltParams. */
VORN_API VPObjectStruct *VPIgesLoadFile(const char *FileName, const VPIgesLoadParamsStruct *Params);
VORN_API VornBType VPIgesSaveFile(const VPObjectStruct *Obj, VornHmgnMatType Mat,
                                  const char *FileName, VornBType Messages);

/* ---- Finite-element meshes of freeforms: Gmsh MSH 2.2 ASCII and Abaqus INP.
 * Curves give line elements, surfaces and trimmed surfaces' surfaces shell
 * elements, trivariates (and V-model elements) volume elements, each sampled
 * USamples x VSamples x WSamples per (Bezier) patch; nodes closer than
 * Tolerance are merged. */
typedef struct VPMshSaveParamsStruct {
    int USamples, VSamples, WSamples; /* @0 */
    int Reserved12;                   /* @12 */
    double Tolerance;                 /* @16 */
    int BezierOnly;                   /* @24 split B-splines into Bezier patches first */
    int Reserved28;                   /* @28 */
    const char *RealFormat;           /* @32 null: "%.6f" */
    int MixedElements;                /* @40 curves, surfaces and volumes in one file */
    int Quads;                        /* @44 quads; otherwise two triangles per quad */
    int Messages;                     /* @48 */
    int Reserved52;                   /* @52 */
} VPMshSaveParamsStruct;

typedef struct VPInpSaveParamsStruct {
    int USamples, VSamples, WSamples; /* @0 */
    int Reserved12;                   /* @12 */
    double Tolerance;                 /* @16 */
    int BezierOnly;                   /* @24 */
    char RealFormat[255];             /* @28 always terminated; empty: "%.6f" */
    int Messages;                     /* @284 */
    int Reserved288;                  /* @288 */
} VPInpSaveParamsStruct;

/* Params null: 2 samples each way, tolerance 1e-3, Bezier only, "%.6f",
 * mixed elements, quads. */
VORN_API VornBType VPMshSaveFile(const VPObjectStruct *Obj, const char *FileName,
                                 const VPMshSaveParamsStruct *Params);
VORN_API VornBType VPInpSaveFile(const VPObjectStruct *Obj, const char *FileName,
                                 const VPInpSaveParamsStruct *Params);

/* ---- NC G-code (RS-274 subset: G0 G1 G2 G3 G17 G20 G21 G90 G91, F S T M). */
typedef struct VPGcodeLoadParamsStruct {
    int ArcCentersRelative; /* @0 I J K relative to the arc start (else absolute) */
    int Messages;           /* @4 */
} VPGcodeLoadParamsStruct;

VORN_API extern VPGcodeLoadParamsStruct VPGcodeLoadDfltParams;
VORN_API void VPNCGCodeLoadFileSetDefaultParameters(int ArcCentersRelative, int Messages);
/* The tool path as polylines: a list of two polyline objects, "Feed" (G1/G2/
 * G3 motion, arcs sampled) and "Rapid" (G0), or null. Params null:
 * VPGcodeLoadDfltParams. */
VORN_API VPObjectStruct *VPNCGCodeLoadFile(const char *FileName,
                                           const VPGcodeLoadParamsStruct *Params);
/* Writes the polylines (curves converted) of Obj as a tool path. Millimeters:
 * G21 (else G20); OutputType 0 CNC machining, 1 laser cutting, 2 3D printing.
 * Read from Obj's attributes when present: VRN_ATTR_NC_FEED_RATE (454),
 * VRN_ATTR_NC_BRIDGE_FEED_RATE (444, a fraction of the feed rate),
 * VRN_ATTR_NC_XY_BRIDGE_GAP (455), VRN_ATTR_NC_Z_BRIDGE_GAP (456),
 * VRN_ATTR_NC_RETRACT_Z (460), VRN_ATTR_NC_REVERSE_Z (461),
 * VRN_ATTR_NC_TOLERANCE (462, curve conversion tolerance). */
VORN_API VornBType VPNCGCodeSaveFile(const VPObjectStruct *Obj, VornHmgnMatType Mat,
                                     const char *FileName, VornBType Messages,
                                     VornBType Millimeters, int OutputType);

/* ---- Encapsulated PostScript (write only): polygons, polylines and points of
 * Obj (freeforms converted) after Mat, projected orthographically onto XY and
 * scaled to PrintSize inches. */
typedef struct VPEPSSaveParamsStruct {
    const char *FileName;      /* @0 */
    const char *FontName;      /* @8 PostScript font of string objects; null: "Times-Roman" */
    const char *Title;         /* @16 the %%Title comment (callers pass the path) */
    int BackGround;            /* @24 fill the page with BGColor first */
    int ColorPS;               /* @28 colours from the objects; otherwise black */
    int Reserved32;            /* @32 */
    int BBoxClip;              /* @36 clip to BBox, 0..1 of the drawing's square */
    int WidenEnds;             /* @40 polyline ends widened by WidenEndWidthScale
                                * over WidenEndLength */
    int Reserved44;            /* @44 */
    double WidenEndLength;     /* @48 */
    double WidenEndWidthScale; /* @56 */
    int BGColor[3];            /* @64 0-255 */
    int Reserved76;            /* @76 */
    double BBox[4];            /* @80 XMin, YMin, XMax, YMax */
    double LineWidth;          /* @112 */
    double PointScale;         /* @120 */
    int DepthCue;              /* @128 lines farther in Z drawn thinner */
    int DepthCueGray;          /* @132 ... and lighter */
    double ZMin, ZMax;         /* @136 depth-cue range (smaller Z nearer); at or beyond the
                                * kernel's infinity: the objects' own */
    double PrintSize;          /* @152 inches of the larger side */
    int PointStyle;            /* @160 */
    int Reserved164[5];        /* @164 */
} VPEPSSaveParamsStruct;

/* Params null or FileName null: reported, FALSE. */
VORN_API VornBType VPEPSSaveFile(const VPObjectStruct *Obj, VornHmgnMatType Mat,
                                 const VPEPSSaveParamsStruct *Params);

VORN_EXTERN_C_END

#endif /* VORN_VP_FORMATS_H */
