// The real program with the shipped plug-ins: a cube loaded from a file and
// picked in the tree explodes from the "Animations" page, its faces drawn
// away from where they were while playback runs, and the view at the end
// shows the cube exactly as before (screenshots kept).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "JourneySupport.h"

namespace
{

// A closed unit cube about the origin, one quad per face with its outward
// plane (the explosion moves each face against its plane normal).
std::string CubeFile()
{
    const std::string path = ::testing::TempDir() + "ExplodingCube.vtd";
    std::ofstream out(path);
    const char *faces[6][5] = {
        {"1 0 0 -0.5", "0.5 -0.5 -0.5", "0.5 0.5 -0.5", "0.5 0.5 0.5", "0.5 -0.5 0.5"},
        {"-1 0 0 -0.5", "-0.5 -0.5 -0.5", "-0.5 -0.5 0.5", "-0.5 0.5 0.5", "-0.5 0.5 -0.5"},
        {"0 1 0 -0.5", "-0.5 0.5 -0.5", "-0.5 0.5 0.5", "0.5 0.5 0.5", "0.5 0.5 -0.5"},
        {"0 -1 0 -0.5", "-0.5 -0.5 -0.5", "0.5 -0.5 -0.5", "0.5 -0.5 0.5", "-0.5 -0.5 0.5"},
        {"0 0 1 -0.5", "-0.5 -0.5 0.5", "0.5 -0.5 0.5", "0.5 0.5 0.5", "-0.5 0.5 0.5"},
        {"0 0 -1 -0.5", "-0.5 -0.5 -0.5", "-0.5 0.5 -0.5", "0.5 0.5 -0.5", "0.5 -0.5 -0.5"},
    };
    out << "[OBJECT Cube\n";
    for (const auto &face : faces) {
        out << "    [POLYGON 4 [PLANE " << face[0] << "]\n";
        for (int i = 1; i < 5; i++)
            out << "        [" << face[i] << "]\n";
        out << "    ]\n";
    }
    out << "]\n";
    return path;
}

const JourneyWidget *ToolWith(const JourneyWidgetMap &Map, const std::string &Phrase)
{
    for (const JourneyWidget &w : Map.Widgets())
        if (w.Kind == "tool" && w.Text.find(Phrase) != std::string::npos)
            return &w;
    return nullptr;
}

} // namespace

TEST(AnimationsJourney, AnExplosionMovesTheCubeAndEndsWhereItStarted)
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    options.Arguments = {CubeFile()};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.ItemStartingWith("Cube") != nullptr;
    });
    const JourneyWidget *item = map.ItemStartingWith("Cube");
    ASSERT_NE(item, nullptr) << map.Raw();
    const std::string name = item->Text;
    journey.X().Click(item->CentreX(), item->CentreY());
    journey.WaitForMap([&name](const JourneyWidgetMap &Map) { return Map.Find("item*", name) != nullptr; });

    map = journey.ShowTab("Animations");
    const JourneyWidget *tab = map.Find("tab", "Animations");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    const std::string phrase = "Animate an explosion of the selected object";
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) { return ToolWith(Map, phrase) != nullptr; });
    const JourneyWidget *viewWidget = map.Largest("wxGLCanvas");
    ASSERT_NE(viewWidget, nullptr) << map.Raw();
    const JourneyWidget view = *viewWidget;
    const wxImage first = journey.WaitForSteadyPixels(view);
    journey.Shot("animations_explosion_before");

    const JourneyWidget *tool = ToolWith(map, phrase);
    ASSERT_NE(tool, nullptr) << map.Raw();
    journey.X().Click(tool->CentreX(), tool->CentreY());
    // While playback runs the faces are drawn away from the cube.
    long mostChanged = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (mostChanged < 500 && std::chrono::steady_clock::now() < until) {
        mostChanged = std::max(mostChanged, JourneyChangedPixels(first, journey.Pixels(view)));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    journey.Shot("animations_explosion_during");
    EXPECT_GE(mostChanged, 500) << "the explosion never showed\n" << journey.Program().Err();

    const wxImage last = journey.WaitForSteadyPixels(view);
    journey.Shot("animations_explosion_after");
    EXPECT_LT(JourneyChangedPixels(first, last), 20);
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
