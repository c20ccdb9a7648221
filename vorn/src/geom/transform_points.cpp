// The inner loop of every freeform transform: control points stored as one
// array per coordinate, the weights first for rational types.
//
// Rational points are stored homogeneously (w, w*x, w*y, w*z), so multiplying
// the 4-vector (w*x, w*y, w*z, w) by the matrix transforms the curve exactly,
// weights included. Types with fewer than three coordinates are padded with
// zeros and keep their type (only their own coordinates are stored back);
// coordinates beyond the third are left as they are.
#include "geom.h"
#include "common/exception_guard.h"

namespace {

// Points of a non-rational type under a projective matrix are brought back to
// Euclidean space, as MatMultPtby4by4 does.
void TransformEuclidean(double * const Points[CAGD_MAX_PT_SIZE], int NumPts, int SpaceDim,
                        VornHmgnMatType Mat)
{
    double *x = Points[1];
    double *y = SpaceDim > 1 ? Points[2] : nullptr;
    double *z = SpaceDim > 2 ? Points[3] : nullptr;
    for (int i = 0; i < NumPts; i++) {
        const double p[3] = {x[i], y != nullptr ? y[i] : 0.0, z != nullptr ? z[i] : 0.0};
        double q[3];
        MatMultPtby4by4(q, p, Mat);
        x[i] = q[0];
        if (y != nullptr)
            y[i] = q[1];
        if (z != nullptr)
            z[i] = q[2];
    }
}

void TransformRational(double * const Points[CAGD_MAX_PT_SIZE], int NumPts, int SpaceDim,
                       VornHmgnMatType Mat)
{
    double *w = Points[0];
    double *x = Points[1];
    double *y = SpaceDim > 1 ? Points[2] : nullptr;
    double *z = SpaceDim > 2 ? Points[3] : nullptr;
    for (int i = 0; i < NumPts; i++) {
        const double p[4] = {x[i], y != nullptr ? y[i] : 0.0, z != nullptr ? z[i] : 0.0, w[i]};
        double q[4];
        MatMultWVecby4by4(q, p, Mat);
        w[i] = q[3];
        x[i] = q[0];
        if (y != nullptr)
            y[i] = q[1];
        if (z != nullptr)
            z[i] = q[2];
    }
}

} // namespace

extern "C" {

void CagdMatTransformPoints(double * const Points[CAGD_MAX_PT_SIZE], int NumPts,
                            CagdPointType PType, VornHmgnMatType Mat)
try {
    if (!CAGD_IS_VALID_PT_TYPE(PType)) {
        VornCagdFatalError(CAGD_ERR_UNSUPPORT_PT);
        return;
    }
    if (NumPts <= 0)
        return;

    const bool isRational = CAGD_IS_RATIONAL_PT(PType);
    const int coords = CAGD_NUM_OF_PT_COORD(PType);
    const int spaceDim = coords < 3 ? coords : 3;
    for (int k = isRational ? 0 : 1; k <= spaceDim; k++) {
        if (Points[k] == nullptr) {
            VornCagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return;
        }
    }

    if (isRational)
        TransformRational(Points, NumPts, spaceDim, Mat);
    else
        TransformEuclidean(Points, NumPts, spaceDim, Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
