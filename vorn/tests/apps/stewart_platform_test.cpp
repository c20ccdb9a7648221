// The Stewart platform's positions: every one meets the six rod and three
// edge lengths, the symmetric position of a symmetric platform is among
// them, each has its mirror image in the bottom's plane, and rods too short
// to meet give none.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "mvar.h"
#include "mvar_stewart.h"

namespace {

const double kS = std::sqrt(3.0) / 2;
// The equilateral triangle of circumradius 1 in z = 0.
const double kBottom[9] = {0, 1, 0, -kS, -0.5, 0, kS, -0.5, 0};

double Dist(const double *A, const double *B)
{
    return std::hypot(A[0] - B[0], A[1] - B[1], A[2] - B[2]);
}

std::vector<std::vector<double>> Solve(const double *Rods, const double *Edges, const int *Ends = nullptr)
{
    std::vector<std::vector<double>> out;
    MvarPtStruct *sols = MvarStewartPlatform2Solve(kBottom, Rods, Edges, Ends, 0.01, 1e-10);
    for (const MvarPtStruct *p = sols; p != nullptr; p = p->Pnext) {
        EXPECT_EQ(p->Dim, 9);
        out.emplace_back(p->Pt, p->Pt + 9);
    }
    MvarPtFreeList(sols);
    return out;
}

TEST(StewartPlatform, PositionsMeetEveryLength)
{
    const struct {
        double Rods[6], Edges[3];
    } cases[] = {
        {{1.5, 1.5, 1.5, 1.5, 1.5, 1.5}, {1.5, 1.5, 1.5}},
        {{1.2, 1.7, 1.4, 1.9, 1.3, 1.6}, {1.1, 1.6, 1.35}},
    };
    const int ends[6] = {0, 1, 1, 2, 2, 0};
    for (const auto &c : cases) {
        const auto sols = Solve(c.Rods, c.Edges);
        ASSERT_FALSE(sols.empty());
        for (const auto &s : sols) {
            const double *t[3] = {&s[0], &s[3], &s[6]};
            for (int r = 0; r < 6; ++r)
                EXPECT_NEAR(Dist(t[r / 2], kBottom + 3 * ends[r]), c.Rods[r], 1e-6) << r;
            for (int e = 0; e < 3; ++e)
                EXPECT_NEAR(Dist(t[e], t[(e + 1) % 3]), c.Edges[e], 1e-6) << e;
            // Its mirror image in the bottom's plane is a position too.
            bool mirrored = false;
            for (const auto &m : sols) {
                double d = 0;
                for (int k = 0; k < 9; ++k)
                    d = std::max(d, std::fabs(m[k] - (k % 3 == 2 ? -s[k] : s[k])));
                mirrored |= d < 1e-6;
            }
            EXPECT_TRUE(mirrored);
        }
    }
}

TEST(StewartPlatform, TheSymmetricPositionOfASymmetricPlatform)
{
    // All rods L, top edges E: T_j above the middle of its two bottom points'
    // side, at distance E / sqrt(3) from the axis and at the height h of
    // (E / sqrt(3) - 1/2)^2 + 3/4 + h^2 = L^2 (the side's half length is
    // sqrt(3) / 2, its middle 1/2 from the centre).
    const double L = 1.5, E = 1.5;
    const double rods[6] = {L, L, L, L, L, L}, edges[3] = {E, E, E};
    const double rho = E / std::sqrt(3.0);
    const double h = std::sqrt(L * L - 0.75 - (rho - 0.5) * (rho - 0.5));
    double expected[9];
    for (int j = 0; j < 3; ++j) {
        const double *a = kBottom + 3 * j, *b = kBottom + 3 * ((j + 1) % 3);
        const double mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2, m = std::hypot(mx, my);
        expected[3 * j] = rho * mx / m;
        expected[3 * j + 1] = rho * my / m;
        expected[3 * j + 2] = h;
    }
    bool found = false;
    for (const auto &s : Solve(rods, edges)) {
        double d = 0;
        for (int k = 0; k < 9; ++k)
            d = std::max(d, std::fabs(s[k] - expected[k]));
        found |= d < 1e-8;
    }
    EXPECT_TRUE(found);
}

TEST(StewartPlatform, RodsThatCannotMeetAndBadInputGiveNothing)
{
    const double shortRods[6] = {0.5, 0.5, 1.5, 1.5, 1.5, 1.5}, edges[3] = {1.5, 1.5, 1.5};
    EXPECT_TRUE(Solve(shortRods, edges).empty()) << "P1 and P2 are sqrt(3) apart";
    const double rods[6] = {1.5, 1.5, 1.5, 1.5, 1.5, 1.5};
    const double longEdges[3] = {10, 10, 10};
    EXPECT_TRUE(Solve(rods, longEdges).empty());
    const int sameEnds[6] = {0, 0, 1, 2, 2, 0};
    EXPECT_TRUE(Solve(rods, edges, sameEnds).empty()) << "a vertex held at one point by two rods";
    EXPECT_EQ(MvarStewartPlatform2Solve(kBottom, rods, edges, nullptr, 0.0, 1e-8), nullptr);
    const double negative[6] = {1.5, -1.5, 1.5, 1.5, 1.5, 1.5};
    EXPECT_EQ(MvarStewartPlatform2Solve(kBottom, negative, edges, nullptr, 0.01, 1e-8), nullptr);
}

TEST(StewartPlatform, ABoxKeepsThePositionsWhoseTopLiesInIt)
{
    // Every position has its mirror in z = 0 (the bottom's plane): a box above
    // the plane keeps exactly the positions wholly above it, a box below those
    // wholly below, and a box beside the platform none.
    const double rods[6] = {1.2, 1.7, 1.4, 1.9, 1.3, 1.6}, edges[3] = {1.1, 1.6, 1.35};
    const auto all = Solve(rods, edges);
    ASSERT_FALSE(all.empty());
    const double lo[3] = {-5, -5, 0}, hi[3] = {5, 5, 5}, below[3] = {5, 5, 0}, low[3] = {-5, -5, -5};
    const double far[3] = {10, 10, -5}, farHi[3] = {20, 20, 5};
    const struct {
        const double *Min, *Max;
        int Sign;
    } cases[] = {{lo, hi, 1}, {low, below, -1}, {far, farHi, 0}};
    for (const auto &c : cases) {
        size_t expected = 0;
        for (const auto &s : all)
            expected += c.Sign != 0 && s[2] * c.Sign > 0 && s[5] * c.Sign > 0 && s[8] * c.Sign > 0;
        MvarPtStruct *kept = MvarStewartPlatformSolveInBox(kBottom, rods, edges, c.Min, c.Max, 0.01, 1e-10);
        size_t n = 0;
        for (const MvarPtStruct *p = kept; p != nullptr; p = p->Pnext, ++n)
            for (int k = 0; k < 9; ++k) {
                EXPECT_GE(p->Pt[k], c.Min[k % 3] - 1e-10);
                EXPECT_LE(p->Pt[k], c.Max[k % 3] + 1e-10);
            }
        MvarPtFreeList(kept);
        EXPECT_EQ(n, expected) << c.Sign;
        if (c.Sign != 0) {
            EXPECT_GT(n, 0u);
        }
    }
    EXPECT_EQ(MvarStewartPlatformSolveInBox(kBottom, rods, edges, nullptr, hi, 0.01, 1e-10), nullptr);
}

} // namespace
