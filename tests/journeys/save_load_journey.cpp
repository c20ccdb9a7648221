// Save, quit, start again, load: the scene's object comes back with the
// display property set in its render options (drawn shaded).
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
