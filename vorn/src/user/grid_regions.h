// Trimmed surfaces of the parts of a domain where a field is not negative.
#ifndef VORN_USER_GRID_REGIONS_H
#define VORN_USER_GRID_REGIONS_H

#include <functional>

#include "trim.h"

namespace vorn::user
{

// The parts of Srf where Field(u, v) >= 0, found on an N x N grid of its
// domain (crossings refined to double precision), as trimmed surfaces whose
// uv loops follow the zero set and the domain's boundary; each part with
// its holes. A chain (each with a copy of Srf); null when there is none.
TrimSrfStruct *TrimmedRegionsOf(const CagdSrfStruct *Srf,
                                const std::function<double(double, double)> &Field, int N);

} // namespace vorn::user

#endif
