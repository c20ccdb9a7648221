// Images dithered by error diffusion, whole images read and written with or
// without alpha, their colours, and the depth layers of objects seen from
// +Z with the meshes made back from them. Files are written and read back
// with libpng directly, independently of the kernel's own reader.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "geom_zpeel.h"
#include "img_dither.h"
#include "img_rgb.h"
#include "attr.h"
#include "prim.h"
#include "user_wire_dither.h"
#include "vp.h"

namespace
{

namespace fs = std::filesystem;

std::string Scratch(const std::string &Name)
{
    const fs::path dir = fs::temp_directory_path() / ("vorn_img_peel_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return (dir / Name).string();
}

// Rows are given top row first, as the file holds them.
void WritePng(const std::string &Path, int W, int H, bool Alpha, const std::vector<unsigned char> &Px)
{
    png_image img;
    std::memset(&img, 0, sizeof(img));
    img.version = PNG_IMAGE_VERSION;
    img.width = W;
    img.height = H;
    img.format = Alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&img, Path.c_str(), 0, Px.data(), 0, nullptr)) << Path;
}

// RGBA pixels, top row first.
std::vector<unsigned char> ReadPng(const std::string &Path, int &W, int &H)
{
    png_image img;
    std::memset(&img, 0, sizeof(img));
    img.version = PNG_IMAGE_VERSION;
    std::vector<unsigned char> px;
    if (!png_image_begin_read_from_file(&img, Path.c_str()))
        return px;
    img.format = PNG_FORMAT_RGBA;
    px.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr))
        px.clear();
    W = img.width;
    H = img.height;
    return px;
}

// Uniform grey input images of 32 x 32 pixels: every diffusion kernel turns
// mid-grey into black and white only, black on 1 - 128/255 of the pixels
// (within 2%), whether the palette or two levels a channel ask for it.
TEST(ImageDither, MidGreyBecomesHalfBlackInPaletteColoursOnly)
{
    const std::string in = Scratch("grey.png");
    WritePng(in, 32, 32, false, std::vector<unsigned char>(32 * 32 * 3, 128));
    const unsigned char bw[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    const double expected = 1.0 - 128.0 / 255.0;
    for (int kernel : {1, 2, 3, 0}) {
        for (bool palette : {true, false}) {
            const std::string out = Scratch("dithered.png");
            ASSERT_TRUE(palette ? VrnImgDitherImage3(in.c_str(), out.c_str(), 2, bw, kernel)
                                : VrnImgDitherImage2(in.c_str(), out.c_str(), 2, kernel, 0, nullptr));
            int w = 0, h = 0;
            const std::vector<unsigned char> px = ReadPng(out, w, h);
            ASSERT_EQ(px.size(), 32u * 32u * 4u);
            int black = 0;
            for (size_t i = 0; i < px.size(); i += 4) {
                ASSERT_TRUE(px[i] == px[i + 1] && px[i] == px[i + 2] && (px[i] == 0 || px[i] == 255))
                    << "kernel " << kernel << " pixel " << i / 4;
                black += px[i] == 0;
            }
            EXPECT_NEAR(black / 1024.0, expected, 0.02) << "kernel " << kernel << " palette " << palette;
        }
    }
}

// Three levels a channel are 0, 127 and 255 (127.5 truncated); diffusion
// keeps each channel's mean of a ramp within half a level step.
TEST(ImageDither, LevelsKeepTheMeanOfEveryChannel)
{
    const int w = 64, h = 16;
    std::vector<unsigned char> ramp(w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            ramp[(y * w + x) * 3] = static_cast<unsigned char>(4 * x);
            ramp[(y * w + x) * 3 + 1] = static_cast<unsigned char>(255 - 4 * x);
            ramp[(y * w + x) * 3 + 2] = 200;
        }
    const std::string in = Scratch("ramp.png"), out = Scratch("ramp3.png");
    WritePng(in, w, h, false, ramp);
    ASSERT_TRUE(VrnImgDitherImage2(in.c_str(), out.c_str(), 3, 1, 0, nullptr));
    int rw = 0, rh = 0;
    const std::vector<unsigned char> px = ReadPng(out, rw, rh);
    ASSERT_EQ(px.size(), static_cast<size_t>(w * h * 4));
    double sumIn[3] = {}, sumOut[3] = {};
    for (int i = 0; i < w * h; i++)
        for (int c = 0; c < 3; c++) {
            const int v = px[4 * i + c];
            ASSERT_TRUE(v == 0 || v == 127 || v == 255) << v;
            sumIn[c] += ramp[3 * i + c];
            sumOut[c] += v;
        }
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(sumOut[c] / (w * h), sumIn[c] / (w * h), 1.0) << "channel " << c;
}

TEST(ImageDither, MissingInputOrEmptyPaletteFails)
{
    const unsigned char bw[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    const std::string out = Scratch("never.png");
    EXPECT_FALSE(VrnImgDitherImage3(Scratch("missing.png").c_str(), out.c_str(), 2, bw, 1));
    EXPECT_FALSE(VrnImgDitherImage3(Scratch("missing.png").c_str(), out.c_str(), 0, bw, 1));
    EXPECT_FALSE(fs::exists(out));
}

// A 2 x 2 RGBA file: the reader keeps four bytes a pixel, rows from the
// bottom; the writer keeps alpha in PNG only when asked; colours are listed
// once each in the order they first appear, alpha counting.
TEST(WholeImages, AlphaIsReadWrittenAndCountedInColours)
{
    const std::vector<unsigned char> top = {10, 20, 30, 255, 40, 50, 60, 128};
    const std::vector<unsigned char> bottom = {10, 20, 30, 255, 10, 20, 30, 0};
    std::vector<unsigned char> file = top;
    file.insert(file.end(), bottom.begin(), bottom.end());
    const std::string in = Scratch("rgba.png");
    WritePng(in, 2, 2, true, file);

    int w = 0, h = 0, alpha = 0;
    unsigned char *px = VrnImgReadImage3(in.c_str(), &w, &h, &alpha);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(std::vector<unsigned char>(px, px + 8), bottom);
    EXPECT_EQ(std::vector<unsigned char>(px + 8, px + 16), top);

    int count = 0;
    unsigned char *colours = VrnImgGetColorsInImage(px, w, h, 1, &count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::vector<unsigned char>(colours, colours + 12),
              (std::vector<unsigned char>{10, 20, 30, 255, 10, 20, 30, 0, 40, 50, 60, 128}));
    VornFree(colours);

    for (int keep : {1, 0}) {
        const std::string out = Scratch(keep ? "kept.png" : "dropped.png");
        ASSERT_TRUE(VrnImgWriteImg(out.c_str(), px, w, h, keep));
        int rw = 0, rh = 0;
        const std::vector<unsigned char> back = ReadPng(out, rw, rh);
        ASSERT_EQ(back.size(), 16u);
        for (int i = 0; i < 4; i++) {
            const unsigned char *want = i < 2 ? &top[4 * i] : &bottom[4 * (i - 2)];
            for (int c = 0; c < 3; c++)
                EXPECT_EQ(back[4 * i + c], want[c]);
            EXPECT_EQ(back[4 * i + 3], keep ? want[3] : 255) << "pixel " << i;
        }
    }
    VornFree(px);
    EXPECT_FALSE(VrnImgWriteImg(fs::temp_directory_path().c_str(), bottom.data(), 1, 1, 0));
}

VPObjectStruct *Quads(const std::vector<std::array<VornVecType, 4>> &Quads)
{
    VPPolygonStruct *pl = nullptr;
    for (const auto &q : Quads)
        pl = PrimGenPolygon4Vrtx(q[0], q[1], q[2], q[3], nullptr, nullptr, pl);
    return VPGenPOLYObject(pl);
}

// Three squares over [0, 1]^2 at z = 1, 0.25 and 0 and a plane z = x: every
// pixel centre crosses four surfaces, sorted nearest first (depth 0 at the
// box's top z = 1, 1 at z = 0, a reached pixel kept below 1). The second
// layer is the plane where it is above z = 0.25, that square elsewhere.
TEST(DepthPeel, LayersAreTheSortedDepthsOfEveryPixel)
{
    VPObjectStruct *obj = Quads({{{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
                                 {{{0, 0, 0.25}, {1, 0, 0.25}, {1, 1, 0.25}, {0, 1, 0.25}}},
                                 {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
                                 {{{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}}}});
    GMZPeelLayerStruct *layers = GMOglZPeel(obj, 16);
    ASSERT_NE(layers, nullptr);
    std::vector<const GMZPeelLayerStruct *> all;
    for (const GMZPeelLayerStruct *l = layers; l != nullptr; l = l->Pnext)
        all.push_back(l);
    ASSERT_EQ(all.size(), 4u);
    const float below1 = std::nextafter(1.0f, 0.0f);
    for (int j = 0; j < 16; j++)
        for (int i = 0; i < 16; i++) {
            const double x = (i + 0.5) / 16;
            std::vector<double> want = {0.0, 1.0 - x, 0.75, below1};
            std::sort(want.begin(), want.end());
            for (size_t k = 0; k < 4; k++) {
                EXPECT_EQ(all[k]->Width, 16);
                EXPECT_NEAR(all[k]->Depth[j * 16 + i], want[k], 1e-6) << i << " " << j << " " << k;
            }
        }
    // The plane's layer made back into a mesh: z = x at every vertex.
    GMBBBboxStruct box = {};
    box.Min[0] = box.Min[1] = 0.0;
    box.Max[0] = box.Max[1] = 1.0;
    VPObjectStruct *mesh = GMOglZPeelTesselate(all[1], &box, 1);
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->ObjName, "peel1");
    int triangles = 0;
    for (const VPPolygonStruct *p = mesh->U.Pl; p != nullptr; p = p->Pnext, triangles++)
        for (const VPVertexStruct *v = p->PVertex; v != nullptr; v = v->Pnext)
            EXPECT_NEAR(v->Coord[2], std::max(0.25, v->Coord[0]), 1e-6);
    EXPECT_EQ(triangles, 2 * 15 * 15);
    VPFreeObject(mesh);
    GMZPeelFreeList(layers);
    VPFreeObject(obj);
}

// Pixel centres on the diagonal two triangles share are drawn once: one
// layer, not two; and nothing in view is reported and gives no layers.
TEST(DepthPeel, SharedEdgesAreDrawnOnce)
{
    const VornVecType a = {0, 0, 0}, b = {1, 0, 0}, c = {1, 1, 1}, d = {0, 1, 0};
    VPPolygonStruct *pl = PrimGenPolygon3Vrtx(a, b, c, nullptr, nullptr, nullptr);
    pl = PrimGenPolygon3Vrtx(a, c, d, nullptr, nullptr, pl);
    VPObjectStruct *obj = VPGenPOLYObject(pl);
    GMZPeelLayerStruct *layers = GMOglZPeel(obj, 8);
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->Pnext, nullptr);
    for (int i = 0; i < 64; i++)
        EXPECT_LT(layers->Depth[i], 1.0f) << i;
    GMZPeelFreeList(layers);
    VPFreeObject(obj);

    VPObjectStruct *none = VPGenPOLYObject(nullptr);
    EXPECT_EQ(GMOglZPeel(none, 8), nullptr);
    VPFreeObject(none);
}

// A sphere of radius 2 (the freeform, tessellated): two layers; at the
// centre pixel (odd resolution, so its centre is on the axis) the top is at
// depth 0 and the bottom at 1, off the axis at the sphere's heights.
TEST(DepthPeel, SphereGivesItsTwoHemispheres)
{
    const VornVecType centre = {0, 0, 0};
    VPObjectStruct *sphere = PrimGenSPHEREObject(centre, 2.0);
    ASSERT_NE(sphere, nullptr);
    GMZPeelLayerStruct *layers = GMOglZPeel(sphere, 65);
    ASSERT_NE(layers, nullptr);
    ASSERT_NE(layers->Pnext, nullptr);
    EXPECT_EQ(layers->Pnext->Pnext, nullptr);
    const GMZPeelLayerStruct *bottom = layers->Pnext;
    EXPECT_NEAR(layers->Depth[32 * 65 + 32], 0.0, 0.01);
    EXPECT_NEAR(bottom->Depth[32 * 65 + 32], 1.0, 0.01);
    // Pixel (48, 32): x = -2 + 48.5 * 4 / 65, z = +-sqrt(4 - x^2). The
    // tessellation lies inside the sphere, within its chords' sag (below
    // 0.04, 0.01 in depth) of it.
    const double x = -2.0 + 48.5 * 4.0 / 65.0, z = std::sqrt(4.0 - x * x);
    EXPECT_GE(layers->Depth[32 * 65 + 48], (2.0 - z) / 4.0 - 1e-6);
    EXPECT_LE(layers->Depth[32 * 65 + 48], (2.0 - z) / 4.0 + 0.01);
    EXPECT_LE(bottom->Depth[32 * 65 + 48], (2.0 + z) / 4.0 + 1e-6);
    EXPECT_GE(bottom->Depth[32 * 65 + 48], (2.0 + z) / 4.0 - 0.01);
    // Corners lie outside the disc: no layer reaches them.
    EXPECT_EQ(layers->Depth[0], 1.0f);
    GMZPeelFreeList(layers);
    VPFreeObject(sphere);
}

// The combinatorial choice is the same on every call: lines to the far
// edges of the images once read past them (the first call and later ones,
// with other memory beyond, chose different wires).
TEST(WireDither, CombinatorialChoiceIsTheSameOnEveryCall)
{
    const int w = 6, h = 5;
    std::vector<unsigned char> g1(w * h), g2(w * h), rgb1(w * h * 3), rgb2(w * h * 3);
    for (int i = 0; i < w * h; i++) {
        g1[i] = static_cast<unsigned char>((i * 37) % 256);
        g2[i] = static_cast<unsigned char>((i * 53 + 40) % 256);
        for (int c = 0; c < 3; c++) {
            rgb1[3 * i + c] = g1[i];
            rgb2[3 * i + c] = g2[i];
        }
    }
    VornImgPrcssImgStruct a = {w, h, 1, g1.data()}, b = {w, h, 1, g2.data()};
    VornImgPrcssImgStruct ca = {w, h, 3, rgb1.data()}, cb = {w, h, 3, rgb2.data()};
    VPObjectStruct *grey = UserWDDitherCombiBW(&a, &b, 4, 12, 0.5f, nullptr, nullptr, 1, 1, 0);
    VPObjectStruct *colour = UserWDDitherCombiRGB(&ca, &cb, 4, 12, 0.5f, nullptr, nullptr, 1, 1, 0);
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(colour, nullptr);
    // Equal channels: every channel's wires are the grey ones.
    for (int c = 0; c < 3; c++) {
        const VPPolygonStruct *p = grey->U.Pl, *q = VPListObjectGet(colour, c)->U.Pl;
        for (; p != nullptr && q != nullptr; p = p->Pnext, q = q->Pnext)
            for (int k = 0; k < 3; k++) {
                EXPECT_EQ(p->PVertex->Coord[k], q->PVertex->Coord[k]) << c;
                EXPECT_EQ(p->PVertex->Pnext->Coord[k], q->PVertex->Pnext->Coord[k]) << c;
            }
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(q, nullptr);
    }
    VPFreeObject(grey);
    VPFreeObject(colour);
}

// Colour by subtraction: each channel's wires are those the grey form
// chooses for that channel alone (seeded Seed + channel), in the ink
// absorbing it, and each channel of a shadow is that channel's own shadow.
TEST(WireDither, ColourDithersEachChannelInItsInk)
{
    const int w = 6, h = 5;
    std::vector<unsigned char> rgb1(w * h * 3), rgb2(w * h * 3);
    for (int i = 0; i < w * h; i++)
        for (int c = 0; c < 3; c++) {
            rgb1[3 * i + c] = static_cast<unsigned char>((i * 37 + c * 91) % 256);
            rgb2[3 * i + c] = static_cast<unsigned char>((i * 53 + c * 17 + 40) % 256);
        }
    VornImgPrcssImgStruct img1 = {w, h, 3, rgb1.data()}, img2 = {w, h, 3, rgb2.data()};
    VornImgPrcssImgStruct *out1 = nullptr, *out2 = nullptr;
    VPObjectStruct *wires = UserWDDitherStochasticRGB(&img1, &img2, 4, 40, 9, 0.5f, &out1, &out2,
                                                      1.0f, 1.0f, 1, 0.0f);
    ASSERT_NE(wires, nullptr);
    ASSERT_NE(out1, nullptr);
    ASSERT_NE(out2, nullptr);
    EXPECT_EQ(out1->NumChannels, 3);
    const int inks[3][3] = {{0, 255, 255}, {255, 0, 255}, {255, 255, 0}};
    for (int c = 0; c < 3; c++) {
        std::vector<unsigned char> g1(w * h), g2(w * h);
        for (int i = 0; i < w * h; i++) {
            g1[i] = rgb1[3 * i + c];
            g2[i] = rgb2[3 * i + c];
        }
        VornImgPrcssImgStruct grey1 = {w, h, 1, g1.data()}, grey2 = {w, h, 1, g2.data()};
        VornImgPrcssImgStruct *p1 = nullptr, *p2 = nullptr;
        VPObjectStruct *grey = UserWDDitherStochasticBW(&grey1, &grey2, 4, 40, 9 + c, 0.5f, &p1, &p2,
                                                        1.0f, 1.0f, 1, 0.0f);
        ASSERT_NE(grey, nullptr);
        const VPObjectStruct *mine = VPListObjectGet(wires, c);
        ASSERT_NE(mine, nullptr);
        int r = -1, g = -1, b = -1;
        ASSERT_TRUE(AttrIDGetObjectRGBColor(mine, &r, &g, &b));
        EXPECT_EQ(r, inks[c][0]);
        EXPECT_EQ(g, inks[c][1]);
        EXPECT_EQ(b, inks[c][2]);
        const VPPolygonStruct *a = mine->U.Pl, *e = grey->U.Pl;
        for (; a != nullptr && e != nullptr; a = a->Pnext, e = e->Pnext)
            for (int k = 0; k < 3; k++) {
                EXPECT_EQ(a->PVertex->Coord[k], e->PVertex->Coord[k]);
                EXPECT_EQ(a->PVertex->Pnext->Coord[k], e->PVertex->Pnext->Coord[k]);
            }
        EXPECT_EQ(a, nullptr);
        EXPECT_EQ(e, nullptr);
        for (int i = 0; i < w * h; i++) {
            EXPECT_EQ(out1->Pixels[3 * i + c], p1->Pixels[i]) << c << " " << i;
            EXPECT_EQ(out2->Pixels[3 * i + c], p2->Pixels[i]) << c << " " << i;
        }
        VornImgPrcssDeleteImg(p1);
        VornImgPrcssDeleteImg(p2);
        VPFreeObject(grey);
    }
    VornImgPrcssDeleteImg(out1);
    VornImgPrcssDeleteImg(out2);
    VPFreeObject(wires);
}

} // namespace
