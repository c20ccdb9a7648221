// NC contour and pocket tool paths against the region they machine: rings at
// the tool radius from the wall, no reachable point farther than the step
// over from a ring, holes kept clear, curves followed within the tolerance.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "attr.h"
#include "cagd.h"
#include "user_nc_path.h"
#include "vp.h"

namespace {

using Pt = std::array<double, 2>;
using Loop = std::vector<Pt>;

VPPolygonStruct *Polyline(const Loop &L, bool Close, VPPolygonStruct *Next)
{
    VPVertexStruct *head = nullptr, *tail = nullptr;
    for (std::size_t i = 0; i < L.size() + (Close ? 1 : 0); ++i) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        v->Coord[0] = L[i % L.size()][0];
        v->Coord[1] = L[i % L.size()][1];
        v->Coord[2] = 0.0;
        (tail != nullptr ? tail->Pnext : head) = v;
        tail = v;
    }
    return VPAllocPolygon(0, head, Next);
}

VPObjectStruct *Region(const std::vector<Loop> &Loops, bool Close = true)
{
    VPPolygonStruct *pl = nullptr;
    for (auto l = Loops.rbegin(); l != Loops.rend(); ++l)
        pl = Polyline(*l, Close, pl);
    return VPGenPOLYLINEObject(pl);
}

std::vector<Loop> Rings(const VPObjectStruct *Path, std::vector<int> *Index = nullptr)
{
    std::vector<Loop> rings;
    for (const VPPolygonStruct *p = Path->U.Pl; p != nullptr; p = p->Pnext) {
        Loop l;
        for (const VPVertexStruct *v = p->PVertex; v != nullptr; v = v->Pnext)
            l.push_back({v->Coord[0], v->Coord[1]});
        rings.push_back(l);
        if (Index != nullptr)
            Index->push_back(AttrGetIntAttrib(p->Attr, "ring"));
    }
    return rings;
}

double SegDist(const Pt &P, const Pt &A, const Pt &B)
{
    const double dx = B[0] - A[0], dy = B[1] - A[1], l2 = dx * dx + dy * dy;
    const double t =
        l2 > 0 ? std::clamp(((P[0] - A[0]) * dx + (P[1] - A[1]) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(P[0] - A[0] - t * dx, P[1] - A[1] - t * dy);
}

// Distance to a set of chains (closed loops when Close).
double Dist(const Pt &P, const std::vector<Loop> &Chains, bool Close)
{
    double d = 1e300;
    for (const Loop &l : Chains)
        for (std::size_t i = 0; i + (Close ? 0 : 1) < l.size(); ++i)
            d = std::min(d, SegDist(P, l[i], l[(i + 1) % l.size()]));
    return d;
}

bool Inside(const std::vector<Loop> &Loops, const Pt &P)
{
    bool in = false;
    for (const Loop &l : Loops)
        for (std::size_t i = 0, j = l.size() - 1; i < l.size(); j = i++)
            if ((l[i][1] > P[1]) != (l[j][1] > P[1]) &&
                P[0] < (l[j][0] - l[i][0]) * (P[1] - l[i][1]) / (l[j][1] - l[i][1]) + l[i][0])
                in = !in;
    return in;
}

const Loop kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Loop kHole = {{4, 4}, {4, 6}, {6, 6}, {6, 4}};
const Loop kEll = {{0, 0}, {8, 0}, {8, 3}, {3, 3}, {3, 8}, {0, 8}};

// The vertices of a ring, as a sorted set for comparison.
std::vector<Pt> Corners(Loop L)
{
    L.pop_back(); // the closing copy
    std::sort(L.begin(), L.end());
    return L;
}

TEST(NCToolPath, ContourOfASquareIsItsOffsetSquareInsideOrOutside)
{
    VPObjectStruct *sq = Region({kSquare});
    struct {
        int side;
        std::vector<Pt> want;
    } cases[] = {{0, {{1, 1}, {1, 9}, {9, 1}, {9, 9}}}, {1, {{-1, -1}, {-1, 11}, {11, -1}, {11, 11}}}};
    for (const auto &c : cases) {
        VPObjectStruct *path = UserNCContourToolPath(sq, 1.0, 2.5, 1e-3, c.side);
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(VP_IS_POLYLINE_OBJ(path));
        const auto rings = Rings(path);
        ASSERT_EQ(rings.size(), 1u);
        const auto got = Corners(rings[0]);
        ASSERT_EQ(got.size(), 4u) << "side " << c.side;
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 2; ++k)
                EXPECT_NEAR(got[i][k], c.want[i][k], 1e-9);
        EXPECT_EQ(path->U.Pl->PVertex->Coord[2], 2.5);
        VPFreeObject(path);
    }
    VPFreeObject(sq);
}

TEST(NCToolPath, ContourOfACircleCurveFollowsItWithinTheTolerance)
{
    const double centre[3] = {1, 2, 0};
    VPObjectStruct *circ = VPGenCRVObject(BspCrvCreateCircle(centre, 5.0));
    VPObjectStruct *path = UserNCContourToolPath(circ, 1.0, 0.0, 1e-3, 0);
    ASSERT_NE(path, nullptr);
    const auto rings = Rings(path);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_GT(rings[0].size(), 20u);
    for (const Pt &p : rings[0]) {
        // Vertices of the inset of the inscribed polygon: between the
        // inset circle less the tolerance and the inset circle.
        const double r = std::hypot(p[0] - 1, p[1] - 2);
        EXPECT_LE(r, 4.0 + 1e-9);
        EXPECT_GE(r, 4.0 - 2e-3);
    }
    VPFreeObject(path);
    VPFreeObject(circ);
}

// Every ring of every pocket keeps the tool radius from the walls (the wall
// ring exactly at it, the others farther), stays inside the region, and
// every point the cutter's centre can reach is within the step over of a
// ring.
TEST(NCToolPath, PocketRingsClearTheRegionWithinTheStepOver)
{
    struct {
        const char *name;
        std::vector<Loop> loops;
        double radius, step;
    } cases[] = {{"square", {kSquare}, 0.5, 0.8},
                 {"square with a hole", {kSquare, kHole}, 0.5, 0.7},
                 {"L (reflex corner)", {kEll}, 0.4, 0.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        VPObjectStruct *region = Region(c.loops);
        VPObjectStruct *path = UserNCPocketToolPath(region, c.radius, c.step, 0.0, 1e-3, 0, 0);
        ASSERT_NE(path, nullptr);
        std::vector<int> index;
        const auto rings = Rings(path, &index);
        ASSERT_GE(rings.size(), 2u);
        EXPECT_EQ(index.front(), 0);
        EXPECT_TRUE(std::is_sorted(index.begin(), index.end()));
        // Points along every ring, by the ring's index.
        double wallMin = 1e300, wallMax = 0;
        for (std::size_t r = 0; r < rings.size(); ++r)
            for (std::size_t i = 0; i + 1 < rings[r].size(); ++i)
                for (int s = 0; s < 10; ++s) {
                    const Pt &a = rings[r][i], &b = rings[r][i + 1];
                    const Pt p = {a[0] + (b[0] - a[0]) * s / 10, a[1] + (b[1] - a[1]) * s / 10};
                    EXPECT_TRUE(Inside(c.loops, p));
                    const double d = Dist(p, c.loops, true);
                    EXPECT_GE(d, c.radius + index[r] * c.step - 1e-9);
                    if (index[r] == 0) {
                        wallMin = std::min(wallMin, d);
                        wallMax = std::max(wallMax, d);
                    }
                }
        EXPECT_NEAR(wallMin, c.radius, 1e-9);
        // Off the corners the wall ring runs at the radius (mitered corners
        // only stand farther off at reflex vertices).
        EXPECT_LT(wallMax, c.radius * std::sqrt(2.0) + 1e-9);
        int reachable = 0;
        for (double x = 0.01; x < 10; x += 0.05)
            for (double y = 0.013; y < 10; y += 0.05) {
                const Pt p = {x, y};
                if (!Inside(c.loops, p) || Dist(p, c.loops, true) < c.radius)
                    continue;
                ++reachable;
                ASSERT_LE(Dist(p, rings, false), c.step + 1e-9) << x << " " << y;
            }
        EXPECT_GT(reachable, 1000);
        VPFreeObject(path);
        VPFreeObject(region);
    }
}

TEST(NCToolPath, PocketOrderAndRingLimit)
{
    VPObjectStruct *sq = Region({kSquare});
    // Insets 1, 2, 3, 4 of [0, 10]^2: squares of half-size 4, 3, 2, 1.
    VPObjectStruct *all = UserNCPocketToolPath(sq, 1.0, 1.0, 0.0, 0, 1, 0);
    VPObjectStruct *two = UserNCPocketToolPath(sq, 1.0, 1.0, 0.0, 0, 0, 2);
    ASSERT_NE(all, nullptr);
    ASSERT_NE(two, nullptr);
    std::vector<int> ia, it;
    const auto ra = Rings(all, &ia), rt = Rings(two, &it);
    EXPECT_EQ(ia, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(it, (std::vector<int>{0, 1}));
    for (std::size_t r = 0; r < ra.size(); ++r) {
        const double h = 4 - ia[r];
        for (const Pt &p : ra[r])
            EXPECT_NEAR(std::max(std::fabs(p[0] - 5), std::fabs(p[1] - 5)), h, 1e-9);
    }
    VPFreeObject(all);
    VPFreeObject(two);
    VPFreeObject(sq);
}

TEST(NCToolPath, BadInputIsReportedWithNoPath)
{
    VPObjectStruct *sq = Region({kSquare});
    VPObjectStruct *open = Region({kSquare}, false);
    VPObjectStruct *num = VPGenNUMValObject(3.0);
    EXPECT_EQ(UserNCContourToolPath(sq, 0.0, 0, 0, 0), nullptr);
    EXPECT_EQ(UserNCContourToolPath(sq, 1.0, 0, 0, 2), nullptr);
    EXPECT_EQ(UserNCContourToolPath(open, 1.0, 0, 0, 0), nullptr);
    EXPECT_EQ(UserNCContourToolPath(num, 1.0, 0, 0, 0), nullptr);
    EXPECT_EQ(UserNCContourToolPath(sq, 6.0, 0, 0, 0), nullptr); // wider than the pocket
    EXPECT_EQ(UserNCPocketToolPath(sq, 1.0, 0.0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(UserNCPocketToolPath(sq, 5.5, 1.0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(UserNCPocketToolPath(nullptr, 1.0, 1.0, 0, 0, 0, 0), nullptr);
    VPFreeObject(num);
    VPFreeObject(open);
    VPFreeObject(sq);
}

} // namespace
