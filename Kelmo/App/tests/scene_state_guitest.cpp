// What a scene file keeps of the frame's windows: display properties with
// their curves, cameras, and the scene icon of the active view.
#include "FrameGuiSupport.h"

#include <filesystem>

#include <wx/image.h>
#include <wx/mstream.h>

#include "OglWindow.h"
#include "VrnDspDbCameraParams.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspSceneFileKeys.h"
#include "VrnDspSceneFiles.h"
#include "prim.h"
#include "records_curves.h"

namespace
{

// Saves a scene with a known background, depth cue curve and camera, then checks the file's text,
// its embedded picture and what a reload gives back to the window. The helpers cut the picture's
// hex digits out of the file and decode them as a JPEG image. Order matters: the window is set up
// before the save, and changed again before the load, so that values found afterwards can only
// have come from the file.
class SceneStateTest : public AppliedFrameGuiTest
{
  protected:
    void SetUp() override
    {
        AppliedFrameGuiTest::SetUp();
        // The base set-up may skip the test, and a return there does not end this method, so the
        // flag has to be asked before going on.
        if (IsSkipped())
            return;
        wxInitAllImageHandlers();
    }
    static std::string ReadFile(const std::string &Path)
    {
        std::ifstream file(Path);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    // The value of the scene icon attribute in a saved scene file.
    static std::string IconText(const std::string &File)
    {
        // The value sits between quotes after the key and one space. The search gives the key's
        // position, so the key's length is added to reach the first digit; a missing key gives an
        // empty string.
        const std::string key = std::string(kVrnDspKeyIcon) + " \"";
        const size_t at = File.find(key);
        if (at == std::string::npos)
            return std::string();
        const size_t start = at + key.size();
        return File.substr(start, File.find('"', start) - start);
    }
    static wxImage IconImage(const std::string &Hex)
    {
        std::vector<unsigned char> bytes;
        // Two digits make one byte, so "ff10" gives 255 and 16. The bound i + 1 leaves out a
        // single digit at the end.
        for (size_t i = 0; i + 1 < Hex.size(); i += 2)
            bytes.push_back(static_cast<unsigned char>(std::stoi(Hex.substr(i, 2), nullptr, 16)));
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        return wxImage(stream, wxBITMAP_TYPE_JPEG);
    }
};

TEST_F(SceneStateTest, WindowsAndIconTravelWithTheSceneFile)
{
    gr::OglWindow *view = Frame->Views().at(0);
    // The three channels all differ, so a swapped order would show in the file's text, in the icon
    // and after the load.
    view->Props().BgClr.SetColour(0, 128, 255, 0);
    // With the gradient off the background is one flat colour, which the corner checks below rely
    // on.
    view->Props().GradientBgClr.Value = 0;
    VPObjectStruct *curve = LinearCurveObject(0.0, 1.0, {0.25}, {1.0});
    ASSERT_TRUE(view->Props().DepthCueDnsty.SetAnimation(curve));
    VPFreeObject(curve);
    VrnDspCameraParamsStruct camera{};
    // The view's own camera is read first, so the fields not set here, such as the look-at point,
    // keep valid values.
    view->GetCamera(&camera);
    camera.EyePos[0] = 0.0, camera.EyePos[1] = 0.0, camera.EyePos[2] = 10.0;
    camera.UpVec[0] = 0.0, camera.UpVec[1] = 1.0, camera.UpVec[2] = 0.0;
    view->SetCamera(camera);
    const double centre[3] = {0, 0, 0};
    auto *sphere = new VrnDspDbObjectClass(PrimGenSPHEREObject(centre, 0.5), kVrnDspDbKindGeometry,
                                           nullptr, false, false);
    Frame->Database().GetActiveScene()->GeomRoot->AddChild(sphere, false);
    ASSERT_NE(Frame->Database().Axes, nullptr);
    const bool axesShown = Frame->Database().Axes->IsVisible();
    // The grid has to be on before the save; otherwise its absence from the icon and its return
    // afterwards would prove nothing.
    ASSERT_EQ(Frame->Database().GridShadowSettings.ShowXYPlane, 1) << "the grid is drawn";
    Flush();

    const std::string path = Folder.Path + "/scene.ktd";
    ASSERT_TRUE(
        VrnDspDbSaveFile(&Frame->Database(), path.c_str(), nullptr, kVrnDspSaveModeScene, nullptr));
    EXPECT_EQ(Frame->Database().Axes->IsVisible(), axesShown)
        << "the axes are shown again after the icon";
    EXPECT_EQ(Frame->Database().GridShadowSettings.ShowXYPlane, 1) << "and the grid";
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("BgClr 0,128,255;"), std::string::npos);

    // The icon: a square picture of the sphere on the background.
    const std::string icon = IconText(text);
    ASSERT_FALSE(icon.empty());
    // Two characters per byte, so this allows a picture of just under 50,000 bytes.
    EXPECT_LT(icon.size(), 100000u);
    const wxImage image = IconImage(icon);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 256);
    EXPECT_EQ(image.GetHeight(), 256);
    std::filesystem::create_directories(KELMO_SCREENSHOT_DIR);
    EXPECT_TRUE(image.SaveFile(wxString(KELMO_SCREENSHOT_DIR) + "/scene_icon.png", wxBITMAP_TYPE_PNG));
    // JPEG changes colours slightly, so a channel counts as different only beyond 40 steps.
    const auto far = [](int A, int B) { return std::abs(A - B) > 40; };
    const int c = 128;
    // One clearly different channel is enough: a grey of 128, 128, 128 matches the background's
    // green but is 128 away in red.
    const bool centreDiffers = far(image.GetRed(c, c), 0) || far(image.GetGreen(c, c), 128) ||
                               far(image.GetBlue(c, c), 255);
    EXPECT_TRUE(centreDiffers) << "the sphere fills the middle of the icon";
    // Neither grid nor axes: the corners show the plain background.
    for (const wxPoint corner : {wxPoint(2, 2), wxPoint(253, 2), wxPoint(2, 253), wxPoint(253, 253)}) {
        // The points lie two pixels in from each edge of the 256 pixel square, since its last
        // index is 255.
        EXPECT_NEAR(image.GetRed(corner.x, corner.y), 0, 40);
        EXPECT_NEAR(image.GetGreen(corner.x, corner.y), 128, 40);
        EXPECT_NEAR(image.GetBlue(corner.x, corner.y), 255, 40);
    }

    // Another look, then the file again: the window takes what was saved.
    view->Props().BgClr.SetColour(9, 9, 9, 0);
    // Removing the curve makes the later IsAnimated() check depend on the file alone.
    view->Props().DepthCueDnsty.SetAnimation(nullptr);
    VrnDspCameraParamsStruct other = camera;
    other.EyePos[2] = 33.0;
    view->SetCamera(other);
    ASSERT_TRUE(VrnDspDbLoadFile(&Frame->Database(), path.c_str(), kVrnDspDbKindGeometry,
                                 kVrnDspLoadToActiveScene, nullptr, nullptr));
    EXPECT_EQ(view->Props().BgClr.Red, 0);
    EXPECT_EQ(view->Props().BgClr.Green, 128);
    EXPECT_EQ(view->Props().BgClr.Blue, 255);
    EXPECT_TRUE(view->Props().DepthCueDnsty.IsAnimated());
    VrnDspCameraParamsStruct read{};
    view->GetCamera(&read);
    // The distance must be the saved 10 and not the 33 set just before the load.
    EXPECT_NEAR(read.EyePos[2], 10.0, 1e-9);
}

} // namespace
