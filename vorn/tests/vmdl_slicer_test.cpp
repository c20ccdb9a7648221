// Planar slices of solids: covered pixels, material colours, distances to
// the outline, the outline itself, and the images written.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "img.h"
#include "misc_test_support.h"
#include "triv_extra.h"
#include "vmdl_slicer.h"
#include "vp.h"

using vorn_test::LibErrorRecorder;
using vorn_test::ScratchPath;

namespace
{

constexpr double kNo = 2.3197171528332553e25;

struct Deleter {
    void operator()(VMdlSlicerInfoStruct *S) const { VMdlSlicerFree(S); }
    void operator()(VPObjectStruct *O) const { VPFreeObject(O); }
    void operator()(VMdlSlicerOutputImageStruct *I) const { VMdlSlicerOutputImageFree(I); }
    void operator()(TrivTVStruct *T) const { TrivTVFree(T); }
    void operator()(unsigned char *P) const { VornFree(P); }
};
template <class T> using Owned = std::unique_ptr<T, Deleter>;

// The unit cube as a trilinear trivariate; with Colors, of type E6 whose
// coordinates 4 to 6 are (x, 0, 1 - x): red grows and blue fades along x.
Owned<VPObjectStruct> UnitCube(bool Colors)
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, Colors ? CAGD_PT_E6_TYPE : CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int p = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][p] = i;
                tv->Points[2][p] = j;
                tv->Points[3][p] = k;
                if (Colors) {
                    tv->Points[4][p] = i;
                    tv->Points[5][p] = 0.0;
                    tv->Points[6][p] = 1 - i;
                }
            }
    return Owned<VPObjectStruct>(VPGenTRIVARObject(tv));
}

// 32 pixels a unit over the frame [-0.5, 1.5]^2: 64 x 64 pixels, of which
// columns and rows 16 to 47 have their centres in the unit square.
Owned<VMdlSlicerInfoStruct> Slicer(const VPObjectStruct *Geom, TrivTVStruct **TV)
{
    const double values[8] = {32, -0.5, -0.5, 1.5, 1.5, kNo, kNo, 1.0};
    const VMdlParamsStruct params = VMdlDefaultParams();
    return Owned<VMdlSlicerInfoStruct>(
        VMdlSlicerPlanarSlicerInitInfo(Geom, nullptr, &params, TV, -1, 0, values));
}

bool InSquare(int I) { return I >= 16 && I <= 47; }

TEST(VMdlSlicer, AMaterialSliceCoversTheSquareInTheTrivariatesColours)
{
    Owned<VPObjectStruct> cube = UnitCube(true);
    TrivTVStruct *tv = nullptr;
    Owned<VMdlSlicerInfoStruct> s = Slicer(cube.get(), &tv);
    Owned<TrivTVStruct> tvOwner(tv);
    ASSERT_TRUE(s);
    ASSERT_NE(tv, nullptr);
    double lo[CAGD_MAX_PT_SIZE], hi[CAGD_MAX_PT_SIZE];
    EXPECT_EQ(TrivTVBBox(tv, lo, hi), 6);
    EXPECT_EQ(hi[3], 1.0);
    int w = 0, h = 0;
    VMdlSlicerGetSliceSize(s.get(), &w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    ASSERT_TRUE(VMdlSlicerSliceAtZLevel(nullptr, s.get(), 0.5, 0));
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i) {
            double v[4];
            VMdlSlicerAssignValueToDataXY(s.get(), i, j, v);
            ASSERT_EQ(v[0], InSquare(i) && InSquare(j) ? 255.0 : 0.0) << i << " " << j;
        }
    // Colours come from the nearest of the samples 1/16 apart: at the
    // square's left edge (x = 1/64) red 0 and blue 255, at its right edge the
    // other way round, and red grows across.
    double left[4], mid[4], right[4];
    VMdlSlicerAssignValueToDataXY(s.get(), 16, 30, left);
    VMdlSlicerAssignValueToDataXY(s.get(), 32, 30, mid);
    VMdlSlicerAssignValueToDataXY(s.get(), 47, 30, right);
    EXPECT_EQ(left[1], 0.0);
    EXPECT_EQ(left[3], 255.0);
    EXPECT_EQ(right[1], 255.0);
    EXPECT_EQ(right[3], 0.0);
    // x = 0.515625: the sample at 0.5 (not 0.5625), 127.5 rounded up.
    EXPECT_EQ(mid[1], 128.0);
    EXPECT_EQ(mid[2], 0.0);
    EXPECT_EQ(mid[3], 128.0);

    // The same slice as a PNG read back: alpha only over the square.
    Owned<VMdlSlicerOutputImageStruct> img(VMdlSlicerWriteSlice(s.get(), 0));
    ASSERT_TRUE(img);
    const std::string name = ScratchPath("slice.png");
    ASSERT_TRUE(VMdlSlicerSaveImage(img.get(), name.c_str()));
    int maxX = 0, maxY = 0, alpha = 0;
    Owned<unsigned char> px(VrnImgReadImage(name.c_str(), &maxX, &maxY, &alpha));
    ASSERT_TRUE(px);
    EXPECT_EQ(maxX, 63);
    EXPECT_EQ(maxY, 63);
    ASSERT_EQ(alpha, 1);
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(px.get()[(j * 64 + i) * 4 + 3], InSquare(i) && InSquare(j) ? 255 : 0);
    EXPECT_EQ(px.get()[(30 * 64 + 47) * 4 + 0], 255);
}

TEST(VMdlSlicer, CoverageGivesDistancesInPixelsAndTheOutline)
{
    Owned<VPObjectStruct> cube = UnitCube(false);
    Owned<VMdlSlicerInfoStruct> s = Slicer(cube.get(), nullptr);
    ASSERT_TRUE(s);
    Owned<VPObjectStruct> outline(VMdlSlicerSliceAtZLevelCoverage(nullptr, 1, s.get(), 0.25));
    ASSERT_TRUE(outline);
    ASSERT_TRUE(VP_IS_POLYLINE_OBJ(outline.get()));
    // One closed loop around the unit square.
    const VPPolygonStruct *loop = outline->U.Pl;
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->Pnext, nullptr);
    const VPVertexStruct *v = loop->PVertex, *last = v;
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    for (; v != nullptr; last = v, v = v->Pnext)
        for (int c = 0; c < 2; ++c) {
            lo[c] = std::min(lo[c], v->Coord[c]);
            hi[c] = std::max(hi[c], v->Coord[c]);
        }
    EXPECT_EQ(last->Coord[0], loop->PVertex->Coord[0]);
    EXPECT_EQ(last->Coord[1], loop->PVertex->Coord[1]);
    for (int c = 0; c < 2; ++c) {
        EXPECT_NEAR(lo[c], 0.0, 1e-9);
        EXPECT_NEAR(hi[c], 1.0, 1e-9);
    }
    // Pixel 16's centre is 1/64 from x = 0: half a pixel, rounded up to 1;
    // pixel 31's is 31/64 from the nearest side: 15.5 pixels, 16.
    const struct {
        int I, J, G;
    } cases[] = {{16, 30, 1}, {31, 31, 16}, {32, 32, 16}, {47, 20, 1}, {15, 30, VMDL_SLICER_EMPTY_PIXEL},
                 {30, 48, VMDL_SLICER_EMPTY_PIXEL}, {-1, 0, VMDL_SLICER_EMPTY_PIXEL}};
    for (const auto &c : cases)
        EXPECT_EQ(VMdlSlicerGetCurrSliceXY(s.get(), c.I, c.J, nullptr, 0), c.G) << c.I << " " << c.J;
    double d = 0.0;
    VMdlSlicerGetCurrSliceXY(s.get(), 16, 30, &d, 0);
    EXPECT_NEAR(d, 1.0 / 64, 1e-9);
    // Above the cube nothing is covered, and there is no outline.
    EXPECT_EQ(VMdlSlicerSliceAtZLevelCoverage(nullptr, 1, s.get(), 1.5), nullptr);
    EXPECT_EQ(VMdlSlicerGetCurrSliceXY(s.get(), 32, 32, nullptr, 0), VMDL_SLICER_EMPTY_PIXEL);
}

TEST(VMdlSlicer, BatchesNameTheirFilesByLevel)
{
    Owned<VPObjectStruct> cube = UnitCube(false);
    Owned<VMdlSlicerInfoStruct> s = Slicer(cube.get(), nullptr);
    ASSERT_TRUE(s);
    const std::string base = ScratchPath("batch.png");
    EXPECT_EQ(VMdlSlicerSliceAtZBatchToFiles2(nullptr, 2, s.get(), 0.25, 0.75, 0.25, base.c_str()), 3);
    const std::string third = base.substr(0, base.size() - 4) + "0002.png";
    int maxX = 0, maxY = 0, alpha = 0;
    Owned<unsigned char> px(VrnImgReadImage(third.c_str(), &maxX, &maxY, &alpha));
    ASSERT_TRUE(px);
    // Distance 16 at pixel (31, 31): red 128, green 0, blue 16.
    const unsigned char *p = px.get() + (31 * 64 + 31) * 4;
    EXPECT_EQ(p[0], 128);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 16);
    EXPECT_EQ(p[3], 255);
    EXPECT_EQ(px.get()[3], 0); // corner: empty
}

TEST(VMdlSlicer, RefusesWhatItCannotSlice)
{
    LibErrorRecorder errors;
    const double p[3] = {0, 0, 0};
    Owned<VPObjectStruct> pt(VPGenPtObject(nullptr, p, nullptr));
    EXPECT_FALSE(Slicer(pt.get(), nullptr));
    Owned<VPObjectStruct> cube = UnitCube(false);
    const double inverted[8] = {32, 1, 1, 0, 0, kNo, kNo, 1.0};
    EXPECT_EQ(VMdlSlicerPlanarSlicerInitInfo(cube.get(), nullptr, nullptr, nullptr, -1, 0, inverted),
              nullptr);
    const double huge[8] = {1e6, kNo, kNo, kNo, kNo, kNo, kNo, 1.0};
    EXPECT_EQ(VMdlSlicerPlanarSlicerInitInfo(cube.get(), nullptr, nullptr, nullptr, -1, 0, huge),
              nullptr);
    EXPECT_EQ(errors.Errors.size(), 3u);
}

} // namespace

// A gyroid tile over the box [0, 2] x [0, 1] x [0, 1], four cells a
// direction: periods of 0.5 in x and 0.25 in y and z. At 64 pixels a unit
// the periods are 32 and 16 pixels.
TEST(VMdlSlicer, ImplicitTilesSliceIntoTheirPeriodicField)
{
    TrivTVStruct *box = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int p = TRIV_MESH_UVW(box, i, j, k);
                box->Points[1][p] = 2 * i;
                box->Points[2][p] = j;
                box->Points[3][p] = k;
            }
    VPObjectStruct *steps = VPGenLISTObject(nullptr);
    for (int d = 0; d < 3; ++d)
        VPListObjectInsert(steps, d, VPGenNUMValObject(4));
    VPListObjectInsert(steps, 3, nullptr);
    Owned<VPObjectStruct> tile(VPGenLISTObject(nullptr));
    VPListObjectInsert(tile.get(), 0, VPGenTRIVARObject(box));
    VPListObjectInsert(tile.get(), 1, VPGenNUMValObject(1));
    VPListObjectInsert(tile.get(), 2, steps);
    VPListObjectInsert(tile.get(), 3, nullptr);

    const double values[8] = {64, kNo, kNo, kNo, kNo, kNo, kNo, 1.0};
    const VMdlParamsStruct params = VMdlDefaultParams();
    TrivTVStruct *tv = nullptr;
    Owned<VMdlSlicerInfoStruct> s(VMdlSlicerPlanarSlicerInitInfo(
        VPListObjectGet(tile.get(), 0), nullptr, &params, &tv, -1, 0, values));
    Owned<TrivTVStruct> tvOwner(tv);
    ASSERT_TRUE(s);
    ASSERT_TRUE(VMdlSlicerImplicitTileInitInfo(s.get(), tile.get()));
    const double z = 0.3;
    Owned<VMdlSlicerOutputImageStruct> img(VMdlSlicerImplicitSliceAtZLevel(s.get(), z));
    ASSERT_TRUE(img);
    ASSERT_EQ(img->Width, 128);
    ASSERT_EQ(img->Height, 64);
    auto solid = [&](int I, int J) { return img->RGBA[(J * img->Width + I) * 4 + 3] == 255; };

    // Every pixel as the gyroid's sign at its centre says (those within a
    // hair of the surface excepted), so about half of them solid.
    int solidCount = 0, checked = 0;
    for (int j = 0; j < img->Height; ++j)
        for (int i = 0; i < img->Width; ++i) {
            const double a = 2 * M_PI * (i + 0.5) / 32, b = 2 * M_PI * (j + 0.5) / 16,
                         c = 2 * M_PI * z * 4;
            const double f = std::sin(a) * std::cos(b) + std::sin(b) * std::cos(c) +
                             std::sin(c) * std::cos(a);
            solidCount += solid(i, j);
            if (std::fabs(f) < 1e-6)
                continue;
            ++checked;
            EXPECT_EQ(solid(i, j), f >= 0.0) << i << ", " << j;
        }
    EXPECT_GT(checked, 128 * 64 - 64);
    EXPECT_GT(solidCount, 128 * 64 * 2 / 5);
    EXPECT_LT(solidCount, 128 * 64 * 3 / 5);
    // One period apart the pixels agree; half a period apart in x they do not.
    int periodOff = 0, halfOff = 0;
    for (int j = 0; j < img->Height; ++j)
        for (int i = 0; i + 32 < img->Width; ++i) {
            periodOff += solid(i, j) != solid(i + 32, j);
            halfOff += solid(i, j) != solid(i + 16, j);
            if (j + 16 < img->Height)
                periodOff += solid(i, j) != solid(i, j + 16);
        }
    EXPECT_EQ(periodOff, 0);
    EXPECT_GT(halfOff, 500);

    // A tile that is not one is refused and the slice stays unavailable.
    Owned<VMdlSlicerInfoStruct> t(VMdlSlicerPlanarSlicerInitInfo(
        VPListObjectGet(tile.get(), 0), nullptr, &params, nullptr, -1, 0, values));
    LibErrorRecorder errors;
    EXPECT_FALSE(VMdlSlicerImplicitTileInitInfo(t.get(), VPListObjectGet(tile.get(), 2)));
    EXPECT_EQ(VMdlSlicerImplicitSliceAtZLevel(t.get(), z), nullptr);
}
