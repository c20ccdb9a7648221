// Art-gallery guards of a closed planar curve: the curve flattened to a
// polygon, visibility between sample points by segment tests, guards chosen
// greedily to see every vertex and every inside grid point.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/exception_guard.h"
#include "mvar_art_gallery.h"
#include "vp.h"

namespace {

using P2 = std::array<double, 2>;

// Twice the signed area of triangle O, A, B: positive when B lies to the left of the direction
// from O to A, zero when the three are in line. O = (0, 0), A = (1, 0), B = (0, 1) gives 1.
double Cross(const P2 &O, const P2 &A, const P2 &B)
{
    return (A[0] - O[0]) * (B[1] - O[1]) - (A[1] - O[1]) * (B[0] - O[0]);
}

// Flattens [T0, T1] until the arc's midpoint is within Tol of the chord.
void Flatten(const CagdCrvStruct *Crv, double T0, const P2 &A, double T1, const P2 &B,
             double Tol, int Depth, std::vector<P2> &Out)
{
    const double tm = 0.5 * (T0 + T1);
    double e3[3];
    CagdCrvEvalToE3(Crv, tm, e3);
    const P2 m = {e3[0], e3[1]};
    const double len = std::hypot(B[0] - A[0], B[1] - A[1]);
    // Twice the triangle's area divided by the chord length is the distance of m from the chord.
    // The first call on a closed curve can have a chord of length zero, and then the distance to A
    // is used instead.
    const double off = len > 0.0 ? std::fabs(Cross(A, B, m)) / len : std::hypot(m[0] - A[0], m[1] - A[1]);
    // The first three levels always split, giving at least 8 pieces, so an S-shaped arc whose
    // midpoint happens to lie on the chord is not taken for a straight one. Depth 14 limits the
    // output to 2^14 = 16384 points.
    if (Depth < 14 && (off > Tol || Depth < 3)) {
        Flatten(Crv, T0, A, tm, m, Tol, Depth + 1, Out);
        Flatten(Crv, tm, m, T1, B, Tol, Depth + 1, Out);
    } else {
        // Each leaf stores its start and leaves out its end, which is the start of the next leaf.
        // The final end point is thus never stored, as the polygon closes back to its first vertex
        // by itself.
        Out.push_back(A);
    }
}

// A closed ring of vertices with an implied edge from the last to the first; nothing changes it
// after construction.
class Polygon
{
  public:
    explicit Polygon(std::vector<P2> V) : V_(std::move(V)) {}
    size_t Size() const { return V_.size(); }
    const P2 &operator[](size_t I) const { return V_[I]; }

    bool Inside(const P2 &P) const
    {
        // Counts the edges crossed by a ray from P toward +x; an odd count means inside. The
        // height test is true only for edges with one end above P and the other not, so horizontal
        // edges are passed over and the division never has a zero divisor.
        bool in = false;
        for (size_t i = 0, j = V_.size() - 1; i < V_.size(); j = i++)
            if ((V_[i][1] > P[1]) != (V_[j][1] > P[1]) &&
                P[0] < (V_[j][0] - V_[i][0]) * (P[1] - V_[i][1]) / (V_[j][1] - V_[i][1]) + V_[i][0])
                in = !in;
        return in;
    }

    // Whether P sees Q: no edge crosses the open segment (edges at the
    // target vertex Skip excepted) and points along it stay inside.
    bool Sees(const P2 &P, const P2 &Q, long Skip) const
    {
        const size_t n = V_.size();
        for (size_t i = 0; i < n; i++) {
            const size_t j = (i + 1) % n;
            if (Skip >= 0 && (static_cast<long>(i) == Skip || static_cast<long>(j) == Skip))
                continue;
            const P2 &a = V_[i], &b = V_[j];
            const double d1 = Cross(P, Q, a), d2 = Cross(P, Q, b), d3 = Cross(a, b, P),
                         d4 = Cross(a, b, Q);
            // Only a proper crossing blocks the view, with the ends of each segment strictly on
            // opposite sides of the other. A zero means touching or being in line, and that does
            // not block.
            if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 &&
                d3 != 0 && d4 != 0)
                return false;
        }
        // A segment can leave the polygon without a proper crossing, for instance through a
        // vertex, so three points along it are tested as well.
        for (double s : {0.25, 0.5, 0.75})
            if (!Inside({P[0] + s * (Q[0] - P[0]), P[1] + s * (Q[1] - P[1])}))
                return false;
        return true;
    }

  private:
    std::vector<P2> V_;
};

} // namespace

extern "C" {

VPObjectStruct *MvarCrvArtGalleryPoint(const CagdCrvStruct *Crv, double Tol, int MaxGuards,
                                       int GridRes)
try {
    double t0, t1;
    if (Crv == nullptr || !CagdCrvDomain(Crv, &t0, &t1)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    double s[3], e[3];
    CagdCrvEvalToE3(Crv, t0, s);
    CagdCrvEvalToE3(Crv, t1, e);
    // The size of the curve's control polygon, for tolerances.
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    // The box comes from 65 points on the curve itself. Its longer side scales the closure, area
    // and offset tolerances below.
    for (int i = 0; i <= 64; i++) {
        double p[3];
        CagdCrvEvalToE3(Crv, t0 + (t1 - t0) * i / 64, p);
        for (int k = 0; k < 2; k++) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    const double size = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    // The ends may differ by up to 1e-6 of the size; a larger gap counts as an open curve and is
    // refused. The negated test also turns away a NaN size.
    if (!(size > 0.0) || std::hypot(s[0] - e[0], s[1] - e[1]) > 1e-6 * size) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const double tol = Tol > 0.0 ? Tol : 1e-3 * size;
    std::vector<P2> pts;
    Flatten(Crv, t0, {s[0], s[1]}, t1, {e[0], e[1]}, tol, 0, pts);
    // Sums twice the signed area. Its absolute value is tested, so both orientations pass while a
    // curve folded flat onto a line is refused.
    double area = 0.0;
    for (size_t i = 0; i < pts.size(); i++)
        area += Cross({0, 0}, pts[i], pts[(i + 1) % pts.size()]);
    if (pts.size() < 3 || !(std::fabs(area) > 1e-12 * size * size)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const Polygon poly(pts);
    // The grid has between 4 and 64 cells a side, whatever is asked for: a GridRes of 0 gives 4.
    const int res = std::clamp(GridRes, 4, 64);
    // Targets: the vertices, then the inside grid points.
    struct Target {
        P2 P;
        long Vertex;
    };
    std::vector<Target> targets;
    for (size_t i = 0; i < poly.Size(); i++)
        targets.push_back({poly[i], static_cast<long>(i)});
    std::vector<P2> candidates;
    for (int i = 0; i < res; i++)
        for (int j = 0; j < res; j++) {
            // Samples sit at cell centres and so keep off the box border. A side from 0 to 10 with
            // 4 cells gives 1.25, 3.75, 6.25 and 8.75.
            const P2 g = {lo[0] + (hi[0] - lo[0]) * (i + 0.5) / res,
                          lo[1] + (hi[1] - lo[1]) * (j + 0.5) / res};
            if (poly.Inside(g)) {
                targets.push_back({g, -1});
                candidates.push_back(g);
            }
        }
    // Just inside each vertex, toward the midpoint of its two neighbours (a
    // reflex vertex's inside lies the other way).
    const double step = 1e-3 * size;
    for (size_t i = 0; i < poly.Size(); i++) {
        const P2 &a = poly[(i + poly.Size() - 1) % poly.Size()], &v = poly[i],
                 &b = poly[(i + 1) % poly.Size()];
        // If the vertex is exactly the midpoint of its neighbours there is no direction to move
        // in, and it gets no candidate of its own.
        const double dx = 0.5 * (a[0] + b[0]) - v[0], dy = 0.5 * (a[1] + b[1]) - v[1];
        const double len = std::hypot(dx, dy);
        if (!(len > 0.0))
            continue;
        for (double sign : {1.0, -1.0}) {
            const P2 in = {v[0] + sign * step * dx / len, v[1] + sign * step * dy / len};
            if (poly.Inside(in)) {
                candidates.push_back(in);
                break;
            }
        }
    }
    // Who sees what, once.
    const size_t nt = targets.size();
    // One row per candidate and one column per target, at index c * nt + t. The greedy rounds
    // below read the same pairs again and again, so the costly segment tests are done once here.
    std::vector<char> sees(candidates.size() * nt);
    for (size_t c = 0; c < candidates.size(); c++)
        for (size_t t = 0; t < nt; t++)
            sees[c * nt + t] = poly.Sees(candidates[c], targets[t].P, targets[t].Vertex);
    std::vector<char> seen(nt, 0);
    size_t unseen = nt;
    VPObjectStruct *guards = VPGenLISTObject(nullptr);
    int count = 0;
    // Each round takes the candidate that sees the most targets still unseen. A chosen candidate
    // gains at least one target, so unseen shrinks and the loop ends even when MaxGuards is zero
    // or negative, which means no limit.
    while (unseen > 0 && (MaxGuards <= 0 || count < MaxGuards)) {
        size_t best = candidates.size(), bestGain = 0;
        for (size_t c = 0; c < candidates.size(); c++) {
            size_t gain = 0;
            for (size_t t = 0; t < nt; t++)
                gain += !seen[t] && sees[c * nt + t];
            // A strict comparison gives ties to the earlier candidate, and grid points come before
            // the points near vertices. If no gain is above zero, best keeps its starting value
            // and the search stops.
            if (gain > bestGain) {
                best = c;
                bestGain = gain;
            }
        }
        if (best == candidates.size())
            break; // what is left is seen by no candidate
        for (size_t t = 0; t < nt; t++)
            if (!seen[t] && sees[best * nt + t]) {
                seen[t] = 1;
                unseen--;
            }
        const double z = 0.0;
        VPListObjectInsert(guards, count++,
                           VPGenPTObject(&candidates[best][0], &candidates[best][1], &z));
    }
    VPListObjectInsert(guards, count, nullptr);
    return guards;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
