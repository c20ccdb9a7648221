// What the image cases cannot see from a script: an RGBA file sampled by
// IMAGEFUNC, DITHERIMAGE's colour list on the standard error stream, the
// primitive resolution BFROM2IMG sets, and the name of DEPTHPEEL's result.
#include <gtest/gtest.h>

#include <string>

#include "BaseTestSupport.h"
#include "InterpTestFixture.h"
#include "VornBindImages.h"
#include "img.h"
#include "prim.h"

namespace {

class BindImages : public InterpTest
{
};

// A 2 x 2 PNG with alpha written by the kernel's writer, bottom row first.
void WriteRgba(const std::string &Path)
{
    const unsigned char bottom[] = {70, 80, 90, 100, 110, 120}, bottomA[] = {255, 0};
    const unsigned char top[] = {10, 20, 30, 40, 50, 60}, topA[] = {128, 7};
    VrnImgWriterStruct *w = VrnImgWriteOpenFile(nullptr, Path.c_str(), VRN_IMG_TYPE_PNG, 1, 2, 2);
    ASSERT_NE(w, nullptr);
    VrnImgWritePutLine(w, bottomA, bottom);
    VrnImgWritePutLine(w, topA, top);
    ASSERT_TRUE(VrnImgWriteCloseFile(w));
}

TEST_F(BindImages, RgbaFileGivesTheSameColoursAsWithoutAlpha)
{
    TempFolder folder;
    const std::string path = folder.Path + "/rgba.png";
    WriteRgba(path);
    const struct {
        double U, V;
        int R, G, B;
    } cases[] = {{0, 0, 70, 80, 90}, {1, 0, 100, 110, 120}, {0, 1, 10, 20, 30}, {1, 1, 40, 50, 60}};
    for (const auto &c : cases) {
        VPObjectStruct *v = VrnImageFunction(path.c_str(), &c.U, &c.V);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->U.Vec[0], c.R / 255.0) << c.U << " " << c.V;
        EXPECT_EQ(v->U.Vec[1], c.G / 255.0);
        EXPECT_EQ(v->U.Vec[2], c.B / 255.0);
        VPFreeObject(v);
    }
    // The cached copy answers an empty name until a look-up falls outside.
    const double half = 0.5, out = 1.5;
    VPObjectStruct *v = VrnImageFunction("", &half, &half);
    EXPECT_EQ(v->U.Vec[0], 70 / 255.0);
    VPFreeObject(v);
    VPFreeObject(VrnImageFunction("", &out, &half));
    v = VrnImageFunction("", &half, &half);
    EXPECT_EQ(v->U.Vec[0], -1.0);
    VPFreeObject(v);
}

// Floyd-Steinberg from the bottom-left pixel: 128 rounds up to white, the
// next one (128 - 127 * 7 / 16) down to black, so white is listed first.
TEST_F(BindImages, ListingTheDitheredColoursWritesThemToStandardError)
{
    TempFolder folder;
    Run("f = fprintfile(\"" + folder.Path + "/g.ppm\");\n"
        "fprintf(f, \"P3 4 4 255\\\\n\", nil());\n"
        "for (i = 1, 1, 16, fprintf(f, \"128 128 128\\\\n\", nil()));\n"
        "f = fprintfile(f);\n");
    testing::internal::CaptureStderr();
    Run("ditherimage(\"" + folder.Path + "/g.ppm\", \"" + folder.Path +
        "/d.png\", 0, 0, list(list(0, 0, 0), list(255, 255, 255)), 101);\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Color in the dithered image:\n\tColor[0] = (255, 255, 255)\n\tColor[1] = (0, 0, 0)\n");
    // Without the 100 nothing is listed.
    testing::internal::CaptureStderr();
    Run("ditherimage(\"" + folder.Path + "/g.ppm\", \"" + folder.Path +
        "/d.png\", 0, 0, list(list(0, 0, 0), list(255, 255, 255)), 1);\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The blobs' primitives are held even, 2 at least.
TEST_F(BindImages, BlobsSetAnEvenPrimitiveResolution)
{
    TempFolder folder;
    Run("f = fprintfile(\"" + folder.Path + "/w.pgm\");\n"
        "fprintf(f, \"P2 4 4 255\\\\n\", nil());\n"
        "for (i = 1, 1, 16, fprintf(f, \"255\\\\n\", nil()));\n"
        "f = fprintfile(f);\n");
    for (const auto &[resolution, expected] : {std::pair{7, 6}, {8, 8}, {3, 2}, {2, 2}}) {
        PrimSetResolution(20);
        Run("resolution = " + std::to_string(resolution) + ";\nb = bfrom2img(\"" + folder.Path +
            "/w.pgm\", \"" + folder.Path + "/w.pgm\", 2, 4, 0, 1, 0, 0);\n");
        EXPECT_EQ(PrimSetResolution(20), expected) << resolution;
    }
}

TEST_F(BindImages, DepthPeelNamesItsResultAfterTheObject)
{
    TempFolder folder;
    const VornVecType centre = {0, 0, 0};
    VPObjectStruct *ball = PrimGenSPHEREObject(centre, 1.0);
    VPSetObjectName(ball, "BALL");
    const std::string name = folder.Path + "/d.png";
    for (const auto &[mode, suffix] : {std::pair{0.0, "_num_layers"}, {1.0, "_peel"}}) {
        VPObjectStruct *r = VornOglDepthPeel(ball, name.c_str(), &mode);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(std::string(r->ObjName), std::string("BALL") + suffix);
        VPFreeObject(r);
    }
    VPFreeObject(ball);
}

} // namespace
