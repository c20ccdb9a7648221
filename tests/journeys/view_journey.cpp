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

// A flick: the motion of a drag whose press, moves and release arrive
// faster than the view draws (within a millisecond) turns the view as far as
// the same drag made at 50 ms steps. Turned one way slowly and back fast,
// the view shows what it showed before.
TEST(ViewJourney, AFastDragTurnsTheViewAsFarAsASlowOne)
{
    KelmoJourney journey;
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr;
    });
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << map.Raw();
    const int fromX = view->CentreX() - view->Width / 8, fromY = view->CentreY() - view->Height / 10;
    const int toX = view->CentreX() + view->Width / 8, toY = view->CentreY() + view->Height / 10;
    const long noticeable = static_cast<long>(view->Width) * view->Height / 100;

    const wxImage before = journey.WaitForSteadyPixels(*view);
    journey.X().TimedDrag(fromX, fromY, toX, toY, 3, 50);
    const wxImage turned = journey.WaitForSteadyPixels(*view);
    ASSERT_GT(JourneyChangedPixels(before, turned), noticeable) << "the slow drag turned nothing";

    journey.X().TimedDrag(toX, toY, fromX, fromY, 3, 0);
    const wxImage back = journey.WaitForSteadyPixels(*view);
    journey.Shot("journey_view_flicked_back");
    EXPECT_GT(JourneyChangedPixels(turned, back), noticeable) << "the fast drag was lost";
    // Back where it started (a few pixels of rounding on the grid's edges).
    EXPECT_LT(JourneyChangedPixels(before, back), noticeable / 10);
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}
