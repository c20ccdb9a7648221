/* Micro-structure joins: tiles kept whole through the Booleans of volumetric
 * models and joined where they meet face to face into closed bodies; and
 * tiles laid in the cells of a solid, picked by a field (the User family;
 * joins user.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_MICRO_JOINS_H
#define VORN_USER_MICRO_JOINS_H

#include "vmdl_bool.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The Boolean of volumetric models for micro-structures, installed with
 * VMdlSetBoolOpCBFunc: tiles are kept or dropped whole, never cut, so that
 * UserMJMicroJoinSynthesize finds their shared faces afterwards. An element
 * "meets" the other operand when the box of its trivariate's control points
 * overlaps the box of one of the other operand's elements by more than
 * 1e-9 in all three axes (touching faces do not meet).
 * - Union: copies of VModel1's elements, then of VModel2's.
 * - Subtract: VModel1's elements that meet no element of VModel2.
 * - Intersect: VModel1's elements that meet an element of VModel2.
 * Attributes of the elements are copied. Null when no element is left, and
 * (reported) for a null operand. Params is not read. */
VORN_API VMdlVModelStruct *UserMJVMdlBooleanCallBack(const VMdlVModelStruct *VModel1,
                                                     const VMdlVModelStruct *VModel2,
                                                     VMdlBoolOpType Op,
                                                     const VMdlParamsStruct *Params);

/* Joins the volume elements of the chain VModel (each taken as its whole
 * trivariate, trimmed boundaries ignored; Bezier ones as B-splines) where
 * they meet face to face: two faces of different elements that are the same
 * surface within Tol
 * (TrivBndrySrfsFromTVs; Tol <= 0 takes 1e-6) are inner and left out, so
 * the skin left is closed where the tiles fill a closed region. Elements
 * linked through shared faces form one body. A list object, one member per
 * body (in the order of each body's first element):
 * - Fineness <= 0: a surface object of the body's skin (faces facing out of
 *   their trivariate, whichever way its parametrisation turns, in element
 *   and face order), with the integer
 *   attribute "tiles", the body's number of elements;
 * - Fineness > 0: the skin as a polygon object (VPConvertFreeForm at that
 *   fineness), with the same attribute.
 * SkipCollapsed non-zero also leaves out faces collapsed to a curve or a
 * point within Tol. Separate zero puts all elements in one body (one
 * member, whether or not they meet). Bodies of fewer than MinTiles
 * elements (loose tiles) are dropped. Null (reported) for a null or empty
 * model, a negative MinTiles, or when no body is left. */
VORN_API VPObjectStruct *UserMJMicroJoinSynthesize(const VMdlVModelStruct *VModel, double Tol,
                                                   double Fineness, double SkipCollapsed,
                                                   double Separate, int MinTiles);

/* Tiles laid in the cells of the solid Geom bounds, picked by a field. The
 * box of Geom is cut into round(NumX) x round(NumY) x round(NumZ) equal
 * cells (each at least 1, at most 256); a cell is filled when its centre
 * lies inside the solid (a ray from it crosses Geom's faces, polygonised,
 * an odd number of times). Geom: polygons, surfaces, trimmed surfaces,
 * models, or volumetric models (the faces of their trivariates). Tiles: a
 * list object of tiles in the unit cube [0, 1]^3 (one, or several from
 * sparse to dense), or one tile object. Field: a trivariate whose domain
 * is laid over the box (the box's corners at the domain's corners); its
 * first coordinate (Euclidean) at the cell centre, clamped to [0, 1],
 * picks tile min(floor(f n), n - 1) of the n tiles. With Field not a
 * trivariate (null included) the first tile fills every cell. The result
 * is a list object of the tiles, each scaled and moved into its cell,
 * cells in x fastest order, each carrying the integer attribute "tile"
 * (its index in Tiles, from 0). Null (reported) for a Geom without faces
 * or empty Tiles; an empty list when no cell centre is inside. */
VORN_API VPObjectStruct *UserMJMicroFieldTiles(const VPObjectStruct *Tiles,
                                               const VPObjectStruct *Field,
                                               const VPObjectStruct *Geom, double NumX,
                                               double NumY, double NumZ);

VORN_EXTERN_C_END

#endif /* VORN_USER_MICRO_JOINS_H */
