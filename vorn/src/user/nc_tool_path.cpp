// NC contour and pocket tool paths: the region's loops are gathered from
// polylines, polygons and closed curves in the XY plane, offset on the
// straight skeleton (nc_offset_cgal.cpp) and returned as closed polyline
// rings at the machining height.
#include <algorithm>
#include <cmath>
#include <vector>

#include "attr.h"
#include "cagd.h"
#include "common/exception_guard.h"
#include "nc_offset.h"
#include "user_nc_path.h"
#include "vp.h"

namespace {

using vorn::nc::Ring;

// Turns plane geometry into closed cutter paths. Both entry points first collect loops from the
// object tree, sampling curves to a tolerance and discarding chains that do not close, and then
// hand the loops with their offset distances to the skeleton offsetter. The contour call asks for
// one distance on either side; the pocket call derives a series of distances from the bounding box
// of the loops. The resulting rings become polylines at a constant Z, linked in cutting order. The
// tolerance settled while reading the loops governs both curve sampling and the closing test.
constexpr double kDefaultTol = 1e-3;
// Each level halves the parameter span, so one starting span ends in at most 2^16 = 65536 chords
// even where the tolerance cannot be met.
constexpr int kMaxSplitDepth = 16;
// A bound on the rings of one pocket, against a step over far below the
// pocket's size.
constexpr int kMaxRings = 100000;

// Evaluates the curve and keeps X and Y alone. A rational point carries its weight in p[0], so the
// coordinates follow it and are divided by it. A coordinate the curve lacks reads as 0.
void CrvPoint(const CagdCrvStruct *Crv, double t, std::array<double, 2> &P)
{
    const double *p = CagdCrvEval(Crv, t);
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int coords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    for (int k = 0; k < 2; ++k)
        P[k] = k < coords ? (rational ? p[k + 1] / p[0] : p[k]) : 0.0;
}

// Points after A up to B: halves [Ta, Tb] while the middle strays from the
// chord by more than Tol (checked at the quarters too, so that an S within
// the span is not missed).
void Follow(const CagdCrvStruct *Crv, double Ta, const std::array<double, 2> &A, double Tb,
            const std::array<double, 2> &B, double Tol, int Depth, Ring &Out)
{
    // The cross product over the chord length gives the distance from the chord's line: with A =
    // (0, 0), B = (10, 0) and q = (5, 1) it is |5 * 0 - 1 * 10| / 10 = 1. Where A and B coincide,
    // as on a closed curve taken in one span, there is no line and the distance from A is used
    // instead.
    const double dx = B[0] - A[0], dy = B[1] - A[1], len = std::hypot(dx, dy);
    bool flat = Depth >= kMaxSplitDepth;
    std::array<double, 2> mid{};
    CrvPoint(Crv, 0.5 * (Ta + Tb), mid);
    if (!flat) {
        flat = true;
        for (const double f : {0.25, 0.5, 0.75}) {
            std::array<double, 2> q{};
            CrvPoint(Crv, Ta + f * (Tb - Ta), q);
            const double d = len > 0.0 ? std::fabs((q[0] - A[0]) * dy - (q[1] - A[1]) * dx) / len
                                       : std::hypot(q[0] - A[0], q[1] - A[1]);
            if (d > Tol)
                flat = false;
        }
    }
    if (flat) {
        // B is appended but not A, which the caller has already stored, so neighbouring pieces do
        // not repeat their shared point.
        Out.push_back(B);
        return;
    }
    const double tm = 0.5 * (Ta + Tb);
    // A may be a reference to the last element of Out, which push_back can move. This works
    // because A is read before the first push; the second half starts from the local mid. Keep
    // that order if the recursion is changed.
    Follow(Crv, Ta, A, tm, mid, Tol, Depth + 1, Out);
    Follow(Crv, tm, mid, Tb, B, Tol, Depth + 1, Out);
}

Ring CrvLoop(const CagdCrvStruct *Crv, double Tol)
{
    Ring ring;
    // An open curve of order 2 is its own control polygon, so its control points are taken exactly
    // and no sampling is needed.
    if (Crv->Order == 2 && !Crv->Periodic) {
        const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
        const int coords = CAGD_NUM_OF_PT_COORD(Crv->PType);
        for (int i = 0; i < Crv->Length; ++i) {
            std::array<double, 2> p{};
            for (int k = 0; k < 2 && k < coords; ++k)
                p[k] = rational ? Crv->Points[k + 1][i] / Crv->Points[0][i] : Crv->Points[k + 1][i];
            ring.push_back(p);
        }
        return ring;
    }
    // Other curves are walked over their domain in equal parameter steps. An open curve of order 4
    // with 7 control points gets 7 - 4 + 1 = 4 steps; a periodic one gets as many steps as it has
    // control points.
    double t0 = 0.0, t1 = 1.0;
    CagdCrvDomain(Crv, &t0, &t1);
    // Every knot span at least once, so that corners at knots are kept.
    const int spans = std::max(1, Crv->Length - Crv->Order + 1 + (Crv->Periodic ? Crv->Order - 1 : 0));
    std::array<double, 2> a{};
    CrvPoint(Crv, t0, a);
    ring.push_back(a);
    for (int s = 0; s < spans; ++s) {
        const double ta = t0 + (t1 - t0) * s / spans, tb = t0 + (t1 - t0) * (s + 1) / spans;
        std::array<double, 2> b{};
        CrvPoint(Crv, tb, b);
        Follow(Crv, ta, ring.back(), tb, b, Tol, 0, ring);
    }
    return ring;
}

// Drops repeated points and the closing copy of the first. A chain that
// must close and does not come back within Tol, or fewer than three points
// left, is not a loop.
bool CloseLoop(Ring &R, double Tol, bool MustClose)
{
    // Each point is compared with the last one kept, not with its predecessor in R, so a run of
    // tiny steps cannot vanish as a whole.
    Ring clean;
    for (const auto &p : R)
        if (clean.empty() || std::hypot(p[0] - clean.back()[0], p[1] - clean.back()[1]) > 1e-12)
            clean.push_back(p);
    // A square drawn as five points, the fifth equal to the first, is left with four. An end that
    // misses the start by less than Tol is dropped as well, and the vertex before it then joins
    // the first.
    const bool closes =
        clean.size() >= 2 &&
        std::hypot(clean.front()[0] - clean.back()[0], clean.front()[1] - clean.back()[1]) <= Tol;
    if (closes)
        clean.pop_back();
    // R receives the cleaned points even when the result is false, so callers have to test the
    // result before using R.
    R.swap(clean);
    return (closes || !MustClose) && R.size() >= 3;
}

// Walks the tree depth first and appends loops in the order met. Lists are opened recursively, and
// object types without loops are passed over in silence; ReadLoops reports the case where nothing
// at all was found.
void Gather(const VPObjectStruct *Obj, double Tol, std::vector<Ring> &Loops)
{
    if (Obj == nullptr)
        return;
    switch (Obj->ObjType) {
    case VP_OBJ_LIST_OBJ:
        for (int i = 0; Obj->U.Lst.PObjList[i] != nullptr; ++i)
            Gather(Obj->U.Lst.PObjList[i], Tol, Loops);
        break;
    case VP_OBJ_POLY:
        // Bare points have no edges and so cannot bound a region.
        if (VP_IS_POINTLIST_OBJ(Obj))
            break;
        for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
            Ring r;
            const VPVertexStruct *v = pl->PVertex;
            // The test comes after the step, so that a circular vertex list is walked once round
            // and a null-ended one to its end.
            do {
                r.push_back({v->Coord[0], v->Coord[1]});
                v = v->Pnext;
            } while (v != nullptr && v != pl->PVertex);
            // A polygon is closed by definition; a polyline must come back.
            const bool polygon = VP_IS_POLYGON_OBJ(Obj);
            // A polygon needs no closing copy, so for it the tolerance merely removes an exact
            // repeat of the first vertex; a wider one could eat a short last edge.
            if (CloseLoop(r, polygon ? 1e-12 : Tol, !polygon))
                Loops.push_back(r);
        }
        break;
    case VP_OBJ_CURVE:
        for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext) {
            Ring r = CrvLoop(c, Tol);
            if (CloseLoop(r, Tol, true))
                Loops.push_back(r);
        }
        break;
    default:
        break;
    }
}

// Builds a vertex chain one longer than R: a ring of 4 points gives 5 vertices, the last taken
// from R[4 % 4]. R must not be empty, since its size is the divisor.
VPPolygonStruct *RingPolyline(const Ring &R, double Z)
{
    VPVertexStruct *head = nullptr, *tail = nullptr;
    for (std::size_t i = 0; i <= R.size(); ++i) { // closed: back to the first
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        v->Coord[0] = R[i % R.size()][0];
        v->Coord[1] = R[i % R.size()][1];
        v->Coord[2] = Z;
        if (tail != nullptr)
            tail->Pnext = v;
        else
            head = v;
        tail = v;
    }
    return VPAllocPolygon(0, head, nullptr);
}

bool ReadLoops(const char *Who, const VPObjectStruct *Geom, double &Tol, std::vector<Ring> &Loops)
{
    // Tol is passed by reference so that the caller sees the default too. The negated test also
    // catches NaN, which a plain Tol <= 0 would let through.
    if (!(Tol > 0.0))
        Tol = kDefaultTol;
    Gather(Geom, Tol, Loops);
    if (Loops.empty()) {
        VornFatalErrorPrintf("%s: no closed loop (polyline, polygon or curve) in the geometry\n",
                             Who);
        return false;
    }
    return true;
}

} // namespace

// Side 0 moves the tool centre inwards by its radius, Side 1 outwards. A null result means bad
// arguments, no loop, or no room for the tool, each reported before returning.
extern "C" VPObjectStruct *UserNCContourToolPath(const VPObjectStruct *Geom, double ToolRadius,
                                                 double ZLevel, double Tolerance, int Side)
{
    return vorn::GuardedEntry("UserNCContourToolPath", [&]() -> VPObjectStruct * {
        if (!(ToolRadius > 0.0) || (Side != 0 && Side != 1)) {
            VornFatalError("UserNCContourToolPath: the tool radius must be positive and the side "
                           "0 (inside) or 1 (outside)\n");
            return nullptr;
        }
        std::vector<Ring> loops, rings;
        if (!ReadLoops("UserNCContourToolPath", Geom, Tolerance, loops))
            return nullptr;
        // One distance is asked for, so the rings are in out[0]. A failed inset leaves rings empty
        // and ends in the message below.
        if (Side == 0) {
            std::vector<std::vector<Ring>> out;
            if (vorn::nc::InsetRegion(loops, {ToolRadius}, out))
                rings = out[0];
        } else {
            vorn::nc::OutsetRegion(loops, ToolRadius, rings);
        }
        if (rings.empty()) {
            VornFatalError("UserNCContourToolPath: the tool does not fit in the region\n");
            return nullptr;
        }
        VPPolygonStruct *polys = nullptr;
        // Prepending while walking backwards leaves the list in the order of rings.
        for (auto r = rings.rbegin(); r != rings.rend(); ++r) {
            VPPolygonStruct *p = RingPolyline(*r, ZLevel);
            p->Pnext = polys;
            polys = p;
        }
        return VPGenPOLYLINEObject(polys);
    });
}

// Builds the offset distances from the wall inwards, insets the region at all of them in one call,
// and links the rings level by level in the requested order.
extern "C" VPObjectStruct *UserNCPocketToolPath(const VPObjectStruct *Geom, double ToolRadius,
                                                double StepOver, double ZLevel,
                                                double Tolerance, int Order, int MaxRings)
{
    return vorn::GuardedEntry("UserNCPocketToolPath", [&]() -> VPObjectStruct * {
        if (!(ToolRadius > 0.0) || !(StepOver > 0.0) || (Order != 0 && Order != 1)) {
            VornFatalError("UserNCPocketToolPath: the tool radius and the step over must be "
                           "positive and the order 0 (from the wall) or 1 (from the centre)\n");
            return nullptr;
        }
        std::vector<Ring> loops;
        if (!ReadLoops("UserNCPocketToolPath", Geom, Tolerance, loops))
            return nullptr;
        // The deepest offset is bounded by half the region's smaller extent.
        double lo[2] = {loops[0][0][0], loops[0][0][1]}, hi[2] = {lo[0], lo[1]};
        // Reading loops[0][0] is sound because ReadLoops fails on an empty list and CloseLoop
        // passes loops of three points or more.
        for (const Ring &r : loops)
            for (const auto &p : r)
                for (int k = 0; k < 2; ++k) {
                    lo[k] = std::min(lo[k], p[k]);
                    hi[k] = std::max(hi[k], p[k]);
                }
        const double reach = 0.5 * std::min(hi[0] - lo[0], hi[1] - lo[1]);
        // For a box of 100 by 60, radius 5 and step over 4, reach is 30 and count is floor(25 / 4)
        // + 1 = 7, at distances 5, 9 and so on to 29. A radius above reach gives a count below 1.
        const double count = std::floor((reach - ToolRadius) / StepOver) + 1.0;
        if (!(count >= 1.0)) {
            VornFatalError("UserNCPocketToolPath: the tool does not fit in the pocket\n");
            return nullptr;
        }
        // Tested while count is still a double, because converting one too large for int is
        // undefined. MaxRings is applied later and does not lift this limit.
        if (count > kMaxRings) {
            VornFatalError("UserNCPocketToolPath: too many rings for the step over\n");
            return nullptr;
        }
        std::vector<double> dists;
        for (int i = 0; i < static_cast<int>(count) && (MaxRings <= 0 || i < MaxRings); ++i)
            dists.push_back(ToolRadius + i * StepOver);
        std::vector<std::vector<Ring>> levels;
        // The first level lies nearest the wall, so if it is empty nothing fits. Deeper levels may
        // be empty, as the bounding box overrates most shapes' depth, and they add no rings.
        if (!vorn::nc::InsetRegion(loops, dists, levels) || levels[0].empty()) {
            VornFatalError("UserNCPocketToolPath: the tool does not fit in the pocket\n");
            return nullptr;
        }
        VPPolygonStruct *polys = nullptr, *last = nullptr;
        for (std::size_t n = 0; n < levels.size(); ++n) {
            const std::size_t level = Order == 0 ? n : levels.size() - 1 - n;
            for (const Ring &r : levels[level]) {
                VPPolygonStruct *p = RingPolyline(r, ZLevel);
                // The attribute counts levels from the wall whatever the Order: with three levels,
                // Order 1 emits 2, 1, 0. Rings of a level that has split into several share one
                // number.
                AttrSetIntAttrib(&p->Attr, "ring", static_cast<int>(level));
                if (last != nullptr)
                    last->Pnext = p;
                else
                    polys = p;
                last = p;
            }
        }
        return VPGenPOLYLINEObject(polys);
    });
}
