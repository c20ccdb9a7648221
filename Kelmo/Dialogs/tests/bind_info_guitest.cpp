// The information window on a display: a page written with the builder is
// shown in the web view, and the find bar counts and steps through matches.
#include <gmock/gmock.h>
#include <wx/menuitem.h>
#include <wx/webview.h>

#include "DialogsGuiSupport.h"
#include "VrnDspWxDlgBindInfo.h"

namespace
{

class InformationWindow : public DialogsGuiSuite
{
  protected:
    // Lets the web view work until it has loaded the page (at most 20 s).
    static bool WaitForPage(VrnDspWxDlgBindInfoClass &Window)
    {
        for (int i = 0; i < 400 && !Window.IsPageLoaded(); i++) {
            Flush();
            wxMilliSleep(50);
        }
        return Window.IsPageLoaded();
    }

    // The load event can come before the web process has laid the page out;
    // a search finds nothing until then (at most 20 s).
    static bool WaitUntilSearchable(VrnDspWxDlgBindInfoClass &Window, const wxString &Text)
    {
        wxWebView *view = Window.GetWebView();
        for (int i = 0; i < 400; i++) {
            const long found = view->Find(Text);
            view->Find(wxString());
            if (found > 0)
                return true;
            Flush();
            wxMilliSleep(50);
        }
        return false;
    }
};

TEST_F(InformationWindow, FindCountsTheMatchesOfThePage)
{
    auto *window = new VrnDspWxDlgBindInfoClass("Panel Help", 650, 330);
    EXPECT_EQ(window->GetTitle(), "Panel Help");
    EXPECT_TRUE(window->GetOptionItem("Wrap")->IsChecked());
    EXPECT_TRUE(window->GetOptionItem("Highlight")->IsChecked());
    EXPECT_FALSE(window->GetOptionItem("Match Case")->IsChecked());
    EXPECT_FALSE(window->GetOptionItem("Entire Word")->IsChecked());

    VrnDspHtmlPageBuilder &page = window->Page;
    page.HtmlBeginPage(kVrnDspHtmlPageBackground, kVrnDspHtmlPageText);
    page.HtmlAddHeading("Panel Help", 2, VrnDspRGBColorStruct(102, 255, 255),
                        VrnDspRGBColorStruct(), true);
    page.HtmlAddText("A needle here,\nanother needle there\tand a third needle.");
    page.HtmlAddFooter();
    page.EndHtml();
    window->ShowPage();
    window->Show();
    ASSERT_TRUE(WaitForPage(*window)) << "the web view did not load the page";
    ASSERT_TRUE(WaitUntilSearchable(*window, "needle")) << "the page never became searchable";

    Type(window->GetFindField(), "needle");
    EXPECT_EQ(window->GetLastMatchCount(), 3);
    EXPECT_EQ(window->GetLastStatus(), "Searching for:needle  current match:3/3");
    EXPECT_EQ(window->GetFindField()->GetBackgroundColour(), *wxWHITE);
    // "Next" steps to a match: its position (from 1) against the count.
    window->OnFind(false);
    EXPECT_THAT(window->GetLastStatus(),
                ::testing::MatchesRegex("Searching for:needle  current match:[1-3]/3"));
    EXPECT_EQ(window->GetLastMatchCount(), 3);

    Type(window->GetFindField(), "haystack");
    EXPECT_EQ(window->GetLastMatchCount(), -1);
    EXPECT_EQ(window->GetFindField()->GetBackgroundColour(), wxColour(255, 101, 101));
    Type(window->GetFindField(), "");
    EXPECT_EQ(window->GetFindField()->GetBackgroundColour(), *wxWHITE);

    // "OK" hides the window; it stays for the next time.
    EXPECT_TRUE(window->PressButton(wxID_OK));
    EXPECT_FALSE(window->IsShown());
    window->Destroy();
}

TEST_F(InformationWindow, TableOperationsWriteToTheKeyBindingPage)
{
    VrnDspWxDlgBindInfoAddSpaces(3); // no key-binding window yet: nothing happens
    auto *window = new VrnDspWxDlgBindInfoClass("Keyboard and Mouse Binding", 900, 500);
    VrnDspSetCurrentKeyBindingDialog(window);
    VrnDspWxDlgBindInfoBeginTable(1);
    VrnDspWxDlgBindInfoBeginRow();
    VrnDspWxDlgBindInfoBeginCell(40);
    VrnDspWxDlgBindInfoAddSpaces(1);
    VrnDspWxDlgBindInfoEndCell();
    VrnDspWxDlgBindInfoEndRow();
    VrnDspWxDlgBindInfoAddEmptyRow();
    VrnDspWxDlgBindInfoEndTable();
    VrnDspWxDlgBindInfoStripEmptyRows();
    EXPECT_EQ(window->Page.Text(), "<TABLE border=\"1\"><TR><TD width=\"40\">&nbsp;</TD></TR></TABLE>");
    VrnDspSetCurrentKeyBindingDialog(nullptr);
    window->Destroy();
}

} // namespace
