// The view of the program as shipped: a left drag turns it.
#include <gtest/gtest.h>

#include "JourneySupport.h"

TEST(ViewJourney, LeftDragTurnsTheView)
{
    KelmoJourney journey;
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    ASSERT_NE(journey.MainWindow(), 0ul) << journey.Program().Err();
    const JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr;
    });
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << map.Raw();
    ASSERT_GT(view->Width, 100);
    ASSERT_GT(view->Height, 100);

    const wxImage before = journey.WaitForSteadyPixels(*view);
    journey.X().Drag(view->CentreX(), view->CentreY(), view->CentreX() + view->Width / 5,
                     view->CentreY() + view->Height / 8);
    const wxImage after = journey.WaitForSteadyPixels(*view);
    journey.Shot("journey_view_turned");
    // The grid and the axes move across much of the view when it turns.
    const long changed = JourneyChangedPixels(before, after);
    EXPECT_GT(changed, static_cast<long>(view->Width) * view->Height / 100)
        << changed << " pixels changed";
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
