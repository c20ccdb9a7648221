// The view tools on the real frame: the depth examiner renders the scene in
// the frame's offscreen window and writes its files; the orientation icon
// shows in the chosen corner of the view and is neither saved nor picked.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FrameGuiSupport.h"
#include "ScreenShotSupport.h"
#include "VrnDspBindings.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPluginLoader.h"
#include "VrnMdlrViewServices.h"
#include "attr.h"
#include "img.h"
#include "vp.h"

namespace
{

// A square of side 1 in the plane z = 0, facing +z, in the colour given.
VPObjectStruct *Square(const char *Name, int Red, int Green, int Blue)
{
    const double corners[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    VPVertexStruct *head = nullptr;
    for (int i = 3; i >= 0; i--) {
        head = VPAllocVertex2(head);
        head->Coord[0] = corners[i][0];
        head->Coord[1] = corners[i][1];
        head->Coord[2] = 0;
    }
    VPPolygonStruct *polygon = VPAllocPolygon(0, head, nullptr);
    VPUpdatePolyPlane(polygon);
    VPObjectStruct *square = VPGenPolyObject(Name, polygon, nullptr);
    AttrIDSetObjectRGBColor(square, Red, Green, Blue);
    return square;
}

// A quadrilateral through the corners in order; without Plane its polygon
// carries no plane yet, as one read from a file.
VPObjectStruct *Quad(const char *Name, const double (&Corners)[4][3], bool Plane)
{
    VPVertexStruct *head = nullptr;
    for (int i = 3; i >= 0; i--) {
        head = VPAllocVertex2(head);
        for (int c = 0; c < 3; c++)
            head->Coord[c] = Corners[i][c];
    }
    VPPolygonStruct *polygon = VPAllocPolygon(0, head, nullptr);
    if (Plane)
        VPUpdatePolyPlane(polygon);
    else
        polygon->Plane[0] = polygon->Plane[1] = polygon->Plane[2] = polygon->Plane[3] = 0;
    VPObjectStruct *quad = VPGenPolyObject(Name, polygon, nullptr);
    AttrIDSetObjectRGBColor(quad, 255, 255, 0);
    return quad;
}

struct Image {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgb; // rows bottom-up
    const unsigned char *At(int X, int Y) const { return &Rgb[(static_cast<size_t>(Y) * Width + X) * 3]; }
};

Image ReadImage(const std::string &Path)
{
    Image image;
    int maxX = -1, maxY = -1, alpha = 0;
    unsigned char *pixels = VrnImgReadImage(Path.c_str(), &maxX, &maxY, &alpha);
    if (pixels == nullptr)
        return image;
    image.Width = maxX + 1;
    image.Height = maxY + 1;
    const int channels = alpha ? 4 : 3;
    for (int i = 0; i < image.Width * image.Height; i++)
        image.Rgb.insert(image.Rgb.end(), pixels + i * channels, pixels + i * channels + 3);
    VornFree(pixels);
    return image;
}

class ViewToolsTest : public AppliedFrameGuiTest
{
  protected:
    void SetUp() override
    {
        AppliedFrameGuiTest::SetUp();
        if (IsSkipped())
            return;
        const std::string extensions = Folder.Path + "/Extensions";
        std::filesystem::create_directories(extensions);
        std::filesystem::copy_file(KELMO_DEPTH_EXAMINER_PLUGIN,
                                   extensions + "/KelmoDllDepthExaminer_64.so");
        std::filesystem::copy_file(KELMO_AXES_ICON_PLUGIN, extensions + "/KelmoDllAxesIcon_64.so");
        ASSERT_EQ(VrnDspLoadPluginDllsFrom(extensions), 2);
        // As the program fills it at start-up: where the axes file is.
        Frame->SystemProperties().ObjectsDir = KELMO_OBJECTS_DIR;
        ASSERT_NE(Frame->Database().GetActiveScene(), nullptr);
    }
    VrnDspDbObjectClass *Insert(VPObjectStruct *Kernel)
    {
        auto *object = new VrnDspDbObjectClass(Kernel, kVrnDspDbKindGeometry, nullptr, false, false);
        Frame->Database().InsertObject(object, kVrnDspDbKindGeometry,
                                       Frame->Database().GetActiveScene(), -1);
        return object;
    }
    // The view looks down from Distance above (X, Y, 0) at it, y up.
    void LookDown(double Distance, bool Perspective, double X = 0, double Y = 0)
    {
        VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
        camera.EyePos[0] = camera.LookAt[0] = X;
        camera.EyePos[1] = camera.LookAt[1] = Y;
        camera.EyePos[2] = Distance;
        camera.LookAt[2] = 0;
        camera.UpVec[1] = 1;
        camera.UpVec[2] = 0;
        camera.Perspective = Perspective ? 1 : 0;
        // An orthographic view keeps the program's clipping, which takes in
        // the eye's plane (where the orientation icon sits).
        camera.NearClip = Perspective ? 0.5 : -10;
        camera.FarClip = Perspective ? 10 : 50;
        VrnMdlrSetCrntViewCameraProps(nullptr, &camera);
        Flush();
    }
    VrnDspPanelMdlrFuncClass *OpenPanel(const char *StrId)
    {
        const int id = VrnDspConfigGetActionId(StrId, "");
        EXPECT_GE(id, VRN_MDLR_FIRST_FUNC_ID);
        int kind = 0;
        Frame->RunMdlrFunction(id, &kind, nullptr);
        Flush();
        VrnDspPanelMdlrFuncClass *panel = Frame->GetCurrentPanel();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // Sets parameter Index in the function's own holder and shows it in the
    // panel, whose run reads the controls back.
    template <typename T> T &Param(VrnDspPanelMdlrFuncClass *Panel, int Index)
    {
        return *static_cast<T *>(Panel->Record()->_LclData->ParamPtr[Index]);
    }
    void Show(VrnDspPanelMdlrFuncClass *Panel, int Index)
    {
        Panel->SetParamControl(Index, Panel->Record()->_LclData->ParamPtr[Index]);
    }
};

// A square of side 1 facing a 45-degree camera at distance 2: the depth
// image has one false colour (the nearest, red) over the square and the far
// colour (green) elsewhere; the colour image shows the square's colour
// where it projects; the histogram's lines sum to the square's share.
TEST_F(ViewToolsTest, DepthExaminerRendersASquareFacingTheCamera)
{
    Insert(Square("Wall", 255, 255, 0));
    LookDown(2.0, true);
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_DEPTH_EXAMINER");
    ASSERT_NE(panel, nullptr);
    const std::string h = Folder.Path + "/h.txt", z = Folder.Path + "/z.ppm",
                      c = Folder.Path + "/c.png";
    Param<int>(panel, 0) = 64;
    Param<int>(panel, 1) = 48;
    double *hist = &Param<double>(panel, 4);
    hist[0] = 0;
    hist[1] = 4;
    hist[2] = 41;
    Param<VrnMdlrFileParamStruct>(panel, 5).SetFileName(h.c_str());
    Param<VrnMdlrFileParamStruct>(panel, 6).SetFileName(z.c_str());
    Param<VrnMdlrFileParamStruct>(panel, 7).SetFileName(c.c_str());
    for (int i : {0, 1, 4, 5, 6, 7})
        Show(panel, i);
    panel->PressEventButton(VRN_MDLR_EVENT_APPLY);
    Flush();

    const Image depth = ReadImage(z), colour = ReadImage(c);
    ASSERT_EQ(depth.Width, 64) << General();
    ASSERT_EQ(depth.Height, 48);
    ASSERT_EQ(colour.Width, 64);
    ASSERT_EQ(colour.Height, 48);
    // The projection keeps the aspect 1 of a 45-degree view whatever the
    // image's shape: the square's edge at 0.5 of distance 2 lands at
    // 0.25 / tan(22.5 degrees) = 0.6036 of either half of the image.
    const double edge = 0.25 / std::tan(22.5 * M_PI / 180.0);
    int covered = 0;
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++) {
            const double u = (x + 0.5) / 32 - 1, v = (y + 0.5) / 24 - 1;
            const bool on = std::fabs(u) < edge && std::fabs(v) < edge;
            covered += on ? 1 : 0;
            const unsigned char *d = depth.At(x, y), *rgb = colour.At(x, y);
            const unsigned char expectedDepth[3] = {static_cast<unsigned char>(on ? 255 : 0),
                                                    static_cast<unsigned char>(on ? 0 : 255), 0};
            const unsigned char expectedRgb[3] = {static_cast<unsigned char>(on ? 255 : 0),
                                                  static_cast<unsigned char>(on ? 255 : 0), 0};
            for (int k = 0; k < 3; k++) {
                EXPECT_EQ(d[k], expectedDepth[k]) << x << "," << y << " channel " << k;
                EXPECT_EQ(rgb[k], expectedRgb[k]) << x << "," << y << " channel " << k;
            }
        }
    ASSERT_EQ(covered, 38 * 28);

    // Every pixel of the square lies between 2 and 2.13 from the eye (bins
    // of width 0.1 from 2.0 to 2.2); the background lies at the far plane,
    // beyond the range, in the unwritten last bin.
    std::ifstream file(h);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(line, " Percents    :  Depth from ....... to");
    double sum = 0, outside = 0;
    int lines = 0;
    while (std::getline(file, line)) {
        double percent = 0, low = 0, high = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf", &percent, &low, &high), 3) << line;
        sum += percent;
        if (percent > 0 && (low < 2.0 - 1e-9 || high > 2.2 + 1e-9))
            outside += percent;
        lines++;
    }
    EXPECT_EQ(lines, 40);
    EXPECT_EQ(outside, 0.0);
    EXPECT_NEAR(sum, 100.0 * covered / (64 * 48), 1e-3);
    EXPECT_NE(General().find("Saved Depth Examiner Z histogram text file"), std::string::npos);
}

// The histogram's default range (0 to 0) is the scene's depth range in the
// view: a square 3 units away fills the written lines from 3 on; a range
// that holds no depth of the scene says so.
TEST_F(ViewToolsTest, DepthExaminerHistogramTakesTheScenesDepthRange)
{
    Insert(Square("Wall", 255, 255, 0));
    LookDown(3.0, true);
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_DEPTH_EXAMINER");
    ASSERT_NE(panel, nullptr);
    const std::string h = Folder.Path + "/auto.txt";
    Param<int>(panel, 0) = 32;
    Param<int>(panel, 1) = 32;
    const double *hist = &Param<double>(panel, 4);
    ASSERT_EQ(hist[0], 0.0);
    ASSERT_EQ(hist[1], 0.0);
    Param<VrnMdlrFileParamStruct>(panel, 5).SetFileName(h.c_str());
    for (int i : {0, 1, 5})
        Show(panel, i);
    panel->PressEventButton(VRN_MDLR_EVENT_APPLY);
    Flush();

    // The square's pixels lie from 3 to sqrt(3^2 + 0.5^2 + 0.5^2) = 3.083.
    std::ifstream file(h);
    std::string line;
    ASSERT_TRUE(std::getline(file, line)) << General();
    double sum = 0, first = -1, last = -1;
    while (std::getline(file, line)) {
        double percent = 0, low = 0, high = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf", &percent, &low, &high), 3) << line;
        sum += percent;
        first = first < 0 ? low : first;
        last = high;
    }
    EXPECT_NEAR(first, 3.0, 1e-3);
    // (pixel centres fall a little short of the corners).
    EXPECT_NEAR(last, std::sqrt(9.5), 0.02);
    // Every pixel of the square is counted; the background is not in range.
    EXPECT_GT(sum, 10.0);
    EXPECT_LT(sum, 100.0);

    double *range = &Param<double>(panel, 4);
    range[0] = 0;
    range[1] = 1;
    Show(panel, 4);
    panel->PressEventButton(VRN_MDLR_EVENT_APPLY);
    Flush();
    EXPECT_NE(General().find("No depth of the scene lies in the histogram range [0, 1]"),
              std::string::npos)
        << General();
}

// A view point 5 units in front of a wall, its polygon without a plane yet:
// made a camera and rendered, it sees the wall in the middle of the image
// at distance 5, with the background around it.
TEST_F(ViewToolsTest, DepthExaminerRendersFromAViewPoint)
{
    const double wall[4][3] = {{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}};
    const double eye[4][3] = {{5, -0.1, -0.1}, {5, 0.1, -0.1}, {5, 0.1, 0.1}, {5, -0.1, 0.1}};
    Insert(Quad("Wall", wall, true));
    Insert(Quad("viewpoint1", eye, false)); // faces +x: it looks along -x
    LookDown(2.0, true);
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_DEPTH_EXAMINER");
    ASSERT_NE(panel, nullptr);
    Param<int>(panel, 0) = 16;
    Param<int>(panel, 1) = 16;
    Param<VrnMdlrFileParamStruct>(panel, 5).SetFileName((Folder.Path + "/vp.txt").c_str());
    Param<VrnMdlrFileParamStruct>(panel, 6).SetFileName((Folder.Path + "/vp.ppm").c_str());
    for (int i : {0, 1, 5, 6})
        Show(panel, i);
    panel->PressButtonParam(9, 0);
    Flush();
    panel->PressButtonParam(10, 0);
    Flush();

    const Image depth = ReadImage(Folder.Path + "/vp_viewpoint1.ppm");
    ASSERT_EQ(depth.Width, 16) << General();
    // The wall (half size 1 at distance 5) covers the middle: the nearest
    // colour there, the background's at the corners.
    const unsigned char *middle = depth.At(8, 8), *corner = depth.At(0, 0);
    EXPECT_EQ(middle[0], 255);
    EXPECT_EQ(middle[1], 0);
    EXPECT_EQ(corner[0], 0);
    EXPECT_EQ(corner[1], 255);
    std::ifstream file(Folder.Path + "/vp_viewpoint1.txt");
    std::string line;
    ASSERT_TRUE(std::getline(file, line)) << General();
    double first = -1, sum = 0;
    while (std::getline(file, line)) {
        double percent = 0, low = 0, high = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf", &percent, &low, &high), 3) << line;
        first = first < 0 ? low : first;
        sum += percent;
    }
    EXPECT_NEAR(first, 5.0, 1e-2);
    EXPECT_GT(sum, 5.0);
    EXPECT_LT(sum, 95.0);
}

// A Z-buffer name without extension is refused, and that view's colour
// image is not written; the two views of a wide render get their own names.
TEST_F(ViewToolsTest, DepthExaminerRefusesAnUntypedImageAndNamesTwoViews)
{
    Insert(Square("Wall", 255, 0, 0));
    LookDown(2.0, true);
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_DEPTH_EXAMINER");
    ASSERT_NE(panel, nullptr);
    Param<int>(panel, 0) = 16;
    Param<int>(panel, 1) = 16;
    Param<VrnMdlrFileParamStruct>(panel, 6).SetFileName((Folder.Path + "/zb").c_str());
    Param<VrnMdlrFileParamStruct>(panel, 7).SetFileName((Folder.Path + "/c.ppm").c_str());
    for (int i : {0, 1, 6, 7})
        Show(panel, i);
    panel->PressEventButton(VRN_MDLR_EVENT_APPLY);
    Flush();
    EXPECT_NE(General().find("Unsupported image file type \"\" to save as, for image"),
              std::string::npos)
        << General();
    EXPECT_NE(General().find("Buffer processing failed."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "/c.ppm"));
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "/zb"));

    Param<int>(panel, 3) = 1;
    Param<VrnMdlrFileParamStruct>(panel, 5).SetFileName((Folder.Path + "/h.txt").c_str());
    Param<VrnMdlrFileParamStruct>(panel, 6).SetFileName((Folder.Path + "/zb.ppm").c_str());
    for (int i : {3, 5, 6})
        Show(panel, i);
    panel->PressEventButton(VRN_MDLR_EVENT_APPLY);
    Flush();
    for (const char *name : {"zb1.ppm", "zb2.ppm", "h1.txt", "h2.txt", "c1.ppm", "c2.ppm"})
        EXPECT_TRUE(std::filesystem::exists(Folder.Path + "/" + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "/zb.ppm"));
}

// The icon at Top Right shows in the view's top-right corner and nowhere
// else (the test frame draws every object in one colour); it is neither
// selectable nor saved, and Cancel removes it. A new scene's axes are the
// arrow variant of the file of three.
TEST_F(ViewToolsTest, AxesIconShowsInTheChosenCornerAndIsNeitherSavedNorPicked)
{
    // Away from the origin, so that the scene's own axes stay out of sight.
    LookDown(12.0, false, 40, 40);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_AXES_ICON");
    ASSERT_NE(panel, nullptr);
    Param<VrnMdlrOptionsParamStruct>(panel, 2).SetIndex(1);
    Param<double>(panel, 3) = 0.15;
    Show(panel, 2);
    Show(panel, 3);
    panel->PressEventButton(VRN_MDLR_EVENT_APPLY);
    Flush();
    VrnDspDbObjectClass *icon = Frame->Database().FindObjectByName("AxesIcon", true, true, false);
    ASSERT_NE(icon, nullptr) << General();

    int width = 0, height = 0;
    view->Render();
    std::vector<unsigned char> pixels = view->GrabPixels(&width, &height);
    ASSERT_GT(width, 100);
    // The pixels of a box of the view (rows bottom-up, the view's 3-pixel
    // frame left out) that differ from the empty background at the centre.
    const unsigned char *background =
        &pixels[(static_cast<size_t>(height / 2) * width + width / 2) * 3];
    const unsigned char empty[3] = {background[0], background[1], background[2]};
    auto drawnPixels = [&](int X0, int Y0, int X1, int Y1) {
        int count = 0;
        for (int y = std::max(Y0, 3); y < std::min(Y1, height - 3); y++)
            for (int x = std::max(X0, 3); x < std::min(X1, width - 3); x++) {
                const unsigned char *p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
                if (std::abs(p[0] - empty[0]) + std::abs(p[1] - empty[1]) +
                        std::abs(p[2] - empty[2]) > 60)
                    count++;
            }
        return count;
    };
    const int box = std::max(width, height) / 5;
    EXPECT_GT(drawnPixels(width - box, height - box, width, height), 20) << "top right";
    EXPECT_EQ(drawnPixels(0, 0, box, box), 0) << "bottom left";
    EXPECT_EQ(drawnPixels(width / 2 - box / 2, height / 2 - box / 2, width / 2 + box / 2,
                          height / 2 + box / 2),
              0)
        << "centre";
    wxImage shot(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const unsigned char *p = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
            shot.SetRGB(x, y, p[0], p[1], p[2]);
        }
    SaveScreenshot(shot, "axes_icon_top_right.png");

    EXPECT_EQ(icon->SetSelectable(kVrnDspQueryFlag, false), 0);
    EXPECT_EQ(icon->SetSaveable(kVrnDspQueryFlag, false), 0);
    panel->PressEventButton(VRN_MDLR_EVENT_CANCEL);
    Flush();
    EXPECT_EQ(Frame->Database().FindObjectByName("AxesIcon", true, true, false), nullptr);

    // The scene's axes are the first of the file's three variants.
    ASSERT_EQ(Frame->Database().AxesVariants.size(), 3u);
    ASSERT_NE(Frame->Database().Axes, nullptr);
    EXPECT_EQ(Frame->Database().Axes, Frame->Database().AxesVariants[0].get());
    EXPECT_STREQ(Frame->Database().Axes->KernelObj->ObjName, "AXES_ARROWS");
}

// With "Move axes" open and its icon placed, clicking another function's
// tool opens that function's panel in its place.
TEST_F(ViewToolsTest, AnotherPanelOpensWhileMoveAxesIsOpen)
{
    VrnDspPanelMdlrFuncClass *axes = OpenPanel("VRN_MDLR_AXES_ICON");
    ASSERT_NE(axes, nullptr);
    axes->PressEventButton(VRN_MDLR_EVENT_APPLY);
    Flush();
    ASSERT_NE(Frame->Database().FindObjectByName("AxesIcon", true, true, false), nullptr)
        << General();
    VrnDspPanelMdlrFuncClass *depth = OpenPanel("VRN_MDLR_DEPTH_EXAMINER");
    ASSERT_NE(depth, nullptr);
    EXPECT_STREQ(depth->FuncTable()->StrId, "VRN_MDLR_DEPTH_EXAMINER") << General();
    EXPECT_TRUE(depth->IsShown());
    depth->PressEventButton(VRN_MDLR_EVENT_CANCEL);
    Flush();
}

} // namespace
