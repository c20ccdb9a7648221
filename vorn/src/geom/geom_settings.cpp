// Basic settings of the geometry library. Process-wide; each setter stores whatever it is given (the
// query values too, which callers restore at once) and returns the previous value.
#include "geom.h"
#include "misc.h"
#include "user.h"
#include "common/exception_guard.h"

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
try {
    char *error = nullptr;
    const int loaded = UserFontLoadTextFont(FName, &error);
    if (loaded == 0)
        VornWarningMsgPrintf("LoadFont: cannot load font \"%s\".", FName != nullptr ? FName : "");
    VornFree(error);
    return loaded;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
