// The "Panel Help" window a double click on a panel's title opens: the
// picture of the Explorer's selected tab, the title and the help text.
#include <array>
#include <filesystem>

#include <wx/aui/aui.h>
#include <wx/bitmap.h>

#include "VrnDspFrame.h"
#include "VrnDspPanelHelpPage.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWxDlgBindInfo.h"
#include "misc.h"

namespace
{

// Size of the buffer handed to searchpath.
constexpr int kSearchPathSize = 4096;

// Gives an empty string when the folder is not found, which the caller takes as having nowhere to
// keep a picture.
std::string DataFolder(const char *Name)
{
    std::array<char, kSearchPathSize> folder{};
    return searchpath(Name, folder.data()) != nullptr ? std::string(folder.data()) : std::string();
}

} // namespace

void VrnDspShowPanelHelp(VrnDspFrameClass &Frame, const wxString &Title, const wxString &HelpText)
{
    auto *window = new VrnDspWxDlgBindInfoClass("Panel Help", 650, 330);
    const std::string temp = DataFolder("KelmoData/Temp");
    const std::string auxiliary = DataFolder("KelmoData/Auxiliary");
    std::string image;
    wxAuiNotebook *explorer = Frame.GetNotebooks().empty() ? nullptr : Frame.GetNotebooks().front();
    const int selected = explorer != nullptr ? explorer->GetSelection() : wxNOT_FOUND;
    // With no folder or no selected tab the image name stays empty and the page is built without
    // one.
    if (!temp.empty() && selected != wxNOT_FOUND) {
        const auto index = static_cast<size_t>(selected);
        image = temp + "/" +
                VrnDspPanelHelpImageName(explorer->GetPageText(index).utf8_str().data()) + ".png";
        // With the error code, a failed file check counts as "not there" instead of throwing.
        std::error_code error;
        const wxBitmap bitmap = explorer->GetPageBitmap(index);
        // The file name comes from the tab's text, so a picture is written once and found again
        // the next time; a tab without a valid bitmap writes none.
        if (!std::filesystem::exists(image, error) && bitmap.IsOk())
            bitmap.SaveFile(VrnDspUtf8ToWx(image.c_str()), wxBITMAP_TYPE_PNG);
    }
    window->Page.SetText(VrnDspPanelHelpHtml(Title.utf8_str().data(), HelpText.utf8_str().data(),
                                             image, auxiliary));
    window->ShowPage();
    window->Show();
}
