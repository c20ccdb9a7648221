// The drop masks and the height grid: masks read from images written here
// (crop, weights, orientation, failures), vertex positions and sizes, drops
// at the border, bounds, the tile rows a drop rebuilds, and a full object
// saved to a file and read back into a new grid.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <cstring>
#include <vector>

#include "KelmoDllSandArtGrid.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "SandArtTestSupport.h"
#include "Shared/SandArtMask.h"
#include "prim.h"
#include "vp.h"

namespace
{

// The grids here take this as their default colour, the one a vertex shows before sand has
// coloured it; the undo test expects it back.
const VrnDspRGBColorStruct kWhite(255, 255, 255, 0, 1);
const VrnDspRGBColorStruct kRed(200, 0, 0, 0, 1);

// A mask of (XRes + 1) x (YRes + 1) pixels, each weighing W.
std::unique_ptr<VrnMdlrSandArtMaskClass> Flat(int XRes, int YRes, float W)
{
    // The mask takes its highest indices, not its counts, so the loops below run up to and
    // including them: Flat(0, 0, W) is a single pixel and Flat(4, 4, W) has 25.
    auto mask = std::make_unique<VrnMdlrSandArtMaskClass>(XRes, YRes);
    for (int r = 0; r <= YRes; r++)
        for (int c = 0; c <= XRes; c++)
            mask->GetWeights()[r][c] = W;
    return mask;
}

class SandMaskGrid : public ::testing::Test
{
  protected:
    // Declared first, so it is built before the scratch folder and destroyed after it. GoogleTest
    // makes a new fixture for each test, so messages counted in one test don't include those of
    // another.
    KelmoPluginHarness Host; // the services the units call
    SandScratch Dir;
};

TEST_F(SandMaskGrid, DiscIsCutToItsBoxWithWeightsFromBrightness)
{
    // A white disc of radius 6 about (12, 12) on black.
    auto inside = [](int c, int r) { return (c - 12) * (c - 12) + (r - 12) * (r - 12) <= 36; };
    const std::string file = SandWritePpm(Dir.Path("disc.ppm"), 25, 25, [&](int c, int r) { return inside(c, r) ? 255 : 0; });
    VrnMdlrSandArtMaskClass mask(file.c_str());
    ASSERT_EQ(mask.GetXRes(), 12); // columns 6 .. 18
    ASSERT_EQ(mask.GetYRes(), 12);
    // Mask pixel (c, r) is picture pixel (c + 6, r + 6). White gives 255 / 25500 = 0.01, and the
    // corners of the box that lie outside the disc stay at 0.
    for (int r = 0; r <= 12; r++)
        for (int c = 0; c <= 12; c++)
            EXPECT_FLOAT_EQ(mask.GetWeights()[r][c], inside(c + 6, r + 6) ? 0.01f : 0.0f) << c << "," << r;
}

TEST_F(SandMaskGrid, DarkRowsAtTopAndBottomGoAndTheTopStaysFirst)
{
    // 3 dark rows, 4 rows of growing brightness, 5 dark rows.
    const std::string file = SandWritePpm(Dir.Path("rows.ppm"), 10, 12, [](int, int r) {
        // Grey 2 is not quite black and still has to count as dark. The four bright rows are 50,
        // 90, 130 and 170, all different, so a mask read upside down would fail the comparison
        // below.
        return r < 3 || r >= 7 ? 2 : 50 + 40 * (r - 3);
    });
    VrnMdlrSandArtMaskClass mask(file.c_str());
    ASSERT_EQ(mask.GetYRes(), 3);
    // Each column holds bright pixels, so none is cut: ten columns give a highest index of 9.
    ASSERT_EQ(mask.GetXRes(), 9);
    for (int r = 0; r <= 3; r++)
        EXPECT_FLOAT_EQ(mask.GetWeights()[r][4], static_cast<float>((50 + 40 * r) / 25500.0)) << r;
}

TEST_F(SandMaskGrid, UnreadableAndDarkImagesGiveMasksThatDropNothing)
{
    const std::string missing = Dir.Path("none.ppm");
    // A file that can't be read leaves one pixel of weight 0, so the mask can still be indexed and
    // dropped.
    VrnMdlrSandArtMaskClass unread(missing.c_str());
    EXPECT_EQ(unread.GetXRes(), 0);
    EXPECT_EQ(unread.GetYRes(), 0);
    EXPECT_FLOAT_EQ(unread.GetWeights()[0][0], 0.0f);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Failed to read mask image \"" + missing + "\"."));

    // The temporary path string lives until the end of this statement, long enough for the
    // constructor to read the file.
    VrnMdlrSandArtMaskClass dark(SandWritePpm(Dir.Path("dark.ppm"), 8, 8, [](int, int) { return 2; }).c_str());
    // Here -1 means no rows at all: a loop up to and including YRes does not run, and the weights
    // must not be indexed.
    EXPECT_EQ(dark.GetYRes(), -1);
    VrnMdlrSandArtGridClass grid(2, 30, 30, 10, kWhite, nullptr);
    for (const VrnMdlrSandArtMaskClass *m : {&unread, &dark})
        grid.DropMask(*m, 15, 15, 0, 1.0f, kRed, nullptr, nullptr);
    for (int j = 0; j <= 30; j++)
        for (int i = 0; i <= 30; i++)
            ASSERT_EQ(grid.Cell(i, j).Height, 0.0f);
}

TEST_F(SandMaskGrid, VertexPositionsAndSizes)
{
    struct Case {
        int XRes, YRes, XSize, YSize, Col, Row;
        double X, Y;
    };
    // The shorter side is 2 units and the longer one follows the resolution, so 100 by 50 cells
    // measure 4 by 2. The origin is the middle and row 0 has the largest Y: column 25, row 10 of
    // 50 lies at X = -1 + 25 * 2 / 50 = 0 and Y = 1 - 10 * 2 / 50 = 0.6.
    const Case cases[] = {
        {50, 50, 2, 2, 0, 0, -1, 1},
        {50, 50, 2, 2, 50, 50, 1, -1},
        {50, 50, 2, 2, 25, 10, 0, 0.6},
        {100, 50, 4, 2, 100, 0, 2, 1},
        {50, 100, 2, 4, 0, 100, -1, -2},
    };
    for (const Case &c : cases) {
        VrnMdlrSandArtGridClass grid(2, c.XRes, c.YRes, 10, kWhite, nullptr);
        EXPECT_EQ(grid.GetXSize(), c.XSize);
        EXPECT_EQ(grid.GetYSize(), c.YSize);
        double p[3];
        grid.VertexPosition(c.Col, c.Row, p);
        EXPECT_NEAR(p[0], c.X, 1e-6);
        EXPECT_NEAR(p[1], c.Y, 1e-6);
        // Starting from -1, which is no valid index, makes an output left unwritten fail the
        // checks.
        int col = -1, row = -1;
        grid.PointToVertex(c.X, c.Y, &col, &row);
        EXPECT_EQ(col, c.Col);
        EXPECT_EQ(row, c.Row);
    }
    VrnMdlrSandArtGridClass grid(2, 50, 50, 10, kWhite, nullptr);
    int col = -1, row = -1;
    // Y grows upwards while rows count downwards, so a point far below the tray ends in the last
    // row.
    grid.PointToVertex(5, -7, &col, &row); // outside: clamped
    EXPECT_EQ(col, 50);
    EXPECT_EQ(row, 50);
}

TEST_F(SandMaskGrid, DropNearTheBorderLeavesTheOuterRing)
{
    VrnMdlrSandArtGridClass grid(2, 50, 50, 10, kWhite, nullptr);
    auto mask = Flat(4, 4, 0.01f);
    grid.DropMask(*mask, 1, 1, 0, 1.0f, kRed, nullptr, nullptr);
    for (int j = 0; j <= 5; j++)
        for (int i = 0; i <= 5; i++) {
            // The mask reaches two vertices each way from (1, 1), so it spans -1 to 3. Index -1 is
            // off the grid and 0 is the outer ring, which leaves the nine vertices from 1 to 3.
            const bool touched = i >= 1 && i <= 3 && j >= 1 && j <= 3;
            EXPECT_FLOAT_EQ(grid.Cell(i, j).Height, touched ? 0.01f : 0.0f) << i << "," << j;
            EXPECT_EQ(grid.Cell(i, j).Color.IsSet != 0, touched);
        }
    // Centred on the outer ring: nothing.
    grid.DropMask(*mask, 0, 20, 0, 1.0f, kRed, nullptr, nullptr);
    grid.DropMask(*mask, 20, 50, 0, 1.0f, kRed, nullptr, nullptr);
    // Column 1 is where the drop centred on (0, 20) would reach, in rows 18 to 22; it must still
    // hold just the sand of the first drop.
    for (int j = 0; j <= 50; j++)
        EXPECT_EQ(grid.Cell(1, j).Height, j >= 1 && j <= 3 ? 0.01f : 0.0f);
}

TEST_F(SandMaskGrid, BoundsStopAddingAndRemoving)
{
    VrnMdlrSandArtGridClass grid(2, 30, 30, 10, kWhite, nullptr);
    auto one = Flat(0, 0, 0.01f);
    // Upper bound 0 at height 0: neither height nor colour changes, no colour saved.
    grid.Cell(5, 5).UpperBound = 0;
    // A vertex's saved colour takes five bytes. The filler 7 shows whether the drop wrote to them.
    unsigned char saved[5];
    std::memset(saved, 7, sizeof(saved));
    grid.DropMask(*one, 5, 5, 0, 1.0f, kRed, saved, nullptr);
    EXPECT_EQ(grid.Cell(5, 5).Height, 0.0f);
    EXPECT_EQ(grid.Cell(5, 5).Color.IsSet, 0);
    EXPECT_EQ(saved[0], 7);

    struct Case {
        int Col, Operation;
        float Lower, Upper, Drops, Expected;
    };
    // Operation 0 adds and 1 removes, 0.01 a drop. In the first case two drops reach 0.02 and the
    // third, which would make 0.03, is cut to 0.025; in the second the removals go to -0.01 and
    // then stop at -0.015. The columns differ, so no case disturbs another.
    const Case cases[] = {
        {8, 0, -kSandUnbounded, 0.025f, 3, 0.025f},  // stops at the upper bound
        {10, 1, -0.015f, kSandUnbounded, 3, -0.015f}, // stops at the lower bound
        {12, 1, -kSandUnbounded, kSandUnbounded, 2, -0.02f}, // unbounded: below 0
    };
    for (const Case &c : cases) {
        grid.Cell(c.Col, 10).LowerBound = c.Lower;
        grid.Cell(c.Col, 10).UpperBound = c.Upper;
        for (int k = 0; k < c.Drops; k++)
            grid.DropMask(*one, c.Col, 10, c.Operation, 1.0f, kRed, nullptr, nullptr);
        EXPECT_FLOAT_EQ(grid.Cell(c.Col, 10).Height, c.Expected) << c.Col;
    }
}

// Every vertex of every tile stands at its grid vertex's height.
void ExpectTilesMatch(const VrnMdlrSandArtGridClass &Grid, const VPObjectStruct *Tiles)
{
    // A failed ASSERT leaves this helper but not the test that called it, which carries on with
    // its next statement.
    ASSERT_EQ(VPListObjectLength(Tiles), 100);
    for (int t = 0; t < 100; t++)
        for (const VPPolygonStruct *pl = VPListObjectGet(Tiles, t)->U.Pl; pl != nullptr; pl = pl->Pnext) {
            const VPVertexStruct *v = pl->PVertex;
            // The vertex chain may end in null or close on its first vertex, and the loop stops at
            // either. The test comes after the body because a closed chain starts at the very
            // vertex that ends it; a polygon therefore needs at least one vertex.
            do {
                int col = 0, row = 0;
                Grid.PointToVertex(v->Coord[0], v->Coord[1], &col, &row);
                ASSERT_NEAR(v->Coord[2], Grid.Cell(col, row).Height, 1e-7) << "tile " << t;
                v = v->Pnext;
            } while (v != nullptr && v != pl->PVertex);
        }
}

TEST_F(SandMaskGrid, ADropOnATileBorderRebuildsBothTiles)
{
    VrnMdlrSandArtGridClass grid(2, 50, 50, 10, kWhite, nullptr);
    VPObjectStruct *tiles = grid.UpdateGeometry(nullptr, nullptr, true);
    // Tiles are listed ten to a row, so index 13 is 1 * 10 + 3.
    EXPECT_STREQ(VPListObjectGet(tiles, 13)->ObjName, "SandArt_1_3");
    // Vertex row 5 is the last row of tile row 0 and the first of tile row 1.
    auto one = Flat(0, 0, 0.01f);
    // Column 17 lies inside the tile columns 15 to 20, so just two tiles share this vertex. If one
    // of them were not rebuilt, its copy would stay at height 0 and the comparison would fail.
    grid.DropMask(*one, 17, 5, 0, 1.0f, kRed, nullptr, nullptr);
    // The same list comes back, updated in place, so the caller's pointer stays good and is freed
    // once at the end.
    EXPECT_EQ(grid.UpdateGeometry(nullptr, tiles, true), tiles);
    ExpectTilesMatch(grid, tiles);
    // A drop inside one tile, then a full rebuild for comparison.
    grid.DropMask(*Flat(2, 2, 0.005f), 33, 42, 0, 1.0f, kRed, nullptr, nullptr);
    // This mask covers columns 32 to 34 and rows 41 to 43, clear of the tile borders at 30, 35, 40
    // and 45.
    grid.UpdateGeometry(nullptr, tiles, true);
    ExpectTilesMatch(grid, tiles);
    VPFreeObject(tiles);
}

TEST_F(SandMaskGrid, UndoingADropPutsTheOldColoursBack)
{
    VrnMdlrSandArtGridClass grid(2, 30, 30, 10, kWhite, nullptr);
    auto mask = Flat(2, 2, 0.01f);
    const VrnDspRGBColorStruct blue(0, 0, 250, 0, 1);
    grid.DropMask(*mask, 10, 10, 0, 1.0f, blue, nullptr, nullptr);
    // Five bytes for each of the mask's nine pixels.
    std::vector<unsigned char> saved(5 * 9);
    // The blue drop covers columns 9 to 11 and this one 10 to 12, so the saved colours include
    // both blue vertices and uncoloured ones. The seventh argument receives the old colours; the
    // eighth, used by the undo, supplies them.
    grid.DropMask(*mask, 11, 10, 1, 1.0f, kRed, saved.data(), nullptr); // a red removal over it
    EXPECT_EQ(grid.Cell(10, 10).Color, kRed);
    grid.DropMask(*mask, 11, 10, 0, 1.0f, kRed, nullptr, saved.data()); // its undo
    EXPECT_TRUE(grid.Cell(10, 10).Color.SameRGB(blue));
    EXPECT_EQ(grid.Cell(12, 10).Color.IsSet, 1); // uncoloured before: the default, now marked
    EXPECT_TRUE(grid.Cell(12, 10).Color.SameRGB(kWhite));
    // Column 12 went to -0.01 and back to 0, columns 10 and 11 to 0 and back to 0.01, and column 9
    // was never under the second mask. The tolerance allows for float rounding.
    for (int i = 9; i <= 12; i++)
        EXPECT_NEAR(grid.Cell(i, 10).Height, i <= 11 ? 0.01f : 0.0f, 1e-7) << i;
}

TEST_F(SandMaskGrid, AFullObjectReadBackGivesHeightsColoursAndBounds)
{
    VrnMdlrSandArtGridClass grid(2, 40, 30, 10, kWhite, nullptr);
    // Both bounds come into play: two drops would reach 0.02 here but stop at 0.015, and the
    // removal at (8, 8) stops at -0.004 instead of -0.01.
    grid.Cell(20, 15).UpperBound = 0.015f;
    grid.Cell(8, 8).LowerBound = -0.004f;
    grid.DropMask(*Flat(4, 4, 0.01f), 20, 15, 0, 1.0f, kRed, nullptr, nullptr);
    grid.DropMask(*Flat(4, 4, 0.01f), 20, 15, 0, 1.0f, kRed, nullptr, nullptr);
    grid.DropMask(*Flat(2, 2, 0.01f), 8, 8, 1, 1.0f, VrnDspRGBColorStruct(0, 0, 0, 0, 0), nullptr, nullptr);
    VPObjectStruct *full = grid.GenPolygonObject(0, 0, 40, 30, false, true, true);
    const std::string file = Dir.Path("sand.vtd");
    ASSERT_TRUE(VPPutObjectToFile3(file.c_str(), full, 0));
    VPFreeObject(full);
    VPObjectStruct *read = Host.ReadFile(file);
    ASSERT_NE(read, nullptr);

    // The size 7 differs on purpose from the 2 above: matching sizes below show that they come
    // from the object and not from this argument.
    VrnMdlrSandArtGridClass back(7, 40, 30, 10, kWhite, read);
    // Freed before the grid is examined, so the grid must not depend on the object after its
    // constructor.
    VPFreeObject(read);
    EXPECT_EQ(back.GetXSize(), grid.GetXSize());
    EXPECT_EQ(back.GetYSize(), grid.GetYSize());
    EXPECT_TRUE(back.HasBounds());
    for (int j = 0; j <= 30; j++)
        for (int i = 0; i <= 40; i++) {
            const auto &a = grid.Cell(i, j), &b = back.Cell(i, j);
            ASSERT_NEAR(b.Height, a.Height, 1e-6) << i << "," << j;
            // Bounds must return exactly, the unbounded value included, while heights may differ
            // by rounding.
            ASSERT_EQ(b.LowerBound, a.LowerBound) << i << "," << j;
            ASSERT_EQ(b.UpperBound, a.UpperBound) << i << "," << j;
            if (a.Color.IsSet && a.Height != 0) {
                EXPECT_TRUE(b.Color.IsSet && b.Color.SameRGB(kRed)) << i << "," << j;
            }
        }
    EXPECT_NEAR(back.Cell(20, 15).Height, 0.015f, 1e-6);
    EXPECT_NEAR(back.Cell(8, 8).Height, -0.004f, 1e-6);
    EXPECT_EQ(back.Cell(35, 25).Color.IsSet, 0); // far from the drops: the default, unset
}

// A polygon of the given points (chained vertices).
VPObjectStruct *Polygon(std::initializer_list<std::array<double, 3>> Points)
{
    VPVertexStruct *head = nullptr;
    // Each new vertex goes in front of the chain, so walking the points backwards leaves them in
    // the order given.
    for (auto it = std::rbegin(Points); it != std::rend(Points); ++it) {
        head = VPAllocVertex2(head);
        std::memcpy(head->Coord, it->data(), sizeof(head->Coord));
    }
    return VPGenPOLYObject(VPAllocPolygon(0, head, nullptr));
}

TEST_F(SandMaskGrid, AnObjectWithoutCellsIsIgnoredAndTheTrayStartsFlat)
{
    VPObjectStruct *two = Polygon({{0, 0, 0.5}, {0.1, 0, 0.5}});
    // Three points, but all at the same X and Y: they differ in height alone and span no area seen
    // from above.
    VPObjectStruct *flat = Polygon({{0.2, 0.2, 0.5}, {0.2, 0.2, 0.4}, {0.2, 0.2, 0.3}});
    for (VPObjectStruct *bad : {two, flat}) {
        VrnMdlrSandArtGridClass grid(2, 50, 50, 10, kWhite, bad);
        EXPECT_EQ(grid.GetXSize(), 2);
        EXPECT_EQ(grid.GetYSize(), 2);
        // The points of both objects lie above 0, so a height taken from them would show here.
        EXPECT_EQ(grid.Cell(25, 25).Height, 0.0f);
        EXPECT_FALSE(grid.HasBounds());
        VPFreeObject(bad);
    }
    // At least one message for each of the two rejected objects.
    EXPECT_GE(Host.Messages(1).size(), 2u);
}

} // namespace
