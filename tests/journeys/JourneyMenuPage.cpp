/*
 * Opens menu pages, finds tools and cancels panels by looking widgets up in a map of the screen
 * and clicking at their centres.
 */
#include "JourneyMenuPage.h"

JourneyOptions JourneyShippedOptions()
{
    JourneyOptions options;
    options.TestMode = true;
    options.ShippedExtensions = true;
    return options;
}

bool JourneyOpenPage(KelmoJourney &Journey, const std::string &Page, JourneyWidgetMap &Map)
{
    Map = Journey.ShowTab(Page);
    const JourneyWidget *tab = Map.Find("tab", Page);
    if (tab == nullptr)
        return false;
    Journey.X().Click(tab->CentreX(), tab->CentreY());
    return true;
}

const JourneyWidget *JourneyToolStarting(const JourneyWidgetMap &Map, const std::string &Start)
{
    // The result points into Map, so it is valid only as long as that map is kept unchanged.
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind == "tool" && widget.Text.rfind(Start, 0) == 0)
            return &widget;
    return nullptr;
}

void JourneyCancelPanel(KelmoJourney &Journey, const JourneyWidgetMap &Map,
                        const std::function<bool(const JourneyWidgetMap &)> &Open)
{
    // Without a Cancel button there is nothing to close, and the function returns without waiting
    // for Open to turn false.
    const JourneyWidget *cancel = Map.Find("window", "Cancel", "wxButton");
    if (cancel == nullptr)
        return;
    Journey.X().Click(cancel->CentreX(), cancel->CentreY());
    Journey.WaitForMap([&](const JourneyWidgetMap &Now) { return !Open(Now); });
}
