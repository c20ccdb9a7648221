/*
 * Rewrites a set of curves so that they share point type, order, domain and knots, working on new
 * curves and leaving the inputs alone. A first pass finds the common point type and highest order,
 * a second converts each curve and maps it to the first one's domain. Only then are the knots
 * merged and each curve refined with those it lacks, because degree raising and domain changes
 * both alter knots.
 */
#include "cagd/crvs_compatible.h"

#include <algorithm>

namespace vorn::cagd {

namespace {

struct Freer {
    void operator()(double *P) const { VornFree(P); }
};
using Doubles = std::unique_ptr<double, Freer>;

} // namespace

bool MakeCrvsCompatible(const std::vector<const CagdCrvStruct *> &Crvs, std::vector<CrvPtr> &Out)
{
    Out.clear();
    CagdPointType ptype = CAGD_PT_NONE;
    int order = 1;
    for (const CagdCrvStruct *c : Crvs) {
        if (!CheckCrv(c))
            return false;
        ptype = ptype == CAGD_PT_NONE ? c->PType : CagdMergePointType(ptype, c->PType);
        order = std::max(order, c->Order);
    }
    double t0 = 0.0, t1 = 1.0;
    for (size_t i = 0; i < Crvs.size(); ++i) {
        CrvPtr c(ToOpenBsp(Crvs[i]));
        if (c && c->PType != ptype)
            c.reset(CagdCoerceCrvTo(c.get(), ptype, FALSE));
        if (c && c->Order < order)
            c.reset(CagdCrvDegreeRaiseN(c.get(), order));
        if (!c)
            return false;
        // The first curve sets the domain for the rest, so knots are compared on one common scale
        // below.
        if (i == 0)
            CrvDomain(c.get(), t0, t1);
        else if (!CagdCrvSetDomain(c.get(), t0, t1))
            return false;
        Out.push_back(std::move(c));
    }
    // The union of all knots, then each curve refined up to it.
    int mergedLen = CAGD_CRV_KV_LEN(Out[0].get());
    Doubles merged(BspKnotCopy(nullptr, Out[0]->KnotVector, mergedLen));
    for (size_t i = 1; i < Out.size() && merged; ++i) {
        int len = 0;
        merged.reset(BspKnotsMerge(merged.get(), mergedLen, Out[i]->KnotVector,
                                   CAGD_CRV_KV_LEN(Out[i].get()), &len));
        mergedLen = len;
    }
    if (!merged)
        return false;
    for (CrvPtr &c : Out) {
        int missing = 0;
        // Knots of the union that this curve lacks; their number goes to missing, and a curve with
        // none missing stays as it is.
        Doubles knots(BspKnotSubtrTwo(merged.get(), mergedLen, c->KnotVector,
                                      CAGD_CRV_KV_LEN(c.get()), &missing));
        if (!knots)
            return false;
        if (missing > 0) {
            c.reset(CagdCrvRefineAtParams(c.get(), FALSE, knots.get(), missing));
            if (!c)
                return false;
        }
        // With equal orders, equal lengths also mean equally long knot vectors.
        if (c->Length != Out[0]->Length) {
            VornCagdFatalError(CAGD_ERR_CRV_FAIL_CMPT);
            return false;
        }
    }
    return true;
}

} // namespace vorn::cagd
