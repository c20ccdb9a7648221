/*
 * Finds the parameter rectangle of a surface and builds its four sides as linear uv curves.
 * NewDomainBoundary takes the corners from SrfParamDomain, so a surface that is not a B-spline
 * gets the unit square. On success the caller owns the four curves.
 */
#include "common/srf_boundary.h"

#include "common/knot_vectors.h"

namespace vorn
{

void SrfParamDomain(const CagdSrfStruct *Srf, double &UMin, double &UMax, double &VMin,
                    double &VMax)
{
    UMin = VMin = 0.0;
    UMax = VMax = 1.0;
    if (!CAGD_IS_BSPLINE_SRF(Srf))
        return;
    if (Srf->UKnotVector != nullptr)
        KnotDomain(Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic, UMin, UMax);
    if (Srf->VKnotVector != nullptr)
        KnotDomain(Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic, VMin, VMax);
}

bool NewDomainBoundary(const CagdSrfStruct *Srf, CagdCrvStruct *Edges[4])
{
    double uMin, uMax, vMin, vMax;
    SrfParamDomain(Srf, uMin, uMax, vMin, vMax);
    const double corners[5][2] = {
        {uMin, vMin}, {uMax, vMin}, {uMax, vMax}, {uMin, vMax}, {uMin, vMin}};

    for (int e = 0; e < 4; ++e) {
        Edges[e] = BspCrvNew(2, 2, CAGD_PT_E2_TYPE);
        if (Edges[e] == nullptr) {
            for (int k = 0; k < e; ++k)
                CagdCrvFree(Edges[k]);
            return false;
        }
        // Edge e runs from corner e to corner e + 1; the start corner is listed a fifth time so
        // that edge 3 closes the loop.
        for (int end = 0; end < 2; ++end) {
            Edges[e]->Points[1][end] = corners[e + end][0];
            Edges[e]->Points[2][end] = corners[e + end][1];
        }
    }
    return true;
}

} // namespace vorn
