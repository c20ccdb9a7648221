// The multi-resolution decomposition against values worked out by hand:
// the dyadic knot levels, the support split, the exactness and locality of
// the least-norm edit and the region of a periodic curve over its seam.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllMRCrvsDecomp.h"
#include "cagd.h"

namespace
{

// Order 4, 16 points, knots K[i] = i (floating), so each knot names itself.
std::vector<double> CountingKnots(int N)
{
    std::vector<double> kv(N);
    for (int i = 0; i < N; i++)
        kv[i] = i;
    return kv;
}

CagdCrvStruct *OpenCurve(int Length, int Order)
{
    CagdCrvStruct *crv = BspPeriodicCrvNew(Length, Order, FALSE, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(Length, Order, crv->KnotVector);
    for (int i = 0; i < Length; i++) {
        crv->Points[1][i] = i;
        crv->Points[2][i] = std::sin(i * 0.7);
        crv->Points[3][i] = 0.1 * i * i;
    }
    return crv;
}

// The decomposition of an open curve over its own knots.
VrnMdlrMRDecompStruct OpenDecomp(const CagdCrvStruct *Crv)
{
    return VrnMdlrMRDecompBuild(Crv->Length, Crv->Order, false, Crv->KnotVector);
}

// How far Edited's point at T is from Crv's.
std::array<double, 3> ShiftAt(const CagdCrvStruct *Crv, const CagdCrvStruct *Edited, double T)
{
    double before[3], after[3];
    CagdCrvEvalToE3(Crv, T, before);
    CagdCrvEvalToE3(Edited, T, after);
    return {after[0] - before[0], after[1] - before[1], after[2] - before[2]};
}

TEST(MRDecomp, LevelsKeepOddInteriorKnotsDownToOrderPoints)
{
    const std::vector<double> kv = CountingKnots(20);
    const VrnMdlrMRDecompStruct d = VrnMdlrMRDecompBuild(16, 4, false, kv.data());
    ASSERT_EQ(d.LevelCount(), 5);
    EXPECT_EQ(d.Levels[0].Knots, kv);
    // Level 1: ends K[0..3] and K[16..19], interior K[5], K[7], ..., K[15].
    const std::vector<double> level1 = {0, 1, 2, 3, 5, 7, 9, 11, 13, 15, 16, 17, 18, 19};
    EXPECT_EQ(d.Levels[1].Knots, level1);
    const std::vector<double> level2 = {0, 1, 2, 3, 7, 11, 15, 16, 17, 18, 19};
    EXPECT_EQ(d.Levels[2].Knots, level2);
    const std::vector<double> level3 = {0, 1, 2, 3, 11, 16, 17, 18, 19};
    EXPECT_EQ(d.Levels[3].Knots, level3);
    // The coarsest has exactly Order control points.
    EXPECT_EQ(d.Levels[4].Knots.size(), 8u);
}

TEST(MRDecomp, OneControlPointGivesOneLevel)
{
    const double kv[] = {0, 1};
    EXPECT_EQ(VrnMdlrMRDecompBuild(1, 1, false, kv).LevelCount(), 1);
}

TEST(MRDecomp, SupportSplitsOverNeighbouringLevels)
{
    const std::vector<double> kv = CountingKnots(20);
    const VrnMdlrMRDecompStruct d = VrnMdlrMRDecompBuild(16, 4, false, kv.data());
    struct Case {
        double S;
        int Lower, Upper;
        double F;
    };
    const Case cases[] = {{0, 0, 1, 0}, {1, 4, 4, 0}, {0.5, 2, 3, 0},
                          {0.6, 2, 3, 0.4}, {-1, 0, 1, 0}, {3, 4, 4, 0}};
    for (const Case &c : cases) {
        int lower = -1, upper = -1;
        double f = -1;
        VrnMdlrMRDecompSplitSupport(d, c.S, &lower, &upper, &f);
        EXPECT_EQ(lower, c.Lower) << c.S;
        EXPECT_EQ(upper, c.Upper) << c.S;
        EXPECT_NEAR(f, c.F, 1e-12) << c.S;
    }
}

TEST(MRDecomp, EditMovesThePointByExactlyD)
{
    CagdCrvStruct *crv = OpenCurve(16, 4);
    const VrnMdlrMRDecompStruct d = OpenDecomp(crv);
    const double D[3] = {0.3, -0.7, 1.1};
    for (double s : {0.0, 0.3, 0.5, 1.0}) {
        for (double t : {0.0, 0.37, 0.5, 1.0}) {
            CagdCrvStruct *edited = VrnMdlrMRDecompEdit(d, crv, s, t, D);
            ASSERT_NE(edited, nullptr);
            const std::array<double, 3> shift = ShiftAt(crv, edited, t);
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(shift[c], D[c], 1e-12) << "s " << s << " t " << t;
            if (s == 0.0) {
                ASSERT_EQ(edited->Length, crv->Length);
                int changed = 0;
                for (int i = 0; i < crv->Length; i++)
                    for (int c = 1; c <= 3; c++)
                        if (std::fabs(edited->Points[c][i] - crv->Points[c][i]) > 1e-14) {
                            changed++;
                            break;
                        }
                EXPECT_LE(changed, crv->Order) << t;
                EXPECT_GT(changed, 0) << t;
            }
            CagdCrvFree(edited);
        }
    }
    CagdCrvFree(crv);
}

TEST(MRDecomp, EditOutsideTheDomainActsAtTheNearestEnd)
{
    CagdCrvStruct *crv = OpenCurve(10, 4);
    const VrnMdlrMRDecompStruct d = OpenDecomp(crv);
    const double D[3] = {1, 2, 3};
    CagdCrvStruct *edited = VrnMdlrMRDecompEdit(d, crv, 0, 7.5, D);
    ASSERT_NE(edited, nullptr);
    const std::array<double, 3> atEnd = ShiftAt(crv, edited, 1), atStart = ShiftAt(crv, edited, 0);
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(atEnd[c], D[c], 1e-12);
    // The start did not move.
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(atStart[c], 0.0, 1e-12);
    CagdCrvFree(edited);
    CagdCrvFree(crv);
}

TEST(MRDecomp, RegionIsLocalOnAnOpenCurveAndWrapsOnAPeriodicOne)
{
    CagdCrvStruct *open = OpenCurve(16, 4);
    const VrnMdlrMRDecompStruct d = OpenDecomp(open);
    VPObjectStruct *region = VrnMdlrMRDecompRegion(d, open, 0, 0.5);
    ASSERT_NE(region, nullptr);
    double a, b;
    ASSERT_TRUE(CagdCrvDomain(region->U.Crvs, &a, &b));
    // Support 0: the knots of the curve's own spans around t (4 spans each side).
    EXPECT_GT(a, 0.2);
    EXPECT_LT(b, 0.8);
    EXPECT_LT(a, 0.5);
    EXPECT_GT(b, 0.5);
    EXPECT_EQ(region->U.Crvs->Pnext, nullptr);
    VPFreeObject(region);
    CagdCrvFree(open);

    CagdCrvStruct *closed = BspPeriodicCrvNew(8, 4, TRUE, CAGD_PT_E2_TYPE);
    BspKnotUniformPeriodic(8 + 3, 4, closed->KnotVector);
    for (int i = 0; i < 8; i++) {
        closed->Points[1][i] = std::cos(i * M_PI / 4);
        closed->Points[2][i] = std::sin(i * M_PI / 4);
    }
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(closed, &t0, &t1));
    const VrnMdlrMRDecompStruct pd =
        VrnMdlrMRDecompBuild(closed->Length + 3, 4, true, closed->KnotVector);
    // Near the start, the support runs back over the seam: two pieces, the
    // second at the end of the domain.
    VPObjectStruct *wrap = VrnMdlrMRDecompRegion(pd, closed, 0, t0 + 0.01);
    ASSERT_NE(wrap, nullptr);
    const CagdCrvStruct *first = wrap->U.Crvs;
    ASSERT_NE(first->Pnext, nullptr);
    ASSERT_TRUE(CagdCrvDomain(first, &a, &b));
    EXPECT_NEAR(a, t0, 1e-12);
    ASSERT_TRUE(CagdCrvDomain(first->Pnext, &a, &b));
    EXPECT_NEAR(b, t1, 1e-12);
    EXPECT_GT(a, t0 + 0.5 * (t1 - t0));
    VPFreeObject(wrap);
    CagdCrvFree(closed);
}

} // namespace
