/* Trivariates of a curve and a surface, and trivariates fitted to volume
 * files (the Triv family; their declarations join triv.h when the kernel is
 * next rebuilt as a whole). */
#ifndef VORN_TRIV_EXTRA_H
#define VORN_TRIV_EXTRA_H

#include "triv.h"

VORN_EXTERN_C_BEGIN

/* A B-spline trivariate as its Bezier pieces, one per knot span in every
 * direction, chained u fastest, then v, then w (a Bezier one is copied). */
VORN_API TrivTVStruct *TrivCnvrtBsp2BzrTV(const TrivTVStruct *TV);

/* Tensor products of the control polygon of Crv (u) and the control mesh of
 * Srf (v, w); orders, knots and weights kept, periodic inputs opened first,
 * Bezier only when both are. TrivAlgebraicSumTV is T(u, v, w) = Crv(u) +
 * Srf(v, w); TrivAlgebraicProdTV the coordinate-wise product (xc xs, yc ys,
 * zc zs), missing coordinates reading 0; TrivSwungAlgSumTV sweeps the surface, scaled by the profile's x
 * and lifted by its y: (xc(u) xs(v, w), xc(u) ys(v, w), yc(u) + zs(v, w)).
 * Both are exact, rational inputs included (each coordinate is bilinear in
 * the two homogeneous meshes). New trivariates of point type E3 or P3; null
 * (reported) for a missing or power-basis input. */
VORN_API TrivTVStruct *TrivAlgebraicSumTV(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf);
VORN_API TrivTVStruct *TrivAlgebraicProdTV(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf);
VORN_API TrivTVStruct *TrivSwungAlgSumTV(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf);

/* Reads Sizes[0] x Sizes[1] x Sizes[2] raw samples (X fastest) of FileName in
 * encoding DataType (1 whitespace-separated text numbers; 2, 3, 4 two-, four-
 * and one-byte signed integers; 5, 6 four- and eight-byte floats; binary ones
 * little-endian, vorn/doc/formats.md) and interpolates them, at uniform
 * parameters over [0, 1]^3, by a scalar (E1) B-spline trivariate of orders
 * Orders[0..2]. Sizes and orders are whole numbers, each order in
 * [1, size] (a side may exceed the highest order), each size at least 2.
 * Null (the reason reported through VornWarningMsg, with the counts) for a
 * bad request, more than 2^24 samples (refused before the file is read), a
 * missing or short file or a malformed number. */
VORN_API TrivTVStruct *TrivLoadVolumeIntoTV(const char *FileName, int DataType,
                                            const double Sizes[3], const double Orders[3]);

/* The box of the trivariate's control points (rational ones divided by
 * their weights), which holds the trivariate: Min and Max receive one value
 * per coordinate (CAGD_MAX_PT_SIZE slots). Returns the number of coordinates
 * (3 for E3, 6 for E6 ...), 0 (reported) for a null trivariate. */
VORN_API int TrivTVBBox(const TrivTVStruct *TV, double *Min, double *Max);

VORN_EXTERN_C_END

#endif
