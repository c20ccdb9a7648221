/* 4x4 matrices (row vectors, translation in the last row) and object transforms. */
#ifndef VORN_GEOM_H
#define VORN_GEOM_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

VORN_API void MatGenUnitMat(VornHmgnMatType Mat);
VORN_API VornBType MatIsUnitMatrix(VornHmgnMatType Mat, double Eps);
VORN_API void MatGenMatTrans(double Tx, double Ty, double Tz, VornHmgnMatType Mat);
VORN_API void MatGenMatUnifScale(double Scale, VornHmgnMatType Mat);
VORN_API void MatGenMatScale(double Sx, double Sy, double Sz, VornHmgnMatType Mat);
/* Rotations by an angle in radians (the "1" forms) or by its sine and cosine. */
VORN_API void MatGenMatRotX1(double Teta, VornHmgnMatType Mat);
VORN_API void MatGenMatRotY1(double Teta, VornHmgnMatType Mat);
VORN_API void MatGenMatRotZ1(double Teta, VornHmgnMatType Mat);
VORN_API void MatGenMatRotX(double CosTeta, double SinTeta, VornHmgnMatType Mat);
VORN_API void MatGenMatRotY(double CosTeta, double SinTeta, VornHmgnMatType Mat);
VORN_API void MatGenMatRotZ(double CosTeta, double SinTeta, VornHmgnMatType Mat);
VORN_API void MatCopy(VornHmgnMatType Dst, VornHmgnMatType Src);
/* Result = A * B (A applied first); Result may alias A or B. */
VORN_API void MatMultTwo4by4(VornHmgnMatType Result, VornHmgnMatType A, VornHmgnMatType B);
VORN_API void MatAddTwo4by4(VornHmgnMatType Result, VornHmgnMatType A, VornHmgnMatType B);
VORN_API void MatSubTwo4by4(VornHmgnMatType Result, VornHmgnMatType A, VornHmgnMatType B);
VORN_API void MatScale4by4(VornHmgnMatType Result, VornHmgnMatType A, const double *Scale);
VORN_API void MatTranspMatrix(VornHmgnMatType M, VornHmgnMatType Result);
/* False (reported) when M is singular. Result may alias M. */
VORN_API VornBType MatInverseMatrix(VornHmgnMatType M, VornHmgnMatType Result);
VORN_API double MatDetMatrix(VornHmgnMatType M);
/* Point (w = 1) and vector (w = 0) times the matrix; Result may alias Pt. */
VORN_API void MatMultPtby4by4(double Result[3], const double Pt[3], VornHmgnMatType Mat);
VORN_API void MatMultVecby4by4(double Result[3], const double Vec[3], VornHmgnMatType Mat);
/* Homogeneous 4-vector times the matrix. */
VORN_API void MatMultWVecby4by4(double Result[4], const double Vec[4], VornHmgnMatType Mat);
/* Decompositions of an affine matrix. The scale factor is the average length of
 * the three rows of the 3x3 part; the rotation is those rows orthonormalised by
 * Gram-Schmidt (x, y, z order; a reflection is kept), translation cleared. */
VORN_API double MatScaleFactorMatrix(VornHmgnMatType M);
VORN_API void MatRotateFactorMatrix(VornHmgnMatType M, VornHmgnMatType RotMat);
VORN_API void MatTranslateFactorMatrix(VornHmgnMatType M, double Trans[3]);
/* Mat taken apart: Scale the lengths of the first three rows, RotMat as
 * MatRotateFactorMatrix, Trans the last row. FALSE when a scale is 0. */
VORN_API VornBType GMMatrixToTransform(VornHmgnMatType Mat, double Scale[3],
                                       VornHmgnMatType RotMat, double Trans[3]);
/* Angles (radians) about X, Y and Z with RotMat = RotX * RotY * RotZ (X applied
 * first); FALSE when RotMat is not a rotation (not orthonormal, or a reflection). */
VORN_API VornBType GMQuatMatrixToAngles(VornHmgnMatType RotMat, double Angles[3]);

/* A transformed copy of any object (freeforms by their control points, planes by
 * the inverse transpose, lists member by member); null (reported) on failure.
 * GMTransformObjectList does so for a chain linked through Pnext. A voxel model's
 * box becomes the axis-aligned box of its transformed corners. */
VORN_API VPObjectStruct *GMTransformObject(const VPObjectStruct *Obj, VornHmgnMatType Mat);
VORN_API VPObjectStruct *GMTransformObjectList(const VPObjectStruct *Obj, VornHmgnMatType Mat);
VORN_API void GMTransformObjectInPlace(VPObjectStruct *Obj, VornHmgnMatType Mat);
/* Transforms the control points of freeform records in place: the record given,
 * not the rest of its Pnext chain (trimmed surfaces, models and volumetric models:
 * their surfaces, trivariates and Euclidean trimming curves). */
VORN_API void CagdCrvMatTransform(CagdCrvStruct *Crv, VornHmgnMatType Mat);
VORN_API void CagdSrfMatTransform(CagdSrfStruct *Srf, VornHmgnMatType Mat);
VORN_API void TrivTVMatTransform(TrivTVStruct *TV, VornHmgnMatType Mat);
VORN_API void TrngTriSrfMatTransform(TrngTriangSrfStruct *TriSrf, VornHmgnMatType Mat);
VORN_API void MvarMVMatTransform(MvarMVStruct *MV, VornHmgnMatType Mat);
VORN_API void TrimSrfMatTransform(TrimSrfStruct *TrimSrf, VornHmgnMatType Mat);
VORN_API void MdlModelMatTransform(MdlModelStruct *Model, VornHmgnMatType Mat);
VORN_API void VMdlVModelMatTransform(VMdlVModelStruct *VModel, VornHmgnMatType Mat);
/* Control points stored as coordinate arrays (weight first for rational types,
 * transformed homogeneously); fewer than 3 coordinates are padded with zeros and
 * keep their type, coordinates past the third are left as they are. */
VORN_API void CagdMatTransformPoints(double * const Points[CAGD_MAX_PT_SIZE], int NumPts,
                                     CagdPointType PType, VornHmgnMatType Mat);

/* ---- Small vector helpers shared by the kernel. */
VORN_API double GMVecLength(const double V[3]);
/* Normalises in place; a vector shorter than 1e-30 is left as it is and the
 * warning "Attempt to normalize a zero length vector\n" is sent. */
VORN_API void GMVecNormalize(double V[3]);
VORN_API void GMVecCrossProd(double Res[3], const double V1[3], const double V2[3]);
VORN_API double GMVecDotProd(const double V1[3], const double V2[3]);

/* ======================================================================
 * Polygon utilities and bounding boxes
 * ====================================================================== */

/* ---- Bounding boxes: a minimum and a maximum per coordinate and the number
 * of coordinates Dim (0..GM_BBOX_MAX_DIM). In a box that holds something, the
 * coordinates from Dim on are 0 (geometry of fewer coordinates lies at 0 in
 * the others). The empty box (nothing to measure) has Dim 0, every Min
 * VORN_INFINITY and every Max -VORN_INFINITY: Min > Max marks it. */
#define GM_BBOX_MAX_DIM CAGD_MAX_PT_SIZE
typedef struct GMBBBboxStruct {
    double Min[GM_BBOX_MAX_DIM]; /* @0 */
    double Max[GM_BBOX_MAX_DIM]; /* @152 */
    int Dim;                     /* @304 */
} GMBBBboxStruct;

/* The box of any object: polygons, polylines and point lists by their
 * vertices; points and vectors as points (Dim 3); control points by their
 * Euclidean coordinates; curves, surfaces, trivariates, triangular surfaces
 * and multivariates by their control points (rational ones divided by the
 * weight; Dim = the point type's coordinates); trimmed surfaces and models by
 * their surfaces; volumetric models by their trivariates and boundary
 * surfaces; voxel models by their Min / Max; lists by the union of their
 * members; chains of records by the union of the chain. Instances, numbers,
 * strings, matrices, planes and undefined objects give the empty box. With
 * IgnoreInvisible, objects (and list members) carrying a non-zero int
 * attribute "invisible" give the empty box. Returns Bbox; null (reported) for
 * a null Obj or Bbox. */
VORN_API GMBBBboxStruct *GMBBComputeBboxObject(const VPObjectStruct *Obj, GMBBBboxStruct *Bbox,
                                               VornBType IgnoreInvisible);
/* The union of the boxes of the objects chained through Pnext. */
VORN_API GMBBBboxStruct *GMBBComputeBboxObjectList(const VPObjectStruct *ObjList,
                                                   GMBBBboxStruct *Bbox,
                                                   VornBType IgnoreInvisible);
/* The box of one polygon's vertices (Dim 3; empty without vertices). */
VORN_API GMBBBboxStruct *GMBBComputeOnePolyBbox(const VPPolygonStruct *Pl, GMBBBboxStruct *Bbox);
/* Res = the union of Bbox1 and Bbox2 (Res may alias either); returns Res. */
VORN_API GMBBBboxStruct *GMBBMergeBbox(GMBBBboxStruct *Res, const GMBBBboxStruct *Bbox1,
                                       const GMBBBboxStruct *Bbox2);

/* Settings of the boxes; process-wide, each stores any int (query values
 * included) and returns the previous value. */
/* Non-zero: boxes of curves, surfaces, trivariates and multivariates (and of
 * the surfaces of trimmed surfaces and models) are those of the geometry
 * itself, exceeding it by at most 1e-9 of the control mesh's size, rather
 * than those of the control points. Rational ones qualify when every weight
 * is positive; triangular surfaces always use their control points. Default 0. */
VORN_API VornBType GMBBSetBBoxPrecise(VornBType Precise);
/* Non-zero: control points of non-positive weight are left out of boxes (they
 * are at infinity or on the far side). Otherwise a zero weight leaves the
 * point's coordinates undivided. Default 0. */
VORN_API VornBType CagdIgnoreNonPosWeightBBox(VornBType IgnoreNonPosWeight);
/* Non-zero: animation matrices of a hierarchy multiply child first. Default 0. */
VORN_API VornBType GMAnimSetReverseHierarchyMatProd(VornBType Reverse);

/* ---- Planes, lines, points. A plane is (A, B, C, D): A x + B y + C z + D = 0. */
/* The plane through three points, normal (Pt2 - Pt1) x (Pt3 - Pt1) of unit
 * length. FALSE (Plane unchanged) when the points are (nearly) collinear. */
VORN_API VornBType GMPlaneFrom3Points(VornPlaneType Plane, const VornPointType Pt1,
                                      const VornPointType Pt2, const VornPointType Pt3);
/* The polygon's plane from all its vertices (Newell's normal: the vertices run
 * counter-clockwise about it), unit normal, through their centroid; sets
 * VP_POLY_PLANE_TAG. FALSE (untouched) for a degenerate polygon. */
VORN_API VornBType GMUpdatePolygonPlane(VPPolygonStruct *Pl);
/* Distance from Point to the line through LinePt along LineDir (to LinePt when
 * LineDir is zero). */
VORN_API double GMDistPointLine(const VornPointType Point, const VornPointType LinePt,
                                const VornVecType LineDir);
/* Where the line LinePt + t LineDir meets Plane: InterPt and *t (t may be
 * null). FALSE when the line is parallel to the plane (or LineDir zero). */
VORN_API VornBType GMPointFromLinePlane(const VornPointType LinePt, const VornVecType LineDir,
                                        const VornPlaneType Plane, VornPointType InterPt,
                                        double *t);

/* ---- Matrices from directions (row vectors: [x y z 1] * Mat). */
/* Rotation by Angle DEGREES about the axis Vec through the origin, counter-
 * clockwise looking against Vec. A zero axis gives the unit matrix (reported). */
VORN_API void GMGenMatrixRotVec(const VornVecType Vec, double Angle, VornHmgnMatType Mat);
/* The rotation taking +Z to the direction of Dir, about the axis Z x Dir (the
 * shortest turn; a half turn about X for Dir along -Z). Zero Dir: unit matrix
 * (reported). */
VORN_API void GMGenMatrixZ2Dir(VornHmgnMatType Mat, const VornVecType Dir);
/* The rotation taking +Z to Dir and +X to the part of Dir2 orthogonal to Dir
 * (Y completes a right-handed frame). Dir2 parallel to Dir: as GMGenMatrixZ2Dir. */
VORN_API void GMGenMatrixZ2Dir2(VornHmgnMatType Mat, const VornVecType Dir,
                                const VornVecType Dir2);
/* GMGenMatrixZ2Dir2, then a uniform scale by Scale, then a translation by Trans. */
VORN_API void GMGenTransMatrixZ2Dir2(VornHmgnMatType Mat, const VornVecType Trans,
                                     const VornVecType Dir, const VornVecType Dir2,
                                     double Scale);

/* ---- Polygon utilities. Vertex lists may be rings or null-ended chains. */
/* Splits every non-convex polygon of a polygon object (of the members of a
 * list object, recursively) into convex polygons covering it; new edges are
 * tagged VP_VRTX_INTERNAL_TAG, vertices keep their normals and attributes,
 * pieces keep their polygon's plane and attributes. Every polygon ends up with
 * VP_POLY_CONVEX_TAG. Polylines and point lists are left as they are. InPlace:
 * PolyObj itself is changed and returned; else a changed copy is returned.
 * Null (reported) for a null object. */
VORN_API VPObjectStruct *GMConvexPolyObject(VPObjectStruct *PolyObj, VornBType InPlace);
/* Every vertex gets the normalised mean of the normals of the polygons that
 * have a vertex at the same position (within 1e-9 of the list's size) and whose
 * normal is within MaxAngle DEGREES of its own polygon's normal; the vertex is
 * tagged VP_VRTX_NORMAL_TAG. Polygon normals come from their planes (computed
 * from the vertices when a polygon has none). */
VORN_API void GMBlendNormalsToVertices(VPPolygonStruct *PlList, double MaxAngle);
/* Sets V's UV attribute (id 660) to the value interpolated at V->Coord from
 * the UV attributes of Pl's vertices (linearly over the fan triangle of Pl that
 * holds the point, or is nearest to holding it). FALSE when Pl has fewer than
 * three vertices or the vertices used carry no UV. */
VORN_API VornBType GMInterpVrtxUVFromPl(VPVertexStruct *V, const VPPolygonStruct *Pl);

/* ---- Basic settings of the geometry library; each setter returns the previous value. */
/* Non-zero: convex decomposition sends rays to vertices. */
VORN_API int GMConvexRaysToVertices(int Value);
/* The basic tolerance of the geometry library. */
VORN_API double GMBasicSetEps(double Value);
/* Loads the font of text geometry; non-zero on success. */
VORN_API int GMLoadTextFont(const char *FName);

/* ---- Merging polylines and points. */
/* Takes over the polylines Polys (rings are opened) and joins any two whose
 * ends lie within Tolerance (the second's first vertex dropped, either turned
 * round as needed) until no two do; returns the remaining chain. */
VORN_API VPPolygonStruct *GMMergePolylines(VPPolygonStruct *Polys, double Tolerance);
/* For each of the NumPts points of PtDim coordinates (Pts[i * PtDim + c]), the
 * index of the first earlier point within Tolerance that stands for itself,
 * or its own index. VornMalloc'ed (the caller frees it); null (reported) on
 * bad arguments. */
VORN_API int *GMMergeFindSimilarPoints(const double *Pts, int PtDim, int NumPts, double Tolerance);

/* ---- Polygon utilities. */
/* Makes the polygons of a polygon object (and of the polygon objects in a
 * list, at any depth) consistent. Mode 0: every vertex normal facing away from
 * its polygon's plane is turned round, and vertices without one take the
 * plane's; Mode 1: a polygon most of whose vertex normals face away from its
 * plane is turned round (VPReverseVrtxList). */
VORN_API void GMFixPolyNormals(VPObjectStruct *PolyObj, int Mode);
/* Removes, in place, every polygon whose vertices match an earlier one's
 * within Tolerance (from any vertex on, either way round). */
VORN_API void GMCleanUpDupPolys(VPPolygonStruct **PlList, double Tolerance);
/* Removes, in place, vertices within Tolerance of the one before them (the
 * last also against the first), then polygons left with fewer than three
 * vertices or an area of at most Tolerance^2. */
VORN_API void GMCleanUpPolygonList(VPPolygonStruct **PlList, double Tolerance);
/* Clips copies of Pls (closed polygons when Polygons, else open polylines)
 * against the plane A x + B y + C z + D = 0: returns the parts on its positive
 * side, and sets *Negative to the parts on its negative side and *InPlane to
 * copies of those lying in it (within 1e-10 of the data's size). Polygons are
 * cut by the plane (Sutherland-Hodgman, normals interpolated at new
 * vertices); polylines split into their runs on each side. */
VORN_API VPPolygonStruct *GMClipPolysAgainstPlane(const VPPolygonStruct *Pls,
                                                  VPPolygonStruct **Negative,
                                                  VPPolygonStruct **InPlane,
                                                  const double Plane[4], VornBType Polygons);
/* NumPts points spread over the polygons of PolyObj (a polygon object or a
 * list of them) at random in proportion to area, the same ones every time;
 * with Dir, only polygons facing it (Newell normal . Dir > 0) count. A new
 * point-list object; null (reported) when no polygon counts. */
VORN_API VPObjectStruct *GMPointCoverOfPolyObj(const VPObjectStruct *PolyObj, int NumPts,
                                               const double *Dir, void *Reserved);

VORN_EXTERN_C_END

#endif /* VORN_GEOM_H */
