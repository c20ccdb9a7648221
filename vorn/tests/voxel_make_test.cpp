// Voxel models made from solids, curves and silhouettes, and their boundary
// surfaces.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "vmdl_voxels.h"
#include "vp.h"

using namespace vorn_test;

namespace
{

struct Deleter {
    void operator()(VMdlVoxelVModelStruct *V) const { VMdlVoxelVModelFree(V); }
    void operator()(VPObjectStruct *O) const { VPFreeObject(O); }
};
using Voxels = std::unique_ptr<VMdlVoxelVModelStruct, Deleter>;
using Object = std::unique_ptr<VPObjectStruct, Deleter>;

int Solid(const VMdlVoxelVModelStruct *V)
{
    int n = 0;
    for (int i = 0; i < V->Size[0] * V->Size[1] * V->Size[2]; ++i)
        n += V->Data[i * VMDL_VXL_PIXEL_SIZE(V->PixelType)] >= 128;
    return n;
}

// The box [0, 2] x [0, 1] x [0, 1] as a trilinear trivariate.
Object BoxTV()
{
    const double c[8][3] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0},
                            {0, 0, 1}, {2, 0, 1}, {2, 1, 1}, {0, 1, 1}};
    return Object(VPGenTRIVARObject(TrivNSPrimGenBox(c)));
}

// The unit ball: the half disk x >= 0 of the xz plane turned about z.
Object BallTV()
{
    const double o[3] = {0, 0, 0};
    CagdCrvStruct *arc = CagdCrvCreateArc(o, 1.0, -90.0, 90.0); // in xy, x >= 0
    std::swap(arc->Points[2], arc->Points[3]);                     // into xz
    const double s[3] = {0, 0, -1}, e[3] = {0, 0, 1};
    CagdCrvStruct *axis = CagdMergePtPt2(s, e);
    CagdSrfStruct *disk = CagdRuledSrf(arc, axis, 2, 2);
    TrivTVStruct *tv = TrivTVOfRev(disk);
    CagdCrvFree(arc);
    CagdCrvFree(axis);
    CagdSrfFree(disk);
    return Object(VPGenTRIVARObject(tv));
}

TEST(VMdlVxlMdl2VoxelVModel, ABoxFillsItsGridAndABallItsVolume)
{
    // The grid spans the box exactly, so every voxel centre is inside.
    Object box = BoxTV();
    Voxels v(VMdlVxlMdl2VoxelVModel(box.get(), 4, 8, 4, 5, VMDL_VXL_PIXEL_UINT8, 1));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Size[0] * v->Size[1] * v->Size[2], 160);
    EXPECT_EQ(Solid(v.get()), 160);
    EXPECT_NEAR(v->Max[0] - v->Min[0], 2.0, 1e-9);
    EXPECT_NEAR(VMdlVxlVolumeVxlVMdl(v.get()), 2.0, 1e-9);

    Object ball = BallTV();
    ASSERT_TRUE(ball && ball->U.Trivars);
    Voxels b(VMdlVxlMdl2VoxelVModel(ball.get(), 4, 64, 64, 64, VMDL_VXL_PIXEL_UINT8, 1));
    ASSERT_TRUE(b);
    EXPECT_NEAR(VMdlVxlVolumeVxlVMdl(b.get()), 4.0 * M_PI / 3.0, 0.02 * 4.0 * M_PI / 3.0);
    // Symmetric: the voxel at the centre and the corners.
    EXPECT_EQ(b->Data[(32 * 64 + 32) * 64 + 32], 255);
    EXPECT_EQ(b->Data[0], 0);
}

TEST(VMdlVxlMdl2VoxelVModel, AntialiasingStoresTheSolidFraction)
{
    // A box [0, 2] x [0, 1]^2 on 3 x 1 x 1 voxels: the middle voxel lies
    // wholly inside, and so do the outer ones (the grid spans the box); with
    // float voxels every value is 1.
    Object box = BoxTV();
    Voxels v(VMdlVxlMdl2VoxelVModel2(box.get(), 4, 3, 1, 1, VMDL_VXL_PIXEL_FLOAT, 4));
    ASSERT_TRUE(v);
    for (int i = 0; i < 3; ++i) {
        float f;
        std::memcpy(&f, v->Data + 4 * i, sizeof(f));
        EXPECT_FLOAT_EQ(f, 1.0f) << i;
    }
    // The ball with 3^3 samples per voxel: boundary voxels are grey, and the
    // grey volume (values / 255) is closer to 4 pi / 3 than 2%.
    Object ball = BallTV();
    Voxels g(VMdlVxlMdl2VoxelVModel2(ball.get(), 4, 16, 16, 16, VMDL_VXL_PIXEL_UINT8, 3));
    ASSERT_TRUE(g);
    double sum = 0.0;
    int grey = 0;
    for (int i = 0; i < 16 * 16 * 16; ++i) {
        sum += g->Data[i] / 255.0;
        grey += g->Data[i] != 0 && g->Data[i] != 255;
    }
    EXPECT_GT(grey, 0);
    EXPECT_NEAR(sum * std::pow(2.0 / 16, 3), 4.0 * M_PI / 3.0, 0.02 * 4.0 * M_PI / 3.0);
}

TEST(VMdlVxlMdl2VoxelVModel, RefusesOtherKindsAndBadSizes)
{
    LibErrorRecorder errors;
    Object box = BoxTV();
    const double p[3] = {0, 0, 0};
    Object pt(VPGenPtObject(nullptr, p, nullptr));
    EXPECT_EQ(VMdlVxlMdl2VoxelVModel(pt.get(), 4, 8, 8, 8, VMDL_VXL_PIXEL_UINT8, 1), nullptr);
    EXPECT_EQ(VMdlVxlMdl2VoxelVModel(box.get(), 4, 0, 8, 8, VMDL_VXL_PIXEL_UINT8, 1), nullptr);
    EXPECT_EQ(VMdlVxlMdl2VoxelVModel2(box.get(), 4, 8, 8, 8, VMDL_VXL_PIXEL_UINT8, 11), nullptr);
    EXPECT_EQ(VMdlVxlMdl2VoxelVModel(box.get(), 4, 8, 8, 8, 0x123, 1), nullptr);
    EXPECT_EQ(errors.Errors.size(), 4u);
}

TEST(VMdlVxlCrv2VoxelVModel, ATubeAroundASegment)
{
    // The segment from (0, 0, 0) to (4, 0, 0), width 1: the box is
    // [-1, 5] x [-1, 1] x [-1, 1]; on 6 x 2 x 2 voxels of side 1 the centres
    // (x, +-0.5, +-0.5) lie 0.707 from the axis, so x in -0.5 .. 4.5 all count.
    const double s[3] = {0, 0, 0}, e[3] = {4, 0, 0};
    CagdCrvStruct *line = CagdMergePtPt2(s, e);
    Voxels v(VMdlVxlCrv2VoxelVModel(line, 1.0, 6, 2, 2, VMDL_VXL_PIXEL_UINT8));
    ASSERT_TRUE(v);
    EXPECT_EQ(Solid(v.get()), 24);
    // Width 0.6 on 13 x 5 x 5 voxels of side 0.4 x 0.24 x 0.24 over
    // [-0.6, 4.6] x [-0.6, 0.6]^2: a cross-section at x in 0 .. 4 keeps all
    // but its four corners (0.48^2 + 0.48^2 > 0.36), 21 voxels, 11 times; at
    // x = -0.4 and 4.4 the end point is 0.4 away, so r^2 <= 0.2 keeps the
    // middle 3 x 3: 11 * 21 + 2 * 9 = 249.
    Voxels thin(VMdlVxlCrv2VoxelVModel(line, 0.6, 13, 5, 5, VMDL_VXL_PIXEL_UINT8));
    ASSERT_TRUE(thin);
    EXPECT_EQ(Solid(thin.get()), 249);
    CagdCrvFree(line);
}

// Edges of the triangles by their end points, both orders counted as one.
std::map<std::pair<std::tuple<double, double, double>, std::tuple<double, double, double>>, int>
EdgeUses(const VPObjectStruct *Polys, int &Triangles, double &Volume)
{
    std::map<std::pair<std::tuple<double, double, double>, std::tuple<double, double, double>>, int>
        uses;
    Triangles = 0;
    Volume = 0.0;
    for (const VPPolygonStruct *pl = Polys->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v[3] = {pl->PVertex, pl->PVertex->Pnext, pl->PVertex->Pnext->Pnext};
        EXPECT_EQ(v[2]->Pnext, v[0]);
        ++Triangles;
        for (int k = 0; k < 3; ++k) {
            auto a = std::make_tuple(v[k]->Coord[0], v[k]->Coord[1], v[k]->Coord[2]);
            auto b = std::make_tuple(v[(k + 1) % 3]->Coord[0], v[(k + 1) % 3]->Coord[1],
                                     v[(k + 1) % 3]->Coord[2]);
            ++uses[a < b ? std::make_pair(a, b) : std::make_pair(b, a)];
        }
        // Divergence theorem: the signed volume of the tetrahedra to the origin.
        const double *p = v[0]->Coord, *q = v[1]->Coord, *r = v[2]->Coord;
        Volume += (p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0]) +
                   p[2] * (q[0] * r[1] - q[1] * r[0])) /
                  6.0;
    }
    return uses;
}

TEST(VMdlVxlMrchCubeVxlVMdl, ABlockGivesItsOwnBoxClosedAndFacingOut)
{
    // A block of 3 x 2 x 2 solid voxels over [0, 3] x [0, 2] x [0, 2]: the
    // level 127.5 lies halfway between a solid centre and the empty layer
    // around it, that is on the block's faces; the enclosed volume is the
    // block's volume 12 less the corner bevels of the tetrahedral cut, and
    // positive when every triangle faces out.
    const int size[3] = {3, 2, 2};
    const double lo[3] = {0, 0, 0}, hi[3] = {3, 2, 2};
    Voxels v(VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8, size, lo, hi));
    std::memset(v->Data, 255, 12);
    Object polys(VMdlVxlMrchCubeVxlVMdl(v.get(), 127.5));
    ASSERT_TRUE(polys);
    int tris = 0;
    double volume = 0.0;
    auto uses = EdgeUses(polys.get(), tris, volume);
    EXPECT_GT(tris, 0);
    for (const auto &[edge, n] : uses)
        ASSERT_EQ(n, 2);
    double min[3] = {1e9, 1e9, 1e9}, max[3] = {-1e9, -1e9, -1e9};
    for (const VPPolygonStruct *pl = polys->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *w = pl->PVertex;;) {
            for (int c = 0; c < 3; ++c) {
                min[c] = std::min(min[c], w->Coord[c]);
                max[c] = std::max(max[c], w->Coord[c]);
            }
            if ((w = w->Pnext) == pl->PVertex)
                break;
        }
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(min[c], 0.0, 1e-12);
        EXPECT_NEAR(max[c], hi[c], 1e-12);
    }
    EXPECT_GT(volume, 0.5 * 12);
    EXPECT_LT(volume, 12.0 + 1e-9);
}

TEST(VMdlVxlMrchCubeVxlVMdl, TheBallsSurfaceIsClosedAndEnclosesItsVolume)
{
    Object ball = BallTV();
    Voxels b(VMdlVxlMdl2VoxelVModel(ball.get(), 4, 32, 32, 32, VMDL_VXL_PIXEL_UINT8, 1));
    ASSERT_TRUE(b);
    Object polys(VMdlVxlMrchCubeVxlVMdl(b.get(), 127.5));
    ASSERT_TRUE(polys);
    int tris = 0;
    double volume = 0.0;
    for (const auto &[edge, n] : EdgeUses(polys.get(), tris, volume))
        ASSERT_EQ(n, 2);
    EXPECT_NEAR(volume, 4.0 * M_PI / 3.0, 0.05 * 4.0 * M_PI / 3.0);
}

TEST(VMdlVxlMrchCubeVxlVMdl, NothingAtALevelNoVoxelReaches)
{
    LibErrorRecorder errors;
    const int size[3] = {2, 2, 2};
    const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    Voxels v(VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8, size, lo, hi));
    EXPECT_EQ(VMdlVxlMrchCubeVxlVMdl(v.get(), 127.5), nullptr);
    EXPECT_EQ(VMdlVxlMrchCubeVxlVMdl(nullptr, 127.5), nullptr);
    EXPECT_EQ(errors.Errors.size(), 2u);
}

// A square image of side N, material where Inside(column, row).
template <class F> std::vector<unsigned char> Image(int N, F Inside)
{
    std::vector<unsigned char> rgb(static_cast<size_t>(N) * N * 3, 0);
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            if (Inside(c, r))
                for (int k = 0; k < 3; ++k)
                    rgb[(static_cast<size_t>(r) * N + c) * 3 + k] = 255;
    return rgb;
}

TEST(VMdlVxlHeuristicRadon, ThreeViewsOfABoxGiveTheBoxBack)
{
    // The box of voxels x in 1..4, y in 2..5, z in 0..2 of an 8^3 grid, seen
    // along x (columns y, rows z), y (columns x, rows z) and z (x, y).
    auto inX = [](int v) { return v >= 1 && v <= 4; };
    auto inY = [](int v) { return v >= 2 && v <= 5; };
    auto inZ = [](int v) { return v <= 2; };
    auto alongX = Image(8, [&](int c, int r) { return inY(c) && inZ(r); });
    auto alongY = Image(8, [&](int c, int r) { return inX(c) && inZ(r); });
    auto alongZ = Image(8, [&](int c, int r) { return inX(c) && inY(r); });
    const VMdlVxlProjectionStruct p[3] = {
        {alongX.data(), 8, 0.0}, {alongY.data(), 8, 1.0}, {alongZ.data(), 8, 2.0}};
    Voxels v(VMdlVxlHeuristicRadon(p, 3));
    ASSERT_TRUE(v);
    for (int z = 0; z < 8; ++z)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(v->Data[(z * 8 + y) * 8 + x] != 0, inX(x) && inY(y) && inZ(z))
                    << x << " " << y << " " << z;

    LibErrorRecorder errors;
    auto small = Image(7, [](int, int) { return true; });
    const VMdlVxlProjectionStruct mixed[2] = {{alongX.data(), 8, 0.0}, {small.data(), 7, 1.0}};
    EXPECT_EQ(VMdlVxlHeuristicRadon(mixed, 2), nullptr);
    const VMdlVxlProjectionStruct badDir[1] = {{alongX.data(), 8, 3.0}};
    EXPECT_EQ(VMdlVxlHeuristicRadon(badDir, 1), nullptr);
    EXPECT_EQ(errors.Errors.size(), 2u);
}

TEST(VMdlVxlPrintVoxelVModel, HeaderCountAndLayers)
{
    const int size[3] = {3, 2, 1};
    const double lo[3] = {0, 0, 0}, hi[3] = {3, 2, 1};
    Voxels v(VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8, size, lo, hi));
    v->Data[0] = 255; // (0, 0, 0)
    v->Data[5] = 200; // (2, 1, 0)
    v->Data[4] = 100; // (1, 1, 0): below the middle level
    char *text = nullptr;
    size_t len = 0;
    FILE *out = open_memstream(&text, &len);
    VMdlVxlPrintVoxelVModel(v.get(), "V", out, 2);
    std::fclose(out);
    EXPECT_EQ(std::string(text), "Voxel model \"V\": pixel type 0x101001, 3 x 2 x 1 voxels, box "
                                 "(0, 0, 0) - (3, 2, 1)\n2 solid voxels\nz = 0\n..#\n#..\n");
    std::free(text);
}

} // namespace
