// The property-coloured visualisation on the real frame: a sphere coloured
// by its z shows the map's second colour over its top and the first under
// it, and the colour bar stays where it is on the screen when the view turns.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnMdlrParamValues.h"

namespace
{

using SurfaceVisGuiTest = KelmoPluginGuiTest;

struct Picture {
    std::vector<unsigned char> Rgb;
    int Width = 0, Height = 0;
    const unsigned char *At(int X, int Y) const { return &Rgb[3 * (static_cast<size_t>(Y) * Width + X)]; }
};

// Pixels of the colour map after shading and the translucent floor: the
// second colour (255, 125, 20) stays orange, the first (120, 60, 255) blue
// above green; the background and the grid's yellow lines are neither.
bool Coloured(const unsigned char *P)
{
    // The grid's lines, bright or faded: red and green alike, blue well below.
    const bool yellow = std::abs(P[0] - P[1]) < 40 && P[2] + 40 < P[0];
    return !yellow && std::max({P[0], P[1], P[2]}) - std::min({P[0], P[1], P[2]}) > 60;
}
// The box (x0, y0, x1, y1) of what is drawn over the background in the
// columns left of X1 (the grid's lines and the view's frame left out).
std::array<int, 4> BarBox(const Picture &Pic, int X1)
{
    const unsigned char *bg = Pic.At(X1, Pic.Height / 2);
    std::array<int, 4> box = {X1, Pic.Height, -1, -1};
    for (int y = 8; y < Pic.Height - 8; y++)
        for (int x = 8; x < X1; x++) {
            const unsigned char *p = Pic.At(x, y);
            const bool yellow = std::abs(p[0] - p[1]) < 40 && p[2] + 40 < p[0];
            const int far = std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]);
            if (!yellow && (Coloured(p) || far > 60)) {
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                       std::max(box[3], y)};
            }
        }
    return box;
}

TEST_F(SurfaceVisGuiTest, ASphereColouredByItsHeightAndAFixedColourBar)
{
    ASSERT_TRUE(LoadPlugin(KELMO_SURFACES_PLUGIN));
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_SRF_SPHERE");
    ASSERT_NE(panel, nullptr);
    SetControl(panel, 2, 0.3);
    Press(panel, VRN_MDLR_EVENT_OK);
    VrnDspDbObjectSceneClass *scene = Frame->Database().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GeomRoot->Children.size(), 1u);
    const std::string sphere = scene->GeomRoot->Children[0]->KernelObj->ObjName;

    panel = OpenPanel("VRN_MDLR_SRF_VISUALIZE");
    ASSERT_NE(panel, nullptr);
    const VrnMdlrObjectParam object(nullptr, sphere.c_str());
    SetControl(panel, 1, object);
    SetControl(panel, 2, object);
    SetControl(panel, 3, 3); // z
    SetPoint(panel, 9, -0.85, -0.3, 1); // the bar well left of the sphere

    Picture shown;
    shown.Rgb = ViewPixels(&shown.Width, &shown.Height);
    ASSERT_FALSE(shown.Rgb.empty());
    KeepScreenshot(shown.Rgb, shown.Width, shown.Height, "surface_vis_sphere");
    // The sphere in the middle: orange over its top rows, bluer below.
    int lowRow = shown.Height, highRow = -1;
    const int column = shown.Width / 2 + shown.Width / 30; // beside the drawn z axis
    // The longest run of coloured rows (gaps of a wire or the highlight
    // bridged), away from the view's frame.
    for (int y = 8, start = -1, last = -100; y < shown.Height - 8; y++) {
        if (!Coloured(shown.At(column, y)))
            continue;
        if (y - last > 12)
            start = y;
        last = y;
        if (last - start > highRow - lowRow) {
            lowRow = start;
            highRow = last;
        }
    }
    ASSERT_GT(highRow - lowRow, 50) << "no coloured sphere in the middle of the view";
    const int band = (highRow - lowRow) * 15 / 100;
    const int x0 = shown.Width / 3, x1 = 2 * shown.Width / 3;
    // Rows are bottom-up: the top band has the high rows.
    // Blue less green, averaged over a band's coloured pixels: the second
    // colour has -105, the first +195; shading and the translucent floor
    // pull both towards grey.
    const auto blueOverGreen = [&](int Y0, int Y1) {
        double sum = 0;
        int n = 0;
        for (int y = std::max(Y0, 0); y < std::min(Y1, shown.Height); y++)
            for (int x = x0; x < x1; x++)
                if (Coloured(shown.At(x, y))) {
                    sum += shown.At(x, y)[2] - shown.At(x, y)[1];
                    n++;
                }
        return n > 0 ? sum / n : 0.0;
    };
    const double top = blueOverGreen(highRow - band, highRow + 1);
    const double bottom = blueOverGreen(lowRow, lowRow + band);
    EXPECT_LT(top, -10) << "the top is not orange";
    EXPECT_GT(bottom, top + 25) << "the bottom is not bluer than the top";

    // The bar, left of the sphere, keeps its place on the screen when the
    // view turns about a horizontal axis; the sphere's pixels change.
    const int barX1 = shown.Width / 5;
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    double mat[16], turned[16] = {};
    view->GetViewMatrixD(mat);
    const double a = 1.0, c = std::cos(a), s = std::sin(a);
    const double rx[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
    for (int r = 0; r < 4; r++)
        for (int col = 0; col < 4; col++)
            for (int k = 0; k < 4; k++)
                turned[4 * col + r] += mat[4 * k + r] * rx[4 * col + k];
    view->SetViewMatrix(turned);
    Picture after;
    after.Rgb = ViewPixels(&after.Width, &after.Height);
    ASSERT_EQ(after.Rgb.size(), shown.Rgb.size());
    KeepScreenshot(after.Rgb, after.Width, after.Height, "surface_vis_sphere_turned");
    // The bar's box left of the sphere: the same before and after (its
    // shading may change with the light, its place may not).
    const std::array<int, 4> barBefore = BarBox(shown, barX1), barAfter = BarBox(after, barX1);
    EXPECT_GT(barBefore[3] - barBefore[1], 50) << "no colour bar";
    EXPECT_GT(barBefore[2] - barBefore[0], 5) << "no colour bar";
    for (size_t i = 0; i < 4; i++)
        EXPECT_NEAR(barAfter[i], barBefore[i], 3) << "the colour bar moved with the view, edge " << i;
    size_t sphereChanged = 0;
    for (int y = 0; y < shown.Height; y++)
        for (int x = x0; x < x1; x++)
            sphereChanged += std::equal(shown.At(x, y), shown.At(x, y) + 3, after.At(x, y)) ? 0 : 1;
    EXPECT_GT(sphereChanged, 1000u) << "the view did not turn";
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
