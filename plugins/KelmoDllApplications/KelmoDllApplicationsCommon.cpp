// Shared helpers of the applied-geometry functions.
#include "KelmoDllApplicationsCommon.h"

// Evaluates curves and surfaces into three coordinates, zeroed first so that those the kernel
// leaves unwritten read 0, and builds segment objects.
void AppsCrvPoint(const CagdCrvStruct *Crv, double t, double P[3])
{
    P[0] = P[1] = P[2] = 0.0;
    CagdCrvEvalToE3(Crv, t, P);
}

void AppsSrfPoint(const CagdSrfStruct *Srf, double u, double v, double P[3])
{
    P[0] = P[1] = P[2] = 0.0;
    CagdSrfEvalToE3(Srf, u, v, P);
}

VPObjectStruct *AppsSegment(const double A[3], const double B[3])
{
    return VPGenCRVObject(CagdMergePtPt2(A, B));
}
