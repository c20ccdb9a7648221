// Operations that must leave a surface's geometry unchanged (refinement,
// subdivision, regions, degree raising, conversions, reversal) and the curves
// taken out of it, over orders 2..5, polynomial and rational, open, floating
// and periodic surfaces.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "freeform_test_support.h"
#include "srf_test_support.h"

using namespace vorn_test;

namespace
{

// Bound on the distance between compared points. The operations tested here are exact in theory,
// so only rounding may separate the two surfaces.
constexpr double kTol = 1e-12;

// The fixture builds a fresh surface for each test and case and keeps its domain, so that the
// tests can work in fractions of it. The helpers take a direction d, where 0 is u and 1 is v,
// which lets one loop body test both directions.
class SrfInvariance : public ::testing::TestWithParam<SrfCase>
{
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests may
        // dereference srf without checking it again.
        srf = GetParam().Make();
        ASSERT_TRUE(srf);
        SrfDomainOf(srf.get(), Min[0], Max[0], Min[1], Max[1]);
    }
    // A parameter at fraction f of direction d's domain.
    double At(int d, double f) const { return Min[d] + f * (Max[d] - Min[d]); }
    const double *KV(int d) const { return d == 0 ? srf->UKnotVector : srf->VKnotVector; }
    int Order(int d) const { return d == 0 ? srf->UOrder : srf->VOrder; }
    int EvalLength(int d) const
    {
        // A periodic direction reuses its first Order - 1 control points at the end, so the domain
        // reaches further along the knot vector than the stored length says. With length 6 and
        // order 4 the result is 6 + 3 = 9, and the domain ends at KV(d)[9]; without wrapping it
        // would end at KV(d)[6].
        const int len = d == 0 ? srf->ULength : srf->VLength;
        const bool periodic = d == 0 ? srf->UPeriodic : srf->VPeriodic;
        return len + (periodic ? Order(d) - 1 : 0);
    }
    // The distinct knots of direction d's domain, its ends included.
    std::vector<double> Breaks(int d) const
    {
        // Knots never decrease, so comparing with the last value kept is enough to drop repeats.
        // For order 3, length 5 and knots 0 0 0 0.3 0.7 1 1 1, the loop reads indices 2 to 5 and
        // yields 0, 0.3, 0.7, 1.
        std::vector<double> breaks;
        for (int i = Order(d) - 1; i <= EvalLength(d); ++i)
            if (breaks.empty() || KV(d)[i] > breaks.back())
                breaks.push_back(KV(d)[i]);
        return breaks;
    }

    Srf srf;
    double Min[2], Max[2];
};

// Indexed by the same d as the fixture's helpers: entry 0 acts on the u parameter and entry 1 on
// v. Changing the order would pair a direction with the wrong domain and knots.
const CagdSrfDirType kDirs[2] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR};

TEST_P(SrfInvariance, RefinementInEachDirection)
{
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        // New knots, a repeated one, an existing interior knot and the domain end.
        const double knots[] = {At(d, 0.31), At(d, 0.31), At(d, 0.77), KV(d)[Order(d)], Max[d]};
        // FALSE merges the five values into the existing knots; TRUE would replace the knot
        // vector, as the last test of this file does. The domain starts at knot index Order - 1,
        // so KV(d)[Order(d)] is the knot right after the start.
        Srf refined(CagdSrfRefineAtParams(srf.get(), kDirs[d], FALSE, knots, 5));
        ASSERT_TRUE(refined);
        EXPECT_EQ(refined->GType, CAGD_SBSPLINE_TYPE);
        // Only growth of the mesh in the refined direction is required here, not a particular new
        // length.
        EXPECT_GT(d == 0 ? refined->ULength : refined->VLength,
                  d == 0 ? srf->ULength : srf->VLength);
        EXPECT_LT(MaxDeviation(srf.get(), refined.get()), kTol);

        // Inserting a single knot goes through a different library function than the batch above,
        // so it is compared with the original separately.
        Srf once(BspSrfKnotInsert(srf.get(), kDirs[d], At(d, 0.5)));
        ASSERT_TRUE(once);
        EXPECT_LT(MaxDeviation(srf.get(), once.get()), kTol);
    }
}

TEST_P(SrfInvariance, SubdivisionPiecesMatchTheirSubDomains)
{
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        // A cut at 37% gives two pieces of unequal size, so pieces returned in the wrong order
        // would be compared with the wrong part of the surface.
        const double t = At(d, 0.37);
        Srf pieces(CagdSrfSubdivAtParam(srf.get(), t, kDirs[d]));
        ASSERT_TRUE(pieces);
        ASSERT_NE(pieces->Pnext, nullptr);
        // The result must be a list of exactly two surfaces. The second one belongs to that list
        // and is only borrowed through Pnext below.
        EXPECT_EQ(pieces->Pnext->Pnext, nullptr);
        // Both boxes start as the full domain and only entry d is narrowed. The first piece is
        // compared over [Min, t] and the second over [t, Max], while the other direction keeps its
        // whole range.
        double lo[2] = {Min[0], Min[1]}, hi[2] = {Max[0], Max[1]};
        hi[d] = t;
        EXPECT_LT(MaxDeviationOver(pieces.get(), srf.get(), lo[0], hi[0], lo[1], hi[1]), kTol);
        lo[d] = t;
        hi[d] = Max[d];
        EXPECT_LT(MaxDeviationOver(pieces->Pnext, srf.get(), lo[0], hi[0], lo[1], hi[1]), kTol);
    }
}

TEST_P(SrfInvariance, RegionsMatchTheirSubDomains)
{
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        // Given backwards: the region swaps its ends.
        Srf region(CagdSrfRegionFromSrf(srf.get(), At(d, 0.7), At(d, 0.2), kDirs[d]));
        ASSERT_TRUE(region);
        // The bounds are ascending although the call above passes 0.7 before 0.2. A region that
        // ran backwards would therefore fail the comparison, not just one with the wrong extent.
        double lo[2] = {Min[0], Min[1]}, hi[2] = {Max[0], Max[1]};
        lo[d] = At(d, 0.2);
        hi[d] = At(d, 0.7);
        EXPECT_LT(MaxDeviationOver(region.get(), srf.get(), lo[0], hi[0], lo[1], hi[1]), kTol);
    }
    // Cuts both directions in one call. The fractions differ between u and v, so exchanged
    // argument pairs would show up as a deviation.
    Srf both(CagdSrfRegionFromSrf2(srf.get(), At(0, 0.1), At(0, 0.6), At(1, 0.45), At(1, 0.9)));
    ASSERT_TRUE(both);
    EXPECT_LT(
        MaxDeviationOver(both.get(), srf.get(), At(0, 0.1), At(0, 0.6), At(1, 0.45), At(1, 0.9)),
        kTol);
}

TEST_P(SrfInvariance, DegreeRaisingKeepsTheShape)
{
    Srf raisedU(CagdSrfDegreeRaise(srf.get(), CAGD_CONST_U_DIR));
    ASSERT_TRUE(raisedU);
    EXPECT_EQ(raisedU->UOrder, srf->UOrder + 1);
    EXPECT_EQ(raisedU->VOrder, srf->VOrder);
    EXPECT_LT(MaxDeviation(srf.get(), raisedU.get()), kTol);

    // The arguments are the orders to reach, not the number of raises: a surface of orders 3 and 4
    // is asked for orders 5 and 5. The two directions are raised by different amounts so that
    // mixing them up is noticed.
    Srf raisedBoth(CagdSrfDegreeRaiseN(srf.get(), srf->UOrder + 2, srf->VOrder + 1));
    ASSERT_TRUE(raisedBoth);
    EXPECT_EQ(raisedBoth->UOrder, srf->UOrder + 2);
    EXPECT_EQ(raisedBoth->VOrder, srf->VOrder + 1);
    EXPECT_LT(MaxDeviation(srf.get(), raisedBoth.get()), kTol);
}

TEST_P(SrfInvariance, BezierPatchesCoverTheKnotRectangles)
{
    Srf patches(CagdCnvrtBsp2BzrSrf(srf.get()));
    ASSERT_TRUE(patches);
    // Each pair of neighbouring breaks bounds one patch, so n distinct knots give n - 1 patches in
    // that direction. Breaks 0, 0.3, 0.7, 1 in u and 0, 1 in v make 3 * 1 patches; repeated knots
    // add none.
    const std::vector<double> bu = Breaks(0), bv = Breaks(1);
    const size_t nu = bu.size() - 1, nv = bv.size() - 1;
    // This has to be a fatal check, because the loop below follows Pnext exactly nu * nv times and
    // would run off a shorter list.
    ASSERT_EQ(static_cast<size_t>(CagdListLength(patches.get())), nu * nv);
    const CagdSrfStruct *patch = patches.get();
    // The patches are expected with u running fastest: patch (i, j) is entry j * nu + i of the
    // list. Swapping the two loops would compare patches with the wrong knot rectangles.
    for (size_t j = 0; j < nv; ++j)
        for (size_t i = 0; i < nu; ++i, patch = patch->Pnext) {
            SCOPED_TRACE(::testing::Message() << "patch " << i << "," << j);
            EXPECT_EQ(patch->GType, CAGD_SBEZIER_TYPE);
            EXPECT_LT(MaxDeviationOver(patch, srf.get(), bu[i], bu[i + 1], bv[j], bv[j + 1], 7),
                      kTol);
            // The way back to a B-spline is checked against the patch itself, so an error here is
            // not confused with one in the first conversion.
            Srf back(CagdCnvrtBzr2BspSrf(patch));
            ASSERT_TRUE(back);
            EXPECT_EQ(back->GType, CAGD_SBSPLINE_TYPE);
            EXPECT_LT(MaxDeviation(patch, back.get(), 7), kTol);
        }
}

TEST_P(SrfInvariance, PeriodicToFloatingToOpen)
{
    // Every case takes this path, including surfaces that are not periodic to begin with; those
    // must come through with their shape kept.
    Srf floating(CagdCnvrtPeriodic2FloatSrf(srf.get()));
    ASSERT_TRUE(floating);
    EXPECT_FALSE(floating->UPeriodic);
    EXPECT_FALSE(floating->VPeriodic);
    EXPECT_LT(MaxDeviation(srf.get(), floating.get()), kTol);
    // The second conversion starts from the result of the first, yet its shape is compared with
    // the original surface, so the deviations of both steps count together.
    Srf open(CagdCnvrtFloat2OpenSrf(floating.get()));
    ASSERT_TRUE(open);
    EXPECT_TRUE(BspKnotHasOpenEC(open->UKnotVector, open->ULength, open->UOrder));
    EXPECT_TRUE(BspKnotHasOpenEC(open->VKnotVector, open->VLength, open->VOrder));
    EXPECT_LT(MaxDeviation(srf.get(), open.get()), kTol);
}

TEST_P(SrfInvariance, IsoCurvesAndBoundariesLieOnTheSurface)
{
    for (int fixed = 0; fixed < 2; ++fixed)
        for (double f : {0.0, 0.43, 1.0}) {
            SCOPED_TRACE(::testing::Message() << "fixed " << fixed << " at " << f);
            // Fractions 0 and 1 place the curve exactly on the ends of the domain, where the
            // choice of knot span is an edge case; 0.43 tests the inside.
            const double t = At(fixed, f);
            Crv iso(CagdCrvFromSrf(srf.get(), t, kDirs[fixed]));
            ASSERT_TRUE(iso);
            const int along = 1 - fixed;
            double c0, c1;
            Domain(iso.get(), c0, c1);
            // Exact equality is intended: the curve has to take over the domain of the free
            // direction unchanged, so that the same s can be used on the curve and on the surface.
            EXPECT_EQ(c0, Min[along]);
            EXPECT_EQ(c1, Max[along]);
            for (int k = 0; k <= 10; ++k) {
                const double s = At(along, k / 10.0);
                double onCrv[3], onSrf[3];
                ASSERT_TRUE(EvalE3(iso.get(), s, onCrv));
                // SrfE3 takes u before v, so the fixed parameter t comes first or second depending
                // on the direction.
                ASSERT_TRUE(fixed == 0 ? SrfE3(srf.get(), t, s, onSrf)
                                       : SrfE3(srf.get(), s, t, onSrf));
                EXPECT_LT(Dist(onCrv, onSrf), kTol);
            }
        }

    CagdCrvStruct *bndry[4];
    ASSERT_TRUE(CagdBndryCrvsFromSrf(srf.get(), bndry));
    // The library fills an array of raw pointers. Handing them to owners at once means a later
    // fatal check, which returns from the test, does not leak the curves.
    Crv held[4] = {Crv(bndry[0]), Crv(bndry[1]), Crv(bndry[2]), Crv(bndry[3])};
    for (int k = 0; k <= 8; ++k) {
        const double u = At(0, k / 8.0), v = At(1, k / 8.0);
        // The rows follow the order in which the boundaries are returned: u min, u max, v min, v
        // max. The first two run along v and the other two along u, which is why the curve
        // parameter below is chosen with b < 2.
        const double uv[4][2] = {{Min[0], v}, {Max[0], v}, {u, Min[1]}, {u, Max[1]}};
        for (int b = 0; b < 4; ++b) {
            double onCrv[3], onSrf[3];
            ASSERT_TRUE(EvalE3(held[b].get(), b < 2 ? v : u, onCrv));
            ASSERT_TRUE(SrfE3(srf.get(), uv[b][0], uv[b][1], onSrf));
            EXPECT_LT(Dist(onCrv, onSrf), kTol) << "boundary " << b;
        }
    }
}

TEST_P(SrfInvariance, ReversalAndTransposition)
{
    // CagdSrfReverse is expected to flip u, so the v flip is requested by naming the direction.
    Srf revU(CagdSrfReverse(srf.get())), revV(CagdSrfReverseDir(srf.get(), CAGD_CONST_V_DIR));
    Srf swapped(CagdSrfReverse2(srf.get()));
    ASSERT_TRUE(revU && revV && swapped);
    // After the exchange of u and v the old v sizes must appear in u. The shape is checked below
    // by evaluating with the arguments swapped.
    EXPECT_EQ(swapped->ULength, srf->VLength);
    EXPECT_EQ(swapped->UOrder, srf->VOrder);
    for (int j = 0; j <= 6; ++j)
        for (int i = 0; i <= 6; ++i) {
            const double u = At(0, i / 6.0), v = At(1, j / 6.0);
            double p[3], a[3], b[3], c[3];
            ASSERT_TRUE(SrfE3(srf.get(), u, v, p));
            // Min + Max - u mirrors u inside its domain: on [2, 5], u = 3 becomes 4. A plain 1 - u
            // would be right only for the domain [0, 1].
            ASSERT_TRUE(SrfE3(revU.get(), Min[0] + Max[0] - u, v, a));
            ASSERT_TRUE(SrfE3(revV.get(), u, Min[1] + Max[1] - v, b));
            ASSERT_TRUE(SrfE3(swapped.get(), v, u, c));
            EXPECT_LT(Dist(p, a), kTol);
            EXPECT_LT(Dist(p, b), kTol);
            EXPECT_LT(Dist(p, c), kTol);
        }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SrfInvariance, ::testing::ValuesIn(AllSrfCases()), SrfCaseName);

TEST(SrfMesh, RowsAndColumnsAreMeshLinesOfTheSameKind)
{
    // Orders 3 and 4 with lengths 6 and 5 all differ between u and v, so taking a size from the
    // wrong direction cannot pass unnoticed. The surface is rational.
    Srf srf = RandomBspSrf(3, 4, 6, 5, true, EndCond::Open, 21);
    ASSERT_TRUE(srf);
    // An open surface interpolates its outer mesh lines: they are its boundaries.
    struct Row {
        int Index;
        CagdSrfDirType Dir;
        CagdSrfBndryType Bndry;
    };
    // With a constant v direction the index selects a row, so the last one is VLength - 1 = 4.
    // With a constant u direction it selects a column, the last being ULength - 1 = 5.
    const Row rows[] = {{0, CAGD_CONST_V_DIR, CAGD_V_MIN_BNDRY},
                        {4, CAGD_CONST_V_DIR, CAGD_V_MAX_BNDRY},
                        {0, CAGD_CONST_U_DIR, CAGD_U_MIN_BNDRY},
                        {5, CAGD_CONST_U_DIR, CAGD_U_MAX_BNDRY}};
    for (const Row &row : rows) {
        Crv mesh(CagdCrvFromMesh(srf.get(), row.Index, row.Dir));
        Crv bndry(CagdBndryCrvFromSrf(srf.get(), row.Bndry));
        ASSERT_TRUE(mesh && bndry);
        EXPECT_EQ(mesh->PType, CAGD_PT_P3_TYPE);
        // A row runs along u and has the u order 3; a column runs along v and has the v order 4.
        EXPECT_EQ(mesh->Order, row.Dir == CAGD_CONST_V_DIR ? 3 : 4);
        // The identity mapping requires both curves to agree at equal parameters, not merely to
        // cover the same points.
        EXPECT_LT(vorn_test::MaxDeviation(
                      mesh.get(), bndry.get(), [](double t) { return t; }, 50),
                  kTol);
    }
    // An inner column holds the mesh points of that column, in v order.
    Crv column(CagdCrvFromMesh(srf.get(), 2, CAGD_CONST_U_DIR));
    ASSERT_TRUE(column);
    ASSERT_EQ(column->Length, 5);
    // The mesh is stored row by row with u running fastest, so point (i, j) lies at j * ULength +
    // i; column 2 at j = 3 is index 20. Coordinate 0 is the weight. The values are copied without
    // arithmetic, hence the exact comparison.
    for (int j = 0; j < 5; ++j)
        for (int c = 0; c <= 3; ++c)
            EXPECT_EQ(column->Points[c][j], srf->Points[c][j * 6 + 2]);
}

TEST(SrfKinds, BezierAndPowerSurfacesKeepTheirKindAndShape)
{
    Srf bzr = RandomBzrSrf(4, 3, true, 61);
    ASSERT_TRUE(bzr);
    Srf pwr(CagdCnvrtBzr2PwrSrf(bzr.get()));
    ASSERT_TRUE(pwr);
    // The power form describes the same surface as the Bezier form, so both go through one set of
    // operations with the same expected results.
    for (const CagdSrfStruct *srf : {static_cast<const CagdSrfStruct *>(bzr.get()),
                                     static_cast<const CagdSrfStruct *>(pwr.get())}) {
        SCOPED_TRACE(srf->GType);
        Srf halves(CagdSrfSubdivAtParam(srf, 0.3, CAGD_CONST_V_DIR));
        Srf region(CagdSrfRegionFromSrf(srf, 0.2, 0.9, CAGD_CONST_U_DIR));
        Srf raised(CagdSrfDegreeRaiseN(srf, 6, 4));
        Srf reversed(CagdSrfReverseDir(srf, CAGD_CONST_V_DIR));
        Srf swapped(CagdSrfReverse2(srf));
        // A surface of either kind has no knots to refine, so the result has to be a B-spline and
        // is left out of the kind check below. The temporary vector lives until the end of this
        // full statement, which covers the call.
        Srf refined(CagdSrfRefineAtParams(srf, CAGD_CONST_U_DIR, FALSE,
                                          std::vector<double>{0.5}.data(), 1));
        ASSERT_TRUE(halves && halves->Pnext && region && raised && reversed && swapped && refined);
        for (const CagdSrfStruct *result : {halves.get(), halves->Pnext, region.get(), raised.get(),
                                            reversed.get(), swapped.get()})
            EXPECT_EQ(result->GType, srf->GType);
        EXPECT_EQ(refined->GType, CAGD_SBSPLINE_TYPE);
        EXPECT_EQ(raised->UOrder, 6);
        EXPECT_EQ(raised->VOrder, 4);
        EXPECT_LT(MaxDeviationOver(halves.get(), srf, 0, 1, 0, 0.3), kTol);
        EXPECT_LT(MaxDeviationOver(halves->Pnext, srf, 0, 1, 0.3, 1), kTol);
        EXPECT_LT(MaxDeviationOver(region.get(), srf, 0.2, 0.9, 0, 1), kTol);
        EXPECT_LT(MaxDeviation(srf, raised.get()), kTol);
        EXPECT_LT(MaxDeviation(srf, refined.get()), kTol);
        // Giving the v range as 1 to 0 pairs the start of the reversed surface with the end of the
        // original.
        EXPECT_LT(MaxDeviationOver(reversed.get(), srf, 0, 1, 1, 0), kTol);
        // Exchanging u and v twice must lead back to the starting surface.
        Srf back(CagdSrfReverse2(swapped.get()));
        ASSERT_TRUE(back);
        EXPECT_LT(MaxDeviation(srf, back.get()), kTol);
    }
}

TEST(SrfKinds, ReplacingAKnotVectorReparametrisesTheSameMesh)
{
    Srf srf = RandomBspSrf(3, 2, 5, 4, false, EndCond::Open, 62);
    ASSERT_TRUE(srf);
    // TRUE in the call below swaps in this vector as a whole, so it needs ULength + UOrder = 5 + 3
    // = 8 entries.
    const double knots[8] = {0, 0, 0, 0.1, 0.8, 1, 1, 1};
    Srf replaced(CagdSrfRefineAtParams(srf.get(), CAGD_CONST_U_DIR, TRUE, knots, 8));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(Knots(replaced->UKnotVector, 8), Knots(knots, 8));
    EXPECT_EQ(Knots(replaced->VKnotVector, 6), Knots(srf->VKnotVector, 6));
    // All 5 * 4 = 20 control points must stay as they were. The loop starts at 1 because a
    // polynomial surface has no weights in Points[0].
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(Knots(replaced->Points[c], 20), Knots(srf->Points[c], 20));
    // The new knots move the surface: u = 0.05 is now past the first break.
    double u0, u1, v0, v1;
    SrfDomainOf(replaced.get(), u0, u1, v0, v1);
    double got[3], want[3];
    ASSERT_TRUE(SrfE3(replaced.get(), 0.05, v0, got));
    // The original is no longer a valid yardstick since the shape has changed, so the expected
    // point is computed by the test support's own evaluator from the replaced surface.
    RefSrfEval(replaced.get(), 0.05, v0, want);
    EXPECT_LT(Dist(got, want), kTol);
    // A knot vector that is not ordered is refused.
    const double bad[8] = {0, 0, 0, 0.8, 0.1, 1, 1, 1};
    // The recorder has to exist before the failing call to catch its error. The comparison
    // afterwards demands exactly one entry, so a second report would also fail the test.
    LibErrorRecorder recorder;
    EXPECT_FALSE(Srf(CagdSrfRefineAtParams(srf.get(), CAGD_CONST_U_DIR, TRUE, bad, 8)));
    EXPECT_EQ(recorder.Errors, (std::vector<LibError>{{VORN_LIB_CAGD, CAGD_ERR_KNOT_NOT_ORDERED}}));
}

} // namespace
