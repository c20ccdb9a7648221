// Tool tips from the help-text table on real controls.
#include <set>
#include <string>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/tooltip.h>

#include "VrnDspToolTipTable.h"
#include "VrnDspToolTips.h"
#include "WidgetsGuiSupport.h"

namespace
{

// Checks that help texts from the table reach real controls through their window ids, and that the
// table itself is sound. One test builds a small window tree, applies the texts and reads each tip
// back; the other walks the rows without any window.
class ToolTipsGui : public WidgetsGuiSuite
{
  protected:
    static std::string TipOf(wxWindow *Window)
    {
        // The marker keeps a window with no tip distinct from one whose tip is empty.
        return Window->GetToolTip() != nullptr ? Window->GetToolTipText().utf8_string()
                                               : std::string("(none)");
    }
};

TEST_F(ToolTipsGui, ControlsGetTheirTableTextUnlessTheyHaveOne)
{
    auto *panel = new wxPanel(Frame, 13001);
    auto *commit = new wxButton(panel, 5100, "Ok");
    auto *own = new wxButton(panel, 5101, "Cancel");
    own->SetToolTip("Mine");
    auto *inner = new wxPanel(panel, wxID_ANY);
    // Sits one panel deeper, so its tip shows that the walk goes below direct children.
    auto *snap = new wxButton(inner, 13523, "Snap");
    auto *unknown = new wxButton(inner, 4242, "?");

    VrnDspSetToolTipsOfChildren(panel);
    EXPECT_EQ(TipOf(commit), "Commit and close the panel");
    EXPECT_EQ(TipOf(own), "Mine");
    EXPECT_EQ(TipOf(snap), "Snapping factor for translation, in world coordinates.\n"
                           "Set to zero to disable translational snapping.");
    EXPECT_EQ(TipOf(unknown), "(none)");
    // The window whose children are set keeps what it had.
    EXPECT_EQ(TipOf(panel), "(none)");
    VrnDspSetToolTipFromTable(panel);
    EXPECT_EQ(TipOf(panel), VrnDspToolTipText(13001));
}

TEST(ToolTipTable, EveryIdHasOneNonEmptyText)
{
    std::set<int> seen;
    for (const VrnDspToolTipRow &row : VrnDspToolTipTable()) {
        // The insert reports false for an id already seen, which exposes duplicate rows.
        EXPECT_TRUE(seen.insert(row.Id).second) << row.Id << " twice";
        // Has to stop on null, as the next line reads the first character.
        ASSERT_NE(row.Text, nullptr) << row.Id;
        EXPECT_NE(row.Text[0], '\0') << row.Id;
    }
    EXPECT_STREQ(VrnDspToolTipText(9501), "The current animation time.");
    EXPECT_EQ(VrnDspToolTipText(1), nullptr);
}

} // namespace
