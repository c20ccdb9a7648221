// A random cover of a planar region by copies of a shape: the region is
// sampled, and copies are dropped on uncovered samples until none is left.
#include "user_shape_cover.h"

#include "common/exception_guard.h"
#include "geom.h"
#include "vg.h"
#include "vp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace
{
namespace shape_cover
{

using P2 = std::array<double, 2>;

// The closed polyline of a curve within Tol, the last vertex not repeated;
// empty when the curve is not closed.
std::vector<P2> Ring(const CagdCrvStruct *Crv, double Tol)
{
    std::vector<P2> ring;
    VPPolygonStruct *pl = CagdCrv2Polyline(Crv, Tol, TRUE);
    if (pl == nullptr)
        return ring;
    for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
        ring.push_back({v->Coord[0], v->Coord[1]});
        // Ends the walk if the vertex list is circular; a null link ends it otherwise.
        if (v->Pnext == pl->PVertex)
            break;
    }
    VPFreePolygonList(pl);
    // Four vertices are the least that leave a triangle once the repeated last one is dropped. An
    // empty ring tells the caller that the curve is open.
    if (ring.size() >= 4 && std::hypot(ring.front()[0] - ring.back()[0], ring.front()[1] - ring.back()[1]) <= Tol)
        ring.pop_back();
    else
        ring.clear();
    return ring;
}

// Even-odd test: counts the edges crossed by a ray from P towards +x. The strict comparison on one
// end only counts a shared vertex once and leaves out horizontal edges, so the division is never
// by zero. For the unit square and (0.5, 0.5) only the edge x = 1 is crossed, hence inside. An
// empty ring gives false.
bool Inside(const std::vector<P2> &Ring, const P2 &P)
{
    bool in = false;
    for (size_t i = 0, j = Ring.size() - 1; i < Ring.size(); j = i++) {
        const P2 &a = Ring[i], &b = Ring[j];
        if ((a[1] > P[1]) != (b[1] > P[1]) && P[0] < (b[0] - a[0]) * (P[1] - a[1]) / (b[1] - a[1]) + a[0])
            in = !in;
    }
    return in;
}

// A placed copy: the shape turned by Angle about the origin and moved to C.
struct Copy {
    P2 C;
    double Cos, Sin;
    // Undoes the placement: the move first, then the turn by the opposite angle. For C = (1, 0)
    // turned by 90 degrees, (1, 2) becomes (0, 2) and then (2, 0).
    P2 ToLocal(const P2 &P) const
    {
        const double x = P[0] - C[0], y = P[1] - C[1];
        return {Cos * x + Sin * y, -Sin * x + Cos * y};
    }
};

// Greedy cover: each round tries several random placements centred on uncovered samples, keeps the
// one that covers the most and strikes out what it covers. Coverage is judged at the samples only.
// The copies come back as a linked list owned by the caller, in the order placed.
CagdCrvStruct *Cover(const CagdCrvStruct *Crv, const CagdCrvStruct *Shape, double Size, double Tol,
                     double MaxAngle, int Seed, double MaxShapes, double Trials)
{
    // The negated comparisons also turn away NaN.
    if (Crv == nullptr || !(Size > 0.0) || !(Tol > 0.0) || !std::isfinite(Size + Tol + MaxAngle + MaxShapes + Trials)) {
        VornWarningMsg("UserSCvrCoverSrf: a curve and a positive size and tolerance are expected.\n");
        return nullptr;
    }
    const std::vector<P2> region = Ring(Crv, Tol);
    if (region.size() < 3) {
        VornWarningMsg("UserSCvrCoverSrf: the curve must be closed.\n");
        return nullptr;
    }
    // The shape about the centre of its bounding box, scaled by Size.
    CagdCrvStruct *unit = nullptr;
    std::vector<P2> shape;
    if (Shape != nullptr) {
        // The ring is scaled by Size afterwards, and its error with it: Tol 0.01 and Size 2 ask
        // for 0.005 here, which becomes 0.01 again.
        const std::vector<P2> raw = Ring(Shape, Tol / Size);
        if (raw.size() < 3) {
            VornWarningMsg("UserSCvrCoverSrf: the shape must be a closed curve.\n");
            return nullptr;
        }
        P2 lo = raw[0], hi = raw[0];
        for (const P2 &p : raw)
            for (int k = 0; k < 2; ++k) {
                lo[static_cast<size_t>(k)] = std::min(lo[static_cast<size_t>(k)], p[static_cast<size_t>(k)]);
                hi[static_cast<size_t>(k)] = std::max(hi[static_cast<size_t>(k)], p[static_cast<size_t>(k)]);
            }
        const P2 mid = {0.5 * (lo[0] + hi[0]), 0.5 * (lo[1] + hi[1])};
        for (const P2 &p : raw)
            shape.push_back({(p[0] - mid[0]) * Size, (p[1] - mid[1]) * Size});
        // A copy is centred on an uncovered sample, so the shape must contain its own centre for
        // that sample to be covered and each round to make progress.
        if (!Inside(shape, {0.0, 0.0})) {
            VornWarningMsg("UserSCvrCoverSrf: the shape does not hold the centre of its bounding box.\n");
            return nullptr;
        }
        unit = CagdCrvCopy(Shape);
        if (unit == nullptr)
            return nullptr;
        // The curve gets the same placement as the polyline above. The move comes first because
        // mid is measured before scaling.
        const double move[3] = {-mid[0], -mid[1], 0.0};
        CagdCrvTransform(unit, move, 1.0);
        const double none[3] = {0.0, 0.0, 0.0};
        CagdCrvTransform(unit, none, Size);
    }
    else {
        const double origin[3] = {0.0, 0.0, 0.0};
        unit = BspCrvCreateCircle(origin, Size);
        if (unit == nullptr)
            return nullptr;
    }
    // Without a Shape the copy is a disc of radius Size, tested exactly and border included;
    // otherwise the shape's polyline decides.
    auto covers = [&](const Copy &C, const P2 &P) {
        const P2 l = C.ToLocal(P);
        return Shape == nullptr ? l[0] * l[0] + l[1] * l[1] <= Size * Size : Inside(shape, l);
    };

    // The samples: a grid Tol apart inside the region and the border's
    // polyline refined to Tol.
    P2 lo = region[0], hi = region[0];
    for (const P2 &p : region)
        for (size_t k = 0; k < 2; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    // Kept as doubles so that a huge count is refused before it is converted to int. A width of 1
    // with Tol 0.25 gives 5 grid columns.
    const double nx = std::floor((hi[0] - lo[0]) / Tol) + 1, ny = std::floor((hi[1] - lo[1]) / Tol) + 1;
    if (nx * ny > 4e6) {
        VornWarningMsg("UserSCvrCoverSrf: the tolerance asks for more than four million samples.\n");
        CagdCrvFree(unit);
        return nullptr;
    }
    std::vector<P2> todo;
    for (int i = 0; i < static_cast<int>(nx); ++i)
        for (int j = 0; j < static_cast<int>(ny); ++j) {
            const P2 p = {lo[0] + i * Tol, lo[1] + j * Tol};
            if (Inside(region, p))
                todo.push_back(p);
        }
    for (size_t i = 0, j = region.size() - 1; i < region.size(); j = i++) {
        const P2 &a = region[j], &b = region[i];
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::hypot(b[0] - a[0], b[1] - a[1]) / Tol)));
        for (int k = 0; k < pieces; ++k)
            todo.push_back({a[0] + (b[0] - a[0]) * k / pieces, a[1] + (b[1] - a[1]) * k / pieces});
    }

    // The generator is seeded by Seed alone, so equal input repeats the same cover on the same
    // standard library.
    std::mt19937 rng(static_cast<unsigned>(Seed));
    const int trials = std::max(1, static_cast<int>(std::lround(Trials)));
    // MaxAngle is in degrees and limits the turn either way. At 0 no angle is drawn, which also
    // changes the sequence of random centres.
    const double maxTurn = MaxAngle * M_PI / 180.0;
    CagdCrvStruct *first = nullptr, **tail = &first;
    long placed = 0;
    // A MaxShapes of 0 or less sets no limit. With a limit the loop may stop while samples are
    // still uncovered, and 2.5 permits three copies.
    while (!todo.empty() && (MaxShapes <= 0.0 || placed < MaxShapes)) {
        Copy best{};
        long bestCount = -1;
        for (int k = 0; k < trials; ++k) {
            const P2 at = todo[std::uniform_int_distribution<size_t>(0, todo.size() - 1)(rng)];
            const double a = maxTurn != 0.0 ? std::uniform_real_distribution<double>(-1.0, 1.0)(rng) * maxTurn : 0.0;
            const Copy c{at, std::cos(a), std::sin(a)};
            long count = 0;
            // Each trial tests all the remaining samples, so the running time grows with Trials
            // times the sample count.
            for (const P2 &p : todo)
                count += covers(c, p) ? 1 : 0;
            // Starting from -1 makes the first trial always count; on a tie the earlier one stays.
            if (count > bestCount) {
                bestCount = count;
                best = c;
            }
        }
        if (bestCount <= 0) // cannot happen: the centre is inside the shape
            break;
        todo.erase(std::remove_if(todo.begin(), todo.end(), [&](const P2 &p) { return covers(best, p); }),
                   todo.end());
        CagdCrvStruct *c = CagdCrvCopy(unit);
        // The copies placed so far are still returned.
        if (c == nullptr)
            break;
        VornHmgnMatType rot;
        // The turn must come before the move, while the curve is still centred on the origin.
        MatGenMatRotZ(best.Cos, best.Sin, rot);
        CagdCrvMatTransform(c, rot);
        const double move[3] = {best.C[0], best.C[1], 0.0};
        CagdCrvTransform(c, move, 1.0);
        *tail = c;
        tail = &c->Pnext;
        ++placed;
    }
    // unit served only as the pattern for the copies. The list is null if no copy could be made.
    CagdCrvFree(unit);
    return first;
}

} // namespace shape_cover
} // namespace

CagdCrvStruct *UserSCvrCoverSrf(const CagdCrvStruct *Crv, const CagdCrvStruct *Shape, double Size, double Tol,
                                double MaxAngle, int Seed, double MaxShapes, double Trials)
{
    return vorn::GuardedEntry("UserSCvrCoverSrf", [&]() -> CagdCrvStruct * {
        return shape_cover::Cover(Crv, Shape, Size, Tol, MaxAngle, Seed, MaxShapes, Trials);
    });
}
