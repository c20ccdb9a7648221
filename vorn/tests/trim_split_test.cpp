// Cutting trimmed surfaces along iso-lines: the pieces' loops stay closed and
// enclose, by the even-odd rule, exactly the part of the trimmed region on
// their side (measured on a grid of cell centres that no straight boundary of
// these fixtures passes through).
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "crv_test_support.h"
#include "trim.h"

using namespace vorn_test;

namespace
{

struct TrimDeleter {
    void operator()(TrimSrfStruct *T) const { TrimSrfFreeList(T); }
};
using TrimSrf = std::unique_ptr<TrimSrfStruct, TrimDeleter>;

// A closed polyline in uv (order 2, E2) through the corners, back to the first.
CagdCrvStruct *Polyline(const std::vector<std::pair<double, double>> &Corners)
{
    const int n = static_cast<int>(Corners.size()) + 1;
    CagdCrvStruct *crv = BspCrvNew(n, 2, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(n, 2, crv->KnotVector);
    for (int i = 0; i < n; ++i) {
        const auto &p = Corners[static_cast<size_t>(i) % Corners.size()];
        crv->Points[1][i] = p.first;
        crv->Points[2][i] = p.second;
    }
    return crv;
}

// A flat surface over [0, 1]^2, Bezier or B-spline (its parameters kept by cuts).
CagdSrfStruct *Plane(bool BSpline)
{
    if (BSpline)
        return CagdPrimPlaneSrfOrderLen(0, 0, 1, 1, 0, 2, 3);
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 4; ++i) {
        srf->Points[1][i] = i % 2;
        srf->Points[2][i] = i / 2;
        srf->Points[3][i] = 0.0;
    }
    return srf;
}

TrimSrf MakeTrimSrf(CagdSrfStruct *Srf, std::vector<CagdCrvStruct *> Loops)
{
    for (size_t i = 0; i + 1 < Loops.size(); ++i)
        Loops[i]->Pnext = Loops[i + 1];
    return TrimSrf(TrimSrfNew2(Srf, Loops.front(), TRUE));
}

// The loops of a piece as polygons (each uv curve sampled), and whether every
// loop is closed: each segment starts where the previous one ends.
bool LoopPolygons(const TrimSrfStruct *T, std::vector<std::vector<std::array<double, 2>>> &Out)
{
    bool closed = true;
    for (const TrimCrvStruct *loop = T->TrimCrvList; loop != nullptr; loop = loop->Pnext) {
        std::vector<std::array<double, 2>> poly;
        double first[3] = {0, 0, 0}, last[3] = {0, 0, 0};
        bool started = false;
        for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
            double a, b, p[3];
            Domain(seg->UVCrv, a, b);
            CagdCrvEvalToE3(seg->UVCrv, a, p);
            if (started && std::hypot(p[0] - last[0], p[1] - last[1]) > 1e-12)
                closed = false;
            if (!started)
                std::copy(p, p + 3, first), started = true;
            if (seg->UVCrv->Order == 2) {
                // A polyline: its control points are its corners.
                for (int i = 0; i + 1 < seg->UVCrv->Length; ++i) {
                    CagdCoerceToE3(p, seg->UVCrv->Points, i, seg->UVCrv->PType);
                    poly.push_back({p[0], p[1]});
                }
            }
            else {
                for (int i = 0; i < 120; ++i) {
                    CagdCrvEvalToE3(seg->UVCrv, a + (b - a) * i / 120, p);
                    poly.push_back({p[0], p[1]});
                }
            }
            CagdCrvEvalToE3(seg->UVCrv, b, last);
        }
        if (std::hypot(first[0] - last[0], first[1] - last[1]) > 1e-12)
            closed = false;
        Out.push_back(poly);
    }
    return closed;
}

// Even-odd area of the loops over [U0, U1] x [0, 1] from N x N cell centres.
double EvenOddArea(const TrimSrfStruct *T, double U0, double U1, int N, bool *Closed)
{
    std::vector<std::vector<std::array<double, 2>>> polys;
    *Closed = LoopPolygons(T, polys);
    int inside = 0;
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            const double x = U0 + (U1 - U0) * (i + 0.5) / N, y = (j + 0.5) / N;
            bool in = false;
            for (const auto &poly : polys)
                for (size_t k = 0; k < poly.size(); ++k) {
                    const auto &p = poly[k], &q = poly[(k + 1) % poly.size()];
                    if ((p[1] > y) != (q[1] > y) &&
                        x < p[0] + (y - p[1]) * (q[0] - p[0]) / (q[1] - p[1]))
                        in = !in;
                }
            inside += in ? 1 : 0;
        }
    return inside * (U1 - U0) / (static_cast<double>(N) * N);
}

struct SplitCase {
    const char *Name;
    bool BSpline;
};

class TrimSplit : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(TrimSplit, HoleAcrossTheCutLeavesEachSideItsShare)
{
    const bool bspline = GetParam().BSpline;
    TrimSrf t = MakeTrimSrf(Plane(bspline),
                            {Polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}),
                             Polyline({{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}})});
    ASSERT_TRUE(t);
    TrimSrf pieces(TrimSrfSubdivAtParam(t.get(), 0.5, CAGD_CONST_U_DIR));
    ASSERT_TRUE(pieces && pieces->Pnext);
    // Bezier pieces are again over [0, 1]: their uv curves are scaled with them.
    const double scale = bspline ? 1.0 : 2.0;
    const double ranges[2][2] = {{0, 0.5 * scale}, {bspline ? 0.5 : 0.0, 1.0}};
    int side = 0;
    for (const TrimSrfStruct *p = pieces.get(); p != nullptr; p = p->Pnext, ++side) {
        bool closed = false;
        const double area = EvenOddArea(p, ranges[side][0], ranges[side][1], 200, &closed);
        EXPECT_TRUE(closed) << side;
        EXPECT_NEAR(area, 0.375 * scale, 1e-12) << side;
        double u0, u1, v0, v1;
        ASSERT_TRUE(TrimSrfDomain(p, &u0, &u1, &v0, &v1));
        EXPECT_DOUBLE_EQ(u0, bspline ? 0.5 * side : 0.0);
        EXPECT_DOUBLE_EQ(u1, bspline ? 0.5 + 0.5 * side : 1.0);
    }
}

TEST_P(TrimSplit, RegionBetweenTwoCutsAcrossTheHole)
{
    const bool bspline = GetParam().BSpline;
    TrimSrf t = MakeTrimSrf(Plane(bspline),
                            {Polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}),
                             Polyline({{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}})});
    ASSERT_TRUE(t);
    TrimSrf region(TrimSrfRegionFromTrimSrf(t.get(), 0.75, 0.25, CAGD_CONST_V_DIR));
    ASSERT_TRUE(region);
    EXPECT_EQ(region->Pnext, nullptr);
    // Along v the region's uv y runs over [0.25, 0.75], or [0, 1] for a Bezier.
    TrimSrf swapped(TrimSrfReverse2(region.get()));
    ASSERT_TRUE(swapped);
    bool closed = false;
    const double area = EvenOddArea(swapped.get(), bspline ? 0.25 : 0.0, bspline ? 0.75 : 1.0,
                                    200, &closed);
    EXPECT_TRUE(closed);
    // The strip v in [0.25, 0.75] less the hole's full width 0.5: 0.5 - 0.25.
    EXPECT_NEAR(area, bspline ? 0.25 : 0.5, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrimSplit,
                         ::testing::Values(SplitCase{"BSpline", true}, SplitCase{"Bezier", false}),
                         [](const auto &Info) { return std::string(Info.param.Name); });

TEST(TrimSplitOneSide, ALoopOnOneSideGivesOnePiece)
{
    TrimSrf t = MakeTrimSrf(Plane(true), {Polyline({{0.1, 0.1}, {0.3, 0.1}, {0.2, 0.4}})});
    ASSERT_TRUE(t);
    TrimSrf pieces(TrimSrfSubdivAtParam(t.get(), 0.5, CAGD_CONST_U_DIR));
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->Pnext, nullptr);
    double u0, u1, v0, v1;
    ASSERT_TRUE(TrimSrfDomain(pieces.get(), &u0, &u1, &v0, &v1));
    EXPECT_DOUBLE_EQ(u1, 0.5);
    bool closed = false;
    EXPECT_NEAR(EvenOddArea(pieces.get(), 0, 0.5, 200, &closed), 0.03, 2e-3);
    EXPECT_TRUE(closed);
}

TEST(TrimSplitCircle, RationalLoopIsCutWhereItCrosses)
{
    const double centre[3] = {0.5, 0.5, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 0.25);
    ASSERT_NE(circle, nullptr);
    TrimSrf t = MakeTrimSrf(Plane(true), {Polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), circle});
    ASSERT_TRUE(t);
    TrimSrf pieces(TrimSrfSubdivAtParam(t.get(), 0.4, CAGD_CONST_U_DIR));
    ASSERT_TRUE(pieces && pieces->Pnext);
    // Left: 0.4 less the circular segment of the hole left of u = 0.4 (d = 0.1).
    const double r = 0.25, d = 0.1;
    const double segment = r * r * std::acos(d / r) - d * std::sqrt(r * r - d * d);
    bool closed = false;
    EXPECT_NEAR(EvenOddArea(pieces.get(), 0, 0.4, 200, &closed), 0.4 - segment, 2e-3);
    EXPECT_TRUE(closed);
    EXPECT_NEAR(EvenOddArea(pieces->Pnext, 0.4, 1, 200, &closed),
                0.6 - (M_PI * r * r - segment), 2e-3);
    EXPECT_TRUE(closed);
}

TEST(TrimAffine, DomainAndLoopsMoveTogether)
{
    TrimSrf t = MakeTrimSrf(Plane(true), {Polyline({{0.25, 0.25}, {0.75, 0.25}, {0.5, 0.75}})});
    ASSERT_TRUE(t);
    TrimSrf moved(TrimAffineTransTrimSrf(t.get(), 2, 4, -1, 0));
    ASSERT_TRUE(moved);
    double u0, u1, v0, v1;
    ASSERT_TRUE(TrimSrfDomain(moved.get(), &u0, &u1, &v0, &v1));
    EXPECT_DOUBLE_EQ(u0, 2);
    EXPECT_DOUBLE_EQ(u1, 4);
    EXPECT_DOUBLE_EQ(v0, -1);
    EXPECT_DOUBLE_EQ(v1, 0);
    const CagdCrvStruct *uv = moved->TrimCrvList->TrimCrvSegList->UVCrv;
    EXPECT_DOUBLE_EQ(uv->Points[1][2], 3.0);  // 0.5 -> 2 + 2 * 0.5
    EXPECT_DOUBLE_EQ(uv->Points[2][2], -0.25); // 0.75 -> -1 + 0.75
}

} // namespace
