// The parameter domain of a surface and its boundary as uv curves, used where a
// surface is trimmed by nothing but its own edges (trimmed surfaces, models).
#ifndef VORN_COMMON_SRF_BOUNDARY_H
#define VORN_COMMON_SRF_BOUNDARY_H

#include "cagd.h"

namespace vorn
{

// The knot-vector domain for B-splines, [0, 1] in each direction otherwise.
void SrfParamDomain(const CagdSrfStruct *Srf, double &UMin, double &UMax, double &VMin,
                    double &VMax);

// The four edges of the domain as linear (order 2, two points) E2 B-spline
// curves, counter-clockwise from (UMin, VMin): bottom, right, top, left, so
// that each ends where the next starts. On failure nothing stays allocated.
bool NewDomainBoundary(const CagdSrfStruct *Srf, CagdCrvStruct *Edges[4]);

} // namespace vorn

#endif
