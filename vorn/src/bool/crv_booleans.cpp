// Booleans of the regions planar closed curves bound. Each curve becomes a
// polygon (to its tolerance) and that polygon a prism; the prisms go through
// the mesh Booleans (exact predicates, coplanar faces handled), and the
// result's top faces give back the boundary of the resulting region: outer
// loops counter-clockwise, holes clockwise, as closed linear curves.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "bool.h"
#include "bool/bool_mesh.h"
#include "common/poly_walk.h"
#include "geom.h"
#include "user.h"
#include "vg.h"
#include "common/exception_guard.h"

namespace
{

using vorn::boolean::Operation;
using vorn::boolean::PolySoup;
using Point2 = std::array<double, 2>;

constexpr double kTopZ = 1.0;

// The curve's points (x, y) to the tolerance, counter-clockwise, the closing
// point dropped; empty when fewer than three remain.
std::vector<Point2> Outline(const CagdCrvStruct *Crv, double Tol)
{
    std::vector<Point2> pts;
    VPPolygonStruct *pl = CagdCrv2Polyline(Crv, Tol > 0 ? Tol : 64, Tol > 0 ? TRUE : FALSE);
    if (pl == nullptr)
        return pts;
    vorn::ForEachVertex(pl->PVertex, [&](const VPVertexStruct *V) {
        if (pts.empty() || pts.back() != Point2{V->Coord[0], V->Coord[1]})
            pts.push_back({V->Coord[0], V->Coord[1]});
    });
    VPFreePolygon(pl);
    while (pts.size() > 1 && pts.front() == pts.back())
        pts.pop_back();
    if (pts.size() < 3)
        return {};
    double area = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Point2 &a = pts[i], &b = pts[(i + 1) % pts.size()];
        area += a[0] * b[1] - b[0] * a[1];
    }
    if (area < 0)
        std::reverse(pts.begin(), pts.end());
    return pts;
}

// The prism over the outline from z = 0 to kTopZ, faces looking out.
PolySoup Prism(const std::vector<Point2> &Pts)
{
    PolySoup soup;
    const int n = static_cast<int>(Pts.size());
    for (int z = 0; z < 2; ++z)
        for (const Point2 &p : Pts)
            soup.Points.insert(soup.Points.end(), {p[0], p[1], z * kTopZ});
    std::vector<int> bottom, top;
    for (int i = 0; i < n; ++i) {
        bottom.push_back(n - 1 - i);
        top.push_back(n + i);
        const int j = (i + 1) % n;
        soup.Polygons.push_back({i, j, n + j, n + i});
    }
    soup.Polygons.push_back(bottom);
    soup.Polygons.push_back(top);
    return soup;
}

// The boundary loops of the result's top faces, each as ordered points.
std::vector<std::vector<Point2>> TopLoops(const PolySoup &Result)
{
    using Key = std::pair<int, int>;
    std::map<Key, int> edges; // directed edge -> count
    for (const std::vector<int> &poly : Result.Polygons) {
        bool top = true;
        for (int i : poly)
            top = top && Result.Points[3 * static_cast<size_t>(i) + 2] == kTopZ;
        if (!top)
            continue;
        for (size_t k = 0; k < poly.size(); ++k)
            ++edges[Key(poly[k], poly[(k + 1) % poly.size()])];
    }
    // A border edge of the top faces has no reverse among them.
    std::map<int, int> next;
    for (const auto &[e, count] : edges)
        if (edges.find(Key(e.second, e.first)) == edges.end())
            next[e.first] = e.second;
    std::vector<std::vector<Point2>> loops;
    while (!next.empty()) {
        std::vector<Point2> loop;
        int v = next.begin()->first;
        while (next.count(v) != 0) {
            loop.push_back({Result.Points[3 * static_cast<size_t>(v)],
                            Result.Points[3 * static_cast<size_t>(v) + 1]});
            const int w = next[v];
            next.erase(v);
            v = w;
        }
        if (loop.size() >= 3)
            loops.push_back(std::move(loop));
    }
    return loops;
}

// Drops points on the straight line through their neighbours.
void MergeCollinear(std::vector<Point2> &Loop, double Tol)
{
    for (size_t i = 0; Loop.size() > 3 && i < Loop.size();) {
        const Point2 &a = Loop[(i + Loop.size() - 1) % Loop.size()], &b = Loop[i],
                     &c = Loop[(i + 1) % Loop.size()];
        const double cross = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
        const double length = std::hypot(c[0] - a[0], c[1] - a[1]);
        if (length > 0 && std::fabs(cross) / length <= Tol)
            Loop.erase(Loop.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

// A closed linear curve through the loop (its first point repeated at the end).
CagdCrvStruct *LoopCurve(const std::vector<Point2> &Loop, double Z)
{
    const int n = static_cast<int>(Loop.size()) + 1;
    CagdCrvStruct *crv = BspCrvNew(n, 2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < n; ++i) {
        const Point2 &p = Loop[static_cast<size_t>(i) % Loop.size()];
        crv->Points[1][i] = p[0];
        crv->Points[2][i] = p[1];
        crv->Points[3][i] = Z;
    }
    crv->KnotVector[0] = 0.0;
    for (int i = 0; i < n; ++i)
        crv->KnotVector[i + 1] = i;
    crv->KnotVector[n + 1] = n - 1;
    return crv;
}

} // namespace

extern "C" {

CagdCrvStruct *UserCrvs2DBooleans(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                  int BoolOp, VornBType MergeCollinearPts, double Tol1,
                                  double Tol2, double Unused)
try {
    (void)Unused;
    Operation op;
    switch (BoolOp) {
    case 1: op = Operation::Union; break;
    case 2: op = Operation::Intersection; break;
    case 3: op = Operation::Difference; break;
    default:
        VornFatalErrorPrintf("UserCrvs2DBooleans: no operation %d\n", BoolOp);
        return nullptr;
    }
    const std::vector<Point2> a = Outline(Crv1, Tol1), b = Outline(Crv2, Tol2);
    if (a.empty() || b.empty()) {
        VornFatalErrorPrintf("UserCrvs2DBooleans: a curve bounds no region\n");
        return nullptr;
    }
    PolySoup result;
    const vorn::boolean::Outcome outcome = vorn::boolean::MeshBoolean(Prism(a), Prism(b), op, result);
    if (outcome.Kind != vorn::boolean::Failure::None) {
        VornFatalErrorPrintf("UserCrvs2DBooleans: %s\n", outcome.Detail.c_str());
        return nullptr;
    }
    double z[3] = {0, 0, 0};
    CagdCrvEvalToE3(Crv1, Crv1->KnotVector != nullptr ? Crv1->KnotVector[Crv1->Order - 1] : 0.0, z);
    CagdCrvStruct *loops = nullptr;
    std::vector<std::vector<Point2>> found = TopLoops(result);
    for (auto loop = found.rbegin(); loop != found.rend(); ++loop) {
        if (MergeCollinearPts)
            MergeCollinear(*loop, 1e-12 + std::fmin(Tol1, Tol2) * 1e-3);
        CagdCrvStruct *crv = LoopCurve(*loop, z[2]);
        crv->Pnext = loops;
        loops = crv;
    }
    return loops;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
