// Random covers of a disc by circles and by turned squares: every point of
// the disc ends inside a copy (up to the sampling tolerance).
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "user_shape_cover.h"

namespace shape_cover_test {

struct P {
    double x, y;
};

std::vector<P> Ring(const CagdCrvStruct *C, int N)
{
    double t0, t1;
    CagdCrvDomain(C, &t0, &t1);
    std::vector<P> r;
    for (int i = 0; i < N; ++i) {
        double q[3];
        CagdCrvEvalToE3(C, t0 + (t1 - t0) * i / N, q);
        r.push_back({q[0], q[1]});
    }
    return r;
}

bool InsideOrNear(const std::vector<P> &R, const P &Q, double Tol)
{
    bool in = false;
    for (size_t i = 0, j = R.size() - 1; i < R.size(); j = i++) {
        const P &a = R[i], &b = R[j];
        if ((a.y > Q.y) != (b.y > Q.y) && Q.x < (b.x - a.x) * (Q.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
        const double ab = std::hypot(b.x - a.x, b.y - a.y);
        const double t = std::clamp(((Q.x - a.x) * (b.x - a.x) + (Q.y - a.y) * (b.y - a.y)) / (ab * ab), 0.0, 1.0);
        if (std::hypot(a.x + t * (b.x - a.x) - Q.x, a.y + t * (b.y - a.y) - Q.y) <= Tol)
            return true;
    }
    return in;
}

// Points spread at random over the unit disc, each inside some copy.
void ExpectDiscCovered(const CagdCrvStruct *Copies, double Tol)
{
    std::vector<std::vector<P>> rings;
    for (const CagdCrvStruct *c = Copies; c != nullptr; c = c->Pnext)
        rings.push_back(Ring(c, 400));
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    int tested = 0;
    while (tested < 3000) {
        const P q = {u(rng), u(rng)};
        if (std::hypot(q.x, q.y) > 1.0)
            continue;
        ++tested;
        bool covered = false;
        for (const auto &r : rings)
            if ((covered = InsideOrNear(r, q, Tol)))
                break;
        EXPECT_TRUE(covered) << q.x << " " << q.y;
    }
}

TEST(SCvrCoverSrf, CirclesCoverTheDisc)
{
    const double o[3] = {0, 0, 0};
    CagdCrvStruct *disc = BspCrvCreateCircle(o, 1.0);
    CagdCrvStruct *cover = UserSCvrCoverSrf(disc, nullptr, 0.3, 0.02, 0.0, 7, 0.0, 4.0);
    ASSERT_NE(cover, nullptr);
    int n = 0;
    for (const CagdCrvStruct *c = cover; c != nullptr; c = c->Pnext, ++n) {
        // A circle of radius 0.3 whose centre lies in the disc.
        const std::vector<P> r = Ring(c, 64);
        double cx = 0, cy = 0;
        for (int i = 0; i < 32; ++i) {
            cx += (r[i].x + r[i + 32].x) / 64;
            cy += (r[i].y + r[i + 32].y) / 64;
        }
        EXPECT_LE(std::hypot(cx, cy), 1.0 + 1e-9);
        for (const P &p : r)
            EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), 0.3, 1e-9);
    }
    // A disc of area pi needs at least pi / (pi 0.3^2), 12 circles.
    EXPECT_GE(n, 12);
    ExpectDiscCovered(cover, 0.02);
    CagdCrvFreeList(cover);
    // MaxShapes stops early.
    CagdCrvStruct *three = UserSCvrCoverSrf(disc, nullptr, 0.3, 0.02, 0.0, 7, 3.0, 4.0);
    int m = 0;
    for (const CagdCrvStruct *c = three; c != nullptr; c = c->Pnext)
        ++m;
    EXPECT_EQ(m, 3);
    CagdCrvFreeList(three);
    CagdCrvFree(disc);
}

TEST(SCvrCoverSrf, TurnedSquaresCoverTheDisc)
{
    const double o[3] = {0, 0, 0};
    CagdCrvStruct *disc = BspCrvCreateCircle(o, 1.0);
    // A closed linear square over [2, 4] x [1, 3]: moved to its centre, then
    // scaled by 0.2, so 0.4 a side.
    CagdCrvStruct *square = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    const double xy[5][2] = {{2, 1}, {4, 1}, {4, 3}, {2, 3}, {2, 1}};
    for (int i = 0; i < 5; ++i) {
        square->Points[1][i] = xy[i][0];
        square->Points[2][i] = xy[i][1];
    }
    BspKnotUniformOpen(5, 2, square->KnotVector);
    CagdCrvStruct *cover = UserSCvrCoverSrf(disc, square, 0.2, 0.02, 45.0, 3, 0.0, 3.0);
    ASSERT_NE(cover, nullptr);
    bool turned = false;
    for (const CagdCrvStruct *c = cover; c != nullptr; c = c->Pnext) {
        const std::vector<P> r = Ring(c, 4);
        EXPECT_NEAR(std::hypot(r[1].x - r[0].x, r[1].y - r[0].y), 0.4, 1e-9);
        turned |= std::fabs(r[1].y - r[0].y) > 1e-3;
    }
    EXPECT_TRUE(turned);
    ExpectDiscCovered(cover, 0.02);
    CagdCrvFreeList(cover);
    // An open curve is no region.
    CagdCrvStruct *open = BspCrvNew(2, 2, CAGD_PT_E2_TYPE);
    open->Points[1][1] = 1.0;
    BspKnotUniformOpen(2, 2, open->KnotVector);
    EXPECT_EQ(UserSCvrCoverSrf(open, nullptr, 0.3, 0.02, 0.0, 7, 0.0, 1.0), nullptr);
    CagdCrvFree(open);
    CagdCrvFree(square);
    CagdCrvFree(disc);
}

} // namespace
