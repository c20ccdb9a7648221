// Curves and surfaces converted to another point type.
//
// "Adding parametrization" turns a record into the graph of its coordinates
// over its parameters: when asked, and the target has more coordinates than the
// source, the parameter(s) become the leading coordinates and the source's
// coordinates move up behind them - a scalar curve f(t) coerced to E2 becomes
// (t, f(t)), a scalar surface coerced to E3 becomes (u, v, f(u, v)). Only as
// many parameters are added as there are missing coordinates (u before v).
// The control values used reproduce the parameter exactly for polynomial
// records: Greville abscissae for B-splines, i / (Order - 1) for Bezier, the
// coefficient of t for power bases. For a rational target the value is stored
// homogeneously (times the weight).
#include "cagd.h"

#include <algorithm>

#include "common/ctl_mesh.h"
#include "common/knot_vectors.h"
#include "common/point_convert.h"
#include "common/record_checks.h"
#include "common/exception_guard.h"

namespace
{

enum class Basis { Bezier, Bspline, Power };

// Control value of coordinate "t" in one direction.
double IdentityCoefficient(Basis B, const double *KV, int Order, int Index)
{
    switch (B) {
    case Basis::Bspline:
        return vorn::GrevilleAbscissa(KV, Order, Index);
    case Basis::Bezier:
        return Order > 1 ? static_cast<double>(Index) / (Order - 1) : 0.5;
    case Basis::Power:
        return Index == 1 ? 1.0 : 0.0;
    }
    return 0.0;
}

// Control value of the constant 1 in one direction.
double UnityCoefficient(Basis B, int Index)
{
    return B == Basis::Power ? (Index == 0 ? 1.0 : 0.0) : 1.0;
}

bool CheckTypes(CagdPointType From, CagdPointType To)
{
    return vorn::CheckPointType(VornCagdFatalError, From) &&
           vorn::CheckPointType(VornCagdFatalError, To);
}

// Converts point Index into Dst; up to Count Params become the leading
// coordinates when the target has room the source does not fill.
void CoercePoint(double *const Dst[CAGD_MAX_PT_SIZE], CagdPointType DstType,
                 double *const Src[CAGD_MAX_PT_SIZE], CagdPointType SrcType, int Index,
                 const double *Params, int Count)
{
    double slots[CAGD_MAX_PT_SIZE];
    vorn::GatherPoint(slots, Src, Index, SrcType);
    vorn::ConvertPoint(slots, DstType, slots, SrcType);
    const int dstCoords = CAGD_NUM_OF_PT_COORD(DstType);
    const int added = std::clamp(dstCoords - CAGD_NUM_OF_PT_COORD(SrcType), 0, Count);
    if (added > 0) {
        const double weight = CAGD_IS_RATIONAL_PT(DstType) ? slots[0] : 1.0;
        for (int i = dstCoords; i > added; --i)
            slots[i] = slots[i - added];
        for (int k = 0; k < added; ++k)
            slots[1 + k] = Params[k] * weight;
    }
    vorn::ScatterPoint(Dst, Index, slots, DstType);
}

} // namespace

extern "C" {

CagdCrvStruct *CagdCoerceCrvTo(const CagdCrvStruct *Crv, CagdPointType PType,
                               VornBType AddParametrization)
try {
    if (Crv == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (!CheckTypes(Crv->PType, PType))
        return nullptr;

    auto *crv = static_cast<CagdCrvStruct *>(vorn::AllocZeroed(sizeof(CagdCrvStruct)));
    if (crv == nullptr)
        return nullptr;
    crv->GType = Crv->GType;
    crv->PType = PType;
    crv->Length = Crv->Length;
    crv->Order = Crv->Order;
    crv->Periodic = Crv->Periodic;
    crv->Attr = AttrCopyAttributes(Crv->Attr);
    crv->KnotVector = vorn::CopyDoubles(Crv->KnotVector, CAGD_CRV_KV_LEN(Crv));
    if (!vorn::AllocCtlMesh(crv->Points, PType, Crv->Length) ||
        (Crv->KnotVector != nullptr && crv->KnotVector == nullptr)) {
        CagdCrvFree(crv);
        return nullptr;
    }

    const Basis basis = CAGD_IS_BSPLINE_CRV(Crv) ? Basis::Bspline
                        : CAGD_IS_POWER_CRV(Crv) ? Basis::Power
                                                 : Basis::Bezier;
    const int paramCount = AddParametrization ? 1 : 0;
    for (int i = 0; i < Crv->Length; ++i) {
        const double t =
            paramCount ? IdentityCoefficient(basis, Crv->KnotVector, Crv->Order, i) : 0.0;
        CoercePoint(crv->Points, PType, Crv->Points, Crv->PType, i, &t, paramCount);
    }
    return crv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *CagdCoerceSrfTo(const CagdSrfStruct *Srf, CagdPointType PType,
                               VornBType AddParametrization)
try {
    if (Srf == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (!CheckTypes(Srf->PType, PType))
        return nullptr;

    auto *srf = static_cast<CagdSrfStruct *>(vorn::AllocZeroed(sizeof(CagdSrfStruct)));
    if (srf == nullptr)
        return nullptr;
    srf->GType = Srf->GType;
    srf->PType = PType;
    srf->ULength = Srf->ULength;
    srf->VLength = Srf->VLength;
    srf->UOrder = Srf->UOrder;
    srf->VOrder = Srf->VOrder;
    srf->UPeriodic = Srf->UPeriodic;
    srf->VPeriodic = Srf->VPeriodic;
    srf->Attr = AttrCopyAttributes(Srf->Attr);
    srf->UKnotVector = vorn::CopyDoubles(Srf->UKnotVector, CAGD_SRF_UKV_LEN(Srf));
    srf->VKnotVector = vorn::CopyDoubles(Srf->VKnotVector, CAGD_SRF_VKV_LEN(Srf));
    const int meshSize = Srf->ULength * Srf->VLength;
    if (!vorn::AllocCtlMesh(srf->Points, PType, meshSize) ||
        (Srf->UKnotVector != nullptr && srf->UKnotVector == nullptr) ||
        (Srf->VKnotVector != nullptr && srf->VKnotVector == nullptr)) {
        CagdSrfFree(srf);
        return nullptr;
    }

    const Basis basis = CAGD_IS_BSPLINE_SRF(Srf) ? Basis::Bspline
                        : CAGD_IS_POWER_SRF(Srf) ? Basis::Power
                                                 : Basis::Bezier;
    const int paramCount = AddParametrization ? 2 : 0;
    for (int index = 0; index < meshSize; ++index) {
        const int col = index % Srf->ULength;
        const int row = index / Srf->ULength;
        double uv[2] = {0.0, 0.0};
        if (paramCount) {
            uv[0] = IdentityCoefficient(basis, Srf->UKnotVector, Srf->UOrder, col) *
                    UnityCoefficient(basis, row);
            uv[1] = IdentityCoefficient(basis, Srf->VKnotVector, Srf->VOrder, row) *
                    UnityCoefficient(basis, col);
        }
        CoercePoint(srf->Points, PType, Srf->Points, Srf->PType, index, uv, paramCount);
    }
    return srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
