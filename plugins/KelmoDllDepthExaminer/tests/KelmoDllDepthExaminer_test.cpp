// The depth examiner on the headless harness: the panel's corrections, view
// points turned into cameras, rendering view points before their cameras
// exist, Ctrl-click cameras; and its GL-free rules (names, false colours,
// histogram) alone. Rendering itself is tested on the real frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KelmoDllDepthExaminerNames.h"
#include "KelmoPluginHarness.h"
#include "VrnDspCameraParams.h"
#include "attr.h"
#include "geom.h"

namespace
{

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Checks the plugin at two levels. The fixture tests load it into a harness, write straight into
// the panel's parameters or add squares to the scene, send events, then read back cameras,
// attributes and messages. The plain tests call the name, colour, histogram and camera helpers
// directly with tables of inputs and expected results, so they need neither harness nor scene.
// Message lists are picked by the same level number the plugin passes when it prints.
constexpr const char *kStrId = "VRN_MDLR_DEPTH_EXAMINER";

// A unit square in the plane z = Z, its normal along +z.
VPObjectStruct *Square(const char *Name, double Z)
{
    const double corners[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    VPVertexStruct *head = nullptr;
    // Each new vertex is put in front of the list so far, so counting down leaves the corners in
    // table order, counter-clockwise seen from +z. That order gives the +z normal the camera tests
    // count on.
    for (int i = 3; i >= 0; i--) {
        head = VPAllocVertex2(head);
        head->Coord[0] = corners[i][0];
        head->Coord[1] = corners[i][1];
        head->Coord[2] = Z;
    }
    VPPolygonStruct *polygon = VPAllocPolygon(0, head, nullptr);
    // The click handler reads the polygon's plane as it stands, with no recalculation like the one
    // for view points, so the plane has to be filled in here.
    VPUpdatePolyPlane(polygon);
    return VPGenPolyObject(Name, polygon, nullptr);
}

// A substring match, so callers need not know the prefix or line end around a message. An empty
// list gives false.
bool AnyContains(const std::vector<std::string> &Texts, const std::string &Part)
{
    for (const std::string &text : Texts)
        if (text.find(Part) != std::string::npos)
            return true;
    return false;
}

// Every test gets its own harness with the panel freshly opened, so parameter changes and scene
// objects do not carry over through the fixture. The accessors cast untyped parameter slots by
// index. An index must therefore match the type behind it, as nothing checks the cast.
class DepthExaminerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so the accessors below are not
        // used on a panel that never opened.
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        ASSERT_TRUE(Host.Open(kStrId, ""));
    }
    VrnMdlrLclDataClass *Local() const { return Host.Record()->_LclData; }
    int &Width() const { return *static_cast<int *>(Local()->ParamPtr[0]); }
    // Element 0 is the near plane, 1 the far plane and 2 the field of view, the order in which
    // DepthExaminerCamera reads them.
    double *CameraOptions() const { return static_cast<double *>(Local()->ParamPtr[2]); }
    VrnMdlrFileParamStruct &File(int Index) const
    {
        return *static_cast<VrnMdlrFileParamStruct *>(Local()->ParamPtr[Index]);
    }
    // A press of one of the panel's two buttons.
    void Press(int Button)
    {
        // The event itself does not say which button was pressed; the handler finds it in this
        // field. In these tests 9 turns view points into cameras and 10 renders from them.
        Host.Record()->IntermediateWidgetMajor = Button;
        Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
        // Put back to -1 so that a later plain intermediate event is not taken for another press.
        Host.Record()->IntermediateWidgetMajor = -1;
    }
    bool Camera(const char *Name, VrnDspCameraParamsStruct *Out = nullptr)
    {
        // Zeroed first, because Out is filled in even when no camera is found. Callers must look
        // at the result before using the values.
        VrnDspCameraParamsStruct camera{};
        const bool found = KelmoMdlrDllGetCameraProps(Host.Record(), Name, &camera);
        if (Out != nullptr)
            *Out = camera;
        return found;
    }

    KelmoPluginHarness Host;
};

TEST_F(DepthExaminerTest, RowHasElevenParametersAndAnIcon)
{
    const VrnMdlrFuncTableStruct *row = Host.Row(kStrId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->NumParams, 11);
    EXPECT_NE(row->Icon, nullptr);
    EXPECT_STREQ(row->MenuLabel, "Depth Examiner");
    EXPECT_EQ(row->DefaultName, nullptr);
}

TEST_F(DepthExaminerTest, WidthIsRoundedAndNearIsKeptBelowFar)
{
    // Widths go up to the next multiple of four, so 801 becomes 804. A near plane of 30 behind a
    // far plane of 20 is replaced by 1e-5.
    Width() = 801;
    CameraOptions()[0] = 30;
    CameraOptions()[1] = 20;
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(Width(), 804);
    EXPECT_TRUE(AnyContains(Host.Messages(0), "Rounded out image width to 804 (OGL requirements)."));
    EXPECT_DOUBLE_EQ(CameraOptions()[0], 1e-5);
    EXPECT_TRUE(AnyContains(Host.Messages(1), "Near plane cannot be larger than far plane."));

    // Values already right are left alone, without messages.
    const size_t information = Host.Messages(0).size(), warnings = Host.Messages(1).size();
    // 808 is already a multiple of four, and 0.5 lies below the far plane, still 20 from above, so
    // neither correction applies. Unchanged message counts show that nothing was printed.
    Width() = 808;
    CameraOptions()[0] = 0.5;
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(Width(), 808);
    EXPECT_DOUBLE_EQ(CameraOptions()[0], 0.5);
    EXPECT_EQ(Host.Messages(0).size(), information);
    EXPECT_EQ(Host.Messages(1).size(), warnings);
}

// Both kinds of view point become cameras at their centres looking against
// their normals, and are hidden; other objects are left alone.
TEST_F(DepthExaminerTest, ViewPointsBecomeHiddenCamerasByNameOrAttribute)
{
    // The camera name stops at the blank, hence "Cam_ViewPoint" without the 2. The returned scene
    // name is kept because the object is looked up by it later.
    const std::string byName = Host.AddObject(Square("ViewPoint 2", 1.0));
    VPObjectStruct *tagged = Square("Marker", 3.0);
    // (Scene names are compared without regard to case: "Cam_viewpoint"
    // would be the first camera again.)
    AttrIDSetObjectStrAttrib(tagged, 492, "left viewpoint_B A");
    const std::string byAttribute = Host.AddObject(tagged);
    const std::string plain = Host.AddObject(Square("Floor", 0.0));
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    Press(9);

    VrnDspCameraParamsStruct camera{};
    ASSERT_TRUE(Camera("Cam_ViewPoint", &camera));
    // The square is flat, so its box centre is at z = 1. Going one unit against the normal puts
    // the look-at point at 1 - 1 = 0.
    EXPECT_NEAR(camera.EyePos[2], 1.0, 1e-12);
    EXPECT_NEAR(camera.LookAt[2], 0.0, 1e-12) << "looks against the +z normal";
    // The test leaves the camera options alone, so these three are the panel's opening values
    // passed on to the camera.
    EXPECT_DOUBLE_EQ(camera.NearClip, 0.01);
    EXPECT_DOUBLE_EQ(camera.FarClip, 20.0);
    EXPECT_DOUBLE_EQ(camera.FieldOfView, 45.0);
    // The object name "Marker" does not match, so the attribute decides: the text from "viewpoint"
    // up to the next blank.
    ASSERT_TRUE(Camera("Cam_viewpoint_B", &camera));
    EXPECT_NEAR(camera.EyePos[2], 3.0, 1e-12);
    EXPECT_FALSE(Camera("Cam_Floor"));

    EXPECT_EQ(AttrGetIntAttrib(Host.SceneObject(byName)->Attr, "invisible"), 1);
    EXPECT_EQ(AttrGetIntAttrib(Host.SceneObject(byAttribute)->Attr, "invisible"), 1);
    EXPECT_NE(AttrGetIntAttrib(Host.SceneObject(plain)->Attr, "invisible"), 1);
}

TEST_F(DepthExaminerTest, RenderingViewPointsBeforeTheirCamerasReportsEachCamera)
{
    Host.AddObject(Square("viewpoint1", 1.0));
    File(5).SetFileName("d");
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    // Button 9 was not pressed first, so selecting the camera fails and that view point is
    // skipped.
    Press(10);
    EXPECT_TRUE(AnyContains(Host.Messages(2), "Failed to select camera named \"Cam_viewpoint1\" - "
                                              "create all cameras first."));
    // This message is printed just before the render call, so its absence shows that the render
    // was not reached.
    EXPECT_FALSE(AnyContains(Host.Messages(1), "Rendering from camera"));
}

// A click that picks a polygon makes a camera on it, numbered for the
// library's life; a click that picks nothing is not taken and makes none.
TEST_F(DepthExaminerTest, CtrlClicksOnPolygonsMakeNumberedCameras)
{
    const std::string name = Host.AddObject(Square("Wall", 0.0));
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    VPObjectStruct *wall = Host.SceneObject(name);
    ASSERT_NE(wall, nullptr);

    // A zeroed event has no picked object or polygon. Modifier 2 is Ctrl, 4 is Shift and type 1 is
    // the left button going down.
    VrnMdlrMouseEventStruct nothing{};
    nothing.Modifiers = 2;
    nothing.Type = 1;
    EXPECT_FALSE(Host.Mouse(nothing));
    // The handler takes a number only after its checks have passed, so the refused click uses none
    // up and the next camera is still number 1.
    EXPECT_FALSE(Camera("DptExmnr1"));

    for (int modifiers : {2, 2 | 4}) {
        VrnMdlrMouseEventStruct click{};
        click.Coord[0] = 0.25;
        click.Coord[1] = 0.1;
        click.PObj = wall;
        click.PPoly = wall->U.Pl;
        click.Modifiers = modifiers;
        click.Type = 1;
        EXPECT_TRUE(Host.Mouse(click));
    }
    VrnDspCameraParamsStruct first{}, second{};
    // These names hold only if no earlier click has taken a number from the loaded library.
    ASSERT_TRUE(Camera("DptExmnr1", &first));
    ASSERT_TRUE(Camera("DptExmnr2", &second));
    EXPECT_NEAR(first.EyePos[0], 0.25, 1e-12);
    // The click is at z = 0 and the normal is one unit long, so the look-at point is at 0 + 1, or
    // at 0 - 1 with Shift.
    EXPECT_NEAR(first.LookAt[2], 1.0, 1e-12) << "along the normal";
    EXPECT_NEAR(second.LookAt[2], -1.0, 1e-12) << "against it with Shift";
}

TEST_F(DepthExaminerTest, ApplyWithAnOrthographicViewWarnsAndRendersNothing)
{
    File(5).SetFileName("never.txt");
    Host.Call(VRN_MDLR_EVENT_APPLY);
    EXPECT_TRUE(AnyContains(Host.Messages(1), "Scene display is in Orthographic projection mode"));
    // The run has to stop at the projection check, before it gets as far as a failed request for a
    // context.
    EXPECT_FALSE(AnyContains(Host.Messages(2), "Requesting new context failed."));
}

// An empty result means "not a view point", which lets the scene walk go on into a list's members.
// The match ignores case, a matching object name wins over the attribute, and the name ends at
// white space or before an "_@" suffix.
TEST(DepthExaminerNames, ViewPointCameraNames)
{
    const struct {
        const char *Name, *Attribute, *Camera;
    } cases[] = {{"ViewPoint 2", nullptr, "Cam_ViewPoint"},
                 {"viewpoint1", nullptr, "Cam_viewpoint1"},
                 {"viewpoint1_@000008", nullptr, "Cam_viewpoint1"},
                 {"VIEWPOINT\tA", "viewpoint B", "Cam_VIEWPOINT"},
                 {"Marker", "left viewpoint A", "Cam_viewpoint"},
                 {"Marker", "LeftViewPointX y", "Cam_ViewPointX"},
                 {"view point", "view point", ""},
                 {"Marker", nullptr, ""},
                 {nullptr, nullptr, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(DepthExaminer::ViewPointCameraName(c.Name, c.Attribute), c.Camera)
            << (c.Name ? c.Name : "null");
}

// The camera's name without "Cam_" goes before the extension. Only a dot after the last slash
// starts an extension, so "a.b/c" has none and gets the default. An empty name stays empty, so an
// output that was not asked for does not gain a file.
TEST(DepthExaminerNames, PerCameraAndTwoViewFileNames)
{
    const struct {
        const char *Name, *Default, *Expected, *Substituted;
    } cases[] = {{"d.txt", ".txt", "d_viewpoint1.txt", ""},
                 {"d", ".txt", "d_viewpoint1.txt", ".txt"},
                 {"out/z.PPM", ".ppm", "out/z_viewpoint1.PPM", ""},
                 {"a.b/c", ".ppm", "a.b/c_viewpoint1.ppm", ".ppm"},
                 {"", ".txt", "", ""}};
    for (const auto &c : cases) {
        // Filled beforehand to show that the function clears it when no extension had to be added.
        std::string substituted = "stale";
        EXPECT_EQ(DepthExaminer::PerCameraFileName(c.Name, "Cam_viewpoint1", c.Default, &substituted),
                  c.Expected);
        EXPECT_EQ(substituted, c.Substituted) << c.Name;
    }
    const struct {
        const char *Name, *First, *Second;
    } views[] = {{"zb.ppm", "zb1.ppm", "zb2.ppm"},
                 {"h.txt", "h1.txt", "h2.txt"},
                 {"dir.v/c.ppm", "dir.v/c1.ppm", "dir.v/c2.ppm"},
                 {"plain", "plain", "plain"},
                 {"", "", ""}};
    // The view number goes before the extension; a name without one comes back unchanged.
    for (const auto &v : views) {
        EXPECT_EQ(DepthExaminer::TwoViewFileName(v.Name, 1), v.First);
        EXPECT_EQ(DepthExaminer::TwoViewFileName(v.Name, 2), v.Second);
    }
}

TEST(DepthExaminerNames, FalseColoursRunFromRedThroughBlueToGreen)
{
    const struct {
        double T;
        unsigned char Rgb[3];
    } cases[] = {{0.0, {255, 0, 0}},   {0.5, {63, 63, 255}}, {1.0, {0, 255, 0}},
                 {NAN, {255, 0, 0}},   {-2.0, {255, 0, 0}},  {7.0, {0, 255, 0}},
                 {0.25, {143, 15, 191}}};
    // The expected values fit (1-t)² for red, t² for green and 4t(1-t) for blue, times 255 and cut
    // to whole numbers. For t = 0.25 that is 143.4, 15.9 and 191.25, giving 143, 15, 191.
    // Out-of-range values are clamped first, and NaN counts as 0.
    for (const auto &c : cases) {
        unsigned char rgb[3];
        DepthExaminer::FalseColour(c.T, rgb);
        EXPECT_EQ(rgb[0], c.Rgb[0]) << c.T;
        EXPECT_EQ(rgb[1], c.Rgb[1]) << c.T;
        EXPECT_EQ(rgb[2], c.Rgb[2]) << c.T;
    }
}

TEST(DepthExaminerNames, HistogramOfSize101HasAHeaderAndAHundredLines)
{
    // Four pixels: one nearer than the range, one at 0.255, one exactly at
    // the far end and one beyond it.
    const std::vector<double> distances = {-0.5, 0.255, 1.0, 3.0};
    std::vector<double> bins;
    ASSERT_TRUE(DepthExaminer::HistogramBins(distances, 0, 1, 101, bins));
    ASSERT_EQ(bins.size(), 101u);
    // Size 101 splits 0 to 1 into 100 bins of 0.01 plus one for the rest. Each of the four pixels
    // weighs 0.25: -0.5 is pulled into bin 0, and 0.255 / 0.01 = 25.5 lands in bin 25.
    EXPECT_DOUBLE_EQ(bins[0], 0.25);
    EXPECT_DOUBLE_EQ(bins[25], 0.25);
    EXPECT_DOUBLE_EQ(bins[100], 0.5) << "the far end and beyond fall into the unwritten bin";

    const std::string text = DepthExaminer::HistogramText(bins, 0, 1);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], " Percents    :  Depth from ....... to");
    EXPECT_EQ(lines[1], " 25.0000         0.00000       0.01000");
    EXPECT_EQ(lines[26], " 25.0000         0.25000       0.26000");
    EXPECT_EQ(lines[100], "  0.0000         0.99000       1.00000");
    double sum = 0;
    for (size_t k = 1; k < lines.size(); k++) {
        double percent = 0, low = 0, high = 0;
        ASSERT_EQ(std::sscanf(lines[k].c_str(), "%lf %lf %lf", &percent, &low, &high), 3);
        EXPECT_NEAR(high - low, 0.01, 1e-9) << k;
        sum += percent;
    }
    EXPECT_NEAR(sum, 50.0, 1e-9) << "the written lines hold all but the last bin";
}

TEST(DepthExaminerNames, TheScenesDepthRangeHoldsEveryHitInTheWrittenBins)
{
    // Equal zeros in the panel ask for the scene's own range instead of a fixed one.
    EXPECT_TRUE(DepthExaminer::IsSceneDepthRange(0, 0));
    EXPECT_FALSE(DepthExaminer::IsSceneDepthRange(0, 1));
    double lo = -1, hi = -1;
    EXPECT_FALSE(DepthExaminer::SceneDepthRange({}, lo, hi));
    EXPECT_FALSE(DepthExaminer::SceneDepthRange({NAN}, lo, hi));
    const std::vector<double> hits = {3.2, 3.0, NAN, 3.5};
    ASSERT_TRUE(DepthExaminer::SceneDepthRange(hits, lo, hi));
    EXPECT_EQ(lo, 3.0);
    // The upper end must lie just past the farthest hit, because a distance equal to it would fall
    // into the last bin, which is not written.
    EXPECT_GT(hi, 3.5);
    EXPECT_LT(hi, 3.5 + 1e-6);
    // The farthest hit lands in a written bin, not the last one.
    std::vector<double> bins;
    ASSERT_TRUE(DepthExaminer::HistogramBins(hits, lo, hi, 11, bins));
    EXPECT_EQ(bins[10], 0.0);
    // One of four entries: the NaN is no use for the range but still counts in the total.
    EXPECT_DOUBLE_EQ(bins[9], 0.25);
    EXPECT_EQ(DepthExaminer::CountInRange(hits, 0, 1), 0u);
    // The lower end is included and the upper is not, so 3.0 and 3.2 count while 3.5 and the NaN
    // do not.
    EXPECT_EQ(DepthExaminer::CountInRange(hits, 3.0, 3.5), 2u);
}

TEST(DepthExaminerNames, DegenerateHistogramsAreRefusedOrWidened)
{
    std::vector<double> bins = {42};
    EXPECT_FALSE(DepthExaminer::HistogramBins({0.5}, 1, 1, 101, bins));
    EXPECT_FALSE(DepthExaminer::HistogramBins({0.5}, 2, 1, 101, bins));
    EXPECT_EQ(bins, std::vector<double>{42}) << "untouched";
    ASSERT_TRUE(DepthExaminer::HistogramBins({0.5, NAN}, 0, 1, 1, bins));
    ASSERT_EQ(bins.size(), 2u) << "a size below 2 counts as 2";
    EXPECT_DOUBLE_EQ(bins[0], 1.0) << "0.5 and the NaN both land in the first bin";
    EXPECT_EQ(DepthExaminer::HistogramText(bins, 0, 1),
              " Percents    :  Depth from ....... to\n 100.0000         0.00000       1.00000\n");
}

// A file that cannot be opened reads as an empty string, so compare with text that is not empty.
std::string ReadWhole(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DepthExaminerNames, AHistogramThatCannotBeWrittenWholeLeavesTheOldFile)
{
    // Must be a writable array, as mkdtemp replaces the X's in place.
    char folder[] = "/tmp/kelmo_hist_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/depth.txt";
    const std::string old(300, 'o');
    std::ofstream(path, std::ios::binary) << old;
    const std::string text(5000, 'h');

    // A disk that takes no more than 1 KiB a file: the new text cannot be
    // written whole.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    small.rlim_cur = 1024;
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it leaves
    // the write to fail with an error that the function can report.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    const bool saved1 = DepthExaminer::SaveHistogramText(path, text, reason);
    // The limit holds for the whole process, test output included, so it is lifted before any
    // expectation can print.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved1);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(ReadWhole(path), old) << "the old histogram is kept byte for byte";

    // With room, the new text replaces the old whole (nothing of a longer
    // old file is left behind), and nothing else stays in the folder.
    const std::string longer(8000, 'L');
    std::ofstream(path, std::ios::binary | std::ios::trunc) << longer;
    reason.clear();
    EXPECT_TRUE(DepthExaminer::SaveHistogramText(path, text, reason)) << reason;
    EXPECT_EQ(ReadWhole(path), text);

    // A folder that does not exist: refused with the system's reason.
    reason.clear();
    EXPECT_FALSE(DepthExaminer::SaveHistogramText(std::string(folder) + "/none/depth.txt", text, reason));
    EXPECT_THAT(reason, HasSubstr("No such file"));

    std::remove(path.c_str());
    // rmdir succeeds only on an empty folder, so a leftover temporary file would make this fail.
    EXPECT_EQ(rmdir(folder), 0) << "no temporary file is left beside the histogram";
}

// Cameras made by the plugin have +z as up, which is useless when looking straight down on a level
// square. An up vector parallel to the line of sight, in either direction, gives way to X, or to Y
// when the sight runs along X. A merely slanted one is kept.
TEST(DepthExaminerNames, UpVectorAlongTheLineOfSightIsReplaced)
{
    const double eye[3] = {0, 0, 3};
    const struct {
        double LookAt[3], Up[3], Expected[3];
    } cases[] = {{{0, 0, 2}, {0, 0, 1}, {1, 0, 0}},
                 {{0, 0, 4}, {0, 0, -2}, {1, 0, 0}},
                 {{0.5, 0, 3}, {3, 0, 0}, {0, 1, 0}},
                 {{0, 1, 3}, {0, 0, 1}, {0, 0, 1}},
                 {{1, 1, 2}, {0, 0, 1}, {0, 0, 1}}};
    for (const auto &c : cases) {
        double up[3];
        DepthExaminer::UpAcross(eye, c.LookAt, c.Up, up);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(up[i], c.Expected[i]) << i;
    }
}

TEST(DepthExaminerNames, PanelCorrections)
{
    EXPECT_EQ(DepthExaminer::RoundedWidth(801), 804);
    EXPECT_EQ(DepthExaminer::RoundedWidth(804), 804);
    EXPECT_EQ(DepthExaminer::RoundedWidth(5), 8);
    EXPECT_DOUBLE_EQ(DepthExaminer::NearBelowFar(30, 20), 1e-5);
    // 1e-5 would not be below a far plane of 1e-5, so half the far distance is used.
    EXPECT_DOUBLE_EQ(DepthExaminer::NearBelowFar(30, 1e-5), 5e-6);
    EXPECT_DOUBLE_EQ(DepthExaminer::NearBelowFar(10, 20), 10);
}

} // namespace
