// A rational curve cut at its poles (where its weight vanishes) into pieces
// whose points stay within a bound.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cagd.h"
#include "symb_arcs.h"
#include "common/exception_guard.h"

namespace {

// Samples the weight across the domain, refines its sign changes by bisection and uses the
// parameters found, together with the domain ends, as cuts. Each interval between neighbouring
// cuts is shortened at its pole ends by Retreat, and the region left is extracted and linked
// through Pnext. WeightAt drives the search for poles, SizeAt the shortening. The second entry
// point goes another way: it splits off the weight as a scalar curve and returns its zeros as
// points.
constexpr int kSamples = 2000;

double WeightAt(const CagdCrvStruct *Crv, double t)
{
    double buf[CAGD_MAX_PT_SIZE];
    // A failed evaluation counts as weight 1, so with a small Eps it does not register as a pole.
    return CagdCrvEvalToData(Crv, t, buf) ? buf[0] : 1.0;
}

// The largest coordinate size of the point at t (infinite at a pole).
double SizeAt(const CagdCrvStruct *Crv, double t)
{
    double buf[CAGD_MAX_PT_SIZE];
    if (!CagdCrvEvalToData(Crv, t, buf) || buf[0] == 0.0)
        return HUGE_VAL;
    double size = 0;
    for (int j = 1; j <= CAGD_NUM_OF_PT_COORD(Crv->PType); ++j)
        size = std::max(size, std::fabs(buf[j] / buf[0]));
    return size;
}

// The parameter between Pole and Away (Away's point within MaxVal) where the
// point's size reaches MaxVal, on Away's side.
double Retreat(const CagdCrvStruct *Crv, double Pole, double Away, double MaxVal)
{
    // Invariant: inside fits MaxVal, outside is the pole or a point found too large. With size
    // 1/t, Pole 0, Away 0.5 and MaxVal 4, t = 0.25 gives 4 and becomes inside, 0.125 gives 8 and
    // becomes outside, and the result stays 0.25.
    double inside = Away, outside = Pole;
    for (int it = 0; it < 200 && inside != outside; ++it) {
        const double mid = 0.5 * (inside + outside);
        if (mid == inside || mid == outside)
            break;
        (SizeAt(Crv, mid) <= MaxVal ? inside : outside) = mid;
    }
    return inside;
}

} // namespace

extern "C" {

CagdCrvStruct *SymbCrvSplitPoleParams(const CagdCrvStruct *Crv, double Eps, double MaxVal)
try {
    if (Crv == nullptr || !CAGD_IS_RATIONAL_PT(Crv->PType) || !(MaxVal > 0))
        return nullptr;
    double t0, t1;
    if (!CagdCrvDomain(Crv, &t0, &t1) || !(t1 > t0))
        return nullptr;
    // Sign changes and near-zero samples of the weight bracket the poles.
    std::vector<double> poles;
    double prevT = t0, prevW = WeightAt(Crv, t0);
    if (std::fabs(prevW) <= Eps)
        poles.push_back(t0);
    for (int i = 1; i <= kSamples; ++i) {
        const double t = t0 + (t1 - t0) * i / kSamples, w = WeightAt(Crv, t);
        if (std::fabs(w) <= Eps) {
            poles.push_back(t);
        } else if ((prevW > Eps && w < -Eps) || (prevW < -Eps && w > Eps)) {
            // Both samples exceed Eps in size here, so a crossing through a near-zero sample is
            // not recorded twice.
            double lo = prevT, hi = t, wlo = prevW;
            for (int it = 0; it < 200 && hi - lo > 0; ++it) {
                const double mid = 0.5 * (lo + hi), wm = WeightAt(Crv, mid);
                if (mid == lo || mid == hi)
                    break;
                if ((wm > 0) == (wlo > 0))
                    lo = mid, wlo = wm;
                else
                    hi = mid;
            }
            poles.push_back(0.5 * (lo + hi));
        }
        prevT = t, prevW = w;
    }
    // Null also means that no pole was found, not just a failure.
    if (poles.empty())
        return nullptr;
    std::vector<double> cuts = {t0};
    cuts.insert(cuts.end(), poles.begin(), poles.end());
    cuts.push_back(t1);
    CagdCrvStruct *head = nullptr, *tail = nullptr;
    const double gap = (t1 - t0) / kSamples;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        double a = cuts[i], b = cuts[i + 1];
        // Only cut 0 needs the weight test, since later starts come from the pole list. A pole at
        // t0 stands in cuts twice, and the empty interval between the two is dropped below.
        const bool poleA = i > 0 || std::fabs(WeightAt(Crv, a)) <= Eps;
        const bool poleB = i + 2 < cuts.size() || std::fabs(WeightAt(Crv, b)) <= Eps;
        if (b - a <= 2 * gap * 1e-6)
            continue;
        // Pull each end back from its pole until the points are within MaxVal.
        const double mid = 0.5 * (a + b);
        // Retreat needs a start within MaxVal, so an interval whose midpoint is too large gives no
        // piece.
        if (SizeAt(Crv, mid) > MaxVal)
            continue;
        if (poleA)
            a = Retreat(Crv, a, mid, MaxVal);
        if (poleB)
            b = Retreat(Crv, b, mid, MaxVal);
        if (!(b > a))
            continue;
        CagdCrvStruct *piece = CagdCrvRegionFromCrv(Crv, a, b);
        if (piece == nullptr)
            continue;
        (tail != nullptr ? tail->Pnext : head) = piece;
        tail = piece;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdPtStruct *SymbSplitRationalCrvsPoles(const CagdCrvStruct *Crv, double Eps)
try {
    if (Crv == nullptr || !CAGD_IS_RATIONAL_PT(Crv->PType))
        return nullptr;
    CagdCrvStruct *w = nullptr, *x = nullptr, *y = nullptr, *z = nullptr;
    if (!SymbCrvSplitScalar(Crv, &w, &x, &y, &z))
        return nullptr;
    CagdCrvFree(x);
    CagdCrvFree(y);
    CagdCrvFree(z);
    // FALSE keeps zeros at the domain ends; an Eps that is not positive becomes 1e-8.
    CagdPtStruct *zeros = w != nullptr ? SymbCrvZeroSet(w, 1, Eps > 0 ? Eps : 1e-8, FALSE) : nullptr;
    CagdCrvFree(w);
    return zeros;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
