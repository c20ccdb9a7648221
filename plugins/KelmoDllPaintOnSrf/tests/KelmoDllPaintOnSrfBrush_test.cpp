// The brush's pure functions and the texture files, alone (no host).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "KelmoDllPaintOnSrfBrush.h"
#include "KelmoDllPaintOnSrfTexture.h"
#include "img_rgb.h"

namespace
{

using Pixels = std::vector<std::array<int, 2>>;

// Calls the brush and texture functions directly on small images whose results can be worked out
// by hand. Small helpers build a brush of full weight and a white image, and read back one red
// value. The stamping tests carry two pixel copies, paint and base, beside the texture; both equal
// the texture when a stroke starts and are passed to every stamp of that stroke. The texture tests
// check names first and then real files in a temporary directory.
TEST(PaintBrushTest, RasterLineRunsUpTheMajorAxisWithBothEnds)
{
    struct Case {
        int X0, Y0, X1, Y1;
        Pixels Expected;
    } const cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}}, // either direction
        {0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},                  // a tie runs along y
        {2, 0, 0, 2, {{2, 0}, {1, 1}, {0, 2}}},
        {1, 5, 1, 2, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {3, 3, 3, 3, {{3, 3}}},
        {0, 3, 5, 2, {{0, 3}, {1, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 2}}},
    };
    // In the first case y is 0.5 at x = 1 and 1.5 at x = 3, and the expected 0 and 1 show that
    // halves go down. In the last case y is 2.6 at x = 2 and 2.4 at x = 3, so the step from 3 to 2
    // falls between them.
    for (const Case &c : cases)
        EXPECT_EQ(RasterLine(c.X0, c.Y0, c.X1, c.Y1), c.Expected)
            << c.X0 << "," << c.Y0 << " -> " << c.X1 << "," << c.Y1;
}

PaintBrush Full(int W, int H)
{
    PaintBrush b;
    b.Width = W;
    b.Height = H;
    // Full weight everywhere, so the area a stamp changes depends on the brush's size alone.
    b.Data.assign(static_cast<size_t>(W) * H, 1.0f);
    return b;
}

TEST(PaintBrushTest, ScaleFollowsTheRelativeDerivativesWithinTheTexture)
{
    // Derivatives of the average length: the 25-pixel mask becomes 24 wide
    // (1 / (1 + 1e-5) truncates).
    PaintBrush b = Full(25, 25);
    const double unit[3] = {1, 0, 0}, unitV[3] = {0, 1, 0};
    ScaleBrush(b, unit, unitV, 1024, 1024);
    EXPECT_EQ(b.Width, 24);
    EXPECT_EQ(b.Height, 24);
    EXPECT_EQ(b.Data.size(), 24u * 24u);

    // Twice as stretched in u: half as wide.
    PaintBrush c = Full(25, 25);
    const double twice[3] = {2, 0, 0};
    ScaleBrush(c, twice, unitV, 1024, 1024);
    // Half of 25 is 12.5, and the fraction is dropped.
    EXPECT_EQ(c.Width, 12);

    // At a pole |Su| is 0: the factor is 1e5, the brush stays within the texture.
    PaintBrush p = Full(25, 25);
    const double zero[3] = {0, 0, 0};
    ScaleBrush(p, zero, unitV, 64, 32);
    // Unlimited, the width would be about 25 * 1e5 pixels; the expected 64 is the texture's own
    // width.
    EXPECT_EQ(p.Width, 64);
    EXPECT_LE(p.Height, 32);
    // The weights are indexed as j + i * Width, so they have to be resampled together with the
    // sides.
    EXPECT_EQ(p.Data.size(), static_cast<size_t>(p.Width) * p.Height);
}

TEST(PaintBrushTest, ShearWidensBySkewAndLeavesOrthogonalAlone)
{
    PaintBrush b = Full(10, 10);
    const double du[3] = {1, 0, 0}, dv[3] = {0, 1, 0}, skew[3] = {1, 1, 0};
    // The two directions are perpendicular, so this call must leave the brush as it is; the skewed
    // call after it then starts from 10 x 10.
    ShearBrush(b, du, dv, 256, 256);
    EXPECT_EQ(b.Width, 10);
    ShearBrush(b, du, skew, 256, 256);
    EXPECT_GT(b.Width, 10);
    // Each row keeps its ten painted values, moved right.
    for (int i = 0; i < b.Height; i++) {
        // Cells above 0.5 count as painted; those added by the widening must stay below that.
        int count = 0;
        for (int j = 0; j < b.Width; j++)
            count += b.Data[static_cast<size_t>(j + i * b.Width)] > 0.5f;
        EXPECT_EQ(count, 10) << i;
    }
}

PaintImage White(int W, int H)
{
    PaintImage img;
    PaintClearTexture(img, W, H, {255, 255, 255});
    return img;
}

unsigned char Red(const PaintImage &Img, int X, int Y)
{
    return Img.Pixels[3 * static_cast<size_t>(X + Y * Img.Width)];
}

TEST(PaintBrushTest, AlphaCapsAStrokeAndASecondStrokeDarkens)
{
    PaintImage tex = White(16, 16);
    PaintStroke stroke;
    // A full stamp would bring white down to 0; with 128 of 255 it stops at 255 - 128 = 127.
    stroke.Alpha = 128;
    std::vector<unsigned char> paint = tex.Pixels, base = tex.Pixels;
    const PaintBrush b = Full(5, 5);
    // Pixel 6 lies under all five stamps and pixel 2 under the first alone, yet both must end at
    // 127: within a stroke, overlap does not add up.
    for (int x = 4; x <= 8; x++) // overlapping stamps
        StampBrush(tex, paint, base, b, x, 8, false, false, stroke);
    for (int x = 2; x <= 10; x++)
        EXPECT_EQ(Red(tex, x, 8), 127) << x;
    // The 5-pixel brush centred on row 8 covers rows 6 to 10, so row 13 keeps its white.
    EXPECT_EQ(Red(tex, 8, 13), 255); // outside the stroke
    // The second stroke starts from what the first left.
    paint = tex.Pixels;
    base = tex.Pixels;
    StampBrush(tex, paint, base, b, 6, 8, false, false, stroke);
    // Bounds are enough here: darker than one stroke leaves it, but not yet black.
    EXPECT_LT(Red(tex, 6, 8), 127);
    EXPECT_GT(Red(tex, 6, 8), 0);
}

TEST(PaintBrushTest, AStampWrapsAcrossAClosedSeamAndIsClippedAtAnOpenEdge)
{
    const PaintBrush b = Full(5, 5);
    PaintStroke stroke;
    for (bool wrap : {true, false}) {
        PaintImage tex = White(16, 16);
        std::vector<unsigned char> paint = tex.Pixels, base = tex.Pixels;
        // Centred on column 0 the brush covers columns -2 to 2. Wrapped, -1 and -2 land on 15 and
        // 14; clipped, they are dropped. Column 13 is out of reach either way.
        StampBrush(tex, paint, base, b, 0, 8, wrap, false, stroke);
        EXPECT_EQ(Red(tex, 0, 8), 0);
        EXPECT_EQ(Red(tex, 2, 8), 0);
        EXPECT_EQ(Red(tex, 15, 8), wrap ? 0 : 255) << wrap;
        EXPECT_EQ(Red(tex, 14, 8), wrap ? 0 : 255) << wrap;
        EXPECT_EQ(Red(tex, 13, 8), 255) << wrap;
    }
    // Not wrapped in v: nothing lands on the far rows.
    PaintImage tex = White(16, 16);
    std::vector<unsigned char> paint = tex.Pixels, base = tex.Pixels;
    // The brush covers rows 13 to 17 here; if v wrapped, row 16 would land on row 0.
    StampBrush(tex, paint, base, b, 8, 15, true, false, stroke);
    EXPECT_EQ(Red(tex, 8, 15), 0);
    EXPECT_EQ(Red(tex, 8, 0), 255);
}

TEST(PaintBrushTest, AFarTargetGoesTheShortWayAcrossTheSeam)
{
    // From 2 to 98 is 96 directly but 4 across the seam, so the target becomes 98 - 100 = -2. The
    // result may therefore lie outside the texture, and the caller has to bring it back into
    // range.
    EXPECT_EQ(NearestAcrossSeam(2, 98, 100), -2);
    EXPECT_EQ(NearestAcrossSeam(98, 2, 100), 102);
    EXPECT_EQ(NearestAcrossSeam(40, 60, 100), 60);
}

TEST(PaintTextureTest, FilesAreNamedFromTheTextureName)
{
    struct Case {
        const char *Name;
        const char *Texture2;
        const char *Geometry;
    } const cases[] = {
        {"paint.png", "paint_2.png", "paint.vtd"},
        {"paint", "paint_2.ppm", "paint.vtd"},
        {"dir.v1/paint", "dir.v1/paint_2.ppm", "dir.v1/paint.vtd"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PaintTextureFileName(c.Name, 2), c.Texture2);
        EXPECT_EQ(PaintGeometryFileName(c.Name), c.Geometry);
    }
}

TEST(PaintTextureTest, SavedTexturesReadBackAndAnUnknownTypeIsPpm)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kelmo_paint_texture_test";
    std::filesystem::create_directories(dir);
    // Both sides are multiples of 4 already, so loading adds no padding and the pixel arrays can
    // be compared whole.
    PaintImage img = White(8, 4);
    // One odd value in a white image makes swapped channels or reversed rows show up in the
    // comparison.
    img.Pixels[0] = 10; // pixel (0, 0) red 10
    // PNG and PPM are lossless, which the exact comparison below needs; a JPEG name would not fit
    // in this list.
    for (const char *name : {"a.png", "a.ppm", "a.xyz"}) {
        const std::string written = PaintSaveTexture(img, 0, (dir / name).string());
        ASSERT_FALSE(written.empty()) << name;
        EXPECT_NE(std::filesystem::path(written).extension(), ".xyz");
        PaintImage back;
        // Starts at 1, so the 0 expected later must have been set by the load.
        int alpha = 1;
        ASSERT_TRUE(PaintLoadTexture(back, &alpha, written, {0, 0, 0})) << written;
        EXPECT_EQ(back.Width, 8);
        EXPECT_EQ(back.Height, 4);
        EXPECT_EQ(back.Pixels, img.Pixels) << written;
        EXPECT_EQ(alpha, 0);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "a.ppm"));
    EXPECT_TRUE(PaintSaveTexture(img, 0, "ab").empty());

    // A 10 x 10 image loads into 12 x 12, the added columns and rows in the background.
    PaintImage ten = White(10, 10);
    for (auto &p : ten.Pixels)
        p = 0;
    const std::string file = PaintSaveTexture(ten, 0, (dir / "ten.ppm").string());
    PaintImage loaded;
    ASSERT_TRUE(PaintLoadTexture(loaded, nullptr, file, {200, 200, 200}));
    EXPECT_EQ(loaded.Width, 12);
    EXPECT_EQ(loaded.Height, 12);
    // (9, 9) is the last pixel of the file; column 10 and row 11 lie in the padding.
    EXPECT_EQ(Red(loaded, 9, 9), 0);
    EXPECT_EQ(Red(loaded, 10, 3), 200);
    EXPECT_EQ(Red(loaded, 3, 11), 200);

    // A file that does not read leaves the texture as it was.
    PaintImage kept = White(4, 4);
    EXPECT_FALSE(PaintLoadTexture(kept, nullptr, (dir / "missing.png").string(), {0, 0, 0}));
    EXPECT_EQ(kept.Width, 4);
    EXPECT_EQ(Red(kept, 1, 1), 255);
    std::filesystem::remove_all(dir);
}

} // namespace
