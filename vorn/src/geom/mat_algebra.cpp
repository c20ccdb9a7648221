// Products, sums, transpose, determinant and inverse of 4x4 matrices, and the
// point / vector products. Every function that may alias its output with an
// input computes into a local first.
#include "geom.h"
#include "common/exception_guard.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Pivots smaller than this fraction of the largest entry make a matrix singular.
constexpr double kSingularPivotRatio = 1e-15;

// Gives MatInverseMatrix the scale against which its pivots are judged.
double LargestAbsEntry(VornHmgnMatType M)
{
    double largest = 0.0;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            largest = std::fmax(largest, std::fabs(M[i][j]));
    return largest;
}

// Looks only at row Col and below, since the rows above have already served as pivots. The strict
// comparison keeps Col on a tie, which avoids a needless swap.
int PivotRow(const double A[4][4], int Col)
{
    int best = Col;
    for (int r = Col + 1; r < 4; r++)
        if (std::fabs(A[r][Col]) > std::fabs(A[best][Col]))
            best = r;
    return best;
}

void SwapRows(double A[4][4], int R1, int R2)
{
    if (R1 != R2)
        for (int j = 0; j < 4; j++)
            std::swap(A[R1][j], A[R2][j]);
}

} // namespace

extern "C" {

// Points are row vectors here, so the product applies A first and B second. The local array lets
// Result be A or B.
void MatMultTwo4by4(VornHmgnMatType Result, VornHmgnMatType A, VornHmgnMatType B)
{
    double product[4][4];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            double sum = 0.0;
            for (int k = 0; k < 4; k++)
                sum += A[i][k] * B[k][j];
            product[i][j] = sum;
        }
    std::memcpy(Result, product, sizeof(product));
}

// Each entry depends only on the same entry of the inputs, so Result may be A or B without a local
// copy.
void MatAddTwo4by4(VornHmgnMatType Result, VornHmgnMatType A, VornHmgnMatType B)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Result[i][j] = A[i][j] + B[i][j];
}

void MatSubTwo4by4(VornHmgnMatType Result, VornHmgnMatType A, VornHmgnMatType B)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Result[i][j] = A[i][j] - B[i][j];
}

void MatScale4by4(VornHmgnMatType Result, VornHmgnMatType A, const double *Scale)
{
    if (Scale == nullptr) {
        VornFatalError("MatScale4by4: null scale factor\n");
        return;
    }
    // Copied before the loop because Scale may point into Result, whose entries change on the way.
    // All 16 entries are scaled, the last column too: with a factor of 2, MatMultPtby4by4 also
    // gets twice the w and divides it out again, so points do not move, while MatMultVecby4by4
    // does return doubled vectors.
    const double factor = *Scale;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Result[i][j] = A[i][j] * factor;
}

void MatTranspMatrix(VornHmgnMatType M, VornHmgnMatType Result)
{
    double transposed[4][4];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            transposed[j][i] = M[i][j];
    std::memcpy(Result, transposed, sizeof(transposed));
}

// Reduces a copy to upper triangular form and multiplies the pivots. Only an exactly zero pivot
// ends it early, so a matrix that MatInverseMatrix refuses can still have a nonzero determinant,
// as diag(1, 1, 1e-16, 1) does.
double MatDetMatrix(VornHmgnMatType M)
{
    double a[4][4];
    std::memcpy(a, M, sizeof(a));
    double det = 1.0;
    for (int col = 0; col < 4; col++) {
        const int pivot = PivotRow(a, col);
        if (a[pivot][col] == 0.0)
            return 0.0;
        if (pivot != col) {
            SwapRows(a, pivot, col);
            // Each row swap flips the sign: the unit matrix with its first two rows exchanged
            // needs one swap and gives -1.
            det = -det;
        }
        det *= a[col][col];
        for (int r = col + 1; r < 4; r++) {
            const double f = a[r][col] / a[col][col];
            // Columns left of col are already zero below the diagonal, so the row update can start
            // at col.
            for (int j = col; j < 4; j++)
                a[r][j] -= f * a[col][j];
        }
    }
    return det;
}

// Gauss-Jordan elimination with partial pivoting on [M | I]; Result is written
// only once the whole inverse is known, so a refusal leaves it unchanged.
VornBType MatInverseMatrix(VornHmgnMatType M, VornHmgnMatType Result)
try {
    double a[4][4], inverse[4][4];
    std::memcpy(a, M, sizeof(a));
    MatGenUnitMat(inverse);
    // Relative to the entries, so a uniformly tiny matrix is still invertible: diag(1e-20, 1e-20,
    // 1e-20, 1e-20) has a tolerance of 1e-35.
    const double tolerance = kSingularPivotRatio * LargestAbsEntry(M);

    for (int col = 0; col < 4; col++) {
        const int pivot = PivotRow(a, col);
        // The negated test also refuses NaN pivots, and the zero matrix, where pivot and tolerance
        // are both 0.
        if (!(std::fabs(a[pivot][col]) > tolerance)) {
            VornGeomFatalError(GEOM_ERR_SINGULAR_MATRIX);
            return FALSE;
        }
        // Every row operation is done on both arrays, which keeps inverse * M equal to a; once a
        // is the unit matrix, inverse is the answer.
        SwapRows(a, pivot, col);
        SwapRows(inverse, pivot, col);

        // Saved first, because the loop turns a[col][col] into 1 before the other columns are
        // scaled.
        const double scale = 1.0 / a[col][col];
        for (int j = 0; j < 4; j++) {
            a[col][j] *= scale;
            inverse[col][j] *= scale;
        }
        for (int r = 0; r < 4; r++) {
            if (r == col || a[r][col] == 0.0)
                continue;
            // Saved for the same reason: the entry becomes zero at j = col while later columns
            // still need it.
            const double f = a[r][col];
            for (int j = 0; j < 4; j++) {
                a[r][j] -= f * a[col][j];
                inverse[r][j] -= f * inverse[col][j];
            }
        }
    }
    std::memcpy(Result, inverse, sizeof(inverse));
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// A projective matrix gives w other than 1; the point is then brought back to
// Euclidean space (w == 0, a point at infinity, is left undivided).
void MatMultPtby4by4(double Result[3], const double Pt[3], VornHmgnMatType Mat)
try {
    double p[4];
    for (int j = 0; j < 4; j++)
        p[j] = Pt[0] * Mat[0][j] + Pt[1] * Mat[1][j] + Pt[2] * Mat[2][j] + Mat[3][j];
    // A row of (4, 6, 2, 2) becomes the point (2, 3, 1). Only x, y and z are divided, which keeps
    // the divisor intact through the loop.
    if (p[3] != 0.0 && p[3] != 1.0)
        for (int j = 0; j < 3; j++)
            p[j] /= p[3];
    Result[0] = p[0];
    Result[1] = p[1];
    Result[2] = p[2];
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Leaves out the translation row and computes no w, so it suits directions and differences of
// points. Surface normals need the inverse transpose instead when the matrix scales unevenly.
void MatMultVecby4by4(double Result[3], const double Vec[3], VornHmgnMatType Mat)
try {
    double v[3];
    for (int j = 0; j < 3; j++)
        v[j] = Vec[0] * Mat[0][j] + Vec[1] * Mat[1][j] + Vec[2] * Mat[2][j];
    Result[0] = v[0];
    Result[1] = v[1];
    Result[2] = v[2];
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Keeps w as computed, without dividing, so a w of 0 survives and several matrices can be applied
// in turn before one final division.
void MatMultWVecby4by4(double Result[4], const double Vec[4], VornHmgnMatType Mat)
try {
    double v[4];
    for (int j = 0; j < 4; j++)
        v[j] = Vec[0] * Mat[0][j] + Vec[1] * Mat[1][j] + Vec[2] * Mat[2][j] + Vec[3] * Mat[3][j];
    std::memcpy(Result, v, sizeof(v));
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
