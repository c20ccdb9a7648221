// Curves brought to one representation: open B-splines of one point type,
// order, domain and knot vector, so that their control points line up.
#ifndef VORN_CAGD_CRVS_COMPATIBLE_H
#define VORN_CAGD_CRVS_COMPATIBLE_H

#include <vector>

#include "cagd/crv_util.h"

namespace vorn::cagd {

// New compatible copies of Crvs, in order: the common point type, the largest
// order (exact degree raising), the first curve's domain (affine maps) and the
// union of the knots (exact refinement). False (reported) when a curve fails.
bool MakeCrvsCompatible(const std::vector<const CagdCrvStruct *> &Crvs, std::vector<CrvPtr> &Out);

} // namespace vorn::cagd

#endif
