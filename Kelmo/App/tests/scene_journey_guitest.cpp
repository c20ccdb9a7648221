// The real program as shipped (its configuration, an empty extensions folder,
// a fresh home folder) with files named on its command line: a script run at
// start-up puts its object into the scene, and an STL part shows in the view.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/log.h>

#include "AppCoreTestSupport.h"
#include "ProgramTestSupport.h"
#include "WxGuiSuite.h"

namespace
{

namespace fs = std::filesystem;

constexpr double kStartSeconds = 60.0;
constexpr const char *kFirstFrame = "Kelmo: the first frame was drawn ";

class SceneJourneyTest : public WxGuiSuite
{
  protected:
    static void SetUpTestSuite()
    {
        WxGuiSuite::SetUpTestSuite();
        wxInitAllImageHandlers();
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }

    // The shipped configuration with its data folders made absolute, the
    // extensions folder an empty one and the temporary folder the test's.
    std::string ShippedConfig()
    {
        const std::string data = fs::path(KELMO_PROGRAM).parent_path().string() + "/KelmoData/";
        fs::create_directories(Folder.Path + "/Extensions");
        fs::create_directories(Folder.Path + "/Temp");
        std::ifstream in(KELMO_SHIPPED_CONFIG);
        std::string line, text;
        while (std::getline(in, line)) {
            const size_t quote = line.find("\"KelmoData/");
            if (line.rfind("App", 0) == 0 && quote != std::string::npos) {
                const std::string key = line.substr(0, line.find(' '));
                std::string folder = data + line.substr(quote + 11, line.rfind('"') - quote - 11);
                if (key == "AppExtensionsDir")
                    folder = Folder.Path + "/Extensions";
                else if (key == "AppHelpDir")
                    folder = Folder.Path + "/Temp";
                line = key + " \"" + folder + "\"";
            }
            text += line + "\n";
        }
        return WriteText(Folder.Path, "Kelmo.cfg", text);
    }

    // Starts the program, waits for its first frame and a steady picture;
    // the picture of its main window. In test mode its questions answer
    // themselves (the exit's about unsaved work answers "No").
    wxImage StartAndShoot(std::unique_ptr<ChildProgram> &Child, std::vector<std::string> Arguments,
                          bool TestMode = false)
    {
        Arguments.insert(Arguments.begin(), {"-m", ShippedConfig()});
        std::vector<std::string> environment{"HOME=" + Folder.Path,
                                             "KELMO_WIDGET_MAP=" + MapPath()};
        if (TestMode)
            environment.push_back("KELMO_TEST_MODE=1");
        Child = std::make_unique<ChildProgram>(KELMO_PROGRAM, Arguments, environment, Folder.Path);
        EXPECT_TRUE(Child->WaitForErr(kFirstFrame, kStartSeconds)) << Child->Err();
        XDisplay display;
        EXPECT_TRUE(display.IsOpen());
        Window = display.FindWindow(Child->Id(), "Kelmo");
        EXPECT_NE(Window, 0ul) << Child->Err();
        wxImage shot, last;
        // The splash screen and the first layouts settle within a few seconds.
        for (int i = 0; i < 40; i++) {
            wxMilliSleep(250);
            shot = display.Grab(Window);
            if (i > 8 && last.IsOk() && shot.IsOk() && shot.GetSize() == last.GetSize() &&
                std::equal(shot.GetData(), shot.GetData() + shot.GetWidth() * shot.GetHeight() * 3,
                           last.GetData()))
                break;
            last = shot;
        }
        return shot;
    }
    std::string MapPath() const { return Folder.Path + "/widgets.map"; }
    // What the program's windows show now, one widget a line (the program's
    // widget map, asked for through its request file); empty when it did not answer.
    std::string WidgetMap(ChildProgram &Child)
    {
        const std::string request = MapPath() + ".request";
        fs::remove(MapPath());
        std::ofstream(request) << "map\n";
        for (int i = 0; i < 200 && (fs::exists(request) || !fs::exists(MapPath())); i++)
            wxMilliSleep(50);
        std::ifstream in(MapPath());
        std::ostringstream text;
        text << in.rdbuf();
        return Child.WaitForExit(0).has_value() ? std::string() : text.str();
    }
    void Close(ChildProgram &Child)
    {
        XDisplay display;
        display.RequestClose(Window);
        EXPECT_EQ(Child.WaitForExit(kStartSeconds), 0) << Child.Err();
    }
    // Pixels of the view's corner of the window (top left third) that differ.
    static long ViewChange(const wxImage &Before, const wxImage &After)
    {
        if (!Before.IsOk() || !After.IsOk() || Before.GetSize() != After.GetSize())
            return -1;
        long changed = 0;
        for (int y = 0; y < Before.GetHeight() / 2; y++)
            for (int x = 0; x < Before.GetWidth() / 2; x++)
                changed += std::abs(Before.GetRed(x, y) - After.GetRed(x, y)) +
                                   std::abs(Before.GetGreen(x, y) - After.GetGreen(x, y)) >
                               24
                               ? 1
                               : 0;
        return changed;
    }
    static void Keep(const wxImage &Shot, const std::string &Name)
    {
        fs::create_directories(KELMO_SCREENSHOT_DIR);
        Shot.SaveFile(std::string(KELMO_SCREENSHOT_DIR) + "/" + Name, wxBITMAP_TYPE_PNG);
    }

    TempFolder Folder;
    XDisplay::WindowId Window = 0;
};

TEST_F(SceneJourneyTest, ScriptAndStlNamedAtStartUpReachTheSceneAndTheView)
{
    std::unique_ptr<ChildProgram> child;
    const wxImage empty = StartAndShoot(child, {});
    Close(*child);

    const std::string script = WriteText(Folder.Path, "ball.vrn", "s = sphere(vector(0,0,0), 1);\n");
    // The script's objects are unsaved work: the close's question must not wait.
    const wxImage ball = StartAndShoot(child, {"-e", script}, true);
    Keep(ball, "journey_script_sphere.png");
    // The assignment's object is in the scene: the hierarchy shows its item.
    const std::string map = WidgetMap(*child);
    std::istringstream lines(map);
    bool listed = false;
    for (std::string line; std::getline(lines, line);)
        listed = listed || (line.rfind("item", 0) == 0 && line.find("\tS_@") != std::string::npos);
    EXPECT_TRUE(listed) << map << child->Err();
    EXPECT_GT(ViewChange(empty, ball), 500);
    Close(*child);

    std::ofstream(Folder.Path + "/cube.stl")
        << "solid c\n"
           " facet normal 0 0 1\n  outer loop\n   vertex 100 100 20\n   vertex 120 100 20\n"
           "   vertex 120 120 20\n  endloop\n endfacet\n"
           " facet normal 0 0 1\n  outer loop\n   vertex 100 100 20\n   vertex 120 120 20\n"
           "   vertex 100 120 20\n  endloop\n endfacet\n"
           " facet normal 0 0 -1\n  outer loop\n   vertex 100 100 0\n   vertex 120 120 0\n"
           "   vertex 120 100 0\n  endloop\n endfacet\n"
           "endsolid c\n";
    const wxImage cube = StartAndShoot(child, {Folder.Path + "/cube.stl"});
    Keep(cube, "journey_stl_cube.png");
    EXPECT_NE(child->Err().find("Read geometry file"), std::string::npos) << child->Err();
    EXPECT_GT(ViewChange(empty, cube), 500);
    Close(*child);
}

} // namespace
