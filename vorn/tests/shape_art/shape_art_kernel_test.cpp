// Curve chains transformed and extruded, the point-to-polyline distance, the
// image records and the wire dithering, against closed forms.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "cagd_extrude_list.h"
#include "geom_crv_list_transform.h"
#include "img_prcss.h"
#include "user_min_dist_pt.h"
#include "user_wire_dither.h"

namespace {

// Holding results in these owners frees them also when an ASSERT leaves the test early; unique_ptr
// skips the deleter for null.
struct ObjFree {
    void operator()(VPObjectStruct *O) const { VPFreeObject(O); }
};
using Obj = std::unique_ptr<VPObjectStruct, ObjFree>;
struct ImgFree {
    void operator()(VornImgPrcssImgStruct *I) const { VornImgPrcssDeleteImg(I); }
};
using Img = std::unique_ptr<VornImgPrcssImgStruct, ImgFree>;

// Order 2 makes the curve piecewise linear, with Pts as its control points. Coordinates are stored
// per axis from index 1, hence Points[k + 1].
CagdCrvStruct *LinearCrv(const std::vector<std::array<double, 3>> &Pts)
{
    CagdCrvStruct *c = BspCrvNew(static_cast<int>(Pts.size()), 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(c->Length, 2, c->KnotVector);
    for (size_t i = 0; i < Pts.size(); i++)
        for (int k = 0; k < 3; k++)
            c->Points[k + 1][i] = Pts[i][static_cast<size_t>(k)];
    return c;
}

TEST(CrvListMatTransform, CopiesEveryCurveOfTheChainMappedAndLeavesTheInput)
{
    CagdCrvStruct *a = LinearCrv({{0, 0, 0}, {1, 0, 0}});
    // The second curve has three points and the first two, so a copy that reused the first curve's
    // length would fail the check below.
    a->Pnext = LinearCrv({{0, 1, 0}, {0, 1, 2}, {3, 1, 2}});
    // Scale by 2 then move by (1, 2, 3): p -> 2 p + (1, 2, 3).
    VornHmgnMatType scale, trans, mat;
    MatGenMatScale(2, 2, 2, scale);
    MatGenMatTrans(1, 2, 3, trans);
    // The order matters: moving before scaling would give 2 p + (2, 4, 6).
    MatMultTwo4by4(mat, scale, trans);
    CagdCrvStruct *moved = CagdCrvListMatTransform(a, mat);
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(moved->Pnext, nullptr);
    EXPECT_EQ(moved->Pnext->Pnext, nullptr);
    // Both chains are known to hold two curves by now, so dst cannot run out before src.
    for (const CagdCrvStruct *src = a, *dst = moved; src != nullptr; src = src->Pnext, dst = dst->Pnext) {
        ASSERT_EQ(dst->Length, src->Length);
        // The move along axis k is k itself, so "+ k" is the expected offset: (3, 1, 2) has to
        // become (7, 4, 7).
        for (int i = 0; i < src->Length; i++)
            for (int k = 1; k <= 3; k++)
                EXPECT_NEAR(dst->Points[k][i], 2 * src->Points[k][i] + k, 1e-12);
    }
    EXPECT_EQ(a->Pnext->Points[3][1], 2.0); // the input is not moved
    EXPECT_EQ(CagdCrvListMatTransform(nullptr, mat), nullptr);
    CagdCrvFreeList(moved);
    CagdCrvFreeList(a);
}

TEST(ExtrudeSrfList, OneSurfacePerCurveSweptByTheVector)
{
    CagdCrvStruct *a = LinearCrv({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    a->Pnext = LinearCrv({{2, 0, 0}, {3, 0, 0}});
    // The braces zero the vector, so the sweep is (0.5, 0, 2): slanted, not straight up.
    CagdVecStruct vec{};
    vec.Vec[0] = 0.5;
    vec.Vec[2] = 2;
    CagdSrfStruct *srfs = CagdExtrudeSrfList(a, &vec);
    ASSERT_NE(srfs, nullptr);
    int count = 0;
    const CagdCrvStruct *crv = a;
    // Surfaces and curves are walked in step. A surplus surface fails the check on crv, a missing
    // one the count after the loop.
    for (const CagdSrfStruct *s = srfs; s != nullptr; s = s->Pnext, crv = crv->Pnext, count++) {
        ASSERT_NE(crv, nullptr);
        double u0, u1, v0, v1, t0, t1;
        CagdSrfDomain(s, &u0, &u1, &v0, &v1);
        CagdCrvDomain(crv, &t0, &t1);
        // f is a fraction of the range, mapped to each domain separately, so the surface's u range
        // need not equal the curve's. At v0 the surface has to be the curve, at v1 the curve moved
        // by the vector.
        for (double f : {0.0, 0.3, 1.0}) {
            double top[3], bottom[3], onCrv[3];
            CagdSrfEvalToE3(s, u0 + f * (u1 - u0), v1, top);
            CagdSrfEvalToE3(s, u0 + f * (u1 - u0), v0, bottom);
            CagdCrvEvalToE3(crv, t0 + f * (t1 - t0), onCrv);
            for (int k = 0; k < 3; k++) {
                EXPECT_NEAR(bottom[k], onCrv[k], 1e-12);
                EXPECT_NEAR(top[k], onCrv[k] + vec.Vec[k], 1e-12);
            }
        }
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(CagdExtrudeSrfList(nullptr, &vec), nullptr);
    CagdSrfFreeList(srfs);
    CagdCrvFreeList(a);
}

// Links the vertices back to front like a stack, so they end in the order of Pts, and puts the new
// polygon in front of Next.
VPPolygonStruct *Poly(const std::vector<std::array<double, 3>> &Pts, VPPolygonStruct *Next)
{
    VPVertexStruct *v = nullptr;
    for (auto p = Pts.rbegin(); p != Pts.rend(); ++p) {
        v = VPAllocVertex2(v);
        for (size_t k = 0; k < 3; k++)
            v->Coord[k] = (*p)[k];
    }
    return VPAllocPolygon(0, v, Next);
}

TEST(MinDistPointPolylineList, NearestPolylineAndPointByHowThePolylinesAreTaken)
{
    // The chain (0,0)-(2,0)-(2,2), whose closing edge runs back along the
    // diagonal, and a far square.
    VPPolygonStruct *far = Poly({{10, 0, 0}, {11, 0, 0}, {11, 1, 0}, {10, 1, 0}}, nullptr);
    // far hangs behind ell in one list, so freeing ell at the end frees both.
    VPPolygonStruct *ell = Poly({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, far);
    const VornPointType pt = {0.5, 1.5, 0};
    struct Case {
        int Type;
        double Dist;
        double Hit[3];
    } cases[] = {
        // Open: the nearest of the two segments, (2, 1.5) or (0.5, 0): 1.5.
        {USER_MIN_DIST_OPEN_POLYLINES, 1.5, {2, 1.5, 0}},
        // Closed: the closing edge (2,2)-(0,0) passes at |1.5 - 0.5| / sqrt 2.
        {USER_MIN_DIST_CLOSED_POLYLINES, 1.0 / std::sqrt(2.0), {1, 1, 0}},
        // Points: the vertex (0, 0) at sqrt(0.25 + 2.25).
        {USER_MIN_DIST_POINT_LIST, std::sqrt(2.5), {0, 0, 0}},
    };
    for (const Case &c : cases) {
        VPPolygonStruct *hit = nullptr;
        VornPointType at = {-1, -1, -1};
        const double d = UserMinDistPointPolylineList(pt, ell, &hit, at, c.Type);
        EXPECT_NEAR(d, c.Dist, 1e-12) << c.Type;
        EXPECT_EQ(hit, ell) << c.Type;
        // The open case has two nearest points at the same distance 1.5, so either may be returned
        // and only the distance is checked.
        if (c.Type != USER_MIN_DIST_OPEN_POLYLINES) {
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(at[k], c.Hit[k], 1e-12) << c.Type;
        }
    }
    // The square's edge x = 11 is 1 away at (11, 0.5), while ell gets no nearer than 10, so the
    // hit has to be the second polygon. The nearest point is not asked for here.
    const VornPointType nearFar = {12, 0.5, 0};
    VPPolygonStruct *hit = nullptr;
    EXPECT_NEAR(UserMinDistPointPolylineList(nearFar, ell, &hit, nullptr,
                                             USER_MIN_DIST_CLOSED_POLYLINES),
                1.0, 1e-12);
    EXPECT_EQ(hit, far);
    EXPECT_EQ(UserMinDistPointPolylineList(pt, nullptr, &hit, nullptr, 0), VORN_INFINITY);
    // hit still held far from the call before, so null shows that an empty list resets it.
    EXPECT_EQ(hit, nullptr);
    VPFreePolygonList(ell);
}

std::string TempDir()
{
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/shape_art_XXXXXX";
    const char *dir = mkdtemp(pattern);
    return dir != nullptr ? dir : "/tmp";
}

// Pixels are stored row by row without padding, with the channels of a pixel side by side. Both
// blocks come from VornMalloc because the returned owner releases the image through
// VornImgPrcssDeleteImg.
Img MakeImg(int W, int H, int Channels, unsigned char (*Pixel)(int X, int Y, int C))
{
    auto *img = static_cast<VornImgPrcssImgStruct *>(VornMalloc(sizeof(VornImgPrcssImgStruct)));
    img->Width = W;
    img->Height = H;
    img->NumChannels = Channels;
    img->Pixels = static_cast<unsigned char *>(VornMalloc(static_cast<size_t>(W * H * Channels)));
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            for (int c = 0; c < Channels; c++)
                img->Pixels[(y * W + x) * Channels + c] = Pixel(x, y, c);
    return Img(img);
}

// The value changes with column, row and channel by different steps, so swapped axes or channels
// show up. Large sums wrap: X = 3, Y = 2, C = 2 gives 314, stored as 58.
unsigned char Gradient(int X, int Y, int C)
{
    return static_cast<unsigned char>(40 * X + 7 * Y + 90 * C);
}

TEST(ImgPrcss, WrittenImagesReadBackPixelForPixel)
{
    const std::string dir = TempDir();
    Img src = MakeImg(4, 3, 3, Gradient);
    for (const char *name : {"a.png", "a.ppm", "noext"}) {
        const std::string path = dir + "/" + name;
        ASSERT_TRUE(VornImgPrcssWriteImg(src.get(), path.c_str())) << name;
        Img back(VornImgPrcssReadImg(path.c_str()));
        ASSERT_NE(back, nullptr) << name;
        ASSERT_EQ(back->Width, 4);
        ASSERT_EQ(back->Height, 3);
        ASSERT_EQ(back->NumChannels, 3);
        // 36 bytes are 4 * 3 pixels of 3 channels.
        EXPECT_TRUE(std::equal(src->Pixels, src->Pixels + 36, back->Pixels)) << name;
        std::remove(path.c_str());
    }
    // A grey image is written as grey RGB.
    Img grey = MakeImg(2, 2, 1, [](int X, int Y, int) { return static_cast<unsigned char>(50 * X + 100 * Y); });
    const std::string path = dir + "/g.png";
    ASSERT_TRUE(VornImgPrcssWriteImg(grey.get(), path.c_str()));
    Img back(VornImgPrcssReadImg(path.c_str()));
    ASSERT_NE(back, nullptr);
    // Each grey byte has to appear in all three channels of the pixel read back.
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(back->Pixels[3 * i + c], grey->Pixels[i]);
    std::remove(path.c_str());
    // rmdir removes only an empty folder, so each file is deleted before this.
    rmdir(dir.c_str());
}

TEST(ImgPrcss, GreyIsTheRoundedLuminance)
{
    // MakeImg takes a plain function pointer, so the lambda may not capture and carries its pixel
    // table inside.
    Img rgb = MakeImg(4, 1, 3, [](int X, int, int C) {
        static const unsigned char px[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        return px[X][C];
    });
    Img grey(VornImgPrcssToGrayScale(rgb.get()));
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->NumChannels, 1);
    // 0.299 * 255 = 76.2, 0.587 * 255 = 149.7, 0.114 * 255 = 29.1.
    const unsigned char expected[4] = {76, 150, 29, 255};
    // The second value tells rounding from truncation: 149.7 has to give 150, not 149. The weights
    // add up to 1, so white stays 255.
    EXPECT_TRUE(std::equal(expected, expected + 4, grey->Pixels));
    EXPECT_EQ(VornImgPrcssToGrayScale(nullptr), nullptr);
}

TEST(ImgPrcss, NothingAskedNothingReadAndOddTargetsRefused)
{
    EXPECT_EQ(VornImgPrcssReadImg(""), nullptr);
    EXPECT_EQ(VornImgPrcssReadImg(nullptr), nullptr);
    const std::string dir = TempDir();
    EXPECT_EQ(VornImgPrcssReadImg((dir + "/missing.png").c_str()), nullptr);
    Img src = MakeImg(2, 2, 3, Gradient);
    // A folder (and a device or a pipe) is not an image file to replace.
    const std::string folder = dir + "/sub.png";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    EXPECT_FALSE(VornImgPrcssWriteImg(src.get(), folder.c_str()));
    struct stat st;
    // Beyond the refusal, the folder itself has to survive the attempt.
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_FALSE(VornImgPrcssWriteImg(src.get(), "/dev/null"));
    EXPECT_FALSE(VornImgPrcssWriteImg(src.get(), ""));
    EXPECT_FALSE(VornImgPrcssWriteImg(nullptr, (dir + "/x.png").c_str()));
    rmdir(folder.c_str());
    rmdir(dir.c_str());
}

// ---- wire dithering

struct Lines {
    std::vector<std::array<double, 6>> Ends;
};

// Turns a list of two-vertex polylines into rows of six numbers, start point then end point. The
// second vertex may end the chain or link back to the first.
Lines LinesOf(const VPObjectStruct *O)
{
    Lines l;
    for (const VPPolygonStruct *p = O->U.Pl; p != nullptr; p = p->Pnext) {
        const VPVertexStruct *a = p->PVertex, *b = a->Pnext;
        EXPECT_NE(b, nullptr);
        EXPECT_TRUE(b->Pnext == nullptr || b->Pnext == a);
        l.Ends.push_back({a->Coord[0], a->Coord[1], a->Coord[2], b->Coord[0], b->Coord[1], b->Coord[2]});
    }
    return l;
}

unsigned char Black(int, int, int) { return 0; }
unsigned char White(int, int, int) { return 255; }
// Black on the left half, white on the right.
unsigned char LeftBlack(int X, int, int) { return X < 8 ? 0 : 255; }

// Maps unit square coordinates to a pixel of a one-channel image. The clamp serves the far border:
// 1.0 * 16 is 16, one past the last column, and becomes 15.
int PixelAt(const VornImgPrcssImgStruct *I, double A, double B)
{
    const int x = std::clamp(static_cast<int>(A * I->Width), 0, I->Width - 1);
    const int y = std::clamp(static_cast<int>(B * I->Height), 0, I->Height - 1);
    return I->Pixels[y * I->Width + x];
}

TEST(WireDither, BlackImagesTakeEveryLineAndTheProjectionsShowThem)
{
    // The views differ in height and channel count, so the size checks below can tell which
    // projection belongs to which image.
    Img a = MakeImg(16, 16, 1, Black), b = MakeImg(16, 12, 3, Black);
    // Method 0 is the combinatorial variant; 1 and 2 are the stochastic one with its bounded flag
    // on and off.
    for (int method = 0; method < 3; method++) {
        VornImgPrcssImgStruct *p1 = nullptr, *p2 = nullptr;
        VPObjectStruct *o =
            method == 0 ? UserWDDitherCombiBW(a.get(), b.get(), 50, 16, 0.07f, &p1, &p2, 1, 1, 2)
                        : UserWDDitherStochasticBW(a.get(), b.get(), 50, 40, 3, 0.07f, &p1, &p2, 1, 1,
                                                   method == 1, 2);
        // The lines and both projections get owners before the first ASSERT that could return
        // early.
        Obj lines(o);
        Img P1(p1), P2(p2);
        ASSERT_NE(lines, nullptr) << method;
        EXPECT_TRUE(VP_IS_POLYLINE_OBJ(lines.get()));
        const Lines l = LinesOf(lines.get());
        // With both pictures black everywhere, no line is turned down and all 50 asked for have to
        // come back.
        EXPECT_EQ(l.Ends.size(), 50u) << method;
        ASSERT_NE(P1, nullptr);
        ASSERT_NE(P2, nullptr);
        EXPECT_EQ(P1->Width, 16);
        EXPECT_EQ(P1->Height, 16);
        EXPECT_EQ(P2->Width, 16);
        EXPECT_EQ(P2->Height, 12);
        for (const auto &e : l.Ends) {
            for (double c : e) {
                EXPECT_GE(c, 0.0);
                EXPECT_LE(c, 1.0);
            }
            // A point of each line's shadow (off the pixel corners the pins'
            // even spacing lands on) is drawn darker than white: XY takes
            // (x, y), ZY takes (z, y).
            auto at = [&](int K) { return e[static_cast<size_t>(K)] + 0.37 * (e[static_cast<size_t>(K) + 3] - e[static_cast<size_t>(K)]); };
            // K is the axis, 0 to 2 for x, y and z. A line running from 0.25 to 0.75 along x is
            // sampled at 0.25 + 0.37 * 0.5 = 0.435, which is column 6 of 16.
            EXPECT_LT(PixelAt(P1.get(), at(0), at(1)), 255) << method;
            EXPECT_LT(PixelAt(P2.get(), at(2), at(1)), 255) << method;
        }
    }
}

TEST(WireDither, LinesGoWhereThePictureIsDark)
{
    // Only the first view counts (the second is white with no weight): its
    // black left half must end up darker than its white right half.
    Img a = MakeImg(16, 16, 1, LeftBlack), b = MakeImg(16, 16, 1, White);
    VornImgPrcssImgStruct *p1 = nullptr, *p2 = nullptr;
    Obj lines(UserWDDitherCombiBW(a.get(), b.get(), 40, 32, 0.1f, &p1, &p2, 1, 0, 0));
    Img P1(p1), P2(p2);
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(P1, nullptr);
    double left = 0, right = 0;
    // Adds up darkness, 255 minus the grey value, separately for columns 0 to 7 and 8 to 15.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            (x < 8 ? left : right) += 255 - P1->Pixels[y * 16 + x];
    // Evenly spread lines would give about equal sums. The strict comparison also fails for a
    // blank projection, where both are 0.
    EXPECT_GT(left, 3 * right);
}

TEST(WireDither, MissingImagesAndTheStochasticVariants)
{
    Img a = MakeImg(10, 8, 1, Black);
    VornImgPrcssImgStruct *p1 = nullptr, *p2 = nullptr;
    // No image at all: nothing to dither.
    EXPECT_EQ(UserWDDitherCombiBW(nullptr, nullptr, 10, 16, 0.1f, &p1, &p2, 1, 1, 2), nullptr);
    EXPECT_EQ(p1, nullptr);
    // One image: the missing view's projection takes the other's size.
    Obj one(UserWDDitherStochasticBW(nullptr, a.get(), 5, 16, 1, 0.1f, &p1, &p2, 1, 1, 1, 2));
    // p1 belongs to the view without an image, so its 10 by 8 size can only come from the other
    // one.
    Img P1(p1), P2(p2);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(P1, nullptr);
    EXPECT_EQ(P1->Width, 10);
    EXPECT_EQ(P1->Height, 8);

    // The same seed gives the same lines; bounded lines join two faces of
    // the cube, unbounded ones may end inside it.
    auto run = [&](int Seed, int Bounded) {
        VornImgPrcssImgStruct *q1 = nullptr, *q2 = nullptr;
        Obj o(UserWDDitherStochasticBW(a.get(), a.get(), 20, 30, Seed, 0.05f, &q1, &q2, 1, 1,
                                       Bounded, 1));
        // Only the end points are compared, so the projections are dropped at once. The lines are
        // copied out before o frees them, and a failed run yields an empty list.
        VornImgPrcssDeleteImg(q1);
        VornImgPrcssDeleteImg(q2);
        return o != nullptr ? LinesOf(o.get()).Ends : std::vector<std::array<double, 6>>{};
    };
    const auto first = run(7, 1), again = run(7, 1), unbounded = run(7, 0);
    // Checked before the comparison, since two failed runs would be equal as well.
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first, again);
    // Numbers the cube's faces 2 * axis + side: x = 0 is 0, x = 1 is 1, up to 5 for z = 1, and -1
    // for a point on none. The comparison is exact, and on an edge the lower axis wins: (0, 1,
    // 0.5) gives 0.
    auto face = [](double X, double Y, double Z) {
        const double c[3] = {X, Y, Z};
        for (int k = 0; k < 3; k++)
            if (c[k] == 0.0 || c[k] == 1.0)
                return 2 * k + (c[k] == 1.0);
        return -1;
    };
    for (const auto &e : first) {
        const int f = face(e[0], e[1], e[2]), g = face(e[3], e[4], e[5]);
        EXPECT_GE(f, 0);
        EXPECT_GE(g, 0);
        EXPECT_NE(f, g);
    }
    ASSERT_EQ(unbounded.size(), 20u);
    int inside = 0;
    // Counts lines with both ends off every face, which the bounded run above may not contain.
    for (const auto &e : unbounded)
        inside += face(e[0], e[1], e[2]) < 0 && face(e[3], e[4], e[5]) < 0;
    // One such line is enough, since an unbounded line may still touch a face.
    EXPECT_GT(inside, 0);
}

} // namespace
