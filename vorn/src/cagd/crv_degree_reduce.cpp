// Degree reduction by one: the least-squares curve of one order less over
// the same breaks (each interior knot one copy fewer, at least one), with the
// end points kept. A curve that was raised from that order comes back exactly.
#include <algorithm>
#include <vector>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/spline_fit.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace
{

// Knots of the reduced spline: the ends Order - 1 times, every interior
// break one copy fewer than before (at least one).
std::vector<double> ReducedKnots(const CagdCrvStruct *Open)
{
    const int k = Open->Order;
    const double *kv = Open->KnotVector;
    std::vector<double> out(static_cast<size_t>(k - 1), kv[k - 1]);
    for (int i = k; i < Open->Length;) {
        int j = i;
        while (j < Open->Length && kv[j] == kv[i])
            ++j;
        const int mult = std::clamp(j - i - 1, 1, k - 1);
        out.insert(out.end(), static_cast<size_t>(mult), kv[i]);
        i = j;
    }
    out.insert(out.end(), static_cast<size_t>(k - 1), kv[Open->Length]);
    return out;
}

} // namespace

extern "C" {

CagdCrvStruct *CagdCrvDegreeReduce(const CagdCrvStruct *Crv)
{
    return vorn::GuardedEntry("CagdCrvDegreeReduce", [&]() -> CagdCrvStruct * {
        if (!CheckCrv(Crv))
            return nullptr;
        if (Crv->Order < 2) {
            VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
            return nullptr;
        }
        CrvPtr open(ToOpenBsp(Crv));
        if (!open)
            return nullptr;
        const int newOrder = Crv->Order - 1;
        const std::vector<double> kv = ReducedKnots(open.get());
        const int newLen = static_cast<int>(kv.size()) - newOrder;

        // Enough samples in every span for the fit to determine each piece.
        vorn::fit::Samples samples;
        samples.Size = CAGD_PT_SIZE(Crv->PType);
        double buf[CAGD_MAX_PT_SIZE];
        const int first = FirstCoord(Crv->PType);
        const int perSpan = Crv->Order + 2;
        for (int i = Crv->Order - 1; i < open->Length; ++i) {
            const double a = open->KnotVector[i], b = open->KnotVector[i + 1];
            if (!(b > a))
                continue;
            for (int s = 0; s <= perSpan; ++s) {
                // Just inside the span, so that a discontinuity is sampled on both sides.
                const double t = s == 0         ? a + 1e-12 * (b - a)
                                 : s == perSpan ? b - 1e-12 * (b - a)
                                                : a + (b - a) * s / perSpan;
                if (!CagdCrvEvalToData(open.get(), t, buf))
                    return nullptr;
                samples.Add(t, buf);
            }
        }
        vorn::fit::Options opt;
        opt.ClampEnds = newOrder >= 2;
        if (opt.ClampEnds) {
            // The exact end points, not the nudged samples.
            double t0, t1;
            CrvDomain(open.get(), t0, t1);
            CagdCrvEvalToData(open.get(), t0, buf);
            for (int c = 0; c < samples.Size; ++c)
                samples.Coords[c].front() = buf[c];
            samples.Params.front() = t0;
            CagdCrvEvalToData(open.get(), t1, buf);
            for (int c = 0; c < samples.Size; ++c)
                samples.Coords[c].back() = buf[c];
            samples.Params.back() = t1;
        }
        std::vector<double> pts[CAGD_MAX_PT_SIZE];
        if (!vorn::fit::FitCtlPoints(kv.data(), newLen, newOrder, samples, opt, pts)) {
            VornCagdFatalError(CAGD_ERR_CRV_FAIL_CMPT);
            return nullptr;
        }
        const bool bezier = !CAGD_IS_BSPLINE_CRV(Crv);
        CagdCrvStruct *out =
            bezier ? BzrCrvNew(newLen, Crv->PType) : BspCrvNew(newLen, newOrder, Crv->PType);
        if (out == nullptr) {
            VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
            return nullptr;
        }
        if (!bezier)
            std::copy(kv.begin(), kv.end(), out->KnotVector);
        for (int c = 0; c < samples.Size; ++c)
            std::copy(pts[c].begin(), pts[c].end(), out->Points[first + c]);
        return out;
    });
}

} // extern "C"
