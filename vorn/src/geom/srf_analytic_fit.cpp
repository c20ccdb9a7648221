// Analytic surfaces fitted to (u, v) -> point samples by least squares: the
// bilinear patch and the quadratic polynomial patch.
#include <algorithm>
#include <cmath>
#include <functional>

#include <Eigen/Dense>

#include "geom.h"
#include "common/exception_guard.h"

namespace
{

// Least squares of the points against NumBasis basis functions of (u, v);
// Coefs[k] receives the vector coefficient of function k.
bool Fit(const double *ParamPts, const double *EuclidPts, VornBType Normalize, int NumPts, int NumBasis,
         const std::function<void(double, double, double *)> &Basis, double Coefs[][3])
{
    // With fewer samples than basis functions the coefficients would not be determined.
    if (ParamPts == nullptr || EuclidPts == nullptr || NumPts < NumBasis) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return false;
    }
    // These limits make the mapping below the identity, so without Normalize the parameters are
    // used as given.
    double u0 = 0.0, u1 = 1.0, v0 = 0.0, v1 = 1.0;
    if (Normalize) {
        u0 = v0 = INFINITY;
        u1 = v1 = -INFINITY;
        // Both arrays have three doubles per sample; of ParamPts only the first two, u and v, are
        // read.
        for (int i = 0; i < NumPts; ++i) {
            u0 = std::min(u0, ParamPts[3 * i]), u1 = std::max(u1, ParamPts[3 * i]);
            v0 = std::min(v0, ParamPts[3 * i + 1]), v1 = std::max(v1, ParamPts[3 * i + 1]);
        }
        // A parameter that does not vary gets width 1 to avoid dividing by zero; all its samples
        // then map to 0, and the rank test below rejects the fit.
        if (!(u1 > u0))
            u1 = u0 + 1.0;
        if (!(v1 > v0))
            v1 = v0 + 1.0;
    }
    Eigen::MatrixXd a(NumPts, NumBasis), b(NumPts, 3);
    double row[8];
    for (int i = 0; i < NumPts; ++i) {
        // With Normalize, u from 2 to 6 maps 3 to 0.25, and the coefficients then apply to these
        // mapped parameters, not to the caller's. Basis must fill NumBasis entries of row, which
        // has room for 8.
        Basis((ParamPts[3 * i] - u0) / (u1 - u0), (ParamPts[3 * i + 1] - v0) / (v1 - v0), row);
        for (int k = 0; k < NumBasis; ++k)
            a(i, k) = row[k];
        for (int c = 0; c < 3; ++c)
            b(i, c) = EuclidPts[3 * i + c];
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
    // Enough samples can still be badly placed, for instance all on one line in (u, v). Coefs is
    // left unwritten in that case.
    if (qr.rank() < NumBasis) {
        VornGeomFatalError(GEOM_ERR_SINGULAR_MATRIX);
        return false;
    }
    // One factorisation serves x, y and z, which are the three columns of b.
    const Eigen::MatrixXd x = qr.solve(b);
    for (int k = 0; k < NumBasis; ++k)
        for (int c = 0; c < 3; ++c)
            Coefs[k][c] = x(k, c);
    return true;
}

} // namespace

extern "C" {

// Corners come in the order (0,0), (1,0), (0,1), (1,1) of (u, v), so the last two do not run
// around the patch. At u = 0.25, v = 0.5 their weights are 0.375, 0.125, 0.375, 0.125. At least
// four samples are needed.
VornBType GMSrfBilinearFit(const double *ParamPts, const double *EuclidPts, VornBType Normalize, int NumPts,
                           double Corners[4][3])
try {
    return Fit(ParamPts, EuclidPts, Normalize, NumPts, 4,
               [](double u, double v, double *B) {
                   B[0] = (1 - u) * (1 - v);
                   B[1] = u * (1 - v);
                   B[2] = (1 - u) * v;
                   B[3] = u * v;
               },
               Corners)
               ? TRUE
               : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Coefs belong to 1, u, v, u*u, u*v, v*v in that order. Six samples are the minimum but may not
// suffice: with only two distinct u values, normalised to 0 and 1, u*u equals u at every sample
// and the fit fails as singular.
VornBType GMSrfQuadricFit(const double *ParamPts, const double *EuclidPts, VornBType Normalize, int NumPts,
                          double Coefs[6][3])
try {
    return Fit(ParamPts, EuclidPts, Normalize, NumPts, 6,
               [](double u, double v, double *B) {
                   B[0] = 1.0;
                   B[1] = u;
                   B[2] = v;
                   B[3] = u * u;
                   B[4] = u * v;
                   B[5] = v * v;
               },
               Coefs)
               ? TRUE
               : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
