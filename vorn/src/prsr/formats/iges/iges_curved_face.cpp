// Faces of curved analytic surfaces. Loops that close in the surface's own
// parameters are mapped as they are; loops that go once around the axis
// are opened at a common angle, and the part of the surface beyond each
// (towards the edge of the parameter box away from the face) becomes a hole
// in the box, so that the even-odd rule of trimming keeps the face.
#include "prsr/formats/iges/iges_curved_face.h"

#include <algorithm>
#include <cmath>

namespace vorn::prsr::formats::iges {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;
constexpr double kAngleTol = 1e-9;

// How many turns a closed loop makes in the angle D (0: about the axis, 1:
// about a torus' tube): its last point plus the step back to its first,
// against its first.
int Winding(const std::vector<Vec2> &Points, size_t D)
{
    const double back = Points.front()[D] - Points.back()[D];
    const double step = back - kTwoPi * std::round(back / kTwoPi);
    return static_cast<int>(std::lround((Points.back()[D] + step - Points.front()[D]) / kTwoPi));
}

// A loop that goes Turns (+1 or -1) times about the axis as an open path
// from angle Start to Start + 2 pi (Turns +1) or back (Turns -1).
std::vector<Vec2> Opened(const std::vector<Vec2> &Points, int Turns, double Start)
{
    // Twice round, then the first point again: a crossing of an angle
    // Start + 2 pi m and the crossing a turn later lie on this path.
    std::vector<Vec2> path;
    for (int pass = 0; pass < 2; ++pass)
        for (const Vec2 &p : Points)
            path.push_back({p[0] + pass * Turns * kTwoPi, p[1]});
    path.push_back({Points.front()[0] + 2 * Turns * kTwoPi, Points.front()[1]});
    auto turns = [&](size_t I) { return (path[I][0] - Start) / kTwoPi; };
    std::vector<Vec2> open;
    double first = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const double a = turns(i), b = turns(i + 1);
        const double boundary = std::max(std::floor(a), std::floor(b));
        const bool crosses = std::floor(a) != std::floor(b);
        // A path that wiggles back over the angle it started at goes on.
        if (!crosses || (!open.empty() && boundary != first + Turns)) {
            if (!open.empty())
                open.push_back(path[i + 1]);
            continue;
        }
        const double t = (boundary - a) / (b - a);
        const Vec2 cross = {Start + boundary * kTwoPi,
                            path[i][1] + t * (path[i + 1][1] - path[i][1])};
        open.push_back(cross);
        if (open.size() > 1)
            break;
        first = boundary;
        if (t < 1)
            open.push_back(path[i + 1]);
    }
    // From Start (or Start + 2 pi, running back).
    const double shift = (first - (Turns < 0 ? 1 : 0)) * kTwoPi;
    for (Vec2 &p : open)
        p[0] -= shift;
    return open;
}

// Whether Angle falls strictly inside the interval [Low, High] taken modulo
// a turn.
bool InsideModulo(double Angle, double Low, double High)
{
    const double offset = Angle - Low - kTwoPi * std::floor((Angle - Low) / kTwoPi);
    return offset > kAngleTol && offset < High - Low - kAngleTol;
}

void Grow(ParamBox &Box, const Vec2 &P)
{
    Box.U0 = std::min(Box.U0, P[0]);
    Box.U1 = std::max(Box.U1, P[0]);
    Box.V0 = std::min(Box.V0, P[1]);
    Box.V1 = std::max(Box.V1, P[1]);
}

// The parameter where Surface closes to a point beyond Side (+1 above, -1
// below) of the heights [V0, V1]: a sphere's pole, a cone's apex. False when
// there is none on that side.
bool PointBeyond(const AnalyticSurface &Surface, int Side, double V0, double V1, double &V)
{
    if (Surface.Kind == AnalyticKind::Sphere) {
        V = Side * M_PI / 2;
        return true;
    }
    if (Surface.Kind == AnalyticKind::Cone) {
        V = -Surface.Radius / std::tan(Surface.SemiAngle);
        return Side > 0 ? V >= V1 : V <= V0;
    }
    return false;
}

// The loops mapped into the B-spline's parameters as closed polylines.
void MapLoops(const std::vector<std::vector<Vec2>> &Loops, const SplineParams &ToSpline,
              std::vector<CagdCrvStruct *> &Curves)
{
    for (const std::vector<Vec2> &loop : Loops) {
        std::vector<Vec2> uv;
        for (const Vec2 &p : loop) {
            const Vec2 st = ToSpline(p[0], p[1]);
            if (uv.empty() || std::hypot(st[0] - uv.back()[0], st[1] - uv.back()[1]) > 1e-13)
                uv.push_back(st);
        }
        if (uv.size() < 3)
            continue;
        if (std::hypot(uv.front()[0] - uv.back()[0], uv.front()[1] - uv.back()[1]) > 1e-13)
            uv.push_back(uv.front());
        Curves.push_back(UvPolyline(uv));
    }
}

TrimSrfStruct *Trimmed(const AnalyticSurface &Surface, const ParamBox &Box,
                       const std::vector<std::vector<Vec2>> &Loops, bool OuterFirst,
                       std::string &Why)
{
    if (!(Box.U1 > Box.U0) || !(Box.V1 > Box.V0)) {
        Why = "its loops enclose no area";
        return nullptr;
    }
    CagdSrfStruct *srf = Surface.Spline(Box);
    if (srf == nullptr) {
        Why = "its surface cannot be built";
        return nullptr;
    }
    std::vector<CagdCrvStruct *> curves;
    MapLoops(Loops, SplineParams(Surface, Box, srf), curves);
    if (OuterFirst && curves.empty()) {
        CagdSrfFree(srf);
        Why = "its loops enclose no area";
        return nullptr;
    }
    TrimCrvStruct *loops = OneSegmentLoops(curves);
    TrimSrfStruct *result = TrimSrfNew(srf, OuterFirst ? loops : nullptr, TRUE);
    if (result == nullptr) {
        TrimCrvFreeList(loops);
        Why = "not enough memory";
        return nullptr;
    }
    if (!OuterFirst)
        CagdListAppend(result->TrimCrvList, loops);
    return result;
}

} // namespace

CagdCrvStruct *UvPolyline(const std::vector<Vec2> &Points)
{
    CagdCrvStruct *crv = BspCrvNew(static_cast<int>(Points.size()), 2, CAGD_PT_E2_TYPE);
    if (crv == nullptr)
        return nullptr;
    for (size_t i = 0; i < Points.size(); ++i) {
        crv->Points[1][i] = Points[i][0];
        crv->Points[2][i] = Points[i][1];
    }
    for (int i = 0; i < crv->Length + 2; ++i)
        crv->KnotVector[i] = std::clamp(i - 1, 0, crv->Length - 1);
    return crv;
}

TrimCrvStruct *OneSegmentLoops(std::vector<CagdCrvStruct *> &Curves)
{
    TrimCrvStruct *loops = nullptr;
    for (auto it = Curves.rbegin(); it != Curves.rend(); ++it) {
        TrimCrvSegStruct *seg = *it != nullptr ? TrimCrvSegNew(*it, nullptr) : nullptr;
        TrimCrvStruct *loop = seg != nullptr ? TrimCrvNew(seg) : nullptr;
        if (loop == nullptr) {
            if (seg != nullptr)
                TrimCrvSegFree(seg);
            else
                CagdCrvFree(*it);
            continue;
        }
        loop->Pnext = loops;
        loops = loop;
    }
    Curves.clear();
    return loops;
}

TrimSrfStruct *CurvedFace(const AnalyticSurface &Surface, std::vector<std::vector<Vec2>> Loops,
                          std::string &Why)
{
    std::vector<std::vector<Vec2>> closed;
    std::vector<std::pair<std::vector<Vec2>, int>> around; // open path, its turns
    for (std::vector<Vec2> &loop : Loops) {
        if (loop.size() < 2)
            continue;
        if (Surface.PeriodicV() && Winding(loop, 1) != 0) {
            Why = "a loop goes round the tube of the torus without a seam";
            return nullptr;
        }
        const int turns = Winding(loop, 0);
        if (turns == 0)
            closed.push_back(std::move(loop));
        else if (std::abs(turns) == 1)
            around.emplace_back(std::move(loop), turns);
        else {
            Why = "a loop goes round the surface more than once";
            return nullptr;
        }
    }
    ParamBox box{1e300, -1e300, 1e300, -1e300};
    if (around.empty()) {
        for (const auto &loop : closed)
            for (const Vec2 &p : loop)
                Grow(box, p);
        // A surface that closes on itself is covered once at most.
        for (int d = 0; d < 2; ++d) {
            if (!(d == 0 ? Surface.PeriodicU() : Surface.PeriodicV()))
                continue;
            double &low = d == 0 ? box.U0 : box.V0;
            double &high = d == 0 ? box.U1 : box.V1;
            if (high - low > kTwoPi * (1 + kAngleTol)) {
                Why = "its loops wind around the surface";
                return nullptr;
            }
            if (high - low > kTwoPi * (1 - kAngleTol))
                high = low + kTwoPi;
        }
        if (Surface.Kind == AnalyticKind::Sphere) {
            box.V0 = std::max(box.V0, -M_PI / 2);
            box.V1 = std::min(box.V1, M_PI / 2);
        }
        return Trimmed(Surface, box, closed, true, Why);
    }

    // The face goes all the way round: open every such loop at an angle no
    // closed loop spans, and place the closed loops in the turn after it.
    std::vector<double> starts{around.front().first.front()[0]};
    for (const auto &loop : closed) {
        double low = 1e300, high = -1e300;
        for (const Vec2 &p : loop) {
            low = std::min(low, p[0]);
            high = std::max(high, p[0]);
        }
        starts.push_back(high + kAngleTol);
    }
    double start = 0;
    bool found = false;
    for (double candidate : starts) {
        bool free = true;
        for (const auto &loop : closed) {
            double low = 1e300, high = -1e300;
            for (const Vec2 &p : loop) {
                low = std::min(low, p[0]);
                high = std::max(high, p[0]);
            }
            free = free && !InsideModulo(candidate, low, high);
        }
        if (free) {
            start = candidate;
            found = true;
            break;
        }
    }
    if (!found) {
        Why = "its loops leave no angle to open the surface at";
        return nullptr;
    }
    for (auto &loop : closed) {
        double low = 1e300;
        for (const Vec2 &p : loop)
            low = std::min(low, p[0]);
        const double shift = kTwoPi * std::ceil((start - low) / kTwoPi - kAngleTol);
        for (Vec2 &p : loop)
            p[0] += shift;
    }
    struct Boundary {
        std::vector<Vec2> Path;
        int Side; // +1: the face lies above, -1 below
        double Height;
    };
    std::vector<Boundary> boundaries;
    for (auto &[loop, turns] : around) {
        Boundary b{Opened(loop, turns, start), turns > 0 ? 1 : -1, 0};
        if (b.Path.size() < 2) {
            Why = "a loop round the surface cannot be opened";
            return nullptr;
        }
        for (const Vec2 &p : b.Path)
            b.Height += p[1] / static_cast<double>(b.Path.size());
        boundaries.push_back(std::move(b));
    }
    std::sort(boundaries.begin(), boundaries.end(),
              [](const Boundary &A, const Boundary &B) { return A.Height < B.Height; });
    // Boundaries alternate from the bottom; writers that run loops the other
    // way round get the usual band between the lowest and the highest.
    bool alternating = true;
    for (size_t k = 1; k < boundaries.size(); ++k)
        alternating = alternating && boundaries[k].Side == -boundaries[k - 1].Side;
    if (boundaries.size() > 1 && (!alternating || boundaries.front().Side < 0))
        for (size_t k = 0; k < boundaries.size(); ++k)
            boundaries[k].Side = k % 2 == 0 ? 1 : -1;

    box = {start, start + kTwoPi, 1e300, -1e300};
    for (const auto &loop : closed)
        for (const Vec2 &p : loop)
            Grow(box, p);
    for (const Boundary &b : boundaries)
        for (const Vec2 &p : b.Path) {
            box.V0 = std::min(box.V0, p[1]);
            box.V1 = std::max(box.V1, p[1]);
        }
    // Beyond the outermost boundaries the face reaches a pole or an apex.
    for (const Boundary *b : {&boundaries.front(), &boundaries.back()}) {
        const bool outward = (b == &boundaries.front() && b->Side < 0) ||
                             (b == &boundaries.back() && b->Side > 0);
        if (!outward)
            continue;
        double v = 0;
        if (!PointBeyond(Surface, b->Side, box.V0, box.V1, v)) {
            Why = "a loop round the surface leaves it open on one side";
            return nullptr;
        }
        (b->Side > 0 ? box.V1 : box.V0) = v;
    }
    // Each boundary with the box's edge beyond it (away from the face) is a
    // hole; one that lies on that edge leaves nothing to cut.
    std::vector<std::vector<Vec2>> holes = std::move(closed);
    for (const Boundary &b : boundaries) {
        const double edge = b.Side > 0 ? box.V0 : box.V1;
        bool onEdge = true;
        for (const Vec2 &p : b.Path)
            onEdge = onEdge && std::fabs(p[1] - edge) <= kAngleTol * (1 + std::fabs(edge));
        if (onEdge)
            continue;
        std::vector<Vec2> hole = b.Path;
        hole.push_back({b.Path.back()[0], edge});
        hole.push_back({b.Path.front()[0], edge});
        holes.push_back(std::move(hole));
    }
    return Trimmed(Surface, box, holes, false, Why);
}

} // namespace vorn::prsr::formats::iges
