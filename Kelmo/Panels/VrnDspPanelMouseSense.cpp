/*
 * Builds three jog scroll bars with value labels and a mode check box, and turns scroll events
 * into factor changes. The panel works on its own record, Panel: OnScroll changes one factor in it
 * and hands the result to the host, while the check box handler copies the record to Target. A
 * bar's control id, its array slot and its VrnDspMouseFactor value are the same number apart from
 * a fixed offset, so one handler serves the three bars. SetSensitivity replaces the record from
 * outside and refreshes the labels and the check box.
 */
#include "VrnDspPanelMouseSense.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspFormat.h"
#include "VrnDspJogScrollBar.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgets.h"

namespace
{

constexpr int kFirstBarId = 16501;
constexpr int kModeId = 16504;
constexpr int kCloseId = 5100;
// Thumb at rest, thumb size, range and page of a jog bar.
constexpr int kRest = 19;
// The last position a scroll bar can reach is range minus thumb, 40 - 2 = 38, so the rest position
// 19 leaves equal travel both ways.
constexpr int kThumb = 2;
constexpr int kRange = 40;
// One jog click multiplies by 1 +- kStep; factors stay within [0, kMaximum].
constexpr double kStep = 0.01;
constexpr double kMaximum = 999.99;
// Two decimals can hide a small change: one click up takes 0.1 to 0.101, which still shows as
// 0.10.
const char *const kFormat = "%.2f";

wxString Shown(double Value)
{
    return VrnDspUtf8ToWx(VrnDspFormatText("%.2f", Value).c_str());
}

} // namespace

VrnDspPanelMouseSenseClass::VrnDspPanelMouseSenseClass(wxWindow *Parent,
                                                       VrnDspPropertyPanelHost &PanelHost,
                                                       VrnDspMouseSensePropsStruct *TargetRecord)
    : VrnDspPropertyPanelClass(Parent, kPanelId, wxDefaultSize, kVrnDspPanelTypeMouseSense,
                               PanelHost, "Mouse Sensitivity Panel",
                               "A panel to control the mouse sensitivity"),
      Target(TargetRecord)
{
    const int W = GetLayoutCharWidth();
    static const char *const kBoxes[3] = {"Mouse Sensitivity", "Wheel Sensitivity",
                                          "Alternative Mouse Sensitivity"};
    for (size_t i = 0; i < 3; i++) {
        auto *box = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, kBoxes[i]);
        // The ids run from 16501 to 16503. OnScroll subtracts the first one to find the slot, so
        // they must stay consecutive and in the order that Factor uses.
        const int id = kFirstBarId + static_cast<int>(i);
        Bars[i] = new wxScrollBar(this, id, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
        Bars[i]->SetScrollbar(kRest, kThumb, kRange, kRange);
        Positions[i] = kRest;
        Labels[i] = new wxStaticText(this, id, Shown(Factor(i)), wxDefaultPosition,
                                     wxSize(5 * W, -1));
        box->Add(Bars[i], 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
        box->Add(Labels[i], 0, wxALIGN_CENTER_VERTICAL);
        Body->Add(box, 0, wxEXPAND | wxALL, 3);
        Bars[i]->Bind(wxEVT_SCROLL_TOP, &VrnDspPanelMouseSenseClass::OnScroll, this);
        Bars[i]->Bind(wxEVT_SCROLL_BOTTOM, &VrnDspPanelMouseSenseClass::OnScroll, this);
        Bars[i]->Bind(wxEVT_SCROLL_LINEUP, &VrnDspPanelMouseSenseClass::OnScroll, this);
        Bars[i]->Bind(wxEVT_SCROLL_LINEDOWN, &VrnDspPanelMouseSenseClass::OnScroll, this);
        Bars[i]->Bind(wxEVT_SCROLL_PAGEUP, &VrnDspPanelMouseSenseClass::OnScroll, this);
        Bars[i]->Bind(wxEVT_SCROLL_PAGEDOWN, &VrnDspPanelMouseSenseClass::OnScroll, this);
        Bars[i]->Bind(wxEVT_SCROLL_THUMBTRACK, &VrnDspPanelMouseSenseClass::OnScroll, this);
        Bars[i]->Bind(wxEVT_SCROLL_THUMBRELEASE, &VrnDspPanelMouseSenseClass::OnScroll, this);
        Bars[i]->Bind(wxEVT_SCROLL_CHANGED, &VrnDspPanelMouseSenseClass::OnScroll, this);
    }
    Mode = new wxCheckBox(this, kModeId, "Alternative Sensitivity Mode");
    // Target is written here, and with it the factors that scrolling has changed so far; when
    // Target is null only Panel is updated.
    Mode->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
        Panel.AlternativeMode = Mode->GetValue() ? 1 : 0;
        if (Target == nullptr)
            return;
        // A factor the views refused (not above 0) is not stored either.
        Target->AlternativeMode = Panel.AlternativeMode;
        if (Panel.MouseFactor > 0.0)
            Target->MouseFactor = Panel.MouseFactor;
        if (Panel.WheelFactor > 0.0)
            Target->WheelFactor = Panel.WheelFactor;
        if (Panel.AlternativeFactor > 0.0)
            Target->AlternativeFactor = Panel.AlternativeFactor;
    });
    Body->Add(Mode, 0, wxALL, 3);
    Body->Add(new wxButton(this, kCloseId, "Close"), 0, wxALIGN_CENTER | wxALL, 3);
    FinishTitledLayout();
}

double &VrnDspPanelMouseSenseClass::Factor(size_t Which)
{
    return Which == 0 ? Panel.MouseFactor : Which == 1 ? Panel.WheelFactor
                                                       : Panel.AlternativeFactor;
}

// The bars are left alone because a resting thumb carries no value; the labels show the factors.
// wxCheckBox::SetValue raises no check box event, so Target is not written.
void VrnDspPanelMouseSenseClass::SetSensitivity(const VrnDspMouseSensePropsStruct &Record)
{
    Panel = Record;
    for (size_t i = 0; i < 3; i++)
        Labels[i]->SetLabel(Shown(Factor(i)));
    Mode->SetValue(Panel.AlternativeMode != 0);
}

void VrnDspPanelMouseSenseClass::OnScroll(wxScrollEvent &Event)
{
    const int index = Event.GetId() - kFirstBarId;
    if (index < 0 || index > 2) {
        Event.Skip();
        return;
    }
    const auto which = static_cast<size_t>(index);
    // This is a reference into Panel, so the value sent to the host below is the one
    // VrnDspScrollUpdate left there.
    double &factor = Factor(which);
    VrnDspScrollUpdate(Bars[which], Labels[which], &Positions[which], &factor, kFormat, kStep, 0.0,
                       kMaximum);
    Host.SetMouseSensitivity(static_cast<VrnDspMouseFactor>(index), factor);
    // The thumb springs back to the middle once the action ends.
    if (Event.GetEventType() == wxEVT_SCROLL_CHANGED)
        VrnDspScrollReset(Bars[which], &Positions[which]);
}

void VrnDspPanelMouseSenseClass::CancelAndClose(wxEvent &Event)
{
    (void)Event;
}
