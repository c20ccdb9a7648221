// The real program with the shipped plug-ins: an ellipse between two lines
// loaded from a file named on the command line, then the same with the
// two-contact panel solved by a played script. The configuration graph
// (turn as height) is drawn in the view beside the scene's curves in its own
// colours, its edges wider than hair lines (screenshots kept).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "JourneySupport.h"

namespace
{

// The view's frame (coloured while it has the focus) is left out.
constexpr int kFrame = 6;

struct Rgb {
    int R, G, B;
};

// The scene's curves keep the program's default line colour; the graph's
// members are drawn in the plug-in's colours.
constexpr Rgb kSceneCurve{255, 255, 64}, kEdge{100, 200, 255}, kVertex{0, 255, 255}, kMoving{255, 255, 100},
    kObstacle{100, 200, 150};

bool Near(const wxImage &View, int X, int Y, Rgb C)
{
    constexpr int kTolerance = 24;
    return std::abs(View.GetRed(X, Y) - C.R) <= kTolerance && std::abs(View.GetGreen(X, Y) - C.G) <= kTolerance &&
           std::abs(View.GetBlue(X, Y) - C.B) <= kTolerance;
}

struct Box {
    int X0 = 1 << 30, Y0 = 1 << 30, X1 = -1, Y1 = -1;
    bool Holds(int X, int Y, int Margin) const
    {
        return X >= X0 - Margin && X <= X1 + Margin && Y >= Y0 - Margin && Y <= Y1 + Margin;
    }
};

// The pixels of colour C in the view: how many, how many outside Away (with
// a margin), their box, and the most frequent length of their runs down a
// column (about the line width times the square root of two for the
// slanted lines of this view, 1 for hair lines).
struct Found {
    long Count = 0, Outside = 0;
    Box Where;
    int CommonRun = 0;
};

Found Pixels(const wxImage &View, Rgb C, const Box &Away = Box())
{
    constexpr int kMargin = 12;
    Found out;
    std::map<int, int> runs;
    for (int x = kFrame; x < View.GetWidth() - kFrame; x++) {
        int run = 0;
        for (int y = kFrame; y < View.GetHeight() - kFrame; y++) {
            if (!Near(View, x, y, C)) {
                if (run > 0)
                    runs[run]++;
                run = 0;
                continue;
            }
            run++;
            out.Count++;
            out.Outside += Away.Holds(x, y, kMargin) ? 0 : 1;
            out.Where.X0 = std::min(out.Where.X0, x), out.Where.Y0 = std::min(out.Where.Y0, y);
            out.Where.X1 = std::max(out.Where.X1, x), out.Where.Y1 = std::max(out.Where.Y1, y);
        }
    }
    int most = 0;
    for (const auto &[length, times] : runs)
        if (times > most)
            most = times, out.CommonRun = length;
    return out;
}

// The scene's curves, named with the id the scene would give them, so the
// script can name them as the scene has them.
const char *const kCurves[][2] = {
    {"ELLIPSE_@900001", "[CURVE BSPLINE 3 6 E3\n[KV 0 1 2 3 4 5 6 7 8]\n[1 -0.5 0]\n[1 0.5 0]\n"
                        "[-1 0.5 0]\n[-1 -0.5 0]\n[1 -0.5 0]\n[1 0.5 0]\n]"},
    {"LOWER_@900002", "[CURVE BEZIER 2 2 E3\n[-3 0 0]\n[3 0 0]\n]"},
    {"UPPER_@900003", "[CURVE BEZIER 2 2 E3\n[-3 1.5 0]\n[3 1.5 0]\n]"},
};

// One file: the program opens one geometry file a start.
std::string CurveFile()
{
    const std::string path = ::testing::TempDir() + "TwoContactScene.vtd";
    std::ofstream out(path);
    for (const auto &curve : kCurves)
        out << "[OBJECT " << curve[0] << "\n" << curve[1] << "\n]\n";
    return path;
}

// An ellipse (semi-axes 1 and 0.5) between the lines y = 0 and y = 1.5:
// Solve pressed on the panel the script leaves open.
std::string SolveScript()
{
    const std::string path = ::testing::TempDir() + "TwoContactSolve.tst";
    std::ofstream(path) << "Action=\"VRN_MDLR_TWO_CONTACT\"\n"
                           "IWidgetMajor=0 String=\"TwoContacts\"\n"
                           "IWidgetMajor=1 ObjectName=\"" << kCurves[0][0] << "\"\n"
                           "IWidgetMajor=2 ObjectList= Len=2, \"" << kCurves[1][0] << "\", \"" << kCurves[2][0] << "\"\n"
                           "IWidgetMajor=3 Vector=0.02 0.001 1e-10\n"
                           "IWidgetMajor=4\n";
    return path;
}

// The program started on Arguments: its view once the curves show and stay.
wxImage SteadyView(const std::vector<std::string> &Arguments, const char *Shot)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    options.Arguments = Arguments;
    KelmoJourney journey(options);
    EXPECT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr;
    });
    const JourneyWidget *viewWidget = map.Largest("wxGLCanvas");
    EXPECT_NE(viewWidget, nullptr) << map.Raw();
    if (viewWidget == nullptr)
        return wxImage();
    const JourneyWidget view = *viewWidget;
    JourneyWaitUntil([&] { return Pixels(journey.Pixels(view), kSceneCurve).Count > 0; }, KelmoJourney::kStepSeconds);
    const wxImage shown = journey.WaitForSteadyPixels(view);
    journey.Shot(Shot);
    // The pointer is into the map: it has to outlive the click.
    const JourneyWidgetMap closing = journey.Map();
    if (const JourneyWidget *cancel = closing.Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
    return shown;
}

} // namespace

TEST(TwoContactJourney, SolveDrawsTheConfigurationGraphBesideTheScene)
{
    const std::string file = CurveFile();
    const wxImage before = SteadyView({file}, "twocontact_scene");
    const wxImage solved = SteadyView({file, SolveScript()}, "twocontact_graph_beside_scene");
    ASSERT_TRUE(before.IsOk() && solved.IsOk());
    ASSERT_EQ(before.GetSize(), solved.GetSize());
    const Found scene = Pixels(before, kSceneCurve);
    ASSERT_GT(scene.Count, 0) << "the scene's curves are not drawn";
    // The scene alone shows none of the graph's colours.
    for (Rgb c : {kEdge, kVertex, kObstacle})
        EXPECT_EQ(Pixels(before, c).Count, 0);
    // After Solve the graph's edges, one a turn where the ellipse spans the
    // gap, stand above the plane of the scene, wider than hair lines, with
    // their vertices; the moving curve and the obstacles' copies are drawn in
    // their own colours.
    const Found edges = Pixels(solved, kEdge, scene.Where);
    EXPECT_GT(edges.Outside, 300);
    EXPECT_GE(edges.CommonRun, 2) << "the graph's edges are drawn as hair lines";
    EXPECT_GT(Pixels(solved, kVertex).Count, 100);
    EXPECT_GT(Pixels(solved, kMoving).Count, Pixels(before, kMoving).Count + 100);
    EXPECT_GT(Pixels(solved, kObstacle).Count, 100);
}
