// The slotted tube puzzle's route grid on the real frame: one row per maze
// row and one column per column, titled with blanks, and the counts typed
// into the panel reshape it that way round (16 columns stay columns).
#include <gtest/gtest.h>

#include <string>

#include <wx/grid.h>

#include "KelmoPluginGuiHarness.h"

namespace
{

using PuzzleMazeGridGuiTest = KelmoPluginGuiTest;

constexpr int kRowsParam = 3, kColsParam = 4, kRoutesParam = 5;

TEST_F(PuzzleMazeGridGuiTest, TheRouteGridHasTheMazesRowsAndColumns)
{
    ASSERT_TRUE(LoadPlugin(KELMO_PUZZLES_PLUGIN));
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_PUZZLE_SLOTTED_TUBE");
    ASSERT_NE(panel, nullptr);
    const VrnMdlrPanelParamStruct *routes = panel->ParamRecord(kRoutesParam);
    ASSERT_NE(routes, nullptr);
    auto *grid = dynamic_cast<wxGrid *>(routes->Controls.empty() ? nullptr : routes->Controls[0]);
    ASSERT_NE(grid, nullptr);
    // The default maze: 12 by 12, its top row a single slot in column 0.
    EXPECT_EQ(grid->GetNumberRows(), 12);
    EXPECT_EQ(grid->GetNumberCols(), 12);
    EXPECT_EQ(grid->GetCellValue(0, 0).utf8_string(), "X");

    const struct {
        int Param, Value, Rows, Cols;
    } changes[] = {{kColsParam, 16, 12, 16}, {kRowsParam, 5, 5, 16}, {kColsParam, 9, 5, 8}};
    for (const auto &c : changes) {
        SetControl(panel, c.Param, c.Value);
        EXPECT_EQ(grid->GetNumberRows(), c.Rows) << c.Param << " = " << c.Value;
        EXPECT_EQ(grid->GetNumberCols(), c.Cols) << c.Param << " = " << c.Value;
    }
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
