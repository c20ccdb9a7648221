// Lists of curves, surfaces, trivariates and multivariates copied with
// another point type.
#include <gtest/gtest.h>

#include "coerce_lists.h"

namespace
{

// Fills coordinate c of point i with 10 c + i (times the weight 2 when rational).
template <class Rec> void Number(Rec *R, int Count)
{
    // Rational points are stored multiplied by their weight: point 1, coordinate 2 is 21, kept as
    // 42 with weight 2.
    const bool rational = CAGD_IS_RATIONAL_PT(R->PType);
    for (int i = 0; i < Count; i++) {
        if (rational)
            R->Points[0][i] = 2;
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(R->PType); c++)
            R->Points[c][i] = (10.0 * c + i) * (rational ? 2 : 1);
    }
}

// Point i of R as Euclidean coordinates 1..4 (0 beyond the type's).
template <class Rec> void ExpectRaised(const Rec *R, int Count, CagdPointType PType)
{
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R->PType, PType);
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    for (int i = 0; i < Count; i++) {
        const double w = rational ? R->Points[0][i] : 1;
        // Three coordinates are fixed here because the raised sources have three. PType must have
        // at least four, or Points[4] below is not there to read.
        for (int c = 1; c <= 3; c++)
            EXPECT_DOUBLE_EQ(R->Points[c][i] / w, 10.0 * c + i) << i << " " << c;
        EXPECT_EQ(R->Points[4][i], 0.0) << i;
    }
}

TEST(CoerceListsTest, EveryKindRaisedToFourCoordinatesKeepsPointsAndZeroFillsTheNewOne)
{
    for (const bool rational : {false, true}) {
        const CagdPointType from = rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
        const CagdPointType to = rational ? CAGD_PT_P4_TYPE : CAGD_PT_E4_TYPE;

        CagdCrvStruct *crvs = BzrCrvNew(3, from);
        // Two curves in the list show that the conversion follows Pnext and ends the new list with
        // null.
        crvs->Pnext = BzrCrvNew(3, from);
        Number(crvs, 3);
        Number(crvs->Pnext, 3);
        CagdCrvStruct *c4 = CagdCoerceCrvsTo(crvs, to);
        ExpectRaised(c4, 3, to);
        ASSERT_NE(c4->Pnext, nullptr);
        ExpectRaised(c4->Pnext, 3, to);
        EXPECT_EQ(c4->Pnext->Pnext, nullptr);
        CagdCrvFreeList(c4);
        CagdCrvFreeList(crvs);

        CagdSrfStruct *srf = BzrSrfNew(2, 3, from);
        // Count is the whole mesh: 2 x 3 = 6 here, 2 x 2 x 3 = 12 for the trivariate and 2^4 = 16
        // for the multivariate.
        Number(srf, 6);
        CagdSrfStruct *s4 = CagdCoerceSrfsTo(srf, to);
        ExpectRaised(s4, 6, to);
        CagdSrfFreeList(s4);
        CagdSrfFree(srf);

        TrivTVStruct *tv = TrivBzrTVNew(2, 2, 3, from);
        Number(tv, 12);
        TrivTVStruct *t4 = TrivCoerceTVsTo(tv, to);
        ExpectRaised(t4, 12, to);
        EXPECT_EQ(t4->WLength, 3);
        TrivTVFreeList(t4);
        TrivTVFree(tv);

        const int lengths[4] = {2, 2, 2, 2};
        MvarMVStruct *mv = MvarBzrMVNew(4, lengths, from);
        Number(mv, 16);
        MvarMVStruct *m4 = MvarCoerceMVsTo(mv, to);
        ExpectRaised(m4, 16, to);
        MvarMVFreeList(m4);
        MvarMVFree(mv);
    }
}

TEST(CoerceListsTest, RationalToEuclideanDividesAndBadInputIsRefused)
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_P2_TYPE);
    Number(tv, 8);
    TrivTVStruct *e2 = TrivCoerceTVsTo(tv, CAGD_PT_E2_TYPE);
    ASSERT_NE(e2, nullptr);
    // A Euclidean type has no weight array, so slot 0 is null.
    EXPECT_EQ(e2->Points[0], nullptr);
    // Point 5, coordinate 2 is 10 * 2 + 5 = 25, stored as 50 with weight 2; the conversion divides
    // it back to 25.
    EXPECT_DOUBLE_EQ(e2->Points[2][5], 25);
    TrivTVFree(e2);
    // A refused type returns null and leaves the source to its owner, which frees it next.
    EXPECT_EQ(TrivCoerceTVsTo(tv, static_cast<CagdPointType>(1)), nullptr);
    TrivTVFree(tv);
    EXPECT_EQ(CagdCoerceCrvsTo(nullptr, CAGD_PT_E4_TYPE), nullptr);
    EXPECT_EQ(MvarCoerceMVsTo(nullptr, CAGD_PT_E4_TYPE), nullptr);
}

} // namespace
