/*
 * Allocates, copies and frees the coordinate arrays of control meshes. Slot 0 holds the weights
 * and stays null for non-rational types. Allocation and copying share one failure path: all slots
 * are nulled before the first allocation, so FreeCtlMesh can clear a half-built mesh.
 */
#include "common/ctl_mesh.h"

#include <cstring>

namespace vorn
{

void *AllocZeroed(size_t Size)
{
    void *block = VornMalloc(Size);
    if (block != nullptr)
        std::memset(block, 0, Size);
    return block;
}

bool AllocCtlMesh(double *Points[CAGD_MAX_PT_SIZE], CagdPointType PType, size_t NumPts)
{
    // Old pointers are overwritten, not freed, so the caller must release an earlier mesh first.
    for (int i = 0; i < CAGD_MAX_PT_SIZE; ++i)
        Points[i] = nullptr;

    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const int last = CAGD_NUM_OF_PT_COORD(PType);
    for (int i = rational ? 0 : 1; i <= last; ++i) {
        Points[i] = static_cast<double *>(AllocZeroed(NumPts * sizeof(double)));
        if (Points[i] == nullptr) {
            FreeCtlMesh(Points);
            return false;
        }
    }
    if (rational)
        for (size_t j = 0; j < NumPts; ++j)
            Points[0][j] = 1.0;
    return true;
}

bool CopyCtlMesh(double *Dst[CAGD_MAX_PT_SIZE], double *const Src[CAGD_MAX_PT_SIZE],
                 CagdPointType PType, size_t NumPts)
{
    // Dst must not be the same pointer array as Src, whose entries would be lost here.
    for (int i = 0; i < CAGD_MAX_PT_SIZE; ++i)
        Dst[i] = nullptr;

    const int last = CAGD_NUM_OF_PT_COORD(PType);
    for (int i = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; i <= last; ++i) {
        if (Src[i] == nullptr)
            continue;
        Dst[i] = CopyDoubles(Src[i], NumPts);
        if (Dst[i] == nullptr) {
            FreeCtlMesh(Dst);
            return false;
        }
    }
    return true;
}

void FreeCtlMesh(double *Points[CAGD_MAX_PT_SIZE])
{
    for (int i = 0; i < CAGD_MAX_PT_SIZE; ++i) {
        VornFree(Points[i]);
        Points[i] = nullptr;
    }
}

// A null result means either a null source or a failed allocation; CopyCtlMesh tests the source
// first to tell them apart.
double *CopyDoubles(const double *Src, size_t Count)
{
    if (Src == nullptr)
        return nullptr;
    double *dst = static_cast<double *>(VornMalloc(Count * sizeof(double)));
    if (dst != nullptr && Count > 0)
        std::memcpy(dst, Src, Count * sizeof(double));
    return dst;
}

} // namespace vorn
