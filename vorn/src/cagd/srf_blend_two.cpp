// A blend between the far edge of one surface and the near edge of another:
// ruled, or a cubic Hermite surface whose cross tangents follow the two
// surfaces, so the blend leaves and meets them tangent continuously.
#include <memory>

#include "cagd_blend.h"
#include "cagd_srf_extra.h"
#include "symb.h"
#include "common/exception_guard.h"

namespace
{

struct Bl2CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
struct Bl2SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using Bl2CrvPtr = std::unique_ptr<CagdCrvStruct, Bl2CrvDeleter>;
using Bl2SrfPtr = std::unique_ptr<CagdSrfStruct, Bl2SrfDeleter>;

// The edge of Srf at v = its v-minimum or v-maximum, and Factor dS/dv there.
bool Bl2Edge(const CagdSrfStruct *Srf, bool AtVMax, double Factor, Bl2CrvPtr &Pos, Bl2CrvPtr &Dir)
{
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return false;
    const double v = AtVMax ? v1 : v0;
    Pos.reset(CagdCrvFromSrf(Srf, v, CAGD_CONST_V_DIR));
    Bl2SrfPtr dsdv(CagdSrfDerive(Srf, CAGD_CONST_V_DIR));
    if (!Pos || !dsdv)
        return false;
    Bl2CrvPtr d(CagdCrvFromSrf(dsdv.get(), v, CAGD_CONST_V_DIR));
    if (!d)
        return false;
    // The blend's v runs over [0, 1]: the surface's v over [v0, v1] scales
    // its derivative by the span.
    Dir.reset(SymbCrvScalarScale(d.get(), Factor * (v1 - v0)));
    return Dir != nullptr;
}

} // namespace

CagdSrfStruct *CagdBlendTwoSurfaces(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2,
                                    int BlendOrder, double Factor)
try {
    if (Srf1 == nullptr || Srf2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (CAGD_IS_RATIONAL_PT(Srf1->PType) || CAGD_IS_RATIONAL_PT(Srf2->PType)) {
        VornCagdFatalError(CAGD_ERR_POLYNOMIAL_EXPECTED);
        return nullptr;
    }
    if (BlendOrder < 2) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    Bl2CrvPtr p1, t1, p2, t2;
    if (!Bl2Edge(Srf1, true, Factor, p1, t1) || !Bl2Edge(Srf2, false, Factor, p2, t2))
        return nullptr;
    if (BlendOrder == 2)
        return CagdRuledSrf(p1.get(), p2.get(), 2, 2);
    Bl2SrfPtr srf(CagdCubicHermiteSrf(p1.get(), p2.get(), t1.get(), t2.get()));
    if (!srf || BlendOrder <= 4)
        return srf.release();
    return CagdSrfDegreeRaiseN(srf.get(), srf->UOrder, BlendOrder);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
