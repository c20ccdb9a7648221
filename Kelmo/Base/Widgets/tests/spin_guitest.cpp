// The real-number spin control on a display (run under Xvfb): typing, the
// wheel, right-button drags, Ctrl+Z and the range. Input arrives as the
// toolkit's own events, sent straight to the control.
#include <limits>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/tooltip.h>

#include "VrnDspSpin.h"
#include "WidgetsGuiSupport.h"

namespace
{

class SpinControlGui : public WidgetsGuiSuite
{
  protected:
    // Value 2 in [0, 10], horizontal step 0.01, vertical step 0.1.
    VrnDspWxRealSpinCtrlClass *MakeSpin(bool CommitOnEnter = false)
    {
        auto *spin = new VrnDspWxRealSpinCtrlClass(2.0, 0.0, 0.0, 10.0, 0.01, 0.1, Frame, wxID_ANY,
                                                   0, wxSize(120, -1), 0, CommitOnEnter);
        spin->BindVariable(&Bound);
        spin->ChangeCallback = [this](double Value, VrnDspWxRealSpinCtrlClass *) {
            Reported.push_back(Value);
        };
        Reported.clear();
        Flush();
        return spin;
    }

    // What a person's typing does to the text: the field changes and says so.
    static void Type(VrnDspWxRealSpinCtrlClass *Spin, const char *Text)
    {
        Spin->wxTextCtrl::SetValue(Text);
    }

    // Pixels of the control on screen that are clearly red: what a person
    // sees of the text's colour. The toolkit draws the text of a window
    // without the keyboard focus darker (dark red, about 106, 0, 0), and with
    // no window manager the focus follows wherever the pointer was left.
    static int RedPixelsShown(VrnDspWxRealSpinCtrlClass *Spin)
    {
        const wxRect area = Spin->GetScreenRect();
        wxBitmap shot(area.width, area.height);
        {
            wxScreenDC screen;
            wxMemoryDC memory(shot);
            memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
        }
        const wxImage image = shot.ConvertToImage();
        int red = 0;
        for (int y = 0; y < image.GetHeight(); y++)
            for (int x = 0; x < image.GetWidth(); x++)
                if (image.GetRed(x, y) > 90 && image.GetRed(x, y) > 2 * image.GetGreen(x, y) &&
                    image.GetRed(x, y) > 2 * image.GetBlue(x, y))
                    red++;
        return red;
    }

    // Whether red text shows once the display server has drawn the control
    // (waits up to ten seconds for it).
    static bool ShowsRedText(VrnDspWxRealSpinCtrlClass *Spin)
    {
        Spin->Refresh();
        Spin->Update();
        // Up to 10 s: a loaded machine may take seconds to paint; a control
        // that never shows red still fails.
        for (int attempt = 0; attempt < 200; attempt++) {
            Flush();
            wxMilliSleep(50);
            Flush();
            if (RedPixelsShown(Spin) > 0)
                return true;
        }
        return false;
    }

    static void Wheel(VrnDspWxRealSpinCtrlClass *Spin, int Notches, bool Shift = false,
                      bool Alt = false)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(Spin);
        event.m_wheelRotation = 120 * Notches;
        event.m_wheelDelta = 120;
        event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        event.SetShiftDown(Shift);
        event.SetAltDown(Alt);
        Spin->ProcessWindowEvent(event);
    }

    static void Mouse(VrnDspWxRealSpinCtrlClass *Spin, wxEventType Type, int X, int Y)
    {
        wxMouseEvent event(Type);
        event.SetEventObject(Spin);
        event.SetPosition(wxPoint(X, Y));
        event.SetRightDown(Type != wxEVT_RIGHT_UP);
        Spin->ProcessWindowEvent(event);
    }

    static void Key(VrnDspWxRealSpinCtrlClass *Spin, int KeyCode, bool Control)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.SetEventObject(Spin);
        event.m_keyCode = KeyCode;
        event.SetControlDown(Control);
        Spin->ProcessWindowEvent(event);
    }

    double Bound = 2.0;
    std::vector<double> Reported;
};

} // namespace

TEST_F(SpinControlGui, StartsGreenShowingTheInitialValue)
{
    VrnDspWxRealSpinCtrlClass *spin = MakeSpin();
    EXPECT_EQ(spin->wxTextCtrl::GetValue(), "2");
    EXPECT_EQ(spin->GetRealValue(), 2.0);
    EXPECT_EQ(spin->GetBackgroundColour(), wxColour(220, 255, 160));
    EXPECT_EQ(spin->GetName(), "text");
    EXPECT_TRUE(spin->IsShownValid());
}

TEST_F(SpinControlGui, TypingLettersOrOutOfRangeTurnsRedAndKeepsTheValue)
{
    VrnDspWxRealSpinCtrlClass *spin = MakeSpin();
    for (const char *text : {"abc", "20", "inf", ""}) {
        Type(spin, text);
        EXPECT_FALSE(spin->IsShownValid()) << text;
        EXPECT_EQ(spin->GetRealValue(), 2.0) << text;
        EXPECT_EQ(Bound, 2.0) << text;
    }
    EXPECT_TRUE(Reported.empty());
    Type(spin, "abc");
    EXPECT_TRUE(ShowsRedText(spin));

    Type(spin, "7.25");
    EXPECT_TRUE(spin->IsShownValid());
    EXPECT_EQ(spin->GetForegroundColour(), *wxBLACK);
    EXPECT_EQ(spin->GetRealValue(), 7.25);
    EXPECT_EQ(Bound, 7.25);
    EXPECT_EQ(Reported, std::vector<double>{7.25});
    // Typed text can be undone too.
    Key(spin, 'Z', true);
    EXPECT_EQ(spin->GetRealValue(), 2.0);
}

TEST_F(SpinControlGui, CommitOnEnterWaitsForEnterAndRefusesOutOfRange)
{
    VrnDspWxRealSpinCtrlClass *spin = MakeSpin(true);
    Type(spin, "2.5");
    EXPECT_EQ(spin->GetRealValue(), 2.0);
    Key(spin, 13, false);
    EXPECT_EQ(spin->GetRealValue(), 2.5);
    EXPECT_EQ(Bound, 2.5);

    Type(spin, "11");
    Key(spin, 13, false);
    EXPECT_EQ(spin->GetRealValue(), 2.5);
    // Text that is no number leaves nothing for Enter to commit.
    Type(spin, "4");
    Type(spin, "abc");
    Key(spin, 13, false);
    EXPECT_EQ(spin->GetRealValue(), 2.5);
    EXPECT_EQ(Reported, std::vector<double>{2.5});
}

// Left with Tab or a click elsewhere, the field holds what it shows; text
// that is no number or out of range still changes nothing.
TEST_F(SpinControlGui, CommitOnEnterAlsoCommitsWhenTheFieldIsLeft)
{
    VrnDspWxRealSpinCtrlClass *spin = MakeSpin(true);
    const auto leave = [spin] {
        wxFocusEvent event(wxEVT_KILL_FOCUS, spin->GetId());
        event.SetEventObject(spin);
        spin->ProcessWindowEvent(event);
    };
    Type(spin, "0.25");
    leave();
    EXPECT_EQ(spin->GetRealValue(), 0.25);
    EXPECT_EQ(Bound, 0.25);
    Type(spin, "11");
    leave();
    Type(spin, "abc");
    leave();
    EXPECT_EQ(spin->GetRealValue(), 0.25);
    // Left again without a change: reported once only.
    Type(spin, "0.25");
    leave();
    EXPECT_EQ(Reported, std::vector<double>{0.25});
}

TEST_F(SpinControlGui, WheelStepsWithShiftAndAltAndCtrlZUndoesTheWholeRun)
{
    VrnDspWxRealSpinCtrlClass *spin = MakeSpin();
    Wheel(spin, 1);
    EXPECT_DOUBLE_EQ(spin->GetRealValue(), 2.1);
    Wheel(spin, 1, true);
    EXPECT_DOUBLE_EQ(spin->GetRealValue(), 3.1);
    Wheel(spin, 1, false, true);
    EXPECT_DOUBLE_EQ(spin->GetRealValue(), 3.11);
    Wheel(spin, -2);
    Wheel(spin, 1);
    EXPECT_DOUBLE_EQ(spin->GetRealValue(), 3.01);
    EXPECT_DOUBLE_EQ(Bound, 3.01);
    EXPECT_EQ(Reported.size(), 5u);
    EXPECT_EQ(spin->wxTextCtrl::GetValue(), "3.01");

    Key(spin, 'Z', true);
    EXPECT_EQ(spin->GetRealValue(), 2.0);
    EXPECT_EQ(spin->wxTextCtrl::GetValue(), "2");
    Key(spin, 'Z', true);
    EXPECT_EQ(spin->GetRealValue(), 2.0);
    // Z without Ctrl is just a letter for the field.
    Wheel(spin, 1);
    Key(spin, 'Z', false);
    EXPECT_DOUBLE_EQ(spin->GetRealValue(), 2.1);
}

TEST_F(SpinControlGui, WheelRunKeepsFullPrecisionUntilAnotherMouseEvent)
{
    VrnDspWxRealSpinCtrlClass *spin = MakeSpin();
    spin->VerticalStep = 1.0 / 3.0;
    Wheel(spin, 1);
    EXPECT_DOUBLE_EQ(spin->GetRealValue(), 2.0 + 1.0 / 3.0);
    Mouse(spin, wxEVT_MOTION, 5, 5);
    // After the run a new one starts: undo goes back to its start only.
    Wheel(spin, 1);
    Key(spin, 'Z', true);
    EXPECT_DOUBLE_EQ(spin->GetRealValue(), 2.0 + 1.0 / 3.0);
}

TEST_F(SpinControlGui, RightDragStepsByPixelsAndUndoes)
{
    VrnDspWxRealSpinCtrlClass *spin = MakeSpin();
    Mouse(spin, wxEVT_RIGHT_DOWN, 10, 10);
    EXPECT_TRUE(spin->HasCapture());
    Mouse(spin, wxEVT_MOTION, 12, 7);
    EXPECT_DOUBLE_EQ(spin->GetRealValue(), 2.32);
    Mouse(spin, wxEVT_MOTION, 12, 6);
    EXPECT_DOUBLE_EQ(spin->GetRealValue(), 2.42);
    Mouse(spin, wxEVT_RIGHT_UP, 12, 6);
    EXPECT_FALSE(spin->HasCapture());
    // Motion after the release is no drag.
    Mouse(spin, wxEVT_MOTION, 40, 0);
    EXPECT_DOUBLE_EQ(spin->GetRealValue(), 2.42);
    EXPECT_DOUBLE_EQ(Bound, 2.42);
    Key(spin, 'Z', true);
    EXPECT_EQ(spin->GetRealValue(), 2.0);
}

TEST_F(SpinControlGui, RangeClampsAndWraps)
{
    VrnDspWxRealSpinCtrlClass *spin = MakeSpin();
    spin->SetRange(5, 10);
    EXPECT_EQ(spin->GetRealValue(), 5.0);
    spin->SetRange(0, 20);
    spin->SetValue(12);
    spin->SetRange(5, 10);
    EXPECT_EQ(spin->GetRealValue(), 10.0);
    EXPECT_EQ(Bound, 10.0);

    spin->SetRange(1e-6, 10);
    spin->SetValue(1e-7);
    EXPECT_EQ(spin->GetRealValue(), 1e-6);
    EXPECT_EQ(spin->wxTextCtrl::GetValue(), "1e-06");

    spin->SetRange(0, 10);
    spin->Wrap = 1;
    spin->SetValue(12);
    EXPECT_DOUBLE_EQ(spin->GetRealValue(), 2.0);
    spin->SetValue(-1);
    EXPECT_DOUBLE_EQ(spin->GetRealValue(), 9.0);
}

TEST_F(SpinControlGui, SetValueKeepsFullPrecisionAndReportsOnce)
{
    VrnDspWxRealSpinCtrlClass *spin = MakeSpin();
    spin->ShowTooltip = true;
    spin->SetValue(0.123456789);
    EXPECT_EQ(spin->GetRealValue(), 0.123456789);
    EXPECT_EQ(Bound, 0.123456789);
    EXPECT_EQ(Reported, std::vector<double>{0.123456789});
    EXPECT_EQ(spin->wxTextCtrl::GetValue(), "0.123457");
    ASSERT_NE(spin->GetToolTip(), nullptr);
    EXPECT_EQ(spin->GetToolTip()->GetTip(), "0.123457");
}

TEST_F(SpinControlGui, NonFiniteValuesAndTextChangeNothing)
{
    VrnDspWxRealSpinCtrlClass *spin = MakeSpin();
    spin->Wrap = 1;
    spin->SetValue(std::numeric_limits<double>::quiet_NaN());
    spin->SetValue(std::numeric_limits<double>::infinity());
    EXPECT_EQ(spin->GetRealValue(), 2.0);
    spin->SetValueStr("nan");
    EXPECT_EQ(spin->wxTextCtrl::GetValue(), "nan");
    EXPECT_FALSE(spin->IsShownValid());
    EXPECT_EQ(spin->GetRealValue(), 2.0);
    spin->SetValueStr("4.5");
    EXPECT_EQ(spin->GetRealValue(), 4.5);
    EXPECT_TRUE(spin->IsShownValid());
    EXPECT_EQ(Reported, std::vector<double>{4.5});
}
