/*
 * Validates curve, surface and trivariate records before their arrays are used. Each check made
 * here passes one error code to Report and returns false at the first failure, so later tests can
 * rely on earlier ones. Curves are checked entirely in this code, while surfaces and trivariates
 * hand each parameter direction and then the control points to the tensor helpers. Scan asks for
 * the costlier pass over array contents; for a curve, that pass covers the knots.
 */
#include "common/operand_checks.h"

#include <cmath>

#include "common/tensor_eval.h"

namespace vorn
{

namespace
{

bool CheckCrvRecord(OperandReport Report, const CagdCrvStruct *Crv)
{
    if (Crv == nullptr) {
        Report(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    // The type is settled first because it decides which length rule applies and whether a knot
    // vector is needed.
    if (Crv->GType != CAGD_CBEZIER_TYPE && Crv->GType != CAGD_CBSPLINE_TYPE &&
        Crv->GType != CAGD_CPOWER_TYPE) {
        Report(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    if (!CAGD_IS_VALID_PT_TYPE(Crv->PType)) {
        Report(CAGD_ERR_UNSUPPORT_PT);
        return false;
    }
    if (Crv->Order < 1 || Crv->Order > CAGD_MAX_ORDER) {
        Report(CAGD_ERR_WRONG_ORDER);
        return false;
    }
    if (Crv->GType == CAGD_CBSPLINE_TYPE) {
        // A periodic curve reuses control points around its seam, so it may have fewer of them
        // than its order; an open one needs at least Order.
        if (Crv->Periodic ? Crv->Length < 2 : Crv->Length < Crv->Order) {
            Report(CAGD_ERR_WRONG_ORDER);
            return false;
        }
        if (Crv->KnotVector == nullptr) {
            Report(CAGD_ERR_INVALID_KV);
            return false;
        }
    }
    else if (Crv->Length != Crv->Order) {
        Report(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    // Points[0] holds the weights and exists only for rational types, so for the others the loop
    // starts at the first coordinate.
    const int first = CAGD_IS_RATIONAL_PT(Crv->PType) ? 0 : 1;
    for (int c = first; c <= CAGD_NUM_OF_PT_COORD(Crv->PType); ++c)
        if (Crv->Points[c] == nullptr) {
            Report(CAGD_ERR_UNDEF_CRV);
            return false;
        }
    return true;
}

// The domain of a B-spline curve whose record passed CheckCrvRecord.
bool CheckCrvDomainEnds(OperandReport Report, const CagdCrvStruct *Crv)
{
    // Evaluation sees a periodic curve with Order - 1 further control points. An open curve with
    // Length 5 and Order 3 has its domain from KV[2] to KV[5]; a periodic one ends at KV[7].
    const int evalLength = Crv->Length + (Crv->Periodic ? Crv->Order - 1 : 0);
    const double a = Crv->KnotVector[Crv->Order - 1], b = Crv->KnotVector[evalLength];
    // Tested apart from the comparison below, which a NaN would also fail, so that it is reported
    // as a knot error rather than a wrong domain.
    if (std::isnan(a) || std::isnan(b)) {
        Report(CAGD_ERR_KNOT_NOT_ORDERED);
        return false;
    }
    // An empty domain, with both ends equal, is refused as well as a reversed one.
    if (!(b > a)) {
        Report(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    return true;
}

} // namespace

bool CheckCrvOperand(OperandReport Report, const CagdCrvStruct *Crv, bool Scan)
{
    if (!CheckCrvRecord(Report, Crv))
        return false;
    // Bezier and power basis curves have no knot vector to check.
    if (Crv->GType != CAGD_CBSPLINE_TYPE)
        return true;
    if (Scan) {
        const double *kv = Crv->KnotVector;
        const int len = CAGD_CRV_KV_LEN(Crv);
        for (int i = 0; i < len; ++i) {
            // Written so that a NaN fails too.
            if (!(i == 0 ? kv[i] == kv[i] : kv[i] >= kv[i - 1])) {
                Report(CAGD_ERR_KNOT_NOT_ORDERED);
                return false;
            }
        }
    }
    // Still needed after a scan: ascending knots may all be equal, which leaves no domain. Without
    // a scan, the two ends are the only knots read.
    return CheckCrvDomainEnds(Report, Crv);
}

bool CheckSrfOperand(OperandReport Report, const CagdSrfStruct *Srf, bool Scan)
{
    if (Srf == nullptr || (Srf->GType != CAGD_SBEZIER_TYPE && Srf->GType != CAGD_SBSPLINE_TYPE &&
                           Srf->GType != CAGD_SPOWER_TYPE)) {
        Report(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    if (!CAGD_IS_VALID_PT_TYPE(Srf->PType)) {
        Report(CAGD_ERR_UNSUPPORT_PT);
        return false;
    }
    const bool bspline = CAGD_IS_BSPLINE_SRF(Srf);
    // The periodic flag is masked for types other than B-spline, so a stray flag gets its own
    // error code further down instead of affecting this check.
    if (!tensor::CheckDirection(Report, bspline, Srf->ULength, Srf->UOrder,
                                bspline && Srf->UPeriodic, Srf->UKnotVector, Scan) ||
        !tensor::CheckDirection(Report, bspline, Srf->VLength, Srf->VOrder,
                                bspline && Srf->VPeriodic, Srf->VKnotVector, Scan))
        return false;
    if (!bspline && (Srf->UPeriodic || Srf->VPeriodic)) {
        Report(CAGD_ERR_BSP_SRF_EXPECT);
        return false;
    }
    // Points are checked last, when both lengths that make up their count have passed.
    return tensor::CheckPoints(Report, CAGD_ERR_UNDEF_SRF, Srf->Points, Srf->PType,
                               Srf->ULength * Srf->VLength, Scan);
}

bool CheckTVOperand(OperandReport Report, const TrivTVStruct *TV, bool Scan)
{
    if (TV == nullptr || (TV->GType != TRIV_TVBEZIER_TYPE && TV->GType != TRIV_TVBSPLINE_TYPE &&
                          TV->GType != TRIV_TVPOWER_TYPE)) {
        Report(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    if (!CAGD_IS_VALID_PT_TYPE(TV->PType)) {
        Report(CAGD_ERR_UNSUPPORT_PT);
        return false;
    }
    const bool bspline = TV->GType == TRIV_TVBSPLINE_TYPE;
    // The three directions are gathered into arrays so that one loop applies the same tests to U,
    // V and W in turn.
    const int lengths[3] = {TV->ULength, TV->VLength, TV->WLength};
    const int orders[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    const bool periodic[3] = {TV->UPeriodic != FALSE, TV->VPeriodic != FALSE,
                              TV->WPeriodic != FALSE};
    const double *const knots[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    for (int d = 0; d < 3; ++d) {
        // Tested ahead of CheckDirection, so a periodic flag on a Bezier or power trivariate is
        // reported before that direction's other errors.
        if (!bspline && periodic[d]) {
            Report(CAGD_ERR_BSPLINE_NO_SUPPORT);
            return false;
        }
        if (!tensor::CheckDirection(Report, bspline, lengths[d], orders[d], periodic[d], knots[d],
                                    Scan))
            return false;
    }
    // UVPlane is stored in the record although it follows from the lengths. It must agree with
    // them, because the point count below is built from it: lengths 4, 3 and 2 need a UVPlane of
    // 12 and give 24 points.
    if (TV->UVPlane != TV->ULength * TV->VLength) {
        Report(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    return tensor::CheckPoints(Report, CAGD_ERR_UNDEF_GEOM, TV->Points, TV->PType,
                               TV->UVPlane * TV->WLength, Scan);
}

} // namespace vorn
