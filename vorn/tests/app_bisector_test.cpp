// Bisectors and trisectors of lines and planes, against closed forms.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "mv_test_support.h"

using vorn_test::MV;
using vorn_test::MvPolys;

namespace {

// The segment from P to Q (E2 when both z are omitted, else E3) as a
// multivariate over [0, 1].
MV Segment(std::vector<double> P, std::vector<double> Q)
{
    const int n = static_cast<int>(P.size());
    CagdCrvStruct *c = BzrCrvNew(2, n == 2 ? CAGD_PT_E2_TYPE : CAGD_PT_E3_TYPE);
    for (int k = 0; k < n; ++k) {
        c->Points[k + 1][0] = P[k];
        c->Points[k + 1][1] = Q[k];
    }
    MV mv(MvarCnvrtCrvToMV(c));
    CagdCrvFree(c);
    return mv;
}

// The bilinear patch z = Z0 + Zx x over [-1, 1]^2 as a multivariate.
MV TiltedSquare(double Z0, double Zx)
{
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const double x = i == 0 ? -1.0 : 1.0, y = j == 0 ? -1.0 : 1.0;
            s->Points[1][i + 2 * j] = x;
            s->Points[2][i + 2 * j] = y;
            s->Points[3][i + 2 * j] = Z0 + Zx * x;
        }
    MV mv(MvarCnvrtSrfToMV(s));
    CagdSrfFree(s);
    return mv;
}

// The corners of a triangle solution (it must be one).
std::vector<std::vector<double>> Corners(MvarZeroSolutionStruct *Sol)
{
    std::vector<std::vector<double>> out;
    if (Sol == nullptr)
        return out;
    EXPECT_EQ(Sol->ActiveRepresentation, MVAR_ZER_SLVR_SOLUTION_TR_LIST);
    for (const MvarTriangleStruct *t = Sol->Tris; t != nullptr; t = t->Pnext) {
        EXPECT_EQ(t->Dim, 3);
        for (int v = 0; v < 3; ++v)
            out.push_back({t->Vrtcs[v][0], t->Vrtcs[v][1], t->Vrtcs[v][2]});
    }
    MvarZeroSolverSolutionFree(Sol, TRUE);
    return out;
}

TEST(Bisector, OfTwoPlanarLinesIsThePointOnBothNormalsAndItsDistanceDifference)
{
    // A(t) = (2t - 1, 0), B(r) = (0, 2r - 1): P = (A_x, B_y), F = B_y^2 - A_x^2.
    MV a = Segment({-1.0, 0.0}, {1.0, 0.0}), b = Segment({0.0, -1.0}, {0.0, 1.0});
    MV bis(MvarMVsBisector(a.get(), b.get()));
    ASSERT_NE(bis, nullptr);
    ASSERT_EQ(bis->Dim, 2);
    ASSERT_EQ(CAGD_NUM_OF_PT_COORD(bis->PType), 3);
    for (double t : {0.1, 0.35, 0.8})
        for (double r : {0.05, 0.5, 0.9}) {
            const double x[2] = {t, r};
            const std::vector<double> p = vorn_test::EvalEuclid(bis.get(), x);
            const double ax = 2 * t - 1, by = 2 * r - 1;
            EXPECT_NEAR(p[0], ax, 1e-12);
            EXPECT_NEAR(p[1], by, 1e-12);
            EXPECT_NEAR(p[2], by * by - ax * ax, 1e-12);
        }
    // Two surfaces in space have no single point on both normal lines.
    MV s = TiltedSquare(0.0, 0.0);
    EXPECT_EQ(MvarMVsBisector(s.get(), s.get()), nullptr);
}

TEST(Bisector, OfALineAndAPlaneIsAParabolicCylinder)
{
    // Line (x, 0, 1) over the plane z = 0: points with z = (y^2 + 1) / 2.
    MV line = Segment({-1.0, 0.0, 1.0}, {1.0, 0.0, 1.0}), plane = TiltedSquare(0.0, 0.0);
    const auto pts = Corners(MvarCrvSrfBisectorApprox(line.get(), plane.get(), 0.05, 1e-10));
    ASSERT_GT(pts.size(), 30u);
    double widest = 0.0;
    for (const auto &p : pts) {
        EXPECT_NEAR(p[2], (p[1] * p[1] + 1.0) / 2.0, 1e-8) << p[0] << " " << p[1];
        EXPECT_LE(std::fabs(p[0]), 1.0 + 1e-9);
        widest = std::max(widest, std::fabs(p[1]));
    }
    EXPECT_GT(widest, 0.9); // reaches across the plane's width
    EXPECT_EQ(MvarCrvSrfBisectorApprox(plane.get(), line.get(), 0.05, 1e-10), nullptr);
}

TEST(Bisector, OfTwoPlanesIsTheirBisectingPlane)
{
    // z = 0 and z = 2 + x / 2: equal distances |z| = |z - 2 - x / 2| / sqrt(5 / 4).
    MV low = TiltedSquare(0.0, 0.0), high = TiltedSquare(2.0, 0.5);
    const auto pts = Corners(MvarSrfSrfBisectorApprox(low.get(), high.get(), 0.1, 1e-10));
    ASSERT_GT(pts.size(), 30u);
    for (const auto &p : pts)
        EXPECT_NEAR(std::fabs(p[2]), std::fabs(p[2] - 2.0 - 0.5 * p[0]) / std::sqrt(1.25), 1e-8);
}

TEST(Trisector, OfATrianglesSidesIsItsIncentre)
{
    // Sides of (0, 0), (4, 0), (0, 3): the incircle has radius 1 at (1, 1);
    // the excentres' feet lie outside the sides.
    MV s1 = Segment({0.0, 0.0}, {4.0, 0.0}), s2 = Segment({4.0, 0.0}, {0.0, 3.0}), s3 = Segment({0.0, 3.0}, {0.0, 0.0});
    const double lo[3] = {-10.0, -10.0, -1.0}, hi[3] = {10.0, 10.0, 1.0};
    MvPolys polys(MvarTrisectorCrvs(s1.get(), s2.get(), s3.get(), 0.01, 1e-3, 1e-12, lo, hi));
    ASSERT_NE(polys, nullptr);
    EXPECT_EQ(polys->Pnext, nullptr);
    ASSERT_NE(polys->Pl, nullptr);
    EXPECT_EQ(polys->Pl->Pnext, nullptr);
    EXPECT_NEAR(polys->Pl->Pt[0], 1.0, 1e-10);
    EXPECT_NEAR(polys->Pl->Pt[1], 1.0, 1e-10);
    // A box that leaves the incentre out leaves nothing.
    const double right[3] = {2.0, -10.0, -1.0};
    EXPECT_EQ(MvarTrisectorCrvs(s1.get(), s2.get(), s3.get(), 0.01, 1e-3, 1e-12, right, hi), nullptr);
}

} // namespace
