// The render options of one object, as the save and thumbnail journeys
// use them: opened from the hierarchy with its key, and the "Solid" box
// ticked so that the view shows faces.
#ifndef KELMO_JOURNEY_RENDER_OPTIONS_H
#define KELMO_JOURNEY_RENDER_OPTIONS_H

#include <string>

#include "JourneySupport.h"

// Picks the tree item named Name and opens its render options with the
// hierarchy's key; the map once the "Solid" check box shows.
JourneyWidgetMap JourneyOpenRenderOptions(KelmoJourney &Journey, const std::string &Name);

// Clicks the "Solid" box of Map until it shows ticked (at most three
// clicks, each followed by a full wait); the last map read. Under a heavy
// load one click on the box was once never seen by the program, and the box
// is read after every wait so that a late click is never undone by another.
JourneyWidgetMap JourneyTickSolid(KelmoJourney &Journey, const JourneyWidget &Solid);

// Whether Map shows the "Solid" box ticked.
bool JourneySolidTicked(const JourneyWidgetMap &Map);

#endif
