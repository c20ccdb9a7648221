// Cubic chains: low-order polynomial curves exactly through their Bezier
// pieces, the rest by the Hermite approximation of crv_approx.cpp.
#include "cagd.h"
#include "misc.h"
#include "symb.h"
#include "symb_crv_cubics.h"
#include "common/exception_guard.h"

extern "C" {

// A polynomial curve of order 4 or less is converted piece by piece rather than fitted, so
// Tolerance has no effect on it; it matters just for the rational and higher-order curves handed
// on below.
CagdCrvStruct *SymbCrvCubicApprox(const CagdCrvStruct *Crv, double Tolerance)
try {
    if (Crv == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (CAGD_IS_RATIONAL_PT(Crv->PType) || Crv->Order > 4)
        return SymbApproxCrvAsBzrCubics(Crv, Tolerance, 0.0);
    CagdCrvStruct *pieces = CAGD_IS_BSPLINE_CRV(Crv) ? CagdCnvrtBsp2BzrCrv(Crv)
                            : CAGD_IS_POWER_CRV(Crv)  ? CagdCnvrtPwr2BzrCrv(Crv)
                                                      : CagdCrvCopy(Crv);
    // Order 4 pieces are cubic already and are returned as they are; lower orders are raised below
    // into a second list.
    if (pieces == nullptr || Crv->Order == 4)
        return pieces;
    CagdCrvStruct *head = nullptr, *tail = nullptr;
    for (CagdCrvStruct *p = pieces; p != nullptr; p = p->Pnext) {
        CagdCrvStruct *cubic = CagdCrvDegreeRaiseN(p, 4);
        // Clearing head lets the common exit below free the source pieces and return null instead
        // of a partial chain.
        if (cubic == nullptr) {
            CagdCrvFreeList(head);
            head = nullptr;
            break;
        }
        (head == nullptr ? head : tail->Pnext) = cubic;
        tail = cubic;
    }
    CagdCrvFreeList(pieces);
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
