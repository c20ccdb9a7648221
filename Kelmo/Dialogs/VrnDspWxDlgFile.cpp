/*
 * Runs the file dialog and the "File Options" button inside it. The dialog's constructor installs
 * VrnDspCreateFileOptionsPanel as the maker of the button panel; a click there reads style, filter
 * and file name from the parent dialog, works out the format and opens its parameter dialog. On OK
 * the format's block and code go into the file dialog's FileTypeParams, which SetFileType also
 * fills, from a file name. In test mode ShowModal keeps the answered paths in TestChoice, and
 * GetPath and GetPaths prefer these to the toolkit's selection.
 */
#include "VrnDspWxDlgFile.h"

#include <memory>

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/sizer.h>
#include <wx/tokenzr.h>

#include "VrnDspFileFilters.h"
#include "VrnDspLog.h"
#include "VrnDspTestMode.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgets.h"
#include "VrnDspWxDlgFileParamsChecks.h"
#include "VrnDspWxDlgFileParamsEPS.h"
#include "VrnDspWxDlgFileParamsFEM.h"
#include "VrnDspWxDlgFileParamsNC.h"
#include "VrnDspWxDlg.h"
#include "VrnDspWxDlgMessages.h"

namespace
{

wxString FromUtf8(const char *Text)
{
    // Null counts as an empty text, so the file dialog can be built with any of its texts left
    // out.
    return VrnDspUtf8ToWx(Text != nullptr ? Text : "");
}

// The type the user picks when the dialog tells none; no value when refused.
std::optional<std::string> AskFileType(wxWindow *Parent, const std::vector<std::string> &Types)
{
    constexpr const char *question = "Please select a file type first";
    wxArrayString choices;
    for (const std::string &type : Types)
        choices.Add(type);
    wxSingleChoiceDialog ask(Parent, question, "File Type", choices);
    if (!VrnDspTestMode::IsOn()) {
        if (ask.ShowModal() != wxID_OK)
            return std::nullopt;
        return VrnDspWxStr2Char(ask.GetStringSelection());
    }
    std::optional<std::string> chosen;
    // Only a text equal to a listed type, case included, is accepted. Without an accepted answer
    // chosen stays empty, which the caller takes as a refusal, like Cancel in the interactive
    // branch.
    VrnDspAnswerToolkitDialog(ask, question, [&](const wxString &Text) {
        if (choices.Index(Text) == wxNOT_FOUND)
            return false;
        chosen = VrnDspWxStr2Char(Text);
        return true;
    });
    return chosen;
}

} // namespace

VrnDspWxDlgFileClass::VrnDspWxDlgFileClass(wxWindow *Parent, const char *Message,
                                           const char *Wildcard, int Style,
                                           const char *DefaultDir, const char *DefaultFile)
    : wxFileDialog(Parent, FromUtf8(Message), FromUtf8(DefaultDir), FromUtf8(DefaultFile),
                   FromUtf8(Wildcard), Style, wxDefaultPosition, wxDefaultSize, "filedlg")
{
    Centre(wxBOTH);
    // The toolkit calls this plain function while it builds the dialog. No dialog pointer is
    // passed along, so the panel finds its dialog through GetParent.
    SetExtraControlCreator(&VrnDspCreateFileOptionsPanel);
}

int VrnDspWxDlgFileClass::ShowModal()
{
    // Paths of an earlier run must go first, because GetPath and GetPaths take a TestChoice that
    // is not empty as the result.
    TestChoice.clear();
    if (!VrnDspTestMode::IsOn())
        return wxFileDialog::ShowModal();
    return VrnDspAnswerToolkitDialog(*this, GetMessage(), [this](const wxString &Text) {
        wxStringTokenizer paths(Text, "\n", wxTOKEN_STRTOK);
        while (paths.HasMoreTokens())
            TestChoice.push_back(paths.GetNextToken());
        if (TestChoice.empty())
            return false;
        // The first path alone picks the filter, even when several were given; a negative index
        // means no filter fits and leaves the current one selected.
        const int filter = VrnDspFilterIndexOfPath(VrnDspWxStr2Char(GetWildcard()),
                                                   VrnDspWxStr2Char(TestChoice.front()));
        if (filter >= 0)
            SetFilterIndex(filter);
        return true;
    });
}

wxString VrnDspWxDlgFileClass::GetPath() const
{
    const wxString path = TestChoice.empty() ? wxFileDialog::GetPath() : TestChoice.front();
    return VrnDspUtf8ToWx(VrnDspForwardSlashes(VrnDspWxStr2Char(path)).c_str());
}

void VrnDspWxDlgFileClass::GetPaths(wxArrayString &Paths) const
{
    if (TestChoice.empty()) {
        wxFileDialog::GetPaths(Paths);
        return;
    }
    // Replaces what the caller had in Paths. The test paths are passed on as answered, without the
    // slash conversion that GetPath does.
    Paths.Clear();
    for (const wxString &path : TestChoice)
        Paths.Add(path);
}

VrnDspFileTypeParamsStruct *VrnDspWxDlgFileClass::SetFileType(wxString FileName)
{
    VrnDspSetFileType(FileTypeParams, VrnDspWxStr2Char(FileName), static_cast<int>(GetWindowStyle()));
    // Points into this dialog, so it must not be used after the dialog is gone, and the next call
    // changes what it shows.
    return &FileTypeParams;
}

void VrnDspWxDlgFileClass::SetCurrentSelection(int FilterIndex, const wxString &FileName)
{
    // These are the toolkit's own members behind GetCurrentlySelectedFilterIndex and
    // GetCurrentlySelectedFilename, the two getters that OnFileOptions reads.
    m_currentlySelectedFilterIndex = FilterIndex;
    m_currentlySelectedFilename = FileName;
}

VrnDspWxDlgCustomFileDialogClass::VrnDspWxDlgCustomFileDialogClass(wxWindow *Parent)
    : wxPanel(Parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel")
{
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    auto *button = new wxButton(this, kFileOptionsId, "File Options", wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "button");
    button->Bind(wxEVT_BUTTON, &VrnDspWxDlgCustomFileDialogClass::OnFileOptions, this);
    row->Add(button, 0, wxALIGN_CENTER | wxALL, wxSizerFlags::GetDefaultBorder());
    SetSizer(row);
}

void VrnDspWxDlgCustomFileDialogClass::OnFileOptions(wxCommandEvent &)
{
    // The button works only when the panel is a direct child of this dialog class; under another
    // parent a click does nothing.
    auto *fileDialog = dynamic_cast<VrnDspWxDlgFileClass *>(GetParent());
    if (fileDialog == nullptr)
        return;
    const int style = static_cast<int>(fileDialog->GetWindowStyle());
    std::optional<std::string> extension = VrnDspFileOptionsExtension(
        style, fileDialog->GetCurrentlySelectedFilterIndex(),
        VrnDspWxStr2Char(fileDialog->GetCurrentlySelectedFilename()));
    // Filter and name did not settle the format, so the user picks it from the list for the
    // dialog's direction. A refusal ends the click with nothing changed.
    if (!extension) {
        const bool open = (style & wxFD_OPEN) != 0;
        extension = AskFileType(fileDialog, open ? VrnDspOpenChoiceExtensions()
                                                 : VrnDspSaveFilterExtensions());
        if (!extension)
            return;
    }
    // A message ends the click after its text is shown, and an action that is neither a message
    // nor a parameter dialog ends it silently. FileTypeParams stays as it was in both cases.
    const VrnDspFileOptionsAction action = VrnDspFileOptionsFor(*extension, style);
    if (action.What == VrnDspFileOptionsAction::Message) {
        VrnDspWxDlgInfoClass message(action.Text.c_str(), fileDialog);
        message.ShowModal();
        return;
    }
    if (action.What != VrnDspFileOptionsAction::ParamsDialog)
        return;
    // Top-level toolkit windows are to be removed with Destroy, which lets pending events finish,
    // and not with delete. The deleter does this on each way out of the function.
    std::unique_ptr<VrnDspWxDlgFileParamsClass, void (*)(wxWindow *)> dialog(
        VrnDspNewFileParamsDialog(action.Code, action.Save, fileDialog), [](wxWindow *Window) {
            if (Window != nullptr)
                Window->Destroy();
        });
    if (dialog == nullptr)
        return;
    const bool done = dialog->ShowModal() == wxID_OK;
    if (done) {
        // Only OK changes the block and code held by the file dialog; otherwise both keep their
        // earlier values. The log line is written for either outcome.
        fileDialog->FileTypeParams.Params = VrnDspCurrentFileTypeBlock(action.Code, action.Save);
        fileDialog->FileTypeParams.FileType = action.Code;
    }
    KelmoLogInfoPrintf("%s", VrnDspFileOptionsLogLine(action.Code, action.Save, done).c_str());
}

wxWindow *VrnDspCreateFileOptionsPanel(wxWindow *Parent)
{
    return new VrnDspWxDlgCustomFileDialogClass(Parent);
}

VrnDspWxDlgFileParamsClass *VrnDspNewFileParamsDialog(int Code, bool Save, wxWindow *Parent)
{
    // The caller owns the new dialog and must test for null: IGES has one for loading only, and
    // MSH, INP and EPS for saving only. Where both directions exist, one branch is cast to the
    // base class because the conditional operator finds no common type for two sibling pointers.
    switch (Code) {
    case VRN_DSP_FILE_TYPE_STL:
        return Save ? static_cast<VrnDspWxDlgFileParamsClass *>(new VrnDspWxDlgSaveSTLFileParamsClass(Parent))
                    : new VrnDspWxDlgLoadSTLFileParamsClass(Parent);
    case VRN_DSP_FILE_TYPE_IGES:
        return Save ? nullptr : new VrnDspWxDlgLoadIGESFileParamsClass(Parent);
    case VRN_DSP_FILE_TYPE_OBJ:
        return Save ? static_cast<VrnDspWxDlgFileParamsClass *>(new VrnDspWxDlgSaveOBJFileParamsClass(Parent))
                    : new VrnDspWxDlgLoadOBJFileParamsClass(Parent);
    case VRN_DSP_FILE_TYPE_NC:
        return Save ? static_cast<VrnDspWxDlgFileParamsClass *>(new VrnDspWxDlgSaveNCFileParamsClass(Parent))
                    : new VrnDspWxDlgLoadNCFileParamsClass(Parent);
    case VRN_DSP_FILE_TYPE_MSH:
        return Save ? new VrnDspWxDlgSaveMSHFileParamsClass(Parent) : nullptr;
    case VRN_DSP_FILE_TYPE_INP:
        return Save ? new VrnDspWxDlgSaveINPFileParamsClass(Parent) : nullptr;
    case VRN_DSP_FILE_TYPE_EPS:
        return Save ? new VrnDspWxDlgSaveEPSFileParamsClass(Parent) : nullptr;
    default:
        return nullptr;
    }
}
