/* Iso-surfaces of sampled volumes (the User family; the declarations join
 * user.h when the kernel is next rebuilt as a whole).
 *
 * Every form samples a scalar field on a grid and returns a polygon object
 * of triangles (an empty one when the field never crosses IsoVal): each cube
 * of the grid is split into six tetrahedra about its main diagonal, the same
 * way in every cube, so neighbouring cubes share their cut faces and a surface
 * that does not reach the grid's boundary is closed. A vertex lies on a grid
 * edge, linearly interpolated. "Inside" is a value of IsoVal or more;
 * triangles face the lower values (outward for a density). Grid node
 * (i, j, k) sits at (i CubeDim[0], j CubeDim[1], k CubeDim[2]) times the
 * SkipFactor (>= 1; every SkipFactor-th sample kept per direction). At most
 * 256 samples per direction are taken; null (reported) for bad input. */
#ifndef VORN_USER_MARCH_CUBE_H
#define VORN_USER_MARCH_CUBE_H

#include "triv.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* A volume file of Width x Height x Depth samples, X fastest, in the
 * encodings of TrivLoadVolumeIntoTV (DataType 1 to 6). */
VORN_API VPObjectStruct *MCExtractIsoSurface(const char *FileName, int DataType,
                                             const double CubeDim[3], int Width, int Height,
                                             int Depth, int SkipFactor, double IsoVal);

/* The trivariate TV's coordinate Axis (1 for x or a scalar's value, 2 for y
 * ..., Euclidean) sampled at round(SamplingFactor x length) (at least 2)
 * evenly spaced parameters per direction. ComputeNormals: each vertex gets
 * the unit normal of the field (minus its gradient). Closed: the grid is
 * wrapped in a layer of outside values, so a surface cut by the grid's
 * boundary is capped there. */
VORN_API VPObjectStruct *MCExtractIsoSurface2(const TrivTVStruct *TV, int Axis,
                                              VornBType ComputeNormals, const double CubeDim[3],
                                              int SkipFactor, double SamplingFactor,
                                              double IsoVal, VornBType Closed);

/* A volume given inline: a list of Depth slices, each a list of Height rows,
 * each a list of Width numbers (all rows and slices of one length, each
 * length at least 2): sample (i, j, k) is number i of row j of slice k. */
VORN_API VPObjectStruct *MCExtractIsoSurface3(const VPObjectStruct *Volume,
                                              const double CubeDim[3], int SkipFactor,
                                              double IsoVal);

/* The zero set of the scalar trivariate TV (its first coordinate, divided
 * by the weight when rational) as triangles, on a grid over TV's domain of
 * about Fineness[d] parameter units between samples along direction d
 * (2 to 256 samples, every SkipFactor-th kept). Vertices are given in
 * parameters from the domain's lowest corner: (u - u0, v - v0, w - w0).
 * With GradTV (normally TV itself) every vertex carries the unit normal
 * of the field (minus its gradient). A polygon object, empty when the
 * field does not change sign; null (reported) for bad input. */
VORN_API VPObjectStruct *UserTrivarZeros(const TrivTVStruct *TV, const TrivTVStruct *GradTV,
                                         int SkipFactor, const double Fineness[3]);

/* An implicit tile repeated through a trivariate map (the list MICROSTRCT
 * packs, vorn/doc/formats.md): list(Map, Tile, [TV2,] Steps). Map a
 * trivariate whose parameter domain is cut into cells by Steps (one entry
 * per direction u, v, w, missing ones one cell: a number n is round(n)
 * equal cells, a list of numbers one cell each as wide as its share of the
 * sum); Tile the field over each cell's unit cube: 1 gyroid, 2 Schwarz P,
 * 3 Schwarz D (periodic, so they join across cell faces), a string
 * expression in x, y, z (expr2tree.h) or a scalar trivariate over its own
 * domain; TV2 is not read. Each cell is sampled at round(Resolution) steps
 * per direction, every SkipFactor-th sample kept; the triangles at IsoVal
 * are found in the parameter grid and every vertex mapped through Map
 * (Euclidean), facing the lower values where Map keeps orientation (the
 * triangles are turned where its volume is negative). CubeDim is not read.
 * Null (reported) for a malformed tile. */
VORN_API VPObjectStruct *UserMicroRegImplctMarchCube(const VPObjectStruct *ImplicitTile,
                                                     double Resolution, const double CubeDim[3],
                                                     int SkipFactor, double IsoVal);

VORN_EXTERN_C_END

#endif
