// The find and find/replace dialogs on a display, searching a rich text
// editor and the styled text control of the script editor, which counts
// positions in bytes of its UTF-8 text.
#include <wx/richtext/richtextctrl.h>
#include <wx/stc/stc.h>

#include "DialogsGuiSupport.h"
#include "VrnDspDialogsHost.h"
#include "VrnDspWxDlgFind.h"

namespace
{

// Drives the find and replace dialogs the way a user would and reads the outcome from the editor.
// A test creates a dialog on an editor, types into its fields and presses buttons by their ids,
// then checks the selection, the text, the log or the windows the dialog asked its host to show.
// This host just records those windows in call order and does not own them. The fixture registers
// it before a dialog exists and removes it before the base class cleans up.
struct RecordingDialogsHost : VrnDspDialogsHost {
    void ShowPanel(wxWindow *Window) override { Shown.push_back(Window); }
    std::vector<wxWindow *> Shown;
};

class FindDialogs : public DialogsGuiSuite
{
  protected:
    void SetUp() override
    {
        // The base class goes first because the editor made below needs Frame as its parent.
        DialogsGuiSuite::SetUp();
        VrnDspSetDialogsHost(&Host);
        // In this text "ab" occurs at 0 to 2 and at 3 to 5, the ranges the tests expect. The last
        // argument is the window name, which the dialog titles show in brackets.
        Editor = new wxRichTextCtrl(Frame, wxID_ANY, "abxab", wxDefaultPosition, wxSize(300, 200),
                                    wxRE_MULTILINE, wxDefaultValidator, "script.vrn");
    }
    void TearDown() override
    {
        // Host is a member of the fixture, so the global pointer to it must be gone before the
        // fixture is.
        VrnDspSetDialogsHost(nullptr);
        DialogsGuiSuite::TearDown();
    }
    // The range is half open: 0 and 2 mean the characters at 0 and 1.
    std::pair<long, long> Selection() const
    {
        long from = 0, to = 0;
        Editor->GetSelection(&from, &to);
        return {from, to};
    }
    static void PressEnter(wxTextCtrl *Field)
    {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, Field->GetId());
        enter.SetEventObject(Field);
        // ProcessEvent runs the handlers before it returns, so the caller can check the selection
        // right away.
        Field->GetEventHandler()->ProcessEvent(enter);
    }

    RecordingDialogsHost Host;
    wxRichTextCtrl *Editor = nullptr;
};

TEST_F(FindDialogs, FindNextSelectsEachMatchOnceThenSaysThereIsNoMore)
{
    auto *search = new VrnDspWxDlgSearchClass(Editor);
    EXPECT_EQ(search->GetTitle(), "Search (script.vrn)");
    EXPECT_EQ(search->GetName(), "searchBox");
    search->Show();

    EXPECT_TRUE(search->PressButton(wxID_FIND));
    EXPECT_EQ(Logged(2), std::vector<std::string>{"No data was entered.\n"});

    Type(search->FindCtrl, "ab");
    EXPECT_TRUE(search->PressButton(wxID_FIND));
    EXPECT_EQ(Selection(), std::make_pair(0L, 2L));
    PressEnter(search->FindCtrl);
    EXPECT_EQ(Selection(), std::make_pair(3L, 5L));
    EXPECT_TRUE(search->PressButton(wxID_FIND));
    // After the match at 3 there is no further one. The button still counts as pressed, but the
    // old selection stays and a log line reports the end.
    EXPECT_EQ(Selection(), std::make_pair(3L, 5L));
    EXPECT_EQ(Logged(1), std::vector<std::string>{"No more occurrences of the specified text found.\n"});
    // Two entries for four searches: the one without text and the one without a match show no
    // window.
    EXPECT_EQ(Host.Shown, (std::vector<wxWindow *>{Editor, Editor}));

    // Searching another text, then this one again, starts from the top.
    Type(search->FindCtrl, "x");
    EXPECT_TRUE(search->PressButton(wxID_FIND));
    Type(search->FindCtrl, "ab");
    EXPECT_TRUE(search->PressButton(wxID_FIND));
    // The "x" was found at 2, so a search going on from there would have reached 3 to 5. The range
    // 0 to 2 proves the restart.
    EXPECT_EQ(Selection(), std::make_pair(0L, 2L));

    EXPECT_TRUE(search->PressButton(wxID_CANCEL));
    // Cancel hides the dialog but does not delete it, so the test destroys it itself.
    EXPECT_FALSE(search->IsShown());
    search->Destroy();
}

TEST_F(FindDialogs, ReplaceActsOnTheSelectionOfAnEditableEditor)
{
    auto *replace = new VrnDspWxDlgReplaceClass(Editor);
    EXPECT_EQ(replace->GetTitle(), "Find/Replace (script.vrn)");
    EXPECT_EQ(replace->GetName(), "replaceBox");
    Type(replace->FindCtrl, "ab");
    EXPECT_TRUE(replace->PressButton(wxID_FIND));
    Type(replace->ReplaceCtrl, "XYZ");
    EXPECT_TRUE(replace->PressButton(wxID_REPLACE));
    EXPECT_EQ(Editor->GetValue(), "XYZxab");
    EXPECT_EQ(Selection(), std::make_pair(0L, 3L));
    // The next search goes on one character after the previous match.
    EXPECT_TRUE(replace->PressButton(wxID_FIND));
    // The previous match was at 0, so the search resumes at 1 and finds the "ab" at 4 in "XYZxab".
    EXPECT_EQ(Selection(), std::make_pair(4L, 6L));

    // An empty replacement deletes the selection.
    Type(replace->ReplaceCtrl, "");
    EXPECT_TRUE(replace->PressButton(wxID_REPLACE));
    EXPECT_EQ(Editor->GetValue(), "XYZx");
    // Nothing selected: the replacement goes in at the caret.
    Editor->SelectNone();
    Editor->SetInsertionPoint(1);
    Type(replace->ReplaceCtrl, "q");
    EXPECT_TRUE(replace->PressButton(wxID_REPLACE));
    EXPECT_EQ(Editor->GetValue(), "XqYZx");

    Editor->SetEditable(false);
    Editor->SetSelection(0, 3);
    Type(replace->ReplaceCtrl, "q");
    // In a read-only editor the button still reacts, but the selected "XqY" must stay.
    EXPECT_TRUE(replace->PressButton(wxID_REPLACE));
    EXPECT_EQ(Editor->GetValue(), "XqYZx");
    replace->Destroy();
}

TEST_F(FindDialogs, MatchesBehindNonAsciiTextAreSelectedWholeInAStyledTextControl)
{
    auto *styled = new wxStyledTextCtrl(Frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200), 0,
                                        "script.vrn");
    styled->SetText(wxString::FromUTF8("s = \"gr\u00f6\u00dfe\"; ab;\n\u00e9 = ab;"));
    // UTF-8 on both sides lets the expected literals be compared as plain strings.
    auto selected = [styled] { return styled->GetSelectedText().utf8_string(); };

    // The find dialog scrolls to each match and keeps it selected.
    auto *search = new VrnDspWxDlgSearchClass(styled);
    Type(search->FindCtrl, "ab");
    for (int match = 0; match < 2; match++) {
        EXPECT_TRUE(search->PressButton(wxID_FIND));
        EXPECT_EQ(selected(), "ab") << match;
    }
    // The second "ab" is character 21. Three characters before it take two bytes each, which adds
    // three and gives 24.
    EXPECT_EQ(styled->GetSelectionStart(), 24); // bytes: two of two bytes and one before it
    search->Destroy();

    // Replace selects exactly what it put in.
    auto *replace = new VrnDspWxDlgReplaceClass(styled);
    Type(replace->FindCtrl, "\u00f6\u00df");
    EXPECT_TRUE(replace->PressButton(wxID_FIND));
    EXPECT_EQ(selected(), "\u00f6\u00df");
    Type(replace->ReplaceCtrl, "\u20acx\u00fc");
    EXPECT_TRUE(replace->PressButton(wxID_REPLACE));
    // The two letters found take 4 bytes and the replacement takes 3 + 1 + 2 = 6, so everything
    // behind it moves by 2 bytes. The last "ab" therefore goes from 24 to 26, as checked below.
    EXPECT_EQ(styled->GetText().utf8_string(), "s = \"gr\u20acx\u00fce\"; ab;\n\u00e9 = ab;");
    EXPECT_EQ(selected(), "\u20acx\u00fc");
    // The search goes on behind the previous match.
    Type(replace->FindCtrl, "ab");
    EXPECT_TRUE(replace->PressButton(wxID_FIND));
    EXPECT_TRUE(replace->PressButton(wxID_FIND));
    EXPECT_EQ(selected(), "ab");
    EXPECT_EQ(styled->GetSelectionStart(), 26);
    replace->Destroy();
}

TEST_F(FindDialogs, ADialogClosesWithItsEditor)
{
    // A wxWeakRef turns null when its window is deleted, so the loop can ask for the dialog
    // without touching freed memory.
    wxWeakRef<VrnDspWxDlgSearchClass> search(new VrnDspWxDlgSearchClass(Editor));
    search->Show();
    Type(search->FindCtrl, "ab");
    Editor->Destroy();
    Editor = nullptr;
    // The dialog may need several rounds of event handling to go away. The loop ends as soon as it
    // has, and gives up after 1000 rounds of at least 10 ms, about ten seconds.
    for (int i = 0; i < 1000 && search.get() != nullptr; i++) {
        Flush();
        wxMilliSleep(10);
    }
    EXPECT_EQ(search.get(), nullptr);
}

} // namespace
