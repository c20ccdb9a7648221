/*
 * Builds the frame's grid record in steps that depend on their order. A box is taken from the
 * scene or the origin and widened by the margins, and each plane is put on one of its sides
 * according to the view. Only then may a fixed size replace the box, which changes the planes'
 * extents and centres but not their positions. The same positions and extents are finally written
 * back into the settings' rectangles.
 */
#include "GridPlanes.h"

#include "RenderColours.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspSettingsRecords.h"
#include "geom.h"

namespace gr
{

namespace
{

void SetCorners(double Rect[6], double X0, double Y0, double Z0, double X1, double Y1, double Z1)
{
    Rect[0] = X0, Rect[1] = Y0, Rect[2] = Z0;
    Rect[3] = X1, Rect[4] = Y1, Rect[5] = Z1;
}

} // namespace

GridPlanesRecord ComputeGridPlanes(VrnDspGridShadowPropsStruct &Settings,
                                   VrnDspDbObjectSceneClass *Scene, const float ViewMatrix[16])
{
    double lo[3] = {0.0, 0.0, 0.0}, hi[3] = {0.0, 0.0, 0.0};
    // Without Relative the box stays a point at the origin, so the margins alone decide where the
    // planes stand.
    if (Settings.Relative) {
        GMBBBboxStruct box;
        if (Scene != nullptr && Scene->ComputeBBox(&box, true)) {
            for (int i = 0; i < 3; i++)
                lo[i] = box.Min[i], hi[i] = box.Max[i];
        } else {
            for (int i = 0; i < 3; i++)
                lo[i] = -1.0, hi[i] = 1.0;
        }
    }
    // Ordered by world axis: the YZ plane moves along x, the XZ plane along y and the XY plane
    // along z.
    const double margins[3] = {Settings.YZPlaneTranslation, Settings.XZPlaneTranslation,
                               Settings.XYPlaneTranslation};
    for (int i = 0; i < 3; i++)
        lo[i] -= margins[i], hi[i] += margins[i];

    GridPlanesRecord record{};
    // Row 2 of the view matrix: a plane faces the viewer when the eye looks
    // along its axis' negative direction.
    const bool facing[3] = {ViewMatrix[10] >= 0.0f, ViewMatrix[8] >= 0.0f, ViewMatrix[9] >= 0.0f};
    double position[3];
    for (int plane = 0; plane < 3; plane++) {
        const int axis = kPlaneNormalAxis[plane];
        // A plane seen from its positive side goes to the low end of the box, otherwise to the
        // high end, which keeps it behind the box. With z from -1 to 3 and ViewMatrix[10]
        // positive, the XY plane stands at z = -1.
        position[plane] = facing[plane] ? lo[axis] : hi[axis];
    }

    // This must follow the positions above, which need the fitted box. A size of 5 gives centre 0
    // and extent 10 on each axis.
    if (Settings.FixedSize) {
        for (int i = 0; i < 3; i++)
            lo[i] = -Settings.FixedPlaneSize, hi[i] = Settings.FixedPlaneSize;
    }
    double centre[3], extent[3];
    for (int i = 0; i < 3; i++) {
        centre[i] = (lo[i] + hi[i]) / 2.0;
        extent[i] = hi[i] - lo[i];
    }
    const uint8_t shown[3] = {Settings.ShowXYPlane, Settings.ShowYZPlane, Settings.ShowXZPlane};
    for (int plane = 0; plane < 3; plane++) {
        GridPlane &p = record.Planes[plane];
        for (int i = 0; i < 3; i++)
            p.Centre[i] = static_cast<float>(centre[i]);
        // Overrides the box centre along the normal, where the plane's own position counts.
        p.Centre[kPlaneNormalAxis[plane]] = static_cast<float>(position[plane]);
        p.Width = static_cast<float>(extent[kPlaneLocalAxes[plane][0]]);
        p.Height = static_cast<float>(extent[kPlaneLocalAxes[plane][1]]);
        p.Enabled = shown[plane] ? 1 : 0;
        p.Facing = facing[plane] ? 1 : 0;
    }

    const float planeAlpha = static_cast<float>(1.0 - Settings.PlanesTransparency);
    ToColour4f(Settings.GridLineColor, 1.0f, record.LineColour);
    ToColour4f(Settings.XYPlaneColor, planeAlpha, record.PlaneColours[kPlaneXY]);
    ToColour4f(Settings.YZPlaneColor, planeAlpha, record.PlaneColours[kPlaneYZ]);
    ToColour4f(Settings.XZPlaneColor, planeAlpha, record.PlaneColours[kPlaneZX]);
    // ComputeGridLines yields no lines for a spacing of 0, so this switches them off.
    record.Spacing = Settings.DrawGridLines ? static_cast<float>(Settings.TranslationSnapStep) : 0.0f;
    record.MajorPeriod = Settings.HighlightEveryNthLine;
    record.ShadowsFromLights = Settings.PerspectiveShadows;

    const double zXY = position[kPlaneXY], xYZ = position[kPlaneYZ], yZX = position[kPlaneZX];
    const double ex = extent[0], ey = extent[1], ez = extent[2];
    SetCorners(Settings.XYPlaneRect, ex, ey, zXY, -ex, -ey, zXY);
    SetCorners(Settings.XZPlaneRect, ex, yZX, ez, -ex, yZX, -ez);
    SetCorners(Settings.YZPlaneRect, xYZ, ey, ez, xYZ, -ey, -ez);
    return record;
}

} // namespace gr
