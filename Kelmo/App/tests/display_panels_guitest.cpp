// The display-property panels on the real main frame: the graphics-window
// panel, the axes panel, the mouse sensitivity panel and the controls bound
// to animatable properties that they are built from.
#include <cmath>
#include <string>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>

#include "FrameGuiSupport.h"
#include "OglWindow.h"
#include "VrnDspAnimatable.h"
#include "VrnDspDisplayState.h"
#include "VrnDspFramePropertyPanels.h"
#include "VrnDspPanelAxes.h"
#include "VrnDspPanelMouseSense.h"
#include "VrnDspPanelOpenGlWin.h"
#include "VrnDspTestMode.h"
#include "VrnDspWxDlgAnimCreate.h"
#include "VrnDspWxRefWidgets.h"

namespace
{

class DisplayPanelsGuiTest : public FrameGuiTest
{
  protected:
    std::string ConfigText() const override
    {
        return std::string("SplashScreen FALSE\nAppObjectsDir \"") + KELMO_OBJECTS_DIR + "\"\n";
    }
    void SetUp() override
    {
        FrameGuiTest::SetUp();
        if (IsSkipped())
            return;
        Frame->ApplyGuiConfig();
        Flush();
    }

    VrnDspPropertyPanelsClass &Panels() { return Frame->PropertyPanels(); }
    wxAuiNotebook *Notebook() { return Panels().PanelNotebook(); }

    VrnDspPanelOpenGlWinClass *OpenWindowPanel()
    {
        int kind = 0;
        Frame->ExecuteAction(169, &kind, nullptr);
        Flush();
        return Panels().WindowOglPanel();
    }

    template <typename T> static T *Control(wxWindow *Panel, int Id)
    {
        return dynamic_cast<T *>(Panel->FindWindow(Id));
    }
    // A choice made in a radio box, as the toolkit reports it.
    static void Choose(wxWindow *Panel, int Id, int Item)
    {
        auto *box = Control<wxRadioBox>(Panel, Id);
        ASSERT_NE(box, nullptr) << Id;
        box->SetSelection(Item);
        wxCommandEvent event(wxEVT_RADIOBOX, Id);
        event.SetInt(Item);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    static void Check(wxWindow *Panel, int Id, bool On)
    {
        auto *box = Control<wxCheckBox>(Panel, Id);
        ASSERT_NE(box, nullptr) << Id;
        box->SetValue(On);
        wxCommandEvent event(wxEVT_CHECKBOX, Id);
        event.SetInt(On ? 1 : 0);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    static void Click(wxWindow *Panel, int Id)
    {
        auto *button = dynamic_cast<wxButton *>(Panel->FindWindow(Id));
        ASSERT_NE(button, nullptr) << Id;
        wxCommandEvent click(wxEVT_BUTTON, Id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        Flush();
    }
    // The close request of the panel's notebook tab.
    static void TabCancel(VrnDspPanelClass *Panel)
    {
        wxCommandEvent request(wxEVT_AUINOTEBOOK_PAGE_CLOSE);
        Panel->CancelAndClose(request);
        Flush();
    }
    // One scroll action on a jog bar: the thumb moves to Position, then the
    // action ends.
    static void Jog(wxScrollBar *Bar, wxEventType Type, int Position)
    {
        Bar->SetThumbPosition(Position);
        wxScrollEvent step(Type, Bar->GetId(), Position, wxHORIZONTAL);
        step.SetEventObject(Bar);
        Bar->GetEventHandler()->ProcessEvent(step);
        wxScrollEvent end(wxEVT_SCROLL_CHANGED, Bar->GetId(), Position, wxHORIZONTAL);
        end.SetEventObject(Bar);
        Bar->GetEventHandler()->ProcessEvent(end);
    }
};

// ---- controls bound to animatable properties

TEST_F(DisplayPanelsGuiTest, BoundFieldsCopyTheirRangeAndAnimatedPropertiesGetTheNote)
{
    VrnDspAnimatableRealClass real("PerspAngle", 45.0);
    VrnDspAnimatableIntClass integer("TwoLights", 1);
    auto *realField =
        new VrnDspWxRefRealSpinCtrl(&real, 45.0, 1.0, 179.0, 0.1, 0.5, Frame, 19508, wxSize(80, -1));
    auto *intField =
        new VrnDspWxRefRealSpinCtrl(&integer, 1.0, 0.5, 9.9, 1, 1, Frame, wxID_ANY, wxSize(80, -1));
    EXPECT_DOUBLE_EQ(real.Min, 1.0);
    EXPECT_DOUBLE_EQ(real.Max, 179.0);
    EXPECT_EQ(integer.Min, 0);
    EXPECT_EQ(integer.Max, 9);
    // A table row gives the tip; a control without one and a static property has none.
    EXPECT_EQ(realField->GetToolTipText(), "Controls the perspective's field of view (deformation).");
    EXPECT_EQ(intField->GetToolTipText(), "");

    // Ctrl+left press opens the animation dialog and never reaches the box:
    // its state stays. Confirming animates the property, and the box, which
    // had no tool tip, gets the note alone.
    VrnDspAnimatableBoolClass flag("Persp", false);
    auto *box = new VrnDspWxRefCheckBox(&flag, Frame, wxID_ANY, "Bound");
    VrnDspTestMode::QueueAnswer("OK");
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.m_controlDown = true;
    press.m_leftDown = true;
    press.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(press);
    EXPECT_FALSE(box->GetValue());
    EXPECT_TRUE(flag.IsAnimated());
    EXPECT_EQ(box->GetToolTipText(), kVrnDspAnimationToolTipHint);
    realField->Destroy();
    intField->Destroy();
    box->Destroy();
    Flush();
}

} // namespace
