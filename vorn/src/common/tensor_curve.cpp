// Curves to and from the one-direction tensor-product form.
#include "common/tensor_curve.h"

#include <algorithm>
#include <memory>

namespace vorn::tensor
{

namespace
{

// Moves curves between the library's structure and the one-direction spline form, copying knots
// and coefficients so that the two share no storage. FromCrv turns a power curve into Bezier
// first, and ToCrv builds a Bezier curve before going on to power. FirstCoord lines up the two
// layouts: a polynomial curve keeps its coordinates from Points[1] onward, while Coords starts at
// 0 for both kinds.
inline int FirstCoord(CagdPointType PType)
{
    return CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
}

struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};

} // namespace

bool FromCrv(const CagdCrvStruct *Crv, Spline &Out, ReportFunc Report)
{
    // Owns the converted curve until the copying is done, since Crv points to it from then on; the
    // caller's own curve is not freed.
    std::unique_ptr<CagdCrvStruct, CrvDeleter> bezier;
    if (CAGD_IS_POWER_CRV(Crv)) {
        bezier.reset(CagdCnvrtPwr2BzrCrv(Crv));
        if (!bezier) {
            Report(CAGD_ERR_POWER_NO_SUPPORT);
            return false;
        }
        Crv = bezier.get();
    }
    Spline s;
    s.Dims = 1;
    s.PType = Crv->PType;
    Direction &dir = s.Dir[0];
    if (CAGD_IS_BSPLINE_CRV(Crv)) {
        dir.Order = Crv->Order;
        dir.Length = Crv->Length;
        dir.Periodic = Crv->Periodic != FALSE;
        dir.KV.assign(Crv->KnotVector, Crv->KnotVector + CAGD_CRV_KV_LEN(Crv));
    } else {
        SetBezierKnots(dir, Crv->Length);
    }
    s.Allocate();
    const int first = FirstCoord(Crv->PType);
    for (int c = 0; c < s.Size(); ++c)
        std::copy(Crv->Points[first + c], Crv->Points[first + c] + dir.Length, s.Coords[c].begin());
    Out = std::move(s);
    return true;
}

CagdCrvStruct *ToCrv(const Spline &S, Basis B, ReportFunc Report)
{
    const Direction &dir = S.Dir[0];
    // Inner knots have no counterpart in a single Bezier or power segment, so such a direction is
    // refused.
    if (B != Basis::BSpline && !dir.IsBezier()) {
        Report(CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    CagdCrvStruct *crv = nullptr;
    if (B == Basis::BSpline) {
        crv = BspPeriodicCrvNew(dir.Length, dir.Order, dir.Periodic, S.PType);
        if (crv != nullptr)
            std::copy(dir.KV.begin(), dir.KV.end(), crv->KnotVector);
    } else {
        crv = BzrCrvNew(dir.Length, S.PType);
    }
    if (crv == nullptr) {
        Report(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    const int first = FirstCoord(S.PType);
    for (int c = 0; c < S.Size(); ++c)
        std::copy(S.Coords[c].begin(), S.Coords[c].end(), crv->Points[first + c]);
    if (B == Basis::Power) {
        // The Bezier curve is only an intermediate here, so it is freed once converted.
        CagdCrvStruct *power = CagdCnvrtBzr2PwrCrv(crv);
        CagdCrvFree(crv);
        return power;
    }
    return crv;
}

} // namespace vorn::tensor
