// Regions enclosed between two crossing curves, their areas and the areas'
// gradient by the control points (against finite differences).
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "symb.h"

namespace {

// y = x^2 - 1 over x in [-2, 2].
CagdCrvStruct *Parabola()
{
    CagdCrvStruct *c = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    const double x[3] = {-2.0, 0.0, 2.0}, y[3] = {3.0, -5.0, 3.0};
    for (int i = 0; i < 3; ++i) {
        c->Points[1][i] = x[i];
        c->Points[2][i] = y[i];
    }
    return c;
}

// The linear B-spline through (-2, 0), (0.5, Bend), (2, 0).
CagdCrvStruct *BentLine(double Bend)
{
    CagdCrvStruct *c = BspCrvNew(3, 2, CAGD_PT_E2_TYPE);
    const double x[3] = {-2.0, 0.5, 2.0}, y[3] = {0.0, Bend, 0.0};
    for (int i = 0; i < 3; ++i) {
        c->Points[1][i] = x[i];
        c->Points[2][i] = y[i];
    }
    BspKnotUniformOpen(3, 2, c->KnotVector);
    return c;
}

double TotalArea(const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    int n = 0;
    double *areas = nullptr, *grad = nullptr;
    if (!SymbGet2CrvsInterDAreaDCtlPts(A, B, 1e-8, &n, &areas, &grad))
        return -1.0;
    double sum = 0.0;
    for (int k = 0; k < n; ++k)
        sum += std::fabs(areas[k]);
    VornFree(areas);
    VornFree(grad);
    return sum;
}

TEST(CrvsIntersectionRegions, TheLensBetweenAParabolaAndALine)
{
    // Crossings at x = -1 and 1; the region between them has area 4/3 and
    // runs counter-clockwise (along the parabola, back along the line).
    CagdCrvStruct *p = Parabola(), *l = BentLine(0.0);
    CagdCrvStruct *regions = SymbGet2CrvsIntersectionRegions(p, l, 1e-8);
    ASSERT_NE(regions, nullptr);
    EXPECT_EQ(regions->Pnext, nullptr);
    EXPECT_NEAR(SymbCrvEnclosedAreaEval(regions), 4.0 / 3.0, 1e-9);
    double start[3], end[3];
    double t0, t1;
    CagdCrvDomain(regions, &t0, &t1);
    CagdCrvEvalToE3(regions, t0, start);
    CagdCrvEvalToE3(regions, t1, end);
    EXPECT_NEAR(start[0], -1.0, 1e-9);
    EXPECT_NEAR(end[0], -1.0, 1e-9);
    CagdCrvFreeList(regions);
    // Curves that do not cross twice make no region.
    CagdCrvStruct *high = BentLine(0.0);
    for (int i = 0; i < 3; ++i)
        high->Points[2][i] = -2.0 + (i == 1 ? -3.0 : 0.0); // below the parabola's bottom at x = 0.5
    EXPECT_EQ(SymbGet2CrvsIntersectionRegions(p, high, 1e-8), nullptr);
    CagdCrvFree(high);
    CagdCrvFree(p);
    CagdCrvFree(l);
}

TEST(CrvsIntersectionRegions, AreaGradientMatchesFiniteDifferences)
{
    CagdCrvStruct *p = Parabola(), *l = BentLine(0.3);
    int n = 0;
    double *areas = nullptr, *grad = nullptr;
    ASSERT_TRUE(SymbGet2CrvsInterDAreaDCtlPts(p, l, 1e-8, &n, &areas, &grad));
    ASSERT_EQ(n, 1);
    const double h = 1e-5;
    CagdCrvStruct *crvs[2] = {p, l};
    int index = 0;
    for (CagdCrvStruct *c : crvs)
        for (int j = 0; j < c->Length; ++j)
            for (int axis = 1; axis <= 2; ++axis, ++index) {
                double &coord = c->Points[axis][j];
                const double keep = coord;
                coord = keep + h;
                const double up = TotalArea(p, l);
                coord = keep - h;
                const double down = TotalArea(p, l);
                coord = keep;
                EXPECT_NEAR(grad[index], (up - down) / (2 * h), 1e-5) << "point " << j << " axis " << axis;
            }
    EXPECT_EQ(index, 12);
    VornFree(areas);
    VornFree(grad);
    CagdCrvFree(p);
    CagdCrvFree(l);
}

} // namespace
