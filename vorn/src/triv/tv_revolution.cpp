// Trivariates of revolution (a surface turned about the Z axis, the turning
// as the w direction) and ruled trivariates between two surfaces.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "common/knot_vectors.h"
#include "common/operand_checks.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;

namespace
{

// Builds B-spline trivariates by turning a surface about an axis or by blending two surfaces
// linearly. The three functions of revolution differ just in the curve revolver they hand to
// RevolveRows, which turns the surface's mesh rows one at a time and stacks the resulting meshes.
// The ruled one makes copies of both surfaces compatible and fills the w layers with their
// weighted sums. Intermediate surfaces and curves are held by owning pointers, so an early return
// frees them.
struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};

using RevolveFunc = std::function<CagdSrfStruct *(const CagdCrvStruct *)>;

// Every v row of Srf's mesh (a curve along u) is revolved by Revolve; the
// surfaces of revolution (u around, v along the row) give the w and u
// directions of the trivariate, the rows its v direction.
TrivTVStruct *RevolveRows(const CagdSrfStruct *Srf, const RevolveFunc &Revolve)
{
    if (Srf == nullptr || !vorn::CheckSrfOperand(VornTrivFatalError, Srf, true)) {
        if (Srf == nullptr)
            VornTrivFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    // Float end conditions are turned into open ones, so the knot copies below can count on length
    // plus order knots per direction.
    std::unique_ptr<CagdSrfStruct, SrfDeleter> open(CagdCnvrtFloat2OpenSrf(Srf));
    if (!open)
        return nullptr;
    const int ul = open->ULength, vl = open->VLength;
    std::vector<std::unique_ptr<CagdSrfStruct, SrfDeleter>> revs;
    for (int j = 0; j < vl; ++j) {
        std::unique_ptr<CagdCrvStruct, CrvDeleter> row(
            CagdCrvFromMesh(open.get(), j, CAGD_CONST_V_DIR));
        if (!row)
            return nullptr;
        revs.emplace_back(Revolve(row.get()));
        if (!revs.back())
            return nullptr;
    }
    // The first surface sets the w length, order, knots and point type for the whole trivariate,
    // so the other rows have to revolve to the same layout; they come from one mesh and go through
    // one revolver.
    const CagdSrfStruct *r0 = revs[0].get();
    // r: u around (the w of the trivariate), v along the row (its u).
    const int wl = r0->ULength;
    TrivTVStruct *tv = TrivBspTVNew(ul, vl, wl, open->UOrder, open->VOrder, r0->UOrder, r0->PType);
    if (tv == nullptr) {
        VornTrivFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    std::copy(open->UKnotVector, open->UKnotVector + ul + open->UOrder, tv->UKnotVector);
    std::copy(open->VKnotVector, open->VKnotVector + vl + open->VOrder, tv->VKnotVector);
    std::copy(r0->UKnotVector, r0->UKnotVector + wl + r0->UOrder, tv->WKnotVector);
    const int first = CAGD_IS_RATIONAL_PT(r0->PType) ? 0 : 1;
    for (int j = 0; j < vl; ++j) {
        const CagdSrfStruct *r = revs[static_cast<size_t>(j)].get();
        // In a revolved mesh the index around runs fastest, so the point of u index i and w index
        // k sits at i * wl + k; with wl = 9, i = 2 and k = 4 that is 22.
        for (int k = 0; k < wl; ++k)
            for (int i = 0; i < ul; ++i)
                for (int c = first; c <= CAGD_NUM_OF_PT_COORD(r0->PType); ++c)
                    tv->Points[c][TRIV_MESH_UVW(tv, i, j, k)] = r->Points[c][i * wl + k];
    }
    return tv;
}

} // namespace

extern "C" {

TrivTVStruct *TrivTVOfRev(const CagdSrfStruct *Srf)
try {
    return RevolveRows(Srf, [](const CagdCrvStruct *Crv) { return CagdSurfaceRev(Crv); });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivTVOfRevPolynomialApprox(const CagdSrfStruct *Srf)
try {
    return RevolveRows(
        Srf, [](const CagdCrvStruct *Crv) { return CagdSurfaceRevPolynomialApprox(Crv); });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivTVOfRev2(const CagdSrfStruct *Srf, VornBType Polynomial, double StartAngle,
                           double EndAngle)
try {
    return RevolveRows(Srf, [=](const CagdCrvStruct *Crv) {
        return CagdSurfaceRev2(Crv, Polynomial, StartAngle, EndAngle);
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivRuledTV(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int OtherOrder,
                          int OtherLen)
try {
    if (Srf1 == nullptr || Srf2 == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    // Order 2 is the lowest that can follow a linear blend, and open knots need a length of at
    // least the order.
    if (OtherOrder < 2 || OtherLen < OtherOrder || OtherOrder > CAGD_MAX_ORDER) {
        VornTrivFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    // The compatibility call takes the addresses of the pointers and may replace the surfaces, so
    // it works on copies, and the owners take over afterwards whether it succeeded or not.
    CagdSrfStruct *a = CagdSrfCopy(Srf1), *b = CagdSrfCopy(Srf2);
    const bool ok =
        a != nullptr && b != nullptr && CagdMakeSrfsCompatible(&a, &b, TRUE, TRUE, TRUE, TRUE);
    std::unique_ptr<CagdSrfStruct, SrfDeleter> ha(a), hb(b);
    if (!ok)
        return nullptr;
    // Layer k of the w direction: (1 - s_k) Srf1 + s_k Srf2 at the Greville
    // abscissa s_k of uniform open knots, which reproduces the linear blend.
    const bool bsp = CAGD_IS_BSPLINE_SRF(a);
    const int ul = a->ULength, vl = a->VLength;
    TrivTVStruct *tv =
        TrivBspPeriodicTVNew(ul, vl, OtherLen, bsp ? a->UOrder : ul, bsp ? a->VOrder : vl,
                             OtherOrder, a->UPeriodic, a->VPeriodic, FALSE, a->PType);
    if (tv == nullptr) {
        VornTrivFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    if (bsp) {
        std::copy(a->UKnotVector, a->UKnotVector + CAGD_SRF_UKV_LEN(a), tv->UKnotVector);
        std::copy(a->VKnotVector, a->VKnotVector + CAGD_SRF_VKV_LEN(a), tv->VKnotVector);
    } else {
        // A Bezier direction becomes a B-spline one whose order equals its length, with end knots
        // alone.
        BspKnotUniformOpen(ul, ul, tv->UKnotVector);
        BspKnotUniformOpen(vl, vl, tv->VKnotVector);
    }
    BspKnotUniformOpen(OtherLen, OtherOrder, tv->WKnotVector);
    const int first = CAGD_IS_RATIONAL_PT(a->PType) ? 0 : 1;
    for (int k = 0; k < OtherLen; ++k) {
        // With the knots 0, 0, 0, 1, 1, 1 of length and order 3 the abscissae are 0, 0.5 and 1, so
        // the outer layers are the two surfaces and the middle one their average.
        const double s = vorn::GrevilleAbscissa(tv->WKnotVector, OtherOrder, k);
        for (int c = first; c <= CAGD_NUM_OF_PT_COORD(a->PType); ++c)
            for (int i = 0; i < ul * vl; ++i)
                tv->Points[c][k * ul * vl + i] = (1.0 - s) * a->Points[c][i] + s * b->Points[c][i];
    }
    return tv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
