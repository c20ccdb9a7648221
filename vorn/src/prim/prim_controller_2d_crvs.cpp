// The uv transform controller as curves: handles a caller tells apart by
// their names and the centres of their boxes.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "attr.h"
#include "prim_controller.h"
#include "common/exception_guard.h"

namespace
{

// A closed linear E3 curve through Pts (the first point repeated at the end).
CagdCrvStruct *ClosedPolyCrv(const std::vector<std::array<double, 2>> &Pts, double Z)
{
    // One more control point than there are corners, for the repeated first point: 4 corners give
    // n = 5.
    const int n = static_cast<int>(Pts.size()) + 1;
    CagdCrvStruct *crv = BspCrvNew(n, 2, CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    BspKnotUniformOpen(n, 2, crv->KnotVector);
    for (int i = 0; i < n; i++) {
        // The index wraps on the last step only: with n = 5, i = 4 reads Pts[0] and closes the
        // loop.
        const auto &p = Pts[static_cast<size_t>(i % (n - 1))];
        crv->Points[1][i] = p[0];
        crv->Points[2][i] = p[1];
        crv->Points[3][i] = Z;
    }
    return crv;
}

void Append(VPObjectStruct *List, const char *Name, CagdCrvStruct *Crv)
{
    // A curve that could not be made is skipped, so the list may come out shorter with no error.
    if (Crv == nullptr)
        return;
    VPObjectStruct *obj = VPGenCRVObject(Crv);
    // The name the object already has is released before the copy takes its place.
    VornFree(obj->ObjName);
    obj->ObjName = VornStrdup(Name);
    VPListObjectAppend(List, obj);
}

CagdCrvStruct *Square(double X, double Y, double H, double Z)
{
    return ClosedPolyCrv({{X - H, Y - H}, {X + H, Y - H}, {X + H, Y + H}, {X - H, Y + H}}, Z);
}

CagdCrvStruct *Round(double X, double Y, double R, double Z)
{
    std::vector<std::array<double, 2>> pts;
    const int n = 16;
    for (int i = 0; i < n; i++) {
        const double a = 2.0 * M_PI * i / n;
        pts.push_back({X + R * std::cos(a), Y + R * std::sin(a)});
    }
    return ClosedPolyCrv(pts, Z);
}

} // namespace

extern "C" {

VPObjectStruct *PrimGenTransformController2DCrvs(const CagdBBoxStruct *BBox)
try {
    if (BBox == nullptr) {
        VornWarningMsg("PrimGenTransformController2DCrvs: no box");
        return nullptr;
    }
    double lo[2] = {BBox->Min[0], BBox->Min[1]}, hi[2] = {BBox->Max[0], BBox->Max[1]};
    // A flat or very thin extent grows by 1e-3 about its middle, so that the outline keeps an
    // area: 2 to 2 becomes 1.9995 to 2.0005.
    for (int c = 0; c < 2; c++)
        if (hi[c] - lo[c] < 1e-3) {
            lo[c] -= 5e-4;
            hi[c] += 5e-4;
        }
    const double z = 0.0;
    const double cx = (lo[0] + hi[0]) / 2, cy = (lo[1] + hi[1]) / 2;
    // Half the handle size, which is a tenth of the longer side but at least 1e-3: a 10 by 4 box
    // gives h = 0.5, so squares 1 wide.
    const double h = std::max(1e-3, 0.1 * std::max(hi[0] - lo[0], hi[1] - lo[1])) / 2;
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    Append(list, "R", ClosedPolyCrv({{lo[0], lo[1]}, {hi[0], lo[1]}, {hi[0], hi[1]}, {lo[0], hi[1]}}, z));
    Append(list, "X", Square(hi[0], cy, h, z));
    Append(list, "X", Square(lo[0], cy, h, z));
    Append(list, "Y", Square(cx, hi[1], h, z));
    Append(list, "Y", Square(cx, lo[1], h, z));
    // The corner handles come in the order (lo, lo), (lo, hi), (hi, lo), (hi, hi).
    for (double x : {lo[0], hi[0]})
        for (double y : {lo[1], hi[1]})
            Append(list, "XY", Round(x, y, h, z));
    return list;
} catch (...) {
    // Exceptions must not cross the C interface, so they end here and the caller gets null.
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
