/*
 * Builds the object matrix that holds a small set of axes at a window corner, turned like the
 * view. The caller first gets the corner's direction, the window's shares and a scale, then hands
 * them to AxesIconMatrix, which works out the translation itself and chains the steps. Nothing is
 * kept between calls.
 */
#include "KelmoDllAxesIconCorner.h"

#include <algorithm>

#include "geom.h"

namespace
{

// The views show tan(22.5 degrees), about 1 / 2.4, of the eye distance on
// either side of the centre: half of that over 1.2.
constexpr double kScreenSpanPerDistance = 1.2;

} // namespace

void AxesIconCornerVec(int Location, double Corner[3])
{
    static const double corners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    const int index = Location >= 0 && Location < 4 ? Location : 0;
    Corner[0] = corners[index][0];
    Corner[1] = corners[index][1];
    Corner[2] = 0;
}

void AxesIconWindowShares(int Width, int Height, double *A, double *B)
{
    const int larger = std::max(Width, Height);
    *A = larger > 0 ? static_cast<double>(Width) / larger : 1;
    *B = larger > 0 ? static_cast<double>(Height) / larger : 1;
}

double AxesIconScale(double Size, double ExtentX, double ExtentY)
{
    // Negated tests, so that a NaN extent also gives 1 and no division below is by zero.
    if (!(ExtentX > 0) || !(ExtentY > 0))
        return 1;
    return std::min(Size / ExtentX, Size / ExtentY);
}

void AxesIconTranslation(double A, double B, double Size, const double Corner[3], double T[3])
{
    T[0] = (A - Size) * Corner[0];
    T[1] = (B - Size) * Corner[1];
    T[2] = 0;
}

bool AxesIconMatrix(const AxesIconView &View, double Scale, double Size, const double Corner[3],
                    VornHmgnMatType M)
{
    VornHmgnMatType viewMat, step, inverseView;
    std::copy(&View.ViewMat[0][0], &View.ViewMat[0][0] + 16, &viewMat[0][0]);
    if (!MatInverseMatrix(viewMat, inverseView))
        return false;
    // Only the view's rotation goes in, so its shift does not move the icon.
    MatRotateFactorMatrix(viewMat, M);
    MatGenMatUnifScale(Scale, step);
    MatMultTwo4by4(M, M, step);
    double t[3];
    AxesIconTranslation(View.A, View.B, Size, Corner, t);
    MatGenMatTrans(t[0], t[1], t[2], step);
    MatMultTwo4by4(M, M, step);
    const double aspect = View.A / View.B;
    // At distance 12 in an 800 by 600 window: 12 / 1.2 * (4 / 3) / 2, about 6.67.
    const double q = View.Distance / kScreenSpanPerDistance * aspect / 2;
    if (View.Perspective) {
        VornHmgnMatType projection, inverseProjection;
        std::copy(&View.ProjMat[0][0], &View.ProjMat[0][0] + 16, &projection[0][0]);
        if (!MatInverseMatrix(projection, inverseProjection))
            return false;
        MatMultTwo4by4(M, M, inverseProjection);
        MatGenMatScale(q, q * aspect, q, step);
    } else {
        MatGenMatUnifScale(q, step);
    }
    MatMultTwo4by4(M, M, step);
    // Has to come last: the view matrix, applied after the object matrix, cancels it.
    MatMultTwo4by4(M, M, inverseView);
    return true;
}
