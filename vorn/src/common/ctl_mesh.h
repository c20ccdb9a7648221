// Control meshes of the freeform records: one coordinate array per stored
// coordinate, the weights first for rational point types.
#ifndef VORN_COMMON_CTL_MESH_H
#define VORN_COMMON_CTL_MESH_H

#include <cstddef>

#include "cagd.h"

namespace vorn
{

// Allocates a zero-filled array of NumPts doubles for every stored coordinate of
// PType (rational weights start at 1); the other entries are set to null. On an
// allocation failure nothing stays allocated and false is returned.
bool AllocCtlMesh(double *Points[CAGD_MAX_PT_SIZE], CagdPointType PType, size_t NumPts);

// Deep copy of the arrays PType stores; a null source array stays null.
bool CopyCtlMesh(double *Dst[CAGD_MAX_PT_SIZE], double *const Src[CAGD_MAX_PT_SIZE],
                 CagdPointType PType, size_t NumPts);

// Frees every non-null entry (whatever the point type says) and nulls it.
void FreeCtlMesh(double *Points[CAGD_MAX_PT_SIZE]);

// VornMalloc'ed copy of Count doubles; null for a null source.
double *CopyDoubles(const double *Src, size_t Count);

// VornMalloc'ed, zero-filled block; null (reported by the allocator) on failure.
void *AllocZeroed(size_t Size);

} // namespace vorn

#endif
