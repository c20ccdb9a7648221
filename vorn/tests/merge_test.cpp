// Merged freeforms evaluate to their pieces on the pieces' parts of the
// domain; polylines and points merge where they meet.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "geom.h"
#include "mvar.h"
#include "srf_test_support.h"
#include "vp.h"

using namespace vorn_test;

namespace
{

// Checks merged surfaces, multivariates, polylines and point sets against values that follow from
// their inputs. The surface test evaluates the merged result and its pieces at matching
// parameters, while the multivariate test compares control points and knots with numbers worked
// out by hand. The last test joins loose segments whose order and direction are mixed up, then
// groups nearby points. Results are held by smart pointers with the library's own free functions,
// except the point map, which is freed by hand.
TEST(SrfMerge, PiecesOfDifferentOrdersAndKnotsMergeExactly)
{
    Srf a = RandomBspSrf(3, 2, 4, 3, false, EndCond::Open, 5u);
    Srf b = RandomBspSrf(2, 4, 3, 5, true, EndCond::Float, 6u);
    ASSERT_TRUE(a && b);
    for (VornBType discont : {FALSE, TRUE}) {
        // Kept edges: the surfaces are merged as they are; shared edges only
        // move the joint, so compare away from it.
        Srf m(CagdMergeSrfSrf(a.get(), b.get(), CAGD_CONST_U_DIR, !discont, discont));
        ASSERT_TRUE(m);
        double mu0, mu1, mv0, mv1, au0, au1, av0, av1, bu0, bu1, bv0, bv1;
        SrfDomainOf(m.get(), mu0, mu1, mv0, mv1);
        SrfDomainOf(a.get(), au0, au1, av0, av1);
        SrfDomainOf(b.get(), bu0, bu1, bv0, bv1);
        EXPECT_DOUBLE_EQ(mu0, au0);
        // b's domain is moved to start where a's ends, so its length is added and not its end
        // value.
        EXPECT_NEAR(mu1, au1 + (bu1 - bu0), 1e-12);
        if (!discont)
            continue;
        // Each piece on its part of the domain (the joint itself belongs to b).
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j <= 8; ++j) {
                // s takes cell midpoints, from 1/18 to 17/18, and so stays off the joint; t
                // includes both ends.
                const double s = (i + 0.5) / 9, t = j / 8.0;
                double p[3], q[3];
                ASSERT_TRUE(SrfE3(a.get(), au0 + s * (au1 - au0), av0 + t * (av1 - av0), p));
                ASSERT_TRUE(SrfE3(m.get(), au0 + s * (au1 - au0), mv0 + t * (mv1 - mv0), q));
                EXPECT_LT(Dist(p, q), 1e-12);
                ASSERT_TRUE(SrfE3(b.get(), bu0 + s * (bu1 - bu0), bv0 + t * (bv1 - bv0), p));
                // The same s, measured from the joint: b's start bu0 corresponds to au1 in the
                // merged surface.
                ASSERT_TRUE(SrfE3(m.get(), au1 + s * (bu1 - bu0), mv0 + t * (mv1 - mv0), q));
                EXPECT_LT(Dist(p, q), 1e-12);
            }
    }
}

TEST(MvMerge, SlicesAreAveragedOrKept)
{
    const int lengths[2] = {3, 2}, orders[2] = {2, 2};
    std::unique_ptr<MvarMVStruct, void (*)(MvarMVStruct *)> a(
        MvarBspMVNew(2, lengths, orders, CAGD_PT_E1_TYPE), MvarMVFreeList),
        b(MvarBspMVNew(2, lengths, orders, CAGD_PT_E1_TYPE), MvarMVFreeList);
    for (int i = 0; i < 6; ++i) {
        // The first direction runs fastest, so a holds the rows 0 1 2 and 3 4 5.
        a->Points[1][i] = i;
        b->Points[1][i] = 10 + i;
    }
    std::unique_ptr<MvarMVStruct, void (*)(MvarMVStruct *)> shared(
        MvarMergeMVMV(a.get(), b.get(), 0, FALSE), MvarMVFreeList);
    ASSERT_TRUE(shared);
    // 3 + 3 - 1 = 5, as the two slices that meet are averaged into one.
    EXPECT_EQ(shared->Lengths[0], 5);
    // Row v = 0: a 0 1 2, b 10 11 12 -> 0 1 (2 + 10) / 2 11 12.
    const double row[5] = {0, 1, 6, 11, 12};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(shared->Points[1][i], row[i]);
    std::unique_ptr<MvarMVStruct, void (*)(MvarMVStruct *)> kept(
        MvarMergeMVMV(a.get(), b.get(), 1, TRUE), MvarMVFreeList);
    ASSERT_TRUE(kept);
    // With TRUE both meeting slices are kept: 2 + 2 = 4.
    EXPECT_EQ(kept->Lengths[1], 4);
    // Four points of order 2 take six knots. The joint is at 1 and the end, at index 5, is at 2,
    // so each piece covers one unit.
    EXPECT_DOUBLE_EQ(kept->KnotVectors[1][3], 1.0);
    EXPECT_DOUBLE_EQ(kept->KnotVectors[1][5], 2.0);
}

TEST(PolylineMerge, ScrambledPiecesJoinIntoOne)
{
    auto segment = [](double x0, double y0, double x1, double y1, VPPolygonStruct *Next) {
        // v1 is allocated first because v0 is linked to it as its successor.
        VPVertexStruct *v1 = VPAllocVertex2(nullptr), *v0 = VPAllocVertex2(v1);
        v0->Coord[0] = x0, v0->Coord[1] = y0, v1->Coord[0] = x1, v1->Coord[1] = y1;
        return VPAllocPolygon(0, v0, Next);
    };
    // (0,0)-(1,0), (2,1)-(1,0) reversed, (2,1)-(3,1), and a separate one far away.
    VPPolygonStruct *pls = segment(2, 1, 3, 1, segment(9, 9, 9, 8, nullptr));
    // Each new piece goes in front of the list, so the pieces are added from last to first.
    pls = segment(2, 1, 1, 0, pls);
    pls = segment(0, 0, 1, 0, pls);
    // Only the merged list is freed; pls is not used again after the call.
    std::unique_ptr<VPPolygonStruct, void (*)(VPPolygonStruct *)> merged(
        GMMergePolylines(pls, 1e-9), VPFreePolygonList);
    ASSERT_TRUE(merged);
    EXPECT_EQ(VPPolyListLen(merged.get()), 2);
    // Three segments have six vertices, and two joints each turn two of them into one, which
    // leaves four.
    EXPECT_EQ(VPVrtxListLen(merged->PVertex), 4);
    const double expected[4][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    int i = 0;
    for (const VPVertexStruct *v = merged->PVertex; v != nullptr; v = v->Pnext, ++i) {
        EXPECT_DOUBLE_EQ(v->Coord[0], expected[i][0]);
        EXPECT_DOUBLE_EQ(v->Coord[1], expected[i][1]);
    }

    const double pts[] = {0, 0, 5, 5, 1e-7, 0, 5, 5.1, 0, 1e-7};
    int *map = GMMergeFindSimilarPoints(pts, 2, 5, 1e-6);
    ASSERT_NE(map, nullptr);
    // An entry is the index of the first point in its group. Points 2 and 4 are 1e-7 away from
    // point 0, within the 1e-6 allowed; point 3 is 0.1 away from point 1 and stays alone.
    const int classes[5] = {0, 1, 0, 3, 0};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(map[k], classes[k]) << k;
    VornFree(map);
}

} // namespace
