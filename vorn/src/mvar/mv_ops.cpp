// Subdivision, regions, refinement, degree raising, polynomial derivatives and
// reversal of multivariates: each is the curve operation of the same name run
// on every line of one direction (these operations are linear in the points).
#include <cmath>

#include "mvar/mv_grid.h"
#include "mvar/mv_util.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;

namespace {

// t inside the open domain of Dir.
bool InteriorParam(const MvarMVStruct *MV, int Dir, double t)
{
    double a, b;
    DirDomain(MV, Dir, a, b);
    // Written as a negation so that a NaN parameter is refused too. The two ends of the domain are
    // also refused.
    if (!(t > a && t < b)) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    return true;
}

} // namespace

extern "C" {

MvarMVStruct *MvarMVSubdivAtParam(const MvarMVStruct *MV, double t, int Dir)
try {
    // The order of the tests matters: the direction is checked against a multivariate already
    // accepted, and the domain is looked up only for an accepted direction.
    if (!CheckMV(MV) || !CheckDir(MV, Dir) || !InteriorParam(MV, Dir, t))
        return nullptr;
    return MapLines(MV, Dir, [t](const CagdCrvStruct *Crv) { return CagdCrvSubdivAtParam(Crv, t); });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVRegionFromMV(const MvarMVStruct *MV, double t1, double t2, int Dir)
try {
    if (!CheckMV(MV) || !CheckDir(MV, Dir))
        return nullptr;
    double a, b;
    DirDomain(MV, Dir, a, b);
    if (!ClampParam(t1, a, b) || !ClampParam(t2, a, b))
        return nullptr;
    // Compared after both parameters went through ClampParam, so it is the final range that must
    // not be empty. The two may come in either order; they are passed on as given.
    if (t1 == t2) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    return MapLines(MV, Dir, [t1, t2](const CagdCrvStruct *Crv) {
        return CagdCrvRegionFromCrv(Crv, t1, t2);
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVRefineAtParams(const MvarMVStruct *MV, int Dir, VornBType Replace,
                                   const double *Knots, int n)
try {
    if (!CheckMV(MV) || !CheckDir(MV, Dir))
        return nullptr;
    // A count of 0 is accepted, but the array pointer must be non-null even then.
    if (Knots == nullptr || n < 0) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    return MapLines(MV, Dir, [=](const CagdCrvStruct *Crv) {
        return CagdCrvRefineAtParams(Crv, Replace, Knots, n);
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVDegreeRaise(const MvarMVStruct *MV, int Dir)
try {
    if (!CheckMV(MV) || !CheckDir(MV, Dir))
        return nullptr;
    return MapLines(MV, Dir, [](const CagdCrvStruct *Crv) { return CagdCrvDegreeRaise(Crv); });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVDegreeRaiseN(const MvarMVStruct *MV, const int *NewOrders)
try {
    if (!CheckMV(MV))
        return nullptr;
    if (NewOrders == nullptr) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // All orders are checked before any work starts. An order can stay or grow up to
    // CAGD_MAX_ORDER: for orders (3, 4), the request (5, 4) passes and (5, 3) is refused.
    for (int d = 0; d < MV->Dim; ++d)
        if (NewOrders[d] < MV->Orders[d] || NewOrders[d] > CAGD_MAX_ORDER) {
            VornMvarFatalError(CAGD_ERR_WRONG_ORDER);
            return nullptr;
        }
    // Starting from a copy leaves the input untouched and gives the caller a new object even if no
    // order changes. A failed step makes cur null, which ends the loop and is returned as null.
    MVPtr cur(MvarMVCopy(MV));
    for (int d = 0; cur != nullptr && d < MV->Dim; ++d) {
        const int order = NewOrders[d];
        if (order == cur->Orders[d])
            continue;
        // The new multivariate is computed from the current one before reset frees it, so each
        // direction builds on those already raised.
        cur.reset(MapLines(cur.get(), d, [order](const CagdCrvStruct *Crv) {
            return CagdCrvDegreeRaiseN(Crv, order);
        }));
    }
    return cur.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVDerive(const MvarMVStruct *MV, int Dir)
try {
    if (!CheckMV(MV) || !CheckDir(MV, Dir))
        return nullptr;
    // A rational function needs the quotient rule, which mixes the weight with each coordinate;
    // differentiating the stored coordinates one by one is right only for the polynomial case
    // below.
    if (CAGD_IS_RATIONAL_PT(MV->PType))
        return DeriveRational(MV, Dir);
    return MapLines(MV, Dir, [](const CagdCrvStruct *Crv) { return CagdCrvDeriveScalar(Crv); });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVReverseDir(const MvarMVStruct *MV, int Dir)
try {
    if (!CheckMV(MV) || !CheckDir(MV, Dir))
        return nullptr;
    return MapLines(MV, Dir, [](const CagdCrvStruct *Crv) { return CagdCrvReverse(Crv); });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
