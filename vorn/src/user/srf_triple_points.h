// Lines that touch a surface at three distinct points: seen along one, the
// outline has a triple point. Internal to this folder (the aspect graph and
// UserSrfTriplePointLines share it).
#ifndef VORN_USER_SRF_TRIPLE_POINTS_H
#define VORN_USER_SRF_TRIPLE_POINTS_H

#include <array>
#include <vector>

#include "cagd.h"

namespace vorn::user
{

// (u1, v1, u2, v2, u3, v3): the three points of contact.
using TripleParams = std::array<double, 6>;
using TripleChain = std::vector<TripleParams>;

// The curves of such triples, traced at a step of fineness Tolerance (as
// GridSizeOfFineness); each triple is a solution to double precision.
std::vector<TripleChain> TriplePointChains(const CagdSrfStruct *Srf, double Tolerance);

} // namespace vorn::user

#endif
