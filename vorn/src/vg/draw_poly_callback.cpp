// The callback that receives what the kernel draws. One process-wide pointer,
// swapped atomically so that installing and drawing never race.
#include "vg.h"
#include "common/exception_guard.h"

#include <atomic>

namespace
{

std::atomic<VGDrawPolyFuncType> DrawPolyFunc{nullptr};

} // namespace

extern "C" {

VGDrawPolyFuncType VGDSetDrawPolyFunc(VGDrawPolyFuncType Func)
try {
    return DrawPolyFunc.exchange(Func);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void VGDrawPolyObject(VPObjectStruct *PolyObj)
{
    if (PolyObj == nullptr || !(VP_IS_POLY_OBJ(PolyObj) || VP_IS_OLST_OBJ(PolyObj)))
        return;
    const VGDrawPolyFuncType func = DrawPolyFunc.load();
    if (func != nullptr)
        func(PolyObj);
}

} // extern "C"
