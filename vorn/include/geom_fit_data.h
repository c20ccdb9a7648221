/* Fitting a model to points (the GM family; its declaration joins geom.h
 * when the kernel is next rebuilt as a whole). */
#ifndef VORN_GEOM_FIT_DATA_H
#define VORN_GEOM_FIT_DATA_H

#include "geom.h"

VORN_EXTERN_C_BEGIN

/* Fits a model to NumPoints points (Points[i] is 3 doubles, x, y, z).
 * FitKind 0: the least-squares plane, Model gets four doubles (a, b, c, d)
 * with a x + b y + c z + d = 0 and (a, b, c) a unit normal. Tolerance is not
 * used by kind 0. Returns the root mean square distance of the points to the
 * model; a negative value (reported) for fewer than three points, an unknown
 * kind or null input, Model untouched. */
VORN_API double GMFitData(double **Points, unsigned int NumPoints, int FitKind, double *Model,
                          double Tolerance);

VORN_EXTERN_C_END

#endif
