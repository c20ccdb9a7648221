/* The narrowest cone about the origin holding vectors of any dimension, and
 * the smallest circle holding planar curves (Mvar family). */
#ifndef VORN_MVAR_MIN_SPAN_H
#define VORN_MVAR_MIN_SPAN_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

typedef struct MvarVecStruct {
    struct MvarVecStruct *Pnext;
    VornAttribStruct *Attr;
    int Dim;
    double *Vec; /* Dim coordinates */
} MvarVecStruct;

/* Size vectors of Dim zero coordinates in one array (not linked); freed
 * with MvarVecArrayFree. Null (reported) for Size < 1 or Dim < 1. */
VORN_API MvarVecStruct *MvarVecArrayNew(int Size, int Dim);
VORN_API void MvarVecArrayFree(MvarVecStruct *Vecs, int Size);

typedef struct MvarNormalConeStruct {
    struct MvarNormalConeStruct *Pnext;
    VornAttribStruct *Attr;
    MvarVecStruct *ConeAxis; /* unit axis of Dim coordinates */
    double ConeAngleCosine;  /* cosine of the half-angle */
} MvarNormalConeStruct;

VORN_API MvarNormalConeStruct *MvarNormalConeNew(int Dim);
VORN_API void MvarNormalConeFree(MvarNormalConeStruct *Cone);

/* The narrowest cone about the origin holding the NumOfVecs vectors (each
 * of Cone's dimension; VecsNormalized TRUE when they are unit vectors
 * already): its axis is the direction of the point of the convex hull of
 * the unit vectors nearest the origin, and the cosine of its half-angle
 * that point's distance from the origin (found exactly by the active-set
 * method over the vectors). FALSE (Cone unchanged) for no vectors, a zero
 * vector, or directions that no cone narrower than a half-space holds. */
VORN_API VornBType MvarMinSpanCone(const MvarVecStruct *Vecs, VornBType VecsNormalized,
                                   int NumOfVecs, MvarNormalConeStruct *Cone);
/* The cone about the mean of the unit vectors holding them all. FALSE for no
 * vectors, a zero vector or a zero mean. */
VORN_API VornBType MvarMinSpanConeAvg(const MvarVecStruct *Vecs, VornBType VecsNormalized,
                                      int NumOfVecs, MvarNormalConeStruct *Cone);

/* The smallest circle holding the XY projections of the chained curves:
 * the circle of samples (SubdivTol of each domain apart, at most 2000 per
 * curve), then the farthest point of every curve from its centre (the ends
 * and the zeros of (C - centre) . C') added to the points until no curve
 * reaches beyond the radius by more than NumericTol (at most 100 rounds),
 * the radius then taken to the farthest point. The radius comes within
 * NumericTol of the smallest; where the circle touches a curve tangentially
 * its centre is found to about the square root of NumericTol (relative).
 * FALSE for no curves. */
VORN_API VornBType MvarMinSpanCirc(const CagdCrvStruct *Crvs, double Center[2], double *Radius,
                                   double SubdivTol, double NumericTol);

VORN_EXTERN_C_END

#endif
