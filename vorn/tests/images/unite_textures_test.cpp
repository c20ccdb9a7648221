// Textures united: the united image holds every texture in its place, and
// a vertex's new coordinates pick in it the colour its old ones picked in
// its own texture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "attr.h"
#include "attr_object_get.h"
#include "geom_textures.h"
#include "img_rgb.h"
#include "vp.h"

namespace
{

namespace fs = std::filesystem;

std::string TexScratch(const std::string &Name)
{
    const fs::path dir = fs::temp_directory_path() / ("vorn_unite_tex_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return (dir / Name).string();
}

// A text PPM, rows top first.
std::string Ppm(const std::string &Name, int W, int H, const std::string &Pixels)
{
    const std::string path = TexScratch(Name);
    std::ofstream(path) << "P3 " << W << " " << H << " 255\n" << Pixels << "\n";
    return path;
}

// A unit quad whose corners carry texture coordinates (0, 0) ... (1, 1).
VPObjectStruct *Quad(double X, const std::string &Texture)
{
    const double c[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    VPVertexStruct *first = nullptr;
    for (int k = 3; k >= 0; k--) {
        first = VPAllocVertex2(first);
        first->Coord[0] = X + c[k][0];
        first->Coord[1] = c[k][1];
        first->Coord[2] = 0;
        AttrIDSetUVAttrib(&first->Attr, VORN_ATTR_ID_VERTEX_UV, c[k][0], c[k][1]);
    }
    VPObjectStruct *obj = VPGenPOLYObject(VPAllocPolygon(0, first, nullptr));
    if (!Texture.empty())
        AttrSetObjectStrAttrib(obj, "ptexture", Texture.c_str());
    return obj;
}

TEST(UniteTextures, ImagesSideBySideAndCoordinatesMapped)
{
    // a: 2 x 2 (top row red green, bottom row blue white); b: 1 x 3.
    const std::string a = Ppm("a.ppm", 2, 2, "255 0 0 0 255 0 0 0 255 255 255 255");
    const std::string b = Ppm("b.ppm", 1, 3, "10 20 30 40 50 60 70 80 90");
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VPListObjectInsert(list, 0, Quad(0, a));
    VPListObjectInsert(list, 1, Quad(2, ""));
    VPListObjectInsert(list, 2, Quad(4, b + ", S 1 1"));
    VPListObjectInsert(list, 3, nullptr);
    const std::string out = TexScratch("united.png");
    VPObjectStruct *united = GMUniteTextures(list, out.c_str());
    ASSERT_NE(united, nullptr);

    int w = 0, h = 0, alpha = 0;
    unsigned char *px = VrnImgReadImage3(out.c_str(), &w, &h, &alpha);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 3);
    const int stride = alpha ? 4 : 3;
    auto at = [&](int X, int Y) { // rows from the bottom
        const unsigned char *p = px + (Y * w + X) * stride;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // a at x = 0..1, bottoms aligned; b at x = 2; above a is black.
    EXPECT_EQ(at(0, 0), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(at(1, 0), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(at(0, 1), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(at(1, 1), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(at(0, 2), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(at(2, 0), (std::array<int, 3>{70, 80, 90}));
    EXPECT_EQ(at(2, 2), (std::array<int, 3>{10, 20, 30}));

    // Each textured quad now names the united image; its corners span its
    // image's place: a [0, 2/3] x [0, 2/3], b [2/3, 1] x [0, 1].
    const double span[3][4] = {{0, 2.0 / 3, 0, 2.0 / 3}, {-1, -1, -1, -1}, {2.0 / 3, 1, 0, 1}};
    for (int m = 0; m < 3; m++) {
        const VPObjectStruct *q = VPListObjectGet(united, m);
        ASSERT_NE(q, nullptr);
        const char *tex = AttrGetObjectStrAttrib(q, "ptexture");
        if (m == 1) {
            EXPECT_EQ(tex, nullptr);
            continue;
        }
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(std::string(tex), out);
        int k = 0;
        const double c[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const VPVertexStruct *v = q->U.Pl->PVertex; v != nullptr; v = v->Pnext, k++) {
            const float *uv = AttrIDGetUVAttrib(v->Attr, VORN_ATTR_ID_VERTEX_UV);
            ASSERT_NE(uv, nullptr);
            EXPECT_NEAR(uv[0], span[m][0] + c[k][0] * (span[m][1] - span[m][0]), 1e-6);
            EXPECT_NEAR(uv[1], span[m][2] + c[k][1] * (span[m][3] - span[m][2]), 1e-6);
        }
    }
    VornFree(px);
    VPFreeObject(united);

    // Nothing textured, or a texture that does not read.
    VPObjectStruct *plain = Quad(0, "");
    EXPECT_EQ(GMUniteTextures(plain, out.c_str()), nullptr);
    VPFreeObject(plain);
    VPObjectStruct *missing = Quad(0, TexScratch("missing.ppm"));
    EXPECT_EQ(GMUniteTextures(missing, out.c_str()), nullptr);
    VPFreeObject(missing);
    VPFreeObject(list);
}

} // namespace
