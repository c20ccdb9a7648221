// The property animation dialog and the Ctrl+left click that opens it.
#include "DialogsGuiSupport.h"
#include "VrnDspAnimatable.h"
#include "VrnDspLinearAnimation.h"
#include "VrnDspSpin.h"
#include "VrnDspWxDlgAnimCreate.h"
#include "cagd.h"
#include "vp.h"

namespace
{

// The tests fill the dialog's fields, let queued answers drive ShowModal, and then read the
// property's curve back. The results 5100 and 5101 are the values of wxID_OK and wxID_CANCEL.
class AnimationDialog : public DialogsGuiSuite
{
  protected:
    // Gives the property a linear animation, as a present one.
    static void Animate(VrnDspAnimatableObjectClass &Property, int Dimension, double T0, double T1,
                        std::array<double, 3> Start, std::array<double, 3> End)
    {
        VPObjectStruct *curve = VrnDspMakeLinearAnimation(Dimension, T0, T1, Start, End);
        // The helper frees its own hold on the curve right after this, while the tests go on
        // reading the property's animation, so the property has to keep that animation alive by
        // itself.
        ASSERT_TRUE(Property.SetAnimation(curve));
        VPFreeObject(curve);
    }
    static VrnDspLinearAnimationStruct Read(const VrnDspAnimatableObjectClass &Property)
    {
        return VrnDspReadLinearAnimation(Property.Animation());
    }
    static double Shown(VrnDspWxRealSpinCtrlClass *Field) { return Field->GetRealValue(); }
};

TEST_F(AnimationDialog, APropertyWithoutAnimationGetsALinearCurveOverTheChosenDomain)
{
    VrnDspAnimatableRealClass property("Transparency", 0.5);
    VrnDspWxDlgAnimCreateClass dialog(&property, nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Set Property Animation: Transparency");
    EXPECT_EQ(dialog.FindWindow(VrnDspWxDlgAnimCreateClass::kRemoveAnimationId), nullptr);
    EXPECT_EQ(StaticTexts(&dialog).size(), 4u); // no warning line
    EXPECT_EQ(Shown(dialog.StartTime), 0.0);
    EXPECT_EQ(Shown(dialog.EndTime), 1.0);
    EXPECT_EQ(Shown(dialog.StartValues[0]), 0.0);

    Type(dialog.StartTime, "2");
    Type(dialog.EndTime, "5");
    Type(dialog.StartValues[0], "0.25");
    Type(dialog.EndValues[0], "0.75");
    // Answers are queued before ShowModal, which takes them in place of a person's choice.
    Queue({"OK"});
    EXPECT_EQ(dialog.ShowModal(), 5100);
    ASSERT_TRUE(property.IsAnimated());
    // Two control points at order 2 make one straight segment, and the E1 point type means one
    // number per point. Together with the open knots this is what Read can turn back into start
    // and end values.
    const CagdCrvStruct *crv = property.Animation()->U.Crvs;
    EXPECT_EQ(crv->GType, CAGD_CBSPLINE_TYPE);
    EXPECT_EQ(crv->Length, 2);
    EXPECT_EQ(crv->Order, 2);
    EXPECT_EQ(crv->PType, CAGD_PT_E1_TYPE);
    const VrnDspLinearAnimationStruct written = Read(property);
    EXPECT_EQ(written.StartTime, 2.0);
    EXPECT_EQ(written.EndTime, 5.0);
    EXPECT_EQ(written.StartValue[0], 0.25);
    EXPECT_EQ(written.EndValue[0], 0.75);
    // 3.5 is halfway from 2 to 5, so the value is halfway from 0.25 to 0.75.
    EXPECT_DOUBLE_EQ(property.GetValueAt(3.5), 0.5);
}

TEST_F(AnimationDialog, APresentCurveIsShownAndReplaced)
{
    VrnDspAnimatableRealClass property("LineWidth");
    Animate(property, 1, 2, 5, {0.25, 0, 0}, {0.75, 0, 0});
    VrnDspWxDlgAnimCreateClass dialog(&property, nullptr);
    // The removal control depends on the property being animated when the dialog is built; the
    // test above finds none for a property without a curve.
    EXPECT_NE(dialog.FindWindow(VrnDspWxDlgAnimCreateClass::kRemoveAnimationId), nullptr);
    EXPECT_EQ(Shown(dialog.StartTime), 2.0);
    EXPECT_EQ(Shown(dialog.EndTime), 5.0);
    EXPECT_EQ(Shown(dialog.StartValues[0]), 0.25);
    EXPECT_EQ(Shown(dialog.EndValues[0]), 0.75);
    Queue({"OK"});
    EXPECT_EQ(dialog.ShowModal(), 5100);
    // Accepting untouched fields writes the same numbers back, so opening the dialog and pressing
    // OK does not alter a linear animation.
    EXPECT_EQ(Read(property).StartValue[0], 0.25);
    EXPECT_EQ(Read(property).EndTime, 5.0);

    // A curve of three points is no linear animation: its domain shows, its values do not.
    CagdCrvStruct *crv = BspCrvNew(3, 2, CAGD_PT_E1_TYPE);
    // With order 2 and open uniform knots moved to the domain 1 to 4, the three points lie at
    // times 1, 2.5 and 4. Points[1] is the first coordinate, so the curve takes the values 7, 8
    // and 9 there.
    BspKnotUniformOpen(3, 2, crv->KnotVector);
    CagdCrvSetDomain(crv, 1, 4);
    crv->Points[1][0] = 7;
    crv->Points[1][1] = 8;
    crv->Points[1][2] = 9;
    VPObjectStruct *bent = VPGenCRVObject(crv);
    property.SetAnimation(bent);
    VPFreeObject(bent);
    VrnDspWxDlgAnimCreateClass again(&property, nullptr);
    EXPECT_EQ(Shown(again.StartTime), 1.0);
    EXPECT_EQ(Shown(again.EndTime), 4.0);
    // The start value falls back to 0 instead of showing 7, even though 7, 8 and 9 rise evenly: a
    // third point is enough for the curve not to count as linear.
    EXPECT_EQ(Shown(again.StartValues[0]), 0.0);
    Queue({"OK"});
    EXPECT_EQ(again.ShowModal(), 5100);
    // OK replaces the whole curve by a two-point one, so the middle point is lost.
    EXPECT_EQ(property.Animation()->U.Crvs->Length, 2);
}

TEST_F(AnimationDialog, ValueFieldsKeepTheKindsRange)
{
    VrnDspAnimatableBoolClass visible("Visible");
    Animate(visible, 1, 0, 1, {0.2, 0, 0}, {3, 0, 0});
    VrnDspWxDlgAnimCreateClass boolean(&visible, nullptr);
    EXPECT_EQ(Shown(boolean.StartValues[0]), 0.2);
    // The stored end value of 3 lies above the Boolean range and is shown as 1, while 0.2 lies
    // inside it and is shown unrounded.
    EXPECT_EQ(Shown(boolean.EndValues[0]), 1.0);
    EXPECT_NE(boolean.StartValues[0]->GetToolTipText().Find("(0 for false, 1 for true)"),
              wxNOT_FOUND);

    VrnDspAnimatableEnumClass shading("Shading", 1);
    shading.Min = 0;
    shading.Max = 3;
    VrnDspWxDlgAnimCreateClass enumerated(&shading, nullptr);
    Type(enumerated.EndValues[0], "7");
    // A typed 7 is above Max, but it does not become 3: the field reads 0. The 2 typed next is
    // within range and is taken.
    EXPECT_EQ(Shown(enumerated.EndValues[0]), 0.0);
    Type(enumerated.EndValues[0], "2");
    EXPECT_EQ(Shown(enumerated.EndValues[0]), 2.0);
}

TEST_F(AnimationDialog, VectorAndColourKinds)
{
    VrnDspAnimatableVecClass offset("Offset");
    Animate(offset, 3, 0, 1, {1, 2, 3}, {4, 5, 6});
    VrnDspWxDlgAnimCreateClass vector(&offset, nullptr);
    // The loop below indexes three fields, so a wrong count has to end the test here.
    ASSERT_EQ(vector.StartValues.size(), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(Shown(vector.StartValues[i]), i + 1.0);
        EXPECT_EQ(Shown(vector.EndValues[i]), i + 4.0);
    }

    VrnDspAnimatableRGBAClass colour("Color", 10, 20, 30);
    VrnDspWxDlgAnimCreateClass dialog(&colour, nullptr);
    // The property has no curve yet, so the start colour is the default one and not the property's
    // own 10, 20, 30.
    EXPECT_EQ(dialog.StartColour, VrnDspRGBColorStruct());
    // Answers the colour chooser that the button opens, so it must be queued before the press.
    Queue({"255,0,51"});
    EXPECT_TRUE(dialog.PressButton(VrnDspWxDlgAnimCreateClass::kEndColourId));
    EXPECT_EQ(dialog.EndColour.Blue, 51);
    Queue({"OK"});
    EXPECT_EQ(dialog.ShowModal(), 5100);
    const VrnDspLinearAnimationStruct written = Read(colour);
    EXPECT_EQ(colour.Animation()->U.Crvs->PType, CAGD_PT_E3_TYPE);
    // Each channel is written as its byte divided by 255, so 255,0,51 becomes 1, 0, 0.2. The
    // untouched start comes out as 1, 1, 1, which makes the default colour white.
    EXPECT_EQ(written.StartValue, (std::array<double, 3>{1, 1, 1}));
    EXPECT_EQ(written.EndValue, (std::array<double, 3>{1, 0, 51 / 255.0}));
}

TEST_F(AnimationDialog, EmptyFieldsAreRefusedAndRemovalAsksFirst)
{
    VrnDspAnimatableRealClass property("LineWidth");
    Animate(property, 1, 2, 5, {0.25, 0, 0}, {0.75, 0, 0});
    VrnDspWxDlgAnimCreateClass dialog(&property, nullptr);
    Type(dialog.StartTime, "");
    // A valid change beside the empty field: the stored end value must still be 0.75 afterwards,
    // which shows that a refusal writes none of the fields.
    Type(dialog.EndValues[0], "9");
    // The capture must be in place before ShowModal, because the refusal's message is looked for
    // on standard error.
    StderrCapture err;
    Queue({"OK"});
    EXPECT_EQ(dialog.ShowModal(), 5101);
    EXPECT_NE(err.Text().find("Fatal error occured: Please fill all necessary fields."),
              std::string::npos);
    EXPECT_EQ(Read(property).EndValue[0], 0.75);

    // Refused removal changes nothing; confirmed removal ends with 5100.
    Queue({"3", "Cancel", "Cancel"});
    // "3" chooses removal, the first Cancel declines the question, and the second closes the
    // dialog, which is still open.
    EXPECT_EQ(dialog.ShowModal(), 5101);
    EXPECT_TRUE(property.IsAnimated());
    Queue({"3", "OK"});
    // Confirming ends the dialog without a further answer. The start time is still empty here, so
    // removal does not need filled fields.
    EXPECT_EQ(dialog.ShowModal(), 5100);
    EXPECT_FALSE(property.IsAnimated());
}

TEST_F(AnimationDialog, CtrlLeftClickOnAnAnimatableControlOpensTheDialog)
{
    VrnDspAnimatableRealClass property("PointSize", 1);
    auto *control = new VrnDspWxRealSpinCtrlClass(1, 0, 0, 10, 0.1, 1, Frame, wxID_ANY, 0,
                                                  wxDefaultSize, 0, false);
    control->SetToolTip("Size of points.");
    new VrnDspAnimEventHandlerClass(&property, control);
    auto press = [control](bool Ctrl) {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.m_controlDown = Ctrl;
        event.m_leftDown = true;
        event.SetEventObject(control);
        // Sent through GetEventHandler() because a pushed handler sits in front of the control;
        // calling ProcessEvent on the control itself would pass it by.
        control->GetEventHandler()->ProcessEvent(event);
    };
    {
        // The block ends this capture before the second one below takes over standard error.
        StderrCapture err;
        press(false);
        EXPECT_EQ(err.Text().find("Set Property Animation"), std::string::npos);
    }
    StderrCapture err;
    Queue({"OK"});
    press(true);
    EXPECT_NE(err.Text().find("[test mode] Set Property Animation: PointSize"), std::string::npos);
    EXPECT_TRUE(property.IsAnimated());
    EXPECT_EQ(control->GetToolTipText(),
              "Size of points.\nThis widget has animation (Ctrl-Left-Click to activate).");
    control->Destroy(); // takes the pushed handler with it
    Flush();
}

} // namespace
