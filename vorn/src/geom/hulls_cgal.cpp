// Convex hulls and smallest circles of plane points, and smallest spheres on
// CGAL. The hull and the circle first drop the points surely inside the
// octagon of the extremes; the hull is a monotone chain over a radix sort
// with CGAL's exact turn predicate where doubles cannot tell; the circle is
// the incremental search in doubles. Nothing of CGAL, nor anything it
// throws, leaves this file.
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Min_sphere_of_spheres_d.h>
#include <CGAL/Min_sphere_of_spheres_d_traits_3.h>
#include <CGAL/Simple_cartesian.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "common/exception_guard.h"
#include "geom_hulls.h"

namespace
{

using HullKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using SpanKernel = CGAL::Simple_cartesian<double>;
using SphereTraits = CGAL::Min_sphere_of_spheres_d_traits_3<SpanKernel, double, CGAL::Tag_true>;
using MinSphere = CGAL::Min_sphere_of_spheres_d<SphereTraits>;

struct PlanePt {
    double X, Y;
};

// The sign of the turn a, b, c: the determinant in doubles when its error
// bound settles it, CGAL's exact predicate otherwise.
[[gnu::noinline]] int ExactOrient(const PlanePt &a, const PlanePt &b, const PlanePt &c)
{
    return static_cast<int>(CGAL::orientation(HullKernel::Point_2(a.X, a.Y),
                                              HullKernel::Point_2(b.X, b.Y),
                                              HullKernel::Point_2(c.X, c.Y)));
}

inline int Orient(const PlanePt &a, const PlanePt &b, const PlanePt &c)
{
    const double l = (a.X - c.X) * (b.Y - c.Y), r = (a.Y - c.Y) * (b.X - c.X), det = l - r;
    const double bound = 3.3306690738754716e-16 * (std::fabs(l) + std::fabs(r));
    if (det > bound)
        return 1;
    if (-det > bound)
        return -1;
    return ExactOrient(a, b, c);
}

// The points not surely inside the octagon of the extremes along x, y,
// x + y and x - y: every hull corner stays. Only a turn the double
// determinant proves left drops a point.
std::vector<PlanePt> HullCandidates(const double (*Pts)[2], int NumPts)
{
    int ext[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Support directions in counter-clockwise order, so the extremes make
    // a convex polygon in that order.
    static const double kDirs[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                                       {1, 0},  {1, 1},   {0, 1},  {-1, 1}};
    double best[8];
    for (int d = 0; d < 8; d++)
        best[d] = kDirs[d][0] * Pts[0][0] + kDirs[d][1] * Pts[0][1];
    for (int i = 1; i < NumPts; i++) {
        const double x = Pts[i][0], y = Pts[i][1];
        const double v[8] = {-x, -x - y, -y, x - y, x, x + y, y, y - x};
        for (int d = 0; d < 8; d++)
            if (v[d] > best[d])
                best[d] = v[d], ext[d] = i;
    }
    PlanePt poly[8];
    int m = 0;
    for (int d = 0; d < 8; d++) {
        const PlanePt p{Pts[ext[d]][0], Pts[ext[d]][1]};
        if (m == 0 || p.X != poly[m - 1].X || p.Y != poly[m - 1].Y)
            poly[m++] = p;
    }
    while (m > 1 && poly[m - 1].X == poly[0].X && poly[m - 1].Y == poly[0].Y)
        m--;
    std::vector<PlanePt> out;
    out.reserve(NumPts);
    if (m < 3) {
        for (int i = 0; i < NumPts; i++)
            out.push_back({Pts[i][0], Pts[i][1]});
        return out;
    }
    double ex[8], ey[8];
    for (int e = 0; e < m; e++) {
        const PlanePt &a = poly[e], &b = poly[(e + 1) % m];
        ex[e] = b.X - a.X, ey[e] = b.Y - a.Y;
    }
    for (int i = 0; i < NumPts; i++) {
        const double x = Pts[i][0], y = Pts[i][1];
        bool inside = true;
        for (int e = 0; e < m && inside; e++) {
            const double l = ex[e] * (y - poly[e].Y), r = ey[e] * (x - poly[e].X);
            inside = l - r > 4e-16 * (std::fabs(l) + std::fabs(r));
        }
        if (!inside)
            out.push_back({x, y});
    }
    return out;
}

// x + 0.0 makes -0 and +0 one key; the key's order is the order of x.
inline std::uint64_t XKey(double x)
{
    x += 0.0;
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return (b >> 63) != 0 ? ~b : b | 0x8000000000000000ull;
}

// By x then y: a radix sort on x (the large inputs), runs of equal x by y.
void SortXY(std::vector<PlanePt> &Pts)
{
    const std::size_t n = Pts.size();
    auto less = [](const PlanePt &a, const PlanePt &b) {
        return a.X < b.X || (a.X == b.X && a.Y < b.Y);
    };
    if (n < 4096) {
        std::sort(Pts.begin(), Pts.end(), less);
        return;
    }
    // All four digit counts in one pass, then one scatter per digit.
    std::vector<PlanePt> tmp(n);
    std::vector<std::uint32_t> count(4 << 16, 0);
    for (const PlanePt &p : Pts) {
        const std::uint64_t k = XKey(p.X);
        for (int d = 0; d < 4; d++)
            count[(d << 16) + ((k >> (16 * d)) & 0xffff)]++;
    }
    const std::uint64_t first = XKey(Pts[0].X);
    for (int d = 0; d < 4; d++) {
        std::uint32_t *c = count.data() + (d << 16);
        if (c[(first >> (16 * d)) & 0xffff] == n)
            continue; // every key has this digit
        std::uint32_t sum = 0;
        for (int b = 0; b < (1 << 16); b++) {
            const std::uint32_t k = c[b];
            c[b] = sum;
            sum += k;
        }
        for (const PlanePt &p : Pts)
            tmp[c[(XKey(p.X) >> (16 * d)) & 0xffff]++] = p;
        Pts.swap(tmp);
    }
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && Pts[j].X == Pts[i].X)
            j++;
        if (j - i > 1)
            std::sort(Pts.begin() + i, Pts.begin() + j, less);
        i = j;
    }
}

struct Circle {
    double X, Y, R2;
};

inline bool Outside(const Circle &c, const PlanePt &p)
{
    const double dx = p.X - c.X, dy = p.Y - c.Y;
    return dx * dx + dy * dy > c.R2 * (1 + 1e-14);
}

Circle Diameter(const PlanePt &a, const PlanePt &b)
{
    const double x = 0.5 * (a.X + b.X), y = 0.5 * (a.Y + b.Y);
    const double dx = a.X - x, dy = a.Y - y;
    return {x, y, dx * dx + dy * dy};
}

// The circle through three points; nearly collinear ones give the circle
// over the two farthest apart.
Circle Through(const PlanePt &a, const PlanePt &b, const PlanePt &c)
{
    const double bx = b.X - a.X, by = b.Y - a.Y, cx = c.X - a.X, cy = c.Y - a.Y;
    const double d = 2 * (bx * cy - by * cx);
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    if (std::fabs(d) <= 1e-14 * (b2 + c2)) {
        const double a3 = (b.X - c.X) * (b.X - c.X) + (b.Y - c.Y) * (b.Y - c.Y);
        if (a3 >= b2 && a3 >= c2)
            return Diameter(b, c);
        return b2 >= c2 ? Diameter(a, b) : Diameter(a, c);
    }
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    return {a.X + ux, a.Y + uy, ux * ux + uy * uy};
}

// The incremental smallest circle over points in random order.
Circle MinCircle(const std::vector<PlanePt> &P)
{
    Circle c{P[0].X, P[0].Y, 0};
    for (std::size_t i = 1; i < P.size(); i++) {
        if (!Outside(c, P[i]))
            continue;
        c = {P[i].X, P[i].Y, 0};
        for (std::size_t j = 0; j < i; j++) {
            if (!Outside(c, P[j]))
                continue;
            c = Diameter(P[i], P[j]);
            for (std::size_t k = 0; k < j; k++)
                if (Outside(c, P[k]))
                    c = Through(P[i], P[j], P[k]);
        }
    }
    return c;
}

// The incremental search over a random sample, grown by the points outside
// its circle until none is: each pass over all points is one cheap test, and
// the final circle, smallest for a subset and holding every point, is the
// smallest of all. The fixed seed keeps the answer repeatable.
Circle MinCircleOf(const double (*Pts)[2], int NumPts)
{
    std::mt19937_64 rng(0x5eed);
    auto shuffle = [&rng](std::vector<PlanePt> &v) {
        for (std::size_t i = v.size(); i > 1; i--)
            std::swap(v[i - 1], v[rng() % i]);
    };
    std::vector<PlanePt> sample;
    const int kSample = 1024;
    if (NumPts > 4 * kSample) {
        for (int i = 0; i < kSample; i++) {
            const auto k = static_cast<int>(rng() % static_cast<std::uint64_t>(NumPts));
            sample.push_back({Pts[k][0], Pts[k][1]});
        }
        for (int round = 0; round < 32; round++) {
            shuffle(sample);
            const Circle c = MinCircle(sample);
            const std::size_t before = sample.size();
            for (int i = 0; i < NumPts; i++) {
                const double dx = Pts[i][0] - c.X, dy = Pts[i][1] - c.Y;
                if (dx * dx + dy * dy > c.R2 * (1 + 1e-14))
                    sample.push_back({Pts[i][0], Pts[i][1]});
            }
            if (sample.size() == before)
                return c;
            if (sample.size() > static_cast<std::size_t>(NumPts) / 2)
                break;
        }
    }
    // Small inputs, or a sample that will not settle: every point at once.
    sample.clear();
    sample.reserve(NumPts);
    for (int i = 0; i < NumPts; i++)
        sample.push_back({Pts[i][0], Pts[i][1]});
    shuffle(sample);
    return MinCircle(sample);
}

} // namespace

extern "C" {

VornBType GMConvexHull(double (*Pts)[2], int *NumPts)
try {
    if (Pts == nullptr || NumPts == nullptr || *NumPts <= 0)
        return FALSE;
    std::vector<PlanePt> pts = HullCandidates(Pts, *NumPts);
    SortXY(pts);
    pts.erase(std::unique(pts.begin(), pts.end(),
                          [](const PlanePt &a, const PlanePt &b) {
                              return a.X == b.X && a.Y == b.Y;
                          }),
              pts.end());
    const std::size_t n = pts.size();
    if (n <= 2) {
        for (std::size_t i = 0; i < n; i++)
            Pts[i][0] = pts[i].X, Pts[i][1] = pts[i].Y;
        *NumPts = static_cast<int>(n);
        return TRUE;
    }
    // Lower chain left to right, then upper chain back; only strict left
    // turns stay, so points inside an edge are dropped.
    std::vector<PlanePt> hull;
    hull.reserve(n + 2);
    for (std::size_t i = 0; i < n; i++) {
        while (hull.size() >= 2 && Orient(hull[hull.size() - 2], hull.back(), pts[i]) <= 0)
            hull.pop_back();
        hull.push_back(pts[i]);
    }
    const std::size_t lower = hull.size() + 1;
    for (std::size_t i = n - 1; i-- > 0;) {
        while (hull.size() >= lower && Orient(hull[hull.size() - 2], hull.back(), pts[i]) <= 0)
            hull.pop_back();
        hull.push_back(pts[i]);
    }
    const std::size_t k = hull.size() - 1; // the first point closes the loop
    for (std::size_t i = 0; i < k; i++)
        Pts[i][0] = hull[i].X, Pts[i][1] = hull[i].Y;
    *NumPts = static_cast<int>(k);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return FALSE;
}

VornBType GMMinSpanCirc(const double (*Pts)[2], int NumPts, double Center[2], double *Radius)
try {
    if (Pts == nullptr || NumPts <= 0 || Center == nullptr || Radius == nullptr)
        return FALSE;
    const Circle c = MinCircleOf(Pts, NumPts);
    Center[0] = c.X;
    Center[1] = c.Y;
    *Radius = std::sqrt(c.R2);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return FALSE;
}

VornBType GMMinSpanSphere(const VornPointType *Pts, int NumPts, VornPointType Center,
                          double *Radius)
try {
    if (Pts == nullptr || NumPts <= 0)
        return FALSE;
    std::vector<SphereTraits::Sphere> in;
    in.reserve(NumPts);
    for (int i = 0; i < NumPts; i++)
        in.emplace_back(SpanKernel::Point_3(Pts[i][0], Pts[i][1], Pts[i][2]), 0.0);
    MinSphere sphere(in.begin(), in.end());
    auto c = sphere.center_cartesian_begin();
    for (int k = 0; k < 3; k++, ++c)
        Center[k] = *c;
    *Radius = sphere.radius();
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return FALSE;
}

} // extern "C"
