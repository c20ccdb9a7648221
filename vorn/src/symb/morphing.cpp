// Morphing between two compatible freeforms: the convex blend of their
// control points (homogeneous, so rational ones blend their weights too)
// and of their knots.
#include "symb.h"

#include "common/operand_checks.h"
#include "symb/symb_records.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

// Works point by point on raw coordinate arrays, so both inputs need the same point type and at
// least NumPts points. With t = 0.25, values 4 and 8 give 5. A t outside 0..1 is not clamped and
// extrapolates.
void Blend(double *const *P1, double *const *P2, double *const *Out, CagdPointType PType,
           int NumPts, double t)
{
    // Index 0 holds the weights and is blended only for rational types; otherwise the coordinates
    // start at 1.
    const int first = IsRational(PType) ? 0 : 1, last = NumCoords(PType);
    for (int c = first; c <= last; ++c)
        for (int i = 0; i < NumPts; ++i)
            Out[c][i] = (1.0 - t) * P1[c][i] + t * P2[c][i];
}

// For t within 0..1 the blend of two non-decreasing knot vectors is itself non-decreasing, so the
// result remains a valid knot vector.
void BlendKnots(const double *K1, const double *K2, double *Out, int Len, double t)
{
    if (K1 == nullptr || K2 == nullptr || Out == nullptr)
        return;
    for (int i = 0; i < Len; ++i)
        Out[i] = (1.0 - t) * K1[i] + t * K2[i];
}

} // namespace

extern "C" {

// The result starts as a copy of Crv1, then its points and knots are overwritten, so whatever is
// not blended comes from Crv1. The inputs stay untouched.
CagdCrvStruct *SymbTwoCrvsMorphing(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double t)
try {
    if (Crv1 == nullptr || Crv2 == nullptr) {
        Report(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    if (!vorn::CheckCrvOperand(Report, Crv1, true) || !vorn::CheckCrvOperand(Report, Crv2, true))
        return nullptr;
    // Blending pairs entries by index, so type, order, length and periodicity must agree. Knot
    // values may differ, since they are blended too.
    if (Crv1->GType != Crv2->GType || Crv1->PType != Crv2->PType || Crv1->Order != Crv2->Order ||
        Crv1->Length != Crv2->Length || Crv1->Periodic != Crv2->Periodic) {
        Report(CAGD_ERR_CRVS_INCOMPATIBLE);
        return nullptr;
    }
    CagdCrvStruct *out = CagdCrvCopy(Crv1);
    if (out == nullptr)
        return nullptr;
    Blend(Crv1->Points, Crv2->Points, out->Points, Crv1->PType, Crv1->Length, t);
    if (CAGD_IS_BSPLINE_CRV(Crv1))
        BlendKnots(Crv1->KnotVector, Crv2->KnotVector, out->KnotVector, CAGD_CRV_KV_LEN(Crv1), t);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Follows the same steps as the curve version, with every structural property checked in both
// directions.
CagdSrfStruct *SymbTwoSrfsMorphing(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, double t)
try {
    if (Srf1 == nullptr || Srf2 == nullptr) {
        Report(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (!vorn::CheckSrfOperand(Report, Srf1, true) || !vorn::CheckSrfOperand(Report, Srf2, true))
        return nullptr;
    if (Srf1->GType != Srf2->GType || Srf1->PType != Srf2->PType || Srf1->UOrder != Srf2->UOrder ||
        Srf1->VOrder != Srf2->VOrder || Srf1->ULength != Srf2->ULength ||
        Srf1->VLength != Srf2->VLength || Srf1->UPeriodic != Srf2->UPeriodic ||
        Srf1->VPeriodic != Srf2->VPeriodic) {
        Report(CAGD_ERR_SRFS_INCOMPATIBLE);
        return nullptr;
    }
    CagdSrfStruct *out = CagdSrfCopy(Srf1);
    if (out == nullptr)
        return nullptr;
    // The control mesh is passed as one flat array; a 4 by 5 mesh is blended as 20 points.
    Blend(Srf1->Points, Srf2->Points, out->Points, Srf1->PType, Srf1->ULength * Srf1->VLength, t);
    // Each direction has its own knot vector and length, so the two are blended separately.
    if (CAGD_IS_BSPLINE_SRF(Srf1)) {
        BlendKnots(Srf1->UKnotVector, Srf2->UKnotVector, out->UKnotVector, CAGD_SRF_UKV_LEN(Srf1),
                   t);
        BlendKnots(Srf1->VKnotVector, Srf2->VKnotVector, out->VKnotVector, CAGD_SRF_VKV_LEN(Srf1),
                   t);
    }
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
