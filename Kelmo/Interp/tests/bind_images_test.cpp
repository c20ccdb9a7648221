// What the image cases cannot see from a script: an RGBA file sampled by
// IMAGEFUNC and drawn by DTRBYCRVS, DITHERIMAGE's colour list on the standard error stream, the
// primitive resolution BFROM2IMG sets, and the name of DEPTHPEEL's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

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

// The strokes of a polyline object, each as its vertices' x and y.
std::vector<std::vector<double>> Strokes(const VPObjectStruct *Obj)
{
    std::vector<std::vector<double>> out;
    for (const VPPolygonStruct *p = Obj->U.Pl; p != nullptr; p = p->Pnext) {
        out.emplace_back();
        for (const VPVertexStruct *v = p->PVertex; v != nullptr; v = v->Pnext)
            out.back().insert(out.back().end(), {v->Coord[0], v->Coord[1]});
    }
    return out;
}

TEST_F(BindImages, DitheringByCurvesReadsAnRgbaFileAsItsColours)
{
    TempFolder folder;
    // Two levels: a horizontal stroke where the first image is dark.
    std::ofstream(folder.Path + "/db.vtd")
        << "[OBJECT [Images 2] [Levels 2] [Scale 1.0] DB\n"
           "[OBJECT [NUMBER 0.0]] [OBJECT [POLYLINE 2 [0.0 0.5 0.0] [1.0 0.5 0.0]]]\n"
           "[OBJECT [NUMBER 0.0]] [OBJECT [POLYLINE 2 [0.0 0.5 0.0] [1.0 0.5 0.0]]]]\n";
    // Black at the bottom left and the top right, white elsewhere; the
    // white pixels transparent in the PNG. Read four bytes a pixel as three,
    // the top right would come out white.
    std::ofstream(folder.Path + "/rgb.ppm") << "P3 2 2 255 255 255 255 0 0 0 0 0 0 255 255 255\n";
    std::ofstream(folder.Path + "/white.ppm") << "P3 2 2 255 255 255 255 255 255 255 255 255 255 255 255 255\n";
    const unsigned char bottom[] = {0, 0, 0, 255, 255, 255}, bottomA[] = {255, 0};
    const unsigned char top[] = {255, 255, 255, 0, 0, 0}, topA[] = {0, 255};
    VrnImgWriterStruct *w =
        VrnImgWriteOpenFile(nullptr, (folder.Path + "/rgba.png").c_str(), VRN_IMG_TYPE_PNG, 1, 2, 2);
    ASSERT_NE(w, nullptr);
    VrnImgWritePutLine(w, bottomA, bottom);
    VrnImgWritePutLine(w, topA, top);
    ASSERT_TRUE(VrnImgWriteCloseFile(w));

    for (const char *name : {"rgb.ppm", "rgba.png"}) {
        Run("d = dtrbycrvs(list(\"" + folder.Path + "/" + name + "\", \"" + folder.Path + "/white.ppm\"), \"" +
            folder.Path + "/db.vtd\", 0, 0, 0, 0);\n");
        const VPObjectStruct *d = VornDBFindObject("D");
        ASSERT_TRUE(d != nullptr && VP_IS_POLY_OBJ(d)) << name;
        // Cells of height 1/2: the bottom-left stroke at y = 1/4 over
        // x in [0, 1/2], the top-right one at y = 3/4 over [1/2, 1].
        std::vector<std::vector<double>> strokes = Strokes(d);
        std::sort(strokes.begin(), strokes.end(),
                  [](const std::vector<double> &A, const std::vector<double> &B) { return A[1] < B[1]; });
        const std::vector<std::vector<double>> expected = {{0, 0.25, 0.5, 0.25}, {0.5, 0.75, 1, 0.75}};
        EXPECT_EQ(strokes, expected) << name;
    }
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
