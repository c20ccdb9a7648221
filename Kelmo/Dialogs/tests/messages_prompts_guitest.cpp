// The message dialogs and the value prompts on a display (run under Xvfb),
// driven through the test-mode answer queue and their own buttons.
#include <wx/button.h>
#include <wx/combobox.h>

#include "DialogsGuiSupport.h"
#include "VrnDspSpin.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnDspWxDlgPrompts.h"

namespace
{

using MessageDialogs = DialogsGuiSuite;
using ValuePrompts = DialogsGuiSuite;

// The ampersand case expects "middle & more" back unchanged. In wxWidgets labels a single
// ampersand marks a keyboard shortcut, so text containing one needs care to show as typed.
TEST_F(MessageDialogs, ConfirmShowsOnlyItsNonEmptyLines)
{
    struct Case {
        const char *Lines[3];
        std::vector<std::string> Shown;
    };
    const Case cases[] = {
        {{"Are you sure?", "", ""}, {"Are you sure?"}},
        {{"one", "two", "three"}, {"one", "two", "three"}},
        {{"", "middle & more", ""}, {"middle & more"}},
    };
    for (const Case &c : cases) {
        // An empty string stands for an absent line wherever it occurs: with "" first and last,
        // the middle text is the sole label, and no blank label holds the place of the others.
        VrnDspWxDlgConfirmClass dialog(Frame, c.Lines[0], c.Lines[1], c.Lines[2], false);
        EXPECT_EQ(StaticTexts(&dialog), c.Shown);
    }
}

TEST_F(MessageDialogs, ConfirmButtonsAndResultCodes)
{
    // The last constructor argument picks the button labels. The ids stay wxID_OK and wxID_CANCEL
    // in both forms, so code that looks a button up or tests the result need not know which
    // wording was shown.
    VrnDspWxDlgConfirmClass yesNo(Frame, "Overwrite?", "", "", true);
    EXPECT_EQ(yesNo.FindWindow(wxID_OK)->GetLabel(), "Yes");
    EXPECT_EQ(yesNo.FindWindow(wxID_CANCEL)->GetLabel(), "No");
    VrnDspWxDlgConfirmClass okCancel(Frame, "Overwrite?", "", "", false);
    EXPECT_EQ(okCancel.FindWindow(wxID_OK)->GetLabel(), "Ok");
    EXPECT_EQ(okCancel.FindWindow(wxID_CANCEL)->GetLabel(), "Cancel");

    // The answer has to be queued before ShowModal, because in test mode the run reads the queue
    // instead of waiting for a click. "Yes" is read as button 5100 and "No" as 5101, and that id
    // is the result.
    Queue({"Yes"});
    EXPECT_EQ(yesNo.ShowModal(), 5100);
    Queue({"No"});
    EXPECT_EQ(yesNo.ShowModal(), 5101);
    // Nobody answers: the refusal, which changes nothing.
    StderrCapture err;
    // The queue is empty by now, so the run falls back on its default, 5101. The capture is
    // already in place because the title and the question are written to stderr during this call.
    EXPECT_EQ(okCancel.ShowModal(), 5101);
    EXPECT_NE(err.Text().find("Attention!: Overwrite?"), std::string::npos);
}

TEST_F(MessageDialogs, InformationWrapsAndItsOkHides)
{
    std::string longText;
    // The sentence with its trailing blank is 33 characters, so the text comes to 1980 characters,
    // far more than one line of 360 pixels can hold.
    for (int i = 0; i < 60; i++)
        longText += "Please select an interval first. ";
    VrnDspWxDlgInfoClass info(longText.c_str());
    EXPECT_EQ(info.GetTitle(), "Information");
    // The two size checks belong together: the width limit alone would also pass for text that is
    // cut off, and the height of more than five lines shows that it was wrapped.
    EXPECT_LE(info.MessageText->GetSize().GetWidth(), 360);
    EXPECT_GT(info.MessageText->GetSize().GetHeight(), 5 * info.MessageText->GetCharHeight());
    EXPECT_EQ(info.FindWindow(wxID_CANCEL), nullptr);
    // With nothing queued the result is 5100, where the confirm dialog gives 5101: a message
    // without a choice counts as acknowledged by default.
    EXPECT_EQ(info.ShowModal(), 5100);

    // Here the dialog is shown without a modal run, so there is no result to return and pressing
    // OK has to hide the window itself.
    info.Show();
    EXPECT_TRUE(info.PressButton(wxID_OK));
    EXPECT_FALSE(info.IsShown());
}

TEST_F(MessageDialogs, ErrorEndsWithOk)
{
    VrnDspWxDlgErrorClass error("Please enter legal values for start and end times.");
    EXPECT_EQ(error.GetTitle(), "Fatal error occured");
    EXPECT_EQ(StaticTexts(&error),
              std::vector<std::string>{"Please enter legal values for start and end times."});
    Queue({"OK"});
    EXPECT_EQ(error.ShowModal(), 5100);
    // "Close" is read as 5101, the same id as "Cancel" and "No", so a caller can tell a closed
    // error dialog from an acknowledged one.
    Queue({"Close"});
    EXPECT_EQ(error.ShowModal(), 5101);
}

TEST_F(ValuePrompts, NamePromptRefusesAnEmptyNameAndStaysOpen)
{
    VrnDspWxDlgGetNameClass prompt("Enter New Attribute Name", nullptr);
    EXPECT_EQ(StaticTexts(&prompt), std::vector<std::string>{"Name: "});
    // The default item is the button that Enter activates, so a typed name can be confirmed from
    // the keyboard.
    EXPECT_EQ(prompt.GetDefaultItem(), prompt.FindWindow(wxID_OK));

    // PressButton returns true although the name is refused. The refusal shows in EndedWith, which
    // stays empty, and in the message in log 2.
    EXPECT_TRUE(prompt.PressButton(wxID_OK));
    EXPECT_FALSE(prompt.EndedWith().has_value());
    EXPECT_EQ(Logged(2), std::vector<std::string>{"No data was entered.\n"});
    EXPECT_TRUE(prompt.Name.empty());

    // An empty entry, then nothing more: the prompt stayed open until closed.
    Queue({"text:"});
    EXPECT_EQ(prompt.ShowModal(), 5101);
    // The log keeps growing over the test: one message comes from the button press above and the
    // second from the empty queued entry.
    EXPECT_EQ(Logged(2).size(), 2u);

    // "w" is neither a button word nor a number, so it is taken as text. An accepted text also
    // ends the run with 5100, and no separate "OK" is queued.
    Queue({"w"});
    EXPECT_EQ(prompt.ShowModal(), 5100);
    EXPECT_EQ(prompt.Name, "w");
}

TEST_F(ValuePrompts, EditStringPromptRefusesEmptyAndKeepsTheText)
{
    // The empty third argument makes the prompt use its own label, "Edit: ", while "Box" becomes
    // the text to be edited.
    VrnDspWxDlgEditStrClass prompt(Frame, "Rename Object", "", "Box");
    EXPECT_EQ(StaticTexts(&prompt), std::vector<std::string>{"Edit: "});
    EXPECT_EQ(prompt.TextCtrl->GetValue(), "Box");
    // The refused empty text does not end the run, so the next answer is still taken from the
    // queue. The single log message shows that "Sphere" passed at once.
    Queue({"text:", "Sphere"});
    EXPECT_EQ(prompt.ShowModal(), 5100);
    EXPECT_EQ(prompt.TextCtrl->GetValue(), "Sphere");
    EXPECT_EQ(Logged(2), std::vector<std::string>{"No data was entered.\n"});
}

TEST_F(ValuePrompts, RealPromptStartsAtZeroOrTheGivenValue)
{
    // Null for the label gives "Real Value: " and null for the start value gives 0.0.
    VrnDspWxDlgGetRealClass plain(Frame, "OGL Property", nullptr, nullptr);
    EXPECT_EQ(StaticTexts(&plain), std::vector<std::string>{"Real Value: "});
    EXPECT_EQ(plain.SpinCtrl->GetRealValue(), 0.0);

    const double width = 1.5;
    VrnDspWxDlgGetRealClass prompt(Frame, "OGL Property", "Line Width", &width);
    EXPECT_EQ(prompt.SpinCtrl->GetRealValue(), 1.5);
    Queue({"2.25"});
    EXPECT_EQ(prompt.ShowModal(), 5100);
    EXPECT_EQ(prompt.Value, 2.25);
    // A bare "7" would be read as the button with id 7, so the prefix is needed to enter a whole
    // number. "2.25" above needs none, because it is not a whole number.
    Queue({"text:7"});
    EXPECT_EQ(prompt.ShowModal(), 5100);
    EXPECT_EQ(prompt.Value, 7.0);
    // Cancel leaves the value as it was.
    VrnDspWxDlgGetRealClass refused(Frame, "Slider", "Set Value", &width);
    // The field now shows 9 while Value is still 1.5. The entry reaches Value on acceptance, so a
    // cancelled prompt must not pick it up.
    refused.SpinCtrl->SetValueStr("9");
    Queue({"Cancel"});
    EXPECT_EQ(refused.ShowModal(), 5101);
    EXPECT_EQ(refused.Value, 1.5);
}

TEST_F(ValuePrompts, PointPromptObjectCenterAndOriginFillTheFields)
{
    const double centre[3] = {1, 2, 3};
    const double initial[3] = {4, 5, 6};
    VrnDspWxDlgGetPointClass prompt(Frame, "Set the transformation's origin",
                                    "Transformation control center:", centre, initial, 3);
    // The lambda reads the three controls anew on each call, so the same check can follow each
    // button press.
    auto fields = [&] {
        return std::vector<double>{prompt.CoordCtrls[0]->GetRealValue(),
                                   prompt.CoordCtrls[1]->GetRealValue(),
                                   prompt.CoordCtrls[2]->GetRealValue()};
    };
    EXPECT_EQ(fields(), (std::vector<double>{4, 5, 6}));
    // Button 5122 copies the centre into the fields and 5111 sets them to zero. Both leave the
    // dialog open, as the check of EndedWith below confirms.
    EXPECT_TRUE(prompt.PressButton(5122));
    EXPECT_EQ(fields(), (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(prompt.PressButton(5111));
    EXPECT_EQ(fields(), (std::vector<double>{0, 0, 0}));
    EXPECT_FALSE(prompt.EndedWith().has_value());

    // A queued whole number presses the button with that id. The fields go from (0, 0, 0) to (1,
    // 2, 3), the run continues, and "OK" then moves them into Point.
    Queue({"5122", "OK"});
    EXPECT_EQ(prompt.ShowModal(), 5100);
    EXPECT_EQ(std::vector<double>(prompt.Point, prompt.Point + 3), (std::vector<double>{1, 2, 3}));
}

TEST_F(ValuePrompts, PointPromptWithTwoCoordinatesAndNoCentre)
{
    const double domain[3] = {0, 1, 9};
    // With a count of 2 there is no third field, and its slot in CoordCtrls is null, so code that
    // walks the controls must check for that. Neither 5122 nor 5111 is offered in this form.
    VrnDspWxDlgGetPointClass prompt(Frame, "Slider Domain", "Set the Slider Domain", nullptr,
                                    domain, 2);
    EXPECT_EQ(prompt.CoordCtrls[2], nullptr);
    EXPECT_EQ(prompt.FindWindow(5122), nullptr);
    EXPECT_EQ(prompt.FindWindow(5111), nullptr);
    // One answer fills both fields, split at the comma. The third element of Point keeps the 9
    // from the initial array, since no field can change it.
    Queue({"-2, 3"});
    EXPECT_EQ(prompt.ShowModal(), 5100);
    EXPECT_EQ(std::vector<double>(prompt.Point, prompt.Point + 3), (std::vector<double>{-2, 3, 9}));

    // Null for the label, centre and initial values leaves the label "Point: " and zeros in the
    // fields.
    VrnDspWxDlgGetPointClass origin(Frame, "Point", nullptr, nullptr, nullptr, 3);
    EXPECT_EQ(StaticTexts(&origin), std::vector<std::string>{"Point: "});
    EXPECT_EQ(origin.CoordCtrls[1]->GetRealValue(), 0.0);
}

TEST_F(ValuePrompts, ChoicePromptTakesTypedTextAndReportsTheSelection)
{
    const wxArrayString choices = [] {
        wxArrayString names;
        names.Add("Setup A");
        names.Add("Setup B");
        return names;
    }();
    // "Setup X" is not among the choices, so Selection starts at -1 although the box has an
    // initial text.
    VrnDspWxDlgComboClass editable(Frame, "Window SetUp Name:", choices, "Setup X", "", 0);
    EXPECT_EQ(StaticTexts(&editable), std::vector<std::string>{"Select one of the following: "});
    EXPECT_EQ(editable.Selection, -1);
    Queue({"Something new"});
    EXPECT_EQ(editable.ShowModal(), 5100);
    EXPECT_EQ(editable.ComboBox->GetValue(), "Something new");
    // Text that matches no choice is accepted, but Selection stays -1. A caller has to read the
    // box's text here and must not use Selection as an index.
    EXPECT_EQ(editable.Selection, -1);

    VrnDspWxDlgComboClass readOnly(Frame, "Selection:", choices, "Setup A", "Selection",
                                   wxCB_READONLY);
    Queue({"Setup B"});
    EXPECT_EQ(readOnly.ShowModal(), 5100);
    // Selection counts from zero, so "Setup B", the second choice, gives 1.
    EXPECT_EQ(readOnly.Selection, 1);
}

} // namespace
