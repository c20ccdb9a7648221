/* Distances from a line to geometry, as object picking measures them.
 *
 * The line is LinePt + t LineDir for every real t (both in the geometry's
 * space; LineDir need not be unit length). A parameter t returned is in those
 * units: the point LinePt + t LineDir. A zero LineDir makes the line the
 * point LinePt. */
#ifndef VORN_USER_H
#define VORN_USER_H

#include <wchar.h>

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Replaces, in place, every curve of Obj (and of its list members, at any
 * depth) by Bezier curves of order Order (3 quadratic, 4 cubic) that follow
 * it within USER_LOW_ORDER_BZR_TOL times the diagonal of the curve's bounding
 * box: the curve is cut at its knots and each piece halved until the piece of
 * order Order through its end points (a cubic with their tangents, a quadratic
 * through the middle point) stays that close at sampled parameters. Objects of other kinds are left as they are. FALSE
 * (reported) for an order outside 2 .. 4 or a piece that cannot be brought
 * that close. */
#define USER_LOW_ORDER_BZR_TOL 1e-3
VORN_API VornBType UserCnvrtObjApproxLowOrderBzr(VPObjectStruct *Obj, int Order);

/* Distance from the line to the axis-aligned box BBox (BBox[0] the minimum,
 * BBox[1] the maximum corner, as VPObjectStruct::BBox): 0 when the line passes
 * through the box (its boundary included). */
VORN_API double UserMinDistLineBBox(const VornPointType LinePt, const VornVecType LineDir,
                                    const double BBox[2][3]);

/* The smallest distance from the line to the polygons of the list Pls (each a
 * closed planar polygon, convex or not). When the line pierces polygons the
 * result is 0 and the hit reported is the piercing with the LARGEST line
 * parameter (the one nearest the far end of the line: a picking ray runs from
 * behind the scene toward the viewer, so that is the one seen). Otherwise the
 * result is the nearest approach of the line to any polygon's edges, the hit
 * being the nearest point on that polygon. *HitPl receives the polygon (null
 * when the list is empty), HitPt the point on it and *HitParam the line
 * parameter of the line's point nearest to HitPt (VORN_INFINITY, with the
 * result VORN_INFINITY, when nothing was measured). Any output may be null. */
VORN_API double UserMinDistLinePolygonList(const VornPointType LinePt, const VornVecType LineDir,
                                           VPPolygonStruct *Pls, VPPolygonStruct **HitPl,
                                           VornPointType HitPt, double *HitParam);

/* PolyType of UserMinDistLinePolylineList. */
#define USER_MIN_DIST_OPEN_POLYLINES 0   /* vertices joined in order */
#define USER_MIN_DIST_CLOSED_POLYLINES 1 /* and the last joined back to the first */
#define USER_MIN_DIST_POINT_LIST 2       /* each vertex on its own */

/* The smallest distance from the line to the polylines of the list Pls, taken
 * as PolyType says. *HitPl receives the nearest polyline, HitPt the nearest
 * point on it and *CurveParam the curve parameter there: interpolated linearly
 * along the hit segment from the first value of its vertices' UV attribute
 * (id 660) when both carry one, else the position along the polyline as the
 * index of the segment's first vertex plus the fraction of the way to the next
 * (2.25: a quarter from vertex 2 to vertex 3). VORN_INFINITY when the list has
 * no vertex. Any output may be null. */
VORN_API double UserMinDistLinePolylineList(const VornPointType LinePt, const VornVecType LineDir,
                                            VPPolygonStruct *Pls, int PolyType,
                                            VPPolygonStruct **HitPl, VornPointType HitPt,
                                            double *CurveParam);

/* ---- Booleans of planar regions: the regions the closed curves Crv1 and
 * Crv2 bound in the XY plane (each taken to its tolerance Tol1, Tol2 as a
 * polygon; a non-positive tolerance samples 64 points), combined by BoolOp 1
 * (union), 2 (intersection) or 3 (Crv1's region less Crv2's) with exact
 * predicates. The result's boundary as a chain of closed linear curves at the
 * first curve's height: outer loops counter-clockwise, holes clockwise; with
 * MergeCollinearPts, points on a straight run are dropped. Null for an empty
 * region, or (reported) when a curve bounds no simple region. Unused has no
 * effect (kept for the callers' argument list). */
VORN_API CagdCrvStruct *UserCrvs2DBooleans(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                           int BoolOp, VornBType MergeCollinearPts, double Tol1,
                                           double Tol2, double Unused);
/* Intersection curves of two surfaces as linear B-spline curves: *PCrvs1
 * on Srf1 and *PCrvs2 on Srf2, curve i of both lists the same curve, in the
 * surfaces' parameters (E2) or, with Euclidean non-zero, in space (E3).
 * Eps: the tracing step relative to the domains (<= 0: 0.01); AlignSrfs
 * non-zero solves Bezier patch against Bezier patch. FALSE on failure;
 * TRUE with empty lists when they do not meet. */
VORN_API VornBType UserSrfSrfInter(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                   int Euclidean, double Eps, int AlignSrfs,
                                   CagdCrvStruct **PCrvs1, CagdCrvStruct **PCrvs2);

/* ======================================================================
 * Curve arrangements: planar curves kept between operations, split where
 * they meet, cleaned, and read back as closed loops and hanging curves.
 *
 * UserCrvArngmnt(Operation, CA, Params) works on the arrangement CA (null
 * for operation 1) and returns it (operation 1: a new one), or null on
 * failure (reported through VornWarningMsg; CA is then unchanged). Crvs is
 * the arrangement's curves in their own space: a caller may replace the
 * chain before an operation (the arrangement takes it over) and take it
 * after one (setting the field to null). The curves work in the plane they
 * were built in (found by operation 1); vertices are end points within the
 * end tolerance. Params holds up to five pointers, by operation:
 *   1  build: [0] a curve object or a list object of them (any depth),
 *      [1] double end tolerance (<= 0: 1e-6 of the curves' size), [2] double
 *      planarity tolerance (relative to their size), [3], [4] not read. The
 *      curves must span one plane: fewer than one curve, collinear or
 *      non-planar input fails.
 *   2  join end points within the end tolerance (no parameters).
 *   3  [0] tolerance, [1] length: remove curves shorter than the length.
 *   4  [0] angle (degrees): split curves where their tangent turns by more.
 *   5  [0] index (0-based), [1] parameter: split that curve there.
 *   6  [0] index: remove that curve.
 *   7  [0] tolerance (<= 0: 1e-8): split every curve where it meets another
 *      or itself, then join end points.
 *   8  [0] a list object of curves to add, [1] double end tolerance for
 *      their ends (<= 0: the arrangement's).
 *   9  [0] tolerance: remove repeated curves (the same within it, either
 *      direction).
 *   10 [0] tolerance: remove hanging curves, those with an end no other
 *      curve reaches (within it), repeatedly.
 *   11 clean: remove curves of no length and repeated ones (end tolerance).
 *   12 report: Msg tells the numbers of curves, vertices, closed loops and
 *      hanging curves.
 *   13 [0] angle (degrees): merge curves meeting end to end at a vertex of
 *      exactly two curves whose tangents turn by less.
 *   14 [0] kind (1 every face's boundary, 2 the bounded faces only, 3 the
 *      outer boundaries only; default 2), [1] tolerance, [2] offset: Output
 *      becomes a list object of the loops (one closed curve each, the i-th
 *      moved i times the offset along the plane's normal) followed by the
 *      hanging curves (the curves on no loop); [3], [4] not read.
 *   15 frees the arrangement; returns null.
 * Msg (owned, or null) tells what an operation found worth telling. */
typedef struct UserCrvArngmntStruct {
    CagdCrvStruct *Crvs;
    char *Msg;
    struct VPObjectStruct *Output;
    double EndTol;
    double Frame[4][4]; /* the plane's frame: its XY plane is the curves' plane */
    VornBType HasFrame;
} UserCrvArngmntStruct;

VORN_API UserCrvArngmntStruct *UserCrvArngmnt(int Operation, UserCrvArngmntStruct *CA,
                                              void *Params[5]);
VORN_API void UserCrvArngmntFree(UserCrvArngmntStruct *CA);

/* ---- Rigid registration (iterative closest points, the best rigid motion
 * of each step by SVD onto points and by distances to the tangent planes
 * onto a surface, started from the centroids aligned and from the four
 * right-handed alignments of the principal axes; the best kept). RegMat
 * receives the motion taking the first set onto the target ([x y z 1] * M);
 * the root-mean-square distance reached is returned (-1, reported, on bad
 * input). Iterations stop at Tolerance or when a step gains less than
 * AlphaConverge of the error. CallBack (may be null) sees every step: the
 * step, the error and the motion; a non-zero answer stops that start. */
typedef int (*UserRegisterCallBackFuncType)(int Step, double Error, VornHmgnMatType Mat);
/* Onto a second point set (three doubles per point; nearest points). */
VORN_API double UserRegisterTwoPointSets(int NumPts1, const double *PtsSet1, int NumPts2,
                                         const double *PtsSet2, double AlphaConverge,
                                         double Tolerance, UserRegisterCallBackFuncType CallBack,
                                         VornHmgnMatType RegMat);
/* Onto a surface (closest points by sampling and Newton steps). */
VORN_API double UserRegisterPointSetSrf(int NumPts, const double *PtsSet, const CagdSrfStruct *Srf,
                                        double AlphaConverge, double Tolerance,
                                        UserRegisterCallBackFuncType CallBack,
                                        VornHmgnMatType RegMat);

/* ---- Curvature loci of surfaces and curves, and texture displacement. */
struct MvarPtStruct; /* mvar.h */
/* The umbilical points of Srf (where both principal curvatures agree): points
 * of two coordinates (u, v), found on a grid of the domain whose cells are
 * about SubdivTol wide (relative; 16 to 200 per side) as minima of
 * (k1 - k2)^2 refined by a shrinking compass search, kept where |k1 - k2| <=
 * NumericTol times max(1, |k1| + |k2|), and merged when closer than SubdivTol
 * (relative). Null when there is none (or on failure, reported). */
VORN_API struct MvarPtStruct *UserSrfUmbilicalPts(const CagdSrfStruct *Srf, double SubdivTol,
                                                  double NumericTol);
/* Lines along which a principal curvature of the polynomial surface Srf is
 * K (in the sign SymbEvalSrfCurvature gives it), traced by the zero solver on
 * (K^2 C^2 + KN)^2 - K^2 C Hn^2 = 0 (C = |Su x Sv|^2, KN and Hn the
 * numerators of SymbSrfGaussCurvature and SymbSrfMeanNumer), which also holds
 * where a principal curvature is -K: those parts are dropped. K = 0 gives the
 * parabolic lines. Step, SubdivTol and NumericTol as UserSrfParabolicLines
 * takes them (the tolerances > 0). A polyline object in (u, v), or on the
 * surface when Euclidean; null when there is none (or reported, for a
 * rational surface or bad tolerances). */
VORN_API VPObjectStruct *UserSrfFixedCurvatureLines(const CagdSrfStruct *Srf, double K,
                                                    double Step, double SubdivTol,
                                                    double NumericTol, VornBType Euclidean);
/* Parabolic lines (zero Gaussian curvature) of Srf: the numerator of the
 * Gaussian curvature traced by the zero solver with step Step (0.01 when <= 0);
 * a polyline object in (u, v), or on the surface when Euclidean. With
 * DecompSrfs, the regions the lines cut the domain into instead (elliptic
 * and hyperbolic in turn): a list object of trimmed surfaces on copies of
 * Srf, bounded by the lines that close or run from boundary to boundary
 * (pieces that do neither are left out). */
VORN_API VPObjectStruct *UserSrfParabolicLines(const CagdSrfStruct *Srf, double Step,
                                               double SubdivTol, double NumericTol,
                                               VornBType Euclidean, VornBType DecompSrfs);
/* The moves of control point CtlPtIdx of the planar curve Crv (its x and y)
 * within the box [Min, Max]^2 that keep the sign of the curve's curvature
 * (the sign it mostly has) at every one of ceil(1 / SubdivTol) samples
 * (16 to 4096) of its domain: the numerator C' x C'' is linear in the move,
 * so the moves form a convex polygon (half-planes whose direction is below
 * NumericTol are taken as constant). A polygon object of the moves
 * (Operation 1) or of the positions the control point may take (Operation
 * 2); null when no move keeps the sign (or reported, on bad input). */
VORN_API VPObjectStruct *UserCrvCrvtrByOneCtlPt(const CagdCrvStruct *Crv, int CtlPtIdx,
                                                double Min, double Max, double SubdivTol,
                                                double NumericTol, int Operation);
/* Displacement textures: Texture (polygons, polylines, curves sampled into
 * polylines, or a list of them) is one tile, its x and y the tile's local
 * coordinates (taken as they are, in [0, 1], with LclUV; else its box is
 * stretched onto the unit square) and its z a height. The tile is repeated
 * round(UDup) x round(VDup) times (at least once each) over the domain of
 * the surface, each point placed at S(u, v) + z n(u, v) (n the unit
 * normal); over a trimmed surface the copies with a point outside the
 * trimmed region are dropped; over a polygon object every polygon carries
 * the tiles through the bilinear map of its first four corners (a triangle
 * repeats its last), heights along its Newell normal. A polygon object (a
 * polyline object when the texture holds no polygon); null (reported) for a
 * texture of another kind, or a mesh that is not polygons. Reserved is not
 * read. */
VORN_API VPObjectStruct *UserDDMPolysOverSrf(const CagdSrfStruct *Srf, const VPObjectStruct *Texture,
                                             double UDup, double VDup, VornBType LclUV,
                                             int Reserved);
struct TrimSrfStruct; /* trim.h */
VORN_API VPObjectStruct *UserDDMPolysOverTrimmedSrf(const struct TrimSrfStruct *TSrf,
                                                    const VPObjectStruct *Texture, double UDup,
                                                    double VDup, VornBType LclUV, int Reserved);
VORN_API VPObjectStruct *UserDDMPolysOverPolys(const VPObjectStruct *PlObj,
                                               const VPObjectStruct *Texture, double UDup,
                                               double VDup, VornBType LclUV);

/* Text as outline geometry in the XY plane. Txt (wide characters) is set in
 * the face FontName (resolved by fontconfig, so a missing face gives its
 * metric-compatible substitute) in FontStyle 0 regular, 1 italic, 2 bold, 3
 * bold italic, its em FontSize high, letters TxtSpace / 1000 of the size
 * apart beyond their advance. Text3DEdgeType and Text3DSetup (tolerance,
 * depth) shape solid text and are not read for outlines; Tolerance is the
 * outline's flattening tolerance as a fraction of the size. *OutGeom is a
 * list object with one member per visible character, in text order, named
 * OutputBaseName (when given) followed by the character's index. OutputType
 * 2 gives outlines: each member a curve object holding the character's
 * contours as closed linear curves (outer loops counter-clockwise, holes
 * clockwise). OutputType 1 gives solid text: each
 * member a list of that curve object and a polygon object of triangles
 * filling the character (holes left open). CompactOutput is not read.
 * Returns 1 on success; 0 with *OutError (VornFree it) on failure: a face
 * that cannot be found or read, or another OutputType. On success *OutError
 * is a warning naming fontconfig's substitute when FontName itself was not
 * found (null otherwise; VornFree it either way). */
VORN_API int UserFontConvertTextToGeom(const wchar_t *Txt, const char *FontName, int FontStyle,
                                       double FontSize, double TxtSpace, int Text3DEdgeType,
                                       const double Text3DSetup[2], double Tolerance,
                                       int OutputType, VornBType CompactOutput,
                                       const char *OutputBaseName, VPObjectStruct **OutGeom,
                                       char **OutError);

/* The face UserFontTextGeom sets text in: FName is a font file FreeType
 * reads (its first face) or a family name fontconfig knows (a metric alias
 * such as "Arial" for Liberation Sans counts; a family it would only
 * substitute does not). Returns 1; 0 with *OutError (VornFree it) when the
 * font cannot be loaded, the face loaded before staying. */
VORN_API int UserFontLoadTextFont(const char *FName, char **OutError);
/* Txt set in the face of UserFontLoadTextFont (fontconfig's sans-serif face
 * until one is loaded), its em Scale high: a list object with one curve
 * object per character that has an outline, in text order, holding the
 * character's contours as closed linear curves (flattened within 0.005 of
 * the em; outer loops counter-clockwise, holes clockwise, seen from +Z),
 * the glyph's origin at the pen. The pen starts at the origin and moves
 * after every character by its advance times Scale along X plus Spacing
 * (null: no spacing). Null with *OutError (VornFree it) for no text, a scale
 * that is not positive or a face that does not load. */
VORN_API VPObjectStruct *UserFontTextGeom(const wchar_t *Txt, const VornVecType Spacing,
                                          double Scale, char **OutError);

/* Stroke text from a symbol file (the layout is in doc/formats.md: one
 * polyline object per character, named "sym_<decimal code>", glyphs in a cell
 * one unit high, each with its real attribute "advance").
 * UserText2OutlineCurves2DInit loads the file FName once (a later call with
 * the same name gives the set already loaded, another name replaces it) and
 * returns the glyph set, owned by the kernel; null when the file cannot be
 * read or holds no list. */
VORN_API const VPObjectStruct *UserText2OutlineCurves2DInit(const char *FName);
/* The glyphs of Str laid out left to right from the origin in the XY plane:
 * each glyph scaled by Scale, the next one Space further on than the glyph's
 * advance (times Scale). A character without a glyph is drawn as "?" (a blank
 * advances only). Returns a new list object of polyline objects, one per
 * drawn glyph and named after it, in text order; *Height (when given) is the
 * text height, Scale. Null (reported) before a symbol file was loaded. */
VORN_API VPObjectStruct *UserText2OutlineCurves2D(const char *Str, double Space, double Scale,
                                                  double *Height);

/* A closed belt around the circles of the chain (or ring) Circs in order,
 * back to the first: each vertex (X, Y, R) a circle about (X, Y) in the plane
 * Z = 0 of radius |R|, run clockwise for a positive R, counter-clockwise for
 * a negative one (R = 0 is refused). A list object: the curve "Belt" along the
 * circles (arcs and straight runs), and with BeltThickness > 0 its borders
 * "BeltLeft" and "BeltRight", offset by half the thickness to either side.
 * *Intersects is set when two straight runs cross. Null with *Error set to
 * a static text on failure. BoundingArcs and Reserved are not read. */
VORN_API VPObjectStruct *UserBeltCreate(const VPVertexStruct *Circs, double BeltThickness,
                                        double BoundingArcs, int Reserved, int *Intersects,
                                        const char **Error);

VORN_EXTERN_C_END

#endif /* VORN_USER_H */
