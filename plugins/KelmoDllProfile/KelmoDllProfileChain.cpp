// The crossing analysis of a profile: which curves cross which, the checks
// that they form one cycle, and the order of the corners along it.
#include <cstdio>
#include <strings.h>

#include "KelmoDllProfile.h"

namespace
{

// Serves both the intersections and the test for identical control points.
constexpr double kInterTol = 1e-6;

// Formats with a single %s simply ignore B.
std::string Format(const char *Format, const std::string &A, const std::string &B = "")
{
    char text[512];
    std::snprintf(text, sizeof(text), Format, A.c_str(), B.c_str());
    return text;
}

// Orders the records along the cycle: from record 0 through its first curve
// to the other record of that curve, and on. False when the records do not
// make one cycle through every curve.
bool OrderCycle(std::vector<VrnMdlrProfileCrossing> &Records)
{
    // Records must not be empty, since record 0 is read at once.
    const size_t n = Records.size();
    std::vector<VrnMdlrProfileCrossing> ordered = {Records[0]};
    std::vector<bool> used(n, false);
    used[0] = true;
    // shared is the curve leading to the next corner. Records (0,1), (0,3), (1,2), (2,3) are
    // followed over curves 0, 3, 2 and 1, giving the order (0,1), (0,3), (2,3), (1,2).
    int shared = Records[0].First;
    for (size_t k = 1; k < n; k++) {
        size_t next = n;
        for (size_t j = 0; j < n && next == n; j++)
            if (!used[j] && (Records[j].First == shared || Records[j].Second == shared))
                next = j;
        // The chain ends early when the curves form separate loops.
        if (next == n)
            return false;
        used[next] = true;
        shared = Records[next].First == shared ? Records[next].Second : Records[next].First;
        ordered.push_back(Records[next]);
    }
    // The last corner must close the cycle on record 0's second curve.
    if (shared != Records[0].Second)
        return false;
    Records = ordered;
    return true;
}

} // namespace

// Pairs are visited with i < j, so First < Second holds in each record. On an error Out may be
// partly filled and should not be used.
std::string VrnMdlrProfileCrossings(const std::vector<const CagdCrvStruct *> &Curves,
                                    const std::vector<std::string> &Names,
                                    std::vector<VrnMdlrProfileCrossing> &Out)
{
    const int n = static_cast<int>(Curves.size());
    std::vector<int> counts(n, 0);
    Out.clear();
    for (int i = 0; i < n; i++) {
        for (int j = i + 1; j < n; j++) {
            if (strcasecmp(Names[i].c_str(), Names[j].c_str()) == 0)
                return Format("Duplicate curves '%s' found in the list.", Names[i]);
            const CagdCrvStruct *a = Curves[i], *b = Curves[j];
            // Knots are not compared: equal type, length and control points are enough to refuse
            // the pair.
            if (a->Length == b->Length && a->PType == b->PType &&
                CagdCtlMeshsSame(a->Points, b->Points, a->Length, kInterTol))
                return Format("Curve '%s' identical to curve '%s'.", Names[i], Names[j]);
            CagdPtStruct *inter = CagdCrvCrvInter(a, b, kInterTol);
            if (inter == nullptr)
                continue;
            // Counts neighbours rather than points, so two curves crossing twice count once each.
            for (int c : {i, j})
                if (++counts[c] > 2) {
                    CagdPtFreeList(inter);
                    return Format("Curve '%s' is intersected by more than two curves.", Names[c]);
                }
            Out.push_back({i, j, inter->Pt[0], inter->Pt[1]});
            if (inter->Pnext != nullptr) {
                const CagdPtStruct *second = inter->Pnext;
                const bool third = second->Pnext != nullptr;
                // Only a two-curve profile may cross twice, as its two corners come from the same
                // pair.
                if (n != 2) {
                    CagdPtFreeList(inter);
                    return Format("Curves '%s' and '%s' intersect more than once.", Names[i],
                                  Names[j]);
                }
                if (third) {
                    CagdPtFreeList(inter);
                    return "The two profile curves intersect more than twice.";
                }
                Out.push_back({i, j, second->Pt[0], second->Pt[1]});
            }
            CagdPtFreeList(inter);
        }
    }
    // With at most two neighbours per curve, n records give every curve two corners, but these
    // could still be separate loops, which OrderCycle refuses.
    if (static_cast<int>(Out.size()) != n || !OrderCycle(Out))
        return "Not a cycle.";
    return "";
}

std::vector<std::array<double, 3>> VrnMdlrProfileSegments(
    const std::vector<VrnMdlrProfileCrossing> &Crossings, int NumCurves)
{
    std::vector<std::array<double, 3>> items(NumCurves, {0, 0, 0});
    const int n = static_cast<int>(Crossings.size());
    // side tells which curve of the record the outline leaves on. It starts with First, matching
    // OrderCycle.
    int side = 0;
    for (int i = 0; i < n; i++) {
        const VrnMdlrProfileCrossing &rec = Crossings[i], &next = Crossings[(i + 1) % n];
        const int curve = side == 0 ? rec.First : rec.Second;
        // Finds the same curve in the next record, where its segment ends; the outline then leaves
        // on the other curve. Records (0,1), (0,2), (1,2) make curve 0 start at vertex 0, curve 2
        // at vertex 1 and curve 1 at vertex 2.
        const int nextSide = curve != next.First ? 1 : 0;
        items[curve] = {side == 0 ? rec.T1 : rec.T2, nextSide == 0 ? next.T1 : next.T2,
                        static_cast<double>(i)};
        side = 1 - nextSide;
    }
    return items;
}
