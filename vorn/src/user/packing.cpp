// Equal circles packed inside a closed planar curve, equal spheres on a
// surface or a polygonal mesh.
#include "user_packing.h"

#include "cagd.h"
#include "common/exception_guard.h"
#include "prim.h"
#include "vg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using P2 = std::array<double, 2>;
using P3 = std::array<double, 3>;

// Hash buckets of a uniform grid over points, for the "nothing kept closer
// than D" test; Cell is at least D, so the 3^k neighbouring buckets suffice.
template <int K> class Buckets
{
  public:
    explicit Buckets(double Cell) : Cell_(Cell) {}

    // Tells whether P keeps a distance of D from the points added so far. The comparison is
    // strict, so a point exactly D away passes and circles or spheres may touch. D must not exceed
    // Cell_, or a close point could lie beyond the neighbouring buckets.
    bool Clear(const std::array<double, K> &P, double D) const
    {
        long c[K];
        // floor rather than a plain cast, which rounds towards zero and would merge the cells on
        // either side of it: -0.5 belongs to cell -1, not 0.
        for (int k = 0; k < K; ++k)
            c[k] = static_cast<long>(std::floor(P[k] / Cell_));
        long d[3] = {-1, -1, -1};
        const int total = K == 2 ? 9 : 27;
        // The base 3 digits of n choose the offset on each axis, less one. For K = 2, n = 5 has
        // the digits 2 and 1, which is the neighbour at (+1, 0).
        for (int n = 0; n < total; ++n) {
            long key[3] = {0, 0, 0};
            int m = n;
            for (int k = 0; k < K; ++k, m /= 3)
                key[k] = c[k] + d[k] + m % 3;
            auto it = Map_.find(Key(key));
            if (it == Map_.end())
                continue;
            for (size_t i : it->second) {
                double s = 0.0;
                for (int k = 0; k < K; ++k)
                    s += (Pts_[i][k] - P[k]) * (Pts_[i][k] - P[k]);
                if (s < D * D)
                    return false;
            }
        }
        return true;
    }

    void Add(const std::array<double, K> &P)
    {
        long key[3] = {0, 0, 0};
        for (int k = 0; k < K; ++k)
            key[k] = static_cast<long>(std::floor(P[k] / Cell_));
        // The size before the push is the index the new point is about to get, so these two lines
        // must keep their order.
        Map_[Key(key)].push_back(Pts_.size());
        Pts_.push_back(P);
    }

    const std::vector<std::array<double, K>> &Points() const { return Pts_; }

  private:
    // Packs three cell numbers into 21 bits each; masking also folds negative ones into range.
    // Cells 2^21 apart share a key, which costs some extra comparisons but no wrong answer, since
    // Clear measures real distances. In the plane the third number stays 0.
    static unsigned long long Key(const long *C)
    {
        return (static_cast<unsigned long long>(C[0] & 0x1fffff) << 42) |
               (static_cast<unsigned long long>(C[1] & 0x1fffff) << 21) |
               static_cast<unsigned long long>(C[2] & 0x1fffff);
    }

    double Cell_;
    std::unordered_map<unsigned long long, std::vector<size_t>> Map_;
    // Points in the order added; the buckets hold indices into this array, so entries must not be
    // removed or reordered.
    std::vector<std::array<double, K>> Pts_;
};

// Squared distance from P to the segment AB in Dim dimensions. The foot is clamped to the segment:
// for P = (3, 4), A = (0, 0), B = (2, 0), ap / ab = 6 / 4 becomes t = 1 and the result is 1 + 16 =
// 17. A segment of no length counts as the point A.
double SegDist2(const double *P, const double *A, const double *B, int Dim)
{
    double ab = 0.0, ap = 0.0;
    for (int k = 0; k < Dim; ++k) {
        ab += (B[k] - A[k]) * (B[k] - A[k]);
        ap += (P[k] - A[k]) * (B[k] - A[k]);
    }
    const double t = ab > 0.0 ? std::clamp(ap / ab, 0.0, 1.0) : 0.0;
    double d = 0.0;
    for (int k = 0; k < Dim; ++k) {
        const double q = A[k] + t * (B[k] - A[k]) - P[k];
        d += q * q;
    }
    return d;
}

// ---- Circles in a closed curve.

struct Region2 {
    std::vector<P2> Ring; // closed polygon, the last vertex not repeated
    double Clearance = 0.0;

    // A centre fits if it lies inside the ring by the even-odd rule and no side comes nearer than
    // Clearance. Distances are compared as squares, which saves the roots.
    bool Fits(const P2 &P) const
    {
        bool in = false;
        const size_t n = Ring.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const P2 &a = Ring[i], &b = Ring[j];
            // An edge counts if exactly one of its ends is above P, so a vertex at P's height is
            // not counted twice. A horizontal edge fails this test, which keeps the division that
            // follows from having a zero divisor.
            if ((a[1] > P[1]) != (b[1] > P[1]) &&
                P[0] < (b[0] - a[0]) * (P[1] - a[1]) / (b[1] - a[1]) + a[0])
                in = !in;
        }
        if (!in)
            return false;
        const double c2 = Clearance * Clearance;
        for (size_t i = 0, j = n - 1; i < n; j = i++)
            if (SegDist2(P.data(), Ring[j].data(), Ring[i].data(), 2) < c2)
                return false;
        return true;
    }
};

std::vector<P2> LatticeFill(const Region2 &R, const P2 &Lo, const P2 &Hi, double Pitch, const P2 &Shift,
                            bool Turned, bool Square)
{
    // Rows of pitch Pitch, Pitch sqrt(3) / 2 apart, every other row shifted by
    // half a pitch (Square: Pitch apart, not shifted); Turned swaps the roles
    // of x and y.
    std::vector<P2> out;
    // a is the axis along the rows and b the one across them. Shift follows the rows, not x and y:
    // with Turned, Shift[0] moves the lattice in y.
    const int a = Turned ? 1 : 0, b = 1 - a;
    const double row = Square ? Pitch : Pitch * std::sqrt(3.0) / 2.0;
    const long rows = static_cast<long>(std::ceil((Hi[b] - Lo[b]) / row)) + 1;
    const long cols = static_cast<long>(std::ceil((Hi[a] - Lo[a]) / Pitch)) + 2;
    // Column -1 is tried as well, because a shift and the half pitch of odd rows can leave room
    // for one more site at the start. Sites off the region cost a failed Fits and nothing more.
    for (long j = 0; j <= rows; ++j)
        for (long i = -1; i <= cols; ++i) {
            P2 p;
            p[a] = Lo[a] + Shift[0] + i * Pitch + ((j & 1) && !Square ? Pitch / 2.0 : 0.0);
            p[b] = Lo[b] + Shift[1] + j * row;
            if (R.Fits(p))
                out.push_back(p);
        }
    return out;
}

// Packs in two passes: the best of many shifted lattices first, then single circles wherever the
// lattice left room. Every centre passes Region2::Fits, and centres stay at least a pitch apart.
// The result is a linked list of circles, or null if the input is refused or nothing fits.
CagdCrvStruct *PackCircles(const CagdCrvStruct *Crv, double Radius, int NumTrials, double Gap, double Tol)
{
    // Negated comparisons refuse NaN as well, and an infinite or NaN term makes the sum fail
    // isfinite.
    if (Crv == nullptr || !(Radius > 0.0) || !(Tol > 0.0) || !(Gap >= 0.0) || NumTrials < 1 ||
        !std::isfinite(Radius + Tol + Gap)) {
        VornWarningMsg("UserPkPackCircles: a curve, a positive radius and tolerance, a gap of 0 or more and "
                       "one trial or more are expected.\n");
        return nullptr;
    }
    VPPolygonStruct *pl = CagdCrv2Polyline(Crv, Tol, TRUE);
    if (pl == nullptr)
        return nullptr;
    Region2 region;
    for (const VPVertexStruct *v = pl->PVertex; v != nullptr && v->Pnext != pl->PVertex; v = v->Pnext) {
        region.Ring.push_back({v->Coord[0], v->Coord[1]});
        if (v->Pnext == nullptr)
            break;
    }
    VPFreePolygonList(pl);
    // The polyline has to end where it began, within Tol. The closing copy is then dropped, since
    // Fits joins the last vertex to the first by itself.
    if (region.Ring.size() >= 2 &&
        std::hypot(region.Ring.front()[0] - region.Ring.back()[0], region.Ring.front()[1] - region.Ring.back()[1]) <=
            Tol)
        region.Ring.pop_back();
    else {
        VornWarningMsg("UserPkPackCircles: the curve must be closed.\n");
        return nullptr;
    }
    if (region.Ring.size() < 3)
        return nullptr;
    // The margin beyond Radius is the tolerance the polyline was made with, to allow for its
    // deviation from the true curve.
    region.Clearance = Radius + Tol;
    P2 lo = region.Ring[0], hi = lo;
    for (const P2 &p : region.Ring)
        for (int k = 0; k < 2; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }

    // Smallest distance between two centres: radius 1 and gap 0.5 give 2.5.
    const double pitch = 2.0 * Radius + Gap;
    // Lattice sites over the box: a bound on the work asked for.
    const double sites = ((hi[0] - lo[0]) / pitch + 3.0) * ((hi[1] - lo[1]) / pitch + 3.0) * 1.2;
    // For a 100 by 50 box and pitch 2 the estimate is 53 * 28 * 1.2, about 1781 sites. The check
    // comes before any lattice is built, and the same estimate then limits the shifts tried per
    // axis: near the limit of 4e6, sqrt(7.5) leaves 2.
    if (sites > 4.0e6) {
        VornWarningMsg("UserPkPackCircles: too many circles of this radius for the curve.\n");
        return nullptr;
    }
    // Lattices start where a circle just touches the lower and left sides of
    // the box (a shift of zero then fits tight rectangles exactly).
    const P2 start = {lo[0] + region.Clearance * (1.0 + 1e-9), lo[1] + region.Clearance * (1.0 + 1e-9)};
    // At most some 1e8 site tests over all the shifts.
    const int trials = std::max(1, std::min({NumTrials, 64, static_cast<int>(std::sqrt(3.0e7 / sites))}));
    std::vector<P2> best;
    // Hexagonal rows either way, and a square grid (which wins in tight
    // rectangles).
    for (int pattern = 0; pattern < 3; ++pattern)
        for (int i = 0; i < trials; ++i)
            for (int j = 0; j < trials; ++j) {
                // The shifts cover one period of the pattern, beyond which it repeats. Along a row
                // that is one pitch; across rows it is one pitch for the square grid but two rows,
                // or sqrt(3) pitches, for the hexagonal one, whose odd rows are offset.
                const P2 shift = {pitch * i / trials, pitch * (pattern == 2 ? 1.0 : std::sqrt(3.0)) * j / trials};
                std::vector<P2> got = LatticeFill(region, start, hi, pitch, shift, pattern == 1, pattern == 2);
                // On a tie the earlier lattice stays, so the hexagonal patterns take precedence
                // over the square one.
                if (got.size() > best.size())
                    best.swap(got);
            }

    // The cell equals the distance passed to Clear below, the smallest size for which looking at
    // adjacent buckets is enough.
    Buckets<2> kept(pitch);
    for (const P2 &p : best)
        kept.Add(p);
    // Gaps the lattice left (mostly along the curve), filled on a fine grid.
    const double step = Radius / 4.0;
    const long nx = static_cast<long>((hi[0] - lo[0]) / step) + 1, ny = static_cast<long>((hi[1] - lo[1]) / step) + 1;
    // With more grid points than this the filling pass is skipped and the lattice result stands
    // alone. A 100 by 50 box with radius 1 has a step of 0.25 and 401 * 201 = 80601, well below
    // it.
    if (nx * ny <= 4000000)
        for (long j = 0; j <= ny; ++j)
            for (long i = 0; i <= nx; ++i) {
                const P2 p = {lo[0] + i * step, lo[1] + j * step};
                // Clear looks at a few buckets while Fits walks the whole ring, so the cheaper
                // test goes first. Each point added counts at once against the later ones.
                if (kept.Clear(p, pitch) && region.Fits(p))
                    kept.Add(p);
            }

    CagdCrvStruct *first = nullptr, *last = nullptr;
    for (const P2 &p : kept.Points()) {
        const double centre[3] = {p[0], p[1], 0.0};
        // Circles are drawn with Radius itself; the gap shows up in the spacing of the centres.
        // They lie in the plane z = 0, whatever the height of the curve.
        CagdCrvStruct *c = BspCrvCreateCircle(centre, Radius);
        if (c == nullptr)
            continue;
        if (last == nullptr)
            first = c;
        else
            last->Pnext = c;
        last = c;
    }
    return first;
}

} // namespace

CagdCrvStruct *UserPkPackCircles(const CagdCrvStruct *Crv, double Radius, int NumTrials, double Gap, double Tol)
{
    return vorn::GuardedEntry("UserPkPackCircles",
                              [&]() -> CagdCrvStruct * { return PackCircles(Crv, Radius, NumTrials, Gap, Tol); });
}

// ---- Spheres on a surface or a mesh.

struct UserSpkBorderStruct {
    struct Tri {
        P3 V[3];
        P2 UV[3]; // the surface's parameters at the corners (surfaces only)
        // Weight of the triangle when Solve picks one at random.
        double Area;
    };
    std::vector<Tri> Tris;
    std::vector<std::array<P3, 2>> Border; // open edges of a mesh
    CagdSrfStruct *Srf = nullptr;          // owned copy (surfaces only)
    // Lower bound for the bucket size in Solve. It stays 0 for a surface, where twice the radius
    // decides.
    double Cell = 0.0;

    // The struct owns Srf, so pass it round by pointer: a member-wise copy would leave two owners
    // of one surface.
    ~UserSpkBorderStruct() { CagdSrfFree(Srf); }
};

namespace
{

// Half the length of the cross product of two sides; 0 for corners on one line.
double TriArea(const P3 &A, const P3 &B, const P3 &C)
{
    const double u[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]}, v[3] = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
    return 0.5 * std::sqrt(std::pow(u[1] * v[2] - u[2] * v[1], 2) + std::pow(u[2] * v[0] - u[0] * v[2], 2) +
                           std::pow(u[0] * v[1] - u[1] * v[0], 2));
}

// Samples the surface on a parameter grid and stores two triangles per cell with both their
// corners and their parameters. The triangles serve to spread the samples evenly by area. Border
// is left empty, so sphere centres may lie right up to the edge of a surface.
UserSpkBorderStruct *SurfBorder(const VPObjectStruct *SrfObj, double Tol, double NumericTol)
{
    if (SrfObj == nullptr || !VP_IS_SRF_OBJ(SrfObj) || SrfObj->U.Srfs == nullptr || !(Tol > 0.0) ||
        !(NumericTol >= 0.0)) {
        VornWarningMsg("UserSpkSurfObjBorderNew: a surface and a positive tolerance are expected.\n");
        return nullptr;
    }
    const CagdSrfStruct *srf = SrfObj->U.Srfs;
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(srf, &u0, &u1, &v0, &v1))
        return nullptr;
    auto at = [&](double u, double v) {
        P3 p{};
        CagdSrfEvalToE3(srf, u, v, p.data());
        return p;
    };
    // Grid fine enough that no edge of a coarse 16 x 16 grid, split n times,
    // is longer than Tol.
    double longest = 0.0;
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 16; ++j) {
            const P3 p = at(u0 + (u1 - u0) * i / 16, v0 + (v1 - v0) * j / 16);
            if (i < 16) {
                const P3 q = at(u0 + (u1 - u0) * (i + 1) / 16, v0 + (v1 - v0) * j / 16);
                longest = std::max(longest, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
            }
            if (j < 16) {
                const P3 q = at(u0 + (u1 - u0) * i / 16, v0 + (v1 - v0) * (j + 1) / 16);
                longest = std::max(longest, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
            }
        }
    // With a longest coarse edge of 0.5 and Tol 0.1, 16 * 0.5 / 0.1 gives n = 80. The upper limit
    // takes precedence over Tol and keeps the grid to 2 * 256 * 256 = 131072 triangles.
    const int n = std::clamp(static_cast<int>(std::ceil(16.0 * longest / Tol)), 16, 256);
    auto b = std::make_unique<UserSpkBorderStruct>();
    // A copy of its own lets the border outlive SrfObj, as Solve still evaluates the surface.
    b->Srf = CagdSrfCopy(srf);
    std::vector<P3> grid((n + 1) * (n + 1));
    auto uv = [&](int i, int j) -> P2 { return {u0 + (u1 - u0) * i / n, v0 + (v1 - v0) * j / n}; };
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            const P2 w = uv(i, j);
            grid[i * (n + 1) + j] = at(w[0], w[1]);
        }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const int c[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
            for (int t = 0; t < 2; ++t) {
                UserSpkBorderStruct::Tri tri{};
                // Corners 0, 1, 2 for t = 0 and 0, 2, 3 for t = 1, so the two halves share the
                // diagonal from 0 to 2.
                const int idx[3] = {0, 1 + t, 2 + t};
                for (int k = 0; k < 3; ++k) {
                    tri.V[k] = grid[c[idx[k]][0] * (n + 1) + c[idx[k]][1]];
                    tri.UV[k] = uv(c[idx[k]][0], c[idx[k]][1]);
                }
                tri.Area = TriArea(tri.V[0], tri.V[1], tri.V[2]);
                // Cells that collapse, as at the pole of a sphere, give slivers of no area that
                // would add nothing to the sampling.
                if (tri.Area > NumericTol)
                    b->Tris.push_back(tri);
            }
        }
    return b.release();
}

// Cuts each polygon into a fan of triangles for sampling and collects the open edges of the mesh,
// which Solve keeps spheres away from. Radius is used here to check CellSize and is not stored;
// Solve takes its own.
UserSpkBorderStruct *PolyBorder(const VPObjectStruct *PolyObj, double CellSize, double Radius)
{
    if (PolyObj == nullptr || !VP_IS_POLY_OBJ(PolyObj) || VP_IS_POLYLINE_OBJ(PolyObj) ||
        VP_IS_POINTLIST_OBJ(PolyObj) || !(Radius > 0.0) || !(CellSize >= 2.0 * Radius) ||
        !std::isfinite(CellSize)) {
        VornWarningMsg("UserSpkPolyObjBorderNew: closed polygons, a positive radius and a cell of two radii "
                       "or more are expected.\n");
        return nullptr;
    }
    auto b = std::make_unique<UserSpkBorderStruct>();
    b->Cell = CellSize;
    // Edges by their two ends (rounded keys): those met once are the border.
    std::unordered_map<std::string, int> uses;
    std::vector<std::array<P3, 2>> edges;
    // The two ends are put in text order, so the neighbours of a shared edge, which usually run
    // along it in opposite directions, produce the same key. Nine significant digits let ends that
    // differ by rounding noise match in most cases.
    auto key = [](const P3 &A, const P3 &B) {
        char s[2][96];
        std::snprintf(s[0], sizeof s[0], "%.9g,%.9g,%.9g", A[0], A[1], A[2]);
        std::snprintf(s[1], sizeof s[1], "%.9g,%.9g,%.9g", B[0], B[1], B[2]);
        return std::string(s[0]) < std::string(s[1]) ? std::string(s[0]) + "|" + s[1]
                                                     : std::string(s[1]) + "|" + s[0];
    };
    for (const VPPolygonStruct *pl = PolyObj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        std::vector<P3> ring;
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            ring.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            if (v->Pnext == pl->PVertex)
                break;
        }
        if (ring.size() < 3)
            continue;
        // A ring of 5 corners gives k = 1, 2, 3, hence three triangles, all from ring[0].
        for (size_t k = 1; k + 1 < ring.size(); ++k) {
            UserSpkBorderStruct::Tri tri{};
            tri.V[0] = ring[0];
            tri.V[1] = ring[k];
            tri.V[2] = ring[k + 1];
            tri.Area = TriArea(tri.V[0], tri.V[1], tri.V[2]);
            if (tri.Area > 0.0)
                b->Tris.push_back(tri);
        }
        // Counts the sides of the polygon itself, not those of the fan, whose inner diagonals
        // would otherwise be taken for border edges.
        for (size_t k = 0; k < ring.size(); ++k) {
            const P3 &a = ring[k], &c = ring[(k + 1) % ring.size()];
            if (uses[key(a, c)]++ == 0)
                edges.push_back({a, c});
        }
    }
    // In a closed cube each of the 12 edges is met twice and none remains; without one face, the 4
    // edges around the hole are met once and form the border.
    for (const auto &e : edges)
        if (uses[key(e[0], e[1])] == 1)
            b->Border.push_back(e);
    return b.release();
}

// Throws random points on the region and keeps each one that clears the earlier spheres and the
// border. More rounds mean more throws and a denser packing, not a rearrangement of what is
// already placed. With zero rounds or no triangles the list comes back empty rather than null.
VPObjectStruct *Solve(const UserSpkBorderStruct *B, double Radius, double Seed, int NumRounds)
{
    if (B == nullptr || !(Radius > 0.0) || !std::isfinite(Radius) || NumRounds < 0 || !std::isfinite(Seed)) {
        VornWarningMsg("UserSpkSolveForBorder: a region, a positive radius and rounds of 0 or more are "
                       "expected.\n");
        return nullptr;
    }
    VPObjectStruct *out = VPGenListObject("", nullptr, nullptr);
    if (B->Tris.empty())
        return out;
    std::vector<double> cum;
    double total = 0.0;
    // Running sums of the areas, ascending, so that the binary search below can pick a triangle in
    // proportion to its area.
    for (const auto &t : B->Tris)
        cum.push_back(total += t.Area);
    // About four throws for every disc of this radius the area could hold, plus 16 for tiny
    // regions: area 100 and radius 1 give 143. The second term holds all rounds together to 4e6
    // throws, and max avoids dividing by zero rounds.
    const double perRound =
        std::min(4.0 * total / (M_PI * Radius * Radius) + 16.0, 4.0e6 / std::max(NumRounds, 1));
    // The seed is rounded to a whole number, so 1 and 1.4 start the same sequence. The generator
    // is local, which makes a call repeatable for equal input.
    std::mt19937_64 gen(static_cast<unsigned long long>(std::llround(Seed)));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // At least twice the radius, as Clear needs, even if the border was built for a smaller
    // sphere.
    Buckets<3> kept(std::max(B->Cell, 2.0 * Radius));
    const double r2 = Radius * Radius;
    for (int round = 0; round < NumRounds; ++round)
        for (long k = 0; k < static_cast<long>(perRound); ++k) {
            const double pick = unit(gen) * total;
            // With areas 1 and 3 the sums are 1 and 4; a pick of 2.5 finds index 1, which is
            // chosen three times out of four. The min keeps the index within the array.
            const auto &t = B->Tris[std::min<size_t>(std::lower_bound(cum.begin(), cum.end(), pick) - cum.begin(),
                                                     B->Tris.size() - 1)];
            double a = unit(gen), b = unit(gen);
            // Points of the unit square beyond the diagonal are folded back into the triangle,
            // which keeps them uniform: (0.8, 0.6) becomes (0.2, 0.4).
            if (a + b > 1.0) {
                a = 1.0 - a;
                b = 1.0 - b;
            }
            P3 p{};
            // On a surface the parameters are interpolated and evaluated again, so the centre lies
            // on the surface itself and not on the flat triangle.
            if (B->Srf != nullptr) {
                double uv[2];
                for (int c = 0; c < 2; ++c)
                    uv[c] = t.UV[0][c] + a * (t.UV[1][c] - t.UV[0][c]) + b * (t.UV[2][c] - t.UV[0][c]);
                CagdSrfEvalToE3(B->Srf, uv[0], uv[1], p.data());
            }
            else
                for (int c = 0; c < 3; ++c)
                    p[c] = t.V[0][c] + a * (t.V[1][c] - t.V[0][c]) + b * (t.V[2][c] - t.V[0][c]);
            if (!kept.Clear(p, 2.0 * Radius))
                continue;
            bool clear = true;
            // The centre stays a radius away from open edges, so the sphere does not reach past
            // them. This scan is linear in the border, hence it runs after the bucket test.
            for (const auto &e : B->Border)
                if (SegDist2(p.data(), e[0].data(), e[1].data(), 3) < r2) {
                    clear = false;
                    break;
                }
            if (clear)
                kept.Add(p);
        }
    int index = 0;
    for (const P3 &p : kept.Points()) {
        const VornVecType c = {p[0], p[1], p[2]};
        CagdSrfStruct *s = PrimGenSPHERESrf(c, Radius);
        // index moves on just for spheres that were made, so a failed one leaves no hole in the
        // list.
        if (s != nullptr)
            VPListObjectInsert(out, index++, VPGenSRFObject(s));
    }
    // The null entry marks the end of the list after the last sphere.
    VPListObjectInsert(out, index, nullptr);
    return out;
}

} // namespace

UserSpkBorderStruct *UserSpkSurfObjBorderNew(const VPObjectStruct *SrfObj, double Tol, double NumericTol)
{
    return vorn::GuardedEntry("UserSpkSurfObjBorderNew",
                              [&]() -> UserSpkBorderStruct * { return SurfBorder(SrfObj, Tol, NumericTol); });
}

UserSpkBorderStruct *UserSpkPolyObjBorderNew(const VPObjectStruct *PolyObj, double CellSize, double Radius)
{
    return vorn::GuardedEntry("UserSpkPolyObjBorderNew",
                              [&]() -> UserSpkBorderStruct * { return PolyBorder(PolyObj, CellSize, Radius); });
}

VPObjectStruct *UserSpkSolveForBorder(const UserSpkBorderStruct *Border, double Radius, double Seed, int NumRounds)
{
    return vorn::GuardedEntry("UserSpkSolveForBorder",
                              [&]() -> VPObjectStruct * { return Solve(Border, Radius, Seed, NumRounds); });
}

// Runs the destructor, which also releases the surface copy. A null Border is allowed, as delete
// ignores it.
void UserSpkSurfObjBorderDelete(UserSpkBorderStruct *Border) { delete Border; }

void UserSpkPolyObjBorderDelete(UserSpkBorderStruct *Border) { delete Border; }
