/* Primitive solids (box, sphere, cylinder, cones, torus), single polygons from
 * their corners, and the handle glyphs of the transform controller.
 *
 * Polygonal primitives are closed polyhedra: every edge is shared by exactly
 * two polygons, vertices run counter-clockwise seen from outside, every
 * polygon carries its plane (outward normal, VP_POLY_PLANE_TAG) and is convex
 * (VP_POLY_CONVEX_TAG); smooth faces carry vertex normals (VP_VRTX_NORMAL_TAG).
 * Vertex lists are rings when VPGetPolyListCirc() is set, else null-ended
 * chains. A failing constructor reports through the fatal handler and returns
 * null. */
#ifndef VORN_PRIM_H
#define VORN_PRIM_H

#include "geom.h"

VORN_EXTERN_C_BEGIN

/* ---- Settings. Process-wide; each setter stores any int (the query value
 * VORN_QUERY_INT_VALUE included, which the caller at once puts back) and
 * returns the previous value. */

/* Subdivision of the round primitives, default 20. With n = the resolution
 * clamped to 3 .. 1024:
 *   sphere        n around x max(n / 2, 2) bands: 2n triangles at the poles and
 *                 n (bands - 2) quadrilaterals;
 *   cylinder      n side quadrilaterals, and one n-gon per cap;
 *   cone          n side triangles, and one n-gon for the base cap;
 *   cone2         n side quadrilaterals, and one n-gon per cap;
 *   torus         n x n quadrilaterals.
 * The box always has six faces. */
VORN_API int PrimSetResolution(int Resolution);

/* The form the solid constructors (box, general box, sphere, cylinder, cones,
 * torus) build, by the index of the program's menu. Default
 * PRIM_TYPE_POLYGONS. PRIM_TYPE_SURFACE: a surface object holding the chain
 * of the PrimGen*Srf form below (exact rational circles unless
 * PrimSetSurfacePrimitiveRational(0)); PRIM_TYPE_MODEL: a model object of one
 * face per surface of that chain, each bounded by its own domain boundary.
 * The volumetric types (trivariates, V-models) are not built yet: the
 * constructors report "<Func>: not available" and return null. */
typedef enum {
    PRIM_TYPE_POLYGONS = 0,
    PRIM_TYPE_SURFACE = 1,
    PRIM_TYPE_MODEL = 2,
    PRIM_TYPE_TRIVARIATE = 3,
    PRIM_TYPE_SINGULAR_TRIVARIATE = 4,
    PRIM_TYPE_VMODEL = 5,
    PRIM_TYPE_SINGULAR_VMODEL = 6
} PrimGenType;
VORN_API int PrimSetGeneratePrimType(int PrimType);

/* Non-zero: freeform primitives use exact rational circles. Default 1. */
VORN_API int PrimSetSurfacePrimitiveRational(int Rational);

/* ---- Solids. Caps of the cylinder and the cones: the sum of these bits. */
#define PRIM_CAP_BOTTOM 1 /* the end at Center */
#define PRIM_CAP_TOP 2    /* the end at Center + Axis */

/* The box [Pt, Pt + (WidthX, WidthY, WidthZ)]; a negative width extends the
 * other way. A zero width fails. */
VORN_API VPObjectStruct *PrimGenBOXObject(const VornVecType Pt, double WidthX, double WidthY,
                                          double WidthZ);
/* The parallelepiped with corner Pt and edge vectors Dir1, Dir2, Dir3 (any
 * handedness). Fails when the three vectors are (nearly) linearly dependent. */
VORN_API VPObjectStruct *PrimGenGBOXObject(const VornVecType Pt, const VornVecType Dir1,
                                           const VornVecType Dir2, const VornVecType Dir3);
/* Radius must be positive. */
VORN_API VPObjectStruct *PrimGenSPHEREObject(const VornVecType Center, double Radius);
/* Base circle about Center, top circle about Center + Axis (Axis not zero,
 * Radius positive). An open end is a hole: without both caps the result is not
 * closed. */
VORN_API VPObjectStruct *PrimGenCYLINObject(const VornVecType Center, const VornVecType Axis,
                                            double Radius, int Caps);
/* Base circle about Center, apex at Center + Axis; only PRIM_CAP_BOTTOM counts. */
VORN_API VPObjectStruct *PrimGenCONEObject(const VornVecType Center, const VornVecType Axis,
                                           double Radius, int Caps);
/* Truncated cone: radius Radius1 about Center, Radius2 about Center + Axis.
 * Either radius may be 0 (a cone; that end's cap then does not count); both
 * must be non-negative and one positive. */
VORN_API VPObjectStruct *PrimGenCONE2Object(const VornVecType Center, const VornVecType Axis,
                                            double Radius1, double Radius2, int Caps);
/* Ring of radius Rmajor about Center in the plane orthogonal to Normal, tube of
 * radius Rminor; both radii positive and Normal not zero. */
VORN_API VPObjectStruct *PrimGenTORUSObject(const VornVecType Center, const VornVecType Normal,
                                            double Rmajor, double Rminor);

/* ---- Single polygons, put in front of PolygonList (may be null); the new
 * polygon is returned (null, reported, when the corners span no plane). The
 * vertices keep the given order unless Vin (a point on the inner side, may be
 * null) lies on the side the plane normal of that order points to: then the
 * order is reversed, so that the normal points away from Vin. *VrtcsRvrsd (when
 * not null) tells whether that happened. The polygon's plane is set. */
VORN_API VPPolygonStruct *PrimGenPolygon4Vrtx(const VornVecType V1, const VornVecType V2,
                                              const VornVecType V3, const VornVecType V4,
                                              const VornVecType Vin, VornBType *VrtcsRvrsd,
                                              VPPolygonStruct *PolygonList);
VORN_API VPPolygonStruct *PrimGenPolygon3Vrtx(const VornVecType V1, const VornVecType V2,
                                              const VornVecType V3, const VornVecType Vin,
                                              VornBType *VrtcsRvrsd, VPPolygonStruct *PolygonList);

/* ---- Transform controller glyphs: a list object of poly objects, one per
 * handle, named by the handle they are. With C the centre of BBox, e its half
 * extents (x, y, z), L the largest of them and s = 0.08 L HandleScale the
 * handle size:
 *   "TransScale_X/Y/Z"  arrows (shaft and cone) leaving the box's +X/+Y/+Z face
 *                       centres along their axis, 4 s long;
 *   "TransScale_XY/YZ/XZ" square plates (2 s wide, s / 5 thick) in their plane,
 *                       beside the box edge parallel to the missing axis;
 *   "Scale_X/Y/Z"       cubes of side s beyond the -X/-Y/-Z face centres;
 *   "Scale_XYZ"         a cube of side 1.5 s beyond the maximum corner;
 *   "ROT_X/Y/Z"         rings (tori of tube radius s / 4) about C in the plane
 *                       orthogonal to their axis, clear of the arrows.
 * The Sphere form puts the handles on the sphere about C of radius |e| + s:
 * arrows and scale cubes on its axis points, the rings are its great circles,
 * Scale_XYZ and the plates on its diagonal points. HasTranslation, HasScale
 * and HasRotation (non-zero) select the TransScale_*, Scale_* and ROT_* groups.
 * RelTessellation (> 0, 1 normal) scales the number of segments of the round
 * parts (32 around a ring at 1). The resolution and primitive-type settings do
 * not apply. Handles of X are red, Y green, Z blue, the others yellow (RGB
 * colour attributes). Null (reported) for a null or empty box. */
VORN_API VPObjectStruct *PrimGenTransformControllerBox(const GMBBBboxStruct *BBox,
                                                       int HasTranslation, int HasScale,
                                                       int HasRotation, double HandleScale,
                                                       double RelTessellation);
VORN_API VPObjectStruct *PrimGenTransformControllerSphere(const GMBBBboxStruct *BBox,
                                                          int HasTranslation, int HasScale,
                                                          int HasRotation, double HandleScale,
                                                          double RelTessellation);
/* The planar controller in the plane z = C.z, facing +Z (flat polygons):
 * "TransScale_X" and "TransScale_Y" flat arrows, "Scale_XYZ" a square beyond
 * the maximum corner, "ROT_Z" a flat ring about C; sizes as above with
 * HandleScale 1 and L the larger of the x and y half extents. */
VORN_API VPObjectStruct *PrimGenTransformController2D(const GMBBBboxStruct *BBox,
                                                      int HasTranslation, int HasScale,
                                                      int HasRotation);

/* ======================================================================
 * Freeform primitives: the same solids as chains (Pnext) of B-spline or
 * Bezier surfaces whose normals (dS/du x dS/dv) point out of the solid.
 * Round surfaces are revolutions about the primitive's axis (u around it,
 * v along the profile): exact rational ones, or polynomial cubic
 * approximations (radius error below 3e-4 relative) when
 * PrimSetSurfacePrimitiveRational(0) is in effect. The arguments and their
 * checks are those of the polygonal forms above; a failure is reported
 * ("<Func>: ...") and gives null. The resolution setting does not apply.
 * ====================================================================== */
/* The sphere about Center (axis Z): one surface from pole to pole. */
VORN_API CagdSrfStruct *PrimGenSPHERESrf(const VornVecType Center, double Radius);
/* The side, then the bottom cap (at Center) and the top cap (at Center + Axis)
 * when Caps asks for them; a cap is a flat disk ruled from its rim to its centre. */
VORN_API CagdSrfStruct *PrimGenCYLINSrf(const VornVecType Center, const VornVecType Axis,
                                        double Radius, int Caps);
/* The side up to the apex at Center + Axis, then the bottom cap when asked. */
VORN_API CagdSrfStruct *PrimGenCONESrf(const VornVecType Center, const VornVecType Axis,
                                       double Radius, int Caps);
/* As the cylinder with Radius1 at Center and Radius2 at Center + Axis; a cap
 * of radius 0 is none. */
VORN_API CagdSrfStruct *PrimGenCONE2Srf(const VornVecType Center, const VornVecType Axis,
                                        double Radius1, double Radius2, int Caps);
VORN_API CagdSrfStruct *PrimGenTORUSSrf(const VornVecType Center, const VornVecType Normal,
                                        double Rmajor, double Rminor);
/* Six bilinear Bezier patches: x-min, x-max, y-min, y-max, z-min, z-max. */
VORN_API CagdSrfStruct *PrimGenBOXSrf(const VornVecType Pt, double WidthX, double WidthY,
                                      double WidthZ);

/* ======================================================================
 * Polygonal primitives from given geometry. Polygons run counter-clockwise
 * about their plane's normal (set); the resolution setting gives the
 * segments of a full turn. Failures are reported and give null.
 * ====================================================================== */
/* A disk: the regular polygon of the resolution's corners of Radius about
 * Trans, in the plane through Trans orthogonal to Nrml (facing along Nrml). */
VORN_API VPObjectStruct *PrimGenPOLYDISKObject(const VornVecType Nrml, const VornVecType Trans,
                                               double Radius);
/* A polygon (Kind VP_POLYGON_OBJ, at least three points spanning a plane), a
 * polyline (VP_POLYLINE_OBJ, two points or more) or a point list
 * (VP_POINTLIST_OBJ) through the points, vectors and control points of the
 * list object PtObjList, in order (rational control points divided by their
 * weight). */
VORN_API VPObjectStruct *PrimGenPOLYGONObject(const VPObjectStruct *PtObjList, int Kind);
/* One polygon object holding copies of the polygons of the list's members, in
 * order; every member a polygon object of the first one's kind. */
VORN_API VPObjectStruct *PrimGenObjectFromPolyList(const VPObjectStruct *PolyList);
/* A cross-section: one closed planar polygon through the vertices of a
 * polygon object's first polygon or polyline, or through samples of a curve
 * (eight per span); a last point equal to the first is dropped. */
VORN_API VPObjectStruct *PrimGenCROSSECObject(const VPObjectStruct *Obj);
/* Surfaces of revolution of Cross about the Z axis, or about Axis through the
 * origin, over the full turn or from StartAngle to EndAngle (degrees,
 * counter-clockwise about the axis; they must differ). A polygon object's first
 * polygon or polyline becomes planar quadrilaterals (triangles where a vertex
 * is on the axis), resolution segments per full turn, a full turn closing up
 * exactly; a closed section is taken counter-clockwise in its (radius, height)
 * half plane so that the faces look out of the solid. A curve becomes a
 * surface (CagdSurfaceRev family), rational exact unless
 * PrimSetSurfacePrimitiveRational(0). */
VORN_API VPObjectStruct *PrimGenSURFREVObject(const VPObjectStruct *Cross);
VORN_API VPObjectStruct *PrimGenSURFREVAxisObject(const VPObjectStruct *Cross,
                                                  const VornVecType Axis);
VORN_API VPObjectStruct *PrimGenSURFREV2Object(const VPObjectStruct *Cross, double StartAngle,
                                               double EndAngle);
VORN_API VPObjectStruct *PrimGenSURFREV2AxisObject(const VPObjectStruct *Cross, double StartAngle,
                                                   double EndAngle, const VornVecType Axis);
/* Extrusion along Dir. Each polygon of a polygon object becomes a prism: one
 * wall per edge, looking out, and the caps Caps asks for (PRIM_CAP_BOTTOM the
 * polygon itself, PRIM_CAP_TOP its copy moved by Dir); each polyline becomes
 * a wall; a curve becomes the ruled surface CagdExtrudeSrf (Caps does not
 * apply). */
VORN_API VPObjectStruct *PrimGenEXTRUDEObject(const VPObjectStruct *Obj, const VornVecType Dir,
                                              int Caps);

/* ---- A ruled polygonal strip between two poly objects (their first
 * polygon or polyline; a polygon object's ring closed): triangles joining
 * matching vertices, the two resampled by arc length to one count when
 * their counts differ. A new polygon object; null (reported) otherwise. */
VORN_API VPObjectStruct *PrimGenRULEDObject(const VPObjectStruct *Obj1, const VPObjectStruct *Obj2);

VORN_EXTERN_C_END

#endif /* VORN_PRIM_H */
