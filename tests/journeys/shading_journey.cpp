// Shaded drawing chosen in the program: an object picked in the tree, its
// render options opened with the hierarchy's key, "Solid" checked; the view
// then fills the object's faces.
#include <fstream>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

// The close question of the changed script page answered "No".
void CloseWithoutSaving(KelmoJourney &Journey)
{
    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(Journey, failure)) << failure;
}

} // namespace

TEST(ShadingJourney, SolidCheckedInTheRenderOptionsShadesTheObjectInTheView)
{
    TempFolder scripts;
    const std::string script = scripts.Path + "/sphere.vrn";
    std::ofstream(script) << "s = sphere(vector(0,0,0), 1);\n";
    JourneyOptions options;
    options.Arguments = {script, "-e"};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.ItemStartingWith("S_@") != nullptr;
    });
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    const JourneyWidget *item = map.ItemStartingWith("S_@");
    ASSERT_NE(view, nullptr) << map.Raw();
    ASSERT_NE(item, nullptr) << map.Raw();

    journey.X().Click(item->CentreX(), item->CentreY());
    journey.WaitForMap([&item](const JourneyWidgetMap &Map) {
        return Map.Find("item*", item->Text) != nullptr;
    });
    journey.X().Key("r");
    // The pointer leaves the panel that opens under it: a tool tip shown
    // there (sooner than the click on a slow program) would take the click.
    journey.X().MoveTo(KelmoJourney::kRestX, KelmoJourney::kRestY);
    journey.WaitForSteadyWidget("window", "Solid", "wxCheckBox");
    const wxImage wires = journey.WaitForSteadyPixels(*view);
    journey.Shot("journey_shading_wires");
    const JourneyWidgetMap panel = journey.WaitForSteadyWidget("window", "Solid", "wxCheckBox");
    const JourneyWidget *solid = panel.Find("window", "Solid", "wxCheckBox");
    ASSERT_NE(solid, nullptr) << panel.Raw();

    // The box itself, at the left end of the check box.
    journey.X().Click(solid->X + solid->Height / 2, solid->CentreY());
    const JourneyWidgetMap checked = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window*", "Solid", "wxCheckBox") != nullptr;
    });
    ASSERT_NE(checked.Find("window*", "Solid", "wxCheckBox"), nullptr) << checked.Raw();
    // The faces between the wires are filled: most of the sphere's area. The
    // view redraws after the box is shown checked, so wait for the change.
    const long filled = static_cast<long>(view->Width) * view->Height / 10;
    JourneyWaitUntil([&] { return JourneyChangedPixels(wires, journey.Pixels(*view)) > filled; },
                     KelmoJourney::kStepSeconds);
    const wxImage shaded = journey.WaitForSteadyPixels(*view);
    journey.Shot("journey_shading_solid");
    const long changed = JourneyChangedPixels(wires, shaded);
    EXPECT_GT(changed, filled) << changed << " pixels changed";
    CloseWithoutSaving(journey);
}
