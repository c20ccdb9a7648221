// The convex hull of a planar curve: the curve sampled Fineness times per
// control point, the samples' hull taken with CGAL (exact predicates), and
// the hull given as a closed linear curve, counter-clockwise.
#include <cmath>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/convex_hull_2.h>

#include "cagd.h"
#include "symb.h"
#include "common/exception_guard.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;

// Cap on the samples: a fineness far beyond any display's use would
// otherwise allocate without bound.
constexpr long kMaxSamples = 2000000;

} // namespace

extern "C" {

CagdCrvStruct *SymbCrvCnvxHull(const CagdCrvStruct *Crv, double Fineness)
try {
    double t0, t1;
    if (Crv == nullptr || !std::isfinite(Fineness) || Fineness <= 0.0 || !CagdCrvDomain(Crv, &t0, &t1))
        return nullptr;
    const long want = std::lround(std::ceil(Fineness * std::max(Crv->Length, 2)));
    const long n = std::min(std::max(want, 16L), kMaxSamples);
    std::vector<Kernel::Point_2> samples;
    samples.reserve(static_cast<size_t>(n) + 1);
    for (long i = 0; i <= n; ++i) {
        const double t = t0 + (t1 - t0) * static_cast<double>(i) / static_cast<double>(n);
        double p[3];
        if (!CagdCrvEvalToE3(Crv, t, p))
            return nullptr;
        samples.emplace_back(p[0], p[1]);
    }
    std::vector<Kernel::Point_2> hull;
    CGAL::convex_hull_2(samples.begin(), samples.end(), std::back_inserter(hull));
    if (hull.size() < 3)
        return nullptr;
    const int len = static_cast<int>(hull.size()) + 1;
    CagdCrvStruct *out = BspCrvNew(len, 2, CAGD_PT_E2_TYPE);
    if (out == nullptr)
        return nullptr;
    for (int i = 0; i < len; ++i) {
        const Kernel::Point_2 &p = hull[static_cast<size_t>(i) % hull.size()];
        out->Points[1][i] = p.x();
        out->Points[2][i] = p.y();
    }
    BspKnotUniformOpen(len, 2, out->KnotVector);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
