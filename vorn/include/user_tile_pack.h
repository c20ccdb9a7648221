/* Packing a periodic tile over a planar domain, and the translational units
 * of the eight semi-regular planar tilings. */
#ifndef VORN_USER_TILE_PACK_H
#define VORN_USER_TILE_PACK_H

#include "geom.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Attributes a tile carries: object attributes 666 and 667 are vector
 * objects, the two lattice vectors; 668, when present, the stacking
 * direction of three-dimensional packing; the integer 574, when present, is
 * the tile's kind (copied to every packed copy). */
#define USER_TILE_VEC1_ATTR 666
#define USER_TILE_VEC2_ATTR 667
#define USER_TILE_VEC3_ATTR 668
#define USER_TILE_TYPE_ATTR 574
/* Neighbour marks on the faces of a rectangular dual macro-tile (integer
 * attributes by name): the face's band and whether that band runs on across
 * the tile's sides; and, on packed copies merged by UserPackTilesInDomain,
 * the merged band's id. */
#define USER_TILE_NEIGHBOR_ID_ATTR "NeighborID"
#define USER_TILE_NEIGHBOR_WRAP_ATTR "NeighborWrap"
#define USER_TILE_MERGE_ID_ATTR "MergeID"

/* Tile inclusion modes of UserPackTilesInDomain. */
typedef enum UserPackTileInclusionType {
    USER_PACK_TILE_EXCLUDE_PARTIAL = 0, /* whole copy inside the box */
    USER_PACK_TILE_INCLUDE_PARTIAL,     /* copy overlapping the box */
    USER_PACK_TILE_INCLUDE_CELL_ORIGIN, /* the copy's lattice cell [0,1)^2 starts in the box */
    USER_PACK_TILE_NO_CLIPPING,         /* every copy of the index range */
    USER_PACK_TILE_PARTIAL_CENTROID     /* overlapping, its box centre inside the box */
} UserPackTileInclusionType;

typedef struct UserPackTileStruct UserPackTileStruct;

/* A tile prepared for packing: a copy of Tile (any object carrying 666 and
 * 667; its own copy of those attributes is dropped), with the duplication
 * ranges DupMin..DupMax (two ints each, both given or both null) and the
 * dimension Dim (2, or 3 to stack copies along Z by the tile's height).
 * Null (reported) without valid lattice vectors (missing, zero or parallel),
 * with only one range given, a range with Min > Max, or Dim not 2 or 3. */
VORN_API UserPackTileStruct *UserPackTileCreateTileObject(const VPObjectStruct *Tile,
                                                          const int *DupMin, const int *DupMax,
                                                          int Dim);
VORN_API void UserPackTileFreeTileObject(UserPackTileStruct *TileObj); /* null-safe */

/* Copies of the tile at i Vec1 + j (Vec2 + Skew Vec1) (+ k Vec3 h in three
 * dimensions, h the tile's height): over the duplication ranges when the
 * tile object has them (Box and Inclusion then unused), else over every
 * copy that may meet Box, kept by Inclusion (a UserPackTileInclusionType;
 * the z extent only counts in three dimensions). With MergeNeighbors, the
 * faces of a tile marked by a ...DSetRectNeighborsAttrib function get one id
 * (USER_TILE_MERGE_ID_ATTR, 0, 1, ... in packing order) and one colour (the
 * "rgb" attribute) per merged band: a band's faces within a copy, joined
 * with the same band of the copy before it along Vec1 when the band runs on
 * across the tile's sides and that copy was kept too. Unmarked tiles pack
 * unchanged.
 * A new list object of the copies (possibly
 * empty); null (reported) for a bad argument or more than 1,000,000 copies. */
VORN_API VPObjectStruct *UserPackTilesInDomain(const UserPackTileStruct *TileObj,
                                               const GMBBBboxStruct *Box, int Inclusion,
                                               double Skew, int MergeNeighbors);

/* A rectangular repeatable macro-tile of Tile (a tile with 666 and 667, Vec1
 * along +X): the copies Tile + j Vec2, j = 0..m-1, m the least count (up to
 * 12) for which m Vec2 is a whole multiple of Vec1 plus a Y vector; its
 * lattice vectors become Vec1 and (0, m Vec2.y). With Normalize the whole is
 * scaled (and, in Z, by its height when it has one) so that the lattice
 * vectors become (1, 0) and (0, 1). Null (reported) when Vec1 is not along X
 * or no such m exists. */
VORN_API VPObjectStruct *UserPackTileCreateRectangularTile(const VPObjectStruct *Tile,
                                                           int Normalize);

/* One translational unit of a semi-regular tiling of edge length TileSize
 * (> 0): GeomType 0 closed polygonal curves, 1 planar surfaces, 2 those
 * surfaces extruded by TileSize along +Z as trivariates. A list object of
 * the faces (each face a curve, surface or trivariate object with an integer
 * attribute "NumSides"), carrying the lattice vectors 666 and 667 (Vec1
 * along +X) and 668 = (0, 0, 1). Null (reported) for a bad argument. */
VORN_API VPObjectStruct *UserTile2DSemi848(int GeomType, double TileSize);
VORN_API VPObjectStruct *UserTile2DSemi1246(int GeomType, double TileSize);
VORN_API VPObjectStruct *UserTile2DSemi4346(int GeomType, double TileSize);
VORN_API VPObjectStruct *UserTile2DSemi6363(int GeomType, double TileSize);
VORN_API VPObjectStruct *UserTile2DSemi12312(int GeomType, double TileSize);
VORN_API VPObjectStruct *UserTile2DSemi33336(int GeomType, double TileSize);
VORN_API VPObjectStruct *UserTile2DSemi44333(int GeomType, double TileSize);
VORN_API VPObjectStruct *UserTile2DSemi43433(int GeomType, double TileSize);

/* One translational unit of the dual of a semi-regular tiling (the primal's
 * lattice): a face per vertex class of the primal, through the centres of
 * the primal faces around that vertex. Each face edge keeps its middle
 * Indent (0..1) straight and its corners become quadratic arcs, CrvAmt
 * (0..1) of the way from the chord to the corner (Indent 1 and CrvAmt 1: the
 * polygon). GeomType 0 those closed curves, 1 the dual's edges once each as
 * open straight curves, 2 planar surfaces inside the closed curves, 3 those
 * extruded by TileSize along +Z. A list as the primal generators give
 * (faces with "NumSides", except the edges of type 1); null (reported) for a
 * bad argument. */
VORN_API VPObjectStruct *UserTile2DSemi848D(int GeomType, double TileSize, double Indent,
                                            double CrvAmt);
VORN_API VPObjectStruct *UserTile2DSemi1246D(int GeomType, double TileSize, double Indent,
                                             double CrvAmt);
VORN_API VPObjectStruct *UserTile2DSemi4346D(int GeomType, double TileSize, double Indent,
                                             double CrvAmt);
VORN_API VPObjectStruct *UserTile2DSemi6363D(int GeomType, double TileSize, double Indent,
                                             double CrvAmt);
VORN_API VPObjectStruct *UserTile2DSemi12312D(int GeomType, double TileSize, double Indent,
                                              double CrvAmt);
VORN_API VPObjectStruct *UserTile2DSemi33336D(int GeomType, double TileSize, double Indent,
                                              double CrvAmt);
VORN_API VPObjectStruct *UserTile2DSemi44333D(int GeomType, double TileSize, double Indent,
                                              double CrvAmt);
VORN_API VPObjectStruct *UserTile2DSemi43433D(int GeomType, double TileSize, double Indent,
                                              double CrvAmt);

/* Neighbour marks of a rectangular macro-tile (UserPackTileCreateRectangularTile,
 * normalised or not) of the dual of the tiling, made from the dual unit with
 * one object per face (geometry types 0, 2 and 3): the dual faces whose
 * primal vertices lie on one horizontal line of primal edges are neighbours
 * and form a band; each face gets its band's index (0, 1, ... in list order
 * of first appearance) as USER_TILE_NEIGHBOR_ID_ATTR and 1 or 0 as
 * USER_TILE_NEIGHBOR_WRAP_ATTR, whether the band runs on into the next copy
 * along X. Returns the number of bands; 0 (reported, nothing marked) for a
 * list that is not such a macro-tile. The snub hexagonal tiling (33336) has
 * no such lines and no marking function. */
VORN_API int UserTile2DSemi848DSetRectNeighborsAttrib(VPObjectStruct *RectTile);
VORN_API int UserTile2DSemi1246DSetRectNeighborsAttrib(VPObjectStruct *RectTile);
VORN_API int UserTile2DSemi4346DSetRectNeighborsAttrib(VPObjectStruct *RectTile);
VORN_API int UserTile2DSemi6363DSetRectNeighborsAttrib(VPObjectStruct *RectTile);
VORN_API int UserTile2DSemi12312DSetRectNeighborsAttrib(VPObjectStruct *RectTile);
VORN_API int UserTile2DSemi44333DSetRectNeighborsAttrib(VPObjectStruct *RectTile);
VORN_API int UserTile2DSemi43433DSetRectNeighborsAttrib(VPObjectStruct *RectTile);

VORN_EXTERN_C_END

#endif /* VORN_USER_TILE_PACK_H */
