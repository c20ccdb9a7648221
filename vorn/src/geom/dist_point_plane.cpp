// Signed distance of a point from a plane.
#include "geom.h"
#include "misc.h"
#include "common/exception_guard.h"

#include <cmath>

extern "C" {

// Dividing by the normal's length lets the plane be unnormalised: for plane (0, 0, 2, -4) and
// point (0, 0, 5) the result is (10 - 4) / 2 = 3. The sign is positive on the side the normal
// points to.
double GMDistPointPlane(const VornPointType Point, const VornPlaneType Plane)
try {
    const double normalLength =
        std::sqrt(Plane[0] * Plane[0] + Plane[1] * Plane[1] + Plane[2] * Plane[2]);
    // The 0.0 returned here looks the same as a point on the plane; only the warning tells them
    // apart.
    if (normalLength == 0.0) {
        VornWarningMsg("GMDistPointPlane: plane with a zero normal");
        return 0.0;
    }
    return (Plane[0] * Point[0] + Plane[1] * Point[1] + Plane[2] * Point[2] + Plane[3]) /
           normalLength;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
