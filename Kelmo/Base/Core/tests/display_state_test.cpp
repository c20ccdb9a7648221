/*
 * Checks how the display state is filled in layers. The program's own defaults are laid over the
 * kernel's state first, and configured values are then laid over both. VrnDspGraphicsStateInit has
 * to run before VrnDspGraphicsStateApplyConfig, because a configuration writes only some of the
 * fields and the rest keep what the first call put there.
 */
#include <gtest/gtest.h>

#include "VrnDspConfigKeys.h"
#include "VrnDspDisplayState.h"

TEST(DisplayState, InitSetsTheProgramDefaultsOverTheKernelsState)
{
    // The kernel's state outlives a single test, so it is reset before the snapshot is taken;
    // settings left by earlier code would otherwise become the reference.
    VGGraphicsStateResetDefault();
    VGGraphicsStateStruct kernelDefaults;
    VGGraphicsStateGet(&kernelDefaults);

    VrnDspGraphicsStateStruct state;
    EXPECT_EQ(VrnDspGraphicsStateInit(&state), &state);
    const VGGraphicsStateStruct &k = state.Kernel;
    EXPECT_EQ(k.DrawBackFace, 1);
    EXPECT_EQ(k.DrawPolygons, 1);
    EXPECT_EQ(k.DrawSurfaceWire, 1);
    EXPECT_EQ(k.DrawSolid, 0);
    EXPECT_EQ(k.Draw4PerFlat, 1);
    EXPECT_EQ(k.LineWidth, 1);
    EXPECT_EQ(k.NumberOfIsolines[2], 8);
    EXPECT_EQ(k.PolygonOptimal, 20);
    EXPECT_EQ(k.PolylineOptimal, 1);
    EXPECT_EQ(k.AntiAlias, 0);
    EXPECT_EQ(k.ShadingModel, 3);
    EXPECT_EQ(k.PolygonFineness, 0.005);
    EXPECT_EQ(k.PolylineFineness, 0.001);
    EXPECT_EQ(k.ClippingPlanesMinZ, -10.0);
    EXPECT_EQ(k.ClippingPlanesMaxZ, 10.0);
    // Compared with the snapshot instead of a literal: this field has to come through from the
    // kernel unchanged.
    EXPECT_EQ(k.DrawKnotLines, kernelDefaults.DrawKnotLines);
    // The kernel-only reals in record order.
    EXPECT_EQ(k.AmbientLight, 0.2);
    EXPECT_EQ(k.RelLowRes, 1.0);
    EXPECT_EQ(k.DepthCueNear, 0.0);
    EXPECT_EQ(k.DepthCueFar, 1.0);
    EXPECT_EQ(k.PointSize, 0.03);

    EXPECT_EQ(state.UseDisplayList, 1);
    EXPECT_EQ(state.UseOpenGL32, 1);
    EXPECT_EQ(state.BackgroundColour[2], 115);
    EXPECT_EQ(state.BottomLeftColour[2], 234);
    EXPECT_EQ(state.ContoursDir[2], 1.0);
    EXPECT_EQ(state.IsophotesNum, 10.0);
    EXPECT_EQ(state.Infinity, 2.3197171528332553e25);
    EXPECT_EQ(state.PointWidth, 0.05);
    EXPECT_EQ(state.NormalLength, 0.1);
    EXPECT_EQ(state.PolylineZOffset, 0.005);
}

TEST(DisplayState, TakesTheConfiguredValues)
{
    // Where the first test pins a default, the value set here differs from it, such as 3 to 4 for
    // ShadingModel and 10 to 50 for ClippingPlanesMaxZ. A field that is not copied therefore shows
    // up.
    VrnDspConfigDisplayDefaults display;
    display.DrawBackFace = 0;
    display.DrawSurfaceWire = 0;
    display.DrawBoundary = 2;
    display.NumberOfIsolines[1] = 5;
    display.ShadingModel = 4;
    display.AntiAlias = 1;
    display.ClippingPlanesMaxZ = 50.0;
    display.PointWidth = 0.2;
    display.NormalLength = 0.3;
    display.BackgroundColour[0] = 255;
    display.UseOpenGL32 = 0;

    VrnDspGraphicsStateStruct state;
    VrnDspGraphicsStateInit(&state);
    VrnDspGraphicsStateApplyConfig(&state, display, 1);
    EXPECT_EQ(state.Kernel.DrawBackFace, 0);
    EXPECT_EQ(state.Kernel.DrawSurfaceWire, 0);
    EXPECT_EQ(state.Kernel.DrawBoundary, 2);
    EXPECT_EQ(state.Kernel.NumberOfIsolines[1], 5);
    EXPECT_EQ(state.Kernel.ShadingModel, 4);
    EXPECT_EQ(state.Kernel.AntiAlias, 1);
    EXPECT_EQ(state.Kernel.ClippingPlanesMaxZ, 50.0);
    // This value comes from the third argument, not from the display section.
    EXPECT_EQ(state.Kernel.Verbose, 1);
    EXPECT_EQ(state.PointWidth, 0.2);
    EXPECT_EQ(state.NormalLength, 0.3);
    EXPECT_EQ(state.BackgroundColour[0], 255);
    EXPECT_EQ(state.UseOpenGL32, 0);
    // What no key or flag writes keeps its default.
    EXPECT_EQ(state.Kernel.DrawPolygons, 1);
    EXPECT_EQ(state.ContoursNum, 10.0);
}
