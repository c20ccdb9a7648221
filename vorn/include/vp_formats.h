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

/* ---- NC G-code read line by line and played back in time (tool-path
 * animation). The parser runs the same interpreter as VPNCGCodeLoadFile and
 * also keeps the rotary axes A, B, C (degrees) and the tool: T1..T8 are the
 * tool indices 0..7 (any other T number gives its index, T - 1, unchecked by
 * the kernel: the caller decides what an unknown tool means). */
typedef struct VPNCGCodeParserStruct VPNCGCodeParserStruct;
/* Told of every line the parser refuses: the message and the line number. */
typedef void (*VPNCGCodeParserErrorFuncType)(const char *Message, int LineNumber);
/* Called from inside VPNCGCodeTraverseTime when the current line changes. */
typedef void (*VPNCGCodeIndexChangedFuncType)(void *Data);

/* The motion the traversal is on. */
typedef struct VPNCGCodeStepInfoStruct {
    int LineNumber;           /* @0 the number its line was parsed with */
    int SegmentIndex;         /* @4 arcs are cut into several segments */
    double Feed;              /* @8 F in force, limited to [MinFeed, MaxFeed] of the parser */
    int MotionType;           /* @16 2 fast move (G0, G28), 3 feed move (G1, G2, G3) */
    int Direction;            /* @20 1 forward, -1 backward, 0 no move */
    double Fraction;          /* @24 how far along the segment, 0..1 */
    double Start[3];          /* @32 the segment's ends, millimetres */
    double End[3];            /* @56 */
    double StartAngles[3];    /* @80 A, B, C in degrees at both ends */
    double EndAngles[3];      /* @104 */
    double StartTime;         /* @128 the traversal times of both ends */
    double EndTime;           /* @136 */
    double Length;            /* @144 */
    double Radius;            /* @152 a bead radius set by the program; 0: none */
    int Tool;                 /* @160 the T number */
    int ToolIndex;            /* @164 T - 1 */
} VPNCGCodeStepInfoStruct;

/* A parser. ArcCentersRelative as in VPGcodeLoadParamsStruct; feeds are
 * reported limited to [MinFeed, MaxFeed]; Messages: refused lines are also
 * reported as kernel warnings; Inches / Absolute: the modes before the
 * program sets its own (G20 / G90). Null when memory runs out. */
VORN_API VPNCGCodeParserStruct *VPNCGCodeParserInit(int ArcCentersRelative, double MinFeed,
                                                    double MaxFeed, int Messages, int Inches,
                                                    int Absolute,
                                                    VPNCGCodeParserErrorFuncType ErrorFunc);
/* Executes one line (its line break may be included). 0 when the line is
 * refused (reported with its number) or the program grows past the segment
 * limit; every later line is then ignored. Lines after M2 / M30 are ignored. */
VORN_API int VPNCGCodeParserParseLine(VPNCGCodeParserStruct *Parser, const char *Line,
                                      int LineNumber);
/* 1 when every line was accepted; also readies the traversal (time 0, speeds 1). */
VORN_API int VPNCGCodeParserDone(VPNCGCodeParserStruct *Parser);
VORN_API void VPNCGCodeParserFree(VPNCGCodeParserStruct *Parser);
/* The tool path read so far as VPNCGCodeLoadFile gives it ("Feed" and
 * "Rapid" polylines); null without a parser or memory. */
VORN_API VPObjectStruct *VPNCGCode2Geometry(const VPNCGCodeParserStruct *Parser);
/* The length of the feed moves; FastLength (may be null) gets that of the fast
 * moves. Millimetres. */
VORN_API double VPNCGCodeLength(const VPNCGCodeParserStruct *Parser, double *FastLength);
/* Puts the traversal at StartTime. A segment takes its length divided by
 * FastSpeed (fast moves) or FeedSpeed (feed moves) in time; a move that only
 * turns the rotary axes counts 0.1 mm a degree. Speeds below 1e-6 count as
 * 1e-6. */
VORN_API void VPNCGCodeTraverseInit(VPNCGCodeParserStruct *Parser, double StartTime,
                                    double FastSpeed, double FeedSpeed);
/* The line-change callback (null: none). */
VORN_API void VPNCGCodeUpdateGCodeIndexCBFunc(VPNCGCodeParserStruct *Parser,
                                              VPNCGCodeIndexChangedFuncType Func, void *Data);
/* Moves the traversal by Dt (backward when negative), never past the end of
 * the segment it is on, so that each step lies on one motion. Fills the time,
 * the tool position (millimetres), the angles A, B, C (degrees) and Info
 * (each may be null). Returns the new time, or -1 once a forward step has
 * reached the end of the program (also for a program without motions).
 * Backward steps stop at time 0. */
VORN_API double VPNCGCodeTraverseTime(VPNCGCodeParserStruct *Parser, double Dt, double *Time,
                                      VornPointType Position, VornVecType Orientation,
                                      VPNCGCodeStepInfoStruct *Info);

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
