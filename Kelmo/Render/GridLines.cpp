/*
 * Computes the line segments of a grid plane in its local frame, and the matrix that places that
 * frame in the world. The lines lie symmetrically about the local origin, so GridPlanePlacement
 * only has to swap axes and move the result to the plane's centre.
 */
#include "GridLines.h"

#include <cmath>

namespace gr
{

namespace
{

constexpr double kLineAllowance = 0.001;
constexpr double kMaxLineCount = 1073741824.0; // 2^30

bool IsMajor(long Index, int Period)
{
    return Period > 0 && Index % Period == 0;
}

void Append(std::vector<float> &Out, double X0, double Y0, double X1, double Y1)
{
    Out.push_back(static_cast<float>(X0));
    Out.push_back(static_cast<float>(Y0));
    Out.push_back(static_cast<float>(X1));
    Out.push_back(static_cast<float>(Y1));
}

} // namespace

void ComputeGridLines(float Width, float Height, float Spacing, int Period, GridLineSet &Out)
{
    Out.Minor.clear();
    Out.Major.clear();
    // Written as a negation so that a NaN spacing is rejected too.
    if (!(Spacing > 0.0f))
        return;
    const double a = Width / 2.0, b = Height / 2.0, s = Spacing;
    // A width of 10 with spacing 1 gives floor(5.001) = 5, hence 11 lines from 5 down to -5.
    const double n = std::floor((a + kLineAllowance) / s);
    const double m = std::floor((b + kLineAllowance) / s);
    if (n >= 0.0 && n < kMaxLineCount)
        for (long k = static_cast<long>(n); k >= -static_cast<long>(n); k--)
            Append(IsMajor(k, Period) ? Out.Major : Out.Minor, k * s, -b, k * s, b);
    if (m >= 0.0 && m < kMaxLineCount)
        for (long k = static_cast<long>(m); k >= -static_cast<long>(m); k--)
            Append(IsMajor(k, Period) ? Out.Major : Out.Minor, -a, k * s, a, k * s);
}

void GridPlanePlacement(const GridPlanesRecord &Planes, int Plane, float Out[16])
{
    for (int i = 0; i < 16; i++)
        Out[i] = 0.0f;
    // For ZX the local axes are 0 and 2 and the normal is 1, so elements 0, 9 and 6 become 1.
    const int x = kPlaneLocalAxes[Plane][0], y = kPlaneLocalAxes[Plane][1];
    Out[x * 4 + 0] = 1.0f;
    Out[y * 4 + 1] = 1.0f;
    Out[kPlaneNormalAxis[Plane] * 4 + 2] = 1.0f;
    for (int i = 0; i < 3; i++)
        Out[i * 4 + 3] = Planes.Planes[Plane].Centre[i];
    Out[15] = 1.0f;
}

} // namespace gr
