// Sameness of trivariates up to a tolerance: the same kind, point type,
// orders, lengths and periodicity, and knots and control points (weights
// included) that differ by less than Eps.
#include <cmath>

#include "triv.h"

namespace {

bool Close(const double *A, const double *B, int Count, double Eps)
{
    if (A == nullptr || B == nullptr)
        return A == B;
    for (int i = 0; i < Count; ++i)
        if (!(std::fabs(A[i] - B[i]) < Eps))
            return false;
    return true;
}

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
        (!Close(TV1->UKnotVector, TV2->UKnotVector,
                KnotCount(TV1->ULength, TV1->UOrder, TV1->UPeriodic), Eps) ||
         !Close(TV1->VKnotVector, TV2->VKnotVector,
                KnotCount(TV1->VLength, TV1->VOrder, TV1->VPeriodic), Eps) ||
         !Close(TV1->WKnotVector, TV2->WKnotVector,
                KnotCount(TV1->WLength, TV1->WOrder, TV1->WPeriodic), Eps)))
        return FALSE;
    int numPts = TV1->ULength * TV1->VLength * TV1->WLength;
    int first = CAGD_IS_RATIONAL_PT(TV1->PType) ? 0 : 1;
    for (int c = first; c <= CAGD_NUM_OF_PT_COORD(TV1->PType); ++c)
        if (TV1->Points[c] == nullptr || TV2->Points[c] == nullptr ||
            !Close(TV1->Points[c], TV2->Points[c], numPts, Eps))
            return FALSE;
    return TRUE;
}

} // extern "C"
