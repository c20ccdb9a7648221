// Where the three grid planes stand in one frame, how large they are, which
// side faces the viewer and in which colours the grid is drawn: one plain
// record computed from the database's grid and shadow settings, the active
// scene's box and the view direction. The grid renderers draw from it;
// reflections, shadows and the rendering cache use its plane positions.
#ifndef KELMO_RENDER_GRID_PLANES_H
#define KELMO_RENDER_GRID_PLANES_H

#include <cstdint>

struct VrnDspGridShadowPropsStruct;
class VrnDspDbObjectSceneClass;

namespace gr
{

// The planes in record order; each index also names the plane's normal axis.
enum GridPlaneIndex : int { kPlaneXY = 0, kPlaneYZ = 1, kPlaneZX = 2 };
// The world axis along a plane's normal: z for XY, x for YZ, y for ZX.
inline constexpr int kPlaneNormalAxis[3] = {2, 0, 1};
// A plane's two in-plane world axes, its local x and y.
inline constexpr int kPlaneLocalAxes[3][2] = {{0, 1}, {1, 2}, {0, 2}};

struct GridPlane {
    // The centre in world coordinates; along the normal axis this is the
    // plane's position (XY: centre x, centre y, position z; YZ: position x,
    // centre y, centre z; ZX: centre x, position y, centre z).
    float Centre[3];
    float Width;  // along the first in-plane axis
    float Height; // along the second
    uint8_t Enabled;
    uint8_t Facing; // the viewer sees the plane's positive side

    float Position(int Plane) const { return Centre[kPlaneNormalAxis[Plane]]; }
};

struct GridPlanesRecord {
    GridPlane Planes[3]; // XY, YZ, ZX
    float LineColour[4];
    float PlaneColours[3][4]; // XY, YZ, ZX
    float Spacing;            // 0 or less: no grid lines
    int32_t MajorPeriod;      // every this many lines is major; 0 or less: none
    uint8_t ShadowsFromLights;
};

// The record for a frame. Settings mapping: fit to the scene = Relative,
// margins x, y, z = the YZ, XZ and XY plane translations, fixed half-size =
// FixedPlaneSize, spacing = the translation snapping step while the grid
// lines are drawn (else 0), major period = HighlightEveryNthLine, shadows
// from the lights = PerspectiveShadows. The settings' plane rectangles are
// overwritten with the planes' corners. ViewMatrix is row-major for column
// vectors; Scene may be null (the fit then uses [-1, 1]).
GridPlanesRecord ComputeGridPlanes(VrnDspGridShadowPropsStruct &Settings,
                                   VrnDspDbObjectSceneClass *Scene, const float ViewMatrix[16]);

} // namespace gr

#endif
