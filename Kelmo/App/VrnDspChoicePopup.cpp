#include "VrnDspChoicePopup.h"

#include <cstdlib>

#include <wx/control.h>
#include <wx/menu.h>
#include <wx/window.h>

#include "VrnDspChoiceList.h"
#include "VrnDspTestMode.h"

int VrnDspPopupMenuFromList(wxWindow *Frame, const wxString &Labels, int X, int Y)
{
    const std::vector<VrnDspChoiceItem> items = VrnDspChoiceListItems(Labels.utf8_string());
    if (items.empty() || Frame == nullptr)
        return -1;
    int count = 0;
    wxMenu menu;
    for (const VrnDspChoiceItem &item : items) {
        if (item.Separator) {
            menu.AppendSeparator();
        } else {
            // A plug-in's choice is shown as written: an "&" in it is no mnemonic.
            menu.Append(item.Id, wxControl::EscapeMnemonics(wxString::FromUTF8(item.Label.c_str())),
                        wxString());
            count++;
        }
    }
    // The popup waits for a person; a test run takes the queued index.
    if (VrnDspTestMode::IsOn()) {
        VrnDspTestMode::LogPrompt("Popup menu", std::to_string(count) + " choices");
        const std::optional<std::string> answer = VrnDspTestMode::TakeAnswer();
        const int chosen = answer ? std::atoi(answer->c_str()) : -1;
        return chosen >= 0 && chosen < count ? chosen : -1;
    }
    const wxPoint at = X == -1 && Y == -1 ? wxDefaultPosition : wxPoint(X, Y);
    const int chosen = Frame->GetPopupMenuSelectionFromUser(menu, at);
    return chosen >= 0 && chosen < count ? chosen : -1;
}
