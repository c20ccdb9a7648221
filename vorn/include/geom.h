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
/* Index 0, 1 or 2 of the component of V (three doubles) with the largest
 * absolute value; ties go to the lower index. */
VORN_API int GMVecMaxAbsValueIndex(const double V[3]);
/* Index 0, 1 or 2 of the component of V with the smallest absolute value; ties
 * go to the lower index. The axis of that index is the one farthest from
 * parallel to V. */
VORN_API int GMVecMinAbsValueIndex(const double V[3]);
/* Signed distance from Point to Plane (A, B, C, D): positive on the side the
 * normal (A, B, C) points to, measured in units of that normal's length. A
 * zero normal gives 0 (reported). */
VORN_API double GMDistPointPlane(const VornPointType Point, const VornPlaneType Plane);
/* Distance from Point to the line through LinePt along LineDir (to LinePt when
 * LineDir is zero). */
VORN_API double GMDistPointLine(const VornPointType Point, const VornPointType LinePt,
                                const VornVecType LineDir);
/* Where the line LinePt + t LineDir meets Plane: InterPt and *t (t may be
 * null). FALSE when the line is parallel to the plane (or LineDir zero). */
VORN_API VornBType GMPointFromLinePlane(const VornPointType LinePt, const VornVecType LineDir,
                                        const VornPlaneType Plane, VornPointType InterPt,
                                        double *t);

/* The closest points of the lines P1 + t1 T1 and P2 + t2 T2: Pt1 = P1 + *t1 T1
 * on the first and Pt2 = P2 + *t2 T2 on the second (t1, t2 may be null).
 * FALSE, with Pt1 = P1, Pt2 = P2 and both parameters 0, when the directions
 * are parallel or one is zero. */
VORN_API VornBType GM2PointsFromLineLine(const VornPointType P1, const VornVecType T1,
                                         const VornPointType P2, const VornVecType T2,
                                         VornPointType Pt1, double *t1, VornPointType Pt2,
                                         double *t2);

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
 * VP_POLY_CONVEX_TAG; a polygon that carries it already is taken as convex
 * and not examined. Polylines and point lists are left as they are. InPlace:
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

/* ---- Matrices from a frame and from planes. */
/* The placement taking the origin to Pos, +Z to the direction of Dir and +Y
 * to the part of UpDir orthogonal to Dir (X = Y x Z). FALSE (Mat the unit
 * matrix) when a direction is zero or the two are parallel. */
VORN_API VornBType GMMatFromPosDir(const VornPointType Pos, const VornVecType Dir,
                                   const VornVecType UpDir, VornHmgnMatType Mat);
/* The projection onto Plane from the homogeneous point EyePos (x, y, z, w): a
 * central projection for w != 0, a parallel one along (x, y, z) for w = 0.
 * Points of the plane map to themselves (up to the homogeneous factor). */
VORN_API void GMGenProjectionMat(const VornPlaneType Plane, const double EyePos[4],
                                 VornHmgnMatType Mat);
/* The reflection in Plane (its normal need not be of unit length); a plane
 * without a normal gives the unit matrix (reported). */
VORN_API void GMGenReflectionMat(const VornPlaneType Plane, VornHmgnMatType Mat);

/* ---- Measures of polygon objects (polylines and point lists measure 0). */
/* The total area of the polygons (each by its Newell normal, so exact for
 * planar polygons); with FirstPolyOnly only the first polygon's. */
VORN_API double GMPolyObjectArea(const VPObjectStruct *PolyObj, VornBType FirstPolyOnly);
/* The signed volume the polygons enclose: positive when they face out of a
 * closed solid (the divergence theorem over the fan triangles of each). */
VORN_API double GMPolyObjectVolume(const VPObjectStruct *PolyObj);
/* The total length of the polylines of the list Pl (each vertex chain's
 * edges; a ring's closing edge counts too). 0 for null. */
VORN_API double GMPolyLength(const VPPolygonStruct *Pl);

/* ---- Every polygon's vertex list of the list Pls becomes a ring (DoCirc) or a
 * null-ended chain, whichever it was. */
VORN_API void GMVrtxListToCircOrLin(VPPolygonStruct *Pls, VornBType DoCirc);

/* ---- Polygon and point tools. */
/* The polygons of Pl1 moved the fraction t of the way to those of Pl2 (which
 * must hold as many polygons with as many vertices each), normals likewise;
 * planes recomputed. A new list, or null (reported) when the structures differ. */
VORN_API VPPolygonStruct *GMPolygonalMorphosis(const VPPolygonStruct *Pl1,
                                               const VPPolygonStruct *Pl2, double t);
/* Polylines through the points and vectors of a list object: from each point
 * not yet used, to the nearest unused point within MaxTol, at both ends, as
 * long as there is one; single points are left out. */
VORN_API VPPolygonStruct *GMMatchPointListIntoPolylines(const VPObjectStruct *PtObjList,
                                                        double MaxTol);
/* *N (at least 1) nearly uniform points on the unit sphere (the Fibonacci
 * lattice), as 3 *N doubles (VornMalloc'ed; *N is kept). */
VORN_API double *GMSphConeGetPtsDensity(int *N);

/* ---- Triangles, refinement, texture coordinates and holes. */
/* Each polygon cut into triangles by ear clipping in the coordinate plane it
 * is closest to (non-convex polygons included); the triangles keep the
 * polygon's attributes and the vertices theirs. A new list. */
VORN_API VPPolygonStruct *GMTriangulatePolygonList(const VPPolygonStruct *Pls);
/* A new polygon object of the triangles of PolyObj's polygons (polylines and
 * point lists are copied as they are). */
VORN_API VPObjectStruct *GMConvertPolysToTriangles(const VPObjectStruct *PolyObj);
/* Triangles without T-junctions: with SplitTJuncs, every vertex of the object
 * lying inside an edge of another polygon (within Eps of the object's size) is
 * inserted into that edge first. A new polygon object. */
VORN_API VPObjectStruct *GMRegularizePolyModel(const VPObjectStruct *PolyObj,
                                               VornBType SplitTJuncs, double Eps);
/* The triangles of Pls halved edge by edge until no edge is longer than
 * MaxLen; an edge is halved in both triangles that share it, so neighbours
 * stay conforming. A new list of triangles. */
VORN_API VPPolygonStruct *GMLimitTrianglesEdgeLen(const VPPolygonStruct *Pls, double MaxLen);
/* UV values (vertex attribute 660) for every vertex: the coordinates along the
 * bounding box's longest and second axes, from its minimum, times UScale and
 * VScale; with PerPolygon, each polygon by the two coordinate axes of the
 * plane it faces most, scaled by the scales of those axes (x UScale, y VScale,
 * z WScale). */
VORN_API void GMGenUVValsForPolys(VPObjectStruct *PolyObj, double UScale, double VScale,
                                  double WScale, VornBType PerPolygon);
/* uv = uv * Scale + Trans for every vertex that has UV values. */
VORN_API void GMAffineTransUVVals(VPObjectStruct *PolyObj, const double Scale[2],
                                  const double Trans[2]);
/* Each outer polygon with the holes that lie inside it (holes given as
 * polygons in any orientation, each used once) as one simple polygon: every
 * hole is joined to the boundary by a bridge there and back. A new list, in
 * the order of Outers. */
VORN_API VPPolygonStruct *GMPolyHierarchy2SimplePoly(const VPPolygonStruct *Outers,
                                                     const VPPolygonStruct *Holes);

/* ---- Properties of polygon meshes. Positions shared by several polygons
 * are one mesh vertex; a vertex's normal is its own (VP_VRTX_NORMAL_TAG) or the
 * area-weighted mean of its polygons' normals. */
/* The degree (2 or 3) of the height function fitted for curvature; returns
 * the previous one (default 2). */
VORN_API int GMPlCrvtrSetFitDegree(int Degree);
/* Real vertex attributes "KCurv" (Gaussian), "HCurv" (mean), "K1Curv" and
 * "K2Curv" (principal, K1 >= K2) from a height function fitted over the
 * vertices within NumOfRings edges (at least 1); with EstimateNormals the
 * vertices' own normals are not used. Curvature is positive where the surface
 * bends away from its normals (a sphere facing out: 1 / r). Vertices with too
 * few neighbours get none. */
VORN_API void GMPlCrvtrSetCurvatureAttr(VPPolygonStruct *Pls, int NumOfRings,
                                        VornBType EstimateNormals);
/* Real vertex attribute "SilImp": for the edge from the vertex to the next,
 * the share of all view directions from which it lies on the silhouette (the
 * angle between its two polygons' normals over pi; 1 on a border). */
VORN_API void GMPlSilImportanceAttr(VPPolygonStruct *Pls);
/* The edges whose "SilImp" lies in [MinImportance, MaxImportance], each once,
 * joined into polylines. */
VORN_API VPPolygonStruct *GMPlSilImportanceRange(const VPPolygonStruct *Pls,
                                                 double MinImportance, double MaxImportance);
/* Polylines where a property, linear over the fan triangles of each polygon,
 * takes a value: the angle (degrees) between the vertex normals and ViewDir
 * (isophotes); the Gaussian (MeanCurvature 0) or mean curvature fitted over
 * NumOfRings; a numeric vertex attribute of id AttrID. */
VORN_API VPPolygonStruct *GMPolyPropFetchIsophotes(const VPPolygonStruct *Pls,
                                                   const VornVecType ViewDir,
                                                   double InclinationAngle);
VORN_API VPPolygonStruct *GMPolyPropFetchCurvature(const VPPolygonStruct *Pls, int MeanCurvature,
                                                   int NumOfRings, double Value);
VORN_API VPPolygonStruct *GMPolyPropFetchAttribute(const VPPolygonStruct *Pls,
                                                   VornAttrIDType AttrID, double Value);
/* Fits a shape to the mesh vertices: least squares on all of them, then for
 * up to Rounds rounds again on those within Tol of the shape. Shape 0 a plane
 * (4 parameters: a, b, c, d of a x + b y + c z + d = 0, unit normal), 1 a
 * sphere (centre, radius), 2 a cylinder (a point of the axis, the unit axis,
 * the radius), 3 a circle in the XY plane (centre x, y, radius), 4 a cone
 * (apex, unit axis, half angle in radians); cylinders and cones from the
 * vertex normals. Params receives the parameters; returns the root mean
 * square distance of the points kept, or -1 (reported) for another shape or
 * too few points. */
VORN_API double GMFitObjectWithOutliers(const VPPolygonStruct *Pls, int Shape, double *Params,
                                        double Tol, int Rounds);
/* ---- Point inclusion in polygons. */
/* Whether Pt lies inside the polygon, in the polygon's own plane (both
 * projected on the coordinate plane most parallel to it); a point on its
 * boundary (within 1e-10 of its size) counts as inside when OnBndryIsIn. */
VORN_API VornBType GMPolygonPointInclusion(const VPPolygonStruct *Pl, const double *Pt,
                                           VornBType OnBndryIsIn);
/* 1 when Pt lies inside the closed polyhedron made of the polygons, else 0
 * (the parity of the faces a ray in a generic direction pierces). */
VORN_API int GMPolygonPointInclusion3D(const VPPolygonStruct *Pls, const double *Pt);
/* The number of edges of the polygons (closed rings, in the XY plane) that
 * the ray from Pt crosses: RayDir 0 along +X, 1 +Y, 2 -X, 3 -Y (else
 * reported, 0). Odd for a point inside one simple polygon. */
VORN_API int GMPolygonXYRayInter(const VPPolygonStruct *Pls, const double *Pt, int RayDir);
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

/* ---- Analytic surfaces fitted to samples by least squares: NumPts
 * parameter points (ParamPts, three doubles each, (u, v) first) and their
 * Euclidean points (EuclidPts, three doubles each). Normalize maps the
 * parameters' range onto [0, 1] x [0, 1] first. FALSE (reported) for too few
 * or degenerate samples. */
/* The bilinear patch (1-u)(1-v) C[0] + u(1-v) C[1] + (1-u)v C[2] + uv C[3]. */
VORN_API VornBType GMSrfBilinearFit(const double *ParamPts, const double *EuclidPts,
                                    VornBType Normalize, int NumPts, double Corners[4][3]);
/* The quadratic patch C[0] + u C[1] + v C[2] + u^2 C[3] + uv C[4] + v^2 C[5]. */
VORN_API VornBType GMSrfQuadricFit(const double *ParamPts, const double *EuclidPts,
                                   VornBType Normalize, int NumPts, double Coefs[6][3]);

/* ---- Offsets of polygons and polylines. */
/* The closed polygon (IsPolygon) or open polyline Pl offset by Ofst in its
 * own plane, positive to the right of its direction seen from the plane's
 * normal (outward for a polygon, whose vertices run counter-clockwise about
 * its Newell normal; a polyline's normal is +Z when it lies in a plane
 * z = constant, else its points' Newell normal): every edge moved by Ofst,
 * neighbouring edges meeting where their moved lines cross (a parallel pair
 * at the moved vertex). A new polygon of as many vertices (repeated ones
 * dropped); null (reported) for too few vertices. Unused is not read. */
VORN_API VPPolygonStruct *GMPolyOffset(const VPPolygonStruct *Pl, VornBType IsPolygon, double Ofst,
                                       void *Unused);
/* Offset of the polygonal mesh Pls (a list of polygons, consistently
 * oriented; vertices at the same position are one mesh vertex) by Ofst along
 * its face normals (Newell normals, outward for counter-clockwise faces).
 * Smooth = 0: every vertex moves by the shortest displacement that moves
 * each of its faces' planes by Ofst (a cube's faces move exactly by Ofst);
 * Smooth != 0: every vertex moves by Ofst along the angle-weighted mean of
 * its face normals. MiterEdges > 0 limits a vertex's move to
 * MiterEdges * |Ofst| (sharp corners); 0 leaves it free. A new list of the
 * same polygons with their planes updated; null (reported) for an empty
 * mesh. Unused is not read. */
VORN_API VPPolygonStruct *GMPolyOffset3D(const VPPolygonStruct *Pls, double Ofst, int Smooth,
                                         double MiterEdges, void *Unused);
/* An exploded view of Obj: a list object of its parts (the members of a
 * list, the polygons of a polygon object one by one, anything else whole),
 * each a new object translated away from Center. The move of a part follows
 * the centre c of its bounding box: Mode 0 moves it by Amount * (c - Center),
 * Mode 1 by Amount times the component of c - Center along Dir (Dir not
 * zero). Flags is not read. Null (reported) for another Mode. */
VORN_API VPObjectStruct *GMObjExplodeObject(const VPObjectStruct *Obj, int Mode,
                                            const VornVecType Dir, double Amount,
                                            const VornVecType Center, int Flags);

VORN_EXTERN_C_END

#endif /* VORN_GEOM_H */
