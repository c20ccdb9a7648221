// Even point covers of the unit hemisphere.
#include <cmath>

#include "common/exception_guard.h"
#include "geom_point_cover.h"
#include "vp.h"

extern "C" {

VPObjectStruct *GMPointCoverOfUnitHemiSphere(int NumPts)
try {
    if (NumPts < 1)
        return nullptr;
    const double goldenAngle = std::acos(-1.0) * (3.0 - std::sqrt(5.0));
    VPVertexStruct *first = nullptr;
    // Built from the last point back, so the list keeps the spiral's order.
    for (int i = NumPts - 1; i >= 0; i--) {
        const double z = 1.0 - (i + 0.5) / NumPts;
        const double r = std::sqrt(1.0 - z * z);
        const double angle = goldenAngle * i;
        first = VPAllocVertex2(first);
        first->Coord[0] = r * std::cos(angle);
        first->Coord[1] = r * std::sin(angle);
        first->Coord[2] = z;
    }
    return VPGenPointListObject("HemiSphereCover", VPAllocPolygon(0, first, nullptr), nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

} // extern "C"
