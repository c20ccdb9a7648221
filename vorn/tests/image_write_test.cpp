// Images written row by row (bottom row first) and read back through the
// kernel's reader, and surface chains tessellated by caller-kept settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cagd.h"
#include "img.h"
#include "misc_test_support.h"
#include "vg_tess.h"
#include "vp.h"

namespace
{

using vorn_test::CapturedMessages;
using vorn_test::ScratchPath;

// Takes the image writer through its life cycle: a type found from an extension, open with a width
// and height, one put per row, then close, after which the kernel's reader loads the file for
// comparison. Close has to succeed before the read, and each buffer the reader returns is released
// with VornFree. Refusals are checked by a null result or by counting captured messages. The
// surface test stands apart and uses FarthestFromRadius to measure and count the polygons it gets.
TEST(ImageWrite, TypesFollowTheExtensionInAnyCase)
{
    // The leading dot is optional and case is ignored, but the whole text must match: "ppmx" is
    // unknown although it starts with "ppm". Empty and null extensions give the unknown type too.
    const struct {
        const char *Extension;
        int Type;
    } cases[] = {{"ppm", VRN_IMG_TYPE_PPM}, {".PPM", VRN_IMG_TYPE_PPM}, {"png", VRN_IMG_TYPE_PNG},
                 {"Jpg", VRN_IMG_TYPE_JPEG}, {"jpeg", VRN_IMG_TYPE_JPEG},
                 {"txt", VRN_IMG_TYPE_UNKNOWN}, {"", VRN_IMG_TYPE_UNKNOWN},
                 {"ppmx", VRN_IMG_TYPE_UNKNOWN}, {nullptr, VRN_IMG_TYPE_UNKNOWN}};
    for (const auto &c : cases)
        EXPECT_EQ(VrnImgWriteGetType(c.Extension), c.Type) << (c.Extension ? c.Extension : "null");
}

// Three columns, two rows: the bottom row is put first and must come back as
// the first row of the reader's bottom-up layout.
TEST(ImageWrite, LosslessFormatsKeepTheRowsBottomFirst)
{
    const unsigned char bottom[] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    const unsigned char top[] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    for (const char *name : {"rows.ppm", "rows.png", "rows_by_name.PNG"}) {
        const std::string path = ScratchPath(name);
        // The third name is opened with the unknown type, so its format has to come from the
        // upper-case extension in the path.
        const int type = std::string(name) == "rows.ppm" ? VRN_IMG_TYPE_PPM
                         : std::string(name) == "rows.png" ? VRN_IMG_TYPE_PNG
                                                           : VRN_IMG_TYPE_UNKNOWN;
        VrnImgWriterStruct *writer = VrnImgWriteOpenFile(nullptr, path.c_str(), type, 1, 3, 2);
        ASSERT_NE(writer, nullptr) << name;
        VrnImgWritePutLine(writer, nullptr, bottom);
        VrnImgWritePutLine(writer, nullptr, top);
        ASSERT_TRUE(VrnImgWriteCloseFile(writer)) << name;

        int maxX = -1, maxY = -1, alpha = -1;
        unsigned char *pixels = VrnImgReadImage(path.c_str(), &maxX, &maxY, &alpha);
        ASSERT_NE(pixels, nullptr) << name;
        // The reader reports the highest index, not the size: 3 columns give 2, and 2 rows give 1.
        EXPECT_EQ(maxX, 2);
        EXPECT_EQ(maxY, 1);
        // The reader's alpha flag sets the bytes per pixel, so the offsets below must use it,
        // while the source rows stay at 3.
        const int channels = alpha ? 4 : 3;
        for (int x = 0; x < 3; x++)
            for (int c = 0; c < 3; c++) {
                EXPECT_EQ(pixels[x * channels + c], bottom[x * 3 + c]) << name << " bottom " << x;
                // The second row starts 3 pixels in. With 3 channels, x = 1 and c = 2 read
                // pixels[14], which must equal top[5] = 60.
                EXPECT_EQ(pixels[(3 + x) * channels + c], top[x * 3 + c]) << name << " top " << x;
            }
        VornFree(pixels);
    }
}

TEST(ImageWrite, JpegComesBackCloseToItsColour)
{
    const std::string path = ScratchPath("flat.jpg");
    VrnImgWriterStruct *writer = VrnImgWriteOpenFile(nullptr, path.c_str(), 0, 0, 16, 8);
    ASSERT_NE(writer, nullptr);
    std::vector<unsigned char> row(16 * 3);
    for (int x = 0; x < 16; x++) {
        row[x * 3] = 200;
        row[x * 3 + 1] = 100;
        row[x * 3 + 2] = 50;
    }
    for (int y = 0; y < 8; y++)
        VrnImgWritePutLine(writer, nullptr, row.data());
    ASSERT_TRUE(VrnImgWriteCloseFile(writer));
    int maxX = 0, maxY = 0, alpha = 0;
    unsigned char *pixels = VrnImgReadImage(path.c_str(), &maxX, &maxY, &alpha);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(maxX, 15);
    EXPECT_EQ(maxY, 7);
    // JPEG is lossy, so the colour is compared within 4 levels; a flat image has no edges to add
    // larger errors.
    EXPECT_NEAR(pixels[0], 200, 4);
    EXPECT_NEAR(pixels[1], 100, 4);
    EXPECT_NEAR(pixels[2], 50, 4);
    VornFree(pixels);
}

TEST(ImageWrite, RefusesUnknownTypesBadSizesAndExtraRows)
{
    CapturedMessages messages;
    // Type 0 and a path without an extension leave nothing to choose a format from.
    EXPECT_EQ(VrnImgWriteOpenFile(nullptr, ScratchPath("no_type").c_str(), 0, 0, 4, 4), nullptr);
    EXPECT_EQ(VrnImgWriteOpenFile(nullptr, ScratchPath("z.ppm").c_str(), 0, 0, 0, 4), nullptr);
    EXPECT_EQ(VrnImgWriteOpenFile(nullptr, ScratchPath("z.ppm").c_str(), 0, 0, 40000, 4), nullptr);
    EXPECT_EQ(VrnImgWriteOpenFile(nullptr, "/nonexistent-folder/z.ppm", 0, 0, 4, 4), nullptr);
    // The count is cumulative: the four refusals above add up to four messages, and the extra row
    // below brings them to five.
    EXPECT_EQ(messages.Messages.size(), 4u);

    VrnImgWriterStruct *writer =
        VrnImgWriteOpenFile(nullptr, ScratchPath("one.ppm").c_str(), VRN_IMG_TYPE_PPM, 0, 1, 1);
    ASSERT_NE(writer, nullptr);
    const unsigned char pixel[3] = {1, 2, 3};
    VrnImgWritePutLine(writer, nullptr, pixel);
    VrnImgWritePutLine(writer, nullptr, pixel);
    EXPECT_EQ(messages.Messages.size(), 5u) << "the second row of a one-row image is reported";
    // The surplus row is reported but does not spoil the file: close still succeeds.
    EXPECT_TRUE(VrnImgWriteCloseFile(writer));
}

// Returns the largest distance of a vertex from the sphere of that radius about the origin, and
// stores the number of polygons. A vertex at (0, 0, 1.5) with radius 2 gives 0.5. An empty list
// gives 0 for both, so a small result means little unless the count is checked too.
double FarthestFromRadius(const VPPolygonStruct *Polys, double Radius, int *Count)
{
    double worst = 0;
    *Count = 0;
    for (const VPPolygonStruct *p = Polys; p != nullptr; p = p->Pnext, ++*Count)
        for (const VPVertexStruct *v = p->PVertex; v != nullptr; v = v->Pnext) {
            const double r = std::sqrt(v->Coord[0] * v->Coord[0] + v->Coord[1] * v->Coord[1] +
                                       v->Coord[2] * v->Coord[2]);
            worst = std::max(worst, std::fabs(r - Radius));
            // A vertex list may end in null or close into a ring. Without this stop a ring would
            // loop forever; it comes after the measurement so the last vertex is included.
            if (v->Pnext == p->PVertex)
                break;
        }
    return worst;
}

// A chain of two spheres gives the polygons of both, with every vertex on
// its sphere; uniform 50 gives 2 * 50^2 triangles per sphere.
TEST(TessInfoPolygons, SurfaceChainsTessellateWhole)
{
    // The centre must be the origin, because FarthestFromRadius measures from there.
    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *sphere = CagdPrimSphereSrf(centre, 2.0, 1);
    ASSERT_NE(sphere, nullptr);
    sphere->Pnext = CagdPrimSphereSrf(centre, 2.0, 1);
    VPTessInfoStruct info;
    VPTSrf2PlysInitTessInfo2(&info, 0, 50.0, 0, 0, 0, nullptr);
    VPPolygonStruct *polys = VPSurface2Polygons(sphere, &info);
    ASSERT_NE(polys, nullptr);
    int count = 0;
    EXPECT_LT(FarthestFromRadius(polys, 2.0, &count), 1e-9);
    int one = 0;
    // The second sphere ends the chain, so passing it alone gives the count for one sphere.
    VPPolygonStruct *single = VPSurface2Polygons(sphere->Pnext, &info);
    FarthestFromRadius(single, 2.0, &one);
    // Without this, two empty results would pass the next check as 0 == 2 * 0.
    EXPECT_GT(one, 0);
    EXPECT_EQ(count, 2 * one);
    VPFreePolygonList(single);
    VPFreePolygonList(polys);
    CagdSrfFreeList(sphere);

    // Capturing starts here, so only the two null-surface calls count towards the expected
    // messages.
    CapturedMessages messages;
    EXPECT_EQ(VPSurface2Polygons(nullptr, &info), nullptr);
    EXPECT_EQ(VPTrimSrf2Polygons(nullptr, &info), nullptr);
    EXPECT_EQ(messages.Messages.size(), 2u);
}

} // namespace
