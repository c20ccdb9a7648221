/*
 * Turns movements of a scroll bar's thumb into changes of a number and shows the number in a
 * label. The caller keeps the value and the last thumb position between calls; an update works
 * from both, and a reset puts the thumb back to rest without touching the value.
 */
#include "VrnDspJogScrollBar.h"

#include <wx/scrolbar.h>
#include <wx/stattext.h>

#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspSnapping.h"
#include "VrnDspUtf8Wx.h"

void VrnDspScrollUpdate(wxScrollBar *ScrollBar, wxStaticText *Label, int *LastPosition,
                        double *Value, const char *Format, double Step, double Minimum,
                        double Maximum)
{
    if (ScrollBar == nullptr || Label == nullptr || LastPosition == nullptr || Value == nullptr) {
        KelmoLogPrintMsg("VrnDspScrollUpdate: NULL Parameters.\n", kKelmoLogError);
        return;
    }
    // The position is read once, so the value and the stored last position agree. The old position
    // is replaced only after the new value has been worked out from it.
    const int position = ScrollBar->GetThumbPosition();
    *Value = VrnDspJogValue(*Value, position, *LastPosition, ScrollBar->GetRange(), Step, Minimum,
                            Maximum);
    // Format must hold one conversion for a double.
    Label->SetLabel(VrnDspUtf8ToWx(VrnDspFormatText(Format, *Value).c_str()));
    *LastPosition = position;
}

void VrnDspScrollReset(wxScrollBar *ScrollBar, int *LastPosition)
{
    if (ScrollBar == nullptr) {
        KelmoLogPrintMsg("VrnDspScrolledUpdate: NULL ScrollBar.\n", kKelmoLogError);
        return;
    }
    // Thumb and last position move together, or the next update would start from a place the thumb
    // has left.
    ScrollBar->SetThumbPosition(kVrnDspJogRestPosition);
    if (LastPosition != nullptr)
        *LastPosition = kVrnDspJogRestPosition;
}
