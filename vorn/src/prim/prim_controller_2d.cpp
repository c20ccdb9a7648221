// The planar transform controller glyph: flat handles in the box's mid plane
// z = const, facing +Z (the program turns it towards the viewer).
#include <algorithm>
#include <cmath>

#include "prim/prim_controller_parts.h"
#include "common/exception_guard.h"

namespace
{

constexpr double kHandleSize = 0.08; // of the larger half extent

} // namespace

extern "C" {

VPObjectStruct *PrimGenTransformController2D(const GMBBBboxStruct *BBox, int HasTranslation,
                                             int HasScale, int HasRotation)
try {
    static const char *const kFunc = "PrimGenTransformController2D";
    double center[3], half[3];
    if (!vorn::prim::ControllerBox(kFunc, BBox, 2, center, half))
        return nullptr;
    const double s = kHandleSize * std::max(half[0], half[1]);
    vorn::prim::ControllerParts parts;
    const vorn::prim::Tessellation tess(1.0);
    bool ok = true;
    if (HasTranslation) {
        const double xBase[3] = {center[0] + half[0], center[1], center[2]};
        const double yBase[3] = {center[0], center[1] + half[1], center[2]};
        ok = parts.AddFlatArrow("TransScale_X", 0, xBase, s) &&
             parts.AddFlatArrow("TransScale_Y", 1, yBase, s);
    }
    if (ok && HasScale) {
        const double corner[3] = {center[0] + half[0] + 0.75 * s, center[1] + half[1] + 0.75 * s,
                                  center[2]};
        ok = parts.AddFlatSquare("Scale_XYZ", corner, 1.5 * s);
    }
    if (ok && HasRotation)
        ok = parts.AddFlatRing("ROT_Z", center, std::hypot(half[0], half[1]) + 5.0 * s, 0.5 * s,
                               tess);
    return ok ? parts.Take() : parts.Fail(kFunc);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
