// Representation changes of one curve record through the cagd conversions.
#include <memory>

#include "coerce_repr.h"

namespace vorn::vp {

namespace {

// Frees the whole Pnext chain, since the Bezier conversion can hand back several linked curves.
struct CrvListDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvListDeleter>;

// One Bezier record per non-empty knot interval.
CagdCrvStruct *AsBezier(const CagdCrvStruct *Crv)
{
    if (CAGD_IS_BEZIER_CRV(Crv))
        return CagdCrvCopy(Crv);
    if (CAGD_IS_POWER_CRV(Crv))
        return CagdCnvrtPwr2BzrCrv(Crv);
    return CagdCnvrtBsp2BzrCrv(Crv);
}

// A periodic B-spline comes back as a plain copy, still periodic, so callers that need otherwise
// test for that first.
CagdCrvStruct *AsBSpline(const CagdCrvStruct *Crv)
{
    if (CAGD_IS_BSPLINE_CRV(Crv))
        return CagdCrvCopy(Crv);
    if (CAGD_IS_BEZIER_CRV(Crv))
        return CagdCnvrtBzr2BspCrv(Crv);
    // Only the power form is left here; it goes through a Bezier curve that is released on return.
    CrvPtr bezier(CagdCnvrtPwr2BzrCrv(Crv));
    return bezier ? CagdCnvrtBzr2BspCrv(bezier.get()) : nullptr;
}

// A single polynomial piece only: several Bezier pieces have no one power form.
CagdCrvStruct *AsPower(const CagdCrvStruct *Crv, const char *&Why)
{
    if (CAGD_IS_POWER_CRV(Crv))
        return CagdCrvCopy(Crv);
    CrvPtr bezier(AsBezier(Crv));
    if (!bezier)
        return nullptr;
    // A cubic with one simple interior knot gives two Bezier curves and is refused here; bezier
    // frees both.
    if (bezier->Pnext != nullptr) {
        Why = "more than one polynomial piece";
        return nullptr;
    }
    return CagdCnvrtBzr2PwrCrv(bezier.get());
}

// Crv as a periodic B-spline, when its floating form closes up exactly.
CagdCrvStruct *AsPeriodic(const CagdCrvStruct *Crv, const char *&Why)
{
    if (CAGD_IS_BSPLINE_CRV(Crv) && Crv->Periodic)
        return CagdCrvCopy(Crv);
    CrvPtr flt(AsBSpline(Crv));
    if (!flt)
        return nullptr;
    const int size = CAGD_PT_SIZE(flt->PType);
    // Points[0] holds the weights, used by rational types only; for the others the coordinates
    // start at Points[1].
    const double *const *coords = flt->Points + (CAGD_IS_RATIONAL_PT(flt->PType) ? 0 : 1);
    if (!KnotsArePeriodic(flt->KnotVector, flt->Length, flt->Order) ||
        !PointsRepeat(coords, size, flt->Length, flt->Order, 1)) {
        Why = kNotPeriodicCompatible;
        return nullptr;
    }
    // The last Order - 1 points repeat the first ones and are dropped: 7 points of order 4 leave 7
    // - 4 + 1 = 4.
    const int period = flt->Length - flt->Order + 1;
    CagdCrvStruct *periodic = BspPeriodicCrvNew(period, flt->Order, TRUE, flt->PType);
    if (periodic == nullptr)
        return nullptr;
    for (int c = 0; c < CAGD_MAX_PT_SIZE; ++c)
        if (periodic->Points[c] != nullptr)
            for (int i = 0; i < period; ++i)
                periodic->Points[c][i] = flt->Points[c][i];
    BspKnotCopy(periodic->KnotVector, flt->KnotVector, CAGD_CRV_KV_LEN(periodic));
    return periodic;
}

} // namespace

// Returns a new curve or chain and leaves Crv as it is. On null, Why is set only when the shape or
// Code rules the change out; a failed conversion leaves it untouched.
CagdCrvStruct *CrvToRepr(const CagdCrvStruct *Crv, int Code, const char *&Why)
{
    switch (Code) {
    case CAGD_BEZIER_TYPE:
        return AsBezier(Crv);
    case CAGD_BSPLINE_TYPE:
        return AsBSpline(Crv);
    case CAGD_POWER_TYPE:
        return AsPower(Crv, Why);
    case CAGD_KV_FLOAT_TYPE: // an open knot vector is a floating one already
        // Tested first because AsBSpline would return a periodic curve still periodic.
        if (CAGD_IS_BSPLINE_CRV(Crv) && Crv->Periodic)
            return CagdCnvrtPeriodic2FloatCrv(Crv);
        return AsBSpline(Crv);
    case CAGD_KV_OPEN_TYPE:
        return CagdCnvrtFloat2OpenCrv(Crv);
    case CAGD_KV_PERIODIC_TYPE:
        return AsPeriodic(Crv, Why);
    default:
        Why = "not a curve representation";
        return nullptr;
    }
}

} // namespace vorn::vp
