// Distance fields between two freeforms as freeforms of their joint
// parameters: the squared distance (a scalar) or the difference vector; and
// a scalar surface lifted to the 3D surface (u, v, f(u, v)).
#include <algorithm>
#include <array>

#include "mvar/inter_common.h"
#include "symb.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;

namespace {

// DistType 1: |A - B|^2; 2: A - B. Reported otherwise.
MVPtr Field(const MvarMVStruct *A, const MvarMVStruct *B, int DistType)
{
    if (DistType != 1 && DistType != 2) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    MVPtr diff(MvarMVSub(A, B));
    if (diff == nullptr || DistType == 2)
        return diff;
    return MVPtr(MvarMVDotProd(diff.get(), diff.get()));
}

// The affine map of [A0, A1] onto [B0, B1] along Dir of a multivariate of
// Shape's domain, as a linear scalar.
MVPtr LinearAlong(const MvarMVStruct *Shape, int Dir, double B0, double B1)
{
    int lengths[MVAR_MAX_DIM], orders[MVAR_MAX_DIM];
    std::vector<std::array<double, 4>> knots(Shape->Dim);
    const double *kvs[MVAR_MAX_DIM];
    for (int d = 0; d < Shape->Dim; ++d) {
        double a = 0.0, b = 1.0;
        MvarMVDomain(Shape, &a, &b, d);
        lengths[d] = orders[d] = d == Dir ? 2 : 1;
        knots[d] = d == Dir ? std::array<double, 4>{a, a, b, b} : std::array<double, 4>{a, b, 0.0, 0.0};
        kvs[d] = knots[d].data();
    }
    MVPtr mv(BuildMV(Shape->GType == MVAR_BSPLINE_TYPE ? MVAR_BSPLINE_TYPE : MVAR_BEZIER_TYPE,
                     CAGD_PT_E1_TYPE, Shape->Dim, lengths, orders, nullptr, kvs));
    if (mv != nullptr) {
        mv->Points[1][0] = B0;
        mv->Points[1][1] = B1;
    }
    return mv;
}

} // namespace

extern "C" {

CagdSrfStruct *SymbSrfDistCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int DistType)
try {
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    MVPtr a = CrvToMV(Crv1, 2, 0), b = CrvToMV(Crv2, 2, 1);
    AlignDomains({&a, &b});
    MVPtr f = a != nullptr && b != nullptr ? Field(a.get(), b.get(), DistType) : nullptr;
    return f != nullptr ? MvarCnvrtMVToSrf(f.get(), FALSE) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVDistCrvSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, int DistType)
try {
    if (Crv == nullptr || Srf == nullptr) {
        VornMvarFatalError(Crv == nullptr ? CAGD_ERR_UNDEF_CRV : CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    MVPtr a = CrvToMV(Crv, 3, 0), b = SrfToMV(Srf, 3, 1);
    AlignDomains({&a, &b});
    return a != nullptr && b != nullptr ? Field(a.get(), b.get(), DistType).release() : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVDistSrfSrf(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, int DistType)
try {
    if (Srf1 == nullptr || Srf2 == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    MVPtr a = SrfToMV(Srf1, 4, 0), b = SrfToMV(Srf2, 4, 2);
    AlignDomains({&a, &b});
    return a != nullptr && b != nullptr ? Field(a.get(), b.get(), DistType).release() : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbPrmtSclrSrfTo3D(const CagdSrfStruct *Srf, double UMin, double UMax, double VMin,
                                   double VMax)
try {
    if (Srf == nullptr || CAGD_NUM_OF_PT_COORD(Srf->PType) != 1) {
        VornSymbFatalError(Srf == nullptr ? CAGD_ERR_UNDEF_SRF : CAGD_ERR_SCALAR_EXPECTED);
        return nullptr;
    }
    MVPtr f(MvarCnvrtSrfToMV(Srf));
    if (f == nullptr)
        return nullptr;
    MVPtr u = LinearAlong(f.get(), 0, UMin, UMax), v = LinearAlong(f.get(), 1, VMin, VMax);
    if (u == nullptr || v == nullptr)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    Grid gf, gu, gv;
    if (!ToGrids(f.get(), u.get(), gf, gu) || !ToGrids(f.get(), v.get(), gf, gv))
        return nullptr;
    Grid coords[4];
    // (u w, v w, x, w) for a rational f = x / w; (u, v, f) for a polynomial one.
    const Grid w = rational ? ExtractCoord(gf, 0) : Grid();
    coords[0] = w;
    coords[1] = rational ? MultScalars(gu, w) : gu;
    coords[2] = rational ? MultScalars(gv, w) : gv;
    coords[3] = ExtractCoord(gf, rational ? 1 : 0);
    MVPtr mv(FromGrid(Assemble(rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE, coords)));
    return mv != nullptr ? MvarCnvrtMVToSrf(mv.get(), FALSE) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
