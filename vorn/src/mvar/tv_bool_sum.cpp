// Trivariate Boolean sums (volumetric Coons interpolation) of boundary
// surfaces, and the trivariate bounded by one surface closed in u.
#include <memory>
#include <vector>

#include "common/operand_checks.h"
#include "common/tensor_algebra.h"
#include "common/tensor_coons.h"
#include "common/tensor_lift.h"
#include "mvar.h"
#include "triv.h"
#include "common/exception_guard.h"

using namespace vorn::tensor;

namespace
{

void Report(int Code)
{
    VornMvarFatalError(Code);
}

struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;

bool SrfSpline(const CagdSrfStruct *Srf, Spline &Out)
{
    if (Srf == nullptr) {
        Report(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    if (!vorn::CheckSrfOperand(Report, Srf, true) || !FromSrf(Srf, Out, Report))
        return false;
    if (!NormalizeDomain(Out)) {
        Report(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    return true;
}

TrivTVStruct *ToTrivar(const Spline &S)
{
    const bool bezier = S.Dir[0].IsBezier() && S.Dir[1].IsBezier() && S.Dir[2].IsBezier();
    return ToTV(S, bezier ? Basis::Bezier : Basis::BSpline, Report);
}

// The cap (over (u, v)) of the four side faces at w = 0 or 1: the Coons
// patch of their boundary curves there.
bool Cap(const Spline *Sides, bool Top, Spline &Out)
{
    // Sides: u0, u1 over (v, w); v0, v1 over (u, w); their w is direction 1.
    return CoonsSurface(Boundary(Sides[2], 1, Top), Boundary(Sides[3], 1, Top),
                        Boundary(Sides[0], 1, Top), Boundary(Sides[1], 1, Top), Out, Report);
}

} // namespace

extern "C" {

TrivTVStruct *MvarTrivarBoolSum3(const CagdSrfStruct *VMinSrf, const CagdSrfStruct *UMaxSrf,
                                 const CagdSrfStruct *VMaxSrf, const CagdSrfStruct *UMinSrf,
                                 const CagdSrfStruct *WMaxSrf, const CagdSrfStruct *WMinSrf)
try {
    Spline faces[6];
    if (!SrfSpline(UMinSrf, faces[0]) || !SrfSpline(UMaxSrf, faces[1]) ||
        !SrfSpline(VMinSrf, faces[2]) || !SrfSpline(VMaxSrf, faces[3]))
        return nullptr;
    if (WMinSrf != nullptr ? !SrfSpline(WMinSrf, faces[4]) : !Cap(faces, false, faces[4]))
        return nullptr;
    if (WMaxSrf != nullptr ? !SrfSpline(WMaxSrf, faces[5]) : !Cap(faces, true, faces[5]))
        return nullptr;
    Spline volume;
    return CoonsVolume(faces, volume, Report) ? ToTrivar(volume) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *MvarTrivarOneSidedBoolSum2Srfs(const CagdSrfStruct *WMinSrf,
                                             const CagdSrfStruct *WMaxSrf)
try {
    Spline bottom, top, volume;
    const int mapUV[2] = {0, 1};
    if (!SrfSpline(WMinSrf, bottom) || !SrfSpline(WMaxSrf, top) ||
        !RuledBlend(bottom, top, 3, 2, mapUV, volume, Report))
        return nullptr;
    return ToTrivar(volume);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *MvarTrivarOneSidedBoolSum3Srfs(const CagdSrfStruct *WMinSrf,
                                             const CagdSrfStruct *WMaxSrf,
                                             const CagdSrfStruct *VMinSrf)
try {
    // T = P_w + Q - P_w Q, Q the v-min face extruded along v: the ruled
    // volume between bottom and top, corrected to pass through the side.
    Spline bottom, top, side, ruled, extruded, sideRuled, sum, volume;
    const int mapUV[2] = {0, 1}, mapUW[2] = {0, 2}, mapU[1] = {0};
    if (!SrfSpline(WMinSrf, bottom) || !SrfSpline(WMaxSrf, top) || !SrfSpline(VMinSrf, side))
        return nullptr;
    if (!RuledBlend(bottom, top, 3, 2, mapUV, ruled, Report))
        return nullptr;
    extruded = Lift(side, 3, mapUW);
    if (!RuledBlend(Boundary(side, 1, false), Boundary(side, 1, true), 3, 2, mapU, sideRuled,
                    Report) ||
        !Sum(ruled, extruded, 1.0, sum, Report) || !Sum(sum, sideRuled, -1.0, volume, Report))
        return nullptr;
    return ToTrivar(volume);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *MvarTrivarBoolOne(const CagdSrfStruct *Srf)
try {
    if (Srf == nullptr) {
        Report(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (!vorn::CheckSrfOperand(Report, Srf, true))
        return nullptr;
    // Four quarters along the closed u direction become the four sides, v
    // the height; the third and fourth run backwards around the loop.
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    SrfPtr parts[4];
    for (int k = 0; k < 4; ++k) {
        parts[k].reset(CagdSrfRegionFromSrf(Srf, u0 + (u1 - u0) * k / 4,
                                            u0 + (u1 - u0) * (k + 1) / 4, CAGD_CONST_U_DIR));
        if (!parts[k])
            return nullptr;
    }
    SrfPtr third(CagdSrfReverseDir(parts[2].get(), CAGD_CONST_U_DIR)),
        fourth(CagdSrfReverseDir(parts[3].get(), CAGD_CONST_U_DIR));
    if (!third || !fourth)
        return nullptr;
    return MvarTrivarBoolSum3(parts[0].get(), parts[1].get(), third.get(), fourth.get(), nullptr,
                              nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
