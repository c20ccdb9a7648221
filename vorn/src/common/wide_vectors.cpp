// Whether the processor has the wide vector instructions (see wide_vectors.h).
#include "common/wide_vectors.h"

namespace vorn
{

bool WideVectorsAvailable()
{
#ifdef VORN_WIDE_VECTORS
    // The processor's features are read here, not relied on from the
    // run-time library's start-up, which may not have run yet.
    static const bool wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return wide;
#else
    return false;
#endif
}

} // namespace vorn
