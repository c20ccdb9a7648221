// The cubic Hermite surface between two position curves with two tangent
// fields: in v it is the cubic Bezier with rows P1, P1 + T1/3, P2 - T2/3, P2,
// so S(u, 0) = P1(u), S(u, 1) = P2(u), Sv(u, 0) = T1(u), Sv(u, 1) = T2(u).
#include <algorithm>
#include <array>
#include <memory>

#include "cagd_srf_extra.h"
#include "common/exception_guard.h"

namespace
{

struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvDeleter>;

// Each curve gets the order and knots of every other: the first is made
// compatible with each of the rest, then each with the (now richest) first.
bool MakeAllCompatible(std::array<CrvPtr, 4> &Crvs)
{
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 1; i < Crvs.size(); ++i) {
            CagdCrvStruct *a = Crvs[0].release(), *b = Crvs[i].release();
            const VornBType ok = CagdMakeCrvsCompatible(&a, &b, TRUE, TRUE);
            Crvs[0].reset(a);
            Crvs[i].reset(b);
            if (!ok)
                return false;
        }
    return true;
}

} // namespace

extern "C" CagdSrfStruct *CagdCubicHermiteSrf(const CagdCrvStruct *Pos1Crv,
                                              const CagdCrvStruct *Pos2Crv,
                                              const CagdCrvStruct *Dir1Crv,
                                              const CagdCrvStruct *Dir2Crv)
try {
    const CagdCrvStruct *given[4] = {Pos1Crv, Pos2Crv, Dir1Crv, Dir2Crv};
    std::array<CrvPtr, 4> crvs;
    for (size_t i = 0; i < 4; ++i) {
        if (given[i] == nullptr) {
            VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
            return nullptr;
        }
        // A tangent field is a vector: a weight has no meaning in the sum.
        if (CAGD_IS_RATIONAL_PT(given[i]->PType)) {
            VornCagdFatalError(CAGD_ERR_POLYNOMIAL_EXPECTED);
            return nullptr;
        }
        crvs[i].reset(CagdCrvCopy(given[i]));
        if (!crvs[i]) {
            VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
            return nullptr;
        }
    }
    if (!MakeAllCompatible(crvs))
        return nullptr;
    const CagdCrvStruct *p1 = crvs[0].get(), *p2 = crvs[1].get(), *t1 = crvs[2].get(),
                        *t2 = crvs[3].get();
    for (const CagdCrvStruct *c : {p2, t1, t2})
        if (c->Length != p1->Length || c->PType != p1->PType || c->GType != p1->GType) {
            VornCagdFatalError(CAGD_ERR_CRVS_INCOMPATIBLE);
            return nullptr;
        }
    const int len = p1->Length;
    const bool bspline = CAGD_IS_BSPLINE_CRV(p1);
    CagdSrfStruct *srf = bspline ? BspSrfNew(len, 4, p1->Order, 4, p1->PType)
                                 : BzrSrfNew(len, 4, p1->PType);
    if (srf == nullptr)
        return nullptr;
    if (bspline) {
        std::copy(p1->KnotVector, p1->KnotVector + CAGD_CRV_KV_LEN(p1), srf->UKnotVector);
        BspKnotUniformOpen(4, 4, srf->VKnotVector);
    }
    const int coords = CAGD_NUM_OF_PT_COORD(p1->PType);
    for (int c = 1; c <= coords; ++c)
        for (int i = 0; i < len; ++i) {
            const double a = p1->Points[c][i], b = p2->Points[c][i];
            srf->Points[c][i] = a;
            srf->Points[c][len + i] = a + t1->Points[c][i] / 3.0;
            srf->Points[c][2 * len + i] = b - t2->Points[c][i] / 3.0;
            srf->Points[c][3 * len + i] = b;
        }
    return srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
