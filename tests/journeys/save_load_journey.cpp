// Save, quit, start again, load: the scene's object comes back with the
// display property set in its render options.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

const JourneyWidget *ItemStartingWith(const JourneyWidgetMap &Map, const std::string &Prefix)
{
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind.rfind("item", 0) == 0 && widget.Text.rfind(Prefix, 0) == 0)
            return &widget;
    return nullptr;
}

// Picks the tree item named Name and opens its render options with the
// hierarchy's key; the map once the "Solid" check box shows.
JourneyWidgetMap OpenRenderOptions(KelmoJourney &Journey, const std::string &Name)
{
    const JourneyWidgetMap map = Journey.WaitForMap([&Name](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Find("item", Name) != nullptr;
    });
    const JourneyWidget *item = map.Find("item", Name);
    if (item == nullptr)
        return map;
    Journey.X().Click(item->CentreX(), item->CentreY());
    Journey.WaitForMap(
        [&Name](const JourneyWidgetMap &Map) { return Map.Find("item*", Name) != nullptr; });
    Journey.X().Key("r");
    return Journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Solid", "wxCheckBox") != nullptr;
    });
}

} // namespace

TEST(SaveLoadJourney, ObjectAndItsDisplayPropertiesSurviveSaveQuitAndLoad)
{
    TempFolder files;
    const std::string script = files.Path + "/sphere.vrn";
    const std::string saved = files.Path + "/scene.vtd";
    std::ofstream(script) << "s = sphere(vector(0,0,0), 1);\n";
    JourneyOptions options;
    options.Arguments = {script, "-e"};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap started = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && ItemStartingWith(Map, "S_@") != nullptr;
    });
    const JourneyWidget *created = ItemStartingWith(started, "S_@");
    ASSERT_NE(created, nullptr) << started.Raw();
    const std::string name = created->Text;

    // Shaded, through the render options; drawn wires only by default.
    JourneyWidgetMap panel = OpenRenderOptions(journey, name);
    const JourneyWidget *solid = panel.Find("window", "Solid", "wxCheckBox");
    ASSERT_NE(solid, nullptr) << panel.Raw();
    ASSERT_EQ(solid->Kind, "window") << panel.Raw();
    journey.X().Click(solid->X + solid->Height / 2, solid->CentreY());
    panel = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window*", "Solid", "wxCheckBox") != nullptr;
    });
    ASSERT_NE(panel.Find("window*", "Solid", "wxCheckBox"), nullptr) << panel.Raw();

    // File > Save As, the path typed into the file dialog.
    const JourneyWidget *saveAs = panel.Find("tool", "Save the current scene as a Geometry File");
    ASSERT_NE(saveAs, nullptr) << panel.Raw();
    journey.X().Click(saveAs->CentreX(), saveAs->CentreY());
    ASSERT_TRUE(JourneyWaitUntil([&] { return !journey.OtherWindows().empty(); },
                                 KelmoJourney::kStepSeconds))
        << journey.Program().Err();
    journey.X().Type(saved);
    journey.X().Key("Return");
    ASSERT_TRUE(JourneyWaitUntil(
        [&] { return std::filesystem::exists(saved) && journey.OtherWindows().empty(); },
        KelmoJourney::kStepSeconds))
        << journey.Program().Err();

    // Quit; the script page changed (the scene name went into it): "No".
    journey.X().RequestClose(journey.MainWindow());
    const JourneyWidgetMap ask = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "No", "wxButton") != nullptr;
    });
    const JourneyWidget *no = ask.Find("window", "No", "wxButton");
    ASSERT_NE(no, nullptr) << ask.Raw();
    journey.X().Click(no->CentreX(), no->CentreY());
    ASSERT_EQ(journey.Program().WaitForExit(KelmoJourney::kStepSeconds), 0)
        << journey.Program().Err();

    // Start again and load the saved scene.
    JourneyOptions again;
    again.Arguments = {saved};
    KelmoJourney reloaded(again);
    ASSERT_TRUE(reloaded.Start()) << reloaded.Program().Err();
    const JourneyWidgetMap loaded = OpenRenderOptions(reloaded, name);
    reloaded.Shot("journey_save_load_reloaded");
    EXPECT_NE(loaded.Find("item", name), nullptr) << loaded.Raw();
    EXPECT_NE(loaded.Find("window*", "Solid", "wxCheckBox"), nullptr) << loaded.Raw();
    EXPECT_EQ(reloaded.Close(), 0) << reloaded.Program().Err();
}
