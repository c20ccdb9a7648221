/*
 * Manages the field widths and the tool tip of a wxStatusBar. Widths holds the widths last asked
 * for, negative ones as proportional shares and positive ones in pixels, and a change to it
 * reaches the control only through ApplyWidths. Mouse events over the bar rebuild the tip from the
 * current texts, so code that sets a text need not do it.
 */
#include "VrnDspStatusBar.h"

#include <wx/dcclient.h>

#include "VrnDspStatusText.h"

VrnDspStatusBarClass::VrnDspStatusBarClass(wxWindow *Frame)
    : wxStatusBar(Frame, wxID_ANY, wxSTB_SIZEGRIP, "statusBar")
{
    SetFieldsCount(kFieldCount);
    ApplyWidths();
    RefreshToolTip();
    for (wxEventType type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK,
          wxEVT_AUX1_DOWN, wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN, wxEVT_AUX2_UP,
          wxEVT_AUX2_DCLICK, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW,
          wxEVT_MOUSEWHEEL, wxEVT_MAGNIFY})
        Bind(wxEventTypeTag<wxMouseEvent>(type), &VrnDspStatusBarClass::UpdateToolTip, this);
}

void VrnDspStatusBarClass::ApplyWidths()
{
    SetStatusWidths(kFieldCount, Widths.data());
}

void VrnDspStatusBarClass::ResetFieldWidths()
{
    Widths = kInitialWidths;
    ApplyWidths();
}

void VrnDspStatusBarClass::RefreshToolTip()
{
    std::array<std::wstring, kFieldCount> fields;
    for (int i = 0; i < kFieldCount; i++)
        fields[i] = GetStatusText(i).ToStdWstring();
    TipText = VrnDspStatusBarToolTip(fields);
    SetToolTip(TipText);
}

void VrnDspStatusBarClass::UpdateToolTip(wxMouseEvent &Event)
{
    RefreshToolTip();
    // Without Skip the bar's own mouse handling would not see the event.
    Event.Skip();
}

int VrnDspStatusBarClass::TextWidth(const wxString &Text)
{
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    return dc.GetTextExtent(Text).GetWidth();
}

void VrnDspStatusBarClass::FitFieldToText(const wxString &Text, int Field)
{
    if (Field < 0 || Field >= kFieldCount)
        return;
    const int width = TextWidth(Text);
    wxRect rect;
    GetFieldRect(Field, rect);
    if (rect.GetWidth() >= width)
        return;
    // The 5 spare pixels stay under the loop's slack of 10, so this field is not narrowed again: a
    // 120 pixel text gives 125, and only more than 130 would shrink.
    Widths[Field] = width + 5;
    ApplyWidths();
    GetFieldRect(Field, rect);
    if (rect.GetWidth() >= Widths[Field])
        return;
    // Still too narrow: give back what fixed fields do not need.
    for (int i = 0; i < kFieldCount; i++) {
        // Proportional (negative) widths have no fixed pixels to give back.
        if (Widths[i] <= 0)
            continue;
        // The new text is not in the field yet, so it is measured from Text.
        const int needed = TextWidth(i == Field ? Text : GetStatusText(i));
        if (Widths[i] > needed + 10) {
            Widths[i] = needed;
            ApplyWidths();
        }
    }
}
