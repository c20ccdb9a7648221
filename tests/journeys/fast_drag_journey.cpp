// A drag turns the view by its whole motion however its events are grouped:
// a flick whose press, moves and release reach the program within a
// millisecond leaves the view as the same motion made at 50 ms steps does.
#include <iostream>

#include <gtest/gtest.h>

#include "JourneySupport.h"

namespace
{

struct Turn {
    wxImage Before, After;
};

// A fresh program's view before and after a left drag from its centre by a
// fifth of its width and an eighth of its height, in three moves
// StepMilliseconds apart.
Turn TurnOnAFreshProgram(int StepMilliseconds)
{
    KelmoJourney journey;
    EXPECT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr;
    });
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    EXPECT_NE(view, nullptr) << map.Raw();
    if (view == nullptr)
        return {};
    // Both pictures with the pointer outside: an object under it shows
    // its highlight and tool tip.
    Turn turn;
    turn.Before = journey.WaitForSteadyPixels(*view);
    journey.X().MoveTo(view->CentreX(), view->CentreY());
    journey.WaitForSteadyPixels(*view); // the hover highlight drawn
    journey.X().Flick(view->CentreX() + view->Width / 5, view->CentreY() + view->Height / 8, 3,
                      StepMilliseconds);
    journey.X().MoveTo(KelmoJourney::kRestX, KelmoJourney::kRestY);
    // A busy machine may answer the drag late: two equal pictures taken
    // before it starts would pass for the end. The turn is waited for first.
    const long noticeable = static_cast<long>(view->Width) * view->Height / 100;
    JourneyWaitUntil(
        [&] { return JourneyChangedPixels(turn.Before, journey.Pixels(*view)) > noticeable; }, 10.0);
    turn.After = journey.WaitForSteadyPixels(*view);
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
    return turn;
}

} // namespace

TEST(FastDragJourney, AFlickTurnsTheViewAsTheSameDragMadeSlowly)
{
    const Turn slow = TurnOnAFreshProgram(50);
    const Turn flick = TurnOnAFreshProgram(0);
    ASSERT_TRUE(slow.After.IsOk() && flick.After.IsOk());
    const long area = static_cast<long>(slow.After.GetWidth()) * slow.After.GetHeight();
    ASSERT_EQ(JourneyChangedPixels(slow.Before, flick.Before), 0) << "the programs started apart";
    const long turned = JourneyChangedPixels(slow.Before, slow.After);
    ASSERT_GT(turned, area / 100) << "the slow drag left the view unturned";
    const long apart = JourneyChangedPixels(slow.After, flick.After);
    std::cout << "turned " << turned << " pixels; the flick's view differs in " << apart << "\n";
    // Steps turn about axes of the camera's frame, so two steps and one end
    // a little apart; a lost motion leaves most of the turn undone.
    EXPECT_LT(apart, turned / 4) << "the flick turned the view otherwise than the slow drag";
}
