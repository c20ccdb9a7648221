/* The kernel's drawing state: the process-wide graphics state record, the
 * callback that receives every polygon, polyline and point list the kernel
 * draws, the cached bounding box of an object, and the tessellation settings. */
#ifndef VORN_VG_H
#define VORN_VG_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Draw modes of VGGraphicsStateStruct::DrawMode. */
#define VG_DRAW_MODE_FACES 'H'  /* shaded faces */
#define VG_DRAW_MODE_EDGES 'I'  /* edges and isolines */
#define VG_DRAW_MODE_POINTS 'J' /* vertices as points */

/* The graphics state (400 bytes). The program's own display-state record
 * begins with this one, so the layout is fixed: offsets are in the comments
 * and checked by the kernel. Switches are 0 / non-zero. Defaults are those of
 * VGGraphicsStateResetDefault. */
typedef struct VGGraphicsStateStruct {
    int DrawBackFace;           /* @0   1: back faces drawn too */
    int DepthCue;               /* @4   0 */
    int DrawInternalEdges;      /* @8   0: edges tagged internal are drawn */
    int DrawPlanesNormals;      /* @12  0: polygon normals as lines */
    int DrawPolygons;           /* @16  1: polygon objects as faces */
    int DrawSurfaceMesh;        /* @20  0: control meshes */
    int DrawSurfacePoly;        /* @24  0: freeforms as polygons */
    int DrawSurfaceWire;        /* @28  1: freeforms as isolines */
    int DrawKnotLines;          /* @32  0 */
    int DrawBoundary;           /* @36  0 */
    int DrawSilhouettes;        /* @40  0 (view dependent: uses ViewMat) */
    int DrawDiscontinuities;    /* @44  0: polylines along normal discontinuities */
    int DrawSurfaceSktc;        /* @48  0: sketch-style line art */
    int DrawReflectionLines;    /* @52  0 */
    int DrawSolid;              /* @56  0: shaded solids */
    int DrawVerticesNormals;    /* @60  0: vertex normals as lines */
    int FlipNormalsOrientation; /* @64  0: every normal reversed */
    int Draw4PerFlat;           /* @68  1: four polygons (not two) per flat patch */
    int LineWidth;              /* @72  1 (pixels) */
    int Verbose;                /* @76  0: echo messages to standard error */
    int NumberOfIsolines[3];    /* @80  8, 8, 8 (u, v, w) */
    int PolygonOptimal;         /* @92  20: non-zero: optimal (by tolerance) polygons */
    int PolylineOptimal;        /* @96  1: 1: optimal (by tolerance) polylines, else uniform */
    int AntiAlias;              /* @100 0 */
    int ShadingModel;           /* @104 3: 0 none, 1 background, 2 flat, 3 Gouraud, 4 Phong */
    int DrawContours;           /* @108 0: plane contours along ContoursDir */
    int DrawIsophotes;          /* @112 0: isophotes about IsophotesDir (uses ViewMat) */
    int DrawOrientation;        /* @116 0: freeform orientation marks with the isolines */
    int ClipAtPoles;            /* @120 0: the viewer's copy; the tessellators follow
                                           Cagd2PolyClipPolysAtPoles */
    int CacheGeom;              /* @124 1: tessellations kept on the object (attributes
                                           63 polylines, 110 polygons) for the next draw */
    int ContoursNum;            /* @128 10: contours per object */
    int IsophotesNum;           /* @132 10: isophotes per object */
    char DrawMode;              /* @136 'H': one of VG_DRAW_MODE_* */
    char Align137[3];
    int Align140;
    double PolygonFineness;    /* @144 0.005 */
    double PolylineFineness;   /* @152 0.001 */
    double AmbientLight;       /* @160 0.2: ambient share of the shading, 0..1 */
    double RelLowRes;          /* @168 1.0: fineness factor while the input device drags */
    double DepthCueNear;       /* @176 0.0: depth cueing fades from this fraction of the */
    double DepthCueFar;        /* @184 1.0:   clipping range to this one */
    double PointSize;          /* @192 0.03: half size of a drawn point's cross */
    double ClippingPlanesMinZ; /* @200 -10.0 */
    double ClippingPlanesMaxZ; /* @208 10.0 */
    double NormalLength;       /* @216 0.1: length of drawn normals */
    double ContoursDir[3];     /* @224 (0, 0, 1) */
    double IsophotesDir[3];    /* @248 (0, 0, 1) */
    VornHmgnMatType ViewMat;   /* @272 unit: projection x view, row vectors */
} VGGraphicsStateStruct;

/* The state is process-wide: each call copies the whole record under a lock,
 * so a reader never sees half of a concurrent write. */
VORN_API void VGGraphicsStateResetDefault(void);
VORN_API void VGGraphicsStateGet(VGGraphicsStateStruct *Out);
VORN_API void VGGraphicsStateSet(const VGGraphicsStateStruct *In);

/* ---- The draw callback. It receives a poly object (polygons, polylines or a
 * point list), or a list object of poly objects, that the kernel keeps owning:
 * the callback reads it and must not free or keep it. Process-wide; returns
 * the previous callback (null: none). */
typedef void (*VGDrawPolyFuncType)(VPObjectStruct *PolyObj);
VORN_API VGDrawPolyFuncType VGDSetDrawPolyFunc(VGDrawPolyFuncType Func);
/* Hands PolyObj to the installed callback; nothing happens without one or for
 * an object that is neither a poly object nor a list object. */
VORN_API void VGDrawPolyObject(VPObjectStruct *PolyObj);

/* Caches Obj's three-dimensional bounding box in Obj->BBox (min, max) and sets
 * Obj->BBoxValid; objects carrying the int attribute "invisible" do not count
 * (GMBBComputeBboxObject with IgnoreInvisible TRUE). An object with nothing to
 * measure gets the empty box (min above max) and BBoxValid FALSE. Returns
 * BBoxValid; FALSE (reported) for a null object. */
VORN_API VornBType VGUpdateObjectBBox(VPObjectStruct *Obj);

/* ---- Tessellation settings. Process-wide; each setter stores any int it is
 * given (the query value VORN_QUERY_INT_VALUE included, which the caller at
 * once replaces by the previous value it got back) and returns the previous. */
/* Non-zero: surface tessellations do not emit the degenerate polygons at
 * poles. Default 0. */
VORN_API int Cagd2PolyClipPolysAtPoles(int ClipAtPoles);
/* Non-zero: coplanar neighbouring polygons of a surface tessellation are merged
 * into one. Default 0. */
VORN_API int CagdSrf2PolygonMergeCoplanar(int MergeCoplanar);
/* Non-zero: surface tessellations make triangles only (coplanar polygons are
 * then not merged whatever CagdSrf2PolygonMergeCoplanar says). Two switches,
 * the object library's and the freeform library's; either on asks for
 * triangles. Default 0. */
VORN_API int VPSurface2PolygonsGenTriOnly(int OnlyTri);
VORN_API int CagdSrfSetMakeOnlyTri(int OnlyTri);
/* Selects the algorithm of B-spline products; the values (0, 1, 2) are the
 * product code's to interpret. Default 2. */
VORN_API int BspMultComputationMethod(int Method);

/* ======================================================================
 * Drawing and tessellation
 *
 * Freeforms become polygons (with unit vertex normals, Su x Sv in the
 * surface's own orientation, and their (u, v) parameters as the vertex UV
 * attribute 660) and polylines (curves, isolines, control meshes). The VGDraw*
 * functions tessellate one object as the graphics state asks and hand every
 * result to the draw callback (VGDrawPolyObject); they return FALSE (reported)
 * for a null object or one of another kind, and TRUE otherwise.
 *
 * Fineness rules.
 * - Curves, uniform: SamplesPerCurve segments over the whole curve, shared by
 *   its knot spans in proportion to their parametric length, at least one per
 *   span, so every knot (and so every corner) is a vertex. Linear (order 2)
 *   spans always get one segment.
 * - Curves, optimal (by tolerance): each knot span starts with one segment
 *   (two above order 3) and is bisected until the points at the quarters of
 *   every segment lie within the tolerance of it (depth limit 16).
 * - Surfaces, uniform: a tensor grid of FineNess segments per direction over
 *   the whole domain, spread over the knot spans as for curves; each grid cell
 *   gives 2 triangles (4 about the cell's centre when FourPerFlat). A Bezier
 *   patch at FineNess n thus gives 2 n^2 (or 4 n^2) triangles.
 * - Surfaces, optimal (untrimmed): the domain is cut into rows of constant v
 *   (every v knot a row boundary), each knot span into as many equal rows as
 *   keep the surface within 0.55 of the tolerance of the straight segments
 *   across every row; every row boundary is an isoline sampled on its own,
 *   each u knot span in as many equal steps as keep it within 0.55 of the
 *   tolerance of its chords (every u knot a sample); each row is the strip of
 *   triangles zipping its two boundary polylines together (a row of m and n
 *   segments gives m + n triangles). So flat regions stay coarse, and rows
 *   whose isolines barely curve (near a pole) take few samples; neighbouring
 *   rows share their boundary polyline, so the mesh has no cracks. The
 *   triangles cannot hold FourPerFlat or merged coplanar polygons; at most
 *   4096 rows per knot span, 1024 steps per span of an isoline and 2^22
 *   samples in all (more is reported and the mesh cut short).
 * - Trimmed surfaces, optimal: the tensor grid is refined per knot span (per
 *   span column in u, per span row in v) until every cell's edge midpoints
 *   and centre lie within 0.9 of the tolerance of the flat cell; then meshed
 *   as uniform grids are.
 * - Grids hold at most 4096 lines per direction and 1024 segments per span.
 * - With Cagd2PolyClipPolysAtPoles on, triangles of zero area (cells that a
 *   pole or collapsed edge turns into triangles) are left out; off, every cell
 *   gives its full count. With CagdSrf2PolygonMergeCoplanar on, runs of
 *   coplanar cells along u of a grid become one convex polygon each.
 * - Trimmed surfaces: the loops are sampled in uv (to the same tolerance in
 *   3D when optimal, else 2 FineNess samples per trimming curve, at least 8),
 *   the grid gets extra lines where a loop would lie inside one cell, cells
 *   inside the loops are meshed as above, cells the loops cross are cut along
 *   them and triangulated. The kept region follows the even-odd rule.
 * - Triangular Bezier patches: FineNess segments along each edge, FineNess^2
 *   triangles (optimal: the count that keeps the edge midpoints within the
 *   tolerance). A triangular patch's points run row by row: point (i, j),
 *   i + j <= n - 1, is at index j n - j (j - 1) / 2 + i and weighs
 *   u^i v^j w^(n-1-i-j) in the Bernstein form.
 *
 * Graphics state use. PolygonOptimal non-zero: PolygonFineness is a
 * tolerance, else a segment count; PolylineOptimal likewise for
 * PolylineFineness. Faces are drawn when DrawSurfacePoly, DrawPolygons or
 * DrawSolid is on; isolines (NumberOfIsolines per direction, spread evenly
 * over the domain, its boundary included when the count is at least 2) when
 * DrawSurfaceWire; control meshes when DrawSurfaceMesh; iso curves at the
 * interior knots when DrawKnotLines; boundary curves (trimming loops of
 * trimmed surfaces) when DrawBoundary. Curves are drawn when any of the face
 * or isoline switches is on. Draw4PerFlat selects 4 triangles per cell.
 * FlipNormalsOrientation reverses every polygon (order, normals and plane).
 *
 * Surface isolines (of surfaces, trimmed surfaces, trivariates, models and
 * V-models) reach the callback as one list object named "SrfPolylines": its
 * first member the isolines (a polyline object, empty when there are none),
 * then, when DrawOrientation, three polyline objects per surface whose
 * vertices carry RGB colours: from the middle of the domain along Su (red),
 * along Sv (green) and along the normal (blue), a tenth of the control mesh's
 * extent long.
 *
 * Caches (object attributes owning a poly object or that list, kept while
 * CacheGeom is on and reused until dropped by VGActiveFreePolyIsoAttribute):
 * 110 the faces,
 * 63 the isolines of surfaces and the polylines of curves, 43 the strokes of a
 * string. Control meshes, knot lines and boundaries are made at each draw.
 * ====================================================================== */

/* ---- Curves. A polyline (one polygon record, a null-ended vertex chain). */
VORN_API VPPolygonStruct *CagdCrv2Polyline(const CagdCrvStruct *Crv, double SamplesOrTol,
                                           VornBType Optimal);
/* The control polygon as a polyline. */
VORN_API VPPolygonStruct *CagdCrv2CtrlPoly(const CagdCrvStruct *Crv);
/* ---- Control meshes as polylines (Euclidean, through the control points;
 * a periodic direction closes back). TrivTV2CtrlMesh: of every trivariate of
 * the chain, the lines along u, then along v, then along w. Null (reported)
 * for no trivariate. TrngTriSrf2CtrlMesh: the edges of the control triangles
 * of every patch of the chain (Gregory patches through their Bezier
 * stand-in); null (reported) for one that cannot be drawn. */
VORN_API VPPolygonStruct *TrivTV2CtrlMesh(const TrivTVStruct *TV);
VORN_API VPPolygonStruct *TrngTriSrf2CtrlMesh(const TrngTriangSrfStruct *TriSrf);


/* ---- Surfaces. Polygons: uniform (FineNess segments per direction) or by
 * tolerance (CagdSrfAdap2Polygons). */
VORN_API VPPolygonStruct *CagdSrf2Polygons(const CagdSrfStruct *Srf, double FineNess,
                                           int ComputeNormals, int FourPerFlat, int ComputeUV);
VORN_API VPPolygonStruct *CagdSrfAdap2Polygons(const CagdSrfStruct *Srf, double Tolerance,
                                               int ComputeNormals, int FourPerFlat, int ComputeUV);
/* Isolines: NumOfIsocurves[0] curves of constant u, [1] of constant v, each
 * sampled as a curve (uniform count or tolerance). */
VORN_API VPPolygonStruct *CagdSrf2Polylines(const CagdSrfStruct *Srf, const int NumOfIsocurves[2],
                                            double SamplesOrTol, VornBType Optimal);
/* The control mesh: its rows and its columns as polylines. */
VORN_API VPPolygonStruct *CagdSrf2CtlMesh(const CagdSrfStruct *Srf);

/* ---- Trimmed surfaces (the trimming loops' uv curves decide the region). */
VORN_API VPPolygonStruct *TrimSrf2Polygons(const TrimSrfStruct *TrimSrf, double FineNess,
                                           VornBType Optimal, int ComputeNormals, int FourPerFlat,
                                           int ComputeUV);
/* Isolines clipped to the kept region. */
VORN_API VPPolygonStruct *TrimSrf2Polylines(const TrimSrfStruct *TrimSrf,
                                            const int NumOfIsocurves[2], double SamplesOrTol,
                                            VornBType Optimal);
/* The trimming loops in 3D (through the surface) as polylines. */
VORN_API VPPolygonStruct *TrimSrf2TrimPolylines(const TrimSrfStruct *TrimSrf, double SamplesOrTol,
                                                VornBType Optimal);

/* ---- Triangular surfaces: Bezier patches; a Gregory patch is drawn as
 * TrngCnvrtGregory2BzrTriSrf gives it; B-spline patches are reported as not
 * available. */
VORN_API VPPolygonStruct *TrngTriSrf2Polygons(const TrngTriangSrfStruct *TriSrf, double FineNess,
                                              VornBType Optimal, int ComputeNormals, int ComputeUV);

/* ---- Drawing one object through the callback. */
VORN_API VornBType VGDrawCurve(VPObjectStruct *Obj);
/* The curve's polylines as VGDrawCurve makes them (the graphics state's
 * polyline fineness), kept on Obj as attribute 63 without drawing anything;
 * an existing attribute 63 is left as it is. FALSE (reported) for a null
 * object, one of another kind, or a curve that cannot be sampled. */
VORN_API VornBType VGDrawCurveGenPolylines(VPObjectStruct *Obj);
VORN_API VornBType VGDrawSurface(VPObjectStruct *Obj);
VORN_API VornBType VGDrawTrimSrf(VPObjectStruct *Obj);
/* The six boundary surfaces through the surface path; with DrawSurfaceWire
 * also NumberOfIsolines interior iso-surfaces per direction, drawn as their
 * isolines only (faces would hide the volume). A non-zero int attribute 142
 * on the object: the boundary surfaces only. */
VORN_API VornBType VGDrawTrivar(VPObjectStruct *Obj);
VORN_API VornBType VGDrawTriangSrf(VPObjectStruct *Obj);
/* Each surface of the model trimmed by its loops; DrawTrimCrvs non-zero also
 * draws the trimming loops as polylines. */
VORN_API VornBType VGDrawModel(VPObjectStruct *Obj, int DrawTrimCrvs);
/* Each volume element's trimmed boundary surfaces, else its trivariate's six
 * boundary surfaces; DrawTrimCrvs as for models. */
VORN_API VornBType VGDrawVModel(VPObjectStruct *Obj, int DrawTrimCrvs);
/* The text in a built-in stroke font, one unit high, the baseline on the X
 * axis from the origin, each glyph 0.8 wide with 0.2 between glyphs; unknown
 * characters draw as a box. Cached in attribute 43. */
VORN_API VornBType VGDrawString(VPObjectStruct *Obj);
/* Dispatch by the object's kind: lists member by member, poly objects handed
 * on as they are, points and control points as one-point point lists,
 * vectors as a segment from the origin, multivariates of 1 to 3 directions
 * as their curve, surface or trivariate; numbers, planes, matrices and
 * instances draw nothing. */
VORN_API VornBType VGDrawObject(VPObjectStruct *Obj);

/* ---- Polylines derived from a polygon object, handed to the callback as
 * one polyline object each. Edges are matched by their end positions (to
 * 1e-9 of the object's size); chained polylines follow shared vertices. */
/* Edges that only one polygon has. */
VORN_API VornBType VGDrawPolyBoundary(VPObjectStruct *PolyObj);
/* Edges between two polygons whose planes differ by more than 30 degrees, and
 * edges where the two polygons' vertex normals at a shared end differ by more
 * than that. */
VORN_API VornBType VGDrawPolyDiscontinuities(VPObjectStruct *PolyObj);
/* Edges whose two ends carry the same u (or the same v) in their UV
 * attributes, that value being one of the interior knots the tessellation
 * recorded on the polygon object (string attribute "_VgKnotLines": "u k1 k2
 * ... v k1 ..."); objects without that record or vertices without UV give
 * nothing. */
VORN_API VornBType VGDrawPolyKnotLines(VPObjectStruct *PolyObj);
/* ContoursNum planes orthogonal to ContoursDir, spread evenly inside the
 * object's extent along it (at (k + 0.5) / ContoursNum of it). */
VORN_API VornBType VGDrawPolyContours(VPObjectStruct *PolyObj);
/* Curves where the angle between the vertex normal (in view space: ViewMat)
 * and IsophotesDir is 180 (k + 0.5) / IsophotesNum degrees, k = 0 ..
 * IsophotesNum - 1. */
VORN_API VornBType VGDrawPolyIsophotes(VPObjectStruct *PolyObj);
/* Curves where the vertex normal, in view space (ViewMat), is orthogonal to
 * the view direction Z. */
VORN_API VornBType VGDrawPolySilhouette(VPObjectStruct *PolyObj);

/* ---- Conversion to polygons or polylines by a VPFFCState: curves (7),
 * surfaces (8), trimmed surfaces (12), trivariates (13), triangular surfaces
 * (15), models (16), multivariates of 1 to 3 directions (17) and V-models
 * (18). DumpObjsAsPolylines: isolines (NumOfIsolines, CrvApproxTolSamples as
 * a tolerance when CrvApproxMethod is non-zero, else a count); otherwise
 * polygons (FineNess as a tolerance when OptimalPolygons, ComputeNrml,
 * FourPerFlat, ComputeUV); curves give polylines either way. DrawFFGeom: the
 * freeform itself; DrawFFMesh: its control mesh as one more polyline object.
 * TrimCrvsAsPolylines: trimmed surfaces also give their trimming loops when
 * converted to polylines. Returns a new object, or a chain of them (Pnext);
 * null when nothing converts (reported for a null object or one of another
 * kind). */
VORN_API VPObjectStruct *VPConvertFreeForm(const VPObjectStruct *Obj, const VPFFCState *State);

/* ---- Dropping the caches: FreePolygons attribute 110, FreePolylines 63,
 * FreeOther 43 (FreeCtlMesh has nothing cached). The List form recurses into
 * list objects. */
VORN_API void VGActiveFreePolyIsoAttribute(VPObjectStruct *Obj, int FreePolygons, int FreePolylines,
                                           int FreeCtlMesh, int FreeOther);
VORN_API void VGActiveListFreePolyIsoAttribute(VPObjectStruct *Obj, int FreePolygons,
                                               int FreePolylines, int FreeCtlMesh, int FreeOther);

/* ---- Texture images kept on objects for the renderers. Pixels are packed
 * rows (no padding) from the image's bottom to its top, 3 bytes per pixel
 * (red, green, blue), 4 with an alpha channel; the blocks are owned by the
 * object (pointer attributes, never copied with it nor saved). */

/* The image named by the string attribute "ptexture" (521: "file" or
 * "file, S sx sy"; a relative file is looked up as named, then through the
 * search path) is read once and kept as attribute 51 (the pixels), 53 (its
 * width), 46 (its height) and 45 (1 with alpha). TRUE when the object has a
 * texture image (also one VGInitSrfTextureFromImage gave it). FALSE without
 * "ptexture", and when the image cannot be read: that is reported (warning)
 * once per file name. */
VORN_API VornBType VGInitSrfTexture(VPObjectStruct *Obj);

/* An image in memory becomes the object's texture image, as above: Width x
 * Height pixels of HasAlpha ? 4 : 3 bytes, rows from the bottom, each padded
 * to a multiple of RowAlign bytes (1, 2, 4 or 8). The pixels are copied (the
 * caller keeps its buffer). The renderer's texture of an earlier image,
 * attribute 49, is forgotten: the caller, which holds the GL context,
 * deletes it first. FALSE (reported) for a null object, no pixels, a size
 * out of range or another alignment. */
VORN_API VornBType VGInitSrfTextureFromImage(VPObjectStruct *Obj, int HasAlpha,
                                             const unsigned char *Pixels, int Width, int Height,
                                             int RowAlign);

/* The frames of the movie named by the string attribute "pmovie" (508), an
 * animated GIF (composed on its logical screen) or an uncompressed AVI
 * (24- or 32-bit frames), read once and kept as attribute 87 (one block: a
 * null-ended array of pointers to the frames, then the frames, each laid out
 * as a texture image above), 89 (width), 80 (height) and 79 (1 with alpha).
 * TRUE when the object has movie frames. FALSE without "pmovie", and when the
 * movie cannot be read or is of another format: reported once per file name. */
VORN_API VornBType VGInitSrfMovie(VPObjectStruct *Obj);

/* Drops the object's texture and movie: the file names (521 "ptexture",
 * 508 "pmovie"), the pixels and frames read for them (freed) with their
 * sizes, the renderer's texture names of them (attributes 49, 86 and the
 * count 82: the caller, which holds the GL context, deletes those textures
 * first; a copy of a shown object carries 49 of the original, which must
 * not be deleted) and the marks of files that failed to read. A movie's
 * loop and time range stay. A null object is ignored. */
VORN_API void VGClearObjTextureMovieAttr(VPObjectStruct *Obj);

/* The 8 x 8 raster image of character c, for text drawn as bitmaps (an
 * 8-pixel-wide glBitmap, one byte per row, bit 7 the left column, the first
 * byte the bottom row). Characters outside printable ASCII give the blank
 * image. The bytes are static; the caller neither frees nor changes them. */
VORN_API const unsigned char *VGCnvrtChar2Raster(char c);

VORN_EXTERN_C_END

#endif /* VORN_VG_H */
