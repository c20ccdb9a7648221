// Sameness of trivariates up to a tolerance: the same kind, point type,
// orders, lengths and periodicity, and knots and control points (weights
// included) that differ by less than Eps.
#include "common/close_values.h"
#include "triv.h"

namespace {

int KnotCount(int Length, int Order, VornBType Periodic)
{
    return Length + Order + (Periodic ? Order - 1 : 0);
}

} // namespace

extern "C" {

VornBType TrivTVsSame(const TrivTVStruct *TV1, const TrivTVStruct *TV2, double Eps)
{
    if (TV1 == nullptr || TV2 == nullptr)
        return TV1 == TV2;
    if (TV1->GType != TV2->GType || TV1->PType != TV2->PType ||
        TV1->ULength != TV2->ULength || TV1->VLength != TV2->VLength ||
        TV1->WLength != TV2->WLength || TV1->UOrder != TV2->UOrder ||
        TV1->VOrder != TV2->VOrder || TV1->WOrder != TV2->WOrder ||
        (TV1->UPeriodic != 0) != (TV2->UPeriodic != 0) ||
        (TV1->VPeriodic != 0) != (TV2->VPeriodic != 0) ||
        (TV1->WPeriodic != 0) != (TV2->WPeriodic != 0))
        return FALSE;
    if (TV1->GType == TRIV_TVBSPLINE_TYPE &&
        (!vorn::CloseValues(TV1->UKnotVector, TV2->UKnotVector,
                KnotCount(TV1->ULength, TV1->UOrder, TV1->UPeriodic), Eps) ||
         !vorn::CloseValues(TV1->VKnotVector, TV2->VKnotVector,
                KnotCount(TV1->VLength, TV1->VOrder, TV1->VPeriodic), Eps) ||
         !vorn::CloseValues(TV1->WKnotVector, TV2->WKnotVector,
                KnotCount(TV1->WLength, TV1->WOrder, TV1->WPeriodic), Eps)))
        return FALSE;
    int numPts = TV1->ULength * TV1->VLength * TV1->WLength;
    return vorn::SameCtlPoints(TV1->Points, TV2->Points, TV1->PType, numPts, Eps);
}

} // extern "C"
