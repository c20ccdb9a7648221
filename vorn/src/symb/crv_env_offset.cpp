// The envelope of 45-degree cones along a planar curve: its offsets lifted
// to the height of their distance, blended ruling by ruling.
#include <algorithm>
#include <cmath>
#include <memory>

#include "cagd.h"
#include "misc.h"
#include "symb.h"
#include "symb_env_offset.h"
#include "common/exception_guard.h"

namespace vorn_env_offset
{

struct FreeCrv {
    void operator()(CagdCrvStruct *C) const { CagdCrvFree(C); }
};
using OwnCrv = std::unique_ptr<CagdCrvStruct, FreeCrv>;

// The offset by D at the curve's own parameters, in the plane z = |D|.
OwnCrv Lifted(const CagdCrvStruct *Crv, double D, double Tol)
{
    // A zero distance needs no fit: the curve itself is the edge of the sheet, at height 0.
    OwnCrv off(D == 0.0 ? CagdCrvCopy(Crv) : SymbCrvMatchingOffset(Crv, D, Tol));
    if (off == nullptr)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(off->PType);
    OwnCrv lifted(CagdCoerceCrvTo(off.get(), rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE, FALSE));
    if (lifted == nullptr)
        return nullptr;
    lifted->Pnext = nullptr;
    // For a rational curve the stored z is homogeneous, so the height is multiplied by the weight:
    // D = -2 with weight 0.5 stores 1, which divides out to 2.
    for (int i = 0; i < lifted->Length; i++)
        lifted->Points[3][i] = std::fabs(D) * (rational ? lifted->Points[0][i] : 1.0);
    return lifted;
}

// Both edges keep the parametrisation of Crv, so equal parameters on them belong to the same curve
// point and the surface between them follows the rulings.
CagdSrfStruct *Sheet(const CagdCrvStruct *Crv, double From, double To, double Tol)
{
    OwnCrv a = Lifted(Crv, From, Tol), b = Lifted(Crv, To, Tol);
    return a != nullptr && b != nullptr ? CagdOneSidedBoolSumSrf(a.get(), b.get()) : nullptr;
}

} // namespace vorn_env_offset

extern "C" {

CagdSrfStruct *SymbEnvOffsetFromCrv(const CagdCrvStruct *Crv, double D1, double D2)
try {
    using namespace vorn_env_offset;
    if (Crv == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    // Equal distances would leave a sheet without width, and the negated test also refuses NaN and
    // infinite distances.
    if (!(std::isfinite(D1) && std::isfinite(D2)) || D1 == D2) {
        VornSymbFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    if (D1 > D2)
        std::swap(D1, D2);
    CagdBBoxStruct box;
    if (!CagdCrvBBox(Crv, &box))
        return nullptr;
    const double size = std::hypot(box.Max[0] - box.Min[0], box.Max[1] - box.Min[1]);
    const double tol = 1e-6 * std::max(size, std::max(std::fabs(D1), std::fabs(D2)));
    // The height |D| has a kink at distance 0, so a range that crosses it is split there. For D1 =
    // -1 and D2 = 2 one sheet falls from height 1 to 0 and the other rises from 0 to 2, returned
    // as a list of two.
    if (D1 >= 0.0 || D2 <= 0.0)
        return Sheet(Crv, D1, D2, tol);
    CagdSrfStruct *below = Sheet(Crv, D1, 0.0, tol);
    CagdSrfStruct *above = below != nullptr ? Sheet(Crv, 0.0, D2, tol) : nullptr;
    if (above == nullptr) {
        CagdSrfFreeList(below);
        return nullptr;
    }
    below->Pnext = above;
    return below;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
