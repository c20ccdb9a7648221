// Basic settings of the geometry library. Process-wide; each setter stores whatever it is given (the
// query values too, which callers restore at once) and returns the previous value.
#include "geom.h"

#include <atomic>

namespace
{

std::atomic<int> GMConvexRaysToVerticesValue{1};
std::atomic<double> GMBasicSetEpsValue{1e-6};

} // namespace

extern "C" {

int GMConvexRaysToVertices(int Value)
{
    return GMConvexRaysToVerticesValue.exchange(Value);
}

double GMBasicSetEps(double Value)
{
    return GMBasicSetEpsValue.exchange(Value);
}

int GMLoadTextFont(const char *FName)
{
    (void)FName;
    VornNotAvailable("GMLoadTextFont");
    return 0;
}

} // extern "C"
