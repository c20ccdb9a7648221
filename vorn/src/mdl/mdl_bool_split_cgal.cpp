// The uv domain of a face cut into regions by an arrangement of segments
// (exact predicates and constructions, so crossings of the cuts with the
// trimming loops and with each other are found once and agree).
#include "mdl/mdl_bool_split.h"

#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace vorn::mdl
{

namespace
{

using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Arr_segment_traits_2<Kernel>;
using Arrangement = CGAL::Arrangement_2<Traits>;
using Point = Traits::Point_2;
using Segment = Traits::X_monotone_curve_2;

UV ToUV(const Point &P)
{
    return {CGAL::to_double(P.x()), CGAL::to_double(P.y())};
}

// Even-odd parity of a ray in +u against closed polylines.
bool InsideLoops(const std::vector<std::vector<UV>> &Loops, const UV &P)
{
    bool inside = false;
    for (const std::vector<UV> &loop : Loops) {
        const size_t n = loop.size();
        for (size_t i = 0; i < n; ++i) {
            const UV &a = loop[i], &b = loop[(i + 1) % n];
            if ((a[1] > P[1]) != (b[1] > P[1])) {
                const double u = a[0] + (P[1] - a[1]) / (b[1] - a[1]) * (b[0] - a[0]);
                if (u > P[0])
                    inside = !inside;
            }
        }
    }
    return inside;
}

// The boundary of one connected component of a face, without the antennas
// (edges with the face on both sides, walked out and back).
template <class Circulator>
std::vector<Arrangement::Halfedge_const_handle> Boundary(Circulator First)
{
    std::vector<Arrangement::Halfedge_const_handle> edges;
    Circulator c = First;
    do {
        if (c->twin()->face() != c->face())
            edges.push_back(c);
    } while (++c != First);
    return edges;
}

UVLoop ToLoop(const std::vector<Arrangement::Halfedge_const_handle> &Edges,
              const std::set<std::pair<double, double>> &Breaks)
{
    UVLoop loop;
    for (const auto &he : Edges) {
        const UV p = ToUV(he->source()->point());
        loop.Pts.push_back(p);
        const bool isBreak = he->source()->degree() != 2 || Breaks.count({p[0], p[1]}) != 0;
        loop.Break.push_back(isBreak ? 1 : 0);
    }
    return loop;
}

} // namespace

// A point well inside the face, so that rays from it classify the whole
// region and do not graze its edges: the middle of the widest span of a few
// horizontal lines across the face; failing that (InsidePoint), beside the
// middle of one of its outer edges, to the left (the face's side).

bool SpanInsidePoint(const std::vector<std::vector<UV>> &FaceLoops, UV &Out)
{
    double vMin = 1e300, vMax = -1e300;
    for (const std::vector<UV> &loop : FaceLoops)
        for (const UV &p : loop)
            vMin = std::min(vMin, p[1]), vMax = std::max(vMax, p[1]);
    double best = 0.0;
    for (double frac : {0.5, 0.377, 0.623, 0.211, 0.789, 0.107, 0.893, 0.043, 0.957}) {
        const double v = vMin + frac * (vMax - vMin);
        std::vector<double> us;
        for (const std::vector<UV> &loop : FaceLoops)
            for (size_t i = 0; i < loop.size(); ++i) {
                const UV &a = loop[i], &b = loop[(i + 1) % loop.size()];
                if ((a[1] > v) != (b[1] > v))
                    us.push_back(a[0] + (v - a[1]) / (b[1] - a[1]) * (b[0] - a[0]));
            }
        std::sort(us.begin(), us.end());
        for (size_t i = 0; i + 1 < us.size(); i += 2) {
            const UV q = {0.5 * (us[i] + us[i + 1]), v};
            if (us[i + 1] - us[i] > best && InsideLoops(FaceLoops, q)) {
                best = us[i + 1] - us[i];
                Out = q;
            }
        }
    }
    return best > 0.0;
}

namespace
{

bool InsidePoint(const std::vector<std::vector<UV>> &FaceLoops,
                 const std::vector<Arrangement::Halfedge_const_handle> &Outer, UV &Out)
{
    if (SpanInsidePoint(FaceLoops, Out))
        return true;
    for (double frac = 1e-3; frac > 1e-9; frac *= 0.1)
        for (const auto &he : Outer) {
            const UV a = ToUV(he->source()->point()), b = ToUV(he->target()->point());
            const double du = b[0] - a[0], dv = b[1] - a[1], len = std::hypot(du, dv);
            if (len == 0.0)
                continue;
            const UV q = {0.5 * (a[0] + b[0]) - dv / len * frac * len,
                          0.5 * (a[1] + b[1]) + du / len * frac * len};
            if (InsideLoops(FaceLoops, q)) {
                Out = q;
                return true;
            }
        }
    return false;
}

} // namespace

bool SplitDomain(const std::vector<std::vector<UV>> &Loops,
                 const std::vector<std::vector<UV>> &Cuts, const std::vector<UV> &BreakPts,
                 std::vector<UVRegion> &Regions)
{
    try {
        std::vector<Segment> segs;
        auto add = [&segs](const UV &A, const UV &B) {
            if (A != B)
                segs.emplace_back(Point(A[0], A[1]), Point(B[0], B[1]));
        };
        for (const std::vector<UV> &loop : Loops)
            for (size_t i = 0; i < loop.size(); ++i)
                add(loop[i], loop[(i + 1) % loop.size()]);
        for (const std::vector<UV> &cut : Cuts)
            for (size_t i = 0; i + 1 < cut.size(); ++i)
                add(cut[i], cut[i + 1]);
        Arrangement arr;
        CGAL::insert(arr, segs.begin(), segs.end());
        std::set<std::pair<double, double>> breaks;
        for (const UV &p : BreakPts)
            breaks.insert({p[0], p[1]});
        for (auto f = arr.faces_begin(); f != arr.faces_end(); ++f) {
            if (f->is_unbounded() || !f->has_outer_ccb())
                continue;
            UVRegion region;
            const auto outer = Boundary(f->outer_ccb());
            if (outer.size() < 3)
                continue;
            region.Loops.push_back(ToLoop(outer, breaks));
            for (auto hole = f->inner_ccbs_begin(); hole != f->inner_ccbs_end(); ++hole) {
                const auto edges = Boundary(*hole);
                if (edges.size() >= 3)
                    region.Loops.push_back(ToLoop(edges, breaks));
            }
            std::vector<std::vector<UV>> faceLoops;
            for (const UVLoop &l : region.Loops)
                faceLoops.push_back(l.Pts);
            if (!InsidePoint(faceLoops, outer, region.Inside) ||
                !InsideLoops(Loops, region.Inside))
                continue;
            Regions.push_back(std::move(region));
        }
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace vorn::mdl
