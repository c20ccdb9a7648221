// Images drawn by curves with the shipped databases: the strokes of a cell
// follow its levels (as many strokes as the level, across the cell in the
// image's direction), join across cells, clip to the cell's disk, and keep
// the mean darkness under error diffusion.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "user_dither_crvs.h"
#include "vp.h"

namespace {

// Curve dithering is checked by counting and measuring the polylines it returns for small images
// of one grey each. A drawing test loads a database through Db, fills pixel buffers with Flat,
// points a parameter record at them with Record, and reduces the returned object to end points
// with Strokes. The record only borrows the buffers, so they must outlive the call, while each
// returned object is released with VPFreeObject. Expected values are closed forms: levels times
// cells, or chord lengths of a disk.
const std::string kDbDir = APPS_DB_DIR;

// Ties the database to a scope, so it is released even when an ASSERT leaves the test early. Ptr's
// initialiser runs before the constructor body, so the loader receives a null pointer to fill.
struct Db {
    explicit Db(int Images)
    {
        const std::string file = kDbDir + (Images == 2 ? "/DB_15x15.vtd" : "/DB_10x10x10_Scl1_8.vtd");
        Loaded = UserDitherImagesByCurvesGetDB(file.c_str(), Images, &Ptr) != 0;
    }
    ~Db() { UserDitherImagesByCurvesFreeDB(Ptr); }
    UserDitherByCurvesDBStruct *Ptr = nullptr;
    bool Loaded = false;
};

// Pixels of N x N of one grey value.
std::vector<unsigned char> Flat(int N, unsigned char Grey)
{
    // Three bytes per pixel; the cast comes first so that the whole product is computed in size_t.
    return std::vector<unsigned char>(static_cast<size_t>(3) * N * N, Grey);
}

struct Stroke {
    double X0, Y0, X1, Y1;
    int Points;
    double Length() const { return std::hypot(X1 - X0, Y1 - Y0); }
};

std::vector<Stroke> Strokes(const VPObjectStruct *Obj)
{
    std::vector<Stroke> out;
    for (const VPPolygonStruct *p = Obj->U.Pl; p != nullptr; p = p->Pnext) {
        const VPVertexStruct *last = p->PVertex;
        int count = 1;
        // Stops on the last vertex, not past it, because its coordinates end the stroke; count
        // starts at 1 to include it. The vertex list must be open, as a ring has no null link to
        // stop at.
        for (; last->Pnext != nullptr; last = last->Pnext)
            count++;
        out.push_back({p->PVertex->Coord[0], p->PVertex->Coord[1], last->Coord[0], last->Coord[1], count});
    }
    return out;
}

std::unique_ptr<UserDitherByCurvesParamStruct> Record(int N, std::vector<unsigned char> *Images, int Count)
{
    auto rec = std::make_unique<UserDitherByCurvesParamStruct>();
    rec->NumImages = Count;
    rec->Width = rec->Height = N;
    for (int i = 0; i < Count; ++i)
        rec->Images[i] = Images[i].data();
    return rec;
}

TEST(DitherByCurves, TheShippedDatabasesReadAndOthersAreRefused)
{
    Db two(2), three(3);
    EXPECT_TRUE(two.Loaded);
    EXPECT_TRUE(three.Loaded);
    UserDitherByCurvesDBStruct *db = nullptr;
    EXPECT_FALSE(UserDitherImagesByCurvesGetDB((kDbDir + "/DB_15x15.vtd").c_str(), 3, &db));
    EXPECT_FALSE(UserDitherImagesByCurvesGetDB((kDbDir + "/NoSuch.vtd").c_str(), 2, &db));
    // One check covers both refusals: neither may leave a pointer behind.
    EXPECT_EQ(db, nullptr);

    // A record of three images for the two-image database.
    std::vector<unsigned char> images[3] = {Flat(4, 0), Flat(4, 0), Flat(4, 0)};
    auto rec = Record(4, images, 3);
    EXPECT_EQ(UserDitherImagesByCurves(two.Ptr, rec.get()), nullptr);
    // Pixels beyond the working area.
    rec = Record(4, images, 2);
    // The buffers still hold 4 x 4 pixels, so the refusal has to come before pixels are read at
    // the claimed size.
    rec->Width = rec->Height = 2000;
    EXPECT_EQ(UserDitherImagesByCurves(two.Ptr, rec.get()), nullptr);
}

TEST(DitherByCurves, ABlackFirstImageIsFourteenStrokesAcrossEachCell)
{
    Db two(2);
    ASSERT_TRUE(two.Loaded);
    std::vector<unsigned char> images[2] = {Flat(4, 0), Flat(4, 255)};
    auto rec = Record(4, images, 2);
    VPObjectStruct *plain = UserDitherImagesByCurves(two.Ptr, rec.get());
    ASSERT_NE(plain, nullptr);
    const auto strokes = Strokes(plain);
    // Black is the full level 14 in each of the 4 x 4 cells, and the white second image adds no
    // strokes.
    EXPECT_EQ(strokes.size(), 14u * 16u);
    for (const Stroke &s : strokes) {
        EXPECT_EQ(s.Y0, s.Y1);
        EXPECT_NEAR(s.Length(), 1.0, 1e-12);
    }
    VPFreeObject(plain);

    // Joined across the rows of cells: 14 strokes per row, 4 long.
    rec = Record(4, images, 2);
    rec->MergeCurves = 1;
    VPObjectStruct *merged = UserDitherImagesByCurves(two.Ptr, rec.get());
    ASSERT_NE(merged, nullptr);
    const auto joined = Strokes(merged);
    EXPECT_EQ(joined.size(), 14u * 4u);
    for (const Stroke &s : joined) {
        EXPECT_NEAR(s.Length(), 4.0, 1e-9);
        // Four unit strokes joined end to end share their inner ends, leaving 4 + 1 points.
        EXPECT_EQ(s.Points, 5);
    }
    VPFreeObject(merged);

    // In the cell's disk: chords of the circle of radius 1/2.
    rec = Record(4, images, 2);
    rec->RoundedDisk = 1;
    VPObjectStruct *disk = UserDitherImagesByCurves(two.Ptr, rec.get());
    ASSERT_NE(disk, nullptr);
    double expected = 0, total = 0;
    for (int i = 0; i < 14; ++i) {
        // Distance of stroke i from the cell's middle. For i = 0 it is 0.5/14 - 0.5 = -0.464,
        // giving a chord of 2 sqrt(0.25 - 0.2156) = 0.371 in each of the 16 cells.
        const double d = (i + 0.5) / 14 - 0.5;
        expected += 16 * 2 * std::sqrt(0.25 - d * d);
    }
    for (const Stroke &s : Strokes(disk))
        total += s.Length();
    EXPECT_NEAR(total, expected, 1e-9);
    VPFreeObject(disk);
}

TEST(DitherByCurves, ErrorDiffusionKeepsTheMeanLevel)
{
    Db two(2);
    ASSERT_TRUE(two.Loaded);
    const int n = 32;
    const unsigned char grey = 118; // darkness 14 (1 - 118/255) = 7.52 levels
    std::vector<unsigned char> images[2] = {Flat(n, grey), Flat(n, 255)};
    auto rec = Record(n, images, 2);
    VPObjectStruct *rounded = UserDitherImagesByCurves(two.Ptr, rec.get());
    ASSERT_NE(rounded, nullptr);
    // Without diffusion each cell rounds 7.52 to 8 by itself.
    EXPECT_EQ(Strokes(rounded).size(), 8u * n * n);
    VPFreeObject(rounded);
    rec = Record(n, images, 2);
    rec->DiffuseDithering = 1;
    VPObjectStruct *diffused = UserDitherImagesByCurves(two.Ptr, rec.get());
    ASSERT_NE(diffused, nullptr);
    const double mean = static_cast<double>(Strokes(diffused).size()) / (n * n);
    // Plain rounding would miss this mean by 0.48; the tolerance of 0.02 allows about 20 strokes
    // over the 1024 cells.
    EXPECT_NEAR(mean, 14 * (1 - grey / 255.0), 0.02);
    VPFreeObject(diffused);
}

TEST(DitherByCurves, ThreeImagesHatchTheDiskOfDiameterOnePointEight)
{
    Db three(3);
    ASSERT_TRUE(three.Loaded);
    std::vector<unsigned char> images[3] = {Flat(2, 255), Flat(2, 0), Flat(2, 255)};
    auto rec = Record(2, images, 3);
    VPObjectStruct *hatch = UserDitherImagesByCurves(three.Ptr, rec.get());
    ASSERT_NE(hatch, nullptr);
    // The second image's 9 strokes per cell run at 60 degrees.
    const auto strokes = Strokes(hatch);
    ASSERT_EQ(strokes.size(), 9u * 4u);
    double total = 0, expected = 0;
    for (const Stroke &s : strokes) {
        // The angle also fixes the order of the end points: a stroke listed backwards would give
        // -120 degrees.
        EXPECT_NEAR(std::atan2(s.Y1 - s.Y0, s.X1 - s.X0), M_PI / 3, 1e-12);
        total += s.Length();
    }
    for (int i = 0; i < 9; ++i) {
        // Offsets spread over the diameter 1.8, with 0.81 the squared radius. For i = 0, d = -0.8
        // and the chord is 2 sqrt(0.17) = 0.825; for i = 4 it is the full 1.8.
        const double d = ((i + 0.5) / 9 - 0.5) * 1.8;
        expected += 4 * 2 * std::sqrt(0.81 - d * d);
    }
    EXPECT_NEAR(total, expected, 1e-9);
    VPFreeObject(hatch);
}

} // namespace
