// The convex hull and the smallest circle of plane points against CGAL's
// convex_hull_2 (exact predicates) and Min_circle_2 on the same points: the
// same corners in the same order, the same circle (1e-12 of the size). The
// sets reach the large-input paths (the sort, the octagon that drops inner
// points) and the ones doubles cannot settle: points on a circle, rounded
// points of a line, duplicates, ties in x, signed zeros.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized" // inside Min_circle_2
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Min_circle_2.h>
#include <CGAL/Min_circle_2_traits_2.h>
#include <CGAL/convex_hull_2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom_hulls.h"

namespace {

using Epick = CGAL::Exact_predicates_inexact_constructions_kernel;
// Exact constructions: CGAL's double traits give a NaN circle on the integer
// grid in some random orders.
using Cart = CGAL::Exact_predicates_exact_constructions_kernel;
using CgalCircle = CGAL::Min_circle_2<CGAL::Min_circle_2_traits_2<Cart>>;
using Pt = std::array<double, 2>;

struct Set {
    std::string Name;
    std::vector<Pt> Pts;
};

std::vector<Set> Sets()
{
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> u(-1, 1), a(0, 6.283185307179586);
    std::uniform_int_distribution<int> g(-20, 20);
    std::vector<Set> s;
    s.push_back({"square, large", {}});
    for (int i = 0; i < 20000; i++)
        s.back().Pts.push_back({u(rng), u(rng)});
    s.push_back({"square, small", {}});
    for (int i = 0; i < 200; i++)
        s.back().Pts.push_back({u(rng), u(rng)});
    s.push_back({"on a circle", {}});
    for (int i = 0; i < 20000; i++) {
        const double t = a(rng);
        s.back().Pts.push_back({5 + 3 * std::cos(t), -2 + 3 * std::sin(t)});
    }
    // Integer points: many duplicates, ties in x and points inside edges.
    s.push_back({"integer grid", {}});
    for (int i = 0; i < 10000; i++)
        s.back().Pts.push_back({static_cast<double>(g(rng)), static_cast<double>(g(rng))});
    // Rounded points of one line, and a few off it on both sides.
    s.push_back({"nearly a line", {}});
    for (int i = 0; i < 6000; i++) {
        const double x = u(rng);
        s.back().Pts.push_back({x, 0.1 + x / 3});
    }
    s.back().Pts.push_back({0.2, 0.1 + 0.2 / 3 + 1e-9});
    s.back().Pts.push_back({-0.4, 0.1 - 0.4 / 3 - 1e-9});
    s.push_back({"one line", {{0, 0}, {3, 3}, {1, 1}, {2, 2}, {3, 3}}});
    s.push_back({"one point", {{1.5, -2}, {1.5, -2}, {1.5, -2}}});
    s.push_back({"signed zeros", {{-0.0, 1}, {0.0, -1}, {1, 0}, {-1, 0}, {0.0, 0.5}, {-0.0, -0.5}}});
    return s;
}

TEST(HullsAgainstCgal, SameCornersInOrderAndSameCircle)
{
    for (const Set &set : Sets()) {
        SCOPED_TRACE(set.Name);
        const int n = static_cast<int>(set.Pts.size());
        std::vector<Epick::Point_2> in;
        std::vector<Cart::Point_2> inc;
        double size = 0;
        for (const Pt &p : set.Pts) {
            in.emplace_back(p[0], p[1]);
            inc.emplace_back(p[0], p[1]);
            size = std::max({size, std::fabs(p[0]), std::fabs(p[1])});
        }
        std::vector<Epick::Point_2> expected;
        CGAL::convex_hull_2(in.begin(), in.end(), std::back_inserter(expected));
        std::vector<Pt> hull = set.Pts;
        int m = n;
        ASSERT_TRUE(GMConvexHull(reinterpret_cast<double (*)[2]>(hull.data()), &m));
        ASSERT_EQ(m, static_cast<int>(expected.size()));
        for (int i = 0; i < m; i++) {
            EXPECT_EQ(hull[i][0], expected[i].x()) << i;
            EXPECT_EQ(hull[i][1], expected[i].y()) << i;
        }

        const CgalCircle circle(inc.begin(), inc.end(), true);
        double c[2], r = -1;
        ASSERT_TRUE(GMMinSpanCirc(reinterpret_cast<const double (*)[2]>(set.Pts.data()), n, c, &r));
        EXPECT_NEAR(c[0], CGAL::to_double(circle.circle().center().x()), 1e-12 * size);
        EXPECT_NEAR(c[1], CGAL::to_double(circle.circle().center().y()), 1e-12 * size);
        EXPECT_NEAR(r, std::sqrt(CGAL::to_double(circle.circle().squared_radius())), 1e-12 * size);
    }
}

} // namespace
