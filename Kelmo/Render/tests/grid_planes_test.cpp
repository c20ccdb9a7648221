// The grid-plane record of a frame from the grid settings and the view.
#include <gtest/gtest.h>

#include "GridPlanes.h"
#include "MatrixUtil.h"
#include "VrnDspSettingsRecords.h"

namespace
{

struct GridCase {
    const char *Name;
    bool FixedSize;
    bool FromBelow; // the eye looks up the z axis
    float XY[5];    // centre x, y, position z, width, height
    float YZ[5];    // position x, centre y, centre z, width, height
    float ZX[5];    // centre x, position y, centre z, width, height
};

TEST(GridPlanes, PlanesStandOnTheWidenedBoxFacingTheViewer)
{
    // Not fitted to the scene: the box is the origin widened by the margins
    // x 1, y 2, z 3.
    const GridCase cases[] = {
        {"margins only", false, false, {0, 0, -3, 2, 4}, {-1, 0, 0, 4, 6}, {0, -2, 0, 2, 6}},
        {"fixed size", true, false, {0, 0, -3, 10, 10}, {-1, 0, 0, 10, 10}, {0, -2, 0, 10, 10}},
        {"seen from below", false, true, {0, 0, 3, 2, 4}, {-1, 0, 0, 4, 6}, {0, -2, 0, 2, 6}},
    };
    for (const GridCase &c : cases) {
        SCOPED_TRACE(c.Name);
        VrnDspGridShadowPropsStruct settings{};
        VrnDspGridShadowPropsInit(&settings);
        settings.Relative = 0;
        settings.FixedSize = c.FixedSize;
        settings.FixedPlaneSize = 5.0;
        settings.YZPlaneTranslation = 1.0;
        settings.XZPlaneTranslation = 2.0;
        settings.XYPlaneTranslation = 3.0;
        float view[16];
        gr::SetIdentity(view);
        if (c.FromBelow)
            view[10] = -1.0f;
        const gr::GridPlanesRecord r = gr::ComputeGridPlanes(settings, nullptr, view);
        const float *expected[3] = {c.XY, c.YZ, c.ZX};
        for (int plane = 0; plane < 3; plane++) {
            const gr::GridPlane &p = r.Planes[plane];
            for (int i = 0; i < 3; i++)
                EXPECT_FLOAT_EQ(p.Centre[i], expected[plane][i]) << "plane " << plane << " " << i;
            EXPECT_FLOAT_EQ(p.Width, expected[plane][3]) << "plane " << plane;
            EXPECT_FLOAT_EQ(p.Height, expected[plane][4]) << "plane " << plane;
        }
        EXPECT_EQ(r.Planes[gr::kPlaneXY].Facing, c.FromBelow ? 0 : 1);
        // The corners written back: (ex, ey, zXY) and (-ex, -ey, zXY) for XY.
        const double ex = c.FixedSize ? 10 : 2, ey = c.FixedSize ? 10 : 4;
        EXPECT_DOUBLE_EQ(settings.XYPlaneRect[0], ex);
        EXPECT_DOUBLE_EQ(settings.XYPlaneRect[4], -ey);
        EXPECT_DOUBLE_EQ(settings.XYPlaneRect[5], c.XY[2]);
        EXPECT_DOUBLE_EQ(settings.YZPlaneRect[0], -1.0);
        EXPECT_DOUBLE_EQ(settings.XZPlaneRect[1], -2.0);
    }
}

TEST(GridPlanes, ColoursSpacingAndSwitchesComeFromTheSettings)
{
    VrnDspGridShadowPropsStruct settings{};
    VrnDspGridShadowPropsInit(&settings);
    settings.PlanesTransparency = 0.25;
    settings.ShowXYPlane = 0;
    settings.ShowYZPlane = 1;
    settings.PerspectiveShadows = 1;
    float view[16];
    gr::SetIdentity(view);
    gr::GridPlanesRecord r = gr::ComputeGridPlanes(settings, nullptr, view);
    EXPECT_EQ(r.Planes[gr::kPlaneXY].Enabled, 0);
    EXPECT_EQ(r.Planes[gr::kPlaneYZ].Enabled, 1);
    EXPECT_FLOAT_EQ(r.PlaneColours[gr::kPlaneYZ][0], 116 / 255.0f);
    EXPECT_FLOAT_EQ(r.PlaneColours[gr::kPlaneYZ][3], 0.75f);
    EXPECT_FLOAT_EQ(r.LineColour[0], 128 / 255.0f);
    EXPECT_FLOAT_EQ(r.Spacing, 0.2f);
    EXPECT_EQ(r.MajorPeriod, 5);
    EXPECT_EQ(r.ShadowsFromLights, 1);
    settings.DrawGridLines = 0;
    r = gr::ComputeGridPlanes(settings, nullptr, view);
    EXPECT_FLOAT_EQ(r.Spacing, 0.0f) << "no grid lines: no spacing";
}

} // namespace
