// The AM simulator on the real frame: a G-code file chosen in the panel and
// played; each idle step grows the print in the view (pixels), and the line
// window marks the line being played in red, that line being the file's
// line of the row's title (screenshots kept).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <wx/grid.h>

#include "KelmoPluginGuiHarness.h"
#include "ScreenShotSupport.h"

namespace
{

using AMSimPlaybackGuiTest = KelmoPluginGuiTest;

constexpr int kTableParam = 6, kLinesParam = 5, kPlayerParam = 4, kFileParam = 3, kSpeedParam = 1;
constexpr int kPlayButton = 6; // the player's sixth button

std::vector<std::string> FileLines(const std::string &Path)
{
    std::vector<std::string> lines;
    std::ifstream in(Path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool IsRed(const wxColour &C)
{
    return C.Red() > 150 && C.Green() < 60 && C.Blue() < 60;
}

// The rows of the line window drawn red: (row, the line number its title shows).
std::vector<std::pair<int, int>> RedRows(wxGrid *Grid)
{
    std::vector<std::pair<int, int>> red;
    for (int row = 0; row < Grid->GetNumberRows(); row++)
        if (IsRed(Grid->GetCellBackgroundColour(row, 0)))
            red.emplace_back(row, std::atoi(Grid->GetRowLabelValue(row).utf8_str()));
    return red;
}

TEST_F(AMSimPlaybackGuiTest, PlayingGrowsThePrintAtEachIdleStepAndMarksTheLinePlayedInRed)
{
    ASSERT_TRUE(LoadPlugin(KELMO_AM_SIM_PLUGIN));
    LookDown();
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_AM_SIM");
    ASSERT_NE(panel, nullptr);
    // Slow enough that the print takes many idle steps.
    SetControl(panel, kSpeedParam, 30);
    const std::string path = std::string(KELMO_AM_SIM_DATA) + "/two_tools.nc";
    auto *file = Holder<VrnMdlrFileParam>(panel, kFileParam);
    ASSERT_NE(file, nullptr);
    file->SetFileName(path.c_str());
    panel->SetParamControl(kFileParam, file);
    panel->PressButtonParam(kFileParam, -1);
    Flush();
    const VrnMdlrPanelParamStruct *lines = panel->ParamRecord(kLinesParam);
    ASSERT_NE(lines, nullptr);
    auto *grid = dynamic_cast<wxGrid *>(lines->Controls.empty() ? nullptr : lines->Controls[0]);
    ASSERT_NE(grid, nullptr);
    // The display table's titles: the five columns, the four rows past the tools.
    const VrnMdlrPanelParamStruct *table = panel->ParamRecord(kTableParam);
    ASSERT_NE(table, nullptr);
    auto *props = dynamic_cast<wxGrid *>(table->Controls.empty() ? nullptr : table->Controls[0]);
    ASSERT_NE(props, nullptr);
    ASSERT_EQ(props->GetNumberRows(), 12);
    ASSERT_EQ(props->GetNumberCols(), 5);
    const char *columns[] = {"R", "G", "B", "Transp", "RelSpd"}, *rows[] = {"FI", "FO", "GG", "BS"};
    for (int c = 0; c < 5; c++)
        EXPECT_EQ(props->GetColLabelValue(c).Strip(wxString::both).utf8_string(), columns[c]);
    for (int r = 0; r < 4; r++)
        EXPECT_EQ(props->GetRowLabelValue(8 + r).utf8_string(), rows[r]);
    const KelmoViewPicture loaded = GrabView();

    auto *player = Holder<double>(panel, kPlayerParam);
    ASSERT_NE(player, nullptr);
    panel->SetParamControl(kPlayerParam, player);
    panel->PressButtonParam(kPlayerParam, kPlayButton);
    Flush();

    // Idle step after idle step the view changes and the line window follows
    // the play: one red row among grey ones, showing the file's line of its
    // number.
    const std::vector<std::string> source = FileLines(path);
    std::vector<KelmoViewPicture> steps{GrabView()};
    int lastLine = 0;
    for (int step = 0; step < 4; step++) {
        wxTheApp->ProcessIdle();
        Flush();
        steps.push_back(GrabView());
        EXPECT_GT(ChangedPixels(steps[steps.size() - 2], steps.back()), 20) << "idle step " << step;
        const auto red = RedRows(grid);
        ASSERT_EQ(red.size(), 1u) << "idle step " << step;
        for (int r = 0; r < grid->GetNumberRows(); r++) {
            if (r != red[0].first) {
                EXPECT_EQ(grid->GetCellBackgroundColour(r, 0), wxColour(128, 128, 128)) << "row " << r;
            }
        }
        const int line = red[0].second;
        ASSERT_GE(line, 1);
        ASSERT_LE(line, static_cast<int>(source.size()));
        EXPECT_GE(line, lastLine) << "playing forward never goes back a line";
        lastLine = line;
        EXPECT_EQ(grid->GetColLabelValue(0).utf8_string(), "G-Code Lines");
        wxString shown = grid->GetCellValue(red[0].first, 0);
        shown.Trim();
        EXPECT_EQ(shown.utf8_string(), source[static_cast<size_t>(line - 1)]) << "line " << line;
    }
    EXPECT_GT(ChangedPixels(loaded, steps.back()), 100) << "nothing printed";
    KeepScreenshot(steps[1], "amsim_step_1");
    KeepScreenshot(steps.back(), "amsim_step_4");

    // The red row as the screen shows it.
    const int row = RedRows(grid).at(0).first;
    wxRect cell = grid->CellToRect(row, 0);
    cell.SetPosition(grid->CalcScrolledPosition(cell.GetPosition()));
    cell.SetPosition(grid->GetGridWindow()->ClientToScreen(cell.GetPosition()));
    const auto redShown = [](const wxImage &Image) {
        int n = 0;
        for (int y = 0; y < Image.GetHeight(); y++)
            for (int x = 0; x < Image.GetWidth(); x++)
                n += IsRed(wxColour(Image.GetRed(x, y), Image.GetGreen(x, y), Image.GetBlue(x, y)));
        return n > Image.GetWidth() * Image.GetHeight() / 3;
    };
    ASSERT_FALSE(cell.IsEmpty());
    const wxImage window = ScreenImageWhen(grid->GetScreenRect(), [](const wxImage &) { return true; });
    EXPECT_TRUE(SaveScreenshot(window, "amsim_line_window.png"));
    const wxImage shownRow = ScreenImageWhen(cell, redShown);
    ASSERT_TRUE(shownRow.IsOk());
    EXPECT_TRUE(redShown(shownRow)) << "the current line's row is not drawn red";

    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
