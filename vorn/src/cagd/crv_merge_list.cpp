// Chains of curves merged where their ends meet within a tolerance.
#include <cmath>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace {

// Walks a list of curves once, growing a current curve and comparing it with the next list entry
// alone, so curves that touch but are not neighbours in the list stay apart. A gap within the
// tolerance merges the two; a larger one moves the current curve to the output chain and starts
// afresh from a copy. A curve that cannot be evaluated counts as infinitely far away.
double EndGap(const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    double a0, a1, b0, b1, sa[3], ea[3], sb[3], eb[3];
    if (!CagdCrvDomain(A, &a0, &a1) || !CagdCrvDomain(B, &b0, &b1) ||
        !CagdCrvEvalToE3(A, a0, sa) || !CagdCrvEvalToE3(A, a1, ea) ||
        !CagdCrvEvalToE3(B, b0, sb) || !CagdCrvEvalToE3(B, b1, eb))
        return INFINITY;
    auto dist = [](const double *p, const double *q) {
        return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
    };
    // Either curve may run the other way round.
    return std::fmin(std::fmin(dist(ea, sb), dist(ea, eb)), std::fmin(dist(sa, sb), dist(sa, eb)));
}

} // namespace

extern "C" {

CagdCrvStruct *CagdMergeCrvList3(const CagdCrvStruct *CrvList, double Tolerance,
                                 VornBType Discont)
try {
    if (!CheckCrv(CrvList))
        return nullptr;
    CrvPtr result;
    CagdCrvStruct **tail = nullptr;
    CrvPtr current(CagdCrvCopy(CrvList));
    for (const CagdCrvStruct *next = CrvList->Pnext; current && next != nullptr;
         next = next->Pnext) {
        if (EndGap(current.get(), next) <= Tolerance) {
            current.reset(CagdMergeCrvCrv(current.get(), next, Discont, TRUE));
            continue;
        }
        CagdCrvStruct *done = current.release();
        if (tail == nullptr)
            result.reset(done);
        else
            *tail = done;
        // The link to fill next lies inside the curve just handed over, which the result chain now
        // owns.
        tail = &done->Pnext;
        current.reset(CagdCrvCopy(next));
    }
    // Null here means a copy or merge failed, so no partial chain is returned.
    if (!current)
        return nullptr;
    if (tail == nullptr)
        return current.release();
    *tail = current.release();
    return result.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
