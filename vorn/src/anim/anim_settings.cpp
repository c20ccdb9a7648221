// Process-wide settings of the animation evaluation. Setters store whatever
// they are given (query values too, which the caller restores at once).
#include <atomic>

#include "geom.h"
#include "anim/anim_settings.h"

namespace
{

std::atomic<int> ReverseHierarchyFlag{FALSE};

} // namespace

namespace vorn::anim
{

bool ReverseHierarchyMatProd()
{
    return ReverseHierarchyFlag.load() != FALSE;
}

} // namespace vorn::anim

extern "C" {

VornBType GMAnimSetReverseHierarchyMatProd(VornBType Reverse)
{
    return ReverseHierarchyFlag.exchange(Reverse);
}

} // extern "C"
