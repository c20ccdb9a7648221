// The import plug-ins on the real frame, by the view's pixels: a picture
// pasted on a Ctrl-dragged rectangle shows its own centre at the
// rectangle's centre (fitted square, the rest of the rectangle bare), and a
// VTS grid imported with U as colour shows its red, green and blue parts.
// Screenshots are kept.
//
// The frame draws new objects solid, as the program does with its
// "DrawSolid" setting: a texture and vertex colours show on faces only.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspDisplayState.h"
#include "VrnMdlrParamValues.h"
#include "img.h"

namespace
{

bool Reddish(const unsigned char *P)
{
    return P[0] > 90 && P[0] > P[1] + 60 && P[0] > P[2] + 60;
}
bool Greenish(const unsigned char *P)
{
    return P[1] > 90 && P[1] > P[0] + 60 && P[1] > P[2] + 60;
}
bool Bluish(const unsigned char *P)
{
    return P[2] > 90 && P[2] > P[0] + 60 && P[2] > P[1] + 60;
}

class ImportGuiTest : public KelmoPluginGuiTest
{
  protected:
    std::string ConfigText() const override
    {
        return KelmoPluginGuiTest::ConfigText() + "DrawSolid TRUE\n";
    }
    // The drawing defaults taken from the configuration, as the program
    // takes them at start before it makes its first scene.
    void SetUp() override
    {
        KelmoPluginGuiTest::SetUp();
        if (IsSkipped())
            return;
        VrnDspGraphicsStateTakeConfig();
        VrnDspDbObjectSceneClass *scene = Frame->Database().GetActiveScene();
        ASSERT_NE(scene, nullptr);
        const VrnDspOglObjectPropsClass fromConfig(VP_OBJ_POLY, nullptr);
        scene->OglProps.Edit().DrwSolid.Value = fromConfig.DrwSolid.Value;
        scene->OglProps.Edit().DrwPgns.Value = fromConfig.DrwPgns.Value;
        ASSERT_TRUE(scene->OglProps->DrwSolid.GetValue());
    }
    void TearDown() override
    {
        KelmoPluginGuiTest::TearDown();
        VrnDspGraphicsStateTakeConfig();
    }
    // A file name given to the panel's file control, as the user picks it.
    void SetFile(VrnDspPanelMdlrFuncClass *Panel, int Index, const std::string &Path)
    {
        auto *file = Holder<VrnMdlrFileParamStruct>(Panel, Index);
        ASSERT_NE(file, nullptr);
        file->SetFileName(Path.c_str());
        Panel->SetParamControl(Index, file);
        Panel->PressButtonParam(Index, -1);
        Flush();
    }
    std::string Scratch(const std::string &Name) const { return Folder.Path + "/" + Name; }
};

TEST_F(ImportGuiTest, APicturePastedOnADraggedRectangleShowsItsCentreThere)
{
    ASSERT_TRUE(LoadPlugin(KELMO_IMPORT_IMAGE_PLUGIN));
    // 64 x 64: blue, a red square of 24 in the middle.
    const std::string png = Scratch("middle.png");
    VrnImgWriterStruct *writer = VrnImgWriteOpenFile(nullptr, png.c_str(), VRN_IMG_TYPE_PNG, 0, 64, 64);
    ASSERT_NE(writer, nullptr);
    for (int y = 0; y < 64; y++) {
        std::vector<unsigned char> row(64 * 3);
        for (int x = 0; x < 64; x++) {
            const bool middle = std::abs(x - 31.5) < 12 && std::abs(y - 31.5) < 12;
            row[3 * x] = middle ? 230 : 20;
            row[3 * x + 1] = 20;
            row[3 * x + 2] = middle ? 20 : 230;
        }
        VrnImgWritePutLine(writer, nullptr, row.data());
    }
    ASSERT_TRUE(VrnImgWriteCloseFile(writer));

    LookDown();
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_IMPORT_IMAGE_MOVIE");
    ASSERT_NE(panel, nullptr);
    SetFile(panel, 1, png);
    const KelmoViewPicture before = GrabView();
    KeepScreenshot(before, "import_image_before");

    // A rectangle 1.6 x 0.8: the square picture fits as 0.8 x 0.8 about the middle.
    const double from[3] = {-0.8, -0.4, 0}, to[3] = {0.8, 0.4, 0};
    Drag(view, PixelOf(view, from), PixelOf(view, to), wxMOD_CONTROL, 8);
    Press(panel, VRN_MDLR_EVENT_OK);
    ASSERT_NE(Named("IImageMovie"), nullptr);
    const KelmoViewPicture after = GrabView();
    KeepScreenshot(after, "import_image_pasted");

    // The exact centre carries the origin's axes mark: the picture's centre
    // is sampled just beside it, well inside the red square (0.3 wide).
    const double centre[3] = {-0.08, -0.08, 0}, side[3] = {0.3, 0.1, 0}, bare[3] = {0.65, 0, 0};
    const wxPoint c = PixelOf(view, centre), s = PixelOf(view, side), b = PixelOf(view, bare);
    EXPECT_EQ(CountPixels(after, Around(c, 2), Reddish), 25) << "the picture's centre at the rectangle's";
    EXPECT_EQ(CountPixels(after, Around(s, 2), Bluish), 25) << "the picture's border colour";
    // Outside the fitted square the view is as it was.
    EXPECT_EQ(ChangedPixels(before, after, Around(b, 2)), 0);
}

TEST_F(ImportGuiTest, AGridWithUAsColourShowsItsRedGreenAndBlueParts)
{
    ASSERT_TRUE(LoadPlugin(KELMO_IMPORT_VTS_PLUGIN));
    // 5 x 2 points over x -1..1, y -0.5..0.5 on z = 0; U -1 -1 0 1 1 along x.
    std::string values, points;
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 5; c++) {
            const double u[5] = {-1, -1, 0, 1, 1};
            values += std::to_string(u[c]) + " ";
            points += std::to_string(-1 + 0.5 * c) + " " + std::to_string(-0.5 + r) + " 0 ";
        }
    const std::string vts = Scratch("ramp.vts");
    std::ofstream(vts) << "<VTKFile type=\"StructuredGrid\">\n<StructuredGrid WholeExtent=\"0 4 0 1 0 0\">\n"
                          "<Piece Extent=\"0 4 0 1 0 0\">\n<PointData Scalars=\"U\">\n"
                          "<DataArray type=\"Float64\" Name=\"U\" format=\"ascii\">\n"
                       << values << "\n</DataArray>\n</PointData>\n<Points>\n"
                       << "<DataArray type=\"Float64\" NumberOfComponents=\"3\" format=\"ascii\">\n"
                       << points << "\n</DataArray>\n</Points>\n</Piece>\n</StructuredGrid>\n</VTKFile>\n";

    LookDown();
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_IMPORT_VTS");
    ASSERT_NE(panel, nullptr);
    SetControl(panel, 2, 0.0); // the file's own z: a flat sheet
    SetControl(panel, 3, 1);   // U as colour
    SetFile(panel, 1, vts);
    Press(panel, VRN_MDLR_EVENT_OK);
    ASSERT_NE(Named("VTSImport"), nullptr);
    const KelmoViewPicture shown = GrabView();
    KeepScreenshot(shown, "import_vts_colours");

    // The outer cells are pure red and pure blue at every corner; the middle
    // column is green.
    // (The middle sample sits beside the y axis and the cells' diagonals.)
    const double red[3] = {-0.75, 0.2, 0}, green[3] = {0.08, 0.3, 0}, blue[3] = {0.75, 0.2, 0};
    EXPECT_EQ(CountPixels(shown, Around(PixelOf(view, red), 3), Reddish), 49);
    EXPECT_EQ(CountPixels(shown, Around(PixelOf(view, green), 1), Greenish), 9);
    EXPECT_EQ(CountPixels(shown, Around(PixelOf(view, blue), 3), Bluish), 49);
}

} // namespace
