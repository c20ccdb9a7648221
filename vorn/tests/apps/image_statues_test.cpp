// Statues from images: every pixel of every view sees exactly one cell, the
// cells' plates and blobs are sized by their pixels, and the points of a
// pixel statue project onto the views' set pixels.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "attr.h"
#include "prim.h"
#include "user_statues.h"
#include "vp.h"

namespace {

namespace fs = std::filesystem;

// A binary PPM of N x N grey pixels, Grey(x, y) with y = 0 the bottom row.
std::string WriteImage(const std::string &Name, int N, const std::function<int(int, int)> &Grey)
{
    // The process id keeps test programs running at the same time from overwriting each other's
    // images. Within one process, reusing a Name replaces the earlier file.
    const fs::path dir = fs::temp_directory_path() / ("vorn_statues_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / Name).string();
    FILE *f = std::fopen(path.c_str(), "wb");
    std::fprintf(f, "P6\n%d %d\n255\n", N, N);
    // PPM stores the top row first, so counting down puts y = 0 at the bottom of the picture.
    for (int y = N - 1; y >= 0; --y)
        for (int x = 0; x < N; ++x) {
            const unsigned char g = static_cast<unsigned char>(Grey(x, y));
            const unsigned char rgb[3] = {g, g, g};
            std::fwrite(rgb, 1, 3, f);
        }
    std::fclose(f);
    return path;
}

// Collects a list object's members by index until the lookup gives null; a null list gives an
// empty vector. The pointers still belong to the list and must not be used after it is freed.
std::vector<const VPObjectStruct *> Members(const VPObjectStruct *List)
{
    std::vector<const VPObjectStruct *> out;
    for (int i = 0; List != nullptr && VPListObjectGet(List, i) != nullptr; ++i)
        out.push_back(VPListObjectGet(List, i));
    return out;
}

// Bounds start inverted, so the first vertex replaces both. Cell takes the floor of the middle,
// which makes the index independent of how far a plate has shrunk: 2 to 3 and 2.495 to 2.505 both
// give cell 2. It holds for cells of size 1 only.
struct Box {
    double Min[3] = {1e30, 1e30, 1e30}, Max[3] = {-1e30, -1e30, -1e30};
    double Size(int C) const { return Max[C] - Min[C]; }
    int Cell(int C) const { return static_cast<int>(std::floor((Min[C] + Max[C]) / 2)); }
};

Box BoxOf(const VPObjectStruct *Obj)
{
    Box b;
    for (const VPPolygonStruct *p = Obj->U.Pl; p != nullptr; p = p->Pnext)
        for (const VPVertexStruct *v = p->PVertex; v != nullptr; v = v->Pnext) {
            for (int c = 0; c < 3; ++c) {
                b.Min[c] = std::min(b.Min[c], v->Coord[c]);
                b.Max[c] = std::max(b.Max[c], v->Coord[c]);
            }
            // Vertex lists may be closed rings or end in null; this test ends the walk for a ring,
            // the loop condition for the other.
            if (v->Pnext == p->PVertex)
                break;
        }
    return b;
}

TEST(ImageStatues, EachPixelOfTwoViewsSeesOneCrossSizedByIt)
{
    // Front: the left half white; side: white below row 2, grey above.
    const std::string front = WriteImage("front.ppm", 16, [](int X, int) { return X < 8 ? 255 : 0; });
    const std::string side = WriteImage("side.ppm", 16, [](int, int Y) { return Y < 8 ? 255 : 102; });
    for (const int spread : {0, 1, 3, 6, 7}) {
        // The 4 after the spread is the number of cells along a side, so each view has 4 x 4
        // pixels and each of these covers 4 x 4 pixels of the 16 x 16 file.
        VPObjectStruct *statue =
            UserMake3DStatueFrom2Images(front.c_str(), side.c_str(), 0, nullptr, spread, 0, 4, 0, 1.0, 0.01, 1.0);
        ASSERT_NE(statue, nullptr) << spread;
        const auto cells = Members(statue);
        ASSERT_EQ(cells.size(), 16u);
        std::set<std::pair<int, int>> seenFront, seenSide;
        for (const VPObjectStruct *cell : cells) {
            const auto plates = Members(cell);
            ASSERT_EQ(plates.size(), 2u);
            const Box a = BoxOf(plates[0]), b = BoxOf(plates[1]);
            EXPECT_NEAR(a.Size(1), 0, 1e-12) << "the first faces Y";
            EXPECT_NEAR(b.Size(0), 0, 1e-12) << "the second faces X";
            const int i = a.Cell(0), j = b.Cell(1), k = a.Cell(2);
            // Both views look horizontally, so the two plates of a cell must lie at the same
            // height.
            EXPECT_EQ(b.Cell(2), k);
            seenFront.insert({i, k});
            seenSide.insert({j, k});
            // File columns 0 to 7 are white and become cells 0 and 1. White gives the full size 1,
            // while black stops at the smallest size 0.01 instead of vanishing.
            EXPECT_NEAR(a.Size(0), i < 2 ? 1.0 : 0.01, 1e-12);
            // Grey 102 gives 102/255 = 0.4 of the cell for the upper two rows.
            EXPECT_NEAR(b.Size(1), k < 2 ? 1.0 : 0.4, 1e-12);
        }
        // Sixteen cells giving sixteen different pairs means that no pixel of the view is seen
        // twice and none is left out.
        EXPECT_EQ(seenFront.size(), 16u);
        EXPECT_EQ(seenSide.size(), 16u);
        VPFreeObject(statue);
    }
}

TEST(ImageStatues, ThreeViewsMakeALatinSquareAndABlobTakesTheSizes)
{
    const std::string white = WriteImage("white.ppm", 8, [](int, int) { return 255; });
    const std::string grey = WriteImage("grey.ppm", 8, [](int, int) { return 51; });
    VPObjectStruct *statue = UserMake3DStatueFrom3Images(white.c_str(), grey.c_str(), white.c_str(), 0, nullptr, 1,
                                                         0, 4, 0, 1.0, 0.01, 2.0);
    ASSERT_NE(statue, nullptr);
    const auto cells = Members(statue);
    ASSERT_EQ(cells.size(), 16u);
    std::set<std::pair<int, int>> xz, yz, xy;
    for (const VPObjectStruct *cell : cells) {
        const auto plates = Members(cell);
        ASSERT_EQ(plates.size(), 3u);
        const Box a = BoxOf(plates[0]), b = BoxOf(plates[1]), c = BoxOf(plates[2]);
        // Cells are 2 wide here because of the last argument, so Box::Cell does not apply. The
        // middle is half the sum and the index half the middle, hence the 4: a plate from 2 to 4
        // gives 6/4, cell 1.
        const int i = static_cast<int>(std::floor((a.Min[0] + a.Max[0]) / 4));
        const int j = static_cast<int>(std::floor((b.Min[1] + b.Max[1]) / 4));
        const int k = static_cast<int>(std::floor((a.Min[2] + a.Max[2]) / 4));
        xz.insert({i, k});
        yz.insert({j, k});
        xy.insert({i, j});
        EXPECT_NEAR(a.Size(0), 2.0, 1e-12);
        // Grey 51 is 0.2 of full brightness, times the cell size 2.
        EXPECT_NEAR(b.Size(1), 0.4, 1e-12);
        EXPECT_NEAR(c.Size(2), 0, 1e-12) << "the third faces Z";
    }
    // With 16 different pairs in each of the three planes, any two indices of a cell settle the
    // third, which is the Latin square property.
    EXPECT_EQ(xz.size(), 16u);
    EXPECT_EQ(yz.size(), 16u);
    EXPECT_EQ(xy.size(), 16u);
    VPFreeObject(statue);

    // A unit cube blob: X by the front's size, Y by the side's, Z the smaller.
    const double corner[3] = {-0.5, -0.5, -0.5};
    VPObjectStruct *cube = PrimGenBOXObject(corner, 1, 1, 1);
    ASSERT_NE(cube, nullptr);
    VPObjectStruct *blobs =
        UserMake3DStatueFrom2Images(white.c_str(), grey.c_str(), 0, cube, 1, 0, 4, 0, 1.0, 0.01, 1.0);
    ASSERT_NE(blobs, nullptr);
    // With a blob, a member of the statue is the scaled blob itself and not a list of plates, so
    // it is measured directly.
    for (const VPObjectStruct *cell : Members(blobs)) {
        const Box b = BoxOf(cell);
        EXPECT_NEAR(b.Size(0), 1.0, 1e-12);
        EXPECT_NEAR(b.Size(1), 0.2, 1e-12);
        EXPECT_NEAR(b.Size(2), 0.2, 1e-12);
    }
    VPFreeObject(blobs);
    // The blob stays with the caller and is freed apart from the statue made from it.
    VPFreeObject(cube);
}

TEST(ImageStatues, PlatesTakeTheirPixelsGreyOrImageCoordinates)
{
    // Grey levels 0, 64, 128, 192 across the front's columns.
    const std::string front = WriteImage("ramp.ppm", 4, [](int X, int) { return 64 * X; });
    const std::string side = WriteImage("plain.ppm", 4, [](int, int) { return 255; });
    for (const int texture : {0, 1}) {
        // Four cells along a side match the 4 x 4 image, so each cell stands for exactly one pixel
        // and its grey can be compared without averaging.
        VPObjectStruct *statue =
            UserMake3DStatueFrom2Images(front.c_str(), side.c_str(), texture, nullptr, 1, 1, 4, 0, 1, 0.01, 1);
        ASSERT_NE(statue, nullptr);
        for (const VPObjectStruct *cell : Members(statue)) {
            // The first plate belongs to the front view, the one with the ramp; the side view is
            // plain white.
            const VPObjectStruct *plate = Members(cell)[0];
            const Box b = BoxOf(plate);
            const int i = b.Cell(0), k = b.Cell(2);
            if (texture) {
                const VPVertexStruct *v = plate->U.Pl->PVertex;
                const float *uv = AttrIDGetUVAttrib(v->Attr, VORN_ATTR_ID_VERTEX_UV);
                ASSERT_NE(uv, nullptr);
                // Image coordinates point at the pixel's middle: column 1 of 4 gives 1.5/4 =
                // 0.375. They are stored as floats, hence the wider tolerance.
                EXPECT_NEAR(uv[0], (i + 0.5) / 4, 1e-6);
                EXPECT_NEAR(uv[1], (k + 0.5) / 4, 1e-6);
            } else {
                int r, g, bl;
                ASSERT_TRUE(AttrIDGetObjectRGBColor(plate, &r, &g, &bl));
                EXPECT_EQ(r, 64 * i);
                EXPECT_EQ(g, 64 * i);
                EXPECT_EQ(bl, 64 * i);
            }
        }
        VPFreeObject(statue);
    }
}

TEST(ImageStatues, ImagesThatAreNotSquareOrDoNotReadGiveNothing)
{
    const std::string white = WriteImage("white4.ppm", 4, [](int, int) { return 255; });
    // Placed beside white4.ppm because WriteImage has already created that directory.
    const fs::path wide = fs::path(white).parent_path() / "wide.ppm";
    FILE *f = std::fopen(wide.c_str(), "wb");
    std::fprintf(f, "P6\n4 2\n255\n");
    // 4 x 2 pixels of 3 bytes fill the file completely, so its shape is the reason for the refusal
    // and not missing data.
    const unsigned char px[24] = {};
    std::fwrite(px, 1, 24, f);
    std::fclose(f);
    EXPECT_EQ(UserMake3DStatueFrom2Images(white.c_str(), wide.c_str(), 0, nullptr, 1, 0, 4, 0, 1, 0.01, 1), nullptr);
    EXPECT_EQ(UserMake3DStatueFrom2Images(white.c_str(), "/no/such.ppm", 0, nullptr, 1, 0, 4, 0, 1, 0.01, 1),
              nullptr);
    EXPECT_EQ(UserMake3DStatueFrom2Images(white.c_str(), white.c_str(), 0, nullptr, 1, 0, 2, 0, 1, 0.01, 1), nullptr)
        << "resolution below 3";
    const std::string eight = WriteImage("white8.ppm", 8, [](int, int) { return 255; });
    // Starts at -1 so that the 0 expected below can only have been written by the call.
    int count = -1;
    EXPECT_EQ(User3DDither2Images(white.c_str(), eight.c_str(), 2, 100, 0, 1, 0, 0, &count), nullptr)
        << "different sizes";
    EXPECT_EQ(count, 0);
}

// The set (column, row) pixels of a black and white image.
std::set<std::pair<int, int>> SetPixels(int N, const std::function<bool(int, int)> &On)
{
    // A set drops duplicates and order, so it can be compared directly with the projected points,
    // of which several may fall on one pixel.
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (On(x, y))
                out.insert({x, y});
    return out;
}

TEST(PixelStatues, PointsProjectOntoTheSetPixelsOfEachView)
{
    // Black and white: dithering keeps them as they are. Every row of the
    // front has a set pixel where the side has one.
    const int n = 12;
    // The X == Y term gives each row a set pixel, and sideOn sets three per row, at most columns 5
    // to 7 in row 11. A point at some height needs a set pixel in both views, so an empty row in
    // just one of them would make the expected sets unreachable.
    auto frontOn = [](int X, int Y) { return (X + Y) % 3 == 0 || X == Y; };
    auto sideOn = [](int X, int Y) { return X >= Y / 2 && X < Y / 2 + 3; };
    auto topOn = [](int, int) { return true; };
    const std::string front = WriteImage("pf.ppm", n, [&](int X, int Y) { return frontOn(X, Y) ? 255 : 0; });
    const std::string side = WriteImage("ps.ppm", n, [&](int X, int Y) { return sideOn(X, Y) ? 255 : 0; });
    const std::string top = WriteImage("pt.ppm", n, [&](int X, int Y) { return topOn(X, Y) ? 255 : 0; });
    // The projections have to come out the same whether this argument is above or below the
    // image's 12 pixels.
    for (const int width : {100, 4}) {
        for (const int views : {2, 3}) {
            int count = 0;
            VPObjectStruct *pts = views == 2 ? User3DDither2Images(front.c_str(), side.c_str(), 3, width, 0, 1, 0, 0,
                                                                    &count)
                                             : User3DDither3Images(front.c_str(), side.c_str(), top.c_str(), 4, width,
                                                                    0, 1, 1, 0, &count);
            ASSERT_NE(pts, nullptr);
            ASSERT_TRUE(VP_IS_POINTLIST_OBJ(pts));
            std::set<std::pair<int, int>> xz, yz, xy;
            int listed = 0;
            for (const VPVertexStruct *v = pts->U.Pl->PVertex; v != nullptr; v = v->Pnext, ++listed) {
                // Points sit at pixel middles with positive coordinates, so truncation gives the
                // pixel index: 3.5 becomes 3.
                const int x = static_cast<int>(v->Coord[0]), y = static_cast<int>(v->Coord[1]),
                          z = static_cast<int>(v->Coord[2]);
                EXPECT_NEAR(v->Coord[0] - x, 0.5, 1e-12);
                xz.insert({x, z});
                yz.insert({y, z});
                xy.insert({x, y});
            }
            EXPECT_EQ(listed, count);
            // Equality checks both directions: each set pixel is covered by some point, and no
            // point falls on an unset one.
            EXPECT_EQ(xz, SetPixels(n, frontOn)) << views << " " << width;
            EXPECT_EQ(yz, SetPixels(n, sideOn)) << views << " " << width;
            VPFreeObject(pts);
        }
    }
}

} // namespace
