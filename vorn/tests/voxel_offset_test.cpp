// Growing and shrinking voxel models by a ball of voxels.
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "vmdl.h"

using namespace vorn_test;

namespace
{

// Grows and shrinks small voxel grids by an integer radius, positive to grow and negative to
// shrink, and compares the results with sets and values worked out independently. Models sit in a
// unique_ptr with this deleter, so an ASSERT that leaves a test early still frees them. Results
// are read straight from Data, where x runs fastest, then y, then z.
struct VoxelDeleter {
    void operator()(VMdlVoxelVModelStruct *V) const { VMdlVoxelVModelFree(V); }
};
using Voxels = std::unique_ptr<VMdlVoxelVModelStruct, VoxelDeleter>;

// Reads one byte per voxel, so it suits only UINT8 models; a level of 7 counts the same as 255.
int Count(const VMdlVoxelVModelStruct *V)
{
    int n = 0;
    for (int i = 0; i < V->Size[0] * V->Size[1] * V->Size[2]; ++i)
        n += V->Data[i] != 0;
    return n;
}

TEST(VMdlVxlVoxelOffset, OneVoxelGrowsIntoABallAndABlockShrinksByItsSkin)
{
    const int size[3] = {9, 9, 9};
    const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    Voxels dot(VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8, size, lo, hi));
    ASSERT_TRUE(dot);
    // The centre voxel (4, 4, 4); radius 2 reaches indices 2 to 6, so the grid's edge cuts nothing
    // off the ball.
    dot->Data[(4 * 9 + 4) * 9 + 4] = 7;
    // Radius 2: the voxels with i^2 + j^2 + k^2 <= 4, counted independently.
    int ball = 0;
    for (int k = -2; k <= 2; ++k)
        for (int j = -2; j <= 2; ++j)
            for (int i = -2; i <= 2; ++i)
                ball += i * i + j * j + k * k <= 4;
    Voxels grown(VMdlVxlVoxelOffsetBW(dot.get(), 2));
    ASSERT_TRUE(grown);
    EXPECT_EQ(Count(grown.get()), ball);
    // Voxel (6, 4, 4) is exactly 2 away, so the radius is inclusive, and the black-and-white
    // result is 255 although the source held 7.
    EXPECT_EQ(grown->Data[(4 * 9 + 4) * 9 + 6], 255);
    EXPECT_EQ(grown->Data[(4 * 9 + 6) * 9 + 6], 0); // distance sqrt(8) > 2
    // Grey growth spreads the level itself.
    Voxels grey(VMdlVxlVoxelOffsetGray(dot.get(), 1));
    ASSERT_TRUE(grey);
    // The centre and its six face neighbours; a diagonal neighbour has squared distance 2, above
    // 1.
    EXPECT_EQ(Count(grey.get()), 7);
    EXPECT_EQ(grey->Data[(4 * 9 + 4) * 9 + 5], 7);

    // A 5^3 block shrunk by one: its 3^3 core; the grid's edge counts as
    // empty, so a block touching it loses that face too.
    Voxels block(VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8, size, lo, hi));
    for (int z = 0; z < 5; ++z)
        for (int y = 2; y < 7; ++y)
            for (int x = 2; x < 7; ++x)
                block->Data[(z * 9 + y) * 9 + x] = 1;
    Voxels shrunk(VMdlVxlVoxelOffsetBW(block.get(), -1));
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(Count(shrunk.get()), 3 * 3 * 3);
    EXPECT_EQ(shrunk->Data[(1 * 9 + 3) * 9 + 3], 255);
    EXPECT_EQ(shrunk->Data[(0 * 9 + 3) * 9 + 3], 0);

    LibErrorRecorder errors;
    EXPECT_EQ(VMdlVxlVoxelOffsetBW(nullptr, 1), nullptr);
    EXPECT_EQ(errors.Errors.size(), 1u);
}

TEST(VMdlVxlVoxelOffset, FloatChannelsShrinkToTheirMinimum)
{
    const int size[3] = {3, 1, 1};
    Voxels v(VMdlVoxelVModelNew(VMDL_VXL_PIXEL_FLOAT, size, nullptr, nullptr));
    ASSERT_TRUE(v);
    const float vals[3] = {0.5f, 0.25f, 2.0f};
    std::memcpy(v->Data, vals, sizeof vals);
    // The grid is one voxel thick in y and z, so 0.25 comes out only if neighbours beyond the edge
    // are left out of the minimum.
    Voxels out(VMdlVxlVoxelOffsetGray(v.get(), -1));
    ASSERT_TRUE(out);
    float got[3];
    std::memcpy(got, out->Data, sizeof got);
    EXPECT_EQ(got[0], 0.25f);
    EXPECT_EQ(got[1], 0.25f);
    EXPECT_EQ(got[2], 0.25f);
}

} // namespace
