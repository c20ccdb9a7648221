// What the dialog GUI suites share: the toolkit and a shown frame (from the
// base services' widget suite), the log captured through a recording frame,
// and an empty test-mode answer queue before and after each test.
#ifndef KELMO_DIALOGS_TESTS_DIALOGS_GUI_SUPPORT_H
#define KELMO_DIALOGS_TESTS_DIALOGS_GUI_SUPPORT_H

#include <initializer_list>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "RecordingFrameServices.h"
#include "VrnDspTestMode.h"
#include "WidgetsGuiSupport.h"

class DialogsGuiSuite : public WidgetsGuiSuite
{
  protected:
    void SetUp() override
    {
        WidgetsGuiSuite::SetUp();
        // The toolkit's own messages go to standard error: its GUI log would
        // wait for a person at the end of the suite.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        VrnDspTestMode::ClearAnswers();
    }
    void TearDown() override
    {
        VrnDspTestMode::ClearAnswers();
        WidgetsGuiSuite::TearDown();
    }

    static void Queue(std::initializer_list<const char *> Answers)
    {
        for (const char *answer : Answers)
            VrnDspTestMode::QueueAnswer(answer);
    }

    // Texts logged at a level since the test began.
    std::vector<std::string> Logged(int Level) const { return Log.Frame.TextsAt(Level); }

    // The labels of the static texts among Window's children, in order.
    static std::vector<std::string> StaticTexts(wxWindow *Window)
    {
        std::vector<std::string> texts;
        for (wxWindow *child : Window->GetChildren())
            if (auto *text = dynamic_cast<wxStaticText *>(child))
                texts.push_back(text->GetLabelText().utf8_string());
        return texts;
    }

    // What a person's click on a check box does: it flips and says so.
    static void Click(wxCheckBox *Box)
    {
        Box->SetValue(!Box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, Box->GetId());
        event.SetEventObject(Box);
        event.SetInt(Box->GetValue() ? 1 : 0);
        Box->GetEventHandler()->ProcessEvent(event);
    }
    // What a person's typing does to a text field: the text changes and says so.
    static void Type(wxTextCtrl *Field, const char *Text) { Field->SetValue(wxString::FromUTF8(Text)); }
    // Choosing an entry of a choice box.
    static void Choose(wxComboBox *Box, const char *Text)
    {
        Box->SetValue(Text);
        wxCommandEvent event(wxEVT_COMBOBOX, Box->GetId());
        event.SetEventObject(Box);
        Box->GetEventHandler()->ProcessEvent(event);
    }
    // Stepping an integer field to a value.
    static void SpinTo(wxSpinCtrl *Field, int Value)
    {
        Field->SetValue(Value);
        wxSpinEvent event(wxEVT_SPINCTRL, Field->GetId());
        event.SetEventObject(Field);
        event.SetPosition(Value);
        Field->GetEventHandler()->ProcessEvent(event);
    }
    // The child of Window with that id, as the kind of control expected.
    template <typename Control> static Control *Find(wxWindow *Window, int Id)
    {
        auto *control = dynamic_cast<Control *>(Window->FindWindow(Id));
        EXPECT_NE(control, nullptr) << "no control " << Id;
        return control;
    }

    InstalledRecordingFrame Log;
};

#endif
