// Window commands of the frame: showing and hiding tool bars, and the about box.
#include "GlHeaders.h"

#include <wx/aboutdlg.h>
#include <wx/aui/aui.h>
#include <wx/toolbar.h>

#include "VrnDspFormat.h"
#include "VrnDspFrame.h"
#include "VrnDspTestMode.h"
#include "VrnDspToolBarRows.h"
#include "VrnDspVersion.h"
#include "VrnMdlrRegistry.h"

namespace
{

constexpr const char *kAboutNotice = "An interactive freeform geometric modeller.";
constexpr const char *kAboutWebSite = "https://kelmo.example.org/";

// A tool bar named after a registered function group.
bool IsModelingToolBar(const wxAuiPaneInfo &Pane)
{
    return VrnMdlrFindModule(Pane.name.utf8_string().c_str()) != nullptr;
}

} // namespace

void VrnDspFrameClass::HideToolBars(bool All)
{
    if (PaneSet.MainManager == nullptr)
        return;
    // This is a reference to the manager's own records, so Hide changes them directly; the screen
    // follows at Update.
    wxAuiPaneInfoArray &panes = PaneSet.MainManager->GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); i++) {
        wxAuiPaneInfo &pane = panes.Item(i);
        if (pane.IsToolbar() && pane.IsShown() && (All || IsModelingToolBar(pane)))
            pane.Hide();
    }
    PaneSet.MainManager->Update();
}

// Works in three steps: it notes each tool bar's place, lets VrnDspPlaceToolBars work on them with
// the frame's height, then applies the result. bars and places run in parallel, so index i means
// the same tool bar in both.
void VrnDspFrameClass::ShowToolBars(bool All)
{
    if (PaneSet.MainManager == nullptr)
        return;
    wxAuiPaneInfoArray &panes = PaneSet.MainManager->GetAllPanes();
    std::vector<wxAuiPaneInfo *> bars;
    std::vector<VrnDspToolBarPlace> places;
    for (size_t i = 0; i < panes.GetCount(); i++) {
        wxAuiPaneInfo &pane = panes.Item(i);
        if (!pane.IsToolbar())
            continue;
        VrnDspToolBarPlace place;
        place.Shown = pane.IsShown();
        place.Selected = All || IsModelingToolBar(pane);
        place.Row = pane.dock_row;
        place.Position = pane.dock_pos;
        // An estimate of the bar's extent: 10 tools 24 pixels high count as 240. A pane that holds
        // no wxToolBar keeps the default Length.
        if (auto *toolBar = dynamic_cast<wxToolBar *>(pane.window))
            place.Length = toolBar->GetToolsCount() * toolBar->GetToolSize().GetHeight();
        bars.push_back(&pane);
        places.push_back(place);
    }
    VrnDspPlaceToolBars(places, GetSize().GetHeight());
    // Bars already on screen keep their row and position; only those newly shown take the computed
    // ones.
    for (size_t i = 0; i < bars.size(); i++)
        if (places[i].Shown && !bars[i]->IsShown())
            bars[i]->Row(places[i].Row).Position(places[i].Position).Show();
    PaneSet.MainManager->Update();
}

// Clang defines __GNUC__ as well, so it has to be tested first or it would be reported as GCC.
std::string VrnDspFrameClass::AboutDescription()
{
#if defined(__clang__)
    const char *compiler = "Clang " __clang_version__;
#elif defined(__GNUC__)
    const char *compiler = "GCC " __VERSION__;
#else
    const char *compiler = "an unknown compiler";
#endif
    // The UTF-8 buffer is a temporary that lives until the end of this statement, long enough for
    // the formatting.
    return VrnDspFormatText("Modeler build %d (%s, %s)\n", VRN_MDLR_INTERFACE_VERSION, compiler,
                            static_cast<const char *>(wxString(wxVERSION_STRING).utf8_str()));
}

void VrnDspFrameClass::ShowAbout()
{
    wxAboutDialogInfo info;
    info.SetName("Kelmo");
    info.SetVersion(kVrnDspVersionLine);
    info.SetDescription(AboutDescription());
    info.SetCopyright(kAboutNotice);
    info.SetWebSite(kAboutWebSite);
    // In test mode the text is logged and the method returns before the box opens.
    if (VrnDspTestMode::IsOn()) {
        VrnDspTestMode::LogPrompt("About Kelmo", info.GetDescription().utf8_string());
        return;
    }
    wxAboutBox(info, this);
}
