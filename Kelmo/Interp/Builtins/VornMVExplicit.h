// MVEXPLICIT: a polynomial in the variables A, B, C, ... written as text
// becomes a scalar power-basis multivariate. The text is parsed on its own,
// never through the interpreter's shared input.
#ifndef KELMO_INTERP_VORN_MV_EXPLICIT_H
#define KELMO_INTERP_VORN_MV_EXPLICIT_H

#include "vp.h"

// A new multivariate object, or null after a report through VornNonFatalError.
VPObjectStruct *InptEvalMVExplicit(const double *Dim, const char *Expr);

#endif
