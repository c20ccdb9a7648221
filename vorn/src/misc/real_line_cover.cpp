// Sets of tagged intervals of the real line, and a small subset of tags that
// covers the domain they span (taken as cyclic).
#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <vector>

#include "misc.h"
#include "common/exception_guard.h"

struct VornRLStruct {
    struct Interval {
        double Min, Max;
        int Tag;
    };
    std::vector<Interval> Intervals;
};

namespace
{

struct Segment {
    double A, B;
    bool Covered = false;
};

// Does [Min, Max] (wrapping past Hi to Lo when Min > Max) hold the point X?
bool Holds(const VornRLStruct::Interval &I, double X)
{
    return I.Min <= I.Max ? X >= I.Min && X <= I.Max : X >= I.Min || X <= I.Max;
}

} // namespace

extern "C" {

VornRLStruct *VornRLNew(void)
try {
    return new (std::nothrow) VornRLStruct;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void VornRLAdd(VornRLStruct *RL, double Min, double Max, int Tag)
try {
    if (RL == nullptr || !std::isfinite(Min) || !std::isfinite(Max) || Tag < 0) {
        VornFatalErrorPrintf("VornRLAdd: an interval of finite ends and a tag of 0 or more "
                             "are expected\n");
        return;
    }
    RL->Intervals.push_back({Min, Max, Tag});
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VornRLFree(VornRLStruct *RL) { delete RL; }

int *VornRLFindCyclicCover(const VornRLStruct *RL, double Tol)
try {
    if (RL == nullptr) {
        VornFatalErrorPrintf("VornRLFindCyclicCover: no interval set\n");
        return nullptr;
    }
    std::vector<double> breaks;
    for (const auto &i : RL->Intervals)
        breaks.insert(breaks.end(), {i.Min, i.Max});
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    // The elementary pieces between breaks; those narrower than Tol need no cover.
    std::vector<Segment> segments;
    for (size_t k = 0; k + 1 < breaks.size(); ++k)
        if (breaks[k + 1] - breaks[k] > Tol)
            segments.push_back({breaks[k], breaks[k + 1]});
    std::map<int, std::vector<const VornRLStruct::Interval *>> byTag;
    for (const auto &i : RL->Intervals)
        byTag[i.Tag].push_back(&i);
    auto covers = [](const std::vector<const VornRLStruct::Interval *> &Set, const Segment &S) {
        const double mid = 0.5 * (S.A + S.B);
        return std::any_of(Set.begin(), Set.end(), [&](auto *I) { return Holds(*I, mid); });
    };
    // Greedily the tag that covers the most length still uncovered.
    std::vector<int> chosen;
    for (;;) {
        int best = -1;
        double bestLength = 0.0;
        for (const auto &[tag, set] : byTag) {
            double length = 0.0;
            for (const Segment &s : segments)
                if (!s.Covered && covers(set, s))
                    length += s.B - s.A;
            if (length > bestLength) {
                bestLength = length;
                best = tag;
            }
        }
        if (best < 0)
            break;
        chosen.push_back(best);
        for (Segment &s : segments)
            s.Covered = s.Covered || covers(byTag[best], s);
    }
    auto *tags = static_cast<int *>(VornMalloc(sizeof(int) * (chosen.size() + 1)));
    std::copy(chosen.begin(), chosen.end(), tags);
    tags[chosen.size()] = -1;
    return tags;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
