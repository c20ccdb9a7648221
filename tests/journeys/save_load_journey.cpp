// Save, quit, start again, load: the scene's object comes back with the
// display property set in its render options (drawn shaded); a scene with a
// plug-in's result, a curve and a surface comes back whole; a file with an
// object that cannot be read opens with the others and names it.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "JourneyRenderOptions.h"
#include "JourneySupport.h"

namespace
{

// The share of an image's pixels that have its most common colour (the
// background of a view): small when faces are filled, large for wires.
double BackgroundShare(const wxImage &Image)
{
    std::map<unsigned long, long> counts;
    const unsigned char *data = Image.GetData();
    const long pixels = static_cast<long>(Image.GetWidth()) * Image.GetHeight();
    for (long i = 0; i < pixels; i++)
        counts[(static_cast<unsigned long>(data[3 * i]) << 16) | (data[3 * i + 1] << 8) |
               data[3 * i + 2]]++;
    long most = 0;
    for (const auto &[colour, count] : counts)
        most = std::max(most, count);
    return pixels > 0 ? static_cast<double>(most) / static_cast<double>(pixels) : 0.0;
}

} // namespace

TEST(SaveLoadJourney, ObjectAndItsDisplayPropertiesSurviveSaveQuitAndLoad)
{
    TempFolder files;
    const std::string script = files.Path + "/sphere.vrn";
    const std::string saved = files.Path + "/scene.ktd";
    std::ofstream(script) << "s = sphere(vector(0,0,0), 1);\n";
    JourneyOptions options;
    options.Arguments = {script, "-e"};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap started = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.ItemStartingWith("S_@") != nullptr;
    });
    const JourneyWidget *created = started.ItemStartingWith("S_@");
    ASSERT_NE(created, nullptr) << started.Raw();
    const std::string name = created->Text;

    // Shaded, through the render options; drawn wires only by default.
    JourneyWidgetMap panel = JourneyOpenRenderOptions(journey, name);
    const JourneyWidget *solid = panel.Find("window", "Solid", "wxCheckBox");
    ASSERT_NE(solid, nullptr) << panel.Raw();
    ASSERT_EQ(solid->Kind, "window") << panel.Raw();
    const JourneyWidget *view = panel.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << panel.Raw();
    const JourneyWidget viewPlace = *view;
    const double wires = BackgroundShare(journey.WaitForSteadyPixels(viewPlace));
    panel = JourneyTickSolid(journey, *solid);
    ASSERT_TRUE(JourneySolidTicked(panel)) << panel.Raw();
    // The view redraws after the box shows checked: wait for the faces.
    JourneyWaitUntil(
        [&] { return BackgroundShare(journey.Pixels(viewPlace)) < wires - 0.2; },
        KelmoJourney::kStepSeconds);
    const double shaded = BackgroundShare(journey.WaitForSteadyPixels(viewPlace));
    // The sphere fills much of the view: its faces hide the background.
    ASSERT_LT(shaded, wires - 0.2) << shaded << " " << wires;

    // File > Save As, the path typed into the file dialog.
    const JourneyWidget *saveAs = panel.Find("tool", "Save the current scene as a Geometry File");
    ASSERT_NE(saveAs, nullptr) << panel.Raw();
    journey.X().Click(saveAs->CentreX(), saveAs->CentreY());
    // Typed once the dialog is drawn whole: it then holds the input, and the
    // toolkit hands it the keys although the keyboard focus stays on the main
    // window (no window manager moves it).
    const XDisplay::WindowId dialog = JourneyWaitForOtherWindow(journey);
    ASSERT_NE(dialog, 0u) << journey.Program().Err();
    EXPECT_TRUE(JourneyTypeIntoDialog(journey, dialog, saved));
    ASSERT_TRUE(JourneyWaitUntil(
        [&] { return std::filesystem::exists(saved) && journey.OtherWindows().empty(); },
        KelmoJourney::kStepSeconds))
        << journey.Program().Err();

    // Quit; the script page changed (the scene name went into it): "No".
    std::string failure;
    ASSERT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;

    // Start again and load the saved scene.
    JourneyOptions second;
    second.Arguments = {saved};
    KelmoJourney reloaded(second);
    ASSERT_TRUE(reloaded.Start()) << reloaded.Program().Err();
    const JourneyWidgetMap loaded = reloaded.WaitForMap([&name](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.Find("item", name) != nullptr;
    });
    EXPECT_NE(loaded.Find("item", name), nullptr) << loaded.Raw();
    const JourneyWidget *shown = loaded.Largest("wxGLCanvas");
    ASSERT_NE(shown, nullptr) << loaded.Raw();
    ASSERT_EQ(shown->Width, viewPlace.Width);
    ASSERT_EQ(shown->Height, viewPlace.Height);
    // Drawn shaded again, as it was saved (the wires alone leave the
    // background showing).
    JourneyWaitUntil(
        [&] { return BackgroundShare(reloaded.Pixels(*shown)) < (shaded + wires) / 2; },
        KelmoJourney::kStepSeconds);
    const double again = BackgroundShare(reloaded.WaitForSteadyPixels(*shown));
    reloaded.Shot("journey_save_load_reloaded");
    EXPECT_LT(again, (shaded + wires) / 2) << again << " shaded " << shaded << " wires " << wires;
    EXPECT_EQ(reloaded.Close(), 0) << reloaded.Program().Err();
}

namespace
{

// Saves the active scene through File > Save As, the path typed into the
// file dialog; true once the file is there and the dialog gone.
bool SaveSceneAs(KelmoJourney &Journey, const JourneyWidgetMap &Map, const std::string &Path)
{
    const JourneyWidget *saveAs = Map.Find("tool", "Save the current scene as a Geometry File");
    EXPECT_NE(saveAs, nullptr) << Map.Raw();
    if (saveAs == nullptr)
        return false;
    Journey.X().Click(saveAs->CentreX(), saveAs->CentreY());
    const XDisplay::WindowId dialog = JourneyWaitForOtherWindow(Journey);
    EXPECT_NE(dialog, 0u) << Journey.Program().Err();
    EXPECT_TRUE(JourneyTypeIntoDialog(Journey, dialog, Path));
    return JourneyWaitUntil(
        [&] { return std::filesystem::exists(Path) && Journey.OtherWindows().empty(); },
        KelmoJourney::kStepSeconds);
}

constexpr const char *kBanner = "Kelmo - GUI for Vorn";

} // namespace

// A scene with a Cyclic Paths result (a periodic curve inside a list), the
// curve it was computed on and a surface: saved, the program started again
// on the file, all three are back and nothing was left out.
TEST(SaveLoadJourney, ACyclicPathsResultACurveAndASurfaceComeBackAfterARestart)
{
    TempFolder files;
    const std::string script = files.Path + "/cycle.vrn";
    const std::string saved = files.Path + "/cycle.ktd";
    std::ofstream(script)
        << "crv = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 0.5, 1.6, 0), ctlpt(E3, 1, 0, 0)));\n"
           "srf = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)),\n"
           "                   list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 1))));\n"
           "cyc = Kelmo_CyclicPath(crv, 2, 0.001, 1e-10, 1);\n";
    JourneyOptions options;
    options.ShippedExtensions = true;
    options.Arguments = {script, "-e"};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const std::vector<std::string> prefixes = {"CRV_@", "SRF_@", "CYC_@"};
    const auto allThere = [&prefixes](const JourneyWidgetMap &Map) {
        for (const std::string &prefix : prefixes)
            if (Map.ItemStartingWith(prefix) == nullptr)
                return false;
        return Map.Largest("wxSplashScreen") == nullptr;
    };
    const JourneyWidgetMap made = journey.WaitForMap(allThere);
    ASSERT_TRUE(allThere(made)) << made.TextContaining(kBanner) << "\n" << made.Raw();
    ASSERT_TRUE(SaveSceneAs(journey, made, saved)) << journey.Program().Err();
    std::string failure;
    ASSERT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;

    JourneyOptions second;
    second.ShippedExtensions = true;
    second.Arguments = {saved};
    KelmoJourney reloaded(second);
    ASSERT_TRUE(reloaded.Start()) << reloaded.Program().Err();
    const JourneyWidgetMap loaded = reloaded.WaitForMap(allThere);
    const std::string output = loaded.TextContaining(kBanner);
    for (const std::string &prefix : prefixes)
        EXPECT_NE(loaded.ItemStartingWith(prefix), nullptr) << prefix << "\n" << output;
    EXPECT_EQ(output.find("cannot be read"), std::string::npos) << output;
    EXPECT_EQ(output.find("Cannot open file"), std::string::npos) << output;
    EXPECT_EQ(reloaded.Close(), 0) << reloaded.Program().Err();
}

// A scene file written by hand whose middle object cannot be read (its knots
// go down): it opens with the two others, and the General Output names the
// one left out with its line and says how many were.
TEST(SaveLoadJourney, AnObjectThatCannotBeReadIsLeftOutAndNamed)
{
    TempFolder files;
    const std::string path = files.Path + "/three.ktd";
    std::ofstream(path)
        << "[OBJECT KELMO_SCENES_LIST\n"
           "[OBJECT\n"
           "    [SCENE_NAME \"Three\"]\n"
           "    KELMO_SCENE\n"
           "    [OBJECT GEOMETRY\n"
           "        [OBJECT Before [CURVE BSPLINE 2 2 E2 [KV 0 0 1 1] [0 0] [1 1]]]\n"
           "        [OBJECT Broken [CURVE BSPLINE 2 3 E2 [KV 0 0 1 2 1.5] [0 0] [1 1] [2 0]]]\n"
           "        [OBJECT After [CURVE BSPLINE 2 2 E2 [KV 0 0 1 1] [0 0] [2 2]]]\n"
           "    ]\n"
           "]\n"
           "]\n";
    JourneyOptions options;
    options.Arguments = {path};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const std::string said = path + ", line 7: the object \"Broken\" cannot be read and is left out";
    const JourneyWidgetMap map = journey.WaitForMap([&said](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.ItemStartingWith("After_@") != nullptr &&
               !Map.TextContaining(said).empty();
    });
    const std::string output = map.TextContaining(kBanner);
    // The scene gives each object an id.
    EXPECT_NE(map.ItemStartingWith("Before_@"), nullptr) << map.Raw();
    EXPECT_NE(map.ItemStartingWith("After_@"), nullptr) << map.Raw();
    EXPECT_EQ(map.ItemStartingWith("Broken"), nullptr) << map.Raw();
    EXPECT_NE(output.find(said + " (line 7: the knot vector decreases at knot 5)"), std::string::npos)
        << output;
    EXPECT_NE(output.find("1 object of \"" + path + "\" could not be read and was left out"),
              std::string::npos)
        << output;
    // Named once: the status line may show it too, the log holds it once.
    EXPECT_EQ(output.find(said), output.rfind(said)) << output;
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
