// Which output window a level reaches and how full-screen mode is treated.
#include <gtest/gtest.h>

#include "VrnDspOutputRouting.h"

namespace
{

// Sends a table of levels and window states through the routing function and compares all four
// fields of the route.
struct RouteCase {
    int Level;
    bool FullView;
    bool UpdateWin;
    VrnDspOutputWindow Window;
    bool Leave;
    int Select;
    int Defer;
};

TEST(OutputRoutingTest, LevelsAndFullScreenRules)
{
    using W = VrnDspOutputWindow;
    // In a route, -1 stands for no page. In full view, level 2 with UpdateWin set leaves that mode
    // and selects page 0; without it the mode stays and page 0 is deferred. Level 5 reacts the
    // other way round, with page 2.
    const RouteCase cases[] = {
        {0, false, true, W::General, false, -1, -1},
        {2, true, true, W::General, true, 0, -1},
        {2, true, false, W::General, false, -1, 0},
        {3, false, false, W::Interpreter, false, -1, -1},
        {5, true, false, W::Interpreter, true, 2, -1},
        {5, true, true, W::Interpreter, false, -1, 2},
        {6, true, false, W::Status, false, -1, -1},
        {7, false, false, W::None, false, -1, -1},
        {-1, false, false, W::None, false, -1, -1},
    };
    for (const RouteCase &c : cases) {
        const VrnDspOutputRoute route = VrnDspRouteOutput(c.Level, c.FullView, c.UpdateWin);
        EXPECT_EQ(route.Window, c.Window) << c.Level;
        EXPECT_EQ(route.LeaveFullView, c.Leave) << c.Level;
        EXPECT_EQ(route.SelectPage, c.Select) << c.Level;
        EXPECT_EQ(route.DeferPage, c.Defer) << c.Level;
    }
}

} // namespace
