// Tangent lines through a point: the planar cross product of the curve's
// offset from the point with its derivative, formed exactly and solved as a
// scalar curve.
#include <memory>

#include "cagd.h"
#include "misc.h"
#include "symb.h"
#include "symb_crv_tangents.h"
#include "common/exception_guard.h"

namespace vorn_crv_pt_tangents
{

struct FreeCrv {
    void operator()(CagdCrvStruct *C) const { CagdCrvFree(C); }
};
using OwnCrv = std::unique_ptr<CagdCrvStruct, FreeCrv>;

} // namespace vorn_crv_pt_tangents

extern "C" {

CagdPtStruct *SymbCrvPtTangents(const CagdCrvStruct *Crv, const double Pt[3], double Tolerance)
try {
    using vorn_crv_pt_tangents::OwnCrv;
    if (Crv == nullptr || Pt == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (CAGD_NUM_OF_PT_COORD(Crv->PType) < 2) {
        VornSymbFatalError(CAGD_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    // The XY projection moved so that the point is the origin: the weights
    // stay, each homogeneous coordinate loses the point times its weight.
    OwnCrv moved(CagdCoerceCrvTo(Crv, rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE, FALSE));
    if (moved == nullptr)
        return nullptr;
    for (int i = 0; i < moved->Length; i++) {
        const double w = rational ? moved->Points[0][i] : 1.0;
        moved->Points[1][i] -= Pt[0] * w;
        moved->Points[2][i] -= Pt[1] * w;
    }
    OwnCrv deriv(CagdCrvDerive(moved.get()));
    if (deriv == nullptr)
        return nullptr;
    OwnCrv cross(SymbCrvCrossProd(moved.get(), deriv.get()));
    if (cross == nullptr)
        return nullptr;
    return SymbCrvZeroSet(cross.get(), 3, Tolerance > 0.0 ? Tolerance : 1e-3, FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
