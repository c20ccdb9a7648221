// The frame's side of the recent files and the window setups: choosing an
// entry of combo 123 or 132, saving the current layout as a setup (command
// 131) and the list popups' edit menu.
#include "GlHeaders.h"

#include <cstring>

#include <wx/aui/aui.h>
#include <wx/combo.h>
#include <wx/utils.h>

#include "VrnDspBindingsHost.h"
#include "VrnDspCommandTable.h"
#include "VrnDspConfig.h"
#include "VrnDspDbObject.h"
#include "VrnDspFrame.h"
#include "VrnDspRecentLists.h"
#include "VrnDspSceneFiles.h"
#include "VrnDspUtf8.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWxDlgPrompts.h"
#include "VrnDspFrameCommandIds.h"

namespace
{


// Every combo control with that id below Window, in window order.
void FindCombos(wxWindow *Window, int Id, std::vector<wxComboCtrl *> &Found)
{
    for (wxWindow *child : Window->GetChildren()) {
        if (auto *combo = dynamic_cast<wxComboCtrl *>(child); combo != nullptr && combo->GetId() == Id)
            Found.push_back(combo);
        FindCombos(child, Id, Found);
    }
}

// A query of a list command answers as every selection does: with the
// address of a null-ended array of wide-string pointers, here into the
// configuration object's list. Names holds that array until the next query
// of the same list; the asker copies the names at once.
void AnswerWithList(VrnDspActionArgStruct *Arg, const std::vector<std::wstring> *List,
                    std::vector<const wchar_t *> &Names)
{
    Names.clear();
    if (List != nullptr)
        for (const std::wstring &name : *List)
            Names.push_back(name.c_str());
    Names.push_back(nullptr);
    const wchar_t *const *array = Names.data();
    std::memcpy(Arg->Value, &array, sizeof(array));
}

std::vector<const wchar_t *> RecentFileNames;
std::vector<const wchar_t *> WindowSetupNames;

} // namespace

void VrnDspFrameClass::SaveWindowSetup(wxWindow *Parent)
{
    VrnDspConfigClass *config = VrnDspGetConfig();
    if (config == nullptr || PaneSet.MainManager == nullptr)
        return;
    const std::string layout = PaneSet.MainManager->SavePerspective().utf8_string();
    wxArrayString choices;
    for (const std::wstring &name : config->WindowSetupNames())
        choices.Add(wxString(name));
    VrnDspWxDlgComboClass dialog(Parent, "Save Current Window Setup", choices, wxEmptyString,
                                 "Window SetUp Name:", 0);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::wstring name = dialog.ComboBox->GetValue().ToStdWstring();
    if (name.empty())
        return;
    if (config->SaveWindowSetup(name, layout) == 1)
        CurrentWindowSetup = name;
}

void VrnDspFrameClass::OnRecentFileValue(VrnDspActionArgStruct *Arg)
{
    VrnDspConfigClass *config = VrnDspGetConfig();
    if (Arg->Query) {
        AnswerWithList(Arg, config != nullptr ? &config->RecentFiles() : nullptr, RecentFileNames);
        return;
    }
    const std::string path = VrnDspWideToUtf8(VrnDspActionValueString(*Arg));
    SetCursor(wxCursor(wxCURSOR_WAIT));
    VrnDspOpenRecentFile(path, [this](const std::string &Path) {
        return VrnDspDbLoadFile(&Db, Path.c_str(), kVrnDspDbKindGeometry, kVrnDspLoadToActiveScene,
                                nullptr, nullptr);
    });
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

void VrnDspFrameClass::OnWindowSetupValue(VrnDspActionArgStruct *Arg)
{
    VrnDspConfigClass *config = VrnDspGetConfig();
    if (Arg->Query) {
        AnswerWithList(Arg, config != nullptr ? &config->WindowSetupNames() : nullptr,
                       WindowSetupNames);
        return;
    }
    if (config == nullptr)
        return;
    const std::wstring name = VrnDspActionValueString(*Arg);
    SetCursor(wxCursor(wxCURSOR_WAIT));
    config->LoadWindowSetup(name);
    if (config->WindowSetups().count(name) != 0)
        CurrentWindowSetup = name;
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

void VrnDspFrameClass::OnComboPopupEdit(int ControlId, int Operation)
{
    std::vector<wxComboCtrl *> combos;
    FindCombos(this, ControlId, combos);
    for (wxComboCtrl *combo : combos)
        VrnDspEditComboEntry(ControlId, Operation, combo->GetValue().ToStdWstring());
}

void VrnDspFrameClass::InstallRecentListCommands()
{
    VrnDspSetCommandValueHandler(kVrnDspRecentFilesControlId,
                                 [this](VrnDspActionArgStruct *Arg) { OnRecentFileValue(Arg); });
    VrnDspSetCommandValueHandler(kVrnDspWindowSetupsControlId,
                                 [this](VrnDspActionArgStruct *Arg) { OnWindowSetupValue(Arg); });
    VrnDspSetCommandHandler(kVrnDspCmdSaveWindowSetup, [this] { SaveWindowSetup(this); });
}
