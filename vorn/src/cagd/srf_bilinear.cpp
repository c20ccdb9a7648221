// The bilinear surface of four corners: a Bezier patch of orders 2 x 2 whose
// control points are the corners themselves.
#include "cagd_srf_extra.h"
#include "common/exception_guard.h"

extern "C" CagdSrfStruct *CagdBilinearSrf(const CagdPtStruct *Pt00, const CagdPtStruct *Pt01,
                                          const CagdPtStruct *Pt10, const CagdPtStruct *Pt11,
                                          CagdPointType PType)
try {
    if (Pt00 == nullptr || Pt01 == nullptr || Pt10 == nullptr || Pt11 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const int coords = CAGD_NUM_OF_PT_COORD(PType);
    if (coords < 1 || coords > 3) {
        VornCagdFatalError(CAGD_ERR_UNSUPPORT_PT);
        return nullptr;
    }
    CagdSrfStruct *srf = BzrSrfNew(2, 2, PType);
    if (srf == nullptr)
        return nullptr;
    // Index = row * ULength + column: the first corner index is the v row.
    const CagdPtStruct *corners[4] = {Pt00, Pt01, Pt10, Pt11};
    for (int i = 0; i < 4; ++i) {
        if (CAGD_IS_RATIONAL_PT(PType))
            srf->Points[0][i] = 1.0;
        for (int c = 1; c <= coords; ++c)
            srf->Points[c][i] = corners[i]->Pt[c - 1];
    }
    return srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
