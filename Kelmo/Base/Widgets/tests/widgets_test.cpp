// Widget helpers that need no display: UTF-8 conversion of toolkit strings
// and the panel title's tooltip text.
#include <string>

#include <gtest/gtest.h>

#include "VrnDspWidgets.h"
#include "VrnDspWidgetsPanelTitle.h"

TEST(WidgetStrings, ConvertsToolkitStringsToUtf8)
{
    EXPECT_EQ(VrnDspWxStr2Char(wxString()), "");
    EXPECT_EQ(VrnDspWxStr2Char("plain"), "plain");
    EXPECT_EQ(VrnDspWxStr2Char(wxString::FromUTF8("K\xC3\xBC" "rve \xE2\x82\xAC")),
              "K\xC3\xBCrve \xE2\x82\xAC");
    // A lone surrogate has no UTF-8 form: the result is empty, not a partial text.
    wxString broken("ab");
    broken += wxUniChar(0xD800);
    EXPECT_EQ(VrnDspWxStr2Char(broken), "");
}

TEST(WidgetStrings, BlankPlaceholderIs23Spaces)
{
    EXPECT_EQ(std::string(kVrnDspBlankPlaceholder), std::string(23, ' '));
    EXPECT_EQ(VrnDspBlankLabel(), wxString(23, ' '));
}

TEST(PanelTitleTooltip, DropsQuotedHelpReferences)
{
    const struct {
        const char *Help;
        const char *Expected;
    } cases[] = {
        {"Grid settings", "Grid settings"},
        {"Shows \\'image.png\\' the grid", "Shows  the grid"},
        {"\\'a.png\\'Head\\'b.png\\' tail", "Head tail"},
        // A lone pair goes by itself; the rest stays.
        {"Lone \\'pair here", "Lone pair here"},
        {"", ""},
    };
    for (const auto &row : cases)
        EXPECT_EQ(VrnDspStripHelpReferences(row.Help), wxString(row.Expected)) << row.Help;
}
