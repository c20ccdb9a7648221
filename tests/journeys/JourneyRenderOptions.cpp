/*
 * Drives the render options by clicks and a key, reading a fresh widget map after each step so the
 * next acts on what the program shows.
 */
#include "JourneyRenderOptions.h"

JourneyWidgetMap JourneyOpenRenderOptions(KelmoJourney &Journey, const std::string &Name)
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
    return Journey.WaitForSteadyWidget("window", "Solid", "wxCheckBox");
}

bool JourneySolidTicked(const JourneyWidgetMap &Map)
{
    // Find matches the kind by prefix, so "window*" finds just the starred widget, while "window"
    // would match both states.
    return Map.Find("window*", "Solid", "wxCheckBox") != nullptr;
}

JourneyWidgetMap JourneyTickSolid(KelmoJourney &Journey, const JourneyWidget &Solid)
{
    JourneyWidgetMap map{std::string()};
    for (int attempt = 0; attempt < 3; attempt++) {
        // Aims at the left end: X 100 and Height 20 click at 110.
        Journey.X().Click(Solid.X + Solid.Height / 2, Solid.CentreY());
        map = Journey.WaitForMap(JourneySolidTicked);
        if (JourneySolidTicked(map))
            break;
    }
    return map;
}
