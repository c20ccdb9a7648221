#include "cagd.h"

#include <cstring>

extern "C" {

// Copies Len knots into Dst, allocating it (VornMalloc) when Dst is null.
double *BspKnotCopy(double *Dst, const double *Src, int Len)
{
    if (Src == nullptr || Len < 0) {
        VornCagdFatalError(CAGD_ERR_INVALID_KV);
        return nullptr;
    }
    if (Dst == nullptr) {
        Dst = static_cast<double *>(VornMalloc(sizeof(double) * Len));
        if (Dst == nullptr)
            return nullptr;
    }
    if (Len > 0)
        std::memmove(Dst, Src, sizeof(double) * Len);
    return Dst;
}

} // extern "C"
