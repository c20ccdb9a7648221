// The GUI harness on the real frame: the primitives plug-in loaded, its Box
// panel opened by string id, its sizes set, Apply pressed: the box is in the
// scene with the sizes set and the view's pixels changed. And the harness's
// pixel counts on a picture made by hand.
#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "geom.h"

namespace
{

using PluginGuiHarnessTest = KelmoPluginGuiTest;

TEST_F(PluginGuiHarnessTest, ABoxAppliedFromItsPanelEntersTheSceneAndTheView)
{
    ASSERT_TRUE(LoadPlugin(KELMO_PRIMS_PLUGIN));
    const KelmoViewPicture before = GrabView();
    ASSERT_FALSE(before.Rgb.empty());

    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_PRIM_BOX");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(OpenPanel("VRN_MDLR_NO_SUCH_FUNCTION"), nullptr);
    panel = Frame->GetCurrentPanel();
    ASSERT_NE(panel, nullptr);
    const double sizes[3] = {0.5, 0.25, 0.75};
    for (int i = 0; i < 3; i++)
        SetControl(panel, 2 + i, sizes[i]);
    SetPoint(panel, 1, -0.25, -0.125, 0.0);
    Press(panel, VRN_MDLR_EVENT_APPLY);

    VrnDspDbObjectSceneClass *scene = Frame->Database().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GeomRoot->Children.size(), 1u);
    GMBBBboxStruct box;
    ASSERT_NE(GMBBComputeBboxObject(scene->GeomRoot->Children[0]->KernelObj, &box, FALSE), nullptr);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(box.Max[i] - box.Min[i], sizes[i], 1e-9) << i;

    const KelmoViewPicture after = GrabView();
    ASSERT_EQ(after.Rgb.size(), before.Rgb.size());
    EXPECT_GT(ChangedPixels(before, after, 0), 100) << "the box does not show in the view";
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

// A 4 x 3 picture, stored bottom row first as the view gives it: B differs
// from A by 30 at (1, 0), the top row's second pixel, and by 10 at (3, 2),
// the bottom right; A alone is red at (2, 1).
TEST(KelmoViewPictureTest, PixelCountsReadYDownClipToThePictureAndKeepToTheThreshold)
{
    KelmoViewPicture a;
    a.Width = 4, a.Height = 3;
    a.Rgb.assign(4 * 3 * 3, 50);
    KelmoViewPicture b = a;
    const auto pixel = [](KelmoViewPicture &Pic, int X, int Y) {
        return &Pic.Rgb[3 * (static_cast<size_t>(Pic.Height - 1 - Y) * Pic.Width + X)];
    };
    pixel(b, 1, 0)[1] += 30;
    pixel(b, 3, 2)[2] += 10;
    pixel(a, 2, 1)[0] = 200;
    pixel(b, 2, 1)[0] = 200;
    const struct {
        const char *Case;
        wxRect Box;
        int Threshold, Changed;
    } cases[] = {
        {"whole, above the noise", a.Inside(), 24, 1},
        {"whole, any difference", a.Inside(), 0, 2},
        {"the top row's pixel alone", Around(wxPoint(1, 0), 0), 0, 1},
        {"the bottom row's pixel below it", Around(wxPoint(1, 2), 0), 0, 0},
        {"a box reaching off the top left", Around(wxPoint(0, 0), 1), 0, 1},
        {"a box reaching off the bottom right", Around(wxPoint(3, 2), 5), 0, 2},
        {"the frame of one pixel left out", a.Inside(1), 0, 0},
        {"an empty box", wxRect(wxPoint(2, 2), wxPoint(1, 1)), 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChangedPixels(a, b, c.Box, c.Threshold), c.Changed) << c.Case;
    const auto red = [](const unsigned char *P) { return P[0] > 100; };
    EXPECT_EQ(CountPixels(a, a.Inside(), red), 1);
    EXPECT_EQ(CountPixels(a, Around(wxPoint(2, 1), 0), red), 1);
    EXPECT_EQ(CountPixels(a, Around(wxPoint(2, 0), 0), red), 0);
    EXPECT_EQ(CountPixels(a, Around(wxPoint(-5, -5), 3), red), 0);
}

} // namespace
