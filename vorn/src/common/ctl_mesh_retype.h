// A control mesh converted in place to another point type (the list
// coercions of trivariates and multivariates share it).
#ifndef VORN_COMMON_CTL_MESH_RETYPE_H
#define VORN_COMMON_CTL_MESH_RETYPE_H

#include <cstddef>

#include "cagd.h"

namespace vorn
{

// Points (NumPts per coordinate, of type *PType) replaced by a mesh of type
// To; false (the old mesh kept) when the new one cannot be allocated.
bool RetypeCtlMesh(double *Points[CAGD_MAX_PT_SIZE], CagdPointType *PType, CagdPointType To,
                   size_t NumPts);

} // namespace vorn

#endif
