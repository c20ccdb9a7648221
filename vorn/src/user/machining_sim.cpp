// Three-axis milling simulated on a height grid (a z-map): over each segment
// of the tool tip's polyline, the lowest point of the swept tool above a
// grid node is the minimum of a convex function of the segment's parameter.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "misc.h"
#include "user_machining.h"
#include "vg.h"
#include "common/exception_guard.h"
#include "common/vec3_array.h"

namespace vorn_machining {

using Vec = vorn::Vec3;

using vorn::Vec3Cross;
using vorn::Vec3Dot;
using vorn::Vec3Normalize;

// The tool's frame: E[0], E[1] across the axis, E[2] the axis.
struct Frame {
    // MakeFrame leaves these three orthonormal, and the pair of methods below relies on it: dot
    // products take a point into the frame, and the weighted sum of the axes is their exact
    // inverse. The grid, the tips and the tool all work in local coordinates, and only Mesh goes
    // back to the world.
    Vec E[3];
    Vec ToLocal(const double *P) const
    {
        const Vec p = {P[0], P[1], P[2]};
        return {Vec3Dot(p, E[0]), Vec3Dot(p, E[1]), Vec3Dot(p, E[2])};
    }
    Vec ToWorld(double X, double Y, double Z) const
    {
        Vec w{};
        for (int c = 0; c < 3; ++c)
            w[c] = X * E[0][c] + Y * E[1][c] + Z * E[2][c];
        return w;
    }
};

// Builds a right-handed frame around the axis, and returns false for a zero one. The axis (0, 0,
// 1) gives E[0] = (1, 0, 0) and E[1] = (0, 1, 0), so local and world coordinates agree there.
bool MakeFrame(const double *Axis, Frame &F)
{
    F.E[2] = {Axis[0], Axis[1], Axis[2]};
    if (!Vec3Normalize(F.E[2]))
        return false;
    F.E[0] = Vec3Cross({0, 1, 0}, F.E[2]);
    // An axis along y makes the first cross product vanish. Crossing with z instead cannot fail
    // then, because the axis is far from z.
    if (!Vec3Normalize(F.E[0])) {
        F.E[0] = Vec3Cross(F.E[2], {0, 0, 1});
        Vec3Normalize(F.E[0]);
    }
    F.E[1] = Vec3Cross(F.E[2], F.E[0]);
    return true;
}

// A tool of revolution: radius R, corners rounded by Rc. Lift(d) is the
// height of its lowest point over the tip at distance d (<= R) from the axis:
// convex and non-decreasing in d.
struct Tool {
    double R = 0, Rc = 0;
    // With R = 5 and Rc = 2 the flat part ends at 3. At distance 4.2, e is 1.2 and the lift is 2 -
    // sqrt(4 - 1.44) = 0.4, and at the rim it reaches 2. A ball has no flat part, and with Rc = 0
    // the lift is 0 throughout.
    double Lift(double D) const
    {
        const double flat = R - Rc;
        if (D <= flat)
            return 0;
        const double e = std::min(D - flat, Rc);
        return Rc - std::sqrt(std::max(0.0, Rc * Rc - e * e));
    }
};

// Accepts either a name, in any letter case, which takes its size from Radius, or a list of two
// numbers, which carries its own radii and ignores Radius. False means the tool is not usable, and
// T may be partly filled by then.
bool ReadTool(const VPObjectStruct *Obj, double Radius, Tool &T)
{
    if (Obj == nullptr)
        return false;
    if (VP_IS_STR_OBJ(Obj)) {
        std::string s = Obj->U.Str != nullptr ? Obj->U.Str : "";
        // The cast to unsigned char matters: tolower is undefined for negative values other than
        // EOF.
        for (char &c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        T.R = Radius;
        if (s == "ball")
            T.Rc = Radius;
        else if (s == "flat")
            T.Rc = 0;
        else
            return false;
        return T.R > 0;
    }
    if (Obj->ObjType != VP_OBJ_LIST_OBJ || VPListObjectLength(Obj) != 2)
        return false;
    const VPObjectStruct *r = VPListObjectGet(Obj, 0), *rc = VPListObjectGet(Obj, 1);
    if (r->ObjType != VP_OBJ_NUMERIC || rc->ObjType != VP_OBJ_NUMERIC)
        return false;
    T.R = r->U.R;
    T.Rc = rc->U.R;
    return T.R > 0 && T.Rc >= 0 && T.Rc <= T.R;
}

// The tip's path as a polyline within Tol: samples refined where the middle
// of a piece strays from its chord.
void PathPolyline(const CagdCrvStruct *Crv, double Tol, const Frame &F, std::vector<Vec> &Out)
{
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    const auto at = [&](double t) {
        double e3[3] = {0, 0, 0};
        CagdCrvEvalToE3(Crv, t, e3);
        return F.ToLocal(e3);
    };
    // Refinement looks only at the middle of a piece, and an S-shaped piece that crosses its chord
    // there would pass as straight. Starting from several pieces for each control point makes that
    // less likely: 6 points give 24 pieces.
    const int base = std::max(8, 4 * Crv->Length);
    struct Piece {
        double A, B;
        Vec PA, PB;
        int Depth;
    };
    std::vector<Piece> stack;
    // Pieces are pushed last to first so that they pop in path order. The output depends on it,
    // since every accepted piece appends just its end point.
    for (int i = base - 1; i >= 0; --i) {
        const double a = t0 + (t1 - t0) * i / base, b = t0 + (t1 - t0) * (i + 1) / base;
        stack.push_back({a, b, at(a), at(b), 0});
    }
    Out.push_back(stack.back().PA);
    while (!stack.empty()) {
        const Piece p = stack.back();
        stack.pop_back();
        const double m = 0.5 * (p.A + p.B);
        const Vec pm = at(m);
        Vec chord{}, off{};
        for (int c = 0; c < 3; ++c) {
            chord[c] = p.PB[c] - p.PA[c];
            off[c] = pm[c] - p.PA[c];
        }
        const double cc = Vec3Dot(chord, chord);
        // The deviation is the distance from the middle point to the line through the chord. When
        // both ends coincide, s is 0 and it becomes the distance to that point, so a small loop is
        // still split.
        const double s = cc > 0 ? Vec3Dot(off, chord) / cc : 0;
        double dev = 0;
        for (int c = 0; c < 3; ++c)
            dev += (off[c] - s * chord[c]) * (off[c] - s * chord[c]);
        // The depth limit ends the halving where the curve jumps or the tolerance cannot be met.
        if (std::sqrt(dev) > Tol && p.Depth < 30) {
            // The second half goes in first, so that the first half is on top and comes out next.
            stack.push_back({m, p.B, pm, p.PB, p.Depth + 1});
            stack.push_back({p.A, m, p.PA, pm, p.Depth + 1});
        } else {
            Out.push_back(p.PB);
        }
    }
}

// The nodes sit on cell corners, so NX cells have NX + 1 nodes in a row. For NX = 4, node (1, 2)
// is stored at 2 * 5 + 1 = 11.
struct Grid {
    int NX, NY;
    double X0, Y0, DX, DY, ZMin, ZMax;
    std::vector<double> H; // (NX + 1) (NY + 1) node heights, x fastest
    double X(int I) const { return X0 + DX * I; }
    double Y(int J) const { return Y0 + DY * J; }
    double &At(int I, int J) { return H[static_cast<std::size_t>(J) * (NX + 1) + I]; }
};

// Heights of StockTop over the nodes: the highest of its tessellation's
// triangles above each node, clamped into the box.
void StockTopHeights(const CagdSrfStruct *Srf, double Tol, const Frame &F, Grid &G)
{
    VPPolygonStruct *pls = CagdSrfAdap2Polygons(Srf, Tol, FALSE, FALSE, FALSE);
    // Minus infinity marks a node that no triangle covers. Such a node keeps the height it already
    // had.
    std::vector<double> best(G.H.size(), -HUGE_VAL);
    for (const VPPolygonStruct *pl = pls; pl != nullptr; pl = pl->Pnext) {
        std::vector<Vec> ring;
        const VPVertexStruct *v = pl->PVertex;
        // The loop ends on a null link as well as on a return to the start, so open and closed
        // vertex lists both work.
        do {
            ring.push_back(F.ToLocal(v->Coord));
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
        // The polygon is cut into a fan from its first vertex, so a quad gives (0, 1, 2) and (0,
        // 2, 3). This assumes convex polygons.
        for (std::size_t k = 1; k + 1 < ring.size(); ++k) {
            const Vec &a = ring[0], &b = ring[k], &c = ring[k + 1];
            // This is twice the signed area seen along the axis. A triangle standing on edge has
            // none and would lead to a division by zero below.
            const double det = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
            if (std::fabs(det) < 1e-300)
                continue;
            const double lx = std::min({a[0], b[0], c[0]}), hx = std::max({a[0], b[0], c[0]});
            const double ly = std::min({a[1], b[1], c[1]}), hy = std::max({a[1], b[1], c[1]});
            // The slack of 1e-9 of a cell keeps a node that lies on the triangle's border: a left
            // side computed at 2.0000000001 cells still starts at node 2.
            const int i0 = std::max(0, static_cast<int>(std::ceil((lx - G.X0) / G.DX - 1e-9)));
            const int i1 = std::min(G.NX, static_cast<int>(std::floor((hx - G.X0) / G.DX + 1e-9)));
            const int j0 = std::max(0, static_cast<int>(std::ceil((ly - G.Y0) / G.DY - 1e-9)));
            const int j1 = std::min(G.NY, static_cast<int>(std::floor((hy - G.Y0) / G.DY + 1e-9)));
            for (int j = j0; j <= j1; ++j) {
                for (int i = i0; i <= i1; ++i) {
                    const double x = G.X(i), y = G.Y(j);
                    // These are the barycentric weights of a, b and c. Dividing by the signed det
                    // makes them positive inside for either winding, and the small negative
                    // allowance keeps nodes on a shared edge from falling between two triangles.
                    const double l1 = ((b[0] - x) * (c[1] - y) - (c[0] - x) * (b[1] - y)) / det;
                    const double l2 = ((c[0] - x) * (a[1] - y) - (a[0] - x) * (c[1] - y)) / det;
                    const double l3 = 1 - l1 - l2;
                    if (l1 < -1e-12 || l2 < -1e-12 || l3 < -1e-12)
                        continue;
                    double &h = best[static_cast<std::size_t>(j) * (G.NX + 1) + i];
                    h = std::max(h, l1 * a[2] + l2 * b[2] + l3 * c[2]);
                }
            }
        }
    }
    VPFreePolygonList(pls);
    for (std::size_t k = 0; k < best.size(); ++k)
        if (best[k] > -HUGE_VAL)
            G.H[k] = std::clamp(best[k], G.ZMin, G.ZMax);
}

// Lowers the nodes under the tool swept from tip A to tip B.
void CutSegment(const Vec &A, const Vec &B, const Tool &T, Grid &G)
{
    // Only nodes within R of the segment's bounding box can be touched, which spares a walk over
    // the whole grid for each segment.
    const double lx = std::min(A[0], B[0]) - T.R, hx = std::max(A[0], B[0]) + T.R;
    const double ly = std::min(A[1], B[1]) - T.R, hy = std::max(A[1], B[1]) + T.R;
    const int i0 = std::max(0, static_cast<int>(std::ceil((lx - G.X0) / G.DX)));
    const int i1 = std::min(G.NX, static_cast<int>(std::floor((hx - G.X0) / G.DX)));
    const int j0 = std::max(0, static_cast<int>(std::ceil((ly - G.Y0) / G.DY)));
    const int j1 = std::min(G.NY, static_cast<int>(std::floor((hy - G.Y0) / G.DY)));
    const double ex = B[0] - A[0], ey = B[1] - A[1], ez = B[2] - A[2];
    const double qa = ex * ex + ey * ey;
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            const double px = A[0] - G.X(i), py = A[1] - G.Y(j);
            // q(t) = |A + t E - node|^2 over the plane, quadratic in t.
            const double qb = 2 * (px * ex + py * ey), qc = px * px + py * py;
            const double r2 = T.R * T.R;
            double lo = 0, hi = 1;
            // In a plunge along the axis the distance to the node does not change, so the node is
            // either under the tool for the whole segment or not at all.
            if (qa < 1e-300) {
                if (qc > r2 * (1 + 1e-12))
                    continue;
            } else {
                // A node the tool's rim just reaches is cut: rounding must
                // not lose the touching point.
                const double disc = qb * qb - 4 * qa * (qc - r2);
                if (disc < -1e-12 * (qb * qb + 4 * qa * r2))
                    continue;
                const double sq = std::sqrt(std::max(0.0, disc));
                // The roots bound the part of the segment during which the node is within R. From
                // (0, 0) to (10, 0) with R = 2, the node (5, 1) has qa = 100, qb = -100 and qc =
                // 26, so disc is 1200 and the range is about 0.327 to 0.673.
                lo = std::max(0.0, (-qb - sq) / (2 * qa));
                hi = std::min(1.0, (-qb + sq) / (2 * qa));
                // An empty range means that the disc meets the node only before A or after B. The
                // next line closes the gap that the tolerance lets through, so that the search
                // never gets a reversed interval.
                if (lo > hi + 1e-12)
                    continue;
                hi = std::max(lo, hi);
            }
            // Gives the height of the tool over this node at t: the tip's height plus the lift at
            // the node's distance. Both limits absorb rounding, one keeping the root real and the
            // other keeping the distance within R.
            const auto g = [&](double t) {
                const double q = std::max(0.0, qa * t * t + qb * t + qc);
                return A[2] + t * ez + T.Lift(std::min(T.R, std::sqrt(q)));
            };
            // Golden-section search of the convex g over [lo, hi].
            const double phi = 0.5 * (std::sqrt(5.0) - 1);
            double a = lo, b = hi;
            // Each step shrinks the interval by about 0.618 and reuses one of the two values, so
            // it costs one new call of g. About 72 steps bring a length of 1 under 1e-15.
            double c = b - phi * (b - a), d = a + phi * (b - a);
            double gc = g(c), gd = g(d);
            for (int k = 0; k < 90 && b - a > 1e-15; ++k) {
                if (gc <= gd) {
                    b = d, d = c, gd = gc;
                    c = b - phi * (b - a);
                    gc = g(c);
                } else {
                    a = c, c = d, gc = gd;
                    d = a + phi * (b - a);
                    gd = g(d);
                }
            }
            // The ends count as well, because on a slope the minimum lies at lo or hi, which the
            // inner points only approach.
            const double low = std::min({g(lo), g(hi), gc, gd});
            double &h = G.At(i, j);
            // A cut can lower a node but not raise it, and it stops at the stock's floor. Taking
            // the minimum also makes the result independent of the order of the segments.
            h = std::max(G.ZMin, std::min(h, low));
        }
    }
}

// Pts must not be empty, since the last vertex is linked back to the first. The plane is computed
// after that link is made, and the polygon goes in front of Next.
VPPolygonStruct *Polygon(const std::vector<Vec> &Pts, VPPolygonStruct *Next)
{
    VPVertexStruct *head = nullptr, *tail = nullptr;
    for (const Vec &p : Pts) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        for (int c = 0; c < 3; ++c)
            v->Coord[c] = p[c];
        (tail != nullptr ? tail->Pnext : head) = v;
        tail = v;
    }
    tail->Pnext = head; // a closed ring
    VPPolygonStruct *pl = VPAllocPolygon(0, head, Next);
    VPUpdatePolyPlane(pl);
    return pl;
}

// Builds the top as two triangles a cell, and with Closed adds four walls and a bottom to make a
// solid. The top winds counterclockwise seen from the axis' positive side.
VPPolygonStruct *Mesh(Grid &G, const Frame &F, bool Closed)
{
    VPPolygonStruct *out = nullptr;
    const auto node = [&](int I, int J) { return F.ToWorld(G.X(I), G.Y(J), G.At(I, J)); };
    for (int j = G.NY - 1; j >= 0; --j) {
        for (int i = G.NX - 1; i >= 0; --i) {
            out = Polygon({node(i, j), node(i + 1, j), node(i + 1, j + 1)}, out);
            out = Polygon({node(i, j), node(i + 1, j + 1), node(i, j + 1)}, out);
        }
    }
    if (!Closed)
        return out;
    const auto low = [&](int I, int J) { return F.ToWorld(G.X(I), G.Y(J), G.ZMin); };
    for (int i = 0; i < G.NX; ++i) {
        // The walls wind so that their normals point out of the block, in agreement with the top:
        // opposite walls therefore list their corners in opposite directions.
        out = Polygon({low(i, 0), low(i + 1, 0), node(i + 1, 0), node(i, 0)}, out);
        out = Polygon({low(i + 1, G.NY), low(i, G.NY), node(i, G.NY), node(i + 1, G.NY)}, out);
    }
    for (int j = 0; j < G.NY; ++j) {
        out = Polygon({low(G.NX, j), low(G.NX, j + 1), node(G.NX, j + 1), node(G.NX, j)}, out);
        out = Polygon({low(0, j + 1), low(0, j), node(0, j), node(0, j + 1)}, out);
    }
    // The bottom runs through every wall's foot, so that edges match.
    std::vector<Vec> bottom;
    // Each of the four loops stops one short of the corner where the next begins, so no corner
    // appears twice. A grid of 2 by 1 cells gives 1 + 2 + 1 + 2 = 6 vertices.
    for (int j = 0; j < G.NY; ++j)
        bottom.push_back(low(0, j));
    for (int i = 0; i < G.NX; ++i)
        bottom.push_back(low(i, G.NY));
    for (int j = G.NY; j > 0; --j)
        bottom.push_back(low(G.NX, j));
    for (int i = G.NX; i > 0; --i)
        bottom.push_back(low(i, 0));
    out = Polygon(bottom, out);
    return out;
}

} // namespace vorn_machining

extern "C" {

// Checks every argument first, then fills the grid, cuts it along the path and meshes what
// remains. The caller owns the returned polygons, and null reports a failure.
VPPolygonStruct *UserSwpSecMachiningSimulation(const CagdCrvStruct *Path, const double ToolAxis[3],
                                               const VPObjectStruct *Tool, int Closed,
                                               const double StockMin[3],
                                               const double StockMax[3], int GridX, int GridY,
                                               const CagdSrfStruct *StockTop, double Radius,
                                               double Tolerance)
try {
    using namespace vorn_machining;
    if (Path == nullptr || ToolAxis == nullptr || StockMin == nullptr || StockMax == nullptr) {
        VornFatalError("UserSwpSecMachiningSimulation: a path, an axis and a stock box are "
                       "expected");
        return nullptr;
    }
    Frame f;
    if (!MakeFrame(ToolAxis, f)) {
        VornFatalError("UserSwpSecMachiningSimulation: the tool axis is zero");
        return nullptr;
    }
    vorn_machining::Tool tool;
    if (!ReadTool(Tool, Radius, tool)) {
        VornFatalError("UserSwpSecMachiningSimulation: the tool must be \"ball\" or \"flat\" "
                       "with a radius above 0, or a list (R, Rc) with 0 <= Rc <= R, R > 0");
        return nullptr;
    }
    // Two triangles a cell: past 2^20 cells the mesh outgrows any use.
    if (GridX < 1 || GridY < 1 || GridX > 4096 || GridY > 4096 ||
        static_cast<long long>(GridX) * GridY > (1LL << 20)) {
        VornFatalError("UserSwpSecMachiningSimulation: the grid takes 1 to 4096 cells a side and "
                       "at most 2^20 cells");
        return nullptr;
    }
    if (!(StockMax[0] > StockMin[0] && StockMax[1] > StockMin[1] &&
          StockMax[2] > StockMin[2]) || !(Tolerance > 0)) {
        VornFatalError("UserSwpSecMachiningSimulation: an empty stock box or a tolerance not "
                       "above 0");
        return nullptr;
    }
    Grid g;
    g.NX = GridX, g.NY = GridY;
    // The box corners are used directly as coordinates in the tool's frame, whereas the path and
    // StockTop pass through ToLocal.
    g.X0 = StockMin[0], g.Y0 = StockMin[1];
    g.DX = (StockMax[0] - StockMin[0]) / GridX;
    g.DY = (StockMax[1] - StockMin[1]) / GridY;
    g.ZMin = StockMin[2], g.ZMax = StockMax[2];
    // The stock starts as a full block, so nodes outside StockTop stay at the box's upper height.
    g.H.assign(static_cast<std::size_t>(GridX + 1) * (GridY + 1), g.ZMax);
    // This has to come before any cut: it overwrites heights instead of lowering them, and would
    // fill in material already removed.
    if (StockTop != nullptr)
        StockTopHeights(StockTop, Tolerance, f, g);
    std::vector<Vec> tips;
    PathPolyline(Path, Tolerance, f, tips);
    for (std::size_t k = 0; k + 1 < tips.size(); ++k)
        CutSegment(tips[k], tips[k + 1], tool, g);
    if (tips.size() == 1)
        CutSegment(tips[0], tips[0], tool, g);
    return Mesh(g, f, Closed != 0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

} // extern "C"
