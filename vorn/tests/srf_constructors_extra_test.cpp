// Bilinear surfaces, closed-curve tests, the plane fit, the algebraic
// surfaces of two curves and the Jacobian improvement, against closed forms.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "cagd_srf_extra.h"
#include "geom_fit_data.h"
#include "symb_srf_extra.h"

namespace srf_constructors_extra
{

using P3 = std::array<double, 3>;

// Evaluates the surface and returns a Euclidean point whatever its type. Evaluated data of a
// rational type holds the weight in b[0] and the weighted coordinates after it, so they are
// divided by b[0]. Without a weight the coordinates start at b[0] itself, unlike the Points
// arrays, where x stays at index 1.
P3 SrfPoint(const CagdSrfStruct *Srf, double u, double v)
{
    // Zero-filled, so a coordinate that the evaluation does not write reads as 0.
    double b[CAGD_MAX_PT_SIZE] = {};
    CagdSrfEvalToData(Srf, u, v, b);
    const bool r = CAGD_IS_RATIONAL_PT(Srf->PType);
    return {r ? b[1] / b[0] : b[0], r ? b[2] / b[0] : b[1], r ? b[3] / b[0] : b[2]};
}

// A straight segment as a Bezier curve of order 2, with A at parameter 0 and B at 1. Points[0] is
// the weight slot, hence the c + 1. The caller owns the curve and may chain it through Pnext.
CagdCrvStruct *Segment(P3 A, P3 B)
{
    CagdCrvStruct *crv = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int c = 0; c < 3; c++) {
        crv->Points[c + 1][0] = A[static_cast<size_t>(c)];
        crv->Points[c + 1][1] = B[static_cast<size_t>(c)];
    }
    return crv;
}

double Gap(const P3 &A, const P3 &B)
{
    return std::hypot(A[0] - B[0], A[1] - B[1], A[2] - B[2]);
}

TEST(SrfConstructorsExtra, BilinearSurfaceIsTheBlendOfItsCorners)
{
    // The corner order is (u, v) = (0, 0), (1, 0), (0, 1), (1, 1): u runs from the first to the
    // second corner, v from the first to the third.
    CagdPtStruct p[4] = {};
    const P3 corners[4] = {{0, 0, 1}, {2, 0, 0}, {0, 3, 0}, {2, 3, 5}};
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 3; c++)
            p[i].Pt[c] = corners[i][static_cast<size_t>(c)];
    CagdSrfStruct *srf = CagdBilinearSrf(&p[0], &p[1], &p[2], &p[3], CAGD_PT_E3_TYPE);
    ASSERT_NE(srf, nullptr);
    for (double u : {0.0, 0.3, 1.0})
        for (double v : {0.0, 0.7, 1.0}) {
            // At u = 0.3, v = 0.7 the four weights are 0.21, 0.09, 0.49 and 0.21, so the point is
            // (0.6, 2.1, 1.26); its z is 0.21 * 1 + 0.21 * 5.
            P3 want;
            for (size_t c = 0; c < 3; c++)
                want[c] = (1 - u) * (1 - v) * corners[0][c] + u * (1 - v) * corners[1][c] +
                          (1 - u) * v * corners[2][c] + u * v * corners[3][c];
            EXPECT_LT(Gap(SrfPoint(srf, u, v), want), 1e-14);
        }
    CagdSrfFree(srf);
    // One absent corner is enough to refuse the whole surface.
    EXPECT_EQ(CagdBilinearSrf(&p[0], nullptr, &p[2], &p[3], CAGD_PT_E3_TYPE), nullptr);
}

TEST(SrfConstructorsExtra, ClosedCurvesAndChainsInAParameterSpace)
{
    const double centre[3] = {0, 0, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 2);
    CagdCrvStruct *open = Segment({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(CagdIsClosedCrv(circle));
    EXPECT_FALSE(CagdIsClosedCrv(open));
    EXPECT_FALSE(CagdIsClosedCrv(nullptr));

    // A triangle in the unit square's domain closes; two sides do not.
    CagdSrfStruct *plane = CagdPrimPlaneSrf(0, 0, 1, 1, 0);
    CagdCrvStruct *a = Segment({0.2, 0.2, 0}, {0.8, 0.2, 0});
    // The chain now ends at (0.5, 0.8) but began at (0.2, 0.2), so it is still open. The third
    // side, added below, leads back to the start.
    a->Pnext = Segment({0.8, 0.2, 0}, {0.5, 0.8, 0});
    EXPECT_FALSE(CagdAreClosedCrvs(a, plane));
    a->Pnext->Pnext = Segment({0.5, 0.8, 0}, {0.2, 0.2, 0});
    EXPECT_TRUE(CagdAreClosedCrvs(a, plane));

    // Around a cylinder: u = 0 and u = 1 are one seam, so a line across the
    // whole u domain closes there, not on the plane.
    CagdCrvStruct *around = Segment({0, 0.5, 0}, {1, 0.5, 0});
    const double origin[3] = {0, 0, 0};
    CagdSrfStruct *cylinder = CagdPrimCylinderSrf(origin, 1, 1, TRUE, 0);
    ASSERT_NE(cylinder, nullptr);
    double u0, u1, v0, v1;
    ASSERT_TRUE(CagdSrfDomain(cylinder, &u0, &u1, &v0, &v1));
    // The cylinder's closed direction is the one whose boundaries meet.
    const bool closedInU = Gap(SrfPoint(cylinder, u0, (v0 + v1) / 2),
                               SrfPoint(cylinder, u1, (v0 + v1) / 2)) < 1e-9;
    // Crosses the whole domain in the closed direction and stays at the middle of the other one.
    // Its ends are far apart as parameters but map to the same point of the cylinder, and that is
    // what must count as closed.
    CagdCrvStruct *seamLine = closedInU ? Segment({u0, (v0 + v1) / 2, 0}, {u1, (v0 + v1) / 2, 0})
                                        : Segment({(u0 + u1) / 2, v0, 0}, {(u0 + u1) / 2, v1, 0});
    EXPECT_TRUE(CagdAreClosedCrvs(seamLine, cylinder));
    EXPECT_FALSE(CagdAreClosedCrvs(around, plane));
    // These four are single curves, while a heads a chain of three and needs the list version.
    for (CagdCrvStruct *c : {circle, open, around, seamLine})
        CagdCrvFree(c);
    CagdCrvFreeList(a);
    CagdSrfFree(plane);
    CagdSrfFree(cylinder);
}

TEST(SrfConstructorsExtra, PlaneFitOfPointsOnAPlane)
{
    // z = 2 x + 1: normal (2, 0, -1) / sqrt 5.
    double pts[5][3] = {{0, 0, 1}, {1, 0, 3}, {0, 1, 1}, {1, 2, 3}, {-1, 5, -1}};
    // The fit takes an array of row pointers, not a contiguous block, so each row is pointed at
    // separately.
    double *rows[5];
    for (int i = 0; i < 5; i++)
        rows[i] = pts[i];
    double plane[4] = {};
    EXPECT_NEAR(GMFitData(rows, 5, 0, plane, 0.0), 0, 1e-12);
    // A plane's equation may come back with either sign. The sign of the x component picks the
    // orientation once, and the same factor is then applied to the other nonzero terms.
    const double s = plane[0] > 0 ? 1 : -1;
    EXPECT_NEAR(s * plane[0], 2 / std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(plane[1], 0, 1e-12);
    EXPECT_NEAR(s * plane[2], -1 / std::sqrt(5.0), 1e-12);
    // The plane is 2x - z + 1 = 0 divided by sqrt 5, so the constant term is +1 / sqrt 5. The
    // point (1, 0, 3) confirms it: 2 - 3 + 1 = 0.
    EXPECT_NEAR(s * plane[3], 1 / std::sqrt(5.0), 1e-12);
    double untouched[4] = {7, 7, 7, 7};
    // Two points leave the plane undetermined. This refusal and the next return a negative value,
    // which cannot be mistaken for a fit error of 0 or more, and leave the first output entry as
    // it was.
    EXPECT_LT(GMFitData(rows, 2, 0, untouched, 0.0), 0);
    EXPECT_LT(GMFitData(rows, 5, 1, untouched, 0.0), 0);
    EXPECT_EQ(untouched[0], 7);
}

TEST(SrfConstructorsExtra, AlgebraicSurfacesOfARationalCircle)
{
    const double centre[3] = {0, 0, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 1); // rational, periodic or open
    CagdCrvStruct *profile = Segment({2, 0, 0}, {3, 4, 0});  // radius 2..3, height 0..4
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(circle, &t0, &t1));
    CagdSrfStruct *swung = SymbSwungAlgSumSrf(profile, circle);
    CagdSrfStruct *sum = SymbAlgebraicSumSrf(profile, circle);
    CagdSrfStruct *prod = SymbAlgebraicProdSrf(profile, circle);
    ASSERT_NE(swung, nullptr);
    ASSERT_NE(sum, nullptr);
    ASSERT_NE(prod, nullptr);
    double u0, u1, v0, v1;
    // The profile's parameter becomes u and the circle's becomes v, so the v domain has to equal
    // the circle's own.
    ASSERT_TRUE(CagdSrfDomain(swung, &u0, &u1, &v0, &v1));
    EXPECT_NEAR(v0, t0, 1e-14);
    EXPECT_NEAR(v1, t1, 1e-14);
    for (int i = 0; i <= 4; i++)
        for (int j = 0; j <= 12; j++) {
            const double u = i / 4.0, v = t0 + (t1 - t0) * j / 12;
            double c[CAGD_MAX_PT_SIZE] = {};
            CagdCrvEvalToData(circle, v, c);
            // The circle is rational, so its weight is divided out before its coordinates enter
            // the expected values.
            const double cx = c[1] / c[0], cy = c[2] / c[0];
            // The profile at u: for u = 0.5 it is the point (2.5, 2), giving radius 2.5 and height
            // 2 when swung. The sum and the product treat the same pair as plain x and y.
            const double r = 2 + u, h = 4 * u;
            // Swung: the circle of radius r at height h.
            EXPECT_LT(Gap(SrfPoint(swung, u, v), {r * cx, r * cy, h}), 1e-12);
            EXPECT_LT(Gap(SrfPoint(sum, u, v), {r + cx, h + cy, 0}), 1e-12);
            EXPECT_LT(Gap(SrfPoint(prod, u, v), {r * cx, h * cy, 0}), 1e-12);
        }
    EXPECT_EQ(SymbAlgebraicSumSrf(profile, nullptr), nullptr);
    for (CagdSrfStruct *s : {swung, sum, prod})
        CagdSrfFree(s);
    CagdCrvFree(circle);
    CagdCrvFree(profile);
}

TEST(SrfConstructorsExtra, JacobianImprovementUnfoldsAnInteriorPoint)
{
    // A flat 5 x 5 grid whose middle point is pulled far past its neighbours
    // folds the surface over itself around the middle.
    CagdSrfStruct *srf = BspSrfNew(5, 5, 3, 3, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(5, 3, srf->UKnotVector);
    BspKnotUniformOpen(5, 3, srf->VKnotVector);
    for (int j = 0; j < 5; j++)
        for (int i = 0; i < 5; i++) {
            srf->Points[1][j * 5 + i] = i;
            srf->Points[2][j * 5 + i] = j;
            srf->Points[3][j * 5 + i] = 0;
        }
    // Index 12 is the grid's middle point. Its x goes from 2 to 6.5, past even the last column at
    // x = 4.
    srf->Points[1][2 * 5 + 2] = 6.5;
    // Copied after the pull, so this is the folded surface. It also serves as the reference for
    // the boundary points below.
    CagdSrfStruct *before = CagdSrfCopy(srf);
    const int folded = SymbSrfJacobianImprove(before, 0.5, 0); // no rounds: a count only
    ASSERT_GT(folded, 0);
    // The result counts the folds that remain, so 0 after at most ten rounds means none is left.
    EXPECT_EQ(SymbSrfJacobianImprove(srf, 0.5, 10), 0);
    // Boundary points stay.
    for (int k = 0; k < 25; k++) {
        // k % 5 is the column and k / 5 the row. This picks the 16 points of the rim; the nine
        // inner ones are free to move.
        if (k % 5 == 0 || k % 5 == 4 || k / 5 == 0 || k / 5 == 4) {
            for (int c = 1; c <= 3; c++)
                EXPECT_EQ(srf->Points[c][k], before->Points[c][k]);
        }
    }
    // A missing surface gives -1, distinct from a count of 0.
    EXPECT_EQ(SymbSrfJacobianImprove(nullptr, 0.5, 3), -1);
    CagdSrfFree(srf);
    CagdSrfFree(before);
}

} // namespace srf_constructors_extra

#include "user_lin_crvs.h"
#include "vp.h"

namespace srf_constructors_extra
{

TEST(SrfConstructorsExtra, LinearCurvesBecomePolylinesThroughTheirPoints)
{
    CagdCrvStruct *a = Segment({0, 0, 0}, {1, 2, 3});
    CagdCrvStruct *b = BspCrvNew(3, 2, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(3, 2, b->KnotVector);
    // The first two points coincide on purpose: the flag of the conversion decides whether such
    // repeats survive.
    const double xs[3] = {5, 5, 6}, ys[3] = {1, 1, 0};
    for (int i = 0; i < 3; i++) {
        b->Points[1][i] = xs[i];
        b->Points[2][i] = ys[i];
    }
    // One call converts the whole chain, giving one polyline per curve in the same order. The
    // chain also hands b to the final list free of a.
    a->Pnext = b;
    VPPolygonStruct *polys = UserCnvrtLinBspCrvs2VornPolylines(a, TRUE);
    ASSERT_NE(polys, nullptr);
    ASSERT_NE(polys->Pnext, nullptr);
    EXPECT_EQ(polys->Pnext->Pnext, nullptr);
    EXPECT_EQ(VPVrtxListLen(polys->PVertex), 2);
    EXPECT_EQ(polys->PVertex->Pnext->Coord[2], 3);
    // The repeated (5, 1) is dropped; the missing z reads 0.
    EXPECT_EQ(VPVrtxListLen(polys->Pnext->PVertex), 2);
    EXPECT_EQ(polys->Pnext->PVertex->Pnext->Coord[0], 6);
    EXPECT_EQ(polys->Pnext->PVertex->Pnext->Coord[2], 0);
    VPFreePolygonList(polys);
    // With FALSE the repeated point is kept, so all three vertices remain. Starting from b
    // converts that curve alone.
    VPPolygonStruct *all = UserCnvrtLinBspCrvs2VornPolylines(b, FALSE);
    EXPECT_EQ(VPVrtxListLen(all->PVertex), 3);
    VPFreePolygonList(all);
    // A quadratic is no linear curve.
    CagdCrvStruct *q = BzrCrvNew(3, CAGD_PT_E3_TYPE);
    EXPECT_EQ(UserCnvrtLinBspCrvs2VornPolylines(q, TRUE), nullptr);
    CagdCrvFree(q);
    CagdCrvFreeList(a);
}

} // namespace srf_constructors_extra
