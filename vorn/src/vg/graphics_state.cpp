// The process-wide graphics state. Its layout is shared with the program's
// display-state record, which begins with it, so every offset is pinned here.
#include "vg.h"

#include <cstddef>
#include <cstring>
#include <mutex>

#include "vg/graphics_state.h"

namespace
{

// Keeps one graphics state for the whole process behind a mutex and lets callers read it, replace
// it or put it back to its defaults, always as a whole record. Each access copies all 400 bytes
// under the lock, so a reader gets either the old state or the new one and no mixture. A get
// followed by a set takes the lock twice, so a change made by another thread in between is
// overwritten. The asserts stop the build when a member moves.
static_assert(offsetof(VGGraphicsStateStruct, DrawBackFace) == 0);
static_assert(offsetof(VGGraphicsStateStruct, DrawKnotLines) == 32);
static_assert(offsetof(VGGraphicsStateStruct, DrawSolid) == 56);
static_assert(offsetof(VGGraphicsStateStruct, LineWidth) == 72);
static_assert(offsetof(VGGraphicsStateStruct, NumberOfIsolines) == 80);
static_assert(offsetof(VGGraphicsStateStruct, PolygonOptimal) == 92);
static_assert(offsetof(VGGraphicsStateStruct, ShadingModel) == 104);
static_assert(offsetof(VGGraphicsStateStruct, CacheGeom) == 124);
static_assert(offsetof(VGGraphicsStateStruct, IsophotesNum) == 132);
static_assert(offsetof(VGGraphicsStateStruct, DrawMode) == 136);
static_assert(offsetof(VGGraphicsStateStruct, PolygonFineness) == 144);
static_assert(offsetof(VGGraphicsStateStruct, AmbientLight) == 160);
static_assert(offsetof(VGGraphicsStateStruct, RelLowRes) == 168);
static_assert(offsetof(VGGraphicsStateStruct, PointSize) == 192);
static_assert(offsetof(VGGraphicsStateStruct, ClippingPlanesMinZ) == 200);
static_assert(offsetof(VGGraphicsStateStruct, NormalLength) == 216);
static_assert(offsetof(VGGraphicsStateStruct, ContoursDir) == 224);
static_assert(offsetof(VGGraphicsStateStruct, IsophotesDir) == 248);
static_assert(offsetof(VGGraphicsStateStruct, ViewMat) == 272);
static_assert(sizeof(VGGraphicsStateStruct) == 400);

VGGraphicsStateStruct DefaultState()
{
    VGGraphicsStateStruct s;
    std::memset(&s, 0, sizeof(s)); // padding included: the record is copied as bytes
    s.DrawBackFace = 1;
    s.DrawPolygons = 1;
    s.DrawSurfaceWire = 1;
    s.Draw4PerFlat = 1;
    s.LineWidth = 1;
    s.NumberOfIsolines[0] = s.NumberOfIsolines[1] = s.NumberOfIsolines[2] = 8;
    s.PolygonOptimal = 20;
    s.PolylineOptimal = 1;
    s.ShadingModel = 3;
    s.CacheGeom = 1;
    s.ContoursNum = 10;
    s.IsophotesNum = 10;
    s.DrawMode = VG_DRAW_MODE_FACES;
    s.PolygonFineness = 0.005;
    s.PolylineFineness = 0.001;
    s.AmbientLight = 0.2;
    s.RelLowRes = 1.0;
    s.DepthCueNear = 0.0;
    s.DepthCueFar = 1.0;
    s.PointSize = 0.03;
    s.ClippingPlanesMinZ = -10.0;
    s.ClippingPlanesMaxZ = 10.0;
    s.NormalLength = 0.1;
    // The other two components stay zero from the memset, so both default directions are (0, 0,
    // 1).
    s.ContoursDir[2] = 1.0;
    s.IsophotesDir[2] = 1.0;
    // Ones on the diagonal over the zeroed record make the identity matrix.
    for (int i = 0; i < 4; i++)
        s.ViewMat[i][i] = 1.0;
    return s;
}

std::mutex StateLock;
VGGraphicsStateStruct State = DefaultState();

} // namespace

namespace vorn::vg
{

VGGraphicsStateStruct CurrentGraphicsState()
{
    // The result is copied before the lock is released, because locals are destroyed only after
    // the return value is built.
    std::lock_guard<std::mutex> lock(StateLock);
    return State;
}

} // namespace vorn::vg

extern "C" {

void VGGraphicsStateResetDefault(void)
{
    // Built before locking, so the lock is held for the copy alone.
    const VGGraphicsStateStruct defaults = DefaultState();
    std::lock_guard<std::mutex> lock(StateLock);
    State = defaults;
}

void VGGraphicsStateGet(VGGraphicsStateStruct *Out)
{
    if (Out == nullptr) {
        VornFatalError("VGGraphicsStateGet: null record\n");
        return;
    }
    std::lock_guard<std::mutex> lock(StateLock);
    *Out = State;
}

void VGGraphicsStateSet(const VGGraphicsStateStruct *In)
{
    if (In == nullptr) {
        VornFatalError("VGGraphicsStateSet: null record\n");
        return;
    }
    std::lock_guard<std::mutex> lock(StateLock);
    // Values are stored unchecked, so users test what they read: VGDrawPolyContours, for one,
    // tests for a zero direction and a count of zero or less.
    State = *In;
}

} // extern "C"
