// What the planar and the 3D sand-art journeys share: the shipped program,
// finding a control by the start of its label, opening a panel from the
// "SandArt" page and leaving it by Cancel.
#ifndef SAND_ART_JOURNEY_H
#define SAND_ART_JOURNEY_H

#include <initializer_list>
#include <optional>
#include <string>

#include "JourneySupport.h"

// A shown widget whose text starts with Prefix, or a bitmap button of that
// name; null when none.
inline const JourneyWidget *SandArtStarting(const JourneyWidgetMap &Map, const std::string &Kind,
                                            const std::string &Prefix)
{
    for (const JourneyWidget &w : Map.Widgets())
        if (w.Kind.rfind(Kind, 0) == 0 &&
            (w.Text.rfind(Prefix, 0) == 0 ||
             (w.Text.empty() && w.Class == "wxBitmapButton/" + Prefix)))
            return &w;
    return nullptr;
}

inline JourneyOptions SandArtShipped()
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    return options;
}

// Clicks the "SandArt" page, then its tool whose label starts with Tool, and
// waits until a control starting with each of Ready shows; the map with the
// panel shown, or nothing.
inline std::optional<JourneyWidgetMap> SandArtOpenPanel(KelmoJourney &Journey,
                                                        const std::string &Tool,
                                                        std::initializer_list<const char *> Ready)
{
    JourneyWidgetMap map = Journey.ShowTab("SandArt");
    const JourneyWidget *page = map.Find("tab", "SandArt");
    if (page == nullptr)
        return std::nullopt;
    Journey.X().Click(page->CentreX(), page->CentreY());
    map = Journey.WaitForMap(
        [&](const JourneyWidgetMap &Map) { return SandArtStarting(Map, "tool", Tool) != nullptr; });
    const JourneyWidget *tool = SandArtStarting(map, "tool", Tool);
    if (tool == nullptr)
        return std::nullopt;
    Journey.X().Click(tool->CentreX(), tool->CentreY());
    const auto shown = [&](const JourneyWidgetMap &Map) {
        for (const char *label : Ready)
            if (SandArtStarting(Map, "window", label) == nullptr)
                return false;
        return true;
    };
    map = Journey.WaitForMap(shown);
    if (!shown(map))
        return std::nullopt;
    return map;
}

// Cancel on the panel, then the program's exit status once it is closed
// (nothing when it did not end in time).
inline std::optional<int> SandArtCancelAndClose(KelmoJourney &Journey)
{
    // The pointer is into the map: it has to outlive the click.
    const JourneyWidgetMap closing = Journey.Map();
    if (const JourneyWidget *cancel = closing.Find("window", "Cancel", "wxButton"))
        Journey.X().Click(cancel->CentreX(), cancel->CentreY());
    return Journey.Close(3 * KelmoJourney::kStepSeconds);
}

#endif
