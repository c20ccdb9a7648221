// Regions enclosed between two crossing curves, their areas and the areas'
// gradient by the control points (against finite differences); the
// intersections of two ruled surfaces given by their rails and of two ring
// surfaces given by their centre and radius curves.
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

// The segment from P to Q over [0, 1].
CagdCrvStruct *Seg(const double *P, const double *Q)
{
    CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 3; ++k) {
        c->Points[k + 1][0] = P[k];
        c->Points[k + 1][1] = Q[k];
    }
    return c;
}

TEST(RuledRuledInter, ASaddleMeetsAPlaneInBothBranchesOfAHyperbola)
{
    // z = x y over [-1, 1]^2 with rails at y = -1 and y = 1, and the plane z
    // = 1/4 with rails at x = -1 and x = 1: x y = 1/4, two branches.
    const double a0[3] = {-1, -1, 1}, a1[3] = {1, -1, -1}, b0[3] = {-1, 1, -1}, b1[3] = {1, 1, 1};
    const double c0[3] = {-1, -1, 0.25}, c1[3] = {-1, 1, 0.25}, d0[3] = {1, -1, 0.25}, d1[3] = {1, 1, 0.25};
    CagdCrvStruct *rail[4] = {Seg(a0, a1), Seg(b0, b1), Seg(c0, c1), Seg(d0, d1)};
    CagdCrvStruct *on1 = nullptr, *on2 = nullptr;
    CagdCrvStruct *crvs = SymbRuledRuledIntersection(rail[0], rail[1], rail[2], rail[3], 0.01, &on1, &on2);
    ASSERT_NE(crvs, nullptr);
    EXPECT_EQ(CagdListLength(crvs), 2);
    EXPECT_EQ(CagdListLength(on1), 2);
    EXPECT_EQ(CagdListLength(on2), 2);
    for (CagdCrvStruct *c = crvs, *p1 = on1, *p2 = on2; c != nullptr; c = c->Pnext, p1 = p1->Pnext, p2 = p2->Pnext) {
        ASSERT_GT(c->Length, 10);
        for (int i = 0; i < c->Length; ++i) {
            const double x = c->Points[1][i], y = c->Points[2][i], z = c->Points[3][i];
            EXPECT_NEAR(z, 0.25, 1e-9);
            EXPECT_NEAR(x * y, 0.25, 1e-9);
            // (u, v) on the saddle: x = 2u - 1, y = 2v - 1; (s, t) on the plane: y = 2s - 1, x = 2t - 1.
            EXPECT_NEAR(p1->Points[1][i], (x + 1) / 2, 1e-9);
            EXPECT_NEAR(p1->Points[2][i], (y + 1) / 2, 1e-9);
            EXPECT_NEAR(p2->Points[1][i], (y + 1) / 2, 1e-9);
            EXPECT_NEAR(p2->Points[2][i], (x + 1) / 2, 1e-9);
        }
    }
    // The zero-set function: det[C3 - C1, C2 - C1, C4 - C3] at (u, s).
    CagdSrfStruct *f = SymbRuledRuledZeroSetFunc(rail[0], rail[1], rail[2], rail[3]);
    ASSERT_NE(f, nullptr);
    const double u = 0.3, s = 0.8, x = 2 * u - 1, y = 2 * s - 1;
    const double e[3] = {-1 - x, y + 1, 0.25 + x}, a[3] = {0, 2, 2 * x}, b[3] = {2, 0, 0};
    const double det = e[0] * (a[1] * b[2] - a[2] * b[1]) - e[1] * (a[0] * b[2] - a[2] * b[0]) +
                       e[2] * (a[0] * b[1] - a[1] * b[0]);
    double val[3];
    CagdSrfEvalToE3(f, u, s, val);
    EXPECT_NEAR(val[0], det, 1e-12);
    CagdSrfFree(f);
    CagdCrvFreeList(crvs);
    CagdCrvFreeList(on1);
    CagdCrvFreeList(on2);
    // A plane above the saddle: no intersection.
    for (int i = 0; i < 2; ++i) {
        rail[2]->Points[3][i] = 2.0;
        rail[3]->Points[3][i] = 2.0;
    }
    EXPECT_EQ(SymbRuledRuledIntersection(rail[0], rail[1], rail[2], rail[3], 0.01, &on1, &on2), nullptr);
    EXPECT_EQ(on1, nullptr);
    for (CagdCrvStruct *c : rail)
        CagdCrvFree(c);
}

// The constant scalar curve of value R over [0, 1].
CagdCrvStruct *Radius(double R)
{
    CagdCrvStruct *c = BzrCrvNew(2, CAGD_PT_E1_TYPE);
    c->Points[1][0] = c->Points[1][1] = R;
    return c;
}

TEST(RingRingInter, TwoCylindersOfSkewAxesMeetOnBoth)
{
    // y^2 + z^2 = 1 about the x axis and x^2 + (z - 1/2)^2 = 1 about the
    // line (0, y, 1/2), both for coordinates in [-2, 2].
    const double a0[3] = {-2, 0, 0}, a1[3] = {2, 0, 0}, b0[3] = {0, -2, 0.5}, b1[3] = {0, 2, 0.5};
    CagdCrvStruct *c1 = Seg(a0, a1), *c2 = Seg(b0, b1), *r = Radius(1.0);
    CagdCrvStruct *on1 = nullptr, *on2 = nullptr;
    CagdCrvStruct *crvs = SymbRingRingIntersection(c1, r, c2, r, 0.01, &on1, &on2);
    ASSERT_NE(crvs, nullptr);
    int points = 0;
    for (CagdCrvStruct *c = crvs, *p1 = on1; c != nullptr; c = c->Pnext, p1 = p1->Pnext)
        for (int i = 0; i < c->Length; ++i, ++points) {
            const double x = c->Points[1][i], y = c->Points[2][i], z = c->Points[3][i];
            EXPECT_NEAR(y * y + z * z, 1.0, 1e-8);
            EXPECT_NEAR(x * x + (z - 0.5) * (z - 0.5), 1.0, 1e-8);
            // On the first ring: x = 4u - 2 and the angle from the y axis
            // towards z.
            const double u = p1->Points[1][i], a = p1->Points[2][i];
            EXPECT_NEAR(4 * u - 2, x, 1e-8);
            EXPECT_NEAR(std::cos(a), y, 1e-8);
            EXPECT_NEAR(std::sin(a), z, 1e-8);
        }
    EXPECT_GT(points, 50);
    EXPECT_EQ(CagdListLength(on2), CagdListLength(crvs));
    // The zero-set function vanishes where the circles meet: at u = 1/2 (x =
    // 0) the first circle's point (0, cos a, sin a) with sin a = -1/2 lies on
    // the second ring's circle at y = cos a.
    CagdSrfStruct *f = SymbRingRingZeroSetFunc(c1, r, c2, r);
    ASSERT_NE(f, nullptr);
    double val[3];
    CagdSrfEvalToE3(f, 0.5, (std::sqrt(0.75) + 2.0) / 4.0, val);
    EXPECT_NEAR(val[0], 0.0, 1e-9);
    CagdSrfEvalToE3(f, 0.5, 0.5, val);
    EXPECT_GT(std::fabs(val[0]), 1e-3);
    CagdSrfFree(f);
    CagdCrvFreeList(crvs);
    CagdCrvFreeList(on1);
    CagdCrvFreeList(on2);
    CagdCrvFree(c1);
    CagdCrvFree(c2);
    CagdCrvFree(r);
}

} // namespace
