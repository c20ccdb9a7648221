// Trimmed parameter regions: orientation, point classification, clipping of
// grid cells and iso lines (see uv_trim_region.h).
#include "vg/uv_trim_region.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace vorn::vg {

namespace {

// A piece of a loop segment inside a cell.
struct Piece {
    // These index back into LoopPts: the piece comes from the segment that starts at point Index
    // of loop Loop. ClipCell uses them to find the piece that follows along the same loop.
    int Loop, Index;
    UVPoint A, B;
    // Set when A or B lies on the cell's boundary. A chain opens at a piece that starts on the
    // edge and closes at one that ends there.
    bool StartOnEdge, EndOnEdge;
};

// One grid cell. The tests below compare coordinates exactly, which works because ClipSegment
// copies the boundary value into a clipped end instead of computing it.
struct Rect {
    double U0, U1, V0, V1;

    // Expects a point already inside the closed cell; a point beyond the cell on the extension of
    // an edge would pass too.
    bool OnEdge(const UVPoint &P) const
    {
        return P.U == U0 || P.U == U1 || P.V == V0 || P.V == V1;
    }
    // Position along the boundary, counter-clockwise from (U0, V0): edges
    // bottom [0, 1), right [1, 2), top [2, 3), left [3, 4).
    double Perimeter(const UVPoint &P) const
    {
        // The strict second comparison hands each corner to the edge that begins there: (U1, V0)
        // falls through to give 1.0 and (U0, V1) gives 3.0. In a cell 0..2 by 0..1, the point
        // (0.5, 1) gives 2 + 1.5 / 2 = 2.75.
        if (P.V == V0 && P.U < U1)
            return (P.U - U0) / (U1 - U0);
        if (P.U == U1 && P.V < V1)
            return 1.0 + (P.V - V0) / (V1 - V0);
        if (P.V == V1 && P.U > U0)
            return 2.0 + (U1 - P.U) / (U1 - U0);
        return 3.0 + (V1 - P.V) / (V1 - V0);
    }
    // The mask lets a walk run past the start corner: K = 5 is corner 1 again, which ClipCell
    // needs when the next entry lies beyond position 4.
    UVPoint Corner(int K) const
    {
        switch (K & 3) {
        case 0:
            return {U0, V0};
        case 1:
            return {U1, V0};
        case 2:
            return {U1, V1};
        default:
            return {U0, V1};
        }
    }
};

// Clips segment P-Q to the closed rectangle. The ends that the clipping moved
// are put exactly on the boundary line they were clipped by, so that two
// cells sharing that line compute the same point.
bool ClipSegment(const UVPoint &P, const UVPoint &Q, const Rect &R, UVPoint &A, UVPoint &B)
{
    // Parametric clipping: the part of P + t (Q - P) inside is where p[k] * t <= q[k] for the four
    // sides, in the order U0, U1, V0, V1. From U = -1 to U = 3 against 0..2, side 0 gives t = 0.25
    // and side 1 gives t = 0.75.
    const double du = Q.U - P.U, dv = Q.V - P.V;
    const double p[4] = {-du, du, -dv, dv};
    const double q[4] = {P.U - R.U0, R.U1 - P.U, P.V - R.V0, R.V1 - P.V};
    double ta = 0.0, tb = 1.0;
    int sideA = -1, sideB = -1;
    for (int k = 0; k < 4; ++k) {
        // Parallel to this side, so there is no t to divide out: the segment is rejected if it
        // lies beyond the side and unaffected otherwise, including when it runs exactly on it.
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        // A negative p means the segment enters through this side and can raise the start; a
        // positive one means it leaves and can lower the end. The side that set the final value is
        // remembered for snapping.
        if (p[k] < 0.0) {
            if (t > ta) {
                ta = t;
                sideA = k;
            }
        }
        else if (t < tb) {
            tb = t;
            sideB = k;
        }
    }
    // Equality passes, so a segment touching the cell at one point yields a zero-length piece,
    // which ClipCell drops.
    if (ta > tb)
        return false;
    const double lines[4] = {R.U0, R.U1, R.V0, R.V1};
    auto at = [&](double t, int side) {
        // No side moved this end, so the original loop point is returned bit for bit. Consecutive
        // pieces of a loop therefore meet in the same point.
        if (side < 0)
            return t == 0.0 ? P : Q;
        // Sides 0 and 1 are U lines, 2 and 3 are V lines. The other coordinate is interpolated and
        // clamped, so that round-off cannot carry it out of the cell.
        if (side < 2)
            return UVPoint{lines[side], std::clamp(P.V + t * dv, R.V0, R.V1)};
        return UVPoint{std::clamp(P.U + t * du, R.U0, R.U1), lines[side]};
    };
    A = at(ta, sideA);
    B = at(tb, sideB);
    return true;
}

} // namespace

// Sums the cross products of consecutive points, positive for a counter-clockwise polygon. The
// last point joins the first implicitly; an empty polygon gives 0. The unit square from (0, 0)
// counter-clockwise sums to 0 + 1 + 1 + 0 and returns 1.
double SignedArea(const std::vector<UVPoint> &Poly)
{
    double a = 0.0;
    const size_t n = Poly.size();
    for (size_t i = 0; i < n; ++i) {
        const UVPoint &p = Poly[i], &q = Poly[(i + 1) % n];
        a += p.U * q.V - q.U * p.V;
    }
    return 0.5 * a;
}

// Has to come before AddLoop, which clamps with these bounds; until then the domain is the unit
// square.
void TrimRegion::SetDomain(double UMin, double UMax, double VMin, double VMax)
{
    Dom[0] = UMin;
    Dom[1] = UMax;
    Dom[2] = VMin;
    Dom[3] = VMax;
}

// Clamping comes before the duplicate removal because it can itself create duplicates: several
// points beyond one corner of the domain collapse onto that corner.
void TrimRegion::AddLoop(std::vector<UVPoint> Loop)
{
    for (UVPoint &p : Loop) {
        p.U = std::clamp(p.U, Dom[0], Dom[1]);
        p.V = std::clamp(p.V, Dom[2], Dom[3]);
    }
    // Repeated points make zero-length segments: drop them (and a closing repeat).
    std::vector<UVPoint> clean;
    for (const UVPoint &p : Loop)
        if (clean.empty() || p.U != clean.back().U || p.V != clean.back().V)
            clean.push_back(p);
    while (clean.size() > 1 && clean.back().U == clean.front().U &&
           clean.back().V == clean.front().V)
        clean.pop_back();
    // What remains without area, such as a loop flattened onto a domain edge by the clamping, is
    // dropped silently. Later code can thus index point 0 of a stored loop and rely on its
    // orientation being defined.
    if (clean.size() >= 3 && SignedArea(clean) != 0.0)
        LoopPts.push_back(std::move(clean));
}

// Run after the last AddLoop and before BindGrid: reversing a loop renumbers its segments, and
// BindGrid stores segment numbers. Depth is judged from a single point per loop, which presumes
// that loops do not cross one another.
void TrimRegion::Prepare()
{
    const size_t n = LoopPts.size();
    std::vector<bool> reverse(n, false);
    for (size_t i = 0; i < n; ++i) {
        // Nesting depth: how many other loops hold this loop's first point.
        int depth = 0;
        const UVPoint &p = LoopPts[i][0];
        for (size_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            bool in = false;
            const std::vector<UVPoint> &l = LoopPts[j];
            for (size_t k = 0; k < l.size(); ++k) {
                const UVPoint &a = l[k], &b = l[(k + 1) % l.size()];
                // Counts edges to the right of p. The half-open comparison counts a vertex shared
                // by two edges on the ray's level once and skips horizontal edges, so b.V - a.V is
                // not zero in the division.
                if ((a.V > p.V) != (b.V > p.V) &&
                    p.U < a.U + (p.V - a.V) * (b.U - a.U) / (b.V - a.V))
                    in = !in;
            }
            depth += in ? 1 : 0;
        }
        const bool ccw = SignedArea(LoopPts[i]) > 0.0;
        // Even depth should be counter-clockwise, odd depth clockwise. A hole at depth 1 given
        // counter-clockwise compares true with false and is reversed; an island inside it, at
        // depth 2, stays counter-clockwise.
        reverse[i] = ccw != (depth % 2 == 0);
    }
    for (size_t i = 0; i < n; ++i)
        if (reverse[i])
            std::reverse(LoopPts[i].begin(), LoopPts[i].end());
}

// Parity over the edges of the loops taken together, so holes subtract themselves and orientation
// does not matter. Without loops the answer is false everywhere; a point exactly on a loop may
// fall to either side.
bool TrimRegion::Inside(double U, double V) const
{
    bool in = false;
    for (const std::vector<UVPoint> &l : LoopPts)
        for (size_t k = 0; k < l.size(); ++k) {
            const UVPoint &a = l[k], &b = l[(k + 1) % l.size()];
            if ((a.V > V) != (b.V > V) && U < a.U + (V - a.V) * (b.U - a.U) / (b.V - a.V))
                in = !in;
        }
    return in;
}

// Us and Vs must arrive in ascending order, since they are searched by bisection; the insertions
// keep that order. Run it before BindGrid, on the same lines.
void TrimRegion::AddSplitLines(std::vector<double> &Us, std::vector<double> &Vs) const
{
    for (const std::vector<UVPoint> &l : LoopPts) {
        double minU = l[0].U, maxU = l[0].U, minV = l[0].V, maxV = l[0].V;
        for (const UVPoint &p : l) {
            minU = std::min(minU, p.U);
            maxU = std::max(maxU, p.U);
            minV = std::min(minV, p.V);
            maxV = std::max(maxV, p.V);
        }
        // True when a line lies strictly between Lo and Hi. A line that merely touches the loop's
        // extent does not cut it and does not count.
        const auto crossed = [](const std::vector<double> &Lines, double Lo, double Hi) {
            auto it = std::upper_bound(Lines.begin(), Lines.end(), Lo);
            return it != Lines.end() && *it < Hi;
        };
        // One crossing line in either direction is enough. Lines added for earlier loops are
        // already in the lists, so a later loop may need none of its own.
        if (crossed(Us, minU, maxU) || crossed(Vs, minV, maxV))
            continue;
        if (maxU > minU)
            Us.insert(std::upper_bound(Us.begin(), Us.end(), 0.5 * (minU + maxU)),
                      0.5 * (minU + maxU));
        else
            Vs.insert(std::upper_bound(Vs.begin(), Vs.end(), 0.5 * (minV + maxV)),
                      0.5 * (minV + maxV));
    }
}

// Lists a segment in the cells its bounding box overlaps, which may include cells that a slanted
// segment misses; ClipSegment sorts those out. The grid is copied, so ClipCell works on these
// lines even if the caller changes its own.
void TrimRegion::BindGrid(const std::vector<double> &Us, const std::vector<double> &Vs)
{
    GridU = Us;
    GridV = Vs;
    const int nu = static_cast<int>(Us.size()) - 1, nv = static_cast<int>(Vs.size()) - 1;
    CellSegs.assign(static_cast<size_t>(std::max(nu, 0) * std::max(nv, 0)), {});
    if (nu <= 0 || nv <= 0)
        return;
    const auto cellRange = [](const std::vector<double> &Lines, int Cells, double Lo, double Hi,
                              int &First, int &Last) {
        First = static_cast<int>(std::upper_bound(Lines.begin(), Lines.end(), Lo) - Lines.begin()) - 1;
        Last = static_cast<int>(std::lower_bound(Lines.begin(), Lines.end(), Hi) - Lines.begin()) - 1;
        First = std::clamp(First, 0, Cells - 1);
        Last = std::clamp(std::max(Last, First), 0, Cells - 1);
    };
    for (int l = 0; l < static_cast<int>(LoopPts.size()); ++l) {
        const std::vector<UVPoint> &loop = LoopPts[static_cast<size_t>(l)];
        for (int k = 0; k < static_cast<int>(loop.size()); ++k) {
            const UVPoint &a = loop[static_cast<size_t>(k)];
            const UVPoint &b = loop[static_cast<size_t>(k + 1) % loop.size()];
            int i0, i1, j0, j1;
            cellRange(GridU, nu, std::min(a.U, b.U), std::max(a.U, b.U), i0, i1);
            cellRange(GridV, nv, std::min(a.V, b.V), std::max(a.V, b.V), j0, j1);
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i)
                    CellSegs[static_cast<size_t>(j * nu + i)].push_back({l, k});
        }
    }
}

TrimRegion::Cell TrimRegion::ClipCell(int I, int J, std::vector<std::vector<UVPoint>> &Polys) const
{
    Polys.clear();
    const int nu = static_cast<int>(GridU.size()) - 1;
    const Rect r{GridU[static_cast<size_t>(I)], GridU[static_cast<size_t>(I + 1)],
                 GridV[static_cast<size_t>(J)], GridV[static_cast<size_t>(J + 1)]};
    std::vector<Piece> pieces;
    for (const SegRef &s : CellSegs[static_cast<size_t>(J * nu + I)]) {
        const std::vector<UVPoint> &loop = LoopPts[static_cast<size_t>(s.Loop)];
        const UVPoint &p = loop[static_cast<size_t>(s.Index)];
        const UVPoint &q = loop[static_cast<size_t>(s.Index + 1) % loop.size()];
        Piece pc{s.Loop, s.Index, {}, {}, false, false};
        if (!ClipSegment(p, q, r, pc.A, pc.B))
            continue;
        // A piece along the cell's boundary does not cut it (the centre test
        // decides); one of zero length is nothing. The test is on the exact
        // boundary values, not on the piece's midpoint, whose rounding could
        // put a short crossing piece onto the boundary.
        const bool alongU = pc.A.U == pc.B.U && (pc.A.U == r.U0 || pc.A.U == r.U1);
        const bool alongV = pc.A.V == pc.B.V && (pc.A.V == r.V0 || pc.A.V == r.V1);
        if (alongU || alongV || (pc.A.U == pc.B.U && pc.A.V == pc.B.V))
            continue;
        pc.StartOnEdge = r.OnEdge(pc.A);
        pc.EndOnEdge = r.OnEdge(pc.B);
        pieces.push_back(pc);
    }
    if (pieces.empty())
        return Inside(0.5 * (r.U0 + r.U1), 0.5 * (r.V0 + r.V1)) ? Cell::Full : Cell::Empty;

    // Chains: from a piece entering through the boundary along its loop to the
    // piece leaving through it.
    std::unordered_map<long long, size_t> byRef;
    // Loop number in the high 32 bits, segment number in the low ones. A convex cell meets a
    // segment in one stretch at most, so the key names a single piece.
    const auto key = [](int Loop, int Index) {
        return (static_cast<long long>(Loop) << 32) | static_cast<unsigned>(Index);
    };
    for (size_t k = 0; k < pieces.size(); ++k)
        byRef[key(pieces[k].Loop, pieces[k].Index)] = k;
    struct Chain {
        std::vector<UVPoint> Pts;
        double In, Out;
    };
    std::vector<Chain> chains;
    std::vector<bool> used(pieces.size(), false);
    // A loop can pass through the cell several times; each entry through the boundary opens its
    // own chain.
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (!pieces[k].StartOnEdge)
            continue;
        Chain c;
        c.Pts.push_back(pieces[k].A);
        size_t cur = k;
        for (size_t guard = 0; guard <= pieces.size(); ++guard) {
            used[cur] = true;
            c.Pts.push_back(pieces[cur].B);
            if (pieces[cur].EndOnEdge)
                break;
            const Piece &pc = pieces[cur];
            const int loopLen = static_cast<int>(LoopPts[static_cast<size_t>(pc.Loop)].size());
            auto it = byRef.find(key(pc.Loop, (pc.Index + 1) % loopLen));
            // The following segment has no piece here when it was dropped as lying along the
            // boundary or having no length, so the chain ends where it stands.
            if (it == byRef.end() || used[it->second])
                break;
            cur = it->second;
        }
        c.In = r.Perimeter(c.Pts.front());
        c.Out = r.Perimeter(c.Pts.back());
        chains.push_back(std::move(c));
    }
    // Loops left whole inside the cell (the split lines make this rare): an
    // island is kept on its own; a hole cannot be cut out of a cell here.
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (used[k])
            continue;
        std::vector<UVPoint> ring;
        size_t cur = k;
        for (size_t guard = 0; guard <= pieces.size() && !used[cur]; ++guard) {
            used[cur] = true;
            ring.push_back(pieces[cur].A);
            const Piece &pc = pieces[cur];
            const int loopLen = static_cast<int>(LoopPts[static_cast<size_t>(pc.Loop)].size());
            auto it = byRef.find(key(pc.Loop, (pc.Index + 1) % loopLen));
            if (it == byRef.end())
                break;
            cur = it->second;
        }
        // The orientation set by Prepare tells the two apart: a positive area is an island, a
        // negative one a hole.
        if (ring.size() >= 3 && SignedArea(ring) > 0.0)
            Polys.push_back(std::move(ring));
    }

    // Polygons: each chain is followed by the boundary counter-clockwise up to
    // the next chain's entry.
    std::vector<bool> done(chains.size(), false);
    // The kept region is left of a chain, so from its exit the counter-clockwise boundary borders
    // kept area until another chain enters. Several chains may join into one polygon, and one cell
    // may give several polygons.
    for (size_t start = 0; start < chains.size(); ++start) {
        if (done[start])
            continue;
        std::vector<UVPoint> poly;
        size_t cur = start;
        for (size_t guard = 0; guard <= chains.size(); ++guard) {
            done[cur] = true;
            const Chain &c = chains[cur];
            poly.insert(poly.end(), c.Pts.begin(), c.Pts.end());
            size_t next = start;
            // Larger than a full turn of 4, so the first candidate replaces it. The starting chain
            // stays a candidate although it is done, because reaching it closes the polygon.
            double best = 5.0;
            for (size_t k = 0; k < chains.size(); ++k) {
                if (done[k] && k != start)
                    continue;
                // Distance counter-clockwise from this exit to that entry, wrapped past the start
                // corner: from 3.5 to 0.25 is -3.25 + 4 = 0.75.
                double d = chains[k].In - c.Out;
                if (d < 0.0)
                    d += 4.0;
                if (d < best) {
                    best = d;
                    next = k;
                }
            }
            // Adds the corners strictly between exit and entry. Leaving at 0.5 with the next entry
            // at 2.25 has best = 1.75 and adds corners 1 and 2. An exit exactly on a corner does
            // not add that corner again.
            for (int corner = static_cast<int>(std::floor(c.Out)) + 1; corner < c.Out + best;
                 ++corner)
                poly.push_back(r.Corner(corner));
            if (next == start)
                break;
            cur = next;
        }
        // Consecutive duplicates (a chain ending on a corner) are dropped.
        std::vector<UVPoint> clean;
        for (const UVPoint &p : poly)
            if (clean.empty() || p.U != clean.back().U || p.V != clean.back().V)
                clean.push_back(p);
        while (clean.size() > 1 && clean.back().U == clean.front().U &&
               clean.back().V == clean.front().V)
            clean.pop_back();
        if (clean.size() >= 3 && SignedArea(clean) > 0.0)
            Polys.push_back(std::move(clean));
    }
    return Polys.empty() ? Cell::Empty : Cell::Cut;
}

// Cuts the line wherever a loop crosses it and keeps the stretches whose midpoint is inside. For a
// square loop 0.2..0.8, Dir 0, C = 0.5 and the range 0..1, the cuts are 0, 0.2, 0.8, 1 and the
// result is (0.2, 0.8).
void TrimRegion::IsoIntervals(int Dir, double C, double T0, double T1,
                              std::vector<std::pair<double, double>> &Out) const
{
    Out.clear();
    std::vector<double> cuts{T0, T1};
    for (const std::vector<UVPoint> &l : LoopPts)
        for (size_t k = 0; k < l.size(); ++k) {
            const UVPoint &a = l[k], &b = l[(k + 1) % l.size()];
            const double ac = Dir == 0 ? a.U : a.V, bc = Dir == 0 ? b.U : b.V;
            const double at = Dir == 0 ? a.V : a.U, bt = Dir == 0 ? b.V : b.U;
            // Half-open, so a vertex on the line is not counted for both of its edges and a
            // segment running along the line is skipped, which also keeps the divisor from being
            // zero.
            if ((ac <= C && C < bc) || (bc <= C && C < ac)) {
                const double t = at + (C - ac) * (bt - at) / (bc - ac);
                if (t > T0 && t < T1)
                    cuts.push_back(t);
            }
        }
    std::sort(cuts.begin(), cuts.end());
    // Iso lines on the domain's edges are judged from just inside it.
    const double lo = Dir == 0 ? Dom[0] : Dom[2], hi = Dir == 0 ? Dom[1] : Dom[3];
    // Moves the test line towards the middle of the domain by a billionth of its distance from it:
    // in 0..1, C = 0 is tested at 5e-10. The strict comparisons in Inside would otherwise reject
    // the line u = 1 on a loop that follows that edge.
    const double probe = C + (0.5 * (lo + hi) - C) * 1e-9;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double a = cuts[k], b = cuts[k + 1];
        if (!(b > a))
            continue;
        const double m = 0.5 * (a + b);
        if (!(Dir == 0 ? Inside(probe, m) : Inside(m, probe)))
            continue;
        // Neighbouring stretches share the same cut value, so exact equality is enough to merge
        // them.
        if (!Out.empty() && Out.back().second == a)
            Out.back().second = b;
        else
            Out.emplace_back(a, b);
    }
}

// Cuts off one corner at a time until three points remain. The triples index Poly itself and keep
// its counter-clockwise order; fewer than three points give no triangles.
void TriangulatePolygon(const std::vector<UVPoint> &Poly, std::vector<std::array<int, 3>> &Tris)
{
    Tris.clear();
    std::vector<int> idx(Poly.size());
    for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = static_cast<int>(i);
    // Twice the signed area of the triangle a, b, c: positive for a left turn, zero for a flat
    // one.
    const auto cross = [&](int a, int b, int c) {
        const UVPoint &p = Poly[static_cast<size_t>(a)], &q = Poly[static_cast<size_t>(b)],
                      &r = Poly[static_cast<size_t>(c)];
        return (q.U - p.U) * (r.V - p.V) - (q.V - p.V) * (r.U - p.U);
    };
    const auto inTriangle = [&](int a, int b, int c, int p) {
        return cross(a, b, p) >= 0.0 && cross(b, c, p) >= 0.0 && cross(c, a, p) >= 0.0;
    };
    while (idx.size() > 3) {
        const size_t n = idx.size();
        size_t ear = n;
        for (size_t i = 0; i < n && ear == n; ++i) {
            const int a = idx[(i + n - 1) % n], b = idx[i], c = idx[(i + 1) % n];
            if (cross(a, b, c) <= 0.0)
                continue;
            bool blocked = false;
            for (size_t k = 0; k < n && !blocked; ++k) {
                const int p = idx[k];
                if (p == a || p == b || p == c)
                    continue;
                const UVPoint &pp = Poly[static_cast<size_t>(p)];
                const UVPoint &pb = Poly[static_cast<size_t>(b)];
                // A polygon touching itself can hold the same point under two indices. The twin of
                // the ear's tip must not block it, or neither copy could be cut.
                if (pp.U == pb.U && pp.V == pb.V)
                    continue;
                blocked = inTriangle(a, b, c, p);
            }
            if (!blocked)
                ear = i;
        }
        // Taking the corner with the largest cross product means a vertex still goes in each pass,
        // so the loop ends.
        if (ear == n) {
            // Only flat or reflex corners left (round-off): cut the flattest one.
            double best = -1e300;
            for (size_t i = 0; i < n; ++i) {
                const double c = cross(idx[(i + n - 1) % n], idx[i], idx[(i + 1) % n]);
                if (c > best) {
                    best = c;
                    ear = i;
                }
            }
        }
        const int a = idx[(ear + n - 1) % n], b = idx[ear], c = idx[(ear + 1) % n];
        // A flat or reflex corner is removed without a triangle, so the result can hold fewer than
        // two triangles less than the point count.
        if (cross(a, b, c) > 0.0)
            Tris.push_back({a, b, c});
        idx.erase(idx.begin() + static_cast<long>(ear));
    }
    if (idx.size() == 3 && cross(idx[0], idx[1], idx[2]) > 0.0)
        Tris.push_back({idx[0], idx[1], idx[2]});
}

} // namespace vorn::vg
