// Decomposition of an affine matrix into scale, rotation and translation.
//
// With row vectors, M = S * R * T (scale first) has as its first three rows the
// rotation's rows scaled by the scale factors, so the row lengths are the
// scales and the normalised rows are the rotation.
#include "geom.h"
#include "common/exception_guard.h"

#include <cmath>

namespace {

// A row shorter than this fraction of the longest row is taken as degenerate.
constexpr double kDegenerateRowRatio = 1e-12;

double RowLength(VornHmgnMatType M, int Row)
{
    return std::sqrt(M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2]);
}

// Removes from V its components along the first Count unit vectors of Basis.
void RemoveProjections(double V[3], const double Basis[3][3], int Count)
{
    for (int k = 0; k < Count; k++) {
        const double d = GMVecDotProd(V, Basis[k]);
        for (int j = 0; j < 3; j++)
            V[j] -= d * Basis[k][j];
    }
}

// A unit vector orthogonal to the first Count (< 2) basis vectors: the
// coordinate axis least aligned with them, orthogonalised.
void AnyOrthogonalAxis(double Out[3], const double Basis[3][3], int Count)
{
    int bestAxis = 0;
    double bestAlignment = 2.0;
    for (int axis = 0; axis < 3; axis++) {
        double alignment = 0.0;
        for (int k = 0; k < Count; k++)
            alignment += std::fabs(Basis[k][axis]);
        if (alignment < bestAlignment) {
            bestAlignment = alignment;
            bestAxis = axis;
        }
    }
    Out[0] = Out[1] = Out[2] = 0.0;
    Out[bestAxis] = 1.0;
    RemoveProjections(Out, Basis, Count);
    const double length = GMVecLength(Out);
    for (int j = 0; j < 3; j++)
        Out[j] /= length;
}

} // namespace

extern "C" {

// The average length of the three row vectors (the images of the unit axes).
// For a uniform scale it equals the cube root of |det|; unlike the determinant
// it stays meaningful for a matrix that flattens space onto a plane.
double MatScaleFactorMatrix(VornHmgnMatType M)
try {
    return (RowLength(M, 0) + RowLength(M, 1) + RowLength(M, 2)) / 3.0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The rows of the 3x3 part orthonormalised by Gram-Schmidt in the order x, y, z
// (exact for S * R * T with any scale S; with shear, the x row keeps its
// direction). The translation is cleared. A reflection is kept: the result is
// then orthonormal with determinant -1, as no rotation can reproduce it.
// Degenerate rows are completed to a right-handed orthonormal basis.
void MatRotateFactorMatrix(VornHmgnMatType M, VornHmgnMatType RotMat)
try {
    const double longest = std::fmax(RowLength(M, 0), std::fmax(RowLength(M, 1), RowLength(M, 2)));
    const double degenerate = kDegenerateRowRatio * longest;

    double basis[3][3];
    for (int i = 0; i < 3; i++) {
        double *row = basis[i];
        for (int j = 0; j < 3; j++)
            row[j] = M[i][j];
        RemoveProjections(row, basis, i);
        const double length = GMVecLength(row);
        if (length > degenerate && length > 0.0) {
            for (int j = 0; j < 3; j++)
                row[j] /= length;
        }
        else if (i == 2) {
            GMVecCrossProd(row, basis[0], basis[1]);
        }
        else {
            AnyOrthogonalAxis(row, basis, i);
        }
    }

    MatGenUnitMat(RotMat);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            RotMat[i][j] = basis[i][j];
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MatTranslateFactorMatrix(VornHmgnMatType M, double Trans[3])
{
    Trans[0] = M[3][0];
    Trans[1] = M[3][1];
    Trans[2] = M[3][2];
}

} // extern "C"
