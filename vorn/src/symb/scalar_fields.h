// Fields as rational freeforms: a vector (or scalar) numerator over a scalar
// denominator, combined into one rational record (the denominator as the
// weight) after being made compatible.
#ifndef VORN_SYMB_SCALAR_FIELDS_H
#define VORN_SYMB_SCALAR_FIELDS_H

#include "symb/symb_records.h"

namespace vorn::symb
{

// Vec / Scalar (any point types; Scalar of one coordinate) as a rational
// record of Vec's coordinates; null (reported) on failure.
CagdCrvStruct *CrvQuotient(const CagdCrvStruct *Vec, const CagdCrvStruct *Scalar);
CagdSrfStruct *SrfQuotient(const CagdSrfStruct *Vec, const CagdSrfStruct *Scalar);

// A record split into its homogeneous numerator (Euclidean type of the same
// coordinates, the stored values) and its weight (E1, all 1 when polynomial).
bool SplitCrv(const CagdCrvStruct *Crv, CrvPtr &Numer, CrvPtr &Weight);
bool SplitSrf(const CagdSrfStruct *Srf, SrfPtr &Numer, SrfPtr &Weight);

// a A + b B for surfaces (null in, null out).
CagdSrfStruct *Lin(double a, const CagdSrfStruct *A, double b, const CagdSrfStruct *B);

} // namespace vorn::symb

#endif
