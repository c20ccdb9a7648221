// Moebius reparametrisation of Bezier curves and surfaces: weight i times c^i
// (homogeneous coordinates alike) keeps the shape and the end points and
// moves the parameter, t -> c t / ((1 - t) + c t).
#include <cmath>

#include "cagd.h"
#include "cagd/bzr_copy.h"
#include "cagd/crv_util.h"
#include "cagd/srf_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace {

// c of the transform: given positive, or with c = 0 the ratio that makes the
// first and last weights equal (n + 1 points).
bool ResolveRatio(double &C, double FirstWeight, double LastWeight, int n)
{
    if (C == 0.0) {
        if (n < 1 || !(FirstWeight / LastWeight > 0.0)) {
            VornCagdFatalError(CAGD_ERR_W_ZERO);
            return false;
        }
        C = std::pow(FirstWeight / LastWeight, 1.0 / n);
    }
    if (!(C > 0.0) || !std::isfinite(C)) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    return true;
}

// A rational copy (weights 1 added to a polynomial) of a Bezier freeform.
CagdPointType RationalType(CagdPointType PType)
{
    return CAGD_MAKE_PT_TYPE(true, CAGD_NUM_OF_PT_COORD(PType));
}

} // namespace

extern "C" {

CagdCrvStruct *CagdCrvMoebiusTransform(const CagdCrvStruct *Crv, double C)
try {
    if (!CheckCrv(Crv))
        return nullptr;
    CrvPtr bzr(BzrCrvCopyOf(Crv));
    if (!bzr)
        return nullptr;
    CrvPtr out(CagdCoerceCrvTo(bzr.get(), RationalType(bzr->PType), FALSE));
    if (!out)
        return nullptr;
    const int n = out->Length - 1;
    if (!ResolveRatio(C, out->Points[0][0], out->Points[0][n], n))
        return nullptr;
    const int size = CAGD_PT_SIZE(out->PType);
    double factor = 1.0;
    for (int i = 0; i <= n; ++i, factor *= C)
        for (int c = 0; c < size; ++c)
            out->Points[c][i] *= factor;
    return out.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdSrfMoebiusTransform(const CagdSrfStruct *Srf, double C, CagdSrfDirType Dir)
try {
    if (!CheckSrf(Srf))
        return nullptr;
    const int d = SrfDirIndex(Dir);
    if (d < 0)
        return nullptr;
    SrfPtr bzr(BzrSrfCopyOf(Srf));
    if (!bzr)
        return nullptr;
    SrfPtr out(CagdCoerceSrfTo(bzr.get(), RationalType(bzr->PType), FALSE));
    if (!out)
        return nullptr;
    const int lenU = out->ULength, lenV = out->VLength;
    const int n = (d == 0 ? lenU : lenV) - 1;
    // The ratio of the first and last weights of the first line along Dir.
    const int last = d == 0 ? n : n * lenU;
    if (!ResolveRatio(C, out->Points[0][0], out->Points[0][last], n))
        return nullptr;
    const int size = CAGD_PT_SIZE(out->PType);
    for (int j = 0; j < lenV; ++j)
        for (int i = 0; i < lenU; ++i) {
            const double factor = std::pow(C, d == 0 ? i : j);
            for (int c = 0; c < size; ++c)
                out->Points[c][j * lenU + i] *= factor;
        }
    return out.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
