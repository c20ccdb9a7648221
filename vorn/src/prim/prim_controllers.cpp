// The spatial transform controller glyphs: arrows, plates, cubes and rings
// named by the handle they are (the program picks handles by these names).
#include <algorithm>
#include <cmath>

#include "prim/prim_controller_parts.h"
#include "common/exception_guard.h"

namespace vorn::prim
{

namespace
{

// The handle size relative to the box's largest half extent.
constexpr double kHandleSize = 0.08;

const char *const kTransNames[3] = {"TransScale_X", "TransScale_Y", "TransScale_Z"};
const char *const kScaleNames[3] = {"Scale_X", "Scale_Y", "Scale_Z"};
const char *const kRotNames[3] = {"ROT_X", "ROT_Y", "ROT_Z"};
// Plates by their normal axis: the plane of the two other axes.
const char *const kPlateNames[3] = {"TransScale_YZ", "TransScale_XZ", "TransScale_XY"};

// Where the handles go: on the box's faces, or on the sphere about it.
struct Layout {
    double Center[3];
    double Half[3];
    double Size;
    bool Sphere;
    double SphereRadius;

    // Distance from the centre to the handle base along axis A.
    double AxisReach(int A) const { return Sphere ? SphereRadius : Half[A]; }
};

void Offset(const double From[3], int Axis, double Amount, double Out[3])
{
    for (int k = 0; k < 3; k++)
        Out[k] = From[k] + (k == Axis ? Amount : 0.0);
}

bool AddHandles(ControllerParts &Parts, const Layout &L, const Tessellation &T, bool Trans,
                bool Scale, bool Rot)
{
    const double s = L.Size;
    for (int a = 0; a < 3 && Trans; a++) {
        double base[3];
        Offset(L.Center, a, L.AxisReach(a), base);
        if (!Parts.AddArrow(kTransNames[a], a, base, s, T))
            return false;
    }
    for (int n = 0; n < 3 && Trans; n++) {
        // A plate in the plane orthogonal to axis n, beside the box edge (or on
        // the sphere's diagonal point) between the two other axes.
        const int u = (n + 1) % 3, v = (n + 2) % 3;
        double center[3];
        for (int k = 0; k < 3; k++)
            center[k] = L.Center[k];
        if (L.Sphere) {
            const double d = (L.SphereRadius + s) / std::sqrt(2.0);
            center[u] += d;
            center[v] += d;
        } else {
            center[u] += L.Half[u] + 1.5 * s;
            center[v] += L.Half[v] + 1.5 * s;
        }
        if (!Parts.AddPlate(kPlateNames[n], n, center, 2.0 * s, 0.2 * s))
            return false;
    }
    for (int a = 0; a < 3 && Scale; a++) {
        double center[3];
        Offset(L.Center, a, -(L.AxisReach(a) + (L.Sphere ? 0.5 * s : s)), center);
        if (!Parts.AddCube(kScaleNames[a], a, center, s))
            return false;
    }
    if (Scale) {
        double center[3];
        for (int k = 0; k < 3; k++)
            center[k] = L.Sphere ? L.Center[k] + (L.SphereRadius + 0.75 * s) / std::sqrt(3.0)
                                 : L.Center[k] + L.Half[k] + 0.75 * s;
        if (!Parts.AddCube("Scale_XYZ", -1, center, 1.5 * s))
            return false;
    }
    for (int a = 0; a < 3 && Rot; a++) {
        // Outside the arrows (4 s beyond the faces) and the plates.
        const double radius = L.Sphere
                                  ? L.SphereRadius
                                  : std::hypot(L.Half[(a + 1) % 3], L.Half[(a + 2) % 3]) + 5.0 * s;
        if (!Parts.AddRing(kRotNames[a], a, L.Center, radius, 0.25 * s, T))
            return false;
    }
    return true;
}

VPObjectStruct *GenController(const char *FuncName, const GMBBBboxStruct *BBox, bool Sphere,
                              int HasTranslation, int HasScale, int HasRotation, double HandleScale,
                              double RelTessellation)
{
    Layout layout;
    if (!ControllerBox(FuncName, BBox, 3, layout.Center, layout.Half))
        return nullptr;
    if (!(HandleScale > 0.0) || !std::isfinite(HandleScale)) {
        VornFatalErrorPrintf("%s: handle scale %g is not positive\n", FuncName, HandleScale);
        return nullptr;
    }
    const double largest = std::max({layout.Half[0], layout.Half[1], layout.Half[2]});
    layout.Size = kHandleSize * largest * HandleScale;
    layout.Sphere = Sphere;
    layout.SphereRadius = std::hypot(layout.Half[0], layout.Half[1], layout.Half[2]) + layout.Size;
    ControllerParts parts;
    if (!AddHandles(parts, layout, Tessellation(RelTessellation), HasTranslation != 0,
                    HasScale != 0, HasRotation != 0))
        return parts.Fail(FuncName);
    return parts.Take();
}

} // namespace

} // namespace vorn::prim

extern "C" {

VPObjectStruct *PrimGenTransformControllerBox(const GMBBBboxStruct *BBox, int HasTranslation,
                                              int HasScale, int HasRotation, double HandleScale,
                                              double RelTessellation)
try {
    return vorn::prim::GenController("PrimGenTransformControllerBox", BBox, false, HasTranslation,
                                     HasScale, HasRotation, HandleScale, RelTessellation);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *PrimGenTransformControllerSphere(const GMBBBboxStruct *BBox, int HasTranslation,
                                                 int HasScale, int HasRotation, double HandleScale,
                                                 double RelTessellation)
try {
    return vorn::prim::GenController("PrimGenTransformControllerSphere", BBox, true, HasTranslation,
                                     HasScale, HasRotation, HandleScale, RelTessellation);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
