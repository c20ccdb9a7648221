// Settings of trimmed surfaces. Process-wide; each setter stores whatever it is given (the
// query values too, which callers restore at once) and returns the previous value.
#include "trim.h"

#include <atomic>

namespace
{

std::atomic<int> TrimSrfSetStateTrimCrvsManagementValue{0};
std::atomic<int> TrimSetEuclidComposedFromUVValue{1};
std::atomic<int> TrimLinearApproxSamples{64};
std::atomic<int> TrimLinearApproxFlag{1};

} // namespace

extern "C" {

int TrimSrfSetStateTrimCrvsManagement(int Value)
{
    return TrimSrfSetStateTrimCrvsManagementValue.exchange(Value);
}

int TrimSetEuclidComposedFromUV(int Value)
{
    return TrimSetEuclidComposedFromUVValue.exchange(Value);
}

int TrimSetTrimCrvLinearApprox(int UVSamplesPerKnotInterval, int UVSamplesFlag)
{
    TrimLinearApproxFlag.store(UVSamplesFlag);
    return TrimLinearApproxSamples.exchange(UVSamplesPerKnotInterval);
}

} // extern "C"
