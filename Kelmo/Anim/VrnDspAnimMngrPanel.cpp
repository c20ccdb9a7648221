/*
 * Builds the animation manager's column of buttons and turns each press into a call on the graph,
 * the graph window or the host, all reached through MainPanel. The constructor makes the buttons,
 * binds them and calls UpdateControls, which sets enabled states, tool tips and the test label
 * from the present state. Creating, editing and removing are refused while an animation is active.
 * GetGraph may return null, and the code that uses it copes with that.
 */
#include "VrnDspAnimMngrPanel.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "VrnDspAnimMngrHost.h"
#include "VrnDspAnimMngrMainPanel.h"
#include "VrnDspAnimMngrOglWindow.h"
#include "VrnDspLog.h"
#include "VrnDspWidgets.h"

namespace
{

// The text ends in its own line break, as it goes straight to the log.
constexpr const char *kCreateWhileTesting =
    "Cannot create new animation curve while \"Test Animation\" active.\n";
// UpdateControls and ToggleTestAnimation both set these two labels, so they are kept in one place.
constexpr const char *kTestLabel = "Test Animation";
constexpr const char *kStopLabel = "Stop Animation";

} // namespace

VrnDspAnimMngrPanelClass::VrnDspAnimMngrPanelClass(VrnDspAnimMngrMainPanelClass *Owner)
    : VrnDspPanelClass(Owner, wxID_ANY, wxDefaultPosition, wxSize(200, 160), wxVSCROLL | wxHSCROLL),
      MainPanel(Owner)
{
    // Sizes follow the font: the height is one text line plus 4 pixels, the widths are 11 and 13
    // layout characters. The -1 widths further down let wxWidgets choose the width.
    const int buttonHeight = GetLineHeight() + 4;
    const int editWidth = 11 * GetLayoutCharWidth(), lastWidth = 13 * GetLayoutCharWidth();
    auto *top = new wxBoxSizer(wxHORIZONTAL);
    auto *left = new wxBoxSizer(wxVERTICAL);
    auto *right = new wxBoxSizer(wxVERTICAL);

    auto *transform = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Transformation");
    // The parent is the static box, not the panel: controls laid out by a static box sizer belong
    // to its box, which also makes them go away together with it.
    CreateTransformButton = new wxButton(transform->GetStaticBox(), wxID_ANY, "Create Anim",
                                         wxDefaultPosition, wxSize(-1, buttonHeight));
    transform->Add(CreateTransformButton, 0, wxBOTTOM, 2);
    left->Add(transform, 0, wxEXPAND);
    auto *prop = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Display Prop.");
    CreatePropButton = new wxButton(prop->GetStaticBox(), wxID_ANY, "Create Anim",
                                    wxDefaultPosition, wxSize(-1, buttonHeight));
    prop->Add(CreatePropButton);
    left->Add(prop, 0, wxEXPAND);
    auto *time = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Animation Time");
    DomainButton = new wxButton(time->GetStaticBox(), wxID_ANY, "Set Domain", wxDefaultPosition,
                                wxSize(-1, buttonHeight));
    time->Add(DomainButton);
    left->Add(time);

    auto *curves = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Anim Curves");
    EditButton = new wxButton(curves->GetStaticBox(), wxID_ANY, "Edit", wxDefaultPosition,
                              wxSize(editWidth, buttonHeight));
    RemoveButton = new wxButton(curves->GetStaticBox(), wxID_ANY, "Remove", wxDefaultPosition,
                                wxSize(editWidth, buttonHeight));
    curves->Add(EditButton, 0, wxBOTTOM, 5);
    curves->Add(RemoveButton);
    right->Add(curves, 0, wxEXPAND | wxBOTTOM, 5);
    // The label stays empty here because UpdateControls, called at the end of the constructor,
    // picks Test or Stop from the host's state.
    TestButton = new wxButton(this, wxID_ANY, "", wxDefaultPosition, wxSize(lastWidth, buttonHeight));
    HelpButton = new wxButton(this, wxID_ANY, "Help", wxDefaultPosition, wxSize(lastWidth, buttonHeight));
    CloseButton =
        new wxButton(this, wxID_ANY, "Close", wxDefaultPosition, wxSize(lastWidth, buttonHeight));
    auto *last = new wxBoxSizer(wxVERTICAL);
    last->Add(TestButton, 0, wxBOTTOM, 5);
    last->Add(HelpButton, 0, wxBOTTOM, 2);
    last->Add(CloseButton);
    right->Add(last);
    top->Add(left, 0, wxTOP | wxLEFT, 5);
    top->Add(right, 0, wxTOP | wxLEFT | wxRIGHT, 5);

    // The handlers capture this. The buttons are windows below this panel and are destroyed with
    // it, so no handler outlives the panel.
    CreateTransformButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnCreate(true); });
    CreatePropButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnCreate(false); });
    DomainButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { MainPanel->SetDomain(); });
    EditButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnEditOrRemove(false); });
    RemoveButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnEditOrRemove(true); });
    TestButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { ToggleTestAnimation(); });
    HelpButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { MainPanel->GetHost().ShowHelp(); });
    CloseButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { MainPanel->Close(); });
    // This has to come after the last button is made, since it dereferences the button pointers.
    // It also asks MainPanel for its graph and host, so the owner must be able to answer both
    // before it creates this panel.
    UpdateControls();
    SetSizer(top);
    // One scroll unit is 5 pixels in both directions. Without a rate the scroll bars asked for in
    // the window style would not scroll.
    SetScrollRate(5, 5);
}

// Unlike OnEditOrRemove, which returns silently, this tells the user why nothing happens. A
// missing graph is ignored without a message.
void VrnDspAnimMngrPanelClass::OnCreate(bool Transform)
{
    // The test is made at the press because the button's enabled state depends on the graph alone,
    // so it can be pressed while an animation runs.
    if (MainPanel->GetHost().AnimationActive()) {
        KelmoLogPrintMsg(kCreateWhileTesting, kKelmoLogWarning);
        return;
    }
    if (VrnDspAnimGraphClass *graph = MainPanel->GetGraph()) {
        if (Transform)
            graph->AddTransformAnimation();
        else
            graph->AddDisplayPropAnimation();
    }
}

// Passes the strips selected in the graph window to the graph, whatever their number; an empty
// selection is handed over too, and the graph decides what to do with it.
void VrnDspAnimMngrPanelClass::OnEditOrRemove(bool Remove)
{
    VrnDspAnimGraphClass *graph = MainPanel->GetGraph();
    if (MainPanel->GetHost().AnimationActive() || graph == nullptr)
        return;
    // A copy is taken so that the list the graph works through stays the same even if the window's
    // Selection changes during the call.
    const std::vector<int> selection = MainPanel->GraphWindow->Selection;
    if (Remove)
        graph->RemoveAnimation(selection);
    else
        graph->EditAnimation(selection);
}

// Only the two create buttons are enabled or disabled here. Edit and Remove stay clickable, and
// OnEditOrRemove does the refusing. Call this again after the graph or the animation panel
// changes, as nothing here watches them.
void VrnDspAnimMngrPanelClass::UpdateControls()
{
    VrnDspAnimGraphClass *graph = MainPanel->GetGraph();
    CreateTransformButton->Enable(graph != nullptr && graph->CanAddTransformAnimation());
    CreateTransformButton->SetToolTip(
        "Open a panel to create the transformation animation of this object, either by "
        "modifying its key-frame based animation or by assigning an existing curve as its "
        "animation curve.\nThe key-frame animation synthesizes a curve of time that interpolates "
        "the key frames, piecewise linear or smooth.");
    CreatePropButton->Enable(graph != nullptr && graph->CanAddDisplayPropAnimation());
    CreatePropButton->SetToolTip(
        "Open a panel with this object's display (OGL) properties, where an animation can be "
        "added to each property by a Ctrl+left click on the property.");
    EditButton->SetToolTip(
        "Edit one selected animation curve of this object, selected by a left click on its strip "
        "in the time scale.\nThe time domain of a curve can be changed by dragging its strip or "
        "its ends.");
    // Remove acts on whole objects when the graph lists all objects and on single curves
    // otherwise, so the text depends on the graph's kind. With no graph the single curve text is
    // used.
    RemoveButton->SetToolTip(
        graph != nullptr && graph->GetKind() == kVrnDspAnimGraphAllObjects
            ? "Remove all animation curves from the selected object."
            : "Remove one selected animation (curve) from this object.\nSelect an animation "
              "(curve) to edit by left-mouse-click on its strip, in the graphics' time scale");
    DomainButton->SetToolTip("Set the time domain of the graphics' time scale.");
    // The label depends on the animation panel being open, not on an animation being active, which
    // is the separate test the handlers use to refuse changes.
    if (MainPanel->GetHost().AnimationPanelOpen()) {
        TestButton->SetLabel(kStopLabel);
        TestButton->SetToolTip("Terminate the animation testing and close the animation panel.");
    } else {
        TestButton->SetLabel(kTestLabel);
        TestButton->SetToolTip("Open an animation panel to test the currently defined animations.");
    }
    CloseButton->SetToolTip("Close the animation manager.");
}

// The state is read from the host at each press and no flag is kept here, so a panel opened or
// closed by other means does not put the button out of step.
void VrnDspAnimMngrPanelClass::ToggleTestAnimation()
{
    VrnDspAnimMngrHost &host = MainPanel->GetHost();
    if (host.AnimationPanelOpen()) {
        host.StopAnimation();
        TestButton->SetLabel(kTestLabel);
    } else {
        host.OpenAnimationPanel();
        TestButton->SetLabel(kStopLabel);
    }
}
