// What the plug-ins' GUI tests do on a page of the menu tab: the program
// started with the shipped plug-ins, a page opened, a tool found by the
// start of its tip, and a function's panel cancelled.
#ifndef KELMO_JOURNEY_MENU_PAGE_H
#define KELMO_JOURNEY_MENU_PAGE_H

#include <functional>
#include <string>

#include "JourneySupport.h"

// The shipped plug-ins in test mode (boxes log and answer themselves).
JourneyOptions JourneyShippedOptions();

// Brings the menu tab's page Page into view and clicks its tab. False when
// the tab is not there; Map is the widget map the tab was looked for in.
bool JourneyOpenPage(KelmoJourney &Journey, const std::string &Page, JourneyWidgetMap &Map);

// The tool whose tip (its function's help, often many lines) starts with
// Start; null when there is none.
const JourneyWidget *JourneyToolStarting(const JourneyWidgetMap &Map, const std::string &Start);

// Clicks the panel's Cancel when Map shows one, and waits until Open no
// longer holds of the program's widgets.
void JourneyCancelPanel(KelmoJourney &Journey, const JourneyWidgetMap &Map,
                        const std::function<bool(const JourneyWidgetMap &)> &Open);

#endif
