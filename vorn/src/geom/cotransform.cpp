// Normals and planes under a matrix, through the adjugate (see CoTransform).
#include "transform_internal.h"

#include <cmath>

namespace vorn::geom {

namespace {

// A transformed plane normal shorter than this fraction of what the matrix
// could give it is only rounding noise of a collapsed plane.
constexpr double kCollapsedPlaneRatio = 1e-14;

double Det3(double a00, double a01, double a02, double a10, double a11, double a12, double a20,
            double a21, double a22)
{
    return a00 * (a11 * a22 - a12 * a21) - a01 * (a10 * a22 - a12 * a20) +
           a02 * (a10 * a21 - a11 * a20);
}

// Determinant of M without row Skip and column SkipCol.
double Minor4(VornHmgnMatType M, int SkipRow, int SkipCol)
{
    double m[3][3];
    for (int i = 0, r = 0; i < 4; i++) {
        if (i == SkipRow)
            continue;
        for (int j = 0, c = 0; j < 4; j++) {
            if (j == SkipCol)
                continue;
            m[r][c++] = M[i][j];
        }
        r++;
    }
    return Det3(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
}

// Zero counts as positive, so a singular matrix keeps its adjugate unflipped instead of having it
// multiplied away to zero.
double SignOf(double Det)
{
    return Det < 0.0 ? -1.0 : 1.0;
}

} // namespace

// The adjugate is the inverse times the determinant, so it needs no division and exists for a
// singular matrix too. Multiplying by the determinant's sign leaves the inverse times |det|, so a
// mirroring matrix does not turn normals round. For a 3x3 part diag(2, 1, 1) NormalMat is diag(1,
// 2, 2), and the normal (1, 1, 0) becomes (1, 2, 0).
void MakeCoTransform(VornHmgnMatType Mat, CoTransform &Co)
{
    double adj4[4][4];
    // Row and column are swapped in the Minor4 call: the adjugate is the transpose of the cofactor
    // matrix.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            adj4[i][j] = ((i + j) % 2 == 0 ? 1.0 : -1.0) * Minor4(Mat, j, i);
    double det4 = 0.0;
    for (int j = 0; j < 4; j++)
        det4 += Mat[0][j] * adj4[j][0];
    const double sign4 = SignOf(det4);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Co.PlaneMat[i][j] = sign4 * adj4[i][j];

    // adj(R)[i][j] is the cofactor of R[j][i].
    const double(*r)[4] = Mat;
    double adj3[3][3];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            // Taking the next two indices cyclically builds the cofactor's sign into the order of
            // the products, so no (-1)^(i+j) factor is needed here.
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            adj3[i][j] = r[r0][c0] * r[r1][c1] - r[r0][c1] * r[r1][c0];
        }
    const double det3 =
        Det3(r[0][0], r[0][1], r[0][2], r[1][0], r[1][1], r[1][2], r[2][0], r[2][1], r[2][2]);
    const double sign3 = SignOf(det3);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            Co.NormalMat[i][j] = sign3 * adj3[i][j];
}

// Returns false and leaves Out untouched when the plane collapses. Otherwise the four coefficients
// are scaled together, which keeps the same plane while giving its normal the length it had
// before.
bool TransformPlane(const CoTransform &Co, const double Plane[4], double Out[4])
{
    double result[4];
    double largestEntry = 0.0, largestCoef = 0.0;
    for (int i = 0; i < 4; i++) {
        result[i] = 0.0;
        for (int j = 0; j < 4; j++) {
            result[i] += Co.PlaneMat[i][j] * Plane[j];
            largestEntry = std::fmax(largestEntry, std::fabs(Co.PlaneMat[i][j]));
        }
        largestCoef = std::fmax(largestCoef, std::fabs(Plane[i]));
    }

    const double newLength = GMVecLength(result);
    // The bound scales with the matrix and the plane, so their units do not matter. The negated
    // comparison also rejects a NaN length and the 0 > 0 of a zero matrix, so the division below
    // never sees zero.
    if (!(newLength > kCollapsedPlaneRatio * largestEntry * largestCoef))
        return false;
    const double scale = GMVecLength(Plane) / newLength;
    for (int i = 0; i < 4; i++)
        Out[i] = result[i] * scale;
    return true;
}

// The result is not normalised: its length carries the scale of NormalMat, and it can be zero
// under a singular matrix. The local array lets Out be the same array as Normal.
void TransformNormal(const CoTransform &Co, const double Normal[3], double Out[3])
{
    double result[3];
    for (int i = 0; i < 3; i++)
        result[i] = Co.NormalMat[i][0] * Normal[0] + Co.NormalMat[i][1] * Normal[1] +
                    Co.NormalMat[i][2] * Normal[2];
    Out[0] = result[0];
    Out[1] = result[1];
    Out[2] = result[2];
}

void ReportNullInput(const char *FuncName)
{
    VornFatalErrorPrintf("%s: null object\n", FuncName);
}

} // namespace vorn::geom
