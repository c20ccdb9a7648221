// Scattered points chained into polylines, nearest neighbour by nearest
// neighbour.
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "vp.h"
#include "common/exception_guard.h"

namespace {

struct P3 {
    double X[3];
};

double Dist(const P3 &A, const P3 &B)
{
    return std::hypot(A.X[0] - B.X[0], A.X[1] - B.X[1], A.X[2] - B.X[2]);
}

// The nearest unused point within MaxDist of From, or -1.
int Nearest(const std::vector<P3> &Pts, const std::vector<bool> &Used, const P3 &From,
            double MaxDist)
{
    int best = -1;
    // Starting at MaxDist makes the limit part of the search, and the <= below accepts a point at
    // exactly that distance. It also means that of two equally near points the later one wins.
    double bestDist = MaxDist;
    for (size_t i = 0; i < Pts.size(); ++i)
        if (!Used[i]) {
            const double d = Dist(Pts[i], From);
            if (d <= bestDist) {
                bestDist = d;
                best = static_cast<int>(i);
            }
        }
    return best;
}

} // namespace

extern "C" {

// Every point ends up in exactly one polyline, and a point without neighbours becomes a polyline
// of one vertex. Each step searches all points, so the time grows with the square of their number.
VPObjectStruct *MvarCnvrtMVPtsToPolys(const MvarPtStruct *Pts, VornBType CloseLoops,
                                      double MaxDist)
try {
    std::vector<P3> pts;
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
        P3 q{{0.0, 0.0, 0.0}};
        // Coordinates past the third are dropped, missing ones stay 0.
        for (int c = 0; c < std::min(p->Dim, 3); ++c)
            q.X[c] = p->Pt[c];
        pts.push_back(q);
    }
    if (pts.empty()) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    std::vector<bool> used(pts.size(), false);
    // The tail pointer appends each polyline at the end, so they come out in the order of their
    // starting points.
    VPPolygonStruct *lines = nullptr, **tail = &lines;
    for (size_t start = 0; start < pts.size(); ++start) {
        if (used[start])
            continue;
        used[start] = true;
        // Grown at its end, then at its start.
        std::deque<size_t> chain = {start};
        // The start point may lie in the middle of a line, hence the second pass. For x = 0, 1, -1
        // and MaxDist 1, the end grows from 0 to -1 (later of two equals), then the front takes 1,
        // giving 1, 0, -1.
        for (int end = 0; end < 2; ++end)
            for (;;) {
                const int next = Nearest(pts, used, pts[end == 0 ? chain.back() : chain.front()],
                                         MaxDist);
                if (next < 0)
                    break;
                used[static_cast<size_t>(next)] = true;
                if (end == 0)
                    chain.push_back(static_cast<size_t>(next));
                else
                    chain.push_front(static_cast<size_t>(next));
            }
        // Closing repeats the first index, so the first and last vertices coincide. Two points are
        // never closed, as the line would only run back over itself.
        if (CloseLoops && chain.size() > 2 && Dist(pts[chain.front()], pts[chain.back()]) <= MaxDist)
            chain.push_back(chain.front());
        VPVertexStruct *first = nullptr;
        // The decrement sits in the test because size_t can't go below 0: a chain of 3 visits 2,
        // 1, 0.
        for (size_t i = chain.size(); i-- > 0;) {
            VPVertexStruct *v = VPAllocVertex2(first);
            if (v == nullptr) {
                VPFreeVertexList(first);
                VPFreePolygonList(lines);
                return nullptr;
            }
            std::copy(pts[chain[i]].X, pts[chain[i]].X + 3, v->Coord);
            first = v;
        }
        VPPolygonStruct *pl = VPAllocPolygon(0, first, nullptr);
        if (pl == nullptr) {
            VPFreeVertexList(first);
            VPFreePolygonList(lines);
            return nullptr;
        }
        *tail = pl;
        tail = &pl->Pnext;
    }
    return VPGenPOLYLINEObject(lines);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
