// Sameness of curves and surfaces up to a tolerance: the same shape of data
// (kind, point type, orders, lengths, periodicity) with knots and control
// points that differ by less than Eps.
#include "cagd.h"
#include "common/close_values.h"

namespace {

// Power and Bezier forms carry no knots worth comparing.
bool HasKnots(CagdGeomType GType)
{
    return GType == CAGD_CBSPLINE_TYPE || GType == CAGD_SBSPLINE_TYPE;
}

} // namespace

VornBType CagdCrvsSame(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps)
{
    if (Crv1 == nullptr || Crv2 == nullptr)
        return Crv1 == Crv2;
    if (Crv1->GType != Crv2->GType || Crv1->PType != Crv2->PType ||
        Crv1->Length != Crv2->Length || Crv1->Order != Crv2->Order ||
        (Crv1->Periodic != 0) != (Crv2->Periodic != 0))
        return FALSE;
    if (HasKnots(Crv1->GType) &&
        (Crv1->KnotVector == nullptr || Crv2->KnotVector == nullptr ||
         !vorn::CloseValues(Crv1->KnotVector, Crv2->KnotVector, CAGD_CRV_KV_LEN(Crv1), Eps)))
        return FALSE;
    return vorn::SameCtlPoints(Crv1->Points, Crv2->Points, Crv1->PType, Crv1->Length, Eps);
}

VornBType CagdSrfsSame(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, double Eps)
{
    if (Srf1 == nullptr || Srf2 == nullptr)
        return Srf1 == Srf2;
    if (Srf1->GType != Srf2->GType || Srf1->PType != Srf2->PType ||
        Srf1->ULength != Srf2->ULength || Srf1->VLength != Srf2->VLength ||
        Srf1->UOrder != Srf2->UOrder || Srf1->VOrder != Srf2->VOrder ||
        (Srf1->UPeriodic != 0) != (Srf2->UPeriodic != 0) ||
        (Srf1->VPeriodic != 0) != (Srf2->VPeriodic != 0))
        return FALSE;
    if (HasKnots(Srf1->GType) &&
        (Srf1->UKnotVector == nullptr || Srf2->UKnotVector == nullptr ||
         Srf1->VKnotVector == nullptr || Srf2->VKnotVector == nullptr ||
         !vorn::CloseValues(Srf1->UKnotVector, Srf2->UKnotVector, CAGD_SRF_UKV_LEN(Srf1), Eps) ||
         !vorn::CloseValues(Srf1->VKnotVector, Srf2->VKnotVector, CAGD_SRF_VKV_LEN(Srf1), Eps)))
        return FALSE;
    return vorn::SameCtlPoints(Srf1->Points, Srf2->Points, Srf1->PType,
                      Srf1->ULength * Srf1->VLength, Eps);
}
