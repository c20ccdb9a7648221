/*
 * Splits a triangle mesh into the polygons that falling sand reaches and those it does not, and
 * indexes the reached ones for rectangle searches. The split first goes by the sign of each stored
 * plane's z, then compares the z ranges of pairs that overlap in XY, with a coarse grid of bins to
 * keep the pairs few. The tree holds pointers into the caller's vector of SandArt3DPoly, so that
 * vector must not grow or move while the tree is in use. Boxes and searches look at x and y only,
 * so raising or lowering vertices leaves a built tree valid.
 */
#include "KelmoDllSandArt3DTopPolys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "vp.h"

namespace
{

// A value at the upper end of the range falls into bin kBins itself, so an axis has kBins + 1 = 11
// bins and the grid 121 buckets.
constexpr int kBins = 10;
// Start value for running minima and, negated, maxima. A polygon without vertices keeps a minimum
// above its maximum, which the box tests treat as meeting nothing.
constexpr double kFar = 2.3197171528332553e25;
constexpr double kParallel = 1e-5;
// Below this part of an edge's length a point counts as on the edge.
constexpr double kRelMargin = 1e-9;

// The first three corners (the mesh is triangles).
void Corners(const VPPolygonStruct *Pl, const double *P[3])
{
    const VPVertexStruct *v = Pl->PVertex;
    for (int k = 0; k < 3; k++) {
        // P receives pointers into the mesh, not copies. With only one or two corners the last one
        // found fills the remaining slots, which gives a triangle of no area.
        P[k] = v != nullptr ? v->Coord : P[k > 0 ? k - 1 : 0];
        if (v != nullptr)
            v = v->Pnext == Pl->PVertex ? nullptr : v->Pnext;
    }
}

// Works for a vertex list that closes on its first vertex as well as for one that ends in null,
// and visits each vertex once.
template <class Visit> void ForEachVertex(const VPPolygonStruct *Pl, Visit visit)
{
    const VPVertexStruct *v = Pl->PVertex;
    while (v != nullptr) {
        visit(v);
        v = v->Pnext == Pl->PVertex ? nullptr : v->Pnext;
    }
}

// Whether P and Q lie on the same side of the line through U and V, in XY,
// each clear of it: a corner that the remeshing put on a neighbour's edge
// (up to rounding) is not inside that neighbour.
bool SameSide(const double *P, const double *Q, const double *U, const double *V)
{
    const double ex = V[0] - U[0], ey = V[1] - U[1];
    // The cross products below are distance times edge length, so a margin of length squared makes
    // the limit relative. For an edge of length 2 the margin is 4e-9 and a point must be more than
    // 2e-9 away. An edge of no length gives 0 > 0, so no point is clear of it.
    const double margin = kRelMargin * (ex * ex + ey * ey);
    const double cp = ex * (P[1] - U[1]) - ey * (P[0] - U[0]);
    const double cq = ex * (Q[1] - U[1]) - ey * (Q[0] - U[0]);
    return (cp > margin && cq > margin) || (cp < -margin && cq < -margin);
}

// Each edge is checked against the corner opposite it, so the winding of the triangle does not
// matter.
bool PointInTriangle(const double *P, const double *A, const double *B, const double *C)
{
    return SameSide(P, A, B, C) && SameSide(P, B, A, C) && SameSide(P, C, A, B);
}

// Strictly between A and B, clear of both by a little of their distance.
bool Between(double V, double A, double B)
{
    const double lo = std::min(A, B), hi = std::max(A, B), margin = kRelMargin * (hi - lo);
    return V > lo + margin && V < hi - margin;
}

bool SegmentsIntersect(const double *P1, const double *P2, const double *P3, const double *P4)
{
    // Determinant of the two lines written as a x + b y = c. It is 0 for parallel edges, and the
    // division below needs it clear of 0.
    const double d = (P2[1] - P1[1]) * (P3[0] - P4[0]) - (P4[1] - P3[1]) * (P1[0] - P2[0]);
    if (std::fabs(d) < kParallel)
        return false;
    const double b1 = (P2[1] - P1[1]) * P1[0] + (P1[0] - P2[0]) * P1[1];
    const double b2 = (P4[1] - P3[1]) * P3[0] + (P3[0] - P4[0]) * P3[1];
    // Cramer's rule. For (0,0)-(2,2) and (0,2)-(2,0), b1 is 0, b2 is -4 and d is -8, so the lines
    // meet at (1, 1).
    const double x = ((P3[0] - P4[0]) * b1 - (P1[0] - P2[0]) * b2) / d;
    const double y = ((P2[1] - P1[1]) * b2 - (P4[1] - P3[1]) * b1) / d;
    return Between(x, P1[0], P2[0]) && Between(x, P3[0], P4[0]) && Between(y, P1[1], P2[1]) &&
           Between(y, P3[1], P4[1]);
}

void XYBox(const VPPolygonStruct *Pl, double Min[2], double Max[2])
{
    Min[0] = Min[1] = kFar;
    Max[0] = Max[1] = -kFar;
    ForEachVertex(Pl, [&](const VPVertexStruct *v) {
        for (int k = 0; k < 2; k++) {
            Min[k] = std::min(Min[k], v->Coord[k]);
            Max[k] = std::max(Max[k], v->Coord[k]);
        }
    });
}

void ZRange(const VPPolygonStruct *Pl, double &Lo, double &Hi)
{
    Lo = kFar;
    Hi = -kFar;
    ForEachVertex(Pl, [&](const VPVertexStruct *v) {
        Lo = std::min(Lo, v->Coord[2]);
        Hi = std::max(Hi, v->Coord[2]);
    });
}

// A vertex's bin along one axis: 0 .. kBins; a range of no extent is one bin.
int Bin(double V, double Lo, double Hi)
{
    // Also keeps the division below from dividing by zero when all the triangles share one x or y.
    if (!(Hi > Lo))
        return 0;
    // Over 0 to 1, a value of 0.37 goes to bin 3 and a value of 1 to bin 10.
    return std::clamp(static_cast<int>(std::floor((V - Lo) / (Hi - Lo) * kBins)), 0, kBins);
}

void Widen(VrnMdlrSandArtBBoxNodeStruct &Node)
{
    // The box is built from the triangles the node holds, so this has to run before an inner node
    // gives its list away.
    Node.BBoxMin[0] = Node.BBoxMin[1] = kFar;
    Node.BBoxMax[0] = Node.BBoxMax[1] = -kFar;
    for (const SandArt3DPoly *p : Node.Polys)
        for (int k = 0; k < 2; k++) {
            Node.BBoxMin[k] = std::min(Node.BBoxMin[k], p->Min[k]);
            Node.BBoxMax[k] = std::max(Node.BBoxMax[k], p->Max[k]);
        }
}

} // namespace

bool SandArt3DFacesTheSand(const VPPolygonStruct *Pl)
{
    // A vertical wall has z = 0 and does not count as receiving.
    return Pl != nullptr && Pl->Plane[2] > 0;
}

bool SandArt3DTrianglesOverlap(const VPPolygonStruct *A, const VPPolygonStruct *B)
{
    double aMin[2], aMax[2], bMin[2], bMax[2];
    XYBox(A, aMin, aMax);
    XYBox(B, bMin, bMax);
    // Cheap rejection first. Boxes that merely touch go on to the exact tests, which decide.
    for (int k = 0; k < 2; k++)
        if (aMax[k] < bMin[k] || bMax[k] < aMin[k])
            return false;
    const double *a[3], *b[3];
    Corners(A, a);
    Corners(B, b);
    for (int k = 0; k < 3; k++)
        if (PointInTriangle(a[k], b[0], b[1], b[2]) || PointInTriangle(b[k], a[0], a[1], a[2]))
            return true;
    // Triangles on the same corners (one above the other) have no corner
    // strictly inside and no strict crossing: their middles tell.
    const double aMid[2] = {(a[0][0] + a[1][0] + a[2][0]) / 3, (a[0][1] + a[1][1] + a[2][1]) / 3};
    const double bMid[2] = {(b[0][0] + b[1][0] + b[2][0]) / 3, (b[0][1] + b[1][1] + b[2][1]) / 3};
    if (PointInTriangle(aMid, b[0], b[1], b[2]) || PointInTriangle(bMid, a[0], a[1], a[2]))
        return true;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            if (SegmentsIntersect(a[i], a[(i + 1) % 3], b[j], b[(j + 1) % 3]))
                return true;
    return false;
}

void SandArt3DSelectTopPolygons(VPPolygonStruct *PlList, std::vector<VPPolygonStruct *> &Hidden,
                                std::vector<VPPolygonStruct *> &Top)
{
    std::vector<VPPolygonStruct *> top;
    // Polygons that face away enter Hidden here, ahead of the covered ones found further down.
    for (VPPolygonStruct *pl = PlList; pl != nullptr; pl = pl->Pnext == PlList ? nullptr : pl->Pnext)
        (SandArt3DFacesTheSand(pl) ? top : Hidden).push_back(pl);
    double lo[2] = {kFar, kFar}, hi[2] = {-kFar, -kFar};
    for (const VPPolygonStruct *pl : top)
        ForEachVertex(pl, [&](const VPVertexStruct *v) {
            for (int k = 0; k < 2; k++) {
                lo[k] = std::min(lo[k], v->Coord[k]);
                hi[k] = std::max(hi[k], v->Coord[k]);
            }
        });
    // Each triangle's bins: all those its XY box covers (the bins of its
    // corners alone miss a large triangle crossing a small one). Only
    // triangles sharing a bin are compared.
    const size_t n = top.size();
    std::vector<std::array<int, 4>> range(n);
    std::vector<std::array<double, 4>> box(n);
    std::vector<std::vector<size_t>> bucket((kBins + 1) * (kBins + 1));
    for (size_t i = 0; i < n; i++) {
        double bMin[2], bMax[2];
        XYBox(top[i], bMin, bMax);
        box[i] = {bMin[0], bMin[1], bMax[0], bMax[1]};
        range[i] = {Bin(bMin[0], lo[0], hi[0]), Bin(bMax[0], lo[0], hi[0]), Bin(bMin[1], lo[1], hi[1]),
                    Bin(bMax[1], lo[1], hi[1])};
        // Over a range of 0 to 1, a box from x = 0.05 to 0.25 is entered in columns 0, 1 and 2.
        for (int bx = range[i][0]; bx <= range[i][1]; bx++)
            for (int by = range[i][2]; by <= range[i][3]; by++)
                bucket[static_cast<size_t>(bx * (kBins + 1) + by)].push_back(i);
    }
    // In list order: a triangle wholly below a later one it overlaps is
    // hidden, and so is a later one wholly below it; the rest stay.
    std::vector<char> removed(n, 0);
    // seen[k] is the last i that collected k, so a pair sharing several bins is compared once
    // without clearing marks. The start value n is no index, so it matches no i.
    std::vector<size_t> seen(n, n), candidates;
    for (size_t i = 0; i < n; i++) {
        if (removed[i])
            continue;
        candidates.clear();
        for (int bx = range[i][0]; bx <= range[i][1]; bx++)
            for (int by = range[i][2]; by <= range[i][3]; by++)
                for (size_t k : bucket[static_cast<size_t>(bx * (kBins + 1) + by)])
                    if (k > i && seen[k] != i) {
                        seen[k] = i;
                        candidates.push_back(k);
                    }
        // Candidates come out bin by bin. List order matters because triangle i may be hidden
        // halfway through and then hides nothing more.
        std::sort(candidates.begin(), candidates.end());
        for (size_t k : candidates) {
            const std::array<double, 4> &a = box[i], &b = box[k];
            if (removed[k] || a[2] < b[0] || b[2] < a[0] || a[3] < b[1] || b[3] < a[1] ||
                !SandArt3DTrianglesOverlap(top[i], top[k]))
                continue;
            double iLo, iHi, kLo, kHi;
            ZRange(top[i], iLo, iHi);
            ZRange(top[k], kLo, kHi);
            // Equal heights count as below, so of two overlapping flat triangles at the same z the
            // earlier one stays. Ranges that interleave, such as 0 to 2 and 1 to 3, hide neither.
            if (kHi <= iLo) {
                Hidden.push_back(top[k]);
                removed[k] = 1;
            } else if (iHi <= kLo) {
                Hidden.push_back(top[i]);
                removed[i] = 1;
                break;
            }
        }
    }
    for (size_t i = 0; i < n; i++)
        if (!removed[i])
            Top.push_back(top[i]);
}

std::unique_ptr<VrnMdlrSandArtBBoxNodeStruct> SandArt3DBuildBBoxTree(const std::vector<SandArt3DPoly> &Polys)
{
    auto root = std::make_unique<VrnMdlrSandArtBBoxNodeStruct>();
    for (const SandArt3DPoly &p : Polys)
        root->Polys.push_back(&p);
    if (root->Polys.empty())
        return root;
    Widen(*root);
    // Plain pointers are enough for the queue: each node lives on the heap under its parent, and
    // handing over its unique_ptr does not move it.
    std::deque<VrnMdlrSandArtBBoxNodeStruct *> queue{root.get()};
    while (!queue.empty()) {
        VrnMdlrSandArtBBoxNodeStruct *node = queue.front();
        queue.pop_front();
        if (node->Polys.size() < 2)
            continue;
        // Cuts across the longer side of the box; equal sides are cut in y.
        const int axis = node->BBoxMax[0] - node->BBoxMin[0] > node->BBoxMax[1] - node->BBoxMin[1] ? 0 : 1;
        const double half = (node->BBoxMin[axis] + node->BBoxMax[axis]) / 2;
        auto first = std::make_unique<VrnMdlrSandArtBBoxNodeStruct>();
        auto second = std::make_unique<VrnMdlrSandArtBBoxNodeStruct>();
        // A triangle reaching past the middle goes to the second child, so with the middle at 0.5
        // one from 0.4 to 0.6 lands there and the two child boxes may overlap.
        for (const SandArt3DPoly *p : node->Polys)
            (p->Max[axis] <= half ? first : second)->Polys.push_back(p);
        // If one side gets everything, the node stays a leaf however many triangles it holds.
        // Otherwise both children are smaller than their parent, so the loop ends.
        if (first->Polys.empty() || second->Polys.empty())
            continue;
        Widen(*first);
        Widen(*second);
        // Only leaves keep triangles, which is why a search through both children visits none
        // twice.
        node->Polys.clear();
        queue.push_back(first.get());
        queue.push_back(second.get());
        first->Next = std::move(second);
        node->FirstChild = std::move(first);
    }
    return root;
}

void SandArt3DQueryBBoxTree(const VrnMdlrSandArtBBoxNodeStruct *Node, const double Rect[4],
                            const std::function<void(const SandArt3DPoly &)> &Visit)
{
    if (Node == nullptr || (Node->Polys.empty() && Node->FirstChild == nullptr))
        return;
    if (Node->BBoxMax[0] < Rect[0] || Node->BBoxMin[0] > Rect[2] || Node->BBoxMax[1] < Rect[1] ||
        Node->BBoxMin[1] > Rect[3])
        return;
    if (Node->FirstChild != nullptr) {
        SandArt3DQueryBBoxTree(Node->FirstChild.get(), Rect, Visit);
        SandArt3DQueryBBoxTree(Node->FirstChild->Next.get(), Rect, Visit);
        return;
    }
    // The leaf box is only a first sieve. The corners' current x and y decide, and a corner lying
    // exactly on the rectangle's edge does not count.
    for (const SandArt3DPoly *p : Node->Polys) {
        bool inside = false;
        ForEachVertex(p->Pl, [&](const VPVertexStruct *v) {
            inside = inside || (v->Coord[0] > Rect[0] && v->Coord[0] < Rect[2] && v->Coord[1] > Rect[1] &&
                                v->Coord[1] < Rect[3]);
        });
        if (inside)
            Visit(*p);
    }
}
