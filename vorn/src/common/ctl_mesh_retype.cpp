/*
 * Converts a mesh point by point into newly allocated arrays and swaps them in only when all
 * points are done, so a failed allocation leaves the old mesh and its type untouched.
 */
#include "common/ctl_mesh_retype.h"

#include "common/ctl_mesh.h"
#include "common/point_convert.h"

namespace vorn
{

bool RetypeCtlMesh(double *Points[CAGD_MAX_PT_SIZE], CagdPointType *PType, CagdPointType To,
                   size_t NumPts)
{
    double *fresh[CAGD_MAX_PT_SIZE] = {};
    if (!AllocCtlMesh(fresh, To, NumPts))
        return false;
    double slots[CAGD_MAX_PT_SIZE];
    for (size_t i = 0; i < NumPts; ++i) {
        GatherPoint(slots, Points, static_cast<int>(i), *PType);
        ConvertPoint(slots, To, slots, *PType);
        ScatterPoint(fresh, static_cast<int>(i), slots, To);
    }
    FreeCtlMesh(Points);
    // Ownership of the new arrays passes to Points, so fresh is not freed.
    for (int k = 0; k < CAGD_MAX_PT_SIZE; ++k)
        Points[k] = fresh[k];
    *PType = To;
    return true;
}

} // namespace vorn
