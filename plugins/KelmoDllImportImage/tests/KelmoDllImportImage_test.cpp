// Import Image/Movie on the headless harness, with the harness's fixed top
// view (screen x, y are world x, y on z = 0): a Ctrl-dragged rectangle
// fitted to a picture written here, its texture coordinates under scale,
// flip and translation, the attributes of the result, a sketched shape, an
// overlay object, the texture drag and editing a result.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "KelmoDllImportImage.h"
#include "KelmoHarnessTexts.h"
#include "KelmoHarnessScratch.h"
#include "KelmoPluginHarness.h"
#include "VrnMdlrHostWords.h"
#include "attr.h"
#include "img.h"
#include "vp.h"

namespace
{

// Files of a test in a folder of their own.
struct ScratchDir : KelmoHarnessScratchDir {
    ScratchDir() : KelmoHarnessScratchDir("kelmo-img") {}
};

// A Width x Height PNG, written by the kernel's image writer.
std::string WritePng(const std::string &Path, int Width, int Height)
{
    VrnImgWriterStruct *writer = VrnImgWriteOpenFile(nullptr, Path.c_str(), VRN_IMG_TYPE_PNG, 0, Width, Height);
    EXPECT_NE(writer, nullptr);
    std::vector<unsigned char> row(3 * static_cast<size_t>(Width), 200);
    for (int y = 0; y < Height; y++)
        VrnImgWritePutLine(writer, nullptr, row.data());
    EXPECT_TRUE(VrnImgWriteCloseFile(writer));
    return Path;
}

struct Corner {
    double X, Y, U, V;
};

// The result's vertices with their texture coordinates, sorted by place.
std::vector<Corner> Corners(const VPObjectStruct *Obj)
{
    std::vector<Corner> all;
    if (Obj == nullptr || !VP_IS_POLY_OBJ(Obj))
        return all;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        do {
            const float *uv = AttrIDGetUVAttrib(v->Attr, kImportAttrVertexUV);
            all.push_back({v->Coord[0], v->Coord[1], uv != nullptr ? uv[0] : NAN, uv != nullptr ? uv[1] : NAN});
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    std::sort(all.begin(), all.end(), [](const Corner &A, const Corner &B) {
        return A.X != B.X ? A.X < B.X : A.Y < B.Y;
    });
    return all;
}

class ImportImage : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Host.UseFixedView(true);
    }
    void TearDown() override { Host.UseFixedView(false); }

    // The panel's parameters as a coding: name, file, overlay, scale,
    // translation, aspect, new picture.
    static std::string Coding(const std::string &File, const std::string &Overlay = "NONE",
                              const std::string &Scale = "1 1 1", const std::string &Translate = "0 0 0",
                              bool Aspect = true)
    {
        return "G\"Pic\";f\"" + File + "\";O\"" + Overlay + "\";V" + Scale + ";V" + Translate + ";B" +
               (Aspect ? "1" : "0") + ";B0;";
    }
    // A Ctrl drag from (X0, Y0) to (X1, Y1) in the view.
    void DragRectangle(double X0, double Y0, double X1, double Y1)
    {
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, X0, Y0, VRN_MDLR_MOD_CTRL));
        EXPECT_TRUE(
            Host.Mouse(VRN_MDLR_MOUSE_OTHER, (X0 + X1) / 2, (Y0 + Y1) / 2, VRN_MDLR_MOD_CTRL));
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, X1, Y1, VRN_MDLR_MOD_CTRL));
    }
    // Opened with Coding, a rectangle dragged, then OK: the result.
    VPObjectStruct *Rectangle(const std::string &Coding, double X0 = -0.8, double Y0 = -0.2,
                              double X1 = 0.8, double Y1 = 0.6)
    {
        EXPECT_TRUE(Host.Open("VRN_MDLR_IMPORT_IMAGE_MOVIE", Coding, {VRN_MDLR_EVENT_INITIAL}));
        DragRectangle(X0, Y0, X1, Y1);
        Host.Call(VRN_MDLR_EVENT_OK);
        Host.Close();
        return Host.Result("Pic");
    }

    KelmoPluginHarness Host;
    ScratchDir Dir;
};

TEST_F(ImportImage, ASquarePictureFitsAsASquareCentredInAWideRectangle)
{
    const std::string png = WritePng(Dir.Path("square.png"), 64, 64);
    // 1.6 wide, 0.8 high: preserved, the square 0.8 x 0.8 about x = 0.
    EXPECT_TRUE(Host.Open("VRN_MDLR_IMPORT_IMAGE_MOVIE", Coding(""), {VRN_MDLR_EVENT_INITIAL}));
    // No file yet: the function asks for one once the rectangle exists.
    Host.Answer(png);
    DragRectangle(-0.8, -0.2, 0.8, 0.6);
    Host.Call(VRN_MDLR_EVENT_OK);
    Host.Close();
    const std::vector<Corner> fitted = Corners(Host.Result("Pic"));
    ASSERT_EQ(fitted.size(), 4u);
    const double square[4][4] = {{-0.4, -0.2, 0, 0}, {-0.4, 0.6, 0, 1}, {0.4, -0.2, 1, 0}, {0.4, 0.6, 1, 1}};
    for (int k = 0; k < 4; k++) {
        EXPECT_NEAR(fitted[k].X, square[k][0], 1e-9) << k;
        EXPECT_NEAR(fitted[k].Y, square[k][1], 1e-9) << k;
        EXPECT_NEAR(fitted[k].U, square[k][2], 1e-6) << k;
        EXPECT_NEAR(fitted[k].V, square[k][3], 1e-6) << k;
    }
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(Host.Result("Pic"), kImportAttrTexture), png.c_str());

    // Not preserved: the whole rectangle.
    const std::vector<Corner> whole = Corners(Rectangle(Coding(png, "NONE", "1 1 1", "0 0 0", false)));
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_NEAR(whole.front().X, -0.8, 1e-9);
    EXPECT_NEAR(whole.back().X, 0.8, 1e-9);
    EXPECT_NEAR(whole.back().Y, 0.6, 1e-9);
}

TEST(ImportImageFit, TheProjectionsRatioAndZeroSides)
{
    struct Case {
        const char *What;
        double P1[3], P2[3];
        double R;
        int Width, Height;
        double Want1[2], Want2[2];
    };
    const Case cases[] = {
        // A view whose x is drawn twice as large: a 2 x 1 screen rectangle
        // is square in the world, and a square picture takes all of it.
        {"ratio 2", {0, 0, 0}, {2, 1, 0}, 2.0, 10, 10, {0, 0}, {2, 1}},
        {"tall rectangle", {0, 0, 0}, {1, 3, 0}, 1.0, 20, 10, {0, 1.25}, {1, 1.75}},
        {"zero width", {0.5, 0, 0}, {0.5, 1, 0}, 1.0, 64, 64, {0.5, 0}, {0.5, 1}},
        {"zero height", {0, 0.5, 0}, {1, 0.5, 0}, 1.0, 64, 64, {0, 0.5}, {1, 0.5}},
        {"no picture", {0, 0, 0}, {2, 1, 0}, 1.0, 0, 0, {0, 0}, {2, 1}},
    };
    for (const Case &c : cases) {
        double p1[3] = {c.P1[0], c.P1[1], c.P1[2]}, p2[3] = {c.P2[0], c.P2[1], c.P2[2]};
        ImportImageFitAspect(p1, p2, c.R, c.Width, c.Height);
        EXPECT_DOUBLE_EQ(p1[0], c.Want1[0]) << c.What;
        EXPECT_DOUBLE_EQ(p1[1], c.Want1[1]) << c.What;
        EXPECT_DOUBLE_EQ(p2[0], c.Want2[0]) << c.What;
        EXPECT_DOUBLE_EQ(p2[1], c.Want2[1]) << c.What;
    }
}

TEST(ImportImageKind, MoviesByTheirExtensionInAnyCase)
{
    for (const char *movie : {"a/clip.AVI", "clip.mpg", "x.y.MP4", "clip.wmv", "clip.MkV"})
        EXPECT_TRUE(ImportImageIsMovie(movie)) << movie;
    // Parts of a movie extension and names without one are pictures.
    for (const char *picture : {"pic.png", "anim.gif", "raw.PPM", "pic.jpg", "clip.a", "clip.mp",
                                "clip", "dir.avi/picture", "clip.avi2", ""})
        EXPECT_FALSE(ImportImageIsMovie(picture)) << picture;
}

TEST_F(ImportImage, TheResultNamesItsFileAsPictureOrMovieAndIsWhite)
{
    for (const char *name : {"clip.AVI", "clip.mkv", "pic.png", "anim.gif"}) {
        SCOPED_TRACE(name);
        const bool movie = std::string(name).find(".png") == std::string::npos &&
                           std::string(name).find(".gif") == std::string::npos;
        // A file of that name that does not read: reported, still attached,
        // the rectangle left as dragged.
        const std::string file = Dir.Path(name);
        const VPObjectStruct *result = Rectangle(Coding(file));
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(KelmoHarnessSaid(Host, "Failed to read image/movie \"" + file + "\"."));
        EXPECT_EQ(Corners(result).front().X, -0.8);
        const char *asMovie = AttrIDGetObjectStrAttrib(result, kImportAttrMovie);
        const char *asPicture = AttrIDGetObjectStrAttrib(result, kImportAttrTexture);
        EXPECT_STREQ(movie ? asMovie : asPicture, file.c_str());
        EXPECT_EQ(movie ? asPicture : asMovie, nullptr);
        EXPECT_STREQ(AttrIDGetObjectStrAttrib(result, kImportAttrColour), "255,255,255");
        EXPECT_STREQ(AttrIDGetObjectStrAttrib(result, kImportAttrBackColour), "255,255,255");
    }
}

TEST_F(ImportImage, ScaleFlipAndTranslationMoveTheTextureCoordinates)
{
    const std::string png = WritePng(Dir.Path("pic.png"), 32, 16);
    struct Case {
        const char *What, *Scale, *Translate;
        double Left, Right, Bottom, Top; // u at min and max x, v at min and max y
    };
    for (const Case &c : {Case{"plain", "1 1 1", "0 0 0", 0, 1, 0, 1}, Case{"flip u", "-1 1 1", "0 0 0", 0, -1, 0, 1},
                          Case{"shift u", "1 1 1", "1 0 0", 1, 2, 0, 1},
                          Case{"tiled", "2 5 1", "0 0.5 0", 0, 2, 0.5, 5.5}}) {
        const std::vector<Corner> corners = Corners(Rectangle(Coding(png, "NONE", c.Scale, c.Translate)));
        ASSERT_EQ(corners.size(), 4u) << c.What;
        EXPECT_NEAR(corners.front().U, c.Left, 1e-6) << c.What;
        EXPECT_NEAR(corners.back().U, c.Right, 1e-6) << c.What;
        EXPECT_NEAR(corners.front().V, c.Bottom, 1e-6) << c.What;
        EXPECT_NEAR(corners.back().V, c.Top, 1e-6) << c.What;
    }

    // The uniform component set in the panel sets X and Y alike.
    KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_IMPORT_IMAGE_MOVIE", Coding(png));
    ASSERT_NE(panel, nullptr);
    DragRectangle(-0.8, -0.2, 0.8, 0.6);
    ASSERT_TRUE(panel->SetCoordinate(3, 2, 3.0));
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    const std::vector<Corner> uniform = Corners(Host.Result("Pic"));
    ASSERT_EQ(uniform.size(), 4u);
    EXPECT_NEAR(uniform.back().U, 3.0, 1e-6);
    EXPECT_NEAR(uniform.back().V, 3.0, 1e-6);
}

TEST_F(ImportImage, AnOverlayObjectKeepsItsOwnTextureCoordinates)
{
    VPVertexStruct *v3 = VPAllocVertex2(nullptr), *v2 = VPAllocVertex2(v3), *v1 = VPAllocVertex2(v2);
    v3->Pnext = v1;
    const double places[3][2] = {{0, 0}, {4, 0}, {0, 4}};
    VPVertexStruct *vs[3] = {v1, v2, v3};
    for (int k = 0; k < 3; k++) {
        vs[k]->Coord[0] = places[k][0];
        vs[k]->Coord[1] = places[k][1];
        AttrIDSetUVAttrib(&vs[k]->Attr, kImportAttrVertexUV, 0.25 * k, 0.75);
    }
    VPObjectStruct *triangle = VPGenPOLYObject(VPAllocPolygon(0, v1, nullptr));
    triangle->ObjName = VornStrdup("Tri");
    AttrIDSetObjectIntAttrib(triangle, kImportAttrInvisible, 1);
    const std::string name = Host.AddObject(triangle);
    const std::string png = WritePng(Dir.Path("pic.png"), 8, 8);
    ASSERT_TRUE(Host.Run("VRN_MDLR_IMPORT_IMAGE_MOVIE", Coding(png, name, "2 3 1", "1 1 0")));
    const std::vector<Corner> corners = Corners(Host.Result("Pic"));
    ASSERT_EQ(corners.size(), 3u);
    // Sorted by place: (0, 0) u 0, (0, 4) u 0.5, (4, 0) u 0.25.
    const double wantU[3] = {0.0, 0.5, 0.25};
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(corners[k].U, wantU[k], 1e-6) << k;
        EXPECT_NEAR(corners[k].V, 0.75, 1e-6) << k;
    }
    const VPObjectStruct *result = Host.Result("Pic");
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(result, kImportAttrTexture), png.c_str());
    EXPECT_EQ(AttrIDGetObjectIntAttrib(result, kImportAttrInvisible), VORN_ATTR_MISSING_INT);
}

TEST_F(ImportImage, CtrlShiftDragsTheTextureOnlyOnceThereIsARegion)
{
    const std::string png = WritePng(Dir.Path("pic.png"), 32, 16);
    ASSERT_TRUE(Host.Open("VRN_MDLR_IMPORT_IMAGE_MOVIE",
                          Coding(png, "NONE", "1 1 1", "0 0 0", false), {VRN_MDLR_EVENT_INITIAL}));
    EXPECT_FALSE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, 0, 0, VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT))
        << "no region: not consumed";
    EXPECT_FALSE(
        Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, 0.4, 0, VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT));
    // Neither key: never the function's.
    EXPECT_FALSE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, 0, 0, 0));
    DragRectangle(-0.8, -0.2, 0.8, 0.6);
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE); // the rectangle receives its coordinates
    // The texture box is 1.6 x 0.8: 0.4 right and 0.2 up shift it by a
    // quarter picture each way, the picture following the mouse.
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, 0, 0, VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT));
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_OTHER, 0.2, 0.1, VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT));
    EXPECT_TRUE(
        Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, 0.4, 0.2, VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT));
    Host.Call(VRN_MDLR_EVENT_OK);
    Host.Close();
    const std::vector<Corner> corners = Corners(Host.Result("Pic"));
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners.front().U, -0.25, 1e-6);
    EXPECT_NEAR(corners.front().V, -0.25, 1e-6);
    EXPECT_NEAR(corners.back().U, 0.75, 1e-6);
}

TEST_F(ImportImage, ASketchedShapeIsSplitConvexWithItsCoordinatesKept)
{
    const std::string png = WritePng(Dir.Path("pic.png"), 16, 16);
    ASSERT_TRUE(Host.Open("VRN_MDLR_IMPORT_IMAGE_MOVIE", Coding(png), {VRN_MDLR_EVENT_INITIAL}));
    // An L: not convex.
    const double path[][2] = {{0, 0}, {0.8, 0}, {0.8, 0.2}, {0.2, 0.2}, {0.2, 0.8}, {0, 0.8}};
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_DOWN, 0, 0, VRN_MDLR_MOD_SHIFT));
    for (const auto &p : path)
        EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_OTHER, p[0], p[1], VRN_MDLR_MOD_SHIFT));
    EXPECT_TRUE(Host.Mouse(VRN_MDLR_MOUSE_LEFT_UP, 0, 0.8, VRN_MDLR_MOD_SHIFT));
    Host.Call(VRN_MDLR_EVENT_OK);
    Host.Close();
    const VPObjectStruct *result = Host.Result("Pic");
    ASSERT_NE(result, nullptr);
    int polygons = 0;
    for (const VPPolygonStruct *pl = result->U.Pl; pl != nullptr; pl = pl->Pnext)
        polygons++;
    EXPECT_GE(polygons, 2) << "split into convex pieces";
    // Every vertex keeps the coordinates of its place in the L's box (0.8 square).
    for (const Corner &c : Corners(result)) {
        EXPECT_NEAR(c.U, c.X / 0.8, 1e-6) << c.X << ", " << c.Y;
        EXPECT_NEAR(c.V, c.Y / 0.8, 1e-6) << c.X << ", " << c.Y;
    }
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(result, kImportAttrTexture), png.c_str());
}

TEST_F(ImportImage, EditingAResultTexturesItAgain)
{
    const std::string png = WritePng(Dir.Path("pic.png"), 32, 16);
    VPObjectStruct *first = Rectangle(Coding(png, "NONE", "1 1 1", "0 0 0", false));
    ASSERT_NE(first, nullptr);
    const std::string name = first->ObjName;
    AttrIDSetObjectIntAttrib(first, kImportAttrInvisible, 1);
    // As the renderer leaves it once drawn: its GL texture's name.
    AttrIDSetObjectIntAttrib(first, kImportAttrTextureName, 7);

    // Opened on the result with a new scale and a movie: the same polygon,
    // textured again.
    ASSERT_TRUE(Host.Open("VRN_MDLR_IMPORT_IMAGE_MOVIE", Coding(Dir.Path("clip.mp4"), "NONE", "2 2 1"),
                          {}));
    Host.Record()->ResultName = VornStrdup(name.c_str());
    Host.Call(VRN_MDLR_EVENT_OK);
    Host.Close();
    const VPObjectStruct *edited = Host.Result("Pic");
    ASSERT_NE(edited, nullptr);
    const std::vector<Corner> corners = Corners(edited);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners.front().X, -0.8, 1e-9);
    EXPECT_NEAR(corners.back().U, 2.0, 1e-6);
    EXPECT_NEAR(corners.back().V, 2.0, 1e-6);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(edited, kImportAttrMovie), Dir.Path("clip.mp4").c_str());
    EXPECT_EQ(AttrIDGetObjectStrAttrib(edited, kImportAttrTexture), nullptr);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(edited, kImportAttrInvisible), VORN_ATTR_MISSING_INT);
    // The old picture is not shown again: its texture is left for the
    // renderer to delete.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(edited, kImportAttrTextureName), VORN_ATTR_MISSING_INT);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(edited, kImportAttrTextureToDelete), 7);
}

} // namespace
