// Merging polylines whose ends meet, and finding coincident points.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "geom.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace {

// Joins polylines whose ends meet into longer ones, and separately maps each point of an array to
// an earlier point that coincides with it. The merge works in place on the list it is given: lines
// are relinked, and those appended to another or without vertices are freed, so a caller must
// carry on with the returned list alone. Rings are opened first, because reversing and appending
// need chains that end in null. The point search leaves its input alone and returns an array from
// VornMalloc.
double Dist(const double *a, const double *b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

VPVertexStruct *LastVertex(VPPolygonStruct *Pl)
{
    return VPGetLastVrtx(Pl->PVertex);
}

// Reverses a null-ended vertex chain.
void ReverseChain(VPPolygonStruct *Pl)
{
    // Turns each link round while walking, so 1 2 3 becomes 3 2 1 without new vertices.
    VPVertexStruct *prev = nullptr, *v = Pl->PVertex;
    while (v != nullptr) {
        VPVertexStruct *next = v->Pnext;
        v->Pnext = prev;
        prev = v;
        v = next;
    }
    Pl->PVertex = prev;
}

// Appends B's vertices (without its first, which coincides) to A; B is freed.
void Append(VPPolygonStruct *A, VPPolygonStruct *B)
{
    VPVertexStruct *tail = LastVertex(A), *rest = B->PVertex->Pnext;
    // The moved vertices are cut off before B is freed, so that only B's duplicate first vertex is
    // left with it. If B has a single vertex, rest is null and A keeps its end.
    B->PVertex->Pnext = nullptr;
    tail->Pnext = rest;
    VPFreePolygon(B);
}

// Opens a ring (a vertex list whose last links back to its first) into a chain.
void OpenRing(VPPolygonStruct *Pl)
{
    VPVertexStruct *v = Pl->PVertex;
    if (v == nullptr)
        return;
    for (VPVertexStruct *w = v; w->Pnext != nullptr; w = w->Pnext)
        if (w->Pnext == v) {
            w->Pnext = nullptr;
            return;
        }
}

} // namespace

extern "C" {

VPPolygonStruct *GMMergePolylines(VPPolygonStruct *Polys, double Tolerance)
try {
    std::vector<VPPolygonStruct *> lines;
    for (VPPolygonStruct *p = Polys; p != nullptr;) {
        VPPolygonStruct *next = p->Pnext;
        // Each line is unlinked to stand alone; the next pointer was read beforehand, since p may
        // be freed below.
        p->Pnext = nullptr;
        OpenRing(p);
        if (p->PVertex == nullptr)
            VPFreePolygon(p);
        else
            lines.push_back(p);
        p = next;
    }
    // Join any two whose ends meet, turning either round as needed, until no
    // pair does.
    for (bool joined = true; joined;) {
        // A join changes the ends of one line and shifts the indices of others, so the scan starts
        // over after each. Every join removes one line, which bounds the number of rounds.
        joined = false;
        for (size_t i = 0; i < lines.size() && !joined; ++i)
            for (size_t j = 0; j < lines.size() && !joined; ++j) {
                // A line is not matched with itself, so one that closes on its own start keeps
                // both coinciding ends.
                if (i == j)
                    continue;
                VPPolygonStruct *a = lines[i], *b = lines[j];
                const double *aEnd = LastVertex(a)->Coord, *bStart = b->PVertex->Coord;
                const double *aStart = a->PVertex->Coord, *bEnd = LastVertex(b)->Coord;
                bool meet = Dist(aEnd, bStart) <= Tolerance;
                // If a ends at 5 and b runs from 9 to 5, b is turned to run from 5 to 9 and can be
                // appended.
                if (!meet && Dist(aEnd, bEnd) <= Tolerance) {
                    ReverseChain(b);
                    meet = true;
                }
                // Two chains starting at one point: a runs back into b.
                if (!meet && Dist(aStart, bStart) <= Tolerance) {
                    ReverseChain(a);
                    meet = true;
                }
                // The start of a meeting the end of b is not tested here; the scan finds that pair
                // with i and j exchanged.
                if (!meet)
                    continue;
                Append(a, b);
                lines.erase(lines.begin() + static_cast<long>(j));
                joined = true;
            }
    }
    VPPolygonStruct *result = nullptr;
    // Linking from the last line to the first keeps the order of the vector. The test comes before
    // the decrement, so the unsigned index stops at zero.
    for (size_t i = lines.size(); i-- > 0;) {
        lines[i]->Pnext = result;
        result = lines[i];
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int *GMMergeFindSimilarPoints(const double *Pts, int PtDim, int NumPts, double Tolerance)
try {
    if (Pts == nullptr || PtDim < 1 || NumPts < 0) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return nullptr;
    }
    // Room for at least one entry, so that zero points do not ask for an empty block.
    int *map = static_cast<int *>(VornMalloc(sizeof(int) * (NumPts > 0 ? NumPts : 1)));
    if (map == nullptr)
        return nullptr;
    // Points are compared only with representatives, which map to themselves, so closeness does
    // not chain. The values 0, 0.8 and 1.6 with tolerance 1 map to 0, 0, 2: the last is near the
    // second, but that one is no representative.
    std::vector<int> representatives;
    for (int i = 0; i < NumPts; ++i) {
        map[i] = i;
        for (int r : representatives) {
            double d2 = 0.0;
            for (int c = 0; c < PtDim; ++c) {
                const double d = Pts[i * PtDim + c] - Pts[r * PtDim + c];
                d2 += d * d;
            }
            if (std::sqrt(d2) <= Tolerance) {
                map[i] = r;
                break;
            }
        }
        if (map[i] == i)
            representatives.push_back(i);
    }
    return map;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
